/*
 * Parses report expressions into Expr trees, splits memo text into literal and bracketed pieces,
 * evaluates trees against an EvalContext, and keeps the registry of callable functions and the
 * formatting helpers. Parser is a recursive descent over one string, with precedence from loosest
 * to tightest: or, and, not, one comparison, + and -, * and /, unary minus, primary. Parsing stops
 * at the first recorded error, and every parse step checks err after each sub-parse. evaluate()
 * walks a tree through evaluateNode and the helpers, and the root node's source text names the
 * expression in any ExpressionError. Call nodes resolve through the registry, by boundFunction
 * when names were bound, otherwise by name at each evaluation.
 */
#include "expression.h"

#include "core/numbers.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace reports {

namespace {

// One instance parses one text; pos only moves forward except where a comparison operator is
// peeked and put back.
class Parser
{
public:
    explicit Parser(const QString &text)
        : s(text)
    {}

    // Returns null and fills *error when anything was recorded in err, even if a tree came back;
    // the message quotes at most 200 characters of the text.
    ExprPtr parseAll(QString *error)
    {
        ExprPtr e = parseOr();
        skipBlanks();
        // A complete expression followed by more text is an error: "1 2" parses 1 and stops on
        // "2".
        if (e && pos < s.size())
            fail(QStringLiteral("caractère inattendu « %1 »").arg(s.at(pos)));
        // err, not e, decides: some steps (an incomplete field) return a node and still record a
        // failure.
        if (!err.isEmpty()) {
            *error = QStringLiteral("expression « %1 » : %2").arg(shortened(s), err);
            return nullptr;
        }
        // Every node is made by node() as a mutable Expr, so the const can be cast away to stamp
        // source on the root only; evaluate() relies on source being empty on every inner node.
        auto root = std::const_pointer_cast<Expr>(e);
        root->source = s;
        return root;
    }

private:
    const QString s;
    int pos = 0;
    int depth = 0;
    // Raised while a SUM or COUNT argument list is parsed, so that nested aggregates can be
    // refused.
    int aggregates = 0; // SUM or COUNT being parsed
    QString err;

    // Nesting is counted wherever the parser calls itself for a sub-expression.
    class Nest
    {
    public:
        // Counts one level on construction and undoes it in the destructor, so early returns keep
        // depth right; past kMaxExpressionDepth the first construction records the failure and
        // ok() lets the caller stop before recursing further.
        explicit Nest(Parser *p)
            : p(p)
        {
            if (++p->depth > kMaxExpressionDepth)
                p->fail(QStringLiteral("expression trop imbriquée (plus de %1 niveaux)")
                            .arg(kMaxExpressionDepth));
        }
        ~Nest() { --p->depth; }
        bool ok() const { return p->depth <= kMaxExpressionDepth; }

    private:
        Parser *p;
    };

