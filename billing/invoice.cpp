/*
 * Stores, lists, deletes and prepares for printing the invoices of the `Facture` table, where one
 * invoice is every row sharing `cod_fac` and `date_fac`. Queries bind their keys through `stored`,
 * which converts a value to the form its column keeps, and rows read back are turned into program
 * values by `fromColumn`. Saving opens a data::Transaction first, reads the invoice's debtors
 * again inside it, then appends one row per line through the `Facture` DataSet, so the clash check
 * and the writes share one transaction. Printing gathers the lines, per-line tax, totals and the
 * amount in words into in-memory datasets for the template.
 */
#include "invoice.h"

#include "amount_in_words.h"
#include "rates.h"

#include "core/numbers.h"
#include "data/base.h"
#include "data/schema.h"
#include "data/transaction.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace billing {

namespace {

// A value as the column keeps it, for binding in a query.
QVariant stored(const QString &table, const QString &column, const QVariant &value)
{
    // Falls back to the value as given when the table is not in the schema, the column is not in
    // the table, or coerceValue refuses the value.
    const data::TableDef *t = data::findTable(table);
    const int i = t ? t->indexOf(column) : -1;
    QVariant out;
    QString error;
    if (i < 0 || !data::coerceValue(table, t->columns.at(i), value, &out, &error))
        return value;
    return out;
}

QVariant fromColumn(const QString &table, const QString &column, const QVariant &value)
{
    const data::TableDef *t = data::findTable(table);
    const int i = t ? t->indexOf(column) : -1;
    // The reverse of `stored`: unknown columns pass through unchanged, known ones are converted by
    // their column type with data::fromStorage.
    return i < 0 ? value : data::fromStorage(t->columns.at(i).type, value);
}

// Every row the query finds, every column, as the template reads them.
bool readRows(QSqlQuery &q, const QString &table, reports::MemoryDataSet *out)
{
    // The query must already be prepared and bound; it runs here, and on failure `out` is left
    // untouched so the caller can report q.lastError().
    if (!q.exec())
        return false;
    // Column names come from the result, so `SELECT *` hands the template every column under its
    // table name, and each value is converted by looking that name up in `table`'s schema.
    const QSqlRecord rec = q.record();
    QStringList columns;
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i);
    out->setColumns(columns);
    while (q.next()) {
        QVector<QVariant> row;
        for (int i = 0; i < rec.count(); ++i)
            row << fromColumn(table, columns.at(i), q.value(i));
        out->addRow(row);
    }
    return true;
}

// Always returns false so callers can write `return failed(q, error);`; `error` may be null.
bool failed(const QSqlQuery &q, QString *error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

} // namespace

QString amountInWords(core::Money amount, const QString &language)
{
    // Goes through double for the word routines; "AR" picks the Arabic words and any other
    // language, an empty one included, gets the French words.
    const double value = amount.toDouble();
    const std::string words = language == QLatin1String("AR") ? montant_en_lettres_ar(value)
                                                              : montant_en_lettres_fr(value);
    // whole: the print wraps the words over as many lines as they take
    return QString::fromStdString(words);
}

QString wordsRefusal(const QList<InvoiceLine> &lines)
{
    // Each line counts as its unit price rounded to whole units times its days, the same figure
    // saveInvoice writes to `total`, so the check covers the amount that will be printed.
    core::Money total;
    for (const InvoiceLine &line : lines)
        total += line.unitPrice.roundedToUnits() * line.days;
    const core::Money withTax = total + total.taxAt(kInvoiceTax);
    // The French words serve as the test for every print language: an empty result means the
    // amount is beyond what they can write, and the invoice is refused.
    if (!montant_en_lettres_fr(withTax.toDouble()).empty())
        return QString();
    return QCoreApplication::translate(
               "billing", "Le total de la facture, %1 DA avec la TVA, ne peut pas être écrit en "
                          "lettres : la facture s'arrête à 999 999 999 999,99 DA. Elle n'est pas "
                          "enregistrée.")
        .arg(core::formatNumber(withTax.toDouble(), QStringLiteral("#,##0.00"),
                                data::DataSet::displayLocale()));
}

bool listInvoices(const QSqlDatabase &db, QList<InvoiceSummary> *out, QString *error)
{
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // One row per (cod_fac, date_fac) pair; the SQL orders the result by date first and then by
    // number.
    if (!q.exec(QStringLiteral("SELECT SUM(total), cod_fac, date_fac FROM Facture "
                               "GROUP BY cod_fac, date_fac ORDER BY date_fac, cod_fac")))
        return failed(q, error);
    while (q.next()) {
        InvoiceSummary s;
        // The column holds whole numbers, so the sum is exact.
        s.amount = core::Money::fromUnits(q.value(0).toLongLong());
        s.key.code = q.value(1).toString();
        // date_fac is read back through its column type as a date-time and only its date is kept,
        // matching the QDate in InvoiceKey.
        s.key.date = fromColumn(QStringLiteral("Facture"), QStringLiteral("date_fac"), q.value(2))
                         .toDateTime()
                         .date();
        out->append(s);
    }
    return true;
}

