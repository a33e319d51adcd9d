/*
 * Compiles a small filter language into a flat program and evaluates it against rows; the language
 * is comparisons joined by and, or, not and parentheses. parse() runs tokenize() to get a token
 * vector ending in an End token. Parser then fills a shared Program with Node, Comparison and
 * child-index entries, resolving field names and converting literals to each comparison's domain
 * up front. matches() walks that program from its root and fetches through ValueAt only the row
 * values a comparison needs. Empty-string literals, missing values and like patterns follow their
 * own rules in Program::compare.
 */
#include "data/filterexpression.h"

#include "core/dates.h"

#include <QStringView>

#include <vector>

namespace data {

namespace {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Like };

// What both sides of a comparison are converted to. Integer and Float fields share Number.
enum class Domain { Text, Number, Boolean, DateTime };

// A side of a comparison once converted: text, a number (yes/no as 0 or 1), or a date key.
struct Value
{
    // Starts true; conversion clears it only after a value has been read, so an unreadable row
    // value stays null.
    bool null = true;
    double num = 0;
    qint64 key = 0; // milliseconds counted from Julian day 0, no time zone involved
    QString text;
};

constexpr qint64 msPerDay = 86400000;

// A date alone keys to its midnight, so any time on the same day compares greater. For example,
// Julian day 2 at 06:00 gives 2 × 86400000 + 21600000 = 194400000.
qint64 dateKey(const QDate &date, const QTime &time = QTime(0, 0))
{
    return date.toJulianDay() * msPerDay + time.msecsSinceStartOfDay();
}

// Reads "yyyy-MM-dd", optionally followed by " HH:mm[:ss[.zzz]]" or "THH:mm...". Data files
// hold dates as text in this form; it is read by hand because it runs once per row.
std::optional<qint64> parseIsoKey(QStringView s)
{
    // Reads exactly `count` ASCII digits starting at `from`. It fails, leaving *out untouched, if
    // the view is too short or any character is not 0-9.
    auto digits = [&](qsizetype from, qsizetype count, int *out) {
        if (from + count > s.size())
            return false;
        int v = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        *out = v;
        return true;
    };
    int y, mo, d;
    if (s.size() < 10 || !digits(0, 4, &y) || s[4] != u'-' || !digits(5, 2, &mo) || s[7] != u'-' ||
        !digits(8, 2, &d))
        return std::nullopt;
    const QDate date(y, mo, d);
    if (!date.isValid())
        return std::nullopt;
    if (s.size() == 10)
        return dateKey(date);
    if (s[10] != u' ' && s[10] != u'T')
        return std::nullopt;
    int h, mi, sec = 0, ms = 0;
    // The hour is read before the length check because digits() itself refuses a view too short to
    // hold it; the minutes then need at least 16 characters.
    if (!digits(11, 2, &h) || s.size() < 16 || s[13] != u':' || !digits(14, 2, &mi))
        return std::nullopt;
    qsizetype pos = 16;
    if (pos < s.size() && s[pos] == u':') {
        if (!digits(pos + 1, 2, &sec))
            return std::nullopt;
        pos += 3;
        if (pos < s.size() && s[pos] == u'.') {
            ++pos;
            // Fraction digits are weighted 100, 10, 1 and then 0, so ".12" gives 120 ms and any
            // digits past the third add nothing.
            int scale = 100;
            while (pos < s.size() && s[pos].isDigit()) {
                ms += scale * s[pos].digitValue();
                scale /= 10;
                ++pos;
            }
        }
    }
    // A trailing zone (Z, +01:00) is ignored: the data file's dates are local.
    if (pos < s.size() && s[pos] != u'Z' && s[pos] != u'+' && s[pos] != u'-')
        return std::nullopt;
    const QTime time(h, mi, sec, ms);
    if (!time.isValid())
        return std::nullopt;
    return dateKey(date, time);
}

// The program's short date (dd/MM/yyyy, Arabic-Indic digits and direction marks accepted),
// or an ISO date.
std::optional<qint64> parseDateLiteral(const QString &text)
{
    const core::ParsedDate shortDate = core::parseShortDate(text);
    if (shortDate.ok())
        return dateKey(shortDate.date);
    // Falls back to ISO after mapping digits to Western ones and stripping the direction marks,
    // which would otherwise stop parseIsoKey at the first character.
    QString plain = core::toWesternDigits(text);
    plain.removeIf([](QChar c) { return c == u'\u200E' || c == u'\u200F' || c == u'\u061C'; });
    return parseIsoKey(QStringView(plain).trimmed());
}

std::optional<double> parseNumber(const QString &text, const QLocale *locale)
{
    const QString t = text.trimmed();
    bool ok = false;
    // C-locale parsing is tried first. The given locale is consulted only when that fails, and
    // infinite or NaN results are refused either way.
    double v = t.toDouble(&ok);
    if (!ok && locale) {
        const core::ParsedNumber n = core::parseNumber(t, *locale);
        ok = n.ok();
        v = n.value;
    }
    if (!ok || !qIsFinite(v))
        return std::nullopt;
    return v;
}

std::optional<bool> parseBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    // No locale is used here, so "1" reads as true and "0" as false, while "2" or "yes" is not a
    // boolean.
    const auto n = parseNumber(t, nullptr);
    if (n && (*n == 0 || *n == 1 || *n == -1)) // -1: the old engine's yes
        return *n != 0;
    return std::nullopt;
}

