/*
 * Reads and writes the money of stored contracts through SQL on the base's database: payments and
 * refunds in table Paiement, keyed by contract number and side code, the deposit and fuel columns,
 * and the invoice marking of the contract row. Writers open a data::Transaction, write through
 * updateContract or a RowWriter, and commit; those that change a contract row also ask the
 * transaction to reload the side's contract set after commit. removePayments and
 * writeDepositSettlement instead join a transaction the caller already holds. Readers fill plain
 * structs, and balancesDue and customerStatement combine contract totals with paymentsBySide
 * through balanceOf or a running sum.
 */
#include "contractmoney.h"

#include "road.h"

#include "data/base.h"
#include "data/columnvalues.h"
#include "data/rowwriter.h"
#include "data/schema.h"
#include "data/transaction.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace rental {

namespace {

QString tr(const char *text)
{
    // Translation context "rental" for these free functions, which have no QObject tr of their
    // own.
    return QCoreApplication::translate("rental", text);
}

core::Money money(const QVariant &v)
{
    // Goes through a double, so a NULL or non-numeric column becomes zero.
    return core::Money::fromDouble(v.toDouble());
}

bool fail(QString *error, const QString &why)
{
    // The error pointer may be null; the result is always false, so callers can return fail(...)
    // directly.
    if (error)
        *error = why;
    return false;
}

// Runs one UPDATE of the contract `number` inside `t`; false (and t failed) unless exactly
// the contract's row changed.
bool updateContract(data::Transaction &t, Side side, const QString &number, const QString &set,
                    const QVariantMap &values, const QString &condition = QString())
{
    const QString table = contractTable(side);
    QSqlQuery q(t.database());
    // The table and the SET clause are pasted into the SQL text; only values are bound, each under
    // ':' plus its map key, after data::storedValue converts it for that column.
    q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE cod_cont = :number%3")
                  .arg(table, set,
                       condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), data::storedValue(table, it.key(), it.value()));
    q.bindValue(QStringLiteral(":number"), number);
    if (!q.exec()) {
        t.fail(q.lastError().text());
        return false;
    }
    // No row changed means no contract with that number, or, with a condition, one that no longer
    // meets it; both fail the transaction with the not-found message.
    if (q.numRowsAffected() < 1) {
        t.fail(tr("Le contrat N° %1 est introuvable.").arg(number));
        return false;
    }
    return true;
}

// Payments and refunds of the contracts of one side (of one contract when `number` is given),
// by contract number.
bool paymentsBySide(const QSqlDatabase &db, Side side, QHash<QString, QList<Payment>> *out,
                    QString *error, const QString &number = QString())
{
    QSqlQuery p(db);
    p.setForwardOnly(true);
    // Ordered by date, then rowid, so payments of one day keep their entry order; the contract
    // filter is added only for a non-null number, and the default QString() lists every contract
    // of the side.
    p.prepare(QStringLiteral("SELECT cod_cont, dat_pai, mon_pai, mod_pai, ref_pai, obs_pai "
                             "FROM Paiement WHERE cote = :s%1 ORDER BY dat_pai, rowid")
                  .arg(number.isNull() ? QString() : QStringLiteral(" AND cod_cont = :n")));
    p.bindValue(QStringLiteral(":s"), sideCode(side));
    if (!number.isNull())
        p.bindValue(QStringLiteral(":n"), number);
    if (!p.exec())
        return fail(error, p.lastError().text());
    while (p.next()) {
        Payment pay;
        pay.date =
            data::readValue(QStringLiteral("Paiement"), QStringLiteral("dat_pai"), p.value(1))
                .toDateTime()
                .date();
        pay.amount = money(p.value(2));
        // A mode text that is not recognised is read as cash rather than dropping the payment.
        pay.mode = paymentModeFrom(p.value(3).toString()).value_or(PaymentMode::Cash);
        pay.reference = p.value(4).toString();
        pay.note = p.value(5).toString();
        (*out)[p.value(0).toString()] << pay;
    }
    return true;
}

} // namespace

QString sideCode(Side side)
{
    // Stored in Paiement.cote; paymentsBySide and removePayments filter on it, so the same
    // contract number on both sides keeps separate payments.
    return side == Side::Private ? QStringLiteral("cli") : QStringLiteral("soc");
}

