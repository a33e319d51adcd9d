/*
 * Keeps money as whole cents and rounds halves away from zero. Money parses text to two decimals,
 * rounds to whole units, takes tax and formats with comma grouping.
 */
#include "money.h"

#include "numbers.h"

#include <cmath>

namespace core {

namespace {

// a / b for b > 0, halves away from zero.
qint64 divideRounded(qint64 a, qint64 b)
{
    // Example: 250/100 gives q 2 and r 50, and 2×50 ≥ 100 rounds it to 3; -250 gives -3.
    const qint64 q = a / b;
    const qint64 r = a % b;
    if (2 * (r < 0 ? -r : r) >= b)
        return a < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

Money Money::fromDouble(double value)
{
    // NaN and infinities become a default Money.
    if (!std::isfinite(value))
        return Money();
    return Money(qint64(std::llround(value * 100.0)));
}

bool Money::parse(const QString &text, const QLocale &locale, Money *out)
{
    NumberRules rules;
    rules.maxDecimals = 2;
    // Far beyond any invoice, and well inside what a double holds to the cent.
    rules.maxMagnitude = 1e12;
    const ParsedNumber n = parseNumber(text, locale, rules);
    // On failure *out is left untouched.
    if (!n.ok())
        return false;
    *out = fromDouble(n.value);
    return true;
}

qint64 Money::roundedUnits() const
{
    return divideRounded(m_cents, 100);
}

Money Money::taxAt(TaxRate rate) const
{
    // Example: 900000 cents at 17 % is 15300000/100, which is 153000 cents (1530.00); a half cent
    // rounds away from zero.
    return Money(divideRounded(m_cents * rate.percent, 100));
}

QString Money::toString() const
{
    const qint64 a = m_cents < 0 ? -m_cents : m_cents;
    const QString whole = QString::number(a / 100);
    QString grouped;
    for (int i = 0; i < whole.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: 1234567
        // becomes 1,234,567. The sign and the two-digit cents are added after.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += whole.at(i);
    }
    return (m_cents < 0 ? QStringLiteral("-") : QString()) + grouped + QLatin1Char('.') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace core
