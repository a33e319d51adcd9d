/*
 * Checks the rental database for inconsistencies and can repair some of them. checkFolder compares
 * each vehicle's availability with its open contracts. For both contract tables it checks missing
 * dates, reversed dates, unknown parties and unknown vehicles, and it also finds invoices with
 * several debtors. Each query runs only while the previous ones succeeded; the first failure's
 * text is left in `error`, and the findings gathered before it are kept. repairFolder reruns the
 * check and settles the vehicle of each repairable finding inside one transaction, reloading the
 * vehicle set after commit.
 */
#include "foldercheck.h"

#include "recordrules.h"
#include "road.h"

#include "core/dates.h"
#include "data/base.h"
#include "data/schema.h"
#include "data/transaction.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace rental {

namespace {

// Translations use the "rental" context, since these free functions have no QObject to call tr on.
QString tr(const char *text)
{
    return QCoreApplication::translate("rental", text);
}

// Runs one query and hands each row to `take`.
template<typename Take>
bool eachRow(const QSqlDatabase &db, const QString &sql, QString *error, Take take)
{
    // The query is forward-only because each row is read once. On failure the driver's error text
    // is stored and no row is visited.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        take(q);
    return true;
}

QString shortDate(const QVariant &stored)
{
    const QDateTime dt = data::fromStorage(data::ColumnType::DateTime, stored).toDateTime();
    // When the stored value does not convert to a valid date and time, it is shown as its raw
    // text.
    return dt.isValid() ? core::formatShortDate(dt.date()) : stored.toString();
}

// The vehicles whose availability differs from what their open contracts say (a missing
// availability counts as out).
QString unsettledSql(bool held)
{
    // With held = true this gives "WHERE <held condition> ORDER BY mate"; with false, the
    // condition is negated with NOT.
    return QStringLiteral("SELECT mate, despo FROM vehicule WHERE %1%2 ORDER BY mate")
        .arg(held ? QString() : QStringLiteral("NOT "), vehicleHeldSql());
}

} // namespace

QString findingKindText(Finding::Kind kind)
{
    // Any value outside these cases yields an empty string.
    switch (kind) {
    case Finding::OutWithoutContract:
        return tr("Véhicule sorti sans contrat en cours");
    case Finding::AvailableButHeld:
        return tr("Véhicule disponible pris par un contrat en cours");
    case Finding::TwoOpenContracts:
        return tr("Deux contrats en cours sur un véhicule");
    case Finding::ContractWithoutDate:
        return tr("Contrat sans date");
    case Finding::DatesOutOfOrder:
        return tr("Retour avant le départ");
    case Finding::MissingCustomer:
        return tr("Client ou entreprise introuvable");
    case Finding::MissingVehicle:
        return tr("Véhicule introuvable");
    case Finding::InvoiceTwoDebtors:
        return tr("Facture à plusieurs débiteurs");
    }
    return {};
}