bool readContractMoney(const QSqlDatabase &db, Side side, const QString &number, ContractMoney *out,
                       QString *error)
{
    *out = ContractMoney();
    // out was reset above, so an unknown number returns true with found false, while a failed
    // query returns false.
    const QString table = contractTable(side);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // ORDER BY rowid LIMIT 1 takes the first stored row if a number occurs twice; column 0 is the
    // side's holder column.
    q.prepare(QStringLiteral("SELECT %2, Tot_loc, mont_rota, cau_mon, cau_for, cau_rnd, cau_gar, "
                             "cau_mot, gaz_dep, fac_cod, fac_dat, mon_loc, jou_fin, heu_fin FROM "
                             "%1 WHERE cod_cont = :n "
                             "ORDER BY rowid LIMIT 1")
                  .arg(table, holderColumn(side)));
    q.bindValue(QStringLiteral(":n"), number);
    if (!q.exec())
        return fail(error, q.lastError().text());
    if (!q.next())
        return true;
    out->found = true;
    out->holder = q.value(0).toString();
    out->total = money(q.value(1));
    out->late = q.value(2).toLongLong();
    out->deposit = money(q.value(3));
    out->depositForm = q.value(4).toString();
    out->depositBack = money(q.value(5));
    out->depositKept = money(q.value(6));
    // Settled when either the given-back or the kept column is non-NULL, even at zero; the Money
    // fields above read NULL as zero and cannot tell these cases apart.
    out->depositSettled = !q.value(5).isNull() || !q.value(6).isNull();
    out->depositReason = q.value(7).toString();
    // NULL fuel reads as -1, the "not noted" value; recordDeposit stores NULL for zero litres.
    out->fuelAtDeparture = q.value(8).isNull() ? -1 : q.value(8).toLongLong();
    out->invoiceCode = q.value(9).toString();
    out->invoiceDate =
        data::readValue(table, QStringLiteral("fac_dat"), q.value(10)).toDateTime().date();
    out->daily = money(q.value(11));
    // The planned return joins the end day and the end hour text through plannedReturn.
    out->planned = plannedReturn(data::readValue(table, QStringLiteral("jou_fin"), q.value(12)),
                                 q.value(13).toString());

    QHash<QString, QList<Payment>> payments;
    // Only this contract's payments are queried, then taken from the hash by number; a contract
    // without payments gets an empty list.
    if (!paymentsBySide(db, side, &payments, error, number))
        return false;
    out->payments = payments.value(number);
    return true;
}

AgencyTerms agencyTerms(const QSqlDatabase &db)
{
    AgencyTerms terms;
    QSqlQuery q(db);
    // Only the first Agence row counts; with none, or a failed query, the AgencyTerms defaults
    // stay: zero grace hours and a default Money price.
    if (q.exec(QStringLiteral("SELECT heu_gra, pri_lit FROM Agence ORDER BY rowid LIMIT 1")) &&
        q.next()) {
        // A negative grace setting is clamped to zero hours.
        terms.graceHours = std::max(0, q.value(0).toInt());
        terms.pricePerLitre = money(q.value(1));
    }
    return terms;
}

QString paymentRefusalText(PaymentRefusal refusal)
{
    switch (refusal) {
    case PaymentRefusal::None:
        return QString();
    case PaymentRefusal::NotPositive:
        return tr("Le montant doit être supérieur à zéro : un remboursement se saisit avec le "
                  "mode « remboursement ».");
    case PaymentRefusal::NoDate:
        return tr("Saisissez la date du paiement.");
    case PaymentRefusal::RefundAboveNet:
        return tr("Le remboursement dépasse ce qui a été payé sur ce contrat.");
    }
    // Reached only for a value outside the enum's listed cases, as is the same return in
    // depositRefusalText.
    return QString();
}

QString depositRefusalText(DepositRefusal refusal)
{
    switch (refusal) {
    case DepositRefusal::None:
        return QString();
    case DepositRefusal::Negative:
        return tr("Le montant de la caution ne peut pas être négatif.");
    case DepositRefusal::AboveTaken:
        return tr("La caution retenue dépasse la caution prise.");
    case DepositRefusal::NoReason:
        return tr("Indiquez le motif de la retenue sur la caution.");
    }
    return QString();
}

