#include "salvage.h"

#include "safety.h"
#include "schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <limits>

namespace data {

namespace {

QString tr(const char *text, int n = -1)
{
    return QCoreApplication::translate("data::Salvage", text, nullptr, n);
}

QString quoted(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

SalvageResult failed(const QString &message)
{
    SalvageResult r;
    r.error = message;
    return r;
}

// Runs the shell; stdin and stdout may be files. Returns an empty string or what went wrong.
QString runShell(const QString &shell, const QStringList &args, const QString &in,
                 const QString &out)
{
    QProcess p;
    if (!in.isEmpty())
        p.setStandardInputFile(in);
    if (!out.isEmpty())
        p.setStandardOutputFile(out);
    p.start(shell, args);
    if (!p.waitForStarted(10000))
        return tr("l'outil sqlite3 n'a pas pu être lancé : %1").arg(p.errorString());
    if (!p.waitForFinished(10 * 60 * 1000)) {
        p.kill();
        p.waitForFinished();
        return tr("l'outil sqlite3 ne répond plus");
    }
    if (p.exitStatus() != QProcess::NormalExit)
        return tr("l'outil sqlite3 s'est arrêté : %1").arg(p.errorString());
    return QString();
}

int tableCount(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return 0;
    const QString name = QStringLiteral("autelia_salvage_probe");
    int n = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")) &&
                q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

// Reads one table row by row in rowid order. A damaged page stops the scan; the reader then
// seeks further and further ahead for the next readable row, so that one bad page loses only
// the rows it held.
int copyReadableRows(QSqlDatabase &src, const QString &srcTable, QSqlQuery &insert, int columnCount,
                     const QString &columns)
{
    int copied = 0;
    qint64 last = std::numeric_limits<qint64>::min();
    QSqlQuery read(src);
    read.setForwardOnly(true);
    for (int skips = 0; skips < 200;) {
        read.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > :last ORDER BY rowid")
                         .arg(columns, quoted(srcTable)));
        read.bindValue(QStringLiteral(":last"), last);
        bool broken = !read.exec();
        while (!broken && read.next()) {
            last = read.value(0).toLongLong();
            for (int c = 0; c < columnCount; ++c)
                insert.bindValue(c, read.value(c + 1));
            if (insert.exec())
                ++copied;
        }
        if (!broken && read.lastError().isValid())
            broken = true;
        read.finish();
        if (!broken)
            break;
        // Look for the next row that can be read past the damage.
        bool found = false;
        for (qint64 step = 1; step > 0 && step < (qint64(1) << 40) && skips < 200;
             step *= 2, ++skips) {
            QSqlQuery probe(src);
            probe.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= :from ORDER BY rowid "
                                         "LIMIT 1")
                              .arg(quoted(srcTable)));
            const qint64 from = last == std::numeric_limits<qint64>::min() ? step : last + step;
            probe.bindValue(QStringLiteral(":from"), from);
            if (!probe.exec())
                continue;
            if (!probe.next()) {
                if (!probe.lastError().isValid())
                    return copied; // nothing further
                continue;
            }
            last = probe.value(0).toLongLong() - 1;
            found = true;
            break;
        }
        if (!found)
            break;
    }
    return copied;
}

// Copies whatever can be read of every table of the schema from `source` into a new data file
// at `out`.
QString copyReadable(const QString &source, const QString &out, SalvageResult &result)
{
    const QString srcName = QStringLiteral("autelia_salvage_src");
    const QString outName = QStringLiteral("autelia_salvage_out");
    QString problem;
    {
        QSqlDatabase src = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), srcName);
        src.setDatabaseName(source);
        QSqlDatabase dst = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), outName);
        dst.setDatabaseName(out);
        if (!src.open())
            problem = src.lastError().text();
        else if (!dst.open())
            problem = dst.lastError().text();
        if (problem.isEmpty() && !createSchema(dst, &problem) && problem.isEmpty())
            problem = tr("création des tables impossible");
        // Tables found in the damaged file, by lower-case name.
        QHash<QString, QString> found;
        if (problem.isEmpty()) {
            QSqlQuery q(src);
            if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
                problem = tr("la liste des tables est illisible (%1)").arg(q.lastError().text());
            while (problem.isEmpty() && q.next())
                found.insert(q.value(0).toString().toLower(), q.value(0).toString());
        }
        QSqlQuery tx(dst);
        if (problem.isEmpty())
            tx.exec(QStringLiteral("BEGIN"));
        for (const TableDef &t : schemaTables()) {
            if (!problem.isEmpty())
                break;
            int count = 0;
            const QString srcTable = found.value(t.name.toLower());
            if (!srcTable.isEmpty()) {
                QSqlQuery cols(src);
                cols.prepare(QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
                cols.bindValue(QStringLiteral(":t"), srcTable);
                QStringList common;
                if (cols.exec())
                    while (cols.next()) {
                        const int i = t.indexOf(cols.value(0).toString());
                        if (i >= 0)
                            common << quoted(t.columns.at(i).name);
                    }
                if (!common.isEmpty()) {
                    const QString list = common.join(QLatin1String(", "));
                    QStringList marks;
                    for (int i = 0; i < common.size(); ++i)
                        marks << QStringLiteral("?");
                    QSqlQuery insert(dst);
                    insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(quoted(t.name), list, marks.join(QLatin1Char(','))));
                    count = copyReadableRows(src, srcTable, insert, int(common.size()), list);
                }
            }
            result.rows.append({t.name, count});
        }
        const QString lost = found.value(QStringLiteral("lost_and_found"));
        QSqlQuery q(src);
        if (problem.isEmpty() && !lost.isEmpty() &&
            q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(lost))) && q.next())
            result.unplacedRows = q.value(0).toInt();
        q.finish();
        if (problem.isEmpty() && !tx.exec(QStringLiteral("COMMIT")))
            problem = tx.lastError().text();
        tx.finish();
        src.close();
        dst.close();
    }
    QSqlDatabase::removeDatabase(srcName);
    QSqlDatabase::removeDatabase(outName);
    return problem;
}

} // namespace

