#include "clientfile.h"

#include "partycodes.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace parties {

QString nextClientCode(const data::DataSet &clients)
{
    const int field = clients.fieldIndex(QStringLiteral("cod_cli"));
    QSet<QString> taken;
    taken.reserve(clients.recordCount());
    for (int pos = 0, n = clients.recordCount(); pos < n; ++pos)
        taken.insert(clients.valueAt(pos, field).toString());
    return allocatePartyCode(QStringLiteral("P\\"), clients.recordCount(), taken);
}

bool deleteClientWithContracts(data::Base &base, QString *error)
{
    data::DataSet *clients = base.client;
    if (clients->isEmpty())
        return true;
    const QString code = clients->value(QStringLiteral("cod_cli")).toString();
    const qint64 clientRow = clients->rowIdAt(clients->recNo());
    QSqlDatabase db = base.database();

    auto fail = [&](const QSqlQuery &q) {
        if (error)
            *error = QCoreApplication::translate("data", "Suppression du client %1 impossible : %2")
                         .arg(code, q.lastError().text());
        db.rollback();
        return false;
    };
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    QSet<qint64> contractRows;
    q.prepare(QStringLiteral("SELECT rowid FROM CONTRAT_CLI WHERE cod_cli = :c"));
    q.bindValue(QStringLiteral(":c"), code);
    if (!q.exec())
        return fail(q);
    while (q.next())
        contractRows.insert(q.value(0).toLongLong());
    q.prepare(QStringLiteral("DELETE FROM CONTRAT_CLI WHERE cod_cli = :c"));
    q.bindValue(QStringLiteral(":c"), code);
    if (!q.exec())
        return fail(q);

    // Only the first reservation of the customer goes, as it always has.
    qint64 reservationRow = 0;
    q.prepare(
        QStringLiteral("SELECT rowid FROM reservation WHERE cod_cli = :c ORDER BY rowid LIMIT 1"));
    q.bindValue(QStringLiteral(":c"), code);
    if (!q.exec())
        return fail(q);
    if (q.next()) {
        reservationRow = q.value(0).toLongLong();
        q.prepare(QStringLiteral("DELETE FROM reservation WHERE rowid = :r"));
        q.bindValue(QStringLiteral(":r"), reservationRow);
        if (!q.exec())
            return fail(q);
    }
    q.prepare(QStringLiteral("DELETE FROM client WHERE rowid = :r"));
    q.bindValue(QStringLiteral(":r"), clientRow);
    if (!q.exec())
        return fail(q);
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        db.rollback();
        return false;
    }
    base.contrat_cli->forgetRows(contractRows);
    if (reservationRow)
        base.reservation->forgetRows({reservationRow});
    clients->forgetRows({clientRow});
    return true;
}

} // namespace parties
