// Runs one operation on a data file exactly as the program does it, so that the fault scripts
// can kill it at any point, fill its disk or take its rights away:
//   crash_driver make <data file> <clients>      a data file of that many clients and contracts
//   crash_driver write <data file> <rows>        one committed contract per transaction; prints
//                                                "committed N" after each commit
//   crash_driver archive <data file> <folder>    archiving alone
//   crash_driver compact <data file>             compaction alone
//   crash_driver restore <data file> <archive>   restoration, as "Restaurer" does
//   crash_driver interrupt <data file>           leaves a write cut off half way: the file with
//                                                half-written pages and its journal
//   crash_driver salvage <damaged> <target>      salvage, printing the report

#include "data/archive.h"
#include "data/salvage.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

QSqlDatabase openFile(const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drv"));
    db.setDatabaseName(path);
    if (db.open()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    }
    return db;
}

bool make(const QString &path, int clients, QString *error)
{
    QSqlDatabase db = openFile(path);
    QSqlQuery q(db);
    if (!db.isOpen() || !q.exec(QStringLiteral("BEGIN")) || !data::createSchema(db, error))
        return false;
    q.prepare(QStringLiteral("INSERT INTO client (cod_cli, nom, gsm2) VALUES (?, ?, ?)"));
    for (int i = 0; i < clients; ++i) {
        q.addBindValue(QStringLiteral("P\\%1").arg(i, 5, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("CLIENT %1").arg(i));
        q.addBindValue(QString(120, QLatin1Char('g')));
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli) VALUES (?, ?, ?)"));
    for (int i = 0; i < clients; ++i) {
        q.addBindValue(QStringLiteral("26/%1").arg(i, 5, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("123-456-16"));
        q.addBindValue(QStringLiteral("P\\%1").arg(i, 5, 10, QLatin1Char('0')));
        if (!q.exec())
            return false;
    }
    return QSqlQuery(db).exec(QStringLiteral("COMMIT"));
}

bool write(const QString &path, int rows)
{
    QSqlDatabase db = openFile(path);
    QSqlQuery q(db);
    for (int i = 0; i < rows; ++i) {
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        q.prepare(QStringLiteral("INSERT INTO CONTRAT_CLI (cod_cont, mate, obs) VALUES (?, ?, ?)"));
        q.addBindValue(QStringLiteral("W/%1").arg(i));
        q.addBindValue(QStringLiteral("999-999-16"));
        q.addBindValue(QString(300, QLatin1Char('w')));
        if (!q.exec() || !q.exec(QStringLiteral("COMMIT")))
            return false;
        std::printf("committed %d\n", i + 1);
        std::fflush(stdout);
    }
    return true;
}

// A small page cache makes SQLite spill the change into the file before the commit; leaving
// without closing keeps the hot journal beside it.
[[noreturn]] void interrupt(const QString &path)
{
    QSqlDatabase db = openFile(path);
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA cache_size=10"));
    q.exec(QStringLiteral("BEGIN"));
    q.exec(QStringLiteral("UPDATE client SET nom = 'COUPE ' || nom"));
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    const QString op = args.value(1);
    if (args.size() < 3) {
        err << "usage: crash_driver make|write|archive|compact|restore|interrupt|salvage ...\n";
        return 2;
    }
    QString error;
    bool ok = false;
    if (op == QLatin1String("make")) {
        ok = make(args.at(2), args.value(3).toInt(), &error);
    } else if (op == QLatin1String("write")) {
        ok = write(args.at(2), args.value(3).toInt());
    } else if (op == QLatin1String("archive")) {
        ok = data::archiveDataFile(args.at(2), args.value(3), QDate::currentDate(), {}, &error);
    } else if (op == QLatin1String("compact")) {
        ok = data::compactDataFile(args.at(2), &error);
    } else if (op == QLatin1String("restore")) {
        const data::RestoreResult r = data::restoreDataFile(args.value(3), args.at(2));
        ok = r.ok;
        error = r.error;
    } else if (op == QLatin1String("interrupt")) {
        interrupt(args.at(2));
    } else if (op == QLatin1String("salvage")) {
        const data::SalvageResult r = data::salvageDataFile(args.at(2), args.value(3));
        ok = r.ok;
        error = r.ok ? QString() : r.error;
        QTextStream(stdout) << r.report() << '\n';
    }
    if (!ok)
        err << error << '\n';
    return ok ? 0 : 1;
}
