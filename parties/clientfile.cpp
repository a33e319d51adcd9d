/*
 * Holds customer-file rules that need no window: choosing the next free "P\" code from every row
 * of a data set, and deleting the current customer with its contracts and first reservation as one
 * data::Transaction, whose commit alone decides success.
 */
#include "clientfile.h"

#include "partycodes.h"

#include "data/transaction.h"

#include <QCoreApplication>
#include <QSet>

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
    // An empty file has no current customer, so there is nothing to delete and the call counts as
    // done.
    if (clients->isEmpty())
        return true;
    const QString code = clients->value(QStringLiteral("cod_cli")).toString();
    const qint64 clientRow = clients->rowIdAt(clients->recNo());
    const QString field = QStringLiteral("cod_cli");

    data::Transaction t(base.database());
    t.removeWhere(base.contrat_cli, field, code);
    // Only the first reservation of the customer goes, as it always has.
    t.removeWhere(base.reservation, field, code, 1);
    t.removeRow(clients, clientRow);
    QString failure;
    if (t.commit(&failure))
        return true;
    // The caller may pass null when it needs no message.
    if (error)
        *error = QCoreApplication::translate("data", "Suppression du client %1 impossible : %2")
                     .arg(code, failure);
    return false;
}

} // namespace parties