QString SalvageResult::report() const
{
    QStringList lines;
    for (const auto &[table, count] : rows)
        lines << tr("%1 : %n ligne(s)", count).arg(table);
    if (unplacedRows > 0)
        lines << tr("%n ligne(s) n'ont pu être rattachées à aucune table.", unplacedRows);
    return lines.join(QLatin1Char('\n'));
}

QString findSqliteShell(const QString &programFolder)
{
    for (const char *name : {"sqlite3.exe", "sqlite3"}) {
        const QFileInfo beside(QDir(programFolder).filePath(QString::fromLatin1(name)));
        if (beside.isFile() && beside.isExecutable())
            return beside.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
}

SalvageResult salvageDataFile(const QString &damaged, const QString &target,
                              const QString &sqliteShell)
{
    if (QFileInfo::exists(target))
        return failed(tr("Le fichier %1 existe déjà.").arg(QFileInfo(target).fileName()));
    QTemporaryDir work;
    if (!work.isValid())
        return failed(tr("Dossier de travail impossible : %1").arg(work.errorString()));
    const QString copy = work.filePath(QStringLiteral("endommage.kvb"));
    const QString sql = work.filePath(QStringLiteral("recuperation.sql"));
    const QString rec = work.filePath(QStringLiteral("recupere.db"));
    const QString out = work.filePath(QStringLiteral("nouveau.kvb"));
    QString why;
    // The recovery reads a copy: the damaged file and its journal stay as they are.
    if (!copyRawWithJournal(damaged, copy, &why))
        return failed(why);
    // SQLite's own recovery also finds rows that no table reaches any more; where the shell
    // lacks it (builds without the page reader), the rows are read table by table.
    QString source = copy;
    if (!sqliteShell.isEmpty() &&
        runShell(sqliteShell, {copy, QStringLiteral(".recover")}, QString(), sql).isEmpty() &&
        runShell(sqliteShell, {rec}, sql, QString()).isEmpty() && tableCount(rec) > 0)
        source = rec;
    SalvageResult result;
    why = copyReadable(source, out, result);
    if (why.isEmpty() && !copyDataFile(out, target, false, &why) && why.isEmpty())
        why = tr("copie impossible");
    if (!why.isEmpty())
        return failed(
            tr("La récupération de %1 a échoué : %2").arg(QFileInfo(damaged).fileName(), why));
    result.ok = true;
    return result;
}

} // namespace data
