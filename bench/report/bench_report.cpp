// The report engine against plain QPainter drawing into the same kind of PDF, and the time a
// real preview window takes to show its first sheet.
//
//   bench_report [rows=10000] [runs=5] [agency rows=80000]
//
// The engine side lays the grouped contract list out and writes its PDF. The plain side draws
// the same strings at the same places with the same fonts, frames and lines straight onto a
// QPdfWriter, never clipped (Qt::TextDontClip). The two sides alternate, so a busy machine
// slows both alike; best and median are printed. The first sheet is timed from the call
// (template loading, window, layout) to the preview's paint of page 1, on the list and on an
// agency-scale list (three years of contracts).
#include "bench/common/timings.h"
#include "engine.h"
#include "previewwindow.h"
#include "render.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace reports;

namespace {

using Times = bench::Timings<qint64>;

MemoryDataSet makeRows(int count)
{
    MemoryDataSet rows(QStringLiteral("Lignes"),
                       {"vehicule.mate", "cod_cont", "client", "dat_dep", "montant"});
    rows.reserve(count);
    const QStringList names = {"Benali Karim",    "Haddad Samia", "Ouali Mourad",  "Mansouri Lina",
                               "Belkacem Yacine", "Cherif Amina", "Zerrouki Nabil"};
    const int vehicles = qMax(1, count / 125);
    for (int i = 0; i < count; ++i) {
        const int vehicle = int(qint64(i) * vehicles / count); // rows arrive sorted by vehicle
        rows.addRow({QStringLiteral("%1-11%2-16").arg(10000 + vehicle * 37).arg(vehicle % 10),
                     QStringLiteral("24/%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                     names.at(i % names.size()), QDate(2024, 1, 1).addDays(i % 365),
                     2500.0 + (i % 17) * 350.25});
    }
    return rows;
}

// What a plain program draws: each string in its box, never clipped, and each frame and line.
void plainDraw(QPainter &p, const PreparedPage &page, double k)
{
    const double pad = 0.8 * k;
    for (const PreparedElement &e : page.elements) {
        const QRectF r(e.rect.x() * k, e.rect.y() * k, e.rect.width() * k, e.rect.height() * k);
        if (e.kind == ElementKind::Line) {
            p.setPen(QPen(e.lineColor, e.lineWidth * k, e.lineStyle));
            p.drawLine(r.topLeft(), r.bottomRight());
            continue;
        }
        if (e.fill.isValid())
            p.fillRect(r, e.fill);
        if (e.frame.sides) {
            p.setPen(QPen(e.frame.color, e.frame.width * k, e.frame.style));
            if (e.frame.sides & FrameTop)
                p.drawLine(r.topLeft(), r.topRight());
            if (e.frame.sides & FrameBottom)
                p.drawLine(r.bottomLeft(), r.bottomRight());
            if (e.frame.sides & FrameLeft)
                p.drawLine(r.topLeft(), r.bottomLeft());
            if (e.frame.sides & FrameRight)
                p.drawLine(r.topRight(), r.bottomRight());
        }
        QFont f(e.style.family);
        f.setPointSizeF(e.style.size);
        f.setBold(e.style.bold);
        f.setItalic(e.style.italic);
        p.setFont(f);
        p.setPen(e.style.color);
        p.drawText(r.adjusted(pad, pad, -pad, -pad),
                   int(e.style.align) | Qt::TextWordWrap | Qt::TextDontClip, e.text);
    }
}

bool writePlainPdf(const PreparedReport &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&writer))
        return false;
    p.setRenderHint(QPainter::Antialiasing, true);
    const double k = 1200 / 25.4;
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        plainDraw(p, report.pages[i], k);
    }
    return p.end();
}