    // Keeps error messages bounded: longer texts are cut to 200 characters plus an ellipsis.
    static QString shortened(const QString &text)
    {
        return text.size() > 200 ? text.left(200) + QStringLiteral("…") : text;
    }
    // Only the first message is kept, so failures reported while the recursion unwinds cannot hide
    // the real cause.
    void fail(const QString &message)
    {
        if (err.isEmpty())
            err = message;
    }
    void skipBlanks()
    {
        while (pos < s.size() && s.at(pos).isSpace())
            ++pos;
    }
    // Blanks are skipped before the character is tested, so "( 1 )" and "(1)" read the same.
    bool take(QChar c)
    {
        skipBlanks();
        if (pos < s.size() && s.at(pos) == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // '.' and '#' count as identifier characters so that "Line#" and a data set prefix such as
    // "Agence." are read as one word.
    static bool identChar(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') ||
               c == QLatin1Char('#');
    }
    // A keyword (and, or, not) standing alone as a word.
    bool takeKeyword(QLatin1String word)
    {
        // Matches without regard to case, and only at a word boundary: in "order" the "or" is
        // followed by 'd', an identifier character, so no keyword is taken.
        skipBlanks();
        const int n = int(word.size());
        if (pos + n > s.size() ||
            QStringView(s).mid(pos, n).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        if (pos + n < s.size() && identChar(s.at(pos + n)))
            return false;
        pos += n;
        return true;
    }
    static std::shared_ptr<Expr> node(Expr::Op op, ExprPtr a = nullptr, ExprPtr b = nullptr)
    {
        auto e = std::make_shared<Expr>();
        e->op = op;
        e->a = std::move(a);
        e->b = std::move(b);
        return e;
    }

    // item (separator item)*, kept as one flat node so a long chain is not a deep tree
    template<typename Item, typename Separator>
    ExprPtr parseList(Expr::Op op, Item item, Separator separator)
    {
        ExprPtr first = item();
        if (!first || !err.isEmpty())
            return nullptr;
        std::shared_ptr<Expr> list;
        // Set by the separator on each successful call before it is stored.
        Expr::Op between;
        while (separator(&between)) {
            ExprPtr next = item();
            if (!next || !err.isEmpty())
                return nullptr;
            if (!list) {
                list = node(op);
                list->args.push_back(first);
            }
            list->args.push_back(std::move(next));
            list->ops.push_back(between);
        }
        if (!list)
            return first;
        list->args.shrink_to_fit();
        return list;
    }

    ExprPtr parseOr()
    {
        // Parentheses, brackets and function arguments all come back through parseOr, so this Nest
        // counts each of those levels.
        Nest nest(this);
        if (!nest.ok())
            return nullptr;
        return parseList(
            Expr::Or, [this] { return parseAnd(); },
            [this](Expr::Op *op) {
                *op = Expr::Or;
                return takeKeyword(QLatin1String("or"));
            });
    }
    ExprPtr parseAnd()
    {
        return parseList(
            Expr::And, [this] { return parseNot(); },
            [this](Expr::Op *op) {
                *op = Expr::And;
                return takeKeyword(QLatin1String("and"));
            });
    }
    // Each "not" nests one level and recurses on itself, so "not not x" makes two Not nodes.
    ExprPtr parseNot()
    {
        if (takeKeyword(QLatin1String("not"))) {
            Nest nest(this);
            if (!nest.ok())
                return nullptr;
            ExprPtr a = parseNot();
            return a ? node(Expr::Not, a) : nullptr;
        }
        return parseComparison();
    }
    // Two-character forms are tested before their one-character prefixes: "<>" and "!=" are Ne,
    // "<=" and ">=" take two characters. A '!' without '=' is not an operator.
    bool takeCompareOp(core::CompareOp *op)
    {
        skipBlanks();
        if (pos >= s.size())
            return false;
        const QChar c = s.at(pos);
        const QChar next = pos + 1 < s.size() ? s.at(pos + 1) : QChar();
        int length = 1;
        if (c == QLatin1Char('<') && next == QLatin1Char('>')) {
            *op = core::CompareOp::Ne;
            length = 2;
        } else if (c == QLatin1Char('!') && next == QLatin1Char('=')) {
            *op = core::CompareOp::Ne;
            length = 2;
        } else if (c == QLatin1Char('<')) {
            *op = next == QLatin1Char('=') ? core::CompareOp::Le : core::CompareOp::Lt;
            length = next == QLatin1Char('=') ? 2 : 1;
        } else if (c == QLatin1Char('>')) {
            *op = next == QLatin1Char('=') ? core::CompareOp::Ge : core::CompareOp::Gt;
            length = next == QLatin1Char('=') ? 2 : 1;
        } else if (c == QLatin1Char('=')) {
            *op = core::CompareOp::Eq;
        } else {
            return false;
        }
        pos += length;
        return true;
    }
    // At most one comparison per level; its operands are sums, so "a + 1 > b * 2" compares the two
    // arithmetic results.
    ExprPtr parseComparison()
    {
        ExprPtr left = parseSum();
        if (!left)
            return nullptr;
        core::CompareOp op;
        if (!takeCompareOp(&op))
            return left;
        ExprPtr right = parseSum();
        if (!right)
            return nullptr;
        auto e = node(Expr::Compare, left, right);
        e->compare = op;
        core::CompareOp again;
        // Peeks for a second operator and puts pos back; "a < b < c" is refused rather than read
        // as a chain.
        const int before = pos;
        if (takeCompareOp(&again)) {
            pos = before;
            fail(QStringLiteral("deux comparaisons à la suite : écrire « (a < b) and (b < c) »"));
            return nullptr;
        }
        return e;
    }
    // Sums list products, which gives * and / their higher precedence: "2 + 3 * 4" becomes
    // Arith[2, Arith[3, 4]] with ops [Add].
    ExprPtr parseSum()
    {
        return parseList(
            Expr::Arith, [this] { return parseProduct(); },
            [this](Expr::Op *op) {
                if (take(QLatin1Char('+')))
                    *op = Expr::Add;
                else if (take(QLatin1Char('-')))
                    *op = Expr::Sub;
                else
                    return false;
                return true;
            });
    }
    ExprPtr parseProduct()
    {
        return parseList(
            Expr::Arith, [this] { return parseUnary(); },
            [this](Expr::Op *op) {
                if (take(QLatin1Char('*')))
                    *op = Expr::Mul;
                else if (take(QLatin1Char('/')))
                    *op = Expr::Div;
                else
                    return false;
                return true;
            });
    }
    ExprPtr parseUnary()
    {
        // Unary minus nests like "not": "- -x" is two Neg nodes, each counted as a level.
        if (take(QLatin1Char('-'))) {
            Nest nest(this);
            if (!nest.ok())
                return nullptr;
            ExprPtr a = parseUnary();
            return a ? node(Expr::Neg, a) : nullptr;
        }
        return parsePrimary();
    }
    // A null e means the failure is already recorded; only a missing closing character adds a new
    // message.
    ExprPtr closeWith(ExprPtr e, QChar close)
    {
        if (!e)
            return nullptr;
        if (!take(close)) {
            fail(QStringLiteral("« %1 » attendu").arg(close));
            return nullptr;
        }
        return e;
    }
    // 'it''s' gives it's. An unclosed quote records a failure and returns what was read so far.
    QString quoted(QChar quote)
    {
        // pos is on the opening quote; a doubled quote stands for itself
        QString out;
        ++pos;
        while (pos < s.size()) {
            if (s.at(pos) == quote) {
                if (pos + 1 < s.size() && s.at(pos + 1) == quote) {
                    out += quote;
                    pos += 2;
                    continue;
                }
                ++pos;
                return out;
            }
            out += s.at(pos++);
        }
        fail(QStringLiteral("guillemet non fermé"));
        return out;
    }
    // (arg, arg, ...) after a function name; count is checked where the function is known
    bool arguments(std::vector<ExprPtr> *args)
    {
        if (take(QLatin1Char(')')))
            return true;
        do {
            ExprPtr a = parseOr();
            if (!a || !err.isEmpty())
                return false;
            args->push_back(std::move(a));
        } while (take(QLatin1Char(',')));
        if (!take(QLatin1Char(')'))) {
            fail(QStringLiteral("« , » ou « ) » attendu"));
            return false;
        }
        return true;
    }
    // The counter refuses SUM(SUM(x)) and also COUNT() inside SUM, since both raise it; it is
    // lowered again before the count of arguments is checked.
    ExprPtr aggregate(Expr::Op op, const QString &name)
    {
        if (aggregates > 0) {
            fail(QStringLiteral("%1 ne peut pas figurer dans un autre agrégat").arg(name));
            return nullptr;
        }
        ++aggregates;
        std::vector<ExprPtr> args;
        const bool ok = arguments(&args);
        --aggregates;
        if (!ok)
            return nullptr;
        // SUM takes exactly one argument, COUNT none; the SUM argument becomes a, and COUNT has no
        // child.
        const size_t expected = op == Expr::Sum ? 1 : 0;
        if (args.size() != expected) {
            fail(op == Expr::Sum ? QStringLiteral("SUM attend un argument")
                                 : QStringLiteral("COUNT() attendu"));
            return nullptr;
        }
        return node(op, op == Expr::Sum ? args.front() : nullptr);
    }
    ExprPtr parsePrimary()
    {
        skipBlanks();
        if (pos >= s.size()) {
            fail(QStringLiteral("expression incomplète"));
            return nullptr;
        }
        const QChar c = s.at(pos);
        // Round and square brackets both only group: "[a]" parses as a.
        if (c == QLatin1Char('(')) {
            ++pos;
            return closeWith(parseOr(), QLatin1Char(')'));
        }
        if (c == QLatin1Char('[')) {
            ++pos;
            return closeWith(parseOr(), QLatin1Char(']'));
        }
        // Angle brackets wrap a single primary and add no node: <L."x"> is the field itself,
        // counted as one nesting level.
        if (c == QLatin1Char('<')) {
            ++pos;
            Nest nest(this);
            if (!nest.ok())
                return nullptr;
            return closeWith(parsePrimary(), QLatin1Char('>'));
        }
        // Digits and dots are scanned as one token and converted as a whole, so "1.2.3" is refused
        // instead of being split; ".5" is accepted, and a sign is handled by parseUnary.
        if (c.isDigit() ||
            (c == QLatin1Char('.') && pos + 1 < s.size() && s.at(pos + 1).isDigit())) {
            const int start = pos;
            while (pos < s.size() && (s.at(pos).isDigit() || s.at(pos) == QLatin1Char('.')))
                ++pos;
            bool ok = false;
            auto e = node(Expr::Number);
            e->number = s.mid(start, pos - start).toDouble(&ok);
            // A digit string too large for a double is refused along with unreadable ones.
            if (!ok || !std::isfinite(e->number)) {
                fail(QStringLiteral("nombre invalide « %1 »").arg(s.mid(start, pos - start)));
                return nullptr;
            }
            return e;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            auto e = node(Expr::String);
            e->text = quoted(c);
            return e;
        }
        if (!identChar(c)) {
            fail(QStringLiteral("caractère inattendu « %1 »").arg(c));
            return nullptr;
        }
        const int start = pos;
        while (pos < s.size() && identChar(s.at(pos)))
            ++pos;
        const QString ident = s.mid(start, pos - start);
        // A field needs the quote right after the dot: Agence."ADR" gives data set "Agence" and
        // name "ADR", while a blank between them falls through to the name checks.
        if (ident.endsWith(QLatin1Char('.')) && pos < s.size() && s.at(pos) == QLatin1Char('"')) {
            auto e = node(Expr::Field);
            e->dataSet = ident.chopped(1);
            e->text = quoted(QLatin1Char('"'));
            // An empty data set or name is recorded as a failure, and parseAll then discards the
            // returned node.
            if (e->dataSet.isEmpty() || e->text.isEmpty())
                fail(QStringLiteral("champ incomplet"));
            return e;
        }
        // The special names match without regard to case; any other word must be followed by '('
        // to be a function call.
        const QString key = ident.toLower();
        if (key == QLatin1String("line#"))
            return node(Expr::LineNo);
        if (key == QLatin1String("row#"))
            return node(Expr::RowNo);
        if (key == QLatin1String("page#"))
            return node(Expr::PageNo);
        if (key == QLatin1String("totalpages#"))
            return node(Expr::TotalPages);
        if (key == QLatin1String("date"))
            return node(Expr::PrintDate);
        if (!take(QLatin1Char('('))) {
            fail(QStringLiteral("nom inconnu « %1 »").arg(ident));
            return nullptr;
        }
        if (key == QLatin1String("sum"))
            return aggregate(Expr::Sum, QStringLiteral("SUM"));
        if (key == QLatin1String("count"))
            return aggregate(Expr::Count, QStringLiteral("COUNT"));
        // SUM and COUNT are matched before this check, so only other names are refused when they
        // contain '.' or '#'.
        if (ident.contains(QLatin1Char('.')) || ident.contains(QLatin1Char('#'))) {
            fail(QStringLiteral("nom de fonction invalide « %1 »").arg(ident));
            return nullptr;
        }
        Nest nest(this);
        if (!nest.ok())
            return nullptr;
        // Call nodes are not looked up here: the name stays in text and the count of arguments is
        // checked in callFunction. Only IIF's count is fixed at parse time.
        auto e = node(key == QLatin1String("iif") ? Expr::Iif : Expr::Call);
        e->text = ident;
        if (!arguments(&e->args))
            return nullptr;
        if (e->op == Expr::Iif && e->args.size() != 3) {
            fail(QStringLiteral("IIF attend trois arguments : IIF(condition, si vrai, si faux)"));
            return nullptr;
        }
        return e;
    }
};

// Text joined by + : the value as it prints without a picture.
QString plainText(const QVariant &v)
{
    // Always the C locale, so joined numbers do not take the document's separators.
    return core::displayText(v, QLocale::c());
}

// A null operand counts as 0, so null + 5 gives 5. When either side is not a number, + joins both
// as text and the other operators give null. Two strings under + are always joined as text, so '1'
// + '2' gives "12".
QVariant arithmetic(Expr::Op op, const QVariant &a, const QVariant &b)
{
    double x = 0, y = 0;
    const bool nx = a.isNull() || core::toNumber(a, &x);
    const bool ny = b.isNull() || core::toNumber(b, &y);
    if (!nx || !ny ||
        (op == Expr::Add && a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)) {
        if (op == Expr::Add)
            return plainText(a) + plainText(b);
        return QVariant();
    }
    switch (op) {
    case Expr::Add:
        return x + y;
    case Expr::Sub:
        return x - y;
    case Expr::Mul:
        return x * y;
    case Expr::Div:
        // Division by zero gives null rather than an infinity.
        return y == 0 ? QVariant() : QVariant(x / y);
    default:
        return QVariant();
    }
}

} // namespace

ExprPtr parseExpression(const QString &text, QString *error)
{
    Parser parser(text);
    return parser.parseAll(error);
}

// Splits "Total: [SUM(<L."x">)] DA" into the literal "Total: ", the SUM expression and the literal
// " DA". An unmatched '[' or a bad expression clears the result and leaves the message in *error.
std::vector<TextPart> parseText(const QString &text, QString *error)
{
    std::vector<TextPart> parts;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // find the matching bracket, skipping quoted names
        int depth = 0;
        int j = i;
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar d = text.at(j);
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
                continue;
            }
            if (d == QLatin1Char('"') || d == QLatin1Char('\''))
                quote = d;
            else if (d == QLatin1Char('['))
                ++depth;
            else if (d == QLatin1Char(']') && --depth == 0)
                break;
        }
        if (j >= text.size()) {
            *error = QStringLiteral("crochet « [ » non fermé dans « %1 »")
                         .arg(text.size() > 200 ? text.left(200) + QStringLiteral("…") : text);
            return {};
        }
        if (!literal.isEmpty()) {
            parts.push_back({literal, nullptr});
            literal.clear();
        }
        // The text between the outer brackets, without them, is parsed as one expression.
        ExprPtr e = parseExpression(text.mid(i + 1, j - i - 1), error);
        if (!e)
            return {};
        parts.push_back({QString(), e});
        i = j + 1;
    }
    if (!literal.isEmpty())
        parts.push_back({literal, nullptr});
    return parts;
}

