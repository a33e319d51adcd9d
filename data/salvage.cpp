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

// Copies the rows of every table of the schema found in the recovered database `rec` into a
// new data file at `out`.
QString fillFromRecovered(const QString &rec, const QString &out, SalvageResult &result)
{
    const QString connection = QStringLiteral("autelia_salvage");
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(out);
        if (!db.open())
            problem = db.lastError().text();
        QSqlQuery q(db);
        if (problem.isEmpty() && !createSchema(db, &problem) && problem.isEmpty())
            problem = tr("création des tables impossible");
        if (problem.isEmpty()) {
            q.prepare(QStringLiteral("ATTACH DATABASE :path AS rec"));
            q.bindValue(QStringLiteral(":path"), rec);
            if (!q.exec())
                problem = q.lastError().text();
        }
        // Tables found in the recovered file, by lower-case name.
        QHash<QString, QString> found;
        if (problem.isEmpty() &&
            q.exec(QStringLiteral("SELECT name FROM rec.sqlite_master WHERE type = 'table'")))
            while (q.next())
                found.insert(q.value(0).toString().toLower(), q.value(0).toString());
        if (problem.isEmpty() && !q.exec(QStringLiteral("BEGIN")))
            problem = q.lastError().text();
        for (const TableDef &t : schemaTables()) {
            if (!problem.isEmpty())
                break;
            int count = 0;
            const QString recName = found.value(t.name.toLower());
            if (!recName.isEmpty()) {
                QSqlQuery cols(db);
                cols.prepare(QStringLiteral("SELECT name FROM pragma_table_info(:t, 'rec')"));
                cols.bindValue(QStringLiteral(":t"), recName);
                QStringList common;
                if (cols.exec())
                    while (cols.next()) {
                        const int i = t.indexOf(cols.value(0).toString());
                        if (i >= 0)
                            common << quoted(t.columns.at(i).name);
                    }
                if (!common.isEmpty()) {
                    const QString list = common.join(QLatin1String(", "));
                    if (!q.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM rec.%3")
                                    .arg(quoted(t.name), list, quoted(recName)))) {
                        problem = tr("table %1 : %2").arg(t.name, q.lastError().text());
                        break;
                    }
                    count = q.numRowsAffected();
                }
            }
            result.rows.append({t.name, count});
        }
        if (problem.isEmpty()) {
            if (!q.exec(QStringLiteral("COMMIT")))
                problem = q.lastError().text();
            const QString lost = found.value(QStringLiteral("lost_and_found"));
            if (!lost.isEmpty() &&
                q.exec(QStringLiteral("SELECT count(*) FROM rec.%1").arg(quoted(lost))) && q.next())
                result.unplacedRows = q.value(0).toInt();
        } else {
            q.exec(QStringLiteral("ROLLBACK"));
        }
        q.finish();
        q.exec(QStringLiteral("DETACH DATABASE rec"));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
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
    if (sqliteShell.isEmpty())
        return failed(tr("L'outil sqlite3 est introuvable : la récupération n'est pas possible."));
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
    why = runShell(sqliteShell, {copy, QStringLiteral(".recover")}, QString(), sql);
    if (why.isEmpty())
        why = runShell(sqliteShell, {rec}, sql, QString());
    if (why.isEmpty() && !QFileInfo(rec).isFile())
        why = tr("rien n'a pu être lu");
    if (!why.isEmpty())
        return failed(
            tr("La récupération de %1 a échoué : %2").arg(QFileInfo(damaged).fileName(), why));
    SalvageResult result;
    why = fillFromRecovered(rec, out, result);
    if (why.isEmpty() && !copyDataFile(out, target, false, &why) && why.isEmpty())
        why = tr("copie impossible");
    if (!why.isEmpty())
        return failed(
            tr("La récupération de %1 a échoué : %2").arg(QFileInfo(damaged).fileName(), why));
    result.ok = true;
    return result;
}

} // namespace data