QList<Debtor> debtors(const data::Base &base)
{
    QList<Debtor> out;
    // `first` may be null for a source without a first-name column; the name is then only the
    // trimmed `name` field.
    auto collect = [&](const data::DataSet *set, const char *code, const char *name,
                       const char *first) {
        const int c = set->fieldIndex(QLatin1String(code));
        const int n = set->fieldIndex(QLatin1String(name));
        const int f = first ? set->fieldIndex(QLatin1String(first)) : -1;
        for (int row = 0; row < set->allRowCount(); ++row) {
            Debtor d;
            d.code = set->valueOfRow(row, c).toString();
            d.name = set->valueOfRow(row, n).toString().trimmed();
            if (f >= 0) {
                const QString firstName = set->valueOfRow(row, f).toString().trimmed();
                // A blank first name adds nothing, so no trailing space is left after the family
                // name.
                if (!firstName.isEmpty())
                    d.name += QLatin1Char(' ') + firstName;
            }
            // A row with an empty code could not serve as a key and is left out.
            if (!d.code.isEmpty())
                out << d;
        }
    };
    // Each source counts only when open; with neither open the list is empty.
    if (base.client->isOpen())
        collect(base.client, "cod_cli", "nom", "prenom");
    if (base.soceite->isOpen())
        collect(base.soceite, "cod_soc", "nom_soc", nullptr);
    // localeAwareCompare orders names for the user's locale; on equal names the code decides, e.g.
    // "P\7" comes before "S\1" because 'P' sorts before 'S'.
    std::stable_sort(out.begin(), out.end(), [](const Debtor &a, const Debtor &b) {
        const int byName = QString::localeAwareCompare(a.name, b.name);
        return byName != 0 ? byName < 0 : a.code < b.code;
    });
    return out;
}

bool invoiceDebtors(const QSqlDatabase &db, const InvoiceKey &key, QStringList *debtors,
                    QString *error)
{
    debtors->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT DISTINCT cod_soc FROM Facture WHERE cod_fac = :c AND "
                             "date_fac = :d ORDER BY cod_soc"));
    q.bindValue(QStringLiteral(":c"), key.code);
    // The key date is converted to what date_fac holds, so the equality test compares like with
    // like.
    q.bindValue(QStringLiteral(":d"),
                stored(QStringLiteral("Facture"), QStringLiteral("date_fac"), key.date));
    if (!q.exec())
        return failed(q, error);
    // DISTINCT gives each debtor once, in code order; an empty list means no line carries this
    // number and date.
    while (q.next())
        debtors->append(q.value(0).toString());
    return true;
}

InvoiceClash invoiceClash(const QStringList &storedDebtors, const QString &debtor)
{
    // Example: stored {"P\3"} with debtor "P\3" gives SameDebtor; stored {"P\3", "S\1"} with
    // debtor "P\3" gives OtherDebtor because "S\1" differs; an empty list gives None.
    if (storedDebtors.isEmpty())
        return InvoiceClash::None;
    for (const QString &d : storedDebtors)
        if (d != debtor)
            return InvoiceClash::OtherDebtor;
    return InvoiceClash::SameDebtor;
}

QString invoiceClashMessage(InvoiceClash clash, const InvoiceKey &key, const QString &other)
{
    // The date is always shown as dd/MM/yyyy, whatever the locale; None falls through to an empty
    // string.
    const QString date = key.date.toString(QStringLiteral("dd/MM/yyyy"));
    switch (clash) {
    case InvoiceClash::SameDebtor:
        return QCoreApplication::translate("billing",
                                           "La facture N° %1 du %2 existe déjà pour ce débiteur : "
                                           "ajouter ces lignes à cette facture ?")
            .arg(key.code, date);
    case InvoiceClash::OtherDebtor:
        return QCoreApplication::translate(
                   "billing", "La facture N° %1 du %2 appartient déjà au débiteur %3 : "
                              "choisissez un autre numéro.")
            .arg(key.code, date, other);
    case InvoiceClash::None:
        break;
    }
    return {};
}