bool checkFolder(const QSqlDatabase &db, QList<Finding> *findings, QString *error)
{
    findings->clear();
    auto add = [findings](Finding::Kind kind, const QString &subject, const QString &detail,
                          bool repairable = false) {
        findings->append({kind, subject, detail, repairable});
    };
    // These are vehicles not held by any open contract. Only those whose despo is null or zero are
    // reported: both cases count as out with nothing holding them, and both are repairable.
    bool ok = eachRow(db, unsettledSql(false), error, [&](QSqlQuery &q) {
        if (!q.value(1).isNull() && q.value(1).toLongLong() != 0)
            return;
        add(Finding::OutWithoutContract, q.value(0).toString(),
            q.value(1).isNull() ? tr("Disponibilité vide : aucun contrat en cours ne le tient.")
                                : tr("Compté sorti : aucun contrat en cours ne le tient."),
            true);
    });
    // These are vehicles held by an open contract. Only those marked available (despo not null and
    // nonzero) are reported, and they are repairable.
    ok = ok && eachRow(db, unsettledSql(true), error, [&](QSqlQuery &q) {
             if (q.value(1).isNull() || q.value(1).toLongLong() == 0)
                 return;
             add(Finding::AvailableButHeld, q.value(0).toString(),
                 tr("Compté disponible alors qu'un contrat en cours le tient."), true);
         });
    // Open contracts of both sides, grouped by vehicle.
    const QString open = QStringLiteral("SELECT mate, cod_cont FROM CONTRAT_CLI WHERE %1 "
                                        "UNION ALL SELECT mate, cod_cont FROM contrat_soc WHERE %1")
                             .arg(openContractSql());
    // Open contracts from both tables are grouped by vehicle, and any vehicle with more than one
    // is reported with its contract codes joined, for example "12, 15".
    ok = ok && eachRow(db,
                       QStringLiteral("SELECT mate, GROUP_CONCAT(cod_cont, ', '), COUNT(*) FROM "
                                      "(%1) GROUP BY mate HAVING COUNT(*) > 1 ORDER BY mate")
                           .arg(open),
                       error, [&](QSqlQuery &q) {
                           add(Finding::TwoOpenContracts, q.value(0).toString(),
                               tr("Contrats en cours : %1").arg(q.value(1).toString()));
                       });
    // Each side checks its own table against its own party table: client for private contracts,
    // Societe for company ones.
    for (Side side : {Side::Private, Side::Company}) {
        const QString table = contractTable(side);
        const QString holder = holderColumn(side);
        const QString parties =
            side == Side::Private ? QStringLiteral("client") : QStringLiteral("Societe");
        ok = ok &&
             eachRow(db,
                     QStringLiteral("SELECT cod_cont, dat_con, jou_deb FROM %1 WHERE "
                                    "dat_con IS NULL OR jou_deb IS NULL OR TRIM(dat_con) = "
                                    "'' OR TRIM(jou_deb) = '' ORDER BY rowid")
                         .arg(table),
                     error, [&](QSqlQuery &q) {
                         // When both dates are missing, the contract date is the one reported,
                         // because it is tested first.
                         const bool noDate = q.value(1).toString().trimmed().isEmpty();
                         add(Finding::ContractWithoutDate, q.value(0).toString(),
                             noDate ? tr("Pas de date de contrat.") : tr("Pas de date de départ."));
                     });
        // Only the first ten characters of each stored value are compared, as text, so two values
        // that share those characters never count as reversed.
        ok = ok && eachRow(db,
                           QStringLiteral("SELECT cod_cont, jou_deb, jou_fin FROM %1 WHERE "
                                          "SUBSTR(jou_fin, 1, 10) < SUBSTR(jou_deb, 1, 10) "
                                          "ORDER BY rowid")
                               .arg(table),
                           error, [&](QSqlQuery &q) {
                               add(Finding::DatesOutOfOrder, q.value(0).toString(),
                                   tr("Départ le %1, retour le %2.")
                                       .arg(shortDate(q.value(1)), shortDate(q.value(2))));
                           });
        // %2 is the side's holder column and %3 the party table, aliased p. A contract is reported
        // when no party row has its holder value.
        ok = ok && eachRow(db,
                           QStringLiteral("SELECT cod_cont, %2 FROM %1 WHERE NOT EXISTS (SELECT 1 "
                                          "FROM %3 p WHERE p.%2 = %1.%2) ORDER BY rowid")
                               .arg(table, holder, parties),
                           error, [&](QSqlQuery &q) {
                               add(Finding::MissingCustomer, q.value(0).toString(),
                                   tr("Le contrat nomme « %1 », qui n'existe plus.")
                                       .arg(q.value(1).toString()));
                           });
        ok = ok && eachRow(db,
                           QStringLiteral("SELECT cod_cont, mate FROM %1 WHERE NOT EXISTS (SELECT "
                                          "1 FROM vehicule v WHERE v.mate = %1.mate) ORDER BY "
                                          "rowid")
                               .arg(table),
                           error, [&](QSqlQuery &q) {
                               add(Finding::MissingVehicle, q.value(0).toString(),
                                   tr("Le contrat nomme le véhicule « %1 », qui n'existe plus.")
                                       .arg(q.value(1).toString()));
                           });
    }
    // Rows are grouped by invoice code and date. A group with more than one distinct cod_soc is
    // reported, and the comma-joined codes are spaced for display.
    ok = ok &&
         eachRow(db,
                 QStringLiteral("SELECT cod_fac, date_fac, GROUP_CONCAT(DISTINCT cod_soc) "
                                "FROM Facture GROUP BY cod_fac, date_fac "
                                "HAVING COUNT(DISTINCT cod_soc) > 1 ORDER BY date_fac, "
                                "cod_fac"),
                 error, [&](QSqlQuery &q) {
                     add(Finding::InvoiceTwoDebtors,
                         QStringLiteral("%1 %2").arg(q.value(0).toString(), shortDate(q.value(1))),
                         tr("Débiteurs : %1")
                             .arg(q.value(2).toString().replace(QLatin1Char(','),
                                                                QStringLiteral(", "))));
                 });
    // The sort is stable, so within a kind the findings keep the order their query returned.
    std::stable_sort(findings->begin(), findings->end(),
                     [](const Finding &a, const Finding &b) { return a.kind < b.kind; });
    return ok;
}

// Returns -1 when the check fails, the transaction cannot start, or the commit fails; otherwise it
// returns how many findings were settled.
int repairFolder(data::Base *base, QString *error)
{
    QList<Finding> findings;
    if (!checkFolder(base->database(), &findings, error))
        return -1;
    data::Transaction t(base->database());
    if (!t.isActive()) {
        if (error)
            *error = t.error();
        return -1;
    }
    int repaired = 0;
    QString why;
    // Only the two availability kinds are marked repairable, and their subject is the vehicle's
    // mate, which is what settleVehicle receives.
    for (const Finding &f : std::as_const(findings)) {
        if (!f.repairable)
            continue;
        // On the first settle failure the reason is handed to the transaction and the loop stops,
        // so the findings after it are not attempted.
        if (!settleVehicle(base->database(), f.subject, &why)) {
            t.fail(why);
            break;
        }
        ++repaired;
    }
    // The vehicle set is reloaded only after the commit, so it shows the new availability values.
    t.reloadAfterCommit(base->vehicule);
    if (!t.commit(&why)) {
        if (error)
            *error = why;
        return -1;
    }
    return repaired;
}

} // namespace rental
