// Opening a data folder through the shared data module, every table data set read into memory,
// against the sqlite3 command-line tool reading the same columns of the same tables.
//   bench_open <file> [runs]    best and median of `runs` (3) openings and plain reads
//   bench_open --once <file>    one opening only, to run under a profiler
#include "bench/common/timings.h"
#include "data/base.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>

#ifdef BENCH_HAVE_SQLITE3
#include <sqlite3.h>
#endif

namespace {

using Times = bench::Timings<qint64>;

// What each table data set of the module reads: its table and its stored columns.
struct TableRead
{
    QString table;
    QStringList columns;
    bool allColumns = false;
};

QList<TableRead> tableReads()
{
    data::Base base;
    QList<TableRead> reads;
    for (QObject *c : base.components()) {
        auto *set = qobject_cast<data::DataSet *>(c);
        if (!set || set->isMemory())
            continue;
        TableRead r{set->tableName(), {}, false};
        for (int i = 0; i < set->fieldCount(); ++i)
            if (set->field(i).kind == data::FieldKind::Data)
                r.columns << set->field(i).name;
        r.allColumns = r.columns.size() == data::findTable(r.table)->columns.size();
        reads << r;
    }
    return reads;
}

// The plain reader's statement: the same tables and columns, in the module's order.
QString plainSql(const QList<TableRead> &reads)
{
    QStringList statements;
    for (const TableRead &r : reads)
        statements << QStringLiteral("SELECT %1 FROM %2")
                          .arg(r.allColumns ? QStringLiteral("*")
                                            : r.columns.join(QLatin1String(", ")),
                               r.table);
    return statements.join(QLatin1String("; "));
}

// Runs the statements through QSqlQuery on a connection of its own and steps through every row
// without keeping anything: the floor under any loader built on QSqlQuery.
qint64 timeSql(const QString &file, const QStringList &statements)
{
    const QString name = QStringLiteral("bench_part");
    qint64 ms = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QElapsedTimer t;
            t.start();
            for (const QString &sql : statements) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                if (q.exec(sql))
                    while (q.next()) {
                    }
            }
            ms = t.elapsed();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ms;
}

#ifdef BENCH_HAVE_SQLITE3
// The same rows read into the same shape (one QVariant per stored value) through the sqlite3 C
// API instead of QSqlQuery: what a loader that bypasses the Qt driver could reach.
qint64 timeDirect(const QString &file, const QStringList &statements)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    QElapsedTimer t;
    t.start();
    QList<QList<QList<QVariant>>> tables;
    for (const QString &sql : statements) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            break;
        const int n = sqlite3_column_count(st);
        QList<QList<QVariant>> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QList<QVariant> &row = rows.emplace_back();
            row.reserve(n);
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    row.append(qlonglong(sqlite3_column_int64(st, i)));
                    break;
                case SQLITE_FLOAT:
                    row.append(sqlite3_column_double(st, i));
                    break;
                case SQLITE_NULL:
                    row.append(QVariant());
                    break;
                case SQLITE_BLOB:
                    row.append(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)),
                                          sqlite3_column_bytes(st, i)));
                    break;
                default:
                    row.append(QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                        sqlite3_column_bytes(st, i)));
                }
            }
        }
        sqlite3_finalize(st);
        tables << rows;
    }
    const qint64 ms = t.elapsed();
    sqlite3_close(db);
    return ms;
}
#endif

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
    const QList<TableRead> reads = tableReads();
    const QString sql = plainSql(reads);
    Times open, plain;
    int rows = 0;
    const double peakBefore = bench::peakMb();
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
            open << t.elapsed();
            peakAfterOpen = bench::peakMb();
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
            out << "sqlite3 failed: " << p.errorString() << " " << p.readAllStandardError() << "\n";
            return 1;
        }
        plain << t.elapsed();
    }

    // Parts of the opening, each on its own connection, to see where the time goes.
    QStringList loads;
    for (const TableRead &r : reads)
        loads << QStringLiteral("SELECT rowid, \"%1\" FROM \"%2\" ORDER BY rowid")
                     .arg(r.columns.join(QLatin1String("\", \"")), r.table);
    Times quickCheck, stepping, direct;
    for (int run = 0; run < runs; ++run) {
        quickCheck << timeSql(file, {QStringLiteral("PRAGMA quick_check")});
        stepping << timeSql(file, loads);
#ifdef BENCH_HAVE_SQLITE3
        direct << timeDirect(file, loads);
#endif
    }

    const double ratio = double(open.best()) / double(qMax<qint64>(1, plain.best()));
    out << "file: " << file << " (" << QString::number(QFileInfo(file).size() / 1048576.0, 'f', 1)
        << " MB)\n";
    out << "rows read: " << rows << "\n";
    out << "Base::open, all table data sets: best " << open.best() << " ms, median "
        << open.median() << " ms (" << runs << " runs)\n";
    out << "sqlite3 -batch, same tables and columns: best " << plain.best() << " ms, median "
        << plain.median() << " ms (" << runs << " runs)\n";
    const double medianRatio = double(open.median()) / double(qMax<qint64>(1, plain.median()));
    out << "ratio open / plain read: best " << QString::number(ratio, 'f', 2) << ", median "
        << QString::number(medianRatio, 'f', 2)
        << (ratio <= 1.2 ? " (goal <= 1.2 met)\n" : " (goal <= 1.2 MISSED)\n");
    out << "of which PRAGMA quick_check (alone, best): " << quickCheck.best() << " ms\n";
    out << "QSqlQuery stepping through the same rows, nothing kept (best): " << stepping.best()
        << " ms\n";
    if (!direct.isEmpty())
        out << "sqlite3 C API reading the same rows into QVariants (best): " << direct.best()
            << " ms\n";
    out << "peak memory after opening (ru_maxrss): " << QString::number(peakAfterOpen, 'f', 1)
        << " MB (" << QString::number(peakBefore, 'f', 1) << " MB before)"
        << (peakAfterOpen <= 120 ? " (goal <= 120 MB met)\n" : " (goal <= 120 MB MISSED)\n");
    out << "plain statement: " << sql << "\n";
    return ratio <= 1.2 && peakAfterOpen <= 120 ? 0 : 3;
}