bool addPayment(data::Base *base, Side side, const QString &number, const Payment &payment,
                QString *error)
{
    ContractMoney now;
    // The contract and its payments are read before the transaction opens, and checkPayment judges
    // the new payment against them, for example a refund above what was paid net.
    if (!readContractMoney(base->database(), side, number, &now, error))
        return false;
    if (!now.found)
        return fail(error, tr("Le contrat N° %1 est introuvable.").arg(number));
    const PaymentRefusal refusal = checkPayment(payment, now.payments);
    if (refusal != PaymentRefusal::None)
        return fail(error, paymentRefusalText(refusal));
    data::Transaction t(base->database());
    if (!t.isActive())
        return fail(error, t.error());
    data::RowWriter w(base->database(), QStringLiteral("Paiement"),
                      {QStringLiteral("dat_pai"), QStringLiteral("cod_cont"),
                       QStringLiteral("cote"), QStringLiteral("mon_pai"), QStringLiteral("mod_pai"),
                       QStringLiteral("ref_pai"), QStringLiteral("obs_pai")});
    // The date is stored at midnight, the amount as a double, the mode as its text, and the
    // reference and note trimmed.
    if (!w.isValid() || !w.insert({QDateTime(payment.date, QTime(0, 0)), number, sideCode(side),
                                   payment.amount.toDouble(), paymentModeText(payment.mode),
                                   payment.reference.trimmed(), payment.note.trimmed()})) {
        t.fail(w.error());
        return fail(error, w.error());
    }
    return t.commit(error);
}

bool recordDeposit(data::Base *base, Side side, const QString &number, core::Money amount,
                   const QString &form, qint64 fuelLitres, QString *error)
{
    // Checked before any transaction: a negative amount or fuel count is refused with the Negative
    // text.
    if (amount.cents() < 0 || fuelLitres < 0)
        return fail(error, depositRefusalText(DepositRefusal::Negative));
    data::Transaction t(base->database());
    if (!t.isActive())
        return fail(error, t.error());
    // Zero litres is stored as NULL, which readContractMoney reads back as -1, not noted.
    const QVariant fuel = fuelLitres > 0 ? QVariant(fuelLitres) : QVariant();
    // With a zero amount the form is cleared, so amount 0 with form "cheque" stores an empty form.
    // The update's own result is not used: a failure calls t.fail, and isActive is tested below
    // before committing.
    updateContract(t, side, number,
                   QStringLiteral("cau_mon = :cau_mon, cau_for = :cau_for, gaz_dep = :gaz_dep"),
                   {{QStringLiteral("cau_mon"), amount.toDouble()},
                    {QStringLiteral("cau_for"), amount.cents() > 0 ? form : QString()},
                    {QStringLiteral("gaz_dep"), fuel}});
    // The side's contract data set is read again once the transaction commits, so its grids show
    // the new deposit.
    t.reloadAfterCommit(contractSet(base, side));
    if (!t.isActive())
        return fail(error, t.error());
    return t.commit(error);
}

bool removePayments(data::Transaction &t, Side side, const QString &number)
{
    // On an inactive transaction nothing is deleted and false is returned.
    if (!t.isActive())
        return false;
    QSqlQuery q(t.database());
    // Both the number and the side code must match, so the other side's contract with the same
    // number keeps its payments.
    q.prepare(QStringLiteral("DELETE FROM Paiement WHERE cod_cont = :n AND cote = :s"));
    q.bindValue(QStringLiteral(":n"), number);
    q.bindValue(QStringLiteral(":s"), sideCode(side));
    if (q.exec())
        return true;
    t.fail(q.lastError().text());
    return false;
}

bool writeDepositSettlement(data::Transaction &t, Side side, const QString &number,
                            const DepositSettlement &s)
{
    // Neither reloads nor commits; both are left to whoever opened t.
    return updateContract(t, side, number,
                          QStringLiteral("cau_rnd = :cau_rnd, cau_gar = :cau_gar, "
                                         "cau_mot = :cau_mot"),
                          {{QStringLiteral("cau_rnd"), s.givenBack.toDouble()},
                           {QStringLiteral("cau_gar"), s.kept.toDouble()},
                           {QStringLiteral("cau_mot"), s.reason}});
}

