// Opening a data folder through the shared data module, every table data set read into memory,
// against the sqlite3 command-line tool reading the same columns of the same tables.
//   bench_open <file> [runs]    best and median of `runs` (3) openings and plain reads
//   bench_open --once <file>    one opening only, to run under a profiler
#include "data/base.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>

#include <sys/resource.h>

namespace {



double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

struct Times
{
    QList<qint64> ms;
    qint64 best() const { return *std::min_element(ms.begin(), ms.end()); }
    qint64 median() const
    {
        QList<qint64> s = ms;
        std::sort(s.begin(), s.end());
        return s.at(s.size() / 2);
    }
};

// The statement the plain reader runs: the columns each table data set of the module reads.
QString plainSql()
{
    data::Base base;
    QStringList statements;
    for (QObject *c : base.components()) {
        auto *set = qobject_cast<data::DataSet *>(c);
        if (!set || set->isMemory())
            continue;
        QStringList columns;
        for (int i = 0; i < set->fieldCount(); ++i)
            if (set->field(i).kind == data::FieldKind::Data)
                columns << set->field(i).name;
        const bool all = columns.size() == data::findTable(set->tableName())->columns.size();
        statements << QStringLiteral("SELECT %1 FROM %2")
                          .arg(all ? QStringLiteral("*") : columns.join(QLatin1String(", ")),
                               set->tableName());
    }
    return statements.join(QLatin1String("; "));
}

qint64 timeSql(const QString &file, const QString &sql)
{
    const QString name = QStringLiteral("bench_part");
    qint64 ms = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            QElapsedTimer t;
            t.start();
            if (q.exec(sql))
                while (q.next()) {
                }
            ms = t.elapsed();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList args = app.arguments();
    const bool once = args.size() == 3 && args.at(1) == QLatin1String("--once");
    if (once)
        args.removeAt(1);
    const int runs = args.size() == 3 ? args.at(2).toInt() : 3;
    if (args.size() < 2 || args.size() > 3 || runs < 1) {
        out << "usage: bench_open <file> [runs] | bench_open --once <file>\n";
        return 2;
    }
    const QString file = args.at(1);
    if (once) {
        data::Base base;
        QString error;
        if (!base.open(file, {}, &error)) {
            out << "open failed: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (!QFileInfo(file).isFile()) {
        out << file << ": no such file\n";
        return 2;
    }

    // Both sides start from a warm page cache.
    {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            while (!f.read(1 << 20).isEmpty()) {
            }
    }

    // Runs alternate between the two sides, so that a busy machine slows both alike.
    const QString sql = plainSql();
    Times open, plain;
    int rows = 0;
    double peakAfterOpen = 0;
    for (int run = 0; run < runs; ++run) {
        {
            data::Base base;
            QString error;
            QElapsedTimer t;
            t.start();
            if (!base.open(file, {}, &error)) {
                out << "open failed: " << error << "\n";
                return 1;
            }
            open.ms << t.elapsed();
            peakAfterOpen = peakMb();
            rows = 0;
            for (QObject *c : base.components())
                if (auto *set = qobject_cast<data::DataSet *>(c); set && !set->isMemory()) {
                    set->setFiltered(false); // count every row read, not only the visible ones
                    rows += set->recordCount();
                }
        }
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            out << "sqlite3 failed: " << p.errorString() << " " << p.readAllStandardError()
                << "\n";
            return 1;
        }
        plain.ms << t.elapsed();
    }

    // Parts of the opening, each on its own connection, to see where the time goes.
    const qint64 quickCheck = timeSql(file, QStringLiteral("PRAGMA quick_check"));

    const double ratio = double(open.best()) / double(qMax<qint64>(1, plain.best()));
    out << "file: " << file << " (" << QString::number(QFileInfo(file).size() / 1048576.0, 'f', 1)
        << " MB)\n";
    out << "rows read: " << rows << "\n";
    out << "Base::open, all table data sets: best " << open.best() << " ms, median "
        << open.median() << " ms (" << runs << " runs)\n";
    out << "sqlite3 -batch, same tables and columns: best " << plain.best() << " ms, median "
        << plain.median() << " ms (" << runs << " runs)\n";
    out << "ratio open / plain read (best): " << QString::number(ratio, 'f', 2)
        << (ratio <= 1.5 ? " (goal <= 1.5 met)\n" : " (goal <= 1.5 MISSED)\n");
    out << "PRAGMA quick_check alone: " << quickCheck << " ms\n";
    out << "peak memory after opening (ru_maxrss): " << QString::number(peakAfterOpen, 'f', 1)
        << " MB\n";
    out << "plain statement: " << sql << "\n";
    return ratio <= 1.5 ? 0 : 3;
}
