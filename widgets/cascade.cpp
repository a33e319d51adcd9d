/*
 * Deletes the parent data set's current row together with the child rows whose key column holds
 * its key, in one transaction. For each rule, child rowids are selected and then deleted one by
 * one; the parent is then deleted by its rowid and the transaction committed. Any failure rolls
 * back and reports the key with the engine's text. The data sets are told which rows went only
 * after a successful commit.
 */
#include "cascade.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace widgets {

namespace {

// Doubles inner quotes: my"table becomes "my""table".
QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

bool deleteWithDependents(data::DataSet *parent, const QString &keyColumn,
                          const QList<CascadeRule> &rules, QString *error)
{
    // No open data or no rows means nothing to delete, and that counts as success.
    if (!parent->isOpen() || parent->isEmpty())
        return true;
    // A pending edit on the parent is cancelled, not saved, before its row is deleted.
    if (parent->isEditing())
        parent->cancel();
    const QVariant key = parent->value(keyColumn);
    const qint64 parentRow = parent->rowIdAt(parent->recNo());
    QSqlDatabase db = parent->database();
    auto fail = [&](const QString &why) {
        if (error)
            *error = QCoreApplication::translate("widgets::Cascade",
                                                 "Suppression de « %1 » impossible : %2")
                         .arg(key.toString(), why);
        db.rollback();
        return false;
    };
    if (!db.transaction())
        return fail(db.lastError().text());

    // Gets one set per rule, empty or not, so gone.at(i) always belongs to rules.at(i) below.
    QList<QSet<qint64>> gone;
    QSqlQuery q(db);
    for (const CascadeRule &rule : rules) {
        const QString table = quoted(rule.child->tableName());
        QString select = QStringLiteral("SELECT rowid FROM %1 WHERE %2 = :k ORDER BY rowid")
                             .arg(table, quoted(rule.keyColumn));
        // Combined with ORDER BY rowid, this deletes only the child row with the lowest rowid.
        if (rule.firstRowOnly)
            select += QStringLiteral(" LIMIT 1");
        q.prepare(select);
        q.bindValue(QStringLiteral(":k"), key);
        if (!q.exec())
            return fail(q.lastError().text());
        QSet<qint64> rows;
        while (q.next())
            rows.insert(q.value(0).toLongLong());
        QSqlQuery del(db);
        del.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = :r").arg(table));
        for (qint64 r : std::as_const(rows)) {
            del.bindValue(QStringLiteral(":r"), r);
            if (!del.exec())
                return fail(del.lastError().text());
        }
        gone << rows;
    }
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = :r").arg(quoted(parent->tableName())));
    q.bindValue(QStringLiteral(":r"), parentRow);
    if (!q.exec())
        return fail(q.lastError().text());
    if (!db.commit())
        return fail(db.lastError().text());

    // Reached only after commit, so a rollback leaves every data set still holding its rows.
    for (int i = 0; i < rules.size(); ++i)
        if (!gone.at(i).isEmpty())
            rules.at(i).child->forgetRows(gone.at(i));
    parent->forgetRows({parentRow});
    return true;
}

} // namespace widgets
