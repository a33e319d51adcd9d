#pragma once
// Several writes to the data file as one:
//
//   data::Transaction t(base.database());
//   t.removeWhere(base.contrat_cli, QStringLiteral("cod_cli"), code);
//   t.removeRow(base.client, base.client->rowIdAt(base.client->recNo()));
//   if (!t.commit(&error))
//       ... // nothing reached the file, and every data set shows what it showed before
//
// - Nothing reaches the file unless commit() succeeds. A transaction that is neither committed
//   nor rolled back rolls back when it is destroyed; after a failed write it can only roll back.
// - The open data sets hear of the rows removed (and reload the sets named with
//   reloadAfterCommit) only once the commit succeeded, each with one reset.
// - DataSet::remove() on a connection with an open transaction joins it: the row goes from
//   the data set after the commit. DataSet::post() inside one changes the data set at once;
//   a rollback reloads that data set from the file.
// - One transaction at a time per connection: a second one is inactive and writes nothing.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace data {

class DataSet;

class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // True from a successful begin until commit or rollback, and while no write failed.
    bool isActive() const { return m_active && m_error.isEmpty(); }
    QString error() const { return m_error; }
    QSqlDatabase database() const { return m_db; }

    // Deletes one row of a table data set by its row id.
    bool removeRow(DataSet *set, qint64 rowId);
    // Deletes the rows of a table data set whose data field equals `value` (text compares
    // exactly), the first `limit` of them in row order when limit > 0. Returns the number of
    // rows deleted, or -1 on failure.
    int removeWhere(DataSet *set, const QString &field, const QVariant &value, int limit = 0);
    // For statements of one's own on database(): the data set reloads after the commit.
    void reloadAfterCommit(DataSet *set);
    // Records a failed write of one's own, so that commit() refuses.
    void fail(const QString &message);

    bool commit(QString *error = nullptr);
    void rollback();

    // The transaction open on that connection, or nullptr.
    static Transaction *active(const QSqlDatabase &db);

private:
    friend class DataSet;
    void reloadOnRollback(DataSet *set);
    void end();

    QSqlDatabase m_db;
    bool m_active = false;
    QString m_error;
    QHash<DataSet *, QSet<qint64>> m_removed;
    QList<QPointer<DataSet>> m_reload;
    QList<QPointer<DataSet>> m_reloadOnRollback;
    QList<QPointer<DataSet>> m_order; // data sets in the order they were first touched
};

} // namespace data