// Converts a row value. Anything that cannot be read in the domain counts as null.
void convertValue(const QVariant &v, Domain domain, Value *out)
{
    if (v.isNull())
        return;
    const int type = v.typeId();
    switch (domain) {
    case Domain::Text:
        out->text = v.toString();
        out->null = false;
        return;
    case Domain::Number:
        // Strings go through the same trimmed parsing as literals. Other types use QVariant's own
        // conversion, and if that fails the value is marked null.
        if (type == QMetaType::QString) {
            if (const auto n = parseNumber(v.toString(), nullptr)) {
                out->num = *n;
                out->null = false;
            }
        } else {
            bool ok = false;
            out->num = v.toDouble(&ok);
            out->null = !ok;
        }
        return;
    case Domain::Boolean:
        if (type == QMetaType::Bool) {
            out->num = v.toBool() ? 1 : 0;
            out->null = false;
        } else if (type == QMetaType::QString) {
            if (const auto b = parseBoolean(v.toString())) {
                out->num = *b ? 1 : 0;
                out->null = false;
            }
        } else {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok) {
                // Any nonzero number counts as true, so 5 and -1 both become 1.
                out->num = d != 0 ? 1 : 0;
                out->null = false;
            }
        }
        return;
    case Domain::DateTime: {
        std::optional<qint64> key;
        if (type == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            if (dt.isValid())
                key = dateKey(dt.date(), dt.time());
        } else if (type == QMetaType::QDate) {
            const QDate d = v.toDate();
            if (d.isValid())
                key = dateKey(d);
        } else if (type == QMetaType::QString) {
            // Row strings must be in the ISO form; the short display format is accepted only for
            // literals.
            key = parseIsoKey(QStringView(v.toString()).trimmed());
        }
        if (key) {
            out->key = *key;
            out->null = false;
        }
        return;
    }
    }
}

int compareValues(const Value &l, const Value &r, Domain domain)
{
    switch (domain) {
    case Domain::Text:
        // Text compares ignoring case, so 'abc' = 'ABC' holds.
        return QString::compare(l.text, r.text, Qt::CaseInsensitive);
    case Domain::Number:
    case Domain::Boolean:
        return l.num < r.num ? -1 : (l.num > r.num ? 1 : 0);
    case Domain::DateTime:
        return l.key < r.key ? -1 : (l.key > r.key ? 1 : 0);
    }
    return 0;
}

// Whole-value match; `pattern` is already case-folded. Only % and _ are special, so nothing in a
// value or pattern can act as a regular expression. Backtracks to the last % only: linear for
// the usual prefix and suffix patterns, at worst value × pattern.
bool likeMatch(QStringView value, QStringView pattern)
{
    // starP and starV remember the last % and the value position it has absorbed up to. On a
    // mismatch, that % swallows one more value character and matching resumes just after it.
    // Tracing value "abc" with pattern "a%c": 'a' matches, % records v=1, 'b' fails against 'c' so
    // v moves to 2, then 'c' matches and the pattern is used up.
    qsizetype v = 0, p = 0, starP = -1, starV = 0;
    while (v < value.size()) {
        if (p < pattern.size() && pattern[p] == u'%') {
            starP = p++;
            starV = v;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'_' || pattern[p] == value[v].toCaseFolded())) {
            ++p;
            ++v;
        } else if (starP >= 0) {
            p = starP + 1;
            v = ++starV;
        } else {
            return false;
        }
    }
    // Trailing % can match an empty rest, so "ab%" matches "ab".
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

