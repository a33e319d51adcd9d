#pragma once
// Invoice rules without windows: an invoice is the set of `Facture` rows sharing a number and a
// date. Listing, saving, deleting and the data handed to the invoice template.

#include "core/money.h"
#include "reports/reportdata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QSqlDatabase;

namespace data {
class Base;
class DataSet;
class Transaction;
} // namespace data

namespace billing {

// The amount in words in the language of the print ("FR" or "AR"), whole.
QString amountInWords(core::Money amount, const QString &language);

struct InvoiceKey
{
    QString code; // cod_fac as typed, separator included
    QDate date;
};

struct InvoiceSummary
{
    InvoiceKey key;
    core::Money amount;
};

// One row per invoice (number and date) with the sum of its line amounts, in number and date
// order.
bool listInvoices(const QSqlDatabase &db, QList<InvoiceSummary> *out, QString *error);

struct InvoiceLine
{
    QString mate;
    qint64 quantity = 0; // kept, not part of the amount
    core::Money unitPrice;
    qint64 days = 0;
    core::Money amount() const { return unitPrice * days; }
};

// Why an invoice of these lines cannot be saved: its total with tax is more than the words
// can write (a thousand milliards). Empty when it can.
QString wordsRefusal(const QList<InvoiceLine> &lines);

// The invoice's debtor: a private customer (P\ codes) or a company (S\ codes).
struct Debtor
{
    QString code;
    QString name;
};
// Every private customer and every company, by name; equal names stay apart by their code.
QList<Debtor> debtors(const data::Base &base);

// An invoice number with its date belongs to one debtor. The debtors the stored lines of that
// invoice name (none for a new invoice).
bool invoiceDebtors(const QSqlDatabase &db, const InvoiceKey &key, QStringList *debtors,
                    QString *error);
enum class InvoiceClash {
    None,        // a new invoice
    SameDebtor,  // lines would be added to the debtor's existing invoice: ask first
    OtherDebtor, // the number and date belong to another debtor: refused
};
InvoiceClash invoiceClash(const QStringList &storedDebtors, const QString &debtor);
// The question or refusal for a clash, naming the invoice (and the other debtor).
QString invoiceClashMessage(InvoiceClash clash, const InvoiceKey &key, const QString &other);

// Appends the lines to `Facture` in one transaction: all of them reach the file or none.
// The unit price and the line amount are kept as whole numbers (halves away from zero).
// Lines go to an existing invoice of the same debtor only with `addToExisting`; another
// debtor's number and date are refused (checked again inside the transaction). `alongside`
// writes what belongs with the invoice (the contract it bills) in the same transaction; false
// from it (after t.fail) writes nothing.
bool saveInvoice(data::Base *base, const InvoiceKey &key, const QString &debtor,
                 const QList<InvoiceLine> &lines, QString *error, bool addToExisting = false,
                 const std::function<bool(data::Transaction &)> &alongside = {});
// Every line of that invoice, in one statement.
bool deleteInvoice(data::Base *base, const InvoiceKey &key, QString *error);

struct InvoicePrint
{
    reports::MemoryDataSet facte;    // the lines, with lib_veh, letre, tva and the totals
    reports::MemoryDataSet fcllient; // the private customer's row, if the debtor is one
    reports::MemoryDataSet socite;   // the company's row, if the debtor is one
    int hiddenPage = 0;              // 1 for a private customer, 2 for a company
    core::Money totalExclTax, tax, totalInclTax;
};

// Reads the invoice and prepares what its template prints.
bool prepareInvoicePrint(data::Base *base, const InvoiceKey &key, bool withTax,
                         const QString &language, InvoicePrint *out, QString *error);

// The vehicles offered on a line: "model  registration" for every vehicle, sorted by model,
// each with its registration as key; and the model of a registration, or "".
QList<QPair<QString, QVariant>> vehicleChoices(const data::DataSet &vehicles);
QString modelOf(const data::DataSet &vehicles, const QString &mate);

} // namespace billing
