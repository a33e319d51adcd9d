/*
 * Empties the stored pro-forma and turns its stored rows into the two memory data sets its print
 * template reads. clearProforma deletes both tables inside one transaction. prepareProformaPrint
 * reads Facure_pro and Soc_fac_pro as they stand, so callers post or cancel pending edits first,
 * as the pro-forma window does.
 */
#include "proforma.h"

#include "invoice.h"
#include "rates.h"

#include "data/base.h"
#include "data/transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace billing {

bool clearProforma(data::Base *base, QString *error)
{
    // Pending edits are dropped first, so no half-typed row is posted back after the tables are
    // emptied.
    if (base->Soc_fac_pro->isEditing())
        base->Soc_fac_pro->cancel();
    if (base->Facure_pro->isEditing())
        base->Facure_pro->cancel();
    data::Transaction t(base->database());
    for (const char *table : {"Soc_fac_pro", "Facure_pro"}) {
        QSqlQuery q(base->database());
        // The first failing DELETE ends the loop; the transaction is told of the failure, and the
        // error text goes to the caller when one is asked for.
        if (!q.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)))) {
            t.fail(q.lastError().text());
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    // Both data sets are named for reloading after the commit, so the window's grid and fields
    // show the emptied tables.
    t.reloadAfterCommit(base->Soc_fac_pro);
    t.reloadAfterCommit(base->Facure_pro);
    return t.commit(error);
}

void prepareProformaPrint(const data::Base &base, bool withTax, ProformaPrint *out)
{
    const data::DataSet &set = *base.Facure_pro;
    out->lines.setUserName(QStringLiteral("base.Facure_pro"));
    out->lines.setColumns({QStringLiteral("nom_mat"), QStringLiteral("mate"), QStringLiteral("qtt"),
                           QStringLiteral("PU"), QStringLiteral("jeur"), QStringLiteral("tot"),
                           QStringLiteral("taux"), QStringLiteral("tot_ht"),
                           QStringLiteral("tot_tva"), QStringLiteral("tot_ttc")});
    auto field = [&](const char *name) { return set.fieldIndex(QLatin1String(name)); };
    core::Money total;
    QList<QVector<QVariant>> rows;
    for (int pos = 0; pos < set.recordCount(); ++pos) {
        const qint64 qtt = set.valueAt(pos, field("qtt")).toLongLong();
        const qint64 days = set.valueAt(pos, field("jeur")).toLongLong();
        const core::Money price = core::Money::fromDouble(set.valueAt(pos, field("PU")).toDouble());
        // The amount is computed here rather than read from the stored tot column: for example, PU
        // 1500.00, qtt 2 and jeur 3 give 9000.00.
        const core::Money amount = price * qtt * days;
        total += amount;
        // the model whole, as the invoice prints it (the window's look-up column is cut)
        const QString mate = set.valueAt(pos, field("mate")).toString();
        rows << QVector<QVariant>{modelOf(*base.vehicule, mate),   set.valueAt(pos, field("mate")),
                                  set.valueAt(pos, field("qtt")),  set.valueAt(pos, field("PU")),
                                  set.valueAt(pos, field("jeur")), amount.toDouble()};
    }
    out->total = total;
    // Tax is taken once on the grand total, not per line: 9000.00 at 17 % is 1530.00, so the total
    // with tax is 10530.00. Without tax it stays zero and that total equals the total.
    out->tax = withTax ? total.taxAt(kProformaTax) : core::Money();
    out->totalWithTax = total + out->tax;
    // The totals are known only after every line is summed, so they are appended in a second pass;
    // each row carries the same rate and totals.
    for (QVector<QVariant> &row : rows) {
        row << kProformaTax.percent << total.toDouble() << out->tax.toDouble()
            << out->totalWithTax.toDouble();
        out->lines.addRow(row);
    }

    const data::DataSet &head = *base.Soc_fac_pro;
    out->addressee.setUserName(QStringLiteral("fac_so_m"));
    out->addressee.setColumns({QStringLiteral("Nom_soc"), QStringLiteral("Adr")});
    // Only the first addressee row is printed; with none, the addressee set stays empty.
    if (head.recordCount() > 0)
        out->addressee.addRow({head.valueAt(0, head.fieldIndex(QStringLiteral("Nom_soc"))),
                               head.valueAt(0, head.fieldIndex(QStringLiteral("Adr")))});
}

} // namespace billing