struct Operand
{
    int field = -1; // row value when >= 0, else `constant`
    Value constant;
    bool emptyLiteral = false; // '' : stands for "no value" whatever the field's type
};

struct Comparison
{
    Op op = Op::Eq;
    Domain domain = Domain::Text;
    Operand lhs, rhs;
    QString pattern; // like: case-folded
};

struct Node
{
    enum Kind { And, Or, Not, Compare } kind = Compare;
    // And, Or: `count` children listed from `first` in Program::children (kept flat so that a
    // long chain of clauses does not make a deep recursion). Not: the child node in `first`.
    // Compare: the comparison index in `first`.
    int first = -1;
    int count = 0;
};

} // namespace

struct FilterExpression::Program
{
    std::vector<Node> nodes;
    std::vector<int> children;
    std::vector<Comparison> comparisons;
    int root = -1;

    // Children of And and Or are tried in order and stop early: the first false child ends an And,
    // and the first true one ends an Or. Recursion depth follows parenthesis and not nesting,
    // which the parser caps.
    bool eval(int index, const ValueAt &valueAt) const
    {
        const Node &n = nodes[size_t(index)];
        switch (n.kind) {
        case Node::And:
            for (int i = n.first; i < n.first + n.count; ++i) {
                if (!eval(children[size_t(i)], valueAt))
                    return false;
            }
            return true;
        case Node::Or:
            for (int i = n.first; i < n.first + n.count; ++i) {
                if (eval(children[size_t(i)], valueAt))
                    return true;
            }
            return false;
        case Node::Not:
            return !eval(n.first, valueAt);
        case Node::Compare:
            return compare(comparisons[size_t(n.first)], valueAt);
        }
        return false;
    }

    static bool compare(const Comparison &c, const ValueAt &valueAt)
    {
        // lv and rv hold converted row values. Constants were converted at parse time and are read
        // in place.
        Value lv, rv;
        const Value *l = &c.lhs.constant;
        const Value *r = &c.rhs.constant;
        if (c.lhs.field >= 0) {
            convertValue(valueAt(c.lhs.field), c.domain, &lv);
            l = &lv;
        }
        if (c.rhs.field >= 0) {
            convertValue(valueAt(c.rhs.field), c.domain, &rv);
            r = &rv;
        }
        // A null left side never matches a pattern. Like always uses the Text domain, so l->text
        // is the field's string.
        if (c.op == Op::Like)
            return !l->null && likeMatch(l->text, c.pattern);

        // For the '' literal, = matches a null value or, for text, an empty string, and <> is its
        // negation. Ordering against '' holds only for non-null text, which then compares with the
        // empty string.
        if (c.lhs.emptyLiteral || c.rhs.emptyLiteral) {
            const Value *other = c.lhs.emptyLiteral ? r : l;
            const bool otherEmpty =
                other->null || (c.domain == Domain::Text && other->text.isEmpty());
            if (c.op == Op::Eq)
                return otherEmpty;
            if (c.op == Op::Ne)
                return !otherEmpty;
            if (other->null || c.domain != Domain::Text)
                return false;
        } else if (l->null || r->null) {
            // Only "<> 'something'" holds for a missing value.
            const Operand &otherSide = l->null ? c.rhs : c.lhs;
            // So x < 5 and x = 5 are false when x is missing, and x <> 5 is true. Between two
            // fields, x <> y is false when either is missing.
            return c.op == Op::Ne && otherSide.field < 0;
        }

        const int cmp = compareValues(*l, *r, c.domain);
        switch (c.op) {
        case Op::Eq:
            return cmp == 0;
        case Op::Ne:
            return cmp != 0;
        case Op::Lt:
            return cmp < 0;
        case Op::Le:
            return cmp <= 0;
        case Op::Gt:
            return cmp > 0;
        case Op::Ge:
            return cmp >= 0;
        case Op::Like:
            break;
        }
        return false;
    }
};

