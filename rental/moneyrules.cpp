/*
 * Money rules of a contract that use no database: payment modes as stored texts, balances, payment
 * and deposit checks, the late-return charge, the refill charge and the test that turns a contract
 * row into an invoice line. Each function takes plain values and returns either a result or a
 * refusal code, and callers decide what to store.
 */
#include "moneyrules.h"

#include <QTime>
#include <algorithm>
#include <iterator>

namespace rental {

namespace {

// The index in this table is the PaymentMode value that paymentModeText reads with int(mode), so
// the order here must match the enum. These texts are what gets stored and what paymentModeFrom
// matches.
const char *const kModes[] = {"espèces", "chèque", "virement", "carte", "remboursement"};

core::Money atLeastZero(core::Money m)
{
    return m.cents() < 0 ? core::Money() : m;
}

} // namespace

QString paymentModeText(PaymentMode mode)
{
    return QString::fromUtf8(kModes[int(mode)]);
}

std::optional<PaymentMode> paymentModeFrom(const QString &text)
{
    // Matching ignores case and surrounding spaces; no match, for example on an empty text, gives
    // no mode.
    const QString t = text.trimmed();
    for (int i = 0; i < int(std::size(kModes)); ++i)
        if (t.compare(QString::fromUtf8(kModes[i]), Qt::CaseInsensitive) == 0)
            return PaymentMode(i);
    return std::nullopt;
}

QStringList paymentModeTexts()
{
    QStringList out;
    for (const char *m : kModes)
        out << QString::fromUtf8(m);
    return out;
}

Balance balanceOf(core::Money amount, const QList<Payment> &payments)
{
    Balance b;
    b.amount = amount;
    for (const Payment &p : payments) {
        if (p.mode == PaymentMode::Refund)
            b.refunded += p.amount;
        else
            b.paid += p.amount;
    }
    // A positive rest is due and a negative one is credit, so at least one of the two is zero.
    // Example: amount 100.00, paid 120.00 and refunded 10.00 give a rest of -10.00, so due is 0
    // and credit is 10.00.
    const core::Money rest = amount - b.paid + b.refunded;
    b.due = atLeastZero(rest);
    b.credit = atLeastZero(core::Money() - rest);
    return b;
}

PaymentRefusal checkPayment(const Payment &payment, const QList<Payment> &earlier)
{
    if (payment.amount.cents() <= 0)
        return PaymentRefusal::NotPositive;
    if (!payment.date.isValid())
        return PaymentRefusal::NoDate;
    if (payment.mode == PaymentMode::Refund) {
        // A balance with a zero amount gives the net paid so far, and a refund may not exceed it.
        // Example: paid 80 and refunded 30 leave 50, so a refund of 60 gives -10 and is refused.
        const Balance b = balanceOf(core::Money(), earlier);
        if ((b.paid - b.refunded - payment.amount).cents() < 0)
            return PaymentRefusal::RefundAboveNet;
    }
    return PaymentRefusal::None;
}

QStringList depositForms()
{
    return {QStringLiteral("chèque"), QStringLiteral("espèces"), QStringLiteral("empreinte carte")};
}

DepositRefusal settleDeposit(core::Money taken, core::Money kept, const QString &reason,
                             DepositSettlement *out)
{
    if (kept.cents() < 0 || taken.cents() < 0)
        return DepositRefusal::Negative;
    if (kept.cents() > taken.cents())
        return DepositRefusal::AboveTaken;
    if (kept.cents() > 0 && reason.trimmed().isEmpty())
        return DepositRefusal::NoReason;
    out->taken = taken;
    out->kept = kept;
    out->givenBack = taken - kept;
    out->reason = reason.trimmed();
    return DepositRefusal::None;
}

LateReturn lateReturn(const QDateTime &planned, const QDateTime &actual, core::Money daily,
                      int graceHours)
{
    LateReturn out;
    if (!planned.isValid() || !actual.isValid() || daily.cents() <= 0)
        return out;
    // Whole minutes late; a part of a minute is not counted.
    const qint64 minutes = planned.secsTo(actual) / 60;
    if (minutes <= 0)
        return out;
    out.days = int(minutes / (24 * 60));
    const qint64 rest = minutes % (24 * 60);
    // Within the grace period no hour is charged; past it, every started hour counts. The largest
    // rest, 1439 minutes, rounds up to 24 hours, which becomes one more day.
    if (rest > qint64(std::max(0, graceHours)) * 60)
        out.hours = int((rest + 59) / 60);
    if (out.hours >= 24) {
        ++out.days;
        out.hours = 0;
    }
    // An hour is a 24th of the daily amount, to the cent, halves away from zero.
    const qint64 hourCents = (daily.cents() * out.hours * 2 + 24) / 48;
    out.amount = daily * out.days + core::Money::fromCents(hourCents);
    return out;
}

QDateTime plannedReturn(const QVariant &returnDate, const QString &returnTime)
{
    const QDateTime date = returnDate.toDateTime();
    if (!date.isValid())
        return QDateTime();
    const QTime time = QTime::fromString(returnTime.trimmed(), QStringLiteral("hh:mm"));
    // A time that is not in hh:mm form leaves the stored date-time unchanged.
    return time.isValid() ? QDateTime(date.date(), time) : date;
}

core::Money refillCharge(qint64 departureLitres, qint64 arrivalLitres, core::Money pricePerLitre)
{
    // Only a tank returned with less fuel is charged: for example, 40 litres out and 25 back at
    // 1.80 give 15 × 1.80 = 27.00.
    if (departureLitres <= arrivalLitres || pricePerLitre.cents() <= 0)
        return core::Money();
    return pricePerLitre * (departureLitres - arrivalLitres);
}

qint64 proposedLateAmount(const LateReturn &late, core::Money refill)
{
    return (late.amount + refill).roundedUnits();
}

InvoiceRefusal invoiceLineOf(const QVariantMap &contract, const QString &holderColumn,
                             ContractLine *line)
{
    // A contract that already has an invoice code is refused before anything is read. The line
    // fields are filled before the other checks, so a line refused for no vehicle, no days or no
    // amount still holds the values read.
    if (!contract.value(QStringLiteral("fac_cod")).toString().trimmed().isEmpty())
        return InvoiceRefusal::AlreadyInvoiced;
    line->mate = contract.value(QStringLiteral("mate")).toString();
    line->debtor = contract.value(holderColumn).toString();
    line->days = contract.value(QStringLiteral("joure")).toLongLong();
    line->daily = core::Money::fromDouble(contract.value(QStringLiteral("mon_loc")).toDouble());
    if (line->mate.isEmpty())
        return InvoiceRefusal::NoVehicle;
    if (line->days <= 0)
        return InvoiceRefusal::NoDays;
    if (line->daily.cents() <= 0)
        return InvoiceRefusal::NoAmount;
    return InvoiceRefusal::None;
}

} // namespace rental
