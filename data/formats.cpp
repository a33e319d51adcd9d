/*
 * Turns a number into text by a small picture format in the given locale, and widens the locale's
 * short date format to a two-digit day and month and a four-digit year.
 */
#include "formats.h"

#include <cmath>

namespace data {

// The picture is read by counts only: each 0 or # after the point is one fixed decimal, each 0
// before it a minimum integer digit, and a comma before it turns on grouping. Example: 1234.5 with
// "#,##0.00" gives whole 1234 and frac 50, printed grouped with the locale's decimal point between
// them.
QString formatNumber(double value, const QString &format, const QLocale &locale)
{
    if (format.isEmpty())
        return locale.toString(value, 'g', 15);
    const int dot = format.indexOf(QLatin1Char('.'));
    const QString intPart = dot >= 0 ? format.left(dot) : format;
    const QString fracPart = dot >= 0 ? format.mid(dot + 1) : QString();
    const int decimals = fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#'));
    const int minInt = intPart.count(QLatin1Char('0'));
    const bool grouping = intPart.contains(QLatin1Char(','));

    const double factor = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(value) * factor) / factor;
    // The sign is judged after rounding, so -0.004 with "0.00" prints 0.00 rather than a negative
    // zero.
    const bool negative = value < 0 && rounded != 0.0;
    QString digits = QString::number(rounded, 'f', decimals);
    QString whole = dot >= 0 || decimals ? digits.section(QLatin1Char('.'), 0, 0) : digits;
    QString frac = decimals ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    // A picture with no 0 before the point drops the lone zero: 0.5 with "#.00" gives the decimal
    // point followed by 50.
    if (whole == QLatin1String("0") && minInt == 0 && decimals > 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    if (grouping) {
        const QString sep = locale.groupSeparator();
        // Separators go in from the right: 1234567 takes one at position 4 and then at 1. Padding
        // zeros are grouped too.
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, sep);
    }
    QString out = whole;
    if (decimals)
        out += locale.decimalPoint() + frac;
    return negative ? locale.negativeSign() + out : out;
}

// Each widening happens only when the longer form is absent: "d/M/yy" becomes "d/M/yyyy", then
// "dd/M/yyyy", then "dd/MM/yyyy".
QString shortDateFormat(const QLocale &locale)
{
    QString f = locale.dateFormat(QLocale::ShortFormat);
    // Qt's short formats may use two-digit years; the program always shows four.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    if (!f.contains(QLatin1String("dd")))
        f.replace(QLatin1Char('d'), QLatin1String("dd"));
    if (!f.contains(QLatin1String("MM")))
        f.replace(QLatin1Char('M'), QLatin1String("MM"));
    return f;
}

} // namespace data