namespace {

enum class Tok { End, Name, String, Number, Compare, And, Or, Not, LParen, RParen };

struct Token
{
    Tok kind = Tok::End;
    QString text; // name, unescaped string, number as written, operator as written
    int pos = 0;  // 1-based
    Op op = Op::Eq;
};

QString describe(const Token &t)
{
    switch (t.kind) {
    case Tok::End:
        return QStringLiteral("la fin du filtre");
    case Tok::String:
        // String tokens are shown re-quoted so that a value holding a quote appears as it would be
        // typed.
        return QStringLiteral("« %1 »").arg(quoteLiteral(t.text));
    default:
        return QStringLiteral("« %1 »").arg(t.text);
    }
}

QString failure(const QString &detail, int pos)
{
    return QStringLiteral("Filtre invalide : %1 (position %2)").arg(detail, QString::number(pos));
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool tokenize(const QString &s, std::vector<Token> *out, QString *error)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (true) {
        while (i < n && s[i].isSpace())
            ++i;
        Token t;
        // Every token, including the final End, records where it starts so that error messages can
        // point at it.
        t.pos = int(i) + 1;
        if (i >= n) {
            // End is always pushed last, so the parser's peek() always has a token to read.
            out->push_back(t);
            return true;
        }
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == u'\'') {
            QString text;
            ++i;
            while (true) {
                if (i >= n) {
                    *error = failure(QStringLiteral("chaîne non terminée"), t.pos);
                    return false;
                }
                if (s[i] == u'\'') {
                    // Two quotes in a row stand for one quote inside the string, as in 'l''eau'.
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            t.kind = Tok::String;
            t.text = text;
        } else if (c == u'[') {
            // A bracketed name runs to the first ], so it cannot contain ]. Surrounding spaces are
            // trimmed and inner ones kept.
            const qsizetype close = s.indexOf(u']', i + 1);
            if (close < 0) {
                *error = failure(QStringLiteral("crochet non fermé"), t.pos);
                return false;
            }
            t.kind = Tok::Name;
            t.text = s.mid(i + 1, close - i - 1).trimmed();
            i = close + 1;
        } else if (c.isDigit() || ((c == u'-' || c == u'.') && next.isDigit()) ||
                   (c == u'-' && next == u'.')) {
            // A minus sign starts a number only when a digit or a dot follows it; a lone - reaches
            // the error branch.
            const qsizetype start = i;
            if (c == u'-')
                ++i;
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == u'.') {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            while (i < n && (isNameChar(s[i]) || s[i] == u'.'))
                ++i;
            t.kind = Tok::Number;
            t.text = s.mid(start, i - start);
            bool ok = false;
            t.text.toDouble(&ok);
            if (!ok) {
                *error = failure(QStringLiteral("nombre invalide « %1 »").arg(t.text), t.pos);
                return false;
            }
        } else if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < n && isNameChar(s[i]))
                ++i;
            t.text = s.mid(start, i - start);
            t.kind = Tok::Name;
            // Keywords are matched regardless of case and only as whole words, so a name such as
            // android stays a name.
            if (t.text.compare(u"and", Qt::CaseInsensitive) == 0)
                t.kind = Tok::And;
            else if (t.text.compare(u"or", Qt::CaseInsensitive) == 0)
                t.kind = Tok::Or;
            else if (t.text.compare(u"not", Qt::CaseInsensitive) == 0)
                t.kind = Tok::Not;
            else if (t.text.compare(u"like", Qt::CaseInsensitive) == 0) {
                t.kind = Tok::Compare;
                t.op = Op::Like;
            }
        } else if (c == u'(' || c == u')') {
            t.kind = c == u'(' ? Tok::LParen : Tok::RParen;
            t.text = c;
            ++i;
        } else if (c == u'=' || c == u'<' || c == u'>' || (c == u'!' && next == u'=')) {
            t.kind = Tok::Compare;
            if (c == u'<' && next == u'>')
                t.op = Op::Ne;
            else if (c == u'!')
                t.op = Op::Ne;
            else if (c == u'<')
                t.op = next == u'=' ? Op::Le : Op::Lt;
            else if (c == u'>')
                t.op = next == u'=' ? Op::Ge : Op::Gt;
            else
                t.op = Op::Eq;
            // != is recognised only as a pair, because a lone ! falls to the error branch, so it
            // is always two characters wide.
            const bool twoChars = c == u'!' || ((c == u'<' || c == u'>') && next == u'=') ||
                                  (c == u'<' && next == u'>');
            t.text = s.mid(i, twoChars ? 2 : 1);
            i += twoChars ? 2 : 1;
        } else {
            *error = failure(QStringLiteral("caractère inattendu « %1 »").arg(c), t.pos);
            return false;
        }
        out->push_back(t);
    }
}

