// A grouped list of 10 000 rows to PDF through the engine, against a plain QPdfWriter program
// that draws the same strings at the same places, and the time until the preview could show
// its first page.
#include "engine.h"
#include "render.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

using namespace reports;

namespace {

MemoryDataSet makeRows(int count)
{
    MemoryDataSet rows(QStringLiteral("Lignes"),
                       {"vehicule.mate", "cod_cont", "client", "dat_dep", "montant"});
    rows.reserve(count);
    const QStringList names = {"Benali Karim", "Haddad Samia", "Ouali Mourad", "Mansouri Lina",
                               "Belkacem Yacine", "Cherif Amina", "Zerrouki Nabil"};
    for (int i = 0; i < count; ++i) {
        const int vehicle = i * 80 / count; // rows arrive sorted by vehicle
        rows.addRow({QStringLiteral("%1-11%2-16").arg(10000 + vehicle * 37).arg(vehicle % 10),
                     QStringLiteral("24/%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                     names.at(i % names.size()), QDate(2024, 1, 1).addDays(i % 365),
                     2500.0 + (i % 17) * 350.25});
    }
    return rows;
}

// What the plain program draws: each string in its box, each line and frame.
void plainDraw(QPainter &p, const PreparedPage &page, double k)
{
    for (const PreparedElement &e : page.elements) {
        const QRectF r(e.rect.x() * k, e.rect.y() * k, e.rect.width() * k, e.rect.height() * k);
        if (e.kind == ElementKind::Line) {
            p.setPen(QPen(Qt::black, e.lineWidth * k));
            p.drawLine(r.topLeft(), r.bottomRight());
            continue;
        }
        if (e.fill.isValid())
            p.fillRect(r, e.fill);
        if (e.frame.sides) {
            p.setPen(QPen(Qt::black, e.frame.width * k));
            p.drawLine(e.frame.sides & FrameTop ? r.topLeft() : r.bottomLeft(),
                       e.frame.sides & FrameTop ? r.topRight() : r.bottomRight());
        }
        QFont f(e.style.family);
        f.setPointSizeF(e.style.size);
        f.setBold(e.style.bold);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(r.adjusted(0.8 * k, 0.8 * k, -0.8 * k, -0.8 * k),
                   int(e.style.align) | Qt::TextWordWrap, e.text);
    }
}

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const int rowCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;

    const MemoryDataSet rows = makeRows(rowCount);
    MemoryDataSet agence(QStringLiteral("Agence"), {"nom_com"});
    agence.addRow({"AUTO ATLAS"});
    ReportTemplate t;
    QString error;
    if (!loadTemplate(QStringLiteral(BENCH_TEMPLATE), &t, &error)) {
        out << error << "\n";
        return 1;
    }
    QTemporaryDir dir;

    // warm the font caches so neither side pays for them
    {
        PreparedReport warm;
        MemoryDataSet few = makeRows(50);
        prepareReport(t, {&few, &agence}, &warm, &error);
        writePdf(warm, dir.filePath("warm.pdf"));
    }

    QElapsedTimer timer;
    timer.start();
    PreparedReport firstPageReport;
    prepareReport(t, {&rows, &agence}, &firstPageReport, &error);
    const qint64 prepareMs = timer.elapsed();
    const QImage firstPage = renderPageImage(firstPageReport.pages.front(), 1.0);
    const qint64 firstPageMs = timer.elapsed();

    timer.restart();
    PreparedReport report;
    if (!prepareReport(t, {&rows, &agence}, &report, &error)) {
        out << error << "\n";
        return 1;
    }
    if (!writePdf(report, dir.filePath("engine.pdf"), &error)) {
        out << error << "\n";
        return 1;
    }
    const qint64 engineMs = timer.elapsed();

    // the plain program: same strings, same places, straight onto a QPdfWriter
    timer.restart();
    {
        QPdfWriter writer(dir.filePath("plain.pdf"));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        const double k = 1200 / 25.4;
        for (size_t i = 0; i < report.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            plainDraw(p, report.pages[i], k);
        }
    }
    const qint64 plainMs = timer.elapsed();

    out << "rows: " << rowCount << ", pages: " << report.pages.size() << "\n";
    out << "engine (prepare + PDF): " << engineMs << " ms\n";
    out << "plain QPdfWriter:       " << plainMs << " ms\n";
    out << "ratio engine / plain:   " << QString::number(double(engineMs) / qMax<qint64>(1, plainMs), 'f', 2)
        << " (goal <= 2)\n";
    out << "prepare only:           " << prepareMs << " ms\n";
    out << "first page shown (prepare + paint page 1): " << firstPageMs << " ms = "
        << QString::number(double(firstPageMs) / qMax<qint64>(1, engineMs), 'f', 3)
        << " of the full PDF time (goal < 0.2)\n";
    out << "peak memory (ru_maxrss): " << QString::number(peakMb(), 'f', 1) << " MB\n";
    return firstPage.isNull() ? 1 : 0;
}
