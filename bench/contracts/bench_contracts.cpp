// The contract search window and the period lists on an agency-scale data file (bench_open's
// generator), against the sqlite3 command-line tool running the same SQL, runs alternating.
//   bench_contracts <file> [runs]
//   bench_contracts --sql          prints the two scripts handed to sqlite3
#include "data/base.h"
#include "rental/periodlistwindow.h"
#include "rental/searchwindow.h"
#include "widgets/datagrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <algorithm>

namespace {

// Milliseconds per run. The median takes the upper middle: for 10, 20, 30, 40 it returns 30.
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

// sqlite3 -batch over the file with `script` on its standard input; output thrown away.
qint64 timeSqlite(const QString &file, const QString &script, QTextStream &out)
{
    // The time includes starting the sqlite3 process and opening the file, not only running the
    // SQL.
    QElapsedTimer t;
    t.start();
    QProcess p;
    // Results are discarded, so printing them does not count toward sqlite3's time.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    // Waits with no time limit. A failure is written out, but its elapsed time is still returned
    // and counted.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        out << "sqlite3 failed: " << p.readAllStandardError() << "\n";
    return t.elapsed();
}

void report(QTextStream &out, const char *what, const Times &ours, const Times &plain)
{
    // Each division is by at least 1 ms, so a sqlite3 time of 0 gives a ratio equal to ours, e.g.
    // 12 ms over 0 ms prints 12.00.
    out << what << "best " << ours.best() << " ms, median " << ours.median()
        << " ms; sqlite3: best " << plain.best() << " ms, median " << plain.median()
        << " ms; ratio best "
        << QString::number(double(ours.best()) / qMax<qint64>(1, plain.best()), 'f', 2)
        << ", median "
        << QString::number(double(ours.median()) / qMax<qint64>(1, plain.median()), 'f', 2) << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, so the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--sql")) {
        // Prints the same SQL the timed runs use, so it can be run by hand.
        out << rental::ContractSearchWindow::listQuery(rental::Side::Private) << ";\n"
            << rental::PeriodListWindow::periodSql(false, false) << ";\n"
            << rental::PeriodListWindow::periodSql(true, false) << ";\n";
        return 0;
    }
    if (args.size() < 2) {
        out << "usage: bench_contracts <file> [runs]\n";
        return 2;
    }
    const QString file = args.at(1);
    // Five runs when no count is given, and never fewer than one.
    const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 5;
    data::Base base;
    QString error;
    if (!base.open(file, {}, &error)) {
        out << error << "\n";
        return 1;
    }
    // A year of contracts, for the whole fleet.
    const QDate from(QDate::currentDate().year() - 1, 1, 1), to(from.year(), 12, 31);
    // The shell evaluates a parameter's value as SQL: quoted twice, it stays text.
    const QString params =
        QStringLiteral(".param set :m \"'%1'\"\n.param set :m1 \"'%2'\"\n")
            .arg(from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate));
    // The parameters come first, then both period queries. `:m1` is the day after `to`, so
    // contracts on the last day of the year are included.
    const QString periodScript =
        params + rental::PeriodListWindow::periodSql(false, false) + QStringLiteral(";\n") +
        rental::PeriodListWindow::periodSql(true, false) + QStringLiteral(";\n");
    Times search, searchPlain, period, periodPlain;
    int rows = 0, periodRows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        {
            // The window lives in its own block, so it is destroyed before sqlite3 runs. Its time
            // is read while it still exists and covers building it and filling its grid.
            rental::ContractSearchWindow window(&base, rental::Side::Private);
            rows = window.grid()->visibleRowCount();
            search.ms << t.elapsed();
        }
        searchPlain.ms << timeSqlite(
            file,
            rental::ContractSearchWindow::listQuery(rental::Side::Private) + QStringLiteral(";\n"),
            out);

        // The window is built before the timer restarts, so only runQueries is timed.
        rental::PeriodListWindow lists(&base);
        t.restart();
        if (!lists.runQueries(from, to, QString(), &error))
            out << error << "\n";
        period.ms << t.elapsed();
        // Rows from both the private and the company results are added together.
        periodRows = lists.privateRows()->recordCount() + lists.companyRows()->recordCount();
        periodPlain.ms << timeSqlite(file, periodScript, out);
    }
    out << "search window (private, " << rows << " contracts), opened: ";
    // An empty label is passed because the line was already started by the text above it.
    report(out, "", search, searchPlain);
    out << "period lists (" << from.toString(Qt::ISODate) << " to " << to.toString(Qt::ISODate)
        << ", " << periodRows << " contracts), both queries: ";
    report(out, "", period, periodPlain);
    return 0;
}
