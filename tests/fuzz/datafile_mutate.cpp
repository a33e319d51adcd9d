// A plain mutation run of the data-file entry point, for machines without the libFuzzer build:
// each run damages a seed file in one of several ways (bytes, a page zeroed or overwritten, a
// page number, a cut) and hands it to fuzz::datafileInput. Prints the runs, the slowest input
// and the time; a crash or a hang is the finding (the input is kept as last-input.kvb).
//   datafile_mutate <seed.kvb> <runs> [random seed]
#include "fuzz_targets.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <cstdio>

static void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const QStringList args = app.arguments();
    QFile seedFile(args.value(1));
    if (args.size() < 3 || !seedFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "usage: datafile_mutate <seed.kvb> <runs> [random seed]\n");
        return 2;
    }
    const QByteArray seed = seedFile.readAll();
    const qint64 runs = args.at(2).toLongLong();
    QRandomGenerator random(args.value(3, QStringLiteral("1")).toUInt());
    fuzz::initialize();
    constexpr int page = 4096;
    const int pages = int(seed.size() / page);
    qint64 slowest = 0, accepted = 0;
    QElapsedTimer all;
    all.start();
    for (qint64 run = 0; run < runs; ++run) {
        QByteArray bytes = seed;
        const int kinds = 1 + int(random.bounded(3));
        for (int k = 0; k < kinds; ++k) {
            const int at = int(random.bounded(qint64(bytes.size())));
            switch (random.bounded(6)) {
            case 0: // a few bytes
                for (int i = 0; i < 1 + int(random.bounded(16)) && at + i < bytes.size(); ++i)
                    bytes[at + i] = char(random.generate());
                break;
            case 1: // a page zeroed
                bytes.replace(at / page * page, page, QByteArray(page, '\0'));
                break;
            case 2: // a page of noise
                for (int i = at / page * page; i < at / page * page + page && i < bytes.size(); ++i)
                    bytes[i] = char(random.generate());
                break;
            case 3: { // a page number pointing elsewhere
                const quint32 to = quint32(random.bounded(pages + 3));
                for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
                    bytes[at + i] = char(to >> (24 - 8 * i));
                break;
            }
            case 4: // cut short
                bytes.truncate(at);
                break;
            default: // one page copied over another
                if (pages > 1)
                    bytes.replace(int(random.bounded(pages)) * page, page,
                                  seed.mid(int(random.bounded(pages)) * page, page));
                break;
            }
        }
        QFile last(QStringLiteral("last-input.kvb"));
        if (last.open(QIODevice::WriteOnly))
            last.write(bytes);
        last.close();
        QElapsedTimer one;
        one.start();
        accepted += fuzz::datafileInput(bytes) ? 1 : 0;
        slowest = std::max(slowest, one.elapsed());
    }
    QFile::remove(QStringLiteral("last-input.kvb"));
    std::printf("%lld runs, %lld accepted, slowest %lld ms, %lld s in all\n", runs, accepted,
                slowest, all.elapsed() / 1000);
    return 0;
}