bool saveInvoice(data::Base *base, const InvoiceKey &key, const QString &debtor,
                 const QList<InvoiceLine> &lines, QString *error, bool addToExisting,
                 const std::function<bool(data::Transaction &)> &alongside)
{
    data::DataSet *facture = base->Facture;
    // The transaction opens before anything is read, so the debtor check below and the appended
    // rows see the same state of the file.
    data::Transaction t(base->database());
    if (!t.isActive()) {
        if (error)
            *error = t.error().isEmpty()
                         ? QCoreApplication::translate("billing",
                                                       "Le fichier de données refuse l'écriture.")
                         : t.error();
        return false;
    }
    QStringList storedDebtors;
    // The clash is checked again here even when the caller has already asked, so a number and date
    // taken by another debtor since that check are still refused.
    if (!invoiceDebtors(base->database(), key, &storedDebtors, error))
        return false;
    const InvoiceClash clash = invoiceClash(storedDebtors, debtor);
    if (clash == InvoiceClash::OtherDebtor ||
        (clash == InvoiceClash::SameDebtor && !addToExisting)) {
        if (error) {
            QString other;
            // When several other debtors are stored, the last of them in code order is the one
            // named in the message.
            for (const QString &d : std::as_const(storedDebtors))
                if (d != debtor)
                    other = d;
            *error = invoiceClashMessage(clash, key, other);
        }
        return false;
    }
    // Each line becomes one new `Facture` row carrying the invoice key and debtor; PU and total
    // are written as whole units, total being the rounded unit price times days, so `quantity`
    // never enters the amount.
    for (const InvoiceLine &line : lines) {
        facture->append();
        QString e;
        const bool ok =
            facture->setValue(QStringLiteral("cod_fac"), key.code, &e) &&
            facture->setValue(QStringLiteral("date_fac"), key.date, &e) &&
            facture->setValue(QStringLiteral("cod_soc"), debtor, &e) &&
            facture->setValue(QStringLiteral("mate"), line.mate, &e) &&
            facture->setValue(QStringLiteral("qtt"), line.quantity, &e) &&
            facture->setValue(QStringLiteral("PU"), line.unitPrice.roundedUnits(), &e) &&
            facture->setValue(QStringLiteral("jeur"), line.days, &e) &&
            facture->setValue(QStringLiteral("total"),
                              (line.unitPrice.roundedToUnits() * line.days).roundedUnits(), &e) &&
            facture->post(&e);
        // The first failing setValue or post stops the chain; the half-written row is cancelled
        // and the transaction is marked failed and rolled back, so no line of this call stays
        // written.
        if (!ok) {
            facture->cancel();
            t.fail(e);
            t.rollback();
            if (error)
                *error = e;
            return false;
        }
    }
    // `alongside` runs after every line is posted and before commit; on false it is expected to
    // have called t.fail, whose message becomes the error.
    if (alongside && !alongside(t)) {
        if (error)
            *error = t.error();
        t.rollback();
        return false;
    }
    // Only the commit makes the lines permanent; its failure is reported through `error`.
    return t.commit(error);
}

bool deleteInvoice(data::Base *base, const InvoiceKey &key, QString *error)
{
    data::Transaction t(base->database());
    QSqlQuery q(base->database());
    // One DELETE removes every line of the invoice inside the transaction; a key with no lines
    // deletes nothing and still commits.
    q.prepare(QStringLiteral("DELETE FROM Facture WHERE cod_fac = :c AND date_fac = :d"));
    q.bindValue(QStringLiteral(":c"), key.code);
    q.bindValue(QStringLiteral(":d"),
                stored(QStringLiteral("Facture"), QStringLiteral("date_fac"), key.date));
    if (!q.exec()) {
        t.fail(q.lastError().text());
        return failed(q, error);
    }
    // The `Facture` DataSet is reloaded only once the commit has succeeded, so its rows match the
    // table again.
    t.reloadAfterCommit(base->Facture);
    return t.commit(error);
}

