/*
 * Decides when a stored contract is open, both as a C++ test and as matching SQL text, and uses
 * that SQL to reset a vehicle's availability and to list the open contracts holding it. Both
 * queries run on the caller's connection, so they take part in any transaction the caller has
 * open.
 */
#include "contractstate.h"

#include <QSqlError>
#include <QSqlQuery>

namespace data {

bool isOpenArrival(const QVariant &arrival)
{
    // A null or blank arrival is open; a non-numeric text such as "abc" counts as closed, because
    // ok stays false.
    if (arrival.isNull() || arrival.toString().trimmed().isEmpty())
        return true;
    bool ok = false;
    const double d = arrival.toDouble(&ok);
    return ok && d == 0;
}

QString openArrivalSql(const QString &qualifier)
{
    return QStringLiteral("(%1kelo_arr IS NULL OR %1kelo_arr = 0 OR TRIM(%1kelo_arr) = '')")
        .arg(qualifier);
}

QString vehicleHeldSql()
{
    // vehicule.mate is left for the enclosing statement to supply, so this text only works inside
    // a query over vehicule, as in settleVehicle's UPDATE.
    return QStringLiteral("(EXISTS (SELECT 1 FROM CONTRAT_CLI c WHERE c.mate = vehicule.mate AND "
                          "%1) OR EXISTS (SELECT 1 FROM contrat_soc s WHERE s.mate = "
                          "vehicule.mate AND %2))")
        .arg(openArrivalSql(QStringLiteral("c.")), openArrivalSql(QStringLiteral("s.")));
}

bool settleVehicle(const QSqlDatabase &db, const QString &mate, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE vehicule SET despo = CASE WHEN %1 THEN 0 ELSE 1 END "
                             "WHERE mate = :m")
                  .arg(vehicleHeldSql()));
    q.bindValue(QStringLiteral(":m"), mate);
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

bool openContractsOn(const QSqlDatabase &db, const QString &mate, QStringList *numbers,
                     QString *error, const QString &exceptTable, qint64 exceptRowId)
{
    numbers->clear();
    for (const QString &table : {QStringLiteral("CONTRAT_CLI"), QStringLiteral("contrat_soc")}) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT cod_cont FROM %1 WHERE mate = :m AND %2 AND rowid <> :id "
                                 "ORDER BY rowid")
                      .arg(table, openArrivalSql()));
        q.bindValue(QStringLiteral(":m"), mate);
        // Only the table named in exceptTable sets a row aside; the other table is given -1
        // instead.
        q.bindValue(QStringLiteral(":id"), table == exceptTable ? exceptRowId : qint64(-1));
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        while (q.next())
            numbers->append(q.value(0).toString());
    }
    return true;
}

} // namespace data