ContractInvoiceResult invoiceContract(data::Base *base, Side side, const QString &number,
                                      const billing::InvoiceKey &key, QString *message)
{
    // Reads the contract into a map keyed by column name; the holder goes under the side's holder
    // column, the same name handed to invoiceLineOf below.
    const QVariantMap contract = [&] {
        QVariantMap row;
        QSqlQuery q(base->database());
        q.prepare(QStringLiteral("SELECT mate, %2, joure, mon_loc, fac_cod, fac_dat FROM %1 "
                                 "WHERE cod_cont = :n ORDER BY rowid LIMIT 1")
                      .arg(contractTable(side), holderColumn(side)));
        q.bindValue(QStringLiteral(":n"), number);
        if (q.exec() && q.next()) {
            row.insert(QStringLiteral("mate"), q.value(0));
            row.insert(holderColumn(side), q.value(1));
            row.insert(QStringLiteral("joure"), q.value(2));
            row.insert(QStringLiteral("mon_loc"), q.value(3));
            row.insert(QStringLiteral("fac_cod"), q.value(4));
            row.insert(QStringLiteral("fac_dat"),
                       data::readValue(contractTable(side), QStringLiteral("fac_dat"), q.value(5)));
        }
        return row;
    }();
    // An empty map stands both for an unknown number and for a failed query; either is refused as
    // not found.
    if (contract.isEmpty()) {
        fail(message, tr("Le contrat N° %1 est introuvable.").arg(number));
        return ContractInvoiceResult::Refused;
    }
    ContractLine line;
    switch (invoiceLineOf(contract, holderColumn(side), &line)) {
    case InvoiceRefusal::None:
        break;
    case InvoiceRefusal::AlreadyInvoiced:
        // Reported as its own result, with the number and date of the invoice that already bills
        // the contract.
        fail(message, invoicedByText(number, contract.value(QStringLiteral("fac_cod")).toString(),
                                     contract.value(QStringLiteral("fac_dat")).toDate()));
        return ContractInvoiceResult::AlreadyInvoiced;
    // The three missing-data refusals share one message naming all three fields.
    case InvoiceRefusal::NoVehicle:
    case InvoiceRefusal::NoDays:
    case InvoiceRefusal::NoAmount:
        fail(message,
             tr("Le contrat N° %1 n'a ni véhicule, ni nombre de jours, ni montant par jour "
                "à facturer.")
                 .arg(number));
        return ContractInvoiceResult::Refused;
    }
    // The key is checked after the contract, so an already invoiced contract is reported even with
    // a bad key; the code must match YY/NNNN and the date must be valid.
    if (!isInvoiceCode(key.code) || !key.date.isValid()) {
        fail(message, tr("Numéro de facture incorrect : deux chiffres, « / », quatre chiffres."));
        return ContractInvoiceResult::Refused;
    }
    billing::InvoiceLine invoiceLine;
    invoiceLine.mate = line.mate;
    // One line per contract: quantity 1 at the daily amount over the contract's days.
    invoiceLine.quantity = 1;
    invoiceLine.unitPrice = line.daily;
    invoiceLine.days = line.days;
    QString error;
    // saveInvoice runs the lambda inside its own transaction; when the marking update fails, the
    // whole save fails and the result is Failed.
    const bool ok = billing::saveInvoice(
        base, key, line.debtor, {invoiceLine}, &error, false, [&](data::Transaction &t) {
            // Only a contract still without invoice is marked: a second "Facture" on the same
            // contract, from another window, changes nothing and the invoice is not written.
            t.reloadAfterCommit(contractSet(base, side));
            return updateContract(t, side, number,
                                  QStringLiteral("fac_cod = :fac_cod, fac_dat = :fac_dat"),
                                  {{QStringLiteral("fac_cod"), key.code},
                                   {QStringLiteral("fac_dat"), QDateTime(key.date, QTime(0, 0))}},
                                  QStringLiteral("(fac_cod IS NULL OR TRIM(fac_cod) = '')"));
        });
    if (!ok) {
        fail(message, error);
        return ContractInvoiceResult::Failed;
    }
    return ContractInvoiceResult::Made;
}

QString invoicedByText(const QString &number, const QString &code, const QDate &date)
{
    return tr("Le contrat N° %1 est déjà facturé par la facture N° %2 du %3.")
        .arg(number, code, date.toString(QStringLiteral("dd/MM/yyyy")));
}