struct ParsedOperand
{
    Token token;
    std::optional<FilterExpression::FieldInfo> field;
};

// A recursive-descent parser over the token vector that appends nodes and comparisons to the
// Program as it goes. Precedence, loosest first, is or, and, not, then a parenthesised group or a
// single comparison. Field names are resolved and literals converted during parsing, so errors in
// either carry their token position.
class Parser
{
public:
    Parser(const std::vector<Token> &tokens, const FilterExpression::FieldResolver &resolve,
           const QLocale &locale, FilterExpression::Program *program)
        : m_tokens(tokens)
        , m_resolve(resolve)
        , m_locale(locale)
        , m_program(program)
    {}

    // Returns the root node, or -1 with `error()` set.
    int parseAll()
    {
        const int root = parseOr();
        if (root < 0)
            return -1;
        // Leftover tokens are refused here, such as a stray ) or a second comparison with no
        // and/or before it.
        if (peek().kind != Tok::End)
            return fail(QStringLiteral("%1 inattendu").arg(describe(peek())), peek().pos);
        return root;
    }

    QString error() const { return m_error; }

private:
    // Deep nesting is refused rather than risking the stack, here and in matches().
    static constexpr int maxDepth = 200;

    const Token &peek() const { return m_tokens[m_pos]; }
    // take() does not advance past the last token, End, so repeated reads at the end keep
    // returning it.
    const Token &take() { return m_tokens[m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos]; }

    int fail(const QString &detail, int pos)
    {
        // Only the first failure is recorded; later calls made while unwinding leave it unchanged.
        if (m_error.isEmpty())
            m_error = failure(detail, pos);
        return -1;
    }

    int addNode(Node::Kind kind, int first, int count = 0)
    {
        m_program->nodes.push_back(Node{kind, first, count});
        return int(m_program->nodes.size()) - 1;
    }

    // item (separator item)*, as one flat node
    int parseList(Tok separator, Node::Kind kind, int (Parser::*item)())
    {
        std::vector<int> items;
        do {
            // The separator is consumed only between items, so the loop ends on the first token
            // that is not one.
            if (!items.empty())
                take();
            const int node = (this->*item)();
            if (node < 0)
                return -1;
            items.push_back(node);
        } while (peek().kind == separator);
        // A single item is returned as is, with no wrapping node.
        if (items.size() == 1)
            return items.front();
        // Children are appended only after every item has been parsed. By then, the entries of
        // nested lists are already stored, so this list's entries stay contiguous; a and b and c
        // becomes one And node with three children.
        const int first = int(m_program->children.size());
        m_program->children.insert(m_program->children.end(), items.begin(), items.end());
        return addNode(kind, first, int(items.size()));
    }

    int parseOr() { return parseList(Tok::Or, Node::Or, &Parser::parseAnd); }
    int parseAnd() { return parseList(Tok::And, Node::And, &Parser::parseNot); }

    int parseNot()
    {
        // Every not and every parenthesised group passes through here, so the depth counts both.
        // Nesting beyond 200 fails instead of recursing further.
        if (++m_depth > maxDepth)
            return fail(QStringLiteral("expression trop imbriquée"), peek().pos);
        int result;
        if (peek().kind == Tok::Not) {
            take();
            const int inner = parseNot();
            // Chained not keywords build one Not node each.
            result = inner < 0 ? -1 : addNode(Node::Not, inner);
        } else {
            result = parsePrimary();
        }
        --m_depth;
        return result;
    }

