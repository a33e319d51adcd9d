// One test row per folder of tests/reports/cases: the template (template.fr3, or template.ref
// naming a shipped template), its data (data.json) and the expected dump (expected.txt).
// An expected.txt that starts with "error: " expects the preparation to fail with a message
// containing the rest of its first line. A pdftext.txt lists lines that the PDF's text layer
// must hold after NFKC normalisation. AUTELIA_UPDATE_GOLDEN=1 rewrites the expected dumps.
#include "engine.h"
#include "render.h"
#include "report_helpers.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;

class CasesTest : public QObject
{
    Q_OBJECT
private slots:
    void cases_data();
    void cases();
};

static QString casesFolder()
{
    return QStringLiteral(AUTELIA_SOURCE_DIR "/tests/reports/cases");
}

static QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void CasesTest::cases_data()
{
    QTest::addColumn<QString>("folder");
    const QStringList names = QDir(casesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // An empty or missing cases folder fails here instead of passing with no rows.
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << QDir(casesFolder()).filePath(name);
}

void CasesTest::cases()
{
    QFETCH(QString, folder);
    const QDir dir(folder);
    QString templatePath = dir.filePath(QStringLiteral("template.fr3"));
    // Without template.fr3, the trimmed content of template.ref is taken as a path relative to the
    // source tree.
    if (!QFileInfo::exists(templatePath))
        templatePath = QStringLiteral(AUTELIA_SOURCE_DIR "/") +
                       readText(dir.filePath(QStringLiteral("template.ref"))).trimmed();
    FixtureData data = loadFixtureData(dir.filePath(QStringLiteral("data.json")));
    const QString expected = readText(dir.filePath(QStringLiteral("expected.txt")));

    ReportTemplate t;
    QString error;
    PreparedReport report;
    PrepareOptions options;
    // A fixed print date keeps printed dates in the dump the same from run to run.
    options.printDate = QDate(2024, 3, 5);
    // prepareReport runs only when loadTemplate succeeded, and either failure leaves its message
    // in error.
    const bool ok = loadTemplate(templatePath, &t, &error) &&
                    prepareReport(t, data.sets, &report, &error, options);
    if (expected.startsWith(QLatin1String("error: "))) {
        QVERIFY2(!ok, "the preparation should have failed");
        // mid(7) drops the seven characters of "error: ", so for "error: no band\nmore" the
        // message must contain "no band".
        const QString part = expected.mid(7).section(QLatin1Char('\n'), 0, 0).trimmed();
        QVERIFY2(error.contains(part), qPrintable(error));
        return;
    }
    QVERIFY2(ok, qPrintable(error));

    // nothing lies outside its sheet
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const PreparedPage &page = report.pages[p];
        // Every element rect must lie in its sheet, widened by 0.01 on each side so that rounding
        // at the edges still passes.
        const QRectF sheet(0, 0, page.width, page.height);
        for (const PreparedElement &e : page.elements)
            QVERIFY2(sheet.adjusted(-0.01, -0.01, 0.01, 0.01).contains(e.rect),
                     qPrintable(QStringLiteral("%1 off sheet %2").arg(e.name).arg(p + 1)));
    }

    const QString dump = dumpPreparedReport(report);
    // With the variable set, the dump replaces expected.txt and no comparison is made.
    if (qEnvironmentVariableIsSet("AUTELIA_UPDATE_GOLDEN")) {
        QFile out(dir.filePath(QStringLiteral("expected.txt")));
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(dump.toUtf8());
    } else {
        const QStringList want = expected.split(QLatin1Char('\n'));
        const QStringList got = dump.split(QLatin1Char('\n'));
        // Comparing line by line reports the first differing line instead of the whole dump. The
        // size check afterwards catches extra or missing lines.
        for (int i = 0; i < qMin(want.size(), got.size()); ++i)
            QCOMPARE(got.at(i), want.at(i));
        QCOMPARE(got.size(), want.size());
    }

    const QString pdfText = readText(dir.filePath(QStringLiteral("pdftext.txt")));
    // A missing pdftext.txt reads as empty, so the PDF check runs only for cases that have one.
    if (pdfText.isEmpty())
        return;
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("case.pdf"));
    QVERIFY2(writePdf(report, pdf, &error), qPrintable(error));
    QProcess process;
    process.start(pdftotext,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // The extraction gets 60 seconds, and a timeout fails the row.
    QVERIFY(process.waitForFinished(60000));
    // NFKC on both sides maps compatibility forms, such as ligatures, to their plain letters
    // before searching.
    const QString text = QString::fromUtf8(process.readAllStandardOutput())
                             .normalized(QString::NormalizationForm_KC);
    // Each non-empty line, trimmed, must appear somewhere in the extracted text, in any order.
    for (const QString &line : pdfText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString want = line.trimmed().normalized(QString::NormalizationForm_KC);
        QVERIFY2(text.contains(want), qPrintable(want + QStringLiteral(" not in:\n") + text));
    }
}

QTEST_MAIN(CasesTest)
#include "tst_cases.moc"
