#include "core/valuecompare.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <QDateTime>

namespace core {

qint64 dateKey(const QDate &date, const QTime &time)
{
    return dateTimeKey(date, time);
}

std::optional<qint64> parseIsoDateKey(QStringView s)
{
    return parseStoredDateTime(s);
}

QString fullYearShortDateFormat(const QLocale &locale)
{
    // a two-digit year would be read back in the 1900s
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

std::optional<qint64> parseDateLiteral(const QString &text, const QLocale &locale)
{
    const ParsedDate shortDate = parseShortDate(text);
    if (shortDate.ok())
        return dateKey(shortDate.date);
    const QString trimmed = text.trimmed();
    const QDate local = locale.toDate(trimmed, fullYearShortDateFormat(locale));
    if (local.isValid())
        return dateKey(local);
    QString plain = toWesternDigits(trimmed);
    plain.removeIf([](QChar c) { return c == u'\u200E' || c == u'\u200F' || c == u'\u061C'; });
    return parseStoredDateTime(plain);
}

std::optional<double> parseNumberLiteral(const QString &text, const QLocale *locale)
{
    const QString t = text.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok && locale) {
        const ParsedNumber n = parseNumber(t, *locale);
        ok = n.ok();
        v = n.value;
    }
    if (!ok || !qIsFinite(v))
        return std::nullopt;
    return v;
}

std::optional<bool> parseBooleanLiteral(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    const auto n = parseNumberLiteral(t, nullptr);
    if (n && (*n == 0 || *n == 1 || *n == -1)) // -1: the old engine's yes
        return *n != 0;
    return std::nullopt;
}

std::optional<CompareDomain> domainOfValue(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return CompareDomain::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return CompareDomain::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return CompareDomain::DateTime;
    case QMetaType::QByteArray:
        return std::nullopt;
    default:
        return CompareDomain::Text;
    }
}

CompareDomain commonDomain(CompareDomain a, CompareDomain b)
{
    if (a == b)
        return a;
    if (a == CompareDomain::DateTime || b == CompareDomain::DateTime)
        return CompareDomain::DateTime;
    if (a == CompareDomain::Boolean || b == CompareDomain::Boolean)
        return CompareDomain::Boolean;
    return CompareDomain::Text;
}

void convertValue(const QVariant &v, CompareDomain domain, CompareValue *out)
{
    *out = CompareValue();
    if (v.isNull() || !v.isValid())
        return;
    const int type = v.typeId();
    switch (domain) {
    case CompareDomain::Text:
        out->text = v.toString();
        out->null = false;
        return;
    case CompareDomain::Number:
        if (type == QMetaType::QString) {
            if (const auto n = parseNumberLiteral(v.toString(), nullptr)) {
                out->num = *n;
                out->null = false;
            }
        } else {
            bool ok = false;
            out->num = v.toDouble(&ok);
            out->null = !ok;
        }
        return;
    case CompareDomain::Boolean:
        if (type == QMetaType::Bool) {
            out->num = v.toBool() ? 1 : 0;
            out->null = false;
        } else if (type == QMetaType::QString) {
            if (const auto b = parseBooleanLiteral(v.toString())) {
                out->num = *b ? 1 : 0;
                out->null = false;
            }
        } else {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok) {
                out->num = d != 0 ? 1 : 0;
                out->null = false;
            }
        }
        return;
    case CompareDomain::DateTime: {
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
            key = parseIsoDateKey(QStringView(v.toString()).trimmed());
        }
        if (key) {
            out->key = *key;
            out->null = false;
        }
        return;
    }
    }
}

bool convertLiteral(const QString &text, CompareDomain domain, const QLocale &locale,
                    CompareValue *out)
{
    *out = CompareValue();
    switch (domain) {
    case CompareDomain::Text:
        out->text = text;
        break;
    case CompareDomain::Number: {
        const auto n = parseNumberLiteral(text, &locale);
        if (!n)
            return false;
        out->num = *n;
        break;
    }
    case CompareDomain::Boolean: {
        const auto b = parseBooleanLiteral(text);
        if (!b)
            return false;
        out->num = *b ? 1 : 0;
        break;
    }
    case CompareDomain::DateTime: {
        const auto key = parseDateLiteral(text, locale);
        if (!key)
            return false;
        out->key = *key;
        break;
    }
    }
    out->null = false;
    return true;
}

int compareIn(const CompareValue &l, const CompareValue &r, CompareDomain domain)
{
    switch (domain) {
    case CompareDomain::Text:
        return QString::compare(l.text, r.text, Qt::CaseInsensitive);
    case CompareDomain::Number:
    case CompareDomain::Boolean:
        return l.num < r.num ? -1 : (l.num > r.num ? 1 : 0);
    case CompareDomain::DateTime:
        return l.key < r.key ? -1 : (l.key > r.key ? 1 : 0);
    }
    return 0;
}

bool comparisonHolds(CompareOp op, const CompareSide &ls, const CompareSide &rs,
                     CompareDomain domain)
{
    const CompareValue &l = *ls.value;
    const CompareValue &r = *rs.value;
    if (ls.emptyLiteral || rs.emptyLiteral) {
        const CompareValue &other = ls.emptyLiteral ? r : l;
        const bool otherEmpty =
            other.null || (domain == CompareDomain::Text && other.text.isEmpty());
        if (op == CompareOp::Eq)
            return otherEmpty;
        if (op == CompareOp::Ne)
            return !otherEmpty;
        if (other.null || domain != CompareDomain::Text)
            return false;
    } else if (l.null || r.null) {
        // Only "<> 'something'" holds for a missing value.
        const CompareSide &otherSide = l.null ? rs : ls;
        return op == CompareOp::Ne && otherSide.literal;
    }
    const int cmp = compareIn(l, r, domain);
    switch (op) {
    case CompareOp::Eq:
        return cmp == 0;
    case CompareOp::Ne:
        return cmp != 0;
    case CompareOp::Lt:
        return cmp < 0;
    case CompareOp::Le:
        return cmp <= 0;
    case CompareOp::Gt:
        return cmp > 0;
    case CompareOp::Ge:
        return cmp >= 0;
    }
    return false;
}

} // namespace core
