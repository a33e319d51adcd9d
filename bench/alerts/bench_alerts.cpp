// The alert block's recount, as Timer1 runs it (six counts, rows shown or hidden, counts
// written), against the same six counts written out as plain SQL and run on the same connection.
//   bench_alerts <file> [runs=9] [recounts per run=200]
// Make the file with bench_open_generate (bench/open). The two sides alternate, so a busy
// machine slows both alike.
#include "bench/common/timings.h"
#include "data/base.h"
#include "fleet/alertblock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

using Times = bench::Timings<double>;

// The six counts as someone would type them at the sqlite3 prompt, today's date written in.
QStringList plainCounts(const QDate &today)
{
    const QString d = today.toString(Qt::ISODate);
    return {
        QStringLiteral("SELECT COUNT(*) FROM vehicule WHERE despo = 0 OR despo IS NULL"),
        QStringLiteral("SELECT COUNT(*) FROM vehicule WHERE despo <> 0"),
        QStringLiteral("SELECT COUNT(*) FROM vehicule WHERE ale_che > 0 AND c_pro_kelo - "
                       "c_kelo_act <= ale_che"),
        QStringLiteral("SELECT COUNT(*) FROM vehicule WHERE Ale_vid > 0 AND z_pro_kelo - "
                       "c_kelo_act <= Ale_vid"),
        QStringLiteral("SELECT COUNT(*) FROM vehicule WHERE julianday(date(da_fi_as)) - "
                       "julianday('%1') <= alr_as")
            .arg(d),
        QStringLiteral("SELECT COUNT(*) FROM vehicule WHERE julianday(date(da_fi_sc)) - "
                       "julianday('%1') <= alr_sc")
            .arg(d),
    };
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_alerts <file> [runs] [recounts per run]\n");
        return 2;
    }
    const int runs = qMax(1, args.value(1, QStringLiteral("9")).toInt());
    const int loops = qMax(1, args.value(2, QStringLiteral("200")).toInt());
    QTextStream out(stdout);

    data::Base base;
    QString error;
    if (!base.open(args.first(), {}, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QDate today = QDate::currentDate();
    fleet::AlertBlock block(&base);
    block.show();
    QApplication::processEvents();

    const QStringList plain = plainCounts(today);
    QList<int> plainResults;
    auto runPlain = [&] {
        plainResults.clear();
        for (const QString &sql : plain) {
            QSqlQuery q(base.database());
            if (!q.exec(sql) || !q.next()) {
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                std::exit(1);
            }
            plainResults << q.value(0).toInt();
        }
    };
    auto runBlock = [&] {
        if (!block.recount(today))
            std::exit(1);
    };

    // Warm both, and check they count the same.
    runPlain();
    runBlock();
    const QList<fleet::Alert> order = fleet::alertOrder();
    for (int i = 0; i < order.size(); ++i) {
        const int counted = block.countLabel(order.at(i))->text().toInt();
        out << "count " << i + 1 << ": " << counted << " (plain " << plainResults.at(i) << ")\n";
        if (counted != plainResults.at(i)) {
            out << "the block and the plain count disagree\n";
            return 1;
        }
    }

    Times blockTimes, plainTimes;
    QElapsedTimer t;
    for (int r = 0; r < runs; ++r) {
        t.start();
        for (int i = 0; i < loops; ++i)
            runBlock();
        blockTimes << t.nsecsElapsed() / 1000.0 / loops;
        t.start();
        for (int i = 0; i < loops; ++i)
            runPlain();
        plainTimes << t.nsecsElapsed() / 1000.0 / loops;
    }
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(0);
    out << "vehicles: " << base.vehicule->recordCount() << ", " << runs << " runs of " << loops
        << " recounts\n";
    out << "alert block recount: best " << blockTimes.best() << " us, median "
        << blockTimes.median() << " us\n";
    out << "six plain counts:    best " << plainTimes.best() << " us, median "
        << plainTimes.median() << " us\n";
    out.setRealNumberPrecision(2);
    out << "ratio: best " << blockTimes.best() / plainTimes.best() << ", median "
        << blockTimes.median() / plainTimes.median() << " (goal: at most 2)\n";
    return 0;
}