    int parsePrimary()
    {
        if (peek().kind == Tok::LParen) {
            take();
            const int inner = parseOr();
            if (inner < 0)
                return -1;
            if (peek().kind != Tok::RParen)
                return fail(QStringLiteral("« ) » attendu au lieu de %1").arg(describe(peek())),
                            peek().pos);
            take();
            // Parentheses add no node; the group's own root is used in its place.
            return inner;
        }
        ParsedOperand lhs, rhs;
        if (!parseOperand(nullptr, &lhs))
            return -1;
        if (peek().kind != Tok::Compare)
            return fail(QStringLiteral("opérateur de comparaison attendu après %1 au lieu de %2")
                            .arg(describe(lhs.token), describe(peek())),
                        peek().pos);
        const Token op = take();
        if (!parseOperand(&op, &rhs))
            return -1;
        const int comparison = buildComparison(op, lhs, rhs);
        return comparison < 0 ? -1 : addNode(Node::Compare, comparison);
    }

    bool parseOperand(const Token *after, ParsedOperand *out)
    {
        const Token &t = peek();
        if (t.kind == Tok::String || t.kind == Tok::Number) {
            out->token = take();
            return true;
        }
        if (t.kind == Tok::Name) {
            out->token = take();
            // Without a resolver, every name is unknown.
            out->field = m_resolve ? m_resolve(t.text) : std::nullopt;
            // A resolver answer with a negative index is treated the same as no field.
            if (!out->field || out->field->index < 0) {
                fail(QStringLiteral("champ inconnu « %1 »").arg(out->token.text), out->token.pos);
                return false;
            }
            return true;
        }
        const QString expected =
            after ? QStringLiteral("valeur ou champ attendu après %1 au lieu de %2")
                        .arg(describe(*after), describe(t))
                  : QStringLiteral("champ ou valeur attendu au lieu de %1").arg(describe(t));
        fail(expected, t.pos);
        return false;
    }

    static std::optional<Domain> domainOf(FieldType type)
    {
        switch (type) {
        case FieldType::Text:
            return Domain::Text;
        case FieldType::Integer:
        case FieldType::Float:
            return Domain::Number;
        case FieldType::Boolean:
            return Domain::Boolean;
        case FieldType::DateTime:
            return Domain::DateTime;
        case FieldType::Blob:
            break;
        }
        return std::nullopt;
    }

    bool checkComparable(const ParsedOperand &o)
    {
        if (o.field && o.field->type == FieldType::Blob) {
            fail(QStringLiteral("le champ « %1 » (image) ne peut pas être comparé")
                     .arg(o.token.text),
                 o.token.pos);
            return false;
        }
        return true;
    }

    static Domain commonDomain(const ParsedOperand &l, const ParsedOperand &r)
    {
        if (l.field && r.field) {
            // checkComparable has already refused Blob fields, so domainOf has an answer for both
            // sides.
            const Domain a = *domainOf(l.field->type);
            const Domain b = *domainOf(r.field->type);
            if (a == b)
                return a;
            // With mixed field types, a date side wins, then a boolean side. Any other mix, such
            // as text against a number, compares as text.
            if (a == Domain::DateTime || b == Domain::DateTime)
                return Domain::DateTime;
            if (a == Domain::Boolean || b == Domain::Boolean)
                return Domain::Boolean;
            return Domain::Text;
        }
        if (l.field)
            return *domainOf(l.field->type);
        if (r.field)
            return *domainOf(r.field->type);
        // Two literals compare as numbers only if both were written as numbers, so 5 = '5'
        // compares the texts.
        return l.token.kind == Tok::Number && r.token.kind == Tok::Number ? Domain::Number
                                                                          : Domain::Text;
    }

    // Literals are converted here, once, so that matching only reads the rows.
    bool makeOperand(const ParsedOperand &in, const ParsedOperand &other, Domain domain,
                     Operand *out)
    {
        if (in.field) {
            out->field = in.field->index;
            return true;
        }
        const Token &t = in.token;
        out->emptyLiteral = t.kind == Tok::String && t.text.isEmpty();
        Value &v = out->constant;
        // An empty string against a non-text field stays null and flagged. compare() then gives it
        // its own meaning instead of failing to parse it.
        if (out->emptyLiteral && domain != Domain::Text)
            return true;
        // The field's name is used only to word the error message and is empty when both sides are
        // literals.
        const QString fieldName = other.field ? other.token.text : QString();
        auto wrong = [&](const QString &what) {
            fail(QStringLiteral("%1 %2 pour le champ « %3 »").arg(what, describe(t), fieldName),
                 t.pos);
            return false;
        };
        switch (domain) {
        case Domain::Text:
            v.text = t.text;
            break;
        case Domain::Number: {
            // Number literals may also follow the given locale, so '1,5' can read as 1.5 where the
            // decimal separator is a comma.
            const auto n = parseNumber(t.text, &m_locale);
            if (!n)
                return wrong(QStringLiteral("nombre invalide"));
            v.num = *n;
            break;
        }
        case Domain::Boolean: {
            const auto b = parseBoolean(t.text);
            if (!b)
                return wrong(QStringLiteral("valeur booléenne invalide"));
            v.num = *b ? 1 : 0;
            break;
        }
        case Domain::DateTime: {
            // Dates must be written as strings; a bare number against a date field is refused.
            const auto key = t.kind == Tok::String ? parseDateLiteral(t.text) : std::nullopt;
            if (!key)
                return wrong(QStringLiteral("date invalide"));
            v.key = *key;
            break;
        }
        }
        v.null = false;
        return true;
    }

