/*
 * Compares values of mixed kinds by first putting both sides into one domain (text, number,
 * boolean or date-time). domainOfValue gives a value's domain, commonDomain picks one domain for
 * two sides, and convertValue and convertLiteral fill a CompareValue in that domain, leaving it
 * null when conversion fails. comparisonHolds then applies the operator, with separate rules for
 * empty literals and missing values. Dates and date-times become one qint64 key, milliseconds
 * counted from the Julian day, so they compare as integers.
 */
#include "core/valuecompare.h"

#include <QDateTime>
#include <QStringList>

namespace core {

namespace {

constexpr qint64 msPerDay = 86400000;

// Arabic windows may hand over dates with bidi marks and Arabic-Indic digits.
QString normalizeDateText(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == 0x200E || u == 0x200F || u == 0x061C)
            continue;
        if (u >= 0x0660 && u <= 0x0669)
            out += QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            out += QChar(u'0' + (u - 0x06F0));
        else
            out += c;
    }
    // Direction marks are dropped and both Arabic-Indic digit ranges become '0'..'9' before
    // trimming, so marks at the ends do not block it.
    return out.trimmed();
}

// d/M/yyyy with one or two digits for day and month and exactly four for the year.
QDate parseDayMonthYear(const QString &s)
{
    const QStringList parts = s.split(u'/');
    if (parts.size() != 3)
        return {};
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const QString &p = parts[i];
        const int maxLen = i == 2 ? 4 : 2;
        const int minLen = i == 2 ? 4 : 1;
        // The day and month take one or two digits and the year exactly four: "1/2/2024" passes,
        // "01/02/24" fails.
        if (p.size() < minLen || p.size() > maxLen)
            return {};
        bool ok = false;
        v[i] = p.toInt(&ok);
        // toInt accepts a leading sign, so signs are refused here: "+1/2/2024" would otherwise
        // read.
        if (!ok || p.front() == u'+' || p.front() == u'-')
            return {};
    }
    // QDate validates the fields: "31/2/2024" yields an invalid date, and the caller moves on to
    // the next form.
    return QDate(v[2], v[1], v[0]);
}

} // namespace

qint64 dateKey(const QDate &date, const QTime &time)
{
    // Each day is 86 400 000 ms apart, so adding the time of day keeps keys ordered across days.
    return date.toJulianDay() * msPerDay + time.msecsSinceStartOfDay();
}

// Read by hand because it runs once per row.
std::optional<qint64> parseIsoDateKey(QStringView s)
{
    auto digits = [&](qsizetype from, qsizetype count, int *out) {
        // Bounds are checked before any read, so short text fails instead of indexing past the
        // end.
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
    // Fixed positions: yyyy at 0, '-' at 4, MM at 5, '-' at 7 and dd at 8.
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
    // digits(11, 2) already ensures 13 characters; the size test for 16 comes before s[13] is
    // read.
    if (!digits(11, 2, &h) || s.size() < 16 || s[13] != u':' || !digits(14, 2, &mi))
        return std::nullopt;
    qsizetype pos = 16;
    if (pos < s.size() && s[pos] == u':') {
        if (!digits(pos + 1, 2, &sec))
            return std::nullopt;
        pos += 3;
        if (pos < s.size() && s[pos] == u'.') {
            ++pos;
            // Fraction digits are weighted 100, 10, 1: ".5" gives 500 ms and ".123" gives 123.
            // From the fourth digit on the scale is 0, so those digits are skipped.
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

// A two-digit year would be read back in the 1900s.
QString fullYearShortDateFormat(const QLocale &locale)
{
    // "dd/MM/yy" becomes "dd/MM/yyyy"; a format that already has yyyy is kept as it is.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

std::optional<qint64> parseDateLiteral(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    // Tried in order: the locale's short date, then d/M/yyyy on normalized text, then ISO.
    const QDate local = locale.toDate(trimmed, fullYearShortDateFormat(locale));
    if (local.isValid())
        return dateKey(local);
    const QString plain = normalizeDateText(trimmed);
    const QDate dmy = parseDayMonthYear(plain);
    if (dmy.isValid())
        return dateKey(dmy);
    return parseIsoDateKey(plain);
}

std::optional<double> parseNumberLiteral(const QString &text, const QLocale *locale)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The C form is tried first, so "1.5" reads in any locale; the locale form is tried only when
    // a locale is given.
    double v = t.toDouble(&ok);
    if (!ok && locale)
        v = locale->toDouble(t, &ok);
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
    // Only 0, 1 and -1 count as booleans; "2" gives nullopt.
    const auto n = parseNumberLiteral(t, nullptr);
    if (n && (*n == 0 || *n == 1 || *n == -1)) // -1: the old engine's yes
        return *n != 0;
    return std::nullopt;
}

std::optional<CompareDomain> domainOfValue(const QVariant &v)
{
    // Null values and byte arrays have no domain; every type not listed is Text.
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
    // DateTime beats Boolean, which beats the rest: Number with Boolean gives Boolean, and Number
    // with Text gives Text.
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
        // Text is read only in C form here; a locale is applied only to literals.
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
                // Any nonzero number counts as true.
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
            // Text is read as a date only in ISO form.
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
    // Text always converts; the other domains return false when the literal does not fit, leaving
    // out null.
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
        // Text compares without regard to case; booleans compare as their 0 or 1.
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
    // Against an empty literal, Eq holds for a null or empty-text other side and Ne for the
    // reverse. Other operators continue only for non-null text.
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
        // A null side against a column, rather than a literal, fails every operator, Ne included.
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