QString proposeInvoiceCode(const QSqlDatabase &db, const QDate &date)
{
    // The prefix is the date's two-digit year and a slash, such as "25/".
    const QString prefix = date.toString(QStringLiteral("yy")) + QLatin1Char('/');
    int last = 0;
    QSqlQuery q(db);
    // Every code starting with the prefix is read; only codes of the exact YY/NNNN shape count,
    // and code.mid(3) is the four digits after the slash.
    q.prepare(QStringLiteral("SELECT DISTINCT cod_fac FROM Facture WHERE cod_fac LIKE :p"));
    q.bindValue(QStringLiteral(":p"), prefix + QLatin1Char('%'));
    if (q.exec()) {
        while (q.next()) {
            const QString code = q.value(0).toString();
            if (isInvoiceCode(code))
                last = std::max(last, code.mid(3).toInt());
        }
    }
    // The next number after the highest, zero-padded to four digits and held at 9999: codes
    // 25/0007 and 25/0012 give 25/0013, and no code at all gives 25/0001.
    return prefix + QStringLiteral("%1").arg(std::min(last + 1, 9999), 4, 10, QLatin1Char('0'));
}

bool isInvoiceCode(const QString &code)
{
    // Built once on first use; the anchors require the whole string to be two digits, a slash and
    // four digits.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{2}/[0-9]{4}$"));
    return pattern.match(code).hasMatch();
}

namespace {

struct Party
{
    // SQL fragments for a side's holder table: its name, its key column, and name and address
    // expressions over the alias p.
    QString table, key, name, address;
};

Party partyOf(Side side)
{
    // A private holder's name is surname and first name joined by a space, with NULL parts taken
    // as empty and the result trimmed; a company's name is nom_soc.
    return side == Side::Private
               ? Party{QStringLiteral("client"), QStringLiteral("cod_cli"),
                       QStringLiteral("TRIM(COALESCE(p.nom, '') || ' ' || COALESCE(p.prenom, ''))"),
                       QStringLiteral("p.adre")}
               : Party{QStringLiteral("Societe"), QStringLiteral("cod_soc"),
                       QStringLiteral("p.nom_soc"), QStringLiteral("p.adr_soc")};
}

} // namespace

bool balancesDue(const QSqlDatabase &db, const QDate &from, const QDate &to,
                 QList<BalanceLine> *out, QString *error)
{
    out->clear();
    // Private first, then company; each side loads all its payments once, then matches them to
    // contracts by number.
    for (Side side : {Side::Private, Side::Company}) {
        QHash<QString, QList<Payment>> payments;
        if (!paymentsBySide(db, side, &payments, error))
            return false;
        const Party party = partyOf(side);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The LEFT JOIN keeps contracts whose holder is missing, with an empty name; the date
        // bounds are bound from periodBinds.
        q.prepare(
            QStringLiteral("SELECT c.cod_cont, c.dat_con, c.%2, %3, c.Tot_loc, c.mont_rota "
                           "FROM %1 c LEFT JOIN %4 p ON p.%5 = c.%2 "
                           "WHERE c.dat_con >= :m AND c.dat_con < :m1")
                .arg(contractTable(side), holderColumn(side), party.name, party.table, party.key));
        const QVariantMap binds = periodBinds(from, to);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q.bindValue(it.key(), it.value());
        if (!q.exec())
            return fail(error, q.lastError().text());
        while (q.next()) {
            BalanceLine line;
            line.side = side;
            line.number = q.value(0).toString();
            line.date = data::readValue(contractTable(side), QStringLiteral("dat_con"), q.value(1))
                            .toDateTime()
                            .date();
            line.holder = q.value(2).toString();
            line.name = q.value(3).toString();
            // Tot_loc plus mont_rota, read as whole units through Money::fromUnits.
            line.amount = money(q.value(4)) + core::Money::fromUnits(q.value(5).toLongLong());
            const Balance b = balanceOf(line.amount, payments.value(line.number));
            // Paid is net of refunds; only contracts with a positive amount due are kept.
            line.paid = b.paid - b.refunded;
            line.due = b.due;
            if (line.due.cents() > 0)
                out->append(line);
        }
    }
    // Both sides are merged and ordered by date, then by contract number as text; the stable sort
    // keeps private before company on a full tie.
    std::stable_sort(out->begin(), out->end(), [](const BalanceLine &a, const BalanceLine &b) {
        return a.date != b.date ? a.date < b.date : a.number < b.number;
    });
    return true;
}