bool textHasExpressions(const std::vector<TextPart> &parts)
{
    for (const TextPart &p : parts) {
        if (p.expr)
            return true;
    }
    return false;
}

namespace {

// The domain a comparison runs in: a literal takes the type of the value on the other side.
core::CompareDomain comparisonDomain(const Expr &l, const QVariant &lv, const Expr &r,
                                     const QVariant &rv)
{
    const auto dl = core::domainOfValue(lv);
    const auto dr = core::domainOfValue(rv);
    if (l.isLiteral() && r.isLiteral())
        return l.op == Expr::Number && r.op == Expr::Number ? core::CompareDomain::Number
                                                            : core::CompareDomain::Text;
    if (l.isLiteral())
        return dr.value_or(core::CompareDomain::Text);
    if (r.isLiteral())
        return dl.value_or(core::CompareDomain::Text);
    if (dl && dr)
        return core::commonDomain(*dl, *dr);
    return dl ? *dl : dr.value_or(core::CompareDomain::Text);
}

QString domainName(core::CompareDomain d)
{
    switch (d) {
    case core::CompareDomain::Number:
        return QStringLiteral("un nombre");
    case core::CompareDomain::Boolean:
        return QStringLiteral("une valeur oui/non");
    case core::CompareDomain::DateTime:
        return QStringLiteral("une date");
    case core::CompareDomain::Text:
        break;
    }
    return QStringLiteral("un texte");
}

// The returned side points at *storage, so storage must outlive its use in comparisonHolds.
core::CompareSide compareSide(const Expr &e, const QVariant &v, core::CompareDomain domain,
                              core::CompareValue *storage)
{
    core::CompareSide side;
    side.value = storage;
    if (!e.isLiteral()) {
        core::convertValue(v, domain, storage);
        return side;
    }
    side.literal = true;
    side.emptyLiteral = e.op == Expr::String && e.text.isEmpty();
    // An empty string literal facing a non-text domain is left unconverted and only flagged, for
    // comparisonHolds to handle.
    if (side.emptyLiteral && domain != core::CompareDomain::Text)
        return side;
    // Number literals are written back with 17 significant digits so converting them loses no
    // precision.
    const QString text = e.op == Expr::Number ? QString::number(e.number, 'g', 17) : e.text;
    if (!core::convertLiteral(text, domain, QLocale::c(), storage))
        throw ExpressionError{QStringLiteral("« %1 » n'est pas %2 et ne peut pas lui être comparé")
                                  .arg(text, domainName(domain))};
    return side;
}

QVariant compareValues(const Expr &e, EvalContext &context)
{
    // Both sides are always evaluated; comparisons do not short-circuit.
    const QVariant lv = evaluate(*e.a, context);
    const QVariant rv = evaluate(*e.b, context);
    // A byte array is taken as an image and refused in any comparison.
    if (lv.typeId() == QMetaType::QByteArray || rv.typeId() == QMetaType::QByteArray)
        throw ExpressionError{QStringLiteral("une image ne peut pas être comparée")};
    const core::CompareDomain domain = comparisonDomain(*e.a, lv, *e.b, rv);
    core::CompareValue l, r;
    const core::CompareSide ls = compareSide(*e.a, lv, domain, &l);
    const core::CompareSide rs = compareSide(*e.b, rv, domain, &r);
    return core::comparisonHolds(e.compare, ls, rs, domain);
}

QVariant callFunction(const Expr &e, EvalContext &context)
{
    // Uses the pointer set when names were bound; otherwise the name is looked up on each
    // evaluation.
    const ReportFunction *f = e.boundFunction ? e.boundFunction : findFunction(e.text);
    if (!f)
        throw ExpressionError{QStringLiteral("fonction inconnue « %1 »").arg(e.text)};
    // With minArgs 2 and maxArgs 2, three arguments give "FormatNombre attend 2 argument(s), 3
    // donné(s)".
    const int n = int(e.args.size());
    if (n < f->minArgs || n > f->maxArgs)
        throw ExpressionError{
            QStringLiteral("%1 attend %2 argument(s), %3 donné(s)")
                .arg(f->name)
                .arg(f->minArgs == f->maxArgs
                         ? QString::number(f->minArgs)
                         : QStringLiteral("%1 à %2").arg(f->minArgs).arg(f->maxArgs))
                .arg(n)};
    QVariantList args;
    args.reserve(n);
    // Every argument is evaluated before the body runs, unlike IIF, where only one branch is.
    for (const ExprPtr &a : e.args)
        args.append(evaluate(*a, context));
    FunctionEnv env;
    env.printDate = context.special(Expr::PrintDate).toDate();
    env.locale = context.numberLocale();
    return f->body(args, env);
}

QVariant evaluateNode(const Expr &e, EvalContext &context)
{
    switch (e.op) {
    case Expr::Number:
        return e.number;
    case Expr::String:
        return e.text;
    case Expr::Field:
        return context.boundField(e);
    case Expr::LineNo:
    case Expr::RowNo:
    case Expr::PageNo:
    case Expr::TotalPages:
    case Expr::PrintDate:
        return context.special(e.op);
    case Expr::Sum:
    case Expr::Count:
        return context.aggregate(e);
    case Expr::Neg: {
        double x = 0;
        return core::toNumber(evaluate(*e.a, context), &x) ? QVariant(-x) : QVariant();
    }
    case Expr::Arith: {
        QVariant v = evaluate(*e.args.front(), context);
        for (size_t i = 0; i < e.ops.size(); ++i)
            v = arithmetic(e.ops[i], v, evaluate(*e.args[i + 1], context));
        return v;
    }
    case Expr::Compare:
        return compareValues(e, context);
    // And stops at the first false item and Or at the first true one, so later items are not
    // evaluated.
    case Expr::And:
        for (const ExprPtr &a : e.args) {
            if (!isTrue(evaluate(*a, context)))
                return false;
        }
        return true;
    case Expr::Or:
        for (const ExprPtr &a : e.args) {
            if (isTrue(evaluate(*a, context)))
                return true;
        }
        return false;
    case Expr::Not:
        return !isTrue(evaluate(*e.a, context));
    case Expr::Iif:
        // The condition picks args[1] or args[2], and only that one is evaluated.
        return evaluate(*e.args[isTrue(evaluate(*e.args[0], context)) ? 1 : 2], context);
    case Expr::Call:
        return callFunction(e, context);
    case Expr::Add:
    case Expr::Sub:
    case Expr::Mul:
    case Expr::Div:
        return arithmetic(e.op, evaluate(*e.a, context), evaluate(*e.b, context));
    }
    return QVariant();
}

// Bound expressions point into it: entries never move.
std::vector<std::unique_ptr<ReportFunction>> &functionRegistry()
{
    static std::vector<std::unique_ptr<ReportFunction>> functions;
    return functions;
}

} // namespace

