/*
 * Test helpers for crash recovery. The first one fills a live data file with clients in one
 * committed transaction. It then starts a rename through a second SQLite connection with a
 * two-page cache, so changed pages reach the file while the hot journal holds the originals. File
 * and journal are copied at that moment, and the transaction is rolled back. countClients reads
 * any file through a connection of its own, so a caller can compare what SQLite recovers with the
 * raw copy.
 */
#include "crash_helpers.h"

#include "fixture_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace testdata {

bool writeCrashedPair(const QString &path, int rows, QString *error)
{
    // The temporary directory removes the live file on return; only the copies at `path` remain.
    QTemporaryDir work;
    const QString live = work.filePath(QStringLiteral("live.kvb"));
    {
        // The scope destroys the DataFile, closing its connection, before the raw connection opens
        // the same file.
        DataFile file(live);
        if (!file.ok()) {
            *error = file.error();
            return false;
        }
        file.exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < rows; ++i)
            file.insert(QStringLiteral("client"),
                        {{QStringLiteral("cod_cli"),
                          QStringLiteral("P\\%1").arg(i, 4, 10, QLatin1Char('0'))},
                         {QStringLiteral("nom"), QStringLiteral("AVANT %1").arg(i)},
                         {QStringLiteral("gsm2"), QString(200, QLatin1Char(u'x'))}});
        file.exec(QStringLiteral("COMMIT"));
    }
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crash"));
        db.setDatabaseName(live);
        db.open();
        QSqlQuery q(db);
        // A tiny cache makes SQLite write changed pages into the file before the commit, the
        // journal holding the old ones: what a crash at that moment leaves on disk.
        q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        q.exec(QStringLiteral("PRAGMA cache_size=2"));
        q.exec(QStringLiteral("BEGIN"));
        // substr(nom, 7) keeps what follows "AVANT ", so "AVANT 12" becomes "APRES 12".
        if (!q.exec(QStringLiteral("UPDATE client SET nom = 'APRES ' || substr(nom, 7)")))
            *error = q.lastError().text();
        const QString journal = live + QStringLiteral("-journal");
        // Old targets are removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        ok = QFileInfo(journal).size() > 0 && QFile::copy(live, path) &&
             QFile::copy(journal, path + QStringLiteral("-journal"));
        // Rolling back restores the live file, which is removed with its directory anyway. The
        // query and database handles end inside the scope so the connection can be removed
        // afterwards.
        q.exec(QStringLiteral("ROLLBACK"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("crash"));
    // `error` must be non-null. The fallback message is used only when no SQL error was recorded.
    if (!ok && error->isEmpty())
        *error = QStringLiteral("no journal was written");
    return ok;
}

int countClients(const QString &path, const QString &prefix)
{
    // A missing file gives 0 without opening, which would create an empty database.
    if (!QFileInfo::exists(path))
        return 0;
    // -1 marks a file that opens but cannot be queried, such as one with no client table.
    int n = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT count(*) FROM client WHERE nom LIKE :p"));
            // The prefix is matched with a trailing wildcard, so "APRES" matches "APRES 3".
            q.bindValue(QStringLiteral(":p"), prefix + QLatin1Char('%'));
            if (q.exec() && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return n;
}

} // namespace testdata