// From the call to the paint of page 1 in a real preview window; the window is then closed,
// which stops the layout.
qint64 firstSheetMs(const QList<const ReportDataSet *> &data)
{
    QElapsedTimer timer;
    timer.start();
    ReportTemplate t;
    QString error;
    if (!loadTemplate(QStringLiteral(BENCH_TEMPLATE), &t, &error))
        qFatal("%s", qPrintable(error));
    PreviewWindow window(PreparedReport{});
    qint64 painted = -1;
    QObject::connect(window.pageView(), &PageView::pagePainted, &window, [&](int page) {
        if (page == 0 && painted < 0) {
            painted = timer.elapsed();
            window.reject();
        }
    });
    PreviewWindow::prepareWhileShowing(
        window,
        [&](PreparedReport *out, std::function<bool(int)> pageFinished, QString *e) {
            PrepareOptions options;
            options.pageFinished = std::move(pageFinished);
            return prepareReport(t, data, out, e, options);
        },
        &error);
    return painted;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int rowCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int runs = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    const int agencyRows = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 80000;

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
    const QString enginePdf = dir.filePath("engine.pdf"), plainPdf = dir.filePath("plain.pdf");

    // the plain side draws what the engine laid out; fonts warmed for both
    PreparedReport laidOut;
    if (!prepareReport(t, {&rows, &agence}, &laidOut, &error)) {
        out << error << "\n";
        return 1;
    }
    writePdf(laidOut, dir.filePath("warm.pdf"));
    writePlainPdf(laidOut, dir.filePath("warm2.pdf"));
    const double memoryBefore = bench::peakMb();

    Times engine, plain, prepareOnly;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        for (int side = 0; side < 2; ++side) {
            if ((side + run) % 2 == 0) {
                timer.start();
                PreparedReport report;
                if (!prepareReport(t, {&rows, &agence}, &report, &error))
                    qFatal("%s", qPrintable(error));
                prepareOnly << timer.elapsed();
                if (!writePdf(report, enginePdf, &error))
                    qFatal("%s", qPrintable(error));
                engine << timer.elapsed();
            } else {
                timer.start();
                if (!writePlainPdf(laidOut, plainPdf))
                    qFatal("plain PDF failed");
                plain << timer.elapsed();
            }
        }
    }
    const double memoryAfterPdf = bench::peakMb();

    Times firstList, firstAgency;
    const MemoryDataSet agencyList = makeRows(agencyRows);
    for (int run = 0; run < runs; ++run) {
        firstList << firstSheetMs({&rows, &agence});
        firstAgency << firstSheetMs({&agencyList, &agence});
    }

    auto ratio = [](double a, double b) { return QString::number(a / qMax(1.0, b), 'f', 2); };
    out << "rows: " << rowCount << ", sheets: " << laidOut.pages.size() << ", runs: " << runs
        << " (alternating)\n";
    out << "PDF sizes: engine " << QFileInfo(enginePdf).size() / 1024 << " KB, plain "
        << QFileInfo(plainPdf).size() / 1024 << " KB\n";
    out << "                         best   median\n";
    out << "engine (prepare + PDF) " << qSetFieldWidth(7) << engine.best() << engine.median()
        << qSetFieldWidth(0) << " ms\n";
    out << "  of which preparation " << qSetFieldWidth(7) << prepareOnly.best()
        << prepareOnly.median() << qSetFieldWidth(0) << " ms\n";
    out << "plain QPainter to PDF  " << qSetFieldWidth(7) << plain.best() << plain.median()
        << qSetFieldWidth(0) << " ms\n";
    out << "ratio engine / plain   " << qSetFieldWidth(7) << ratio(engine.best(), plain.best())
        << ratio(engine.median(), plain.median()) << qSetFieldWidth(0) << "   (goal <= 1.5)\n";
    out << "first sheet painted, " << rowCount << " rows " << qSetFieldWidth(7) << firstList.best()
        << firstList.median() << qSetFieldWidth(0)
        << " ms = " << ratio(firstList.median(), engine.median())
        << " of the engine's median (goal <= 0.1)\n";
    out << "first sheet painted, " << agencyRows << " rows " << qSetFieldWidth(7)
        << firstAgency.best() << firstAgency.median() << qSetFieldWidth(0) << " ms (goal <= 100)\n";
    out << "peak memory (ru_maxrss): " << QString::number(memoryBefore, 'f', 1)
        << " MB after the first layout, " << QString::number(memoryAfterPdf, 'f', 1)
        << " MB after the PDF runs, " << QString::number(bench::peakMb(), 'f', 1)
        << " MB at the end\n";
    return 0;
}
