/*
 * Formats and reads the program's dd/MM/yyyy short date, grading typed text as an accepted,
 * unfinished or impossible date.
 */
#include "dates.h"

namespace core {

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
    // Strips the left-to-right, right-to-left and Arabic letter direction marks, so
    // mixed-direction text still splits on '/'.
    t.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || u == 0x061C;
    });
    t = t.trimmed();

    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() > 3)
        return r;
    // Widths are the most characters each place may hold: day 2, month 2, year 4. Longer places or
    // non-digits end the parse as Invalid.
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
        // A year counts as full only at four digits, so "12/05/20" stays Intermediate and no
        // century is guessed.
        const bool full = i == 2 ? p.size() == 4 : !p.isEmpty();
        complete = complete && full;
        // a place already as wide as it gets must hold a possible day or month
        if (i < 2 && p.size() == 2 && (values[i] == 0 || values[i] > (i == 0 ? 31 : 12)))
            return r;
    }
    // Blank or slash-only text such as "  /  /    " is Intermediate and flagged empty.
    if (!any) {
        r.state = InputState::Intermediate;
        r.empty = true;
        return r;
    }
    if (!complete) {
        r.state = InputState::Intermediate;
        return r;
    }
    // The date is built only when the text is complete, so "31/02/2020" passes every place check
    // and is rejected only here.
    const QDate d(values[2], values[1], values[0]);
    // Year 0000 is rejected here.
    if (!d.isValid() || values[2] == 0)
        return r;
    r.state = InputState::Acceptable;
    r.date = d;
    return r;
}

} // namespace core