// Only a root carries source, so inner nodes skip the try block; the root adds the expression's
// text, cut to 200 characters, to any error message it catches.
QVariant evaluate(const Expr &e, EvalContext &context)
{
    if (e.source.isEmpty())
        return evaluateNode(e, context);
    try {
        return evaluateNode(e, context);
    } catch (const ExpressionError &error) {
        // named once, by the outermost expression
        if (error.message.startsWith(QLatin1String("expression « ")))
            throw;
        throw ExpressionError{
            QStringLiteral("expression « %1 » : %2").arg(e.source.left(200), error.message)};
    }
}

// Strings go only through the yes/no reading, and one that does not read as yes or no is false,
// with no numeric fallback. Other types count as true when they are non-null numbers other than 0.
bool isTrue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString:
        return core::parseBooleanLiteral(v.toString()).value_or(false);
    default:
        break;
    }
    double d = 0;
    return !v.isNull() && core::toNumber(v, &d) && d != 0;
}

// Children are pushed in reverse, so they are visited in the order a, b, then args from first to
// last, each after its parent.
void forEachNode(const Expr &root, const std::function<void(const Expr &)> &f)
{
    // an explicit stack: the tree is shallow, but this costs nothing
    std::vector<const Expr *> stack{&root};
    while (!stack.empty()) {
        const Expr *e = stack.back();
        stack.pop_back();
        f(*e);
        for (auto it = e->args.rbegin(); it != e->args.rend(); ++it)
            stack.push_back(it->get());
        if (e->b)
            stack.push_back(e->b.get());
        if (e->a)
            stack.push_back(e->a.get());
    }
}