    int buildComparison(const Token &op, const ParsedOperand &lhs, const ParsedOperand &rhs)
    {
        // Blob fields are refused on either side before any domain is chosen.
        if (!checkComparable(lhs) || !checkComparable(rhs))
            return -1;
        Comparison c;
        c.op = op.op;
        if (op.op == Op::Like) {
            // The pattern must be a literal, because it is case-folded once here rather than per
            // row.
            if (rhs.field)
                return fail(QStringLiteral("le motif de « like » doit être une chaîne"),
                            rhs.token.pos);
            c.domain = Domain::Text;
            c.pattern = rhs.token.text.toCaseFolded();
            // Only the left side becomes an operand. The right side lives in c.pattern, so c.rhs
            // keeps its default constant.
            if (!makeOperand(lhs, rhs, c.domain, &c.lhs))
                return -1;
        } else {
            c.domain = commonDomain(lhs, rhs);
            if (!makeOperand(lhs, rhs, c.domain, &c.lhs) ||
                !makeOperand(rhs, lhs, c.domain, &c.rhs))
                return -1;
        }
        m_program->comparisons.push_back(std::move(c));
        return int(m_program->comparisons.size()) - 1;
    }

    const std::vector<Token> &m_tokens;
    const FilterExpression::FieldResolver &m_resolve;
    const QLocale &m_locale;
    FilterExpression::Program *m_program;
    size_t m_pos = 0;
    int m_depth = 0;
    QString m_error;
};

} // namespace

FilterExpression::FilterExpression() = default;

FilterExpression FilterExpression::parse(const QString &text, const FieldResolver &resolve,
                                         const QLocale &locale, QString *error)
{
    FilterExpression result;
    result.m_text = text;
    if (error)
        error->clear();
    // Blank text keeps no program, and matches() then depends only on m_valid.
    if (text.trimmed().isEmpty())
        return result;

    std::vector<Token> tokens;
    QString message;
    // The program is handed over only when parsing succeeds; on failure it is dropped along with
    // whatever nodes were built.
    auto program = std::make_shared<Program>();
    if (tokenize(text, &tokens, &message)) {
        Parser parser(tokens, resolve, locale, program.get());
        program->root = parser.parseAll();
        // message stays empty only when both tokenizing and parsing succeed, which is the single
        // test for success below.
        message = parser.error();
    }
    if (!message.isEmpty()) {
        // An invalid expression matches no row.
        result.m_valid = false;
        if (error)
            *error = message;
        return result;
    }
    result.m_program = std::move(program);
    return result;
}

bool FilterExpression::isValid() const
{
    return m_valid;
}

bool FilterExpression::isEmpty() const
{
    return m_valid && !m_program;
}

bool FilterExpression::matches(const ValueAt &valueAt) const
{
    if (!m_valid)
        return false;
    // No program means no condition, so every row matches.
    if (!m_program)
        return true;
    return m_program->eval(m_program->root, valueAt);
}

QString FilterExpression::text() const
{
    return m_text;
}

QString quoteLiteral(const QString &value)
{
    QString quoted = value;
    // Quotes are doubled, the escape tokenize() undoes, so l'eau becomes 'l''eau'.
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString dateLiteral(const QDate &date)
{
    // Uses the short date format, which parseDateLiteral tries first when reading the literal
    // back.
    return quoteLiteral(core::formatShortDate(date));
}

} // namespace data
