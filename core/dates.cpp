#include "dates.h"

#include <QDateTime>

namespace core {

namespace {
constexpr qint64 msPerDay = 86400000;
}

QString shortDateFormat()
{
    return QStringLiteral("dd/MM/yyyy");
}

QString formatShortDate(const QDate &date)
{
    return date.isValid() ? date.toString(shortDateFormat()) : QString();
}

ParsedDate parseShortDate(const QString &text)
{
    ParsedDate r;
    QString t = toWesternDigits(text);
    t.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || u == 0x061C;
    });
    t = t.trimmed();

    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() > 3)
        return r;
    static const int widths[3] = {2, 2, 4};
    int values[3] = {0, 0, 0};
    bool complete = parts.size() == 3;
    bool any = false;
    for (int i = 0; i < int(parts.size()); ++i) {
        // blanks an input mask leaves in an unfilled place
        const QString p = parts.at(i).trimmed();
        if (p.size() > widths[i])
            return r;
        for (const QChar c : p) {
            if (c < u'0' || c > u'9')
                return r;
        }
        any = any || !p.isEmpty();
        values[i] = p.toInt();
        const bool full = i == 2 ? p.size() == 4 : !p.isEmpty();
        complete = complete && full;
        // a place already as wide as it gets must hold a possible day or month
        if (i < 2 && p.size() == 2 && (values[i] == 0 || values[i] > (i == 0 ? 31 : 12)))
            return r;
    }
    if (!any) {
        r.state = InputState::Intermediate;
        r.empty = true;
        return r;
    }
    if (!complete) {
        r.state = InputState::Intermediate;
        return r;
    }
    const QDate d(values[2], values[1], values[0]);
    if (!d.isValid() || values[2] == 0)
        return r;
    r.state = InputState::Acceptable;
    r.date = d;
    return r;
}

qint64 dateTimeKey(const QDate &date, const QTime &time)
{
    return date.toJulianDay() * msPerDay + time.msecsSinceStartOfDay();
}

std::optional<qint64> parseStoredDateTime(QStringView s)
{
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
        return dateTimeKey(date);
    if (s[10] != u' ' && s[10] != u'T')
        return std::nullopt;
    int h, mi, sec = 0, ms = 0;
    if (!digits(11, 2, &h) || s.size() < 16 || s[13] != u':' || !digits(14, 2, &mi))
        return std::nullopt;
    qsizetype pos = 16;
    if (pos < s.size() && s[pos] == u':') {
        if (!digits(pos + 1, 2, &sec))
            return std::nullopt;
        pos += 3;
        if (pos < s.size() && s[pos] == u'.') {
            ++pos;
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
    return dateTimeKey(date, time);
}

QDateTime dateTimeFromKey(qint64 key)
{
    const qint64 day = key >= 0 ? key / msPerDay : (key - msPerDay + 1) / msPerDay;
    return QDateTime(QDate::fromJulianDay(day),
                     QTime::fromMSecsSinceStartOfDay(int(key - day * msPerDay)));
}

QString storedDateTimeText(qint64 key)
{
    const QDateTime dt = dateTimeFromKey(key);
    return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                        : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace core
