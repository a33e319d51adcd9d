#include "expression.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace reports {

namespace {

class Parser
{
public:
    explicit Parser(const QString &text) : s(text) {}

    ExprPtr parseAll(QString *error)
    {
        ExprPtr e = parseSum();
        skipBlanks();
        if (e && pos < s.size())
            fail(QStringLiteral("caractère inattendu « %1 »").arg(s.at(pos)));
        if (!err.isEmpty()) {
            *error = QStringLiteral("expression « %1 » : %2").arg(s, err);
            return nullptr;
        }
        return e;
    }

private:
    const QString s;
    int pos = 0;
    QString err;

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
    bool take(QChar c)
    {
        skipBlanks();
        if (pos < s.size() && s.at(pos) == c) {
            ++pos;
            return true;
        }
        return false;
    }
    static ExprPtr node(Expr::Op op, ExprPtr a = nullptr, ExprPtr b = nullptr)
    {
        auto e = std::make_shared<Expr>();
        e->op = op;
        e->a = std::move(a);
        e->b = std::move(b);
        return e;
    }

    ExprPtr parseSum()
    {
        ExprPtr left = parseProduct();
        while (left && err.isEmpty()) {
            if (take(QLatin1Char('+')))
                left = node(Expr::Add, left, parseProduct());
            else if (take(QLatin1Char('-')))
                left = node(Expr::Sub, left, parseProduct());
            else
                break;
            if (!left->b)
                return nullptr;
        }
        return left;
    }
    ExprPtr parseProduct()
    {
        ExprPtr left = parseUnary();
        while (left && err.isEmpty()) {
            if (take(QLatin1Char('*')))
                left = node(Expr::Mul, left, parseUnary());
            else if (take(QLatin1Char('/')))
                left = node(Expr::Div, left, parseUnary());
            else
                break;
            if (!left->b)
                return nullptr;
        }
        return left;
    }
    ExprPtr parseUnary()
    {
        if (take(QLatin1Char('-'))) {
            ExprPtr a = parseUnary();
            return a ? node(Expr::Neg, a) : nullptr;
        }
        return parsePrimary();
    }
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
    static bool identChar(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') ||
               c == QLatin1Char('#');
    }
    ExprPtr parsePrimary()
    {
        skipBlanks();
        if (pos >= s.size()) {
            fail(QStringLiteral("expression incomplète"));
            return nullptr;
        }
        const QChar c = s.at(pos);
        if (c == QLatin1Char('(')) {
            ++pos;
            return closeWith(parseSum(), QLatin1Char(')'));
        }
        if (c == QLatin1Char('[')) {
            ++pos;
            return closeWith(parseSum(), QLatin1Char(']'));
        }
        if (c == QLatin1Char('<')) {
            ++pos;
            return closeWith(parsePrimary(), QLatin1Char('>'));
        }
        if (c.isDigit() || (c == QLatin1Char('.') && pos + 1 < s.size() && s.at(pos + 1).isDigit())) {
            const int start = pos;
            while (pos < s.size() && (s.at(pos).isDigit() || s.at(pos) == QLatin1Char('.')))
                ++pos;
            bool ok = false;
            auto e = std::make_shared<Expr>();
            e->op = Expr::Number;
            e->number = s.mid(start, pos - start).toDouble(&ok);
            if (!ok) {
                fail(QStringLiteral("nombre invalide"));
                return nullptr;
            }
            return e;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            auto e = std::make_shared<Expr>();
            e->op = Expr::String;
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
        if (ident.endsWith(QLatin1Char('.')) && pos < s.size() && s.at(pos) == QLatin1Char('"')) {
            auto e = std::make_shared<Expr>();
            e->op = Expr::Field;
            e->dataSet = ident.chopped(1);
            e->text = quoted(QLatin1Char('"'));
            if (e->dataSet.isEmpty() || e->text.isEmpty())
                fail(QStringLiteral("champ incomplet"));
            return e;
        }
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
        if (key == QLatin1String("sum")) {
            if (!take(QLatin1Char('('))) {
                fail(QStringLiteral("« ( » attendu après SUM"));
                return nullptr;
            }
            ExprPtr a = closeWith(parseSum(), QLatin1Char(')'));
            return a ? node(Expr::Sum, a) : nullptr;
        }
        if (key == QLatin1String("count")) {
            if (!take(QLatin1Char('(')) || !take(QLatin1Char(')'))) {
                fail(QStringLiteral("COUNT() attendu"));
                return nullptr;
            }
            return node(Expr::Count);
        }
        fail(QStringLiteral("nom inconnu « %1 »").arg(ident));
        return nullptr;
    }
};

bool toNumber(const QVariant &v, double *out)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        *out = v.toDouble();
        return true;
    case QMetaType::QString: {
        bool ok = false;
        const QString t = v.toString().trimmed();
        *out = t.toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

QString plainText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    case QMetaType::QByteArray:
        return QString();
    default:
        return v.toString();
    }
}

QVariant arithmetic(Expr::Op op, const QVariant &a, const QVariant &b)
{
    double x = 0, y = 0;
    const bool nx = a.isNull() || toNumber(a, &x);
    const bool ny = b.isNull() || toNumber(b, &y);
    if (!nx || !ny || (op == Expr::Add && a.typeId() == QMetaType::QString &&
                       b.typeId() == QMetaType::QString)) {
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
        return y == 0 ? QVariant() : QVariant(x / y);
    default:
        return QVariant();
    }
}

bool isDateFormat(const QString &f)
{
    return f.contains(QLatin1Char('d'), Qt::CaseInsensitive) ||
           f.contains(QLatin1Char('y'), Qt::CaseInsensitive);
}

QString qtDateFormat(const QString &f)
{
    QString out;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i).toLower();
        if (c == QLatin1Char('m'))
            out += QLatin1Char('M');
        else if (c == QLatin1Char('n'))
            out += QLatin1Char('m');
        else if (c == QLatin1Char('h'))
            out += QLatin1Char('H');
        else if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s'))
            out += c;
        else
            out += QLatin1Char('\'') + f.at(i) + QLatin1Char('\'');
    }
    return out;
}

