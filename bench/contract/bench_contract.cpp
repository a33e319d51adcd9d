// bench_contract <agency file> [runs]: the steps of opening, saving and printing a contract
// on a copy of an agency-scale data file (see bench_open_generate), each timed alone.
#include "common/timings.h"
#include "data/base.h"
#include "data/reportadapter.h"
#include "rental/contractstore.h"
#include "reports/reportjob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// The daily amount the user types in the contract window: a contract is not saved without it.
bool withDailyAmount(data::DataSet *work, QString *error)
{
    // The row must be in edit before setValue. Posting stops at the first failing step, leaving
    // its message in `error`.
    work->edit();
    return work->setValue(QStringLiteral("mon_loc"), 2500, error) && work->post(error);
}

// Returns milliseconds as a fraction, e.g. 2,500,000 ns gives 2.5.
double timed(const std::function<void()> &step)
{
    QElapsedTimer t;
    t.start();
    step();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the report layout measures text with fonts
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_contract <agency file> [runs]\n");
        return 2;
    }
    // Seven runs when no count is given.
    const int runs = args.size() > 2 ? args.at(2).toInt() : 7;
    // Contracts are saved into a copy in a temporary folder, so the file given on the command line
    // is left unchanged and the copy goes away when the program ends.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("bench.kvb"));
    if (!QFile::copy(args.at(1), copy)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(args.at(1)));
        return 1;
    }
    data::Base base;
    QString error;
    if (!base.open(copy, {}, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QDate today = QDate::currentDate();
    // Every contract is opened for the customer in the first client row.
    const QString customer =
        base.client->valueOfRow(0, base.client->fieldIndex(QStringLiteral("cod_cli"))).toString();
    // The agency data is wrapped once and reused by every print step.
    const data::DataSetReport agence(QStringLiteral("Agence"), base.Agence);
    bench::Timings<double> propose, vehicles, open, save, print;
    QString number, mate;
    for (int i = 0; i < runs; ++i) {
        propose << timed([&] {
            number = rental::proposeNumber(rental::storedNumbers(base.contrat_cli), today);
        });
        vehicles << timed([&] {
            const auto offered = rental::offeredVehicles(base.vehicule);
            // The vehicle is the first member of the first offered pair, or empty when nothing is
            // offered.
            mate = offered.isEmpty() ? QString() : offered.first().first;
        });
        open << timed([&] {
            QVariantMap row;
            // Only the time counts here; the found row and any error are ignored.
            rental::findOpenContract(&base, customer, &row, &error);
        });
        // Checked before the save step, since saving needs both a vehicle and a number; the
        // program ends with 1 otherwise.
        if (mate.isEmpty() || number.isEmpty()) {
            std::fprintf(stderr, "no vehicle or number left\n");
            return 1;
        }
        save << timed([&] {
            const rental::Opening o{
                customer, mate, today.startOfDay(), today.addDays(3).startOfDay(), 3, today};
            // The three steps stop at the first failure, whose message is printed, but the elapsed
            // time is still recorded for that run.
            if (!rental::prepareWorkRow(&base, rental::Side::Private, o, &error) ||
                !withDailyAmount(base.CONTRAT_cli_tmp, &error) ||
                !rental::saveContract(&base, rental::Side::Private, number, false, &error))
                std::fprintf(stderr, "%s\n", qPrintable(error));
        });
        print << timed([&] {
            // The print step times building the report data and preparing the layout from the
            // template. The prepared report is not sent anywhere.
            const auto cont =
                rental::contractReportData(&base, rental::Side::Private, number, &error);
            const auto cheff = rental::driverReportData(&base, QString(), &error);
            reports::PreparedReport report;
            if (!reports::prepareTemplateFile(
                    QStringLiteral(AUTELIA_SOURCE_DIR "/etat_fr/Contrat.fr3"),
                    reports::Variant::script(rental::driverScript(rental::Side::Private, false)),
                    {cont.get(), cheff.get(), &agence}, &report, &error))
                std::fprintf(stderr, "%s\n", qPrintable(error));
        });
    }
    // The counts are taken after all runs, so they include the contracts saved here.
    std::printf("%d private contracts, %d vehicles, %d runs\n", base.contrat_cli->allRowCount(),
                base.vehicule->allRowCount(), runs);
    auto line = [](const char *what, const bench::Timings<double> &t) {
        std::printf("%-40s best %8.2f ms   median %8.2f ms\n", what, t.best(), t.median());
    };
    line("number proposal", propose);
    line("vehicles offered", vehicles);
    line("open-contract check (SQL)", open);
    line("save (contract + vehicle, 1 transaction)", save);
    line("print data and layout (Contrat.fr3)", print);
    // The peak covers the whole process, including opening the file and every run.
    std::printf("peak memory %.1f MB\n", bench::peakMb());
    return 0;
}
