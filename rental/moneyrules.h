#pragma once
// The money of a contract as plain rules, in whole cents: payments and refunds against the
// amount due, the deposit given back or kept, the late-return and refill charges proposed at
// return, and the invoice line a contract gives. Nothing here reads the data file.

#include "core/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace rental {

// The modes a payment is made in, stored as their French text. A refund is its own mode so
// that every amount stays positive.
enum class PaymentMode { Cash, Cheque, Transfer, Card, Refund };
QString paymentModeText(PaymentMode mode); // "espèces", "chèque"...
std::optional<PaymentMode> paymentModeFrom(const QString &text);
QStringList paymentModeTexts();

struct Payment
{
    QDate date;
    core::Money amount;
    PaymentMode mode = PaymentMode::Cash;
    QString reference, note;
};

struct Balance
{
    core::Money amount;   // what the contract costs: rental total and late amount
    core::Money paid;     // payments, refunds not counted
    core::Money refunded; // refunds
    core::Money due;      // still to pay, never below 0
    core::Money credit;   // paid beyond the amount, never below 0
};
// Amount − payments + refunds, split into what is still due and what was paid beyond.
Balance balanceOf(core::Money amount, const QList<Payment> &payments);

enum class PaymentRefusal {
    None,
    NotPositive,    // 0 or below: a refund is entered as its own mode, never as a minus
    NoDate,         // no valid date
    RefundAboveNet, // a refund larger than what was paid and not yet refunded
};
PaymentRefusal checkPayment(const Payment &payment, const QList<Payment> &earlier);

// The deposit forms offered at departure, stored as shown.
QStringList depositForms(); // "chèque", "espèces", "empreinte carte"

struct DepositSettlement
{
    core::Money taken, kept, givenBack;
    QString reason;
};
enum class DepositRefusal {
    None,
    Negative,   // a kept amount below 0
    AboveTaken, // more kept than was taken
    NoReason    // a part kept without saying why
};
// Keeps `kept` of the deposit `taken` and gives the rest back.
DepositRefusal settleDeposit(core::Money taken, core::Money kept, const QString &reason,
                             DepositSettlement *out);

// The late return: days and started hours past the planned return, and their charge at the
// daily amount (an hour is a 24th of it). Within the agency's grace hours past a whole day
// nothing more is charged; 24 started hours are a day.
struct LateReturn
{
    int days = 0;
    int hours = 0;
    core::Money amount;
};
LateReturn lateReturn(const QDateTime &planned, const QDateTime &actual, core::Money daily,
                      int graceHours);

// The planned return of a stored contract: the return date with its return time "hh:mm",
// or the date's own time when the time text is not one.
QDateTime plannedReturn(const QVariant &returnDate, const QString &returnTime);

// The refill charge: the litres missing against the departure level at the agency's price.
core::Money refillCharge(qint64 departureLitres, qint64 arrivalLitres, core::Money pricePerLitre);

// What is proposed into "Montant Retard" (a column of whole numbers): late and refill charges
// rounded to whole units, halves away from zero.
qint64 proposedLateAmount(const LateReturn &late, core::Money refill);

// The one invoice line a contract gives: its vehicle, days and daily amount, and its customer
// as debtor. A contract that already names an invoice is refused with that invoice.
struct ContractLine
{
    QString mate;
    qint64 days = 0;
    core::Money daily;
    QString debtor;
};
enum class InvoiceRefusal { None, AlreadyInvoiced, NoVehicle, NoDays, NoAmount };
InvoiceRefusal invoiceLineOf(const QVariantMap &contract, const QString &holderColumn,
                             ContractLine *line);

} // namespace rental