bool customerStatement(const QSqlDatabase &db, Side side, const QString &code, Statement *out,
                       QString *error)
{
    *out = Statement();
    out->code = code;
    const Party party = partyOf(side);
    // If the holder is not found, name and address stay empty but the statement is still built.
    QSqlQuery who(db);
    who.prepare(QStringLiteral("SELECT %1, %2 FROM %3 p WHERE p.%4 = :c")
                    .arg(party.name, party.address, party.table, party.key));
    who.bindValue(QStringLiteral(":c"), code);
    if (!who.exec())
        return fail(error, who.lastError().text());
    if (who.next()) {
        out->name = who.value(0).toString();
        out->address = who.value(1).toString();
    }

    QSqlQuery c(db);
    c.setForwardOnly(true);
    c.prepare(QStringLiteral("SELECT cod_cont, dat_con, Tot_loc, mont_rota FROM %1 "
                             "WHERE %2 = :c ORDER BY dat_con, cod_cont")
                  .arg(contractTable(side), holderColumn(side)));
    c.bindValue(QStringLiteral(":c"), code);
    if (!c.exec())
        return fail(error, c.lastError().text());
    QStringList numbers;
    while (c.next()) {
        StatementLine line;
        line.kind = StatementLine::Contract;
        line.reference = c.value(0).toString();
        line.date = data::readValue(contractTable(side), QStringLiteral("dat_con"), c.value(1))
                        .toDateTime()
                        .date();
        // Each contract debits its total plus its late units.
        line.debit = money(c.value(2)) + core::Money::fromUnits(c.value(3).toLongLong());
        out->lines << line;
        numbers << line.reference;
    }
    QHash<QString, QList<Payment>> payments;
    // All payments of the side are loaded, then only those of this holder's contracts are taken,
    // contract by contract.
    if (!paymentsBySide(db, side, &payments, error))
        return false;
    for (const QString &number : std::as_const(numbers)) {
        for (const Payment &p : payments.value(number)) {
            StatementLine line;
            // Refunds add to the debit and payments to the credit, so a 40.00 refund raises what
            // is owed by 40.00.
            line.kind =
                p.mode == PaymentMode::Refund ? StatementLine::Refund : StatementLine::Payment;
            line.date = p.date;
            line.reference = number;
            line.mode = p.mode;
            line.detail = p.reference;
            (line.kind == StatementLine::Refund ? line.debit : line.credit) = p.amount;
            out->lines << line;
        }
    }
    // Invoices whose debtor is this customer: one line per invoice.
    QSqlQuery f(db);
    f.setForwardOnly(true);
    // Invoices are matched on Facture.cod_soc for either side and summed per code and date; their
    // amount goes only to invoiced, never to debit or credit.
    f.prepare(QStringLiteral("SELECT cod_fac, date_fac, SUM(total) FROM Facture WHERE cod_soc = :c "
                             "GROUP BY cod_fac, date_fac"));
    f.bindValue(QStringLiteral(":c"), code);
    if (!f.exec())
        return fail(error, f.lastError().text());
    while (f.next()) {
        StatementLine line;
        line.kind = StatementLine::Invoice;
        line.reference = f.value(0).toString();
        line.date =
            data::readValue(QStringLiteral("Facture"), QStringLiteral("date_fac"), f.value(1))
                .toDateTime()
                .date();
        // The SUM is read as whole units.
        line.invoiced = core::Money::fromUnits(f.value(2).toLongLong());
        out->lines << line;
    }
    // By date; on one day the contract first, then its invoice, then what was paid.
    std::stable_sort(out->lines.begin(), out->lines.end(),
                     [](const StatementLine &a, const StatementLine &b) {
                         // Ties within a day follow the Kind order: Contract, Invoice, Payment,
                         // Refund.
                         return a.date != b.date ? a.date < b.date : a.kind < b.kind;
                     });
    core::Money running;
    // Running balance: a 100.00 contract followed by a 40.00 payment gives 100.00, then 60.00;
    // invoice lines leave it unchanged.
    for (StatementLine &line : out->lines) {
        running += line.debit;
        running = running - line.credit;
        line.balance = running;
        out->debit += line.debit;
        out->credit += line.credit;
        out->invoiced += line.invoiced;
    }
    return true;
}

} // namespace rental