// A name already present, whatever its case, is replaced in place, so pointers bound to the old
// entry now reach the new one.
void registerFunction(const ReportFunction &function)
{
    auto &all = functionRegistry();
    for (auto &f : all) {
        if (f->name.compare(function.name, Qt::CaseInsensitive) == 0) {
            *f = function;
            return;
        }
    }
    all.push_back(std::make_unique<ReportFunction>(function));
}

const ReportFunction *findFunction(const QString &name)
{
    for (const auto &f : functionRegistry()) {
        if (f->name.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

void registerStandardFunctions()
{
    // Checks only argument 1, the picture: empty, invalid, or of the wrong kind (a date picture
    // given to FormatNombre) is refused with a message.
    auto picture = [](bool date) {
        return [date](int index, const QVariant &literal) -> QString {
            if (index != 1)
                return QString();
            const QString format = literal.toString();
            if (!isValidFormat(format) || format.isEmpty() || isDateFormat(format) != date)
                return QStringLiteral("image %1 inconnue : « %2 »")
                    .arg(date ? QStringLiteral("de date") : QStringLiteral("de nombre"), format);
            return QString();
        };
    };
    auto format = [picture](bool date) {
        // The body repeats the check at evaluation, since the picture may be computed rather than
        // written as a literal; it formats in the document's locale.
        return [check = picture(date)](const QVariantList &args, const FunctionEnv &env) {
            const QString problem = check(1, args.at(1));
            if (!problem.isEmpty())
                throw ExpressionError{problem};
            return QVariant(formatValue(args.at(0), args.at(1).toString(), env.locale));
        };
    };
    registerFunction({QStringLiteral("FormatNombre"), 2, 2, format(false), picture(false)});
    registerFunction({QStringLiteral("FormatDate"), 2, 2, format(true), picture(true)});
    registerFunction(
        {QStringLiteral("DateImpression"), 0, 0,
         [](const QVariantList &, const FunctionEnv &env) { return QVariant(env.printDate); },
         nullptr});
}

// Templates write pictures with "," grouping and "." decimals whatever the computer's
// language: the program's one formatter, in the C locale.
bool isValidFormat(const QString &format)
{
    return core::isValidPicture(format);
}

bool isDateFormat(const QString &format)
{
    return core::isDatePicture(format);
}

// Without a locale the C form is used.
QString formatValue(const QVariant &value, const QString &format)
{
    return core::formatValue(value, format, QLocale::c());
}

QString formatValue(const QVariant &value, const QString &format, const QLocale &locale)
{
    return core::formatValue(value, format, locale);
}

// Any other language, including an empty one, keeps the C locale.
QLocale documentLocale(const QString &language)
{
    QLocale locale = QLocale::c();
    if (language == QLatin1String("fr"))
        locale = QLocale(QLocale::French, QLocale::France);
    else if (language == QLatin1String("ar"))
        locale = QLocale(QLocale::Arabic, QLocale::Algeria);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The \x01 characters around the name set it apart from the ordinary text printed around it.
QString totalPagesPlaceholder()
{
    return QStringLiteral("\x01TotalPages\x01");
}

} // namespace reports
