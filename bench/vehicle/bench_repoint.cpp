// Changing the registration of the vehicle with the most contracts, as the vehicle file saves
// it (the row posted, its private and company contracts and running costs re-pointed through
// the shared data sets, in one transaction), against the same change as four plain SQL UPDATEs
// in one transaction on the same connection. Each run changes the registration and back.
//   bench_repoint <file> [runs=9]
// The file is changed: give it a copy of bench_open_generate's file (bench/open). The two sides
// alternate, so a busy machine slows both alike.
#include "bench/common/timings.h"
#include "data/base.h"
#include "fleet/vehiclefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace {

using Times = bench::Timings<double>;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

int count(const QSqlDatabase &db, const QString &sql, const QString &mate)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(mate);
    if (!q.exec() || !q.next())
        fail(q.lastError().text());
    return q.value(0).toInt();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_repoint <file> [runs]\n");
        return 2;
    }
    const int runs = qMax(1, args.value(1, QStringLiteral("9")).toInt());
    QTextStream out(stdout);

    data::Base base;
    QString error;
    if (!base.open(args.first(), {}, &error))
        fail(error);
    QSqlDatabase db = base.database();
    QSqlQuery most(db);
    if (!most.exec(QStringLiteral("SELECT mate FROM CONTRAT_CLI GROUP BY mate "
                                  "ORDER BY COUNT(*) DESC LIMIT 1")) ||
        !most.next())
        fail(most.lastError().text());
    const QString a = most.value(0).toString();
    const QString b = a + QStringLiteral("'X"); // a quote, as a registration may hold
    const QString contracts = QStringLiteral("SELECT COUNT(*) FROM CONTRAT_CLI WHERE mate = ?");
    const int before = count(db, contracts, a);

    data::DataSet *v = base.vehicule;
    auto viaFile = [&](const QString &from, const QString &to) {
        if (!v->locate(QStringLiteral("mate"), from))
            fail(QStringLiteral("no vehicle ") + from);
        v->edit();
        QString why;
        if (!v->setValue(QStringLiteral("mate"), to, &why) ||
            !fleet::saveVehicle(&base, from, &why))
            fail(why);
    };
    auto plain = [&](const QString &from, const QString &to) {
        if (!db.transaction())
            fail(QStringLiteral("no transaction"));
        for (const char *sql : {"UPDATE vehicule SET mate = ? WHERE mate = ?",
                                "UPDATE CONTRAT_CLI SET mate = ? WHERE mate = ?",
                                "UPDATE contrat_soc SET mate = ? WHERE mate = ?",
                                "UPDATE Voiture_consomation SET cod_mat = ? WHERE cod_mat = ?"}) {
            QSqlQuery q(db);
            q.prepare(QString::fromLatin1(sql));
            q.addBindValue(to);
            q.addBindValue(from);
            if (!q.exec())
                fail(q.lastError().text());
        }
        if (!db.commit())
            fail(QStringLiteral("commit failed"));
    };

    Times fileTimes, plainTimes;
    QElapsedTimer t;
    for (int r = 0; r < runs; ++r) {
        t.start();
        viaFile(a, b);
        viaFile(b, a);
        fileTimes << t.nsecsElapsed() / 2e6;
        t.start();
        plain(a, b);
        plain(b, a);
        plainTimes << t.nsecsElapsed() / 2e6;
    }
    viaFile(a, b);
    if (count(db, contracts, b) != before || count(db, contracts, a) != 0)
        fail(QStringLiteral("the contracts did not follow"));
    viaFile(b, a);

    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    out << "vehicle " << a << ": " << before << " private contracts; "
        << base.contrat_cli->recordCount() << " private and " << base.contrat_soc->recordCount()
        << " company contracts, " << base.Consamation->recordCount() << " running costs\n";
    out << "vehicle file save: best " << fileTimes.best() << " ms, median " << fileTimes.median()
        << " ms\n";
    out << "plain SQL updates: best " << plainTimes.best() << " ms, median " << plainTimes.median()
        << " ms\n";
    out.setRealNumberPrecision(2);
    out << "ratio (best): " << fileTimes.best() / plainTimes.best() << "\n";
    out << "peak memory: " << bench::peakMb() << " MB\n";
    return 0;
}
