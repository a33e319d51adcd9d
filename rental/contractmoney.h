#pragma once
// The money of a stored contract on the data file: its payments (table Paiement), the deposit
// taken at departure and settled at return, and the invoice made from it. Every write is one
// transaction; the contract data sets read the file again after it.

#include "handoff.h"
#include "moneyrules.h"

#include "billing/invoice.h"

#include <QSqlDatabase>

namespace data {
class Base;
class Transaction;
} // namespace data

namespace rental {

// How a payment row names the side of its contract.
QString sideCode(Side side); // "cli" / "soc"

struct ContractMoney
{
    bool found = false;
    QString holder;      // cod_cli / cod_soc
    core::Money total;   // Tot_loc
    core::Money daily;   // mon_loc
    QDateTime planned;   // jou_fin at heu_fin
    qint64 late = 0;     // mont_rota, whole units
    core::Money deposit; // cau_mon
    QString depositForm;
    core::Money depositBack, depositKept;
    QString depositReason;
    bool depositSettled = false; // given back or kept at return
    qint64 fuelAtDeparture = -1; // litres, -1 when not noted
    QString invoiceCode;
    QDate invoiceDate;
    QList<Payment> payments;

    core::Money amount() const { return total + core::Money::fromUnits(late); }
    Balance balance() const { return balanceOf(amount(), payments); }
};
bool readContractMoney(const QSqlDatabase &db, Side side, const QString &number, ContractMoney *out,
                       QString *error);

// The agency's settings of the return: grace hours and the price of a litre of fuel.
struct AgencyTerms
{
    int graceHours = 0;
    core::Money pricePerLitre;
};
AgencyTerms agencyTerms(const QSqlDatabase &db);

// The user's text for a refusal of the rules.
QString paymentRefusalText(PaymentRefusal refusal);
QString depositRefusalText(DepositRefusal refusal);

// Adds a payment to a stored contract after checking it against the earlier ones.
bool addPayment(data::Base *base, Side side, const QString &number, const Payment &payment,
                QString *error);

// Notes the deposit taken at departure (amount, form) and the fuel in the tank.
bool recordDeposit(data::Base *base, Side side, const QString &number, core::Money amount,
                   const QString &form, qint64 fuelLitres, QString *error);

// Removes the payments of a contract inside the transaction already open (its delete).
bool removePayments(data::Transaction &t, Side side, const QString &number);

// Writes the deposit's settlement into the transaction already open (the return's own).
bool writeDepositSettlement(data::Transaction &t, Side side, const QString &number,
                            const DepositSettlement &settlement);

// Makes the invoice line of a stored contract (vehicle, days, daily amount, its customer as
// debtor) under `key` and marks the contract invoiced by it, in one transaction. A contract
// already invoiced is refused with `invoicedBy` naming that invoice.
enum class ContractInvoiceResult { Made, AlreadyInvoiced, Refused, Failed };
ContractInvoiceResult invoiceContract(data::Base *base, Side side, const QString &number,
                                      const billing::InvoiceKey &key, QString *message);

// "already invoiced by invoice N° … of …".
QString invoicedByText(const QString &number, const QString &code, const QDate &date);

// A contract with money still due, for the list of balances.
struct BalanceLine
{
    Side side = Side::Private;
    QString number;
    QDate date; // dat_con
    QString holder, name;
    core::Money amount, paid, due;
};
// The contracts of both sides dated in the period (both days included) whose balance is due,
// by date and number.
bool balancesDue(const QSqlDatabase &db, const QDate &from, const QDate &to,
                 QList<BalanceLine> *out, QString *error);

// A customer's statement: contracts (what is owed), invoices (shown, not counted again: they
// bill the same contracts), payments and refunds, by date, with the running balance.
struct StatementLine
{
    enum Kind { Contract, Invoice, Payment, Refund };
    Kind kind = Contract;
    QDate date;
    QString reference;                    // contract or invoice number (a payment's contract)
    PaymentMode mode = PaymentMode::Cash; // payments and refunds
    QString detail;                       // a payment's own reference (cheque number...)
    core::Money invoiced, debit, credit, balance;
};
struct Statement
{
    QString code, name, address;
    QList<StatementLine> lines;
    core::Money debit, credit, invoiced;
    core::Money due() const { return debit - credit; } // below 0: paid beyond
};
bool customerStatement(const QSqlDatabase &db, Side side, const QString &code, Statement *out,
                       QString *error);

// The next free invoice number of a date's year: "YY/NNNN".
QString proposeInvoiceCode(const QSqlDatabase &db, const QDate &date);
// True for a number the invoice window's mask accepts: two digits, "/", four digits.
bool isInvoiceCode(const QString &code);

} // namespace rental