QString formatNumber(double d, const QString &f)
{
    const int dot = f.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(f.size() - dot - 1);
    const QString intPart = dot < 0 ? f : f.left(dot);
    const int minDigits = int(intPart.count(QLatin1Char('0')));
    const bool group = intPart.contains(QLatin1Char(','));
    QString digits = QString::number(std::fabs(d), 'f', decimals);
    QString frac;
    if (decimals > 0) {
        frac = digits.mid(digits.indexOf(QLatin1Char('.')));
        digits = digits.left(digits.indexOf(QLatin1Char('.')));
    }
    if (digits == QLatin1String("0") && minDigits == 0)
        digits.clear();
    while (digits.size() < minDigits)
        digits.prepend(QLatin1Char('0'));
    if (group) {
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(','));
    }
    const bool negative = d < 0 && (digits + frac).contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + digits + frac;
}

} // namespace

ExprPtr parseExpression(const QString &text, QString *error)
{
    Parser parser(text);
    return parser.parseAll(error);
}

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
            *error = QStringLiteral("crochet « [ » non fermé dans « %1 »").arg(text);
            return {};
        }
        if (!literal.isEmpty()) {
            parts.push_back({literal, nullptr});
            literal.clear();
        }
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

QVariant evaluate(const Expr &e, EvalContext &context)
{
    switch (e.op) {
    case Expr::Number:
        return e.number;
    case Expr::String:
        return e.text;
    case Expr::Field:
        return context.field(e.dataSet, e.text);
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
        return toNumber(evaluate(*e.a, context), &x) ? QVariant(-x) : QVariant();
    }
    default:
        return arithmetic(e.op, evaluate(*e.a, context), evaluate(*e.b, context));
    }
}

bool isValidFormat(const QString &format)
{
    if (format.isEmpty())
        return true;
    static const QRegularExpression number(QStringLiteral("^[#,]*0*(\\.0+)?$"));
    static const QRegularExpression date(QStringLiteral("^[dmyhns]+([ ./:-]+[dmyhns]+)*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return number.match(format).hasMatch() || date.match(format).hasMatch();
}

QString formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (format.isEmpty())
        return plainText(value);
    if (isDateFormat(format)) {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QString)
            dt = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (!dt.isValid())
            return plainText(value);
        return dt.toString(qtDateFormat(format));
    }
    double d = 0;
    if (!toNumber(value, &d))
        return plainText(value);
    return formatNumber(d, format);
}

QString totalPagesPlaceholder()
{
    return QStringLiteral("\x01TotalPages\x01");
}

} // namespace reports
