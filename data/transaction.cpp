/*
 * Runs one database transaction per connection and records it in a process-wide table keyed by
 * connection name. A second transaction on the same connection is refused, and other code can find
 * the running one through active(). Deletions go through removeRow and removeWhere, which record
 * each touched data set in order of first touch. After a successful commit, each recorded set
 * either reloads or forgets its deleted rows. A rollback, which the destructor also runs, reloads
 * only the sets registered with reloadOnRollback. Only the first error message is kept.
 */
#include "transaction.h"

#include "dataset.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace data {

namespace {

// A function-local static map with one entry per connection name. The constructor adds the entry
// and end() removes it.
QHash<QString, Transaction *> &openTransactions()
{
    static QHash<QString, Transaction *> open;
    return open;
}

// Wraps a table or column name in double quotes and doubles any quote inside it, so a name such as
// my"t becomes "my""t".
QString quoteIdent(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Appends the set only if it is not already listed. A set touched many times is handled once after
// commit, in the order of its first touch.
void remember(QList<QPointer<DataSet>> &list, DataSet *set)
{
    for (const QPointer<DataSet> &p : std::as_const(list)) {
        if (p == set)
            return;
    }
    list.append(set);
}

} // namespace

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db)
{
    if (!m_db.isOpen()) {
        m_error = QCoreApplication::translate("data", "Aucun fichier de données n'est ouvert.");
        return;
    }
    if (openTransactions().contains(m_db.connectionName())) {
        m_error = QCoreApplication::translate(
            "data", "Une autre opération est déjà en cours sur le fichier.");
        return;
    }
    if (!m_db.transaction()) {
        m_error = m_db.lastError().text();
        return;
    }
    m_active = true;
    openTransactions().insert(m_db.connectionName(), this);
}

Transaction::~Transaction()
{
    rollback();
}

Transaction *Transaction::active(const QSqlDatabase &db)
{
    return openTransactions().value(db.connectionName(), nullptr);
}

// Keeps the first error, so a later message does not hide the cause that started a failure.
void Transaction::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
}

bool Transaction::removeRow(DataSet *set, qint64 rowId)
{
    if (!isActive())
        return false;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = :id").arg(quoteIdent(set->tableName())));
    q.bindValue(QStringLiteral(":id"), rowId);
    if (!q.exec()) {
        fail(QCoreApplication::translate("data", "Suppression dans %1 impossible : %2")
                 .arg(set->tableName(), q.lastError().text()));
        return false;
    }
    // Only rows that were really deleted are recorded. A rowid that matches nothing still returns
    // true.
    if (q.numRowsAffected() > 0) {
        m_removed[set].insert(rowId);
        remember(m_order, set);
    }
    return true;
}

int Transaction::removeWhere(DataSet *set, const QString &field, const QVariant &value, int limit)
{
    if (!isActive())
        return -1;
    const int f = set->fieldIndex(field);
    if (f < 0 || set->field(f).column < 0) {
        fail(QStringLiteral("Champ inconnu : %1.%2").arg(set->objectName(), field));
        return -1;
    }
    QSqlQuery q(m_db);
    // The matching rowids are read first and then deleted one at a time through removeRow, so each
    // one is recorded. With a limit of 1, only the match with the lowest rowid goes.
    QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2 = :v ORDER BY rowid")
                      .arg(quoteIdent(set->tableName()), quoteIdent(set->field(f).name));
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":v"), value);
    QList<qint64> ids;
    if (q.exec()) {
        while (q.next())
            ids.append(q.value(0).toLongLong());
    }
    if (q.lastError().isValid()) {
        fail(QCoreApplication::translate("data", "Lecture de la table %1 impossible : %2")
                 .arg(set->tableName(), q.lastError().text()));
        return -1;
    }
    for (qint64 id : std::as_const(ids)) {
        if (!removeRow(set, id))
            return -1;
    }
    return int(ids.size());
}

void Transaction::reloadAfterCommit(DataSet *set)
{
    remember(m_reload, set);
    remember(m_order, set);
}

void Transaction::reloadOnRollback(DataSet *set)
{
    remember(m_reloadOnRollback, set);
}

void Transaction::end()
{
    openTransactions().remove(m_db.connectionName());
    m_active = false;
}

bool Transaction::commit(QString *error)
{
    // Committing a transaction that never started, or already ended, rolls back and reports the
    // stored error, or a generic message when there is none.
    if (!isActive()) {
        const QString message =
            m_error.isEmpty() ? QCoreApplication::translate("data", "Aucune opération en cours.")
                              : m_error;
        rollback();
        if (error)
            *error = message;
        return false;
    }
    if (!m_db.commit()) {
        m_error = m_db.lastError().text();
        const QString message = m_error;
        rollback();
        if (error)
            *error = message;
        return false;
    }
    // end() runs before the data sets are refreshed, so active() no longer returns this
    // transaction while they reload.
    end();
    for (const QPointer<DataSet> &set : std::as_const(m_order)) {
        if (!set)
            continue;
        // A set marked for reload is refreshed in full, and its recorded deletions are skipped.
        // Sets destroyed in the meantime are passed over through the null QPointer.
        if (m_reload.contains(set)) {
            set->refresh();
            continue;
        }
        const auto it = m_removed.constFind(set.data());
        if (it != m_removed.constEnd())
            set->forgetRows(it.value());
    }
    m_removed.clear();
    m_reload.clear();
    m_reloadOnRollback.clear();
    m_order.clear();
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_db.rollback();
    end();
    m_removed.clear();
    m_reload.clear();
    m_order.clear();
    // The list is emptied before the refreshes run, and the transaction has already ended, so the
    // reload runs outside it.
    const QList<QPointer<DataSet>> reload = std::exchange(m_reloadOnRollback, {});
    for (const QPointer<DataSet> &set : reload) {
        if (set)
            set->refresh();
    }
}

} // namespace data