bool prepareInvoicePrint(data::Base *base, const InvoiceKey &key, bool withTax,
                         const QString &language, InvoicePrint *out, QString *error)
{
    const QSqlDatabase db = base->database();
    out->facte.setUserName(QStringLiteral("facte"));
    out->fcllient.setUserName(QStringLiteral("fcllient"));
    out->socite.setUserName(QStringLiteral("socite"));

    reports::MemoryDataSet lines;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT * FROM Facture WHERE cod_fac = :c AND date_fac = :d ORDER BY rowid"));
    q.bindValue(QStringLiteral(":c"), key.code);
    q.bindValue(QStringLiteral(":d"),
                stored(QStringLiteral("Facture"), QStringLiteral("date_fac"), key.date));
    if (!readRows(q, QStringLiteral("Facture"), &lines))
        return failed(q, error);

    const int totalCol = lines.columnIndex(QStringLiteral("total"));
    const int mateCol = lines.columnIndex(QStringLiteral("mate"));
    const int debtorCol = lines.columnIndex(QStringLiteral("cod_soc"));
    core::Money sum, taxSum;
    QList<core::Money> taxes;
    // Tax is worked out line by line and then summed, not taken on the total; without tax every
    // line's tax is zero, so totalInclTax equals totalExclTax.
    for (int r = 0; r < lines.rowCount(); ++r) {
        const core::Money amount = core::Money::fromDouble(lines.value(r, totalCol).toDouble());
        const core::Money tax = withTax ? amount.taxAt(kInvoiceTax) : core::Money();
        sum += amount;
        taxSum += tax;
        taxes << tax;
    }
    out->totalExclTax = sum;
    out->tax = taxSum;
    out->totalInclTax = sum + taxSum;
    // The words are those of totalInclTax, which is the total without tax when `withTax` is false.
    const QString words = amountInWords(out->totalInclTax, language);

    QStringList columns;
    for (int c = 0; c < lines.columnCount(); ++c)
        columns << lines.columnName(c);
    // Eight columns follow the stored ones: vehicle model, words, line tax, line with tax, tax
    // percent, then the three invoice totals, repeated on every row so the template can print them
    // from any line.
    columns << QStringLiteral("lib_veh") << QStringLiteral("letre") << QStringLiteral("tva")
            << QStringLiteral("ttc") << QStringLiteral("taux") << QStringLiteral("tot_ht")
            << QStringLiteral("tot_tva") << QStringLiteral("tot_ttc");
    out->facte.setColumns(columns);
    for (int r = 0; r < lines.rowCount(); ++r) {
        QVector<QVariant> row;
        for (int c = 0; c < lines.columnCount(); ++c)
            row << lines.value(r, c);
        const core::Money amount = core::Money::fromDouble(lines.value(r, totalCol).toDouble());
        row << modelOf(*base->vehicule, lines.value(r, mateCol).toString()) << words
            << taxes.at(r).toDouble() << (amount + taxes.at(r)).toDouble() << kInvoiceTax.percent
            << sum.toDouble() << taxSum.toDouble() << out->totalInclTax.toDouble();
        out->facte.addRow(row);
    }

    // The debtor is taken from the first line; with no lines it is empty and both lookups below
    // find nothing.
    const QString debtor = lines.rowCount() ? lines.value(0, debtorCol).toString() : QString();
    QSqlQuery c(db);
    c.prepare(QStringLiteral("SELECT * FROM client WHERE cod_cli = :c"));
    c.bindValue(QStringLiteral(":c"), debtor);
    if (!readRows(c, QStringLiteral("client"), &out->fcllient))
        return failed(c, error);
    QSqlQuery s(db);
    s.prepare(QStringLiteral("SELECT * FROM Societe WHERE cod_soc = :c"));
    s.bindValue(QStringLiteral(":c"), debtor);
    if (!readRows(s, QStringLiteral("Societe"), &out->socite))
        return failed(s, error);
    // 0 hides no page; 1 when exactly one customer row is found, otherwise 2 when exactly one
    // company row is found, so a customer match wins when both match.
    out->hiddenPage = 0;
    if (out->fcllient.rowCount() == 1)
        out->hiddenPage = 1;
    else if (out->socite.rowCount() == 1)
        out->hiddenPage = 2;
    return true;
}

QList<QPair<QString, QVariant>> vehicleChoices(const data::DataSet &vehicles)
{
    struct Choice
    {
        QString model, mate;
    };
    QList<Choice> found;
    const int m = vehicles.fieldIndex(QStringLiteral("mate"));
    const int mode = vehicles.fieldIndex(QStringLiteral("mode"));
    // A missing `mate` or `mode` field gives an empty list instead of reading column -1.
    if (m < 0 || mode < 0)
        return {};
    for (int row = 0; row < vehicles.allRowCount(); ++row) {
        const Choice c{vehicles.valueOfRow(row, mode).toString(),
                       vehicles.valueOfRow(row, m).toString()};
        // Vehicles with an empty `mate` have no key to store and are not offered.
        if (!c.mate.isEmpty())
            found << c;
    }
    // Case-insensitive and stable: vehicles of the same model keep their dataset order.
    std::stable_sort(found.begin(), found.end(), [](const Choice &a, const Choice &b) {
        return a.model.compare(b.model, Qt::CaseInsensitive) < 0;
    });
    QList<QPair<QString, QVariant>> out;
    for (const Choice &c : std::as_const(found))
        out << qMakePair(c.model + QStringLiteral("  ") + c.mate, QVariant(c.mate));
    return out;
}

QString modelOf(const data::DataSet &vehicles, const QString &mate)
{
    const int m = vehicles.fieldIndex(QStringLiteral("mate"));
    const int mode = vehicles.fieldIndex(QStringLiteral("mode"));
    if (m < 0 || mode < 0 || mate.isEmpty())
        return QString();
    // Linear scan over all rows: the first row with that `mate` gives the model, and no match
    // gives "".
    for (int row = 0; row < vehicles.allRowCount(); ++row)
        if (vehicles.valueOfRow(row, m).toString() == mate)
            return vehicles.valueOfRow(row, mode).toString();
    return QString();
}

} // namespace billing
