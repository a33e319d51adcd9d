// The planning board over 500 vehicles and 90 days: its rows read (vehicles, contracts of both
// sides and reservations touching the days, with the customers' names, sorted into rows) against
// the same three statements run as plain SQL on the same connection, each value read and thrown
// away; then the board painted, one viewport at a time as the screen shows it, and whole.
//   bench_planning <file> [runs=9]
// Make the file with bench_open_generate (bench/open). The two reading sides alternate, so a
// busy machine slows both alike.
#include "bench/common/timings.h"
#include "planning/board.h"
#include "planning/boarddata.h"
#include "rental/road.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <cstdio>

namespace {

using Times = bench::Timings<double>;

// What the board's reading asks for, as someone would type it, the dates written in.
QStringList plainStatements(const QDate &from, const QDate &to, const QDate &today)
{
    const QString open = rental::openContractSql(QStringLiteral("c."));
    const QString where = QStringLiteral("WHERE (c.jou_deb IS NULL OR c.jou_deb < '%1') AND "
                                         "(c.jou_fin >= '%2' OR (%3 AND '%4' >= '%2'))")
                              .arg(to.toString(Qt::ISODate), from.toString(Qt::ISODate), open,
                                   today.toString(Qt::ISODate));
    return {
        QStringLiteral("SELECT mate, mode, type, choix FROM vehicule ORDER BY mate"),
        QStringLiteral("SELECT c.rowid, c.cod_cont, c.mate, c.cod_cli, c.jou_deb, c.jou_fin, "
                       "c.Tot_loc, %1, p.nom || ' ' || p.prenom, c.obs FROM CONTRAT_CLI c "
                       "LEFT JOIN client p ON p.cod_cli = c.cod_cli ")
                .arg(open) +
            where,
        QStringLiteral("SELECT c.rowid, c.cod_cont, c.mate, c.cod_soc, c.jou_deb, c.jou_fin, "
                       "c.Tot_loc, %1, s.nom_soc, c.obs FROM contrat_soc c "
                       "LEFT JOIN Societe s ON s.cod_soc = c.cod_soc ")
                .arg(open) +
            where,
        QStringLiteral("SELECT r.rowid, r.mate, r.cod_cli, r.dat_res, r.dat_fin, r.obs, "
                       "COALESCE(p.nom || ' ' || p.prenom, s.nom_soc) FROM reservation r "
                       "LEFT JOIN client p ON p.cod_cli = r.cod_cli "
                       "LEFT JOIN Societe s ON s.cod_soc = r.cod_cli "
                       "WHERE r.dat_res < '%1' AND r.dat_fin >= '%2'")
            .arg(to.toString(Qt::ISODate), from.toString(Qt::ISODate)),
    };
}

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

void report(QTextStream &out, const char *what, const Times &t)
{
    out << QStringLiteral("%1: best %2 ms, median %3 ms\n")
               .arg(QLatin1String(what))
               .arg(t.best(), 0, 'f', 2)
               .arg(t.median(), 0, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_planning <file> [runs]\n");
        return 2;
    }
    const int runs = qMax(1, args.value(1, QStringLiteral("9")).toInt());
    QTextStream out(stdout);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(args.first());
    if (!db.open()) {
        out << db.lastError().text() << '\n';
        return 1;
    }
    const QDate today = QDate::currentDate();
    const QDate first = today.addDays(-3);
    const int days = 90;
    const QStringList plain = plainStatements(first, first.addDays(days), today);

    Times board, sql;
    planning::BoardData data;
    QVector<int> rows;
    int plainRows = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        QString error;
        if (!data.load(db, first, days, today, &error)) {
            out << error << '\n';
            return 1;
        }
        rows = data.rows({});
        board << ms(t);

        t.restart();
        plainRows = 0;
        for (const QString &statement : plain) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(statement)) {
                out << q.lastError().text() << '\n';
                return 1;
            }
            const int columns = q.record().count();
            while (q.next()) {
                ++plainRows;
                for (int c = 0; c < columns; ++c)
                    (void)q.value(c);
            }
        }
        sql << ms(t);
    }
    out << QStringLiteral("%1 vehicles, %2 bookings over %3 days (plain SQL: %4 rows)\n")
               .arg(data.vehicles().size())
               .arg(data.bookings().size())
               .arg(days)
               .arg(plainRows);
    report(out, "board rows read", board);
    report(out, "plain SQL, same rows", sql);
    out << QStringLiteral("ratio of medians: %1\n").arg(board.median() / sql.median(), 0, 'f', 2);

    // Painting: the board as the window shows it on a 1366x768 screen.
    planning::PlanningBoard widget;
    widget.resize(1350, 640);
    widget.show();
    QCoreApplication::processEvents();
    widget.setData(&data, rows);
    const QSize view = widget.viewport()->size();
    QImage image(view, QImage::Format_RGB32);
    const int width = planning::PlanningBoard::kLabels + days * widget.dayWidth();
    const int height =
        planning::PlanningBoard::kHeader + int(rows.size()) * planning::PlanningBoard::kRow;
    QImage all(width, height, QImage::Format_RGB32);
    Times one, whole, tiles, fill;
    for (int run = 0; run < runs; ++run) {
        // One viewport, at a place further down each run: what a scroll step repaints.
        QElapsedTimer t;
        t.start();
        {
            QPainter p(&image);
            widget.paintView(p, view, (run * 211) % std::max(1, width - view.width()),
                             (run * 1777) % std::max(1, height - view.height()));
        }
        one << ms(t);
        // Every row and every day at once, into one picture of the whole board.
        t.restart();
        {
            QPainter p(&all);
            widget.paintView(p, all.size(), 0, 0);
        }
        whole << ms(t);
        // What the whole picture costs before anything is drawn on it: filled white.
        t.restart();
        all.fill(Qt::white);
        fill << ms(t);
        // Every row and every day, viewport by viewport, as scrolling over all of it would.
        t.restart();
        for (int dy = 0; dy < height; dy += view.height() - planning::PlanningBoard::kHeader)
            for (int dx = 0; dx < width; dx += view.width() - planning::PlanningBoard::kLabels) {
                QPainter p(&image);
                widget.paintView(p, view, dx, dy);
            }
        tiles << ms(t);
    }
    out << QStringLiteral("viewport %1x%2, day width %3 px, board %4x%5 px\n")
               .arg(view.width())
               .arg(view.height())
               .arg(widget.dayWidth())
               .arg(width)
               .arg(height);
    report(out, "one viewport painted", one);
    report(out, "whole board painted at once (500 x 90)", whole);
    report(out, "whole board painted viewport by viewport", tiles);
    report(out, "part: filling the whole picture white", fill);
    out << QStringLiteral("peak memory: %1 MB\n").arg(bench::peakMb(), 0, 'f', 1);
    return 0;
}
