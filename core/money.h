#pragma once
// Amounts of money in whole cents. Invoices add line amounts, multiply them by whole counts and
// take a tax on them; doing that in binary floating point turns 15 500 × 19 % into
// 2 944.9999…, which then reads wrongly in words. Every such step happens here instead.

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace core {

// A tax rate in whole percent (19 means 19 %).
struct TaxRate
{
    int percent = 0;
    // How the rate is printed beside "TVA".
    QString text() const { return QString::number(percent); }
};

class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    static constexpr Money fromUnits(qint64 units) { return Money(units * 100); }
    // The nearest cent, halves away from zero. Values stored in the data file come in as
    // doubles; with at most two decimals they convert exactly.
    static Money fromDouble(double value);

    // Reads an amount typed the local way (grouping, either decimal sign, Arabic-Indic digits),
    // with at most two decimals. False for anything else, or an unfinished text.
    static bool parse(const QString &text, const QLocale &locale, Money *out);

    constexpr qint64 cents() const { return m_cents; }
    double toDouble() const { return double(m_cents) / 100.0; }
    // Whole units, halves away from zero: what a column of whole numbers keeps.
    qint64 roundedUnits() const;
    Money roundedToUnits() const { return fromUnits(roundedUnits()); }
    bool isWhole() const { return m_cents % 100 == 0; }

    constexpr Money operator+(Money o) const { return Money(m_cents + o.m_cents); }
    constexpr Money operator-(Money o) const { return Money(m_cents - o.m_cents); }
    Money &operator+=(Money o)
    {
        m_cents += o.m_cents;
        return *this;
    }
    constexpr Money operator*(qint64 n) const { return Money(m_cents * n); }
    constexpr bool operator==(Money o) const { return m_cents == o.m_cents; }
    constexpr bool operator!=(Money o) const { return m_cents != o.m_cents; }

    // The tax on this amount, to the cent, halves away from zero.
    Money taxAt(TaxRate rate) const;

    // For print: two decimals after ".", thousands grouped with "," ("18,445.00"), the same
    // picture the report templates use ("#,##0.00").
    QString toString() const;

private:
    explicit constexpr Money(qint64 cents)
        : m_cents(cents)
    {}
    qint64 m_cents = 0;
};

} // namespace core
