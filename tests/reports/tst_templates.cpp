// The shipped templates, laid out over a small fixed agency, against their golden dumps.
// AUTELIA_UPDATE_GOLDEN=1 rewrites the golden files after a deliberate layout change.
#include "report_helpers.h"
#include "reportjob.h"

#include "render.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;

// Data-driven checks of the templates under the source tree, resolved per language through
// resolveTemplatePath.
class TemplatesTest : public QObject
{
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
    void emptyAgencyStillPrints_data();
    void emptyAgencyStillPrints();
    void longestValuesStayInTheirBoxes_data();
    void longestValuesStayInTheirBoxes();
    void frenchAndArabicTwins();
};

void TemplatesTest::golden_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("templateName");
    // An empty name means the row uses no variant, and hiddenKind (0) is then unused.
    QTest::addColumn<QString>("hidden"); // element hidden by the variant
    QTest::addColumn<int>("hiddenKind");
    // Three rows per language, six in all. The language prefix keeps row names unique.
    for (const QString &lang : {QStringLiteral("FR"), QStringLiteral("AR")}) {
        QTest::newRow(qPrintable(lang + " agency sheet")) << lang << "Test.fr3"
                                                          << "" << 0;
        QTest::newRow(qPrintable(lang + " private, without driver"))
            << lang << "Contrat_virg.fr3"
            << "rich1" << int(ElementKind::RichText);
        QTest::newRow(qPrintable(lang + " company, with driver"))
            << lang << "Contrat_soc_vir.fr3"
            << "memo6" << int(ElementKind::Picture);
    }
}

void TemplatesTest::golden()
{
    QFETCH(QString, language);
    QFETCH(QString, templateName);
    QFETCH(QString, hidden);
    QFETCH(int, hiddenKind);
    QString error;
    const QString path =
        resolveTemplatePath(QStringLiteral(AUTELIA_SOURCE_DIR), language, templateName, &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    const Variant variant =
        hidden.isEmpty() ? Variant::none() : Variant::hideElement(hidden, ElementKind(hiddenKind));
    const FixtureData data = loadFixtureData(QStringLiteral("agence.json"));
    PreparedReport report;
    PrepareOptions options;
    // A fixed print date keeps the dump from depending on the day the test runs.
    options.printDate = QDate(2024, 3, 5);
    QVERIFY2(prepareTemplateFile(path, variant, data.sets, &report, &error, options),
             qPrintable(error));
    QCOMPARE(report.pages.size(), size_t(1));
    if (!hidden.isEmpty())
        QVERIFY(!hasElement(report, hidden));

    const QString dump = dumpPreparedReport(report);
    // Lower-case language plus the template's base name: "FR" with "Test.fr3" gives
    // golden/fr_Test.txt.
    const QString goldenPath = QStringLiteral(AUTELIA_SOURCE_DIR "/tests/reports/golden/%1_%2.txt")
                                   .arg(language.toLower(), QFileInfo(templateName).baseName());
    QFile golden(goldenPath);
    // In update mode the dump is written and the row returns before any comparison, so it passes.
    if (qEnvironmentVariableIsSet("AUTELIA_UPDATE_GOLDEN")) {
        QVERIFY(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(dump.toUtf8());
        return;
    }
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(goldenPath));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = dump.split(QLatin1Char('\n'));
    // Comparing line by line makes a failure report the first differing line instead of two whole
    // dumps. The sizes are compared afterwards, so extra or missing trailing lines still fail.
    for (int i = 0; i < qMin(expected.size(), actual.size()); ++i)
        QCOMPARE(actual.at(i), expected.at(i));
    QCOMPARE(actual.size(), expected.size());
}

void TemplatesTest::emptyAgencyStillPrints_data()
{
    // Reuses the six golden rows; only language and templateName are fetched, and the other
    // columns are ignored.
    golden_data();
}

// The blank forms print with an agency table that has no row yet.
void TemplatesTest::emptyAgencyStillPrints()
{
    QFETCH(QString, language);
    QFETCH(QString, templateName);
    QString error;
    const QString path =
        resolveTemplatePath(QStringLiteral(AUTELIA_SOURCE_DIR), language, templateName, &error);
    const FixtureData data = loadFixtureData(QStringLiteral("agence_empty.json"));
    PreparedReport report;
    QVERIFY2(prepareTemplateFile(path, Variant::none(), data.sets, &report, &error),
             qPrintable(error));
    QCOMPARE(report.pages.size(), size_t(1));
    // The agency name is taken from AgName or Val_nom_com, depending on the template.
    const QStringList names =
        textsOf(report, QStringLiteral("AgName")) + textsOf(report, QStringLiteral("Val_nom_com"));
    // A single empty entry means exactly one element carries either name across the sheet and it
    // prints blank.
    QCOMPARE(names, QStringList{QString()});
}

void TemplatesTest::longestValuesStayInTheirBoxes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("data");
    for (const QString &name : {QStringLiteral("Test.fr3"), QStringLiteral("Contrat_virg.fr3"),
                                QStringLiteral("Contrat_soc_vir.fr3")}) {
        // Three rows per template, nine in all: the Arabic templates run with both the Latin and
        // the Arabic fixture.
        QTest::newRow(qPrintable("FR " + name)) << "FR" << name << "agence_max.json";
        QTest::newRow(qPrintable("AR " + name + ", Latin values"))
            << "AR" << name << "agence_max.json";
        QTest::newRow(qPrintable("AR " + name + ", Arabic values"))
            << "AR" << name << "agence_max_ar.json";
    }
}

// The agency filled up to its columns' sizes: every word of the PDF's text layer lies inside
// the box of a text element of its sheet. pdftotext gives a word the height of its font's
// bounding box, far taller than the letters in the Arabic faces, so a word counts as inside
// when its whole width and the middle of its height are.
void TemplatesTest::longestValuesStayInTheirBoxes()
{
    QFETCH(QString, language);
    QFETCH(QString, templateName);
    QFETCH(QString, data);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QString error;
    const QString path =
        resolveTemplatePath(QStringLiteral(AUTELIA_SOURCE_DIR), language, templateName, &error);
    const FixtureData fixture = loadFixtureData(data);
    PreparedReport report;
    QVERIFY2(prepareTemplateFile(path, Variant::none(), fixture.sets, &report, &error),
             qPrintable(error));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("max.pdf"));
    QVERIFY2(writePdf(report, pdf, &error), qPrintable(error));
    if (qEnvironmentVariableIsSet("AUTELIA_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("AUTELIA_KEEP_PDF") + QLatin1Char('/') + language +
                             QLatin1Char('_') + QFileInfo(data).baseName() + QLatin1Char('_') +
                             QFileInfo(templateName).baseName() + QStringLiteral(".pdf"));
    QProcess process;
    // -bbox writes HTML with one word element per word and its box in PDF points; "-" sends it to
    // standard output.
    process.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Waits up to 30 seconds for pdftotext to finish.
    QVERIFY(process.waitForFinished(30000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Captures xMin, yMin, xMax and yMax, then the word's text.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Millimetres per PDF point, about 0.353: a coordinate of 72 pt becomes 25.4 mm, the unit used
    // by the element rectangles.
    const double mm = 25.4 / 72;
    int words = 0;
    // Only the first sheet is checked. The golden test expects these templates to lay out on one
    // sheet.
    const PreparedPage &page = report.pages.front();
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QRectF box(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                         QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm));
        ++words;
        bool inside = false;
        for (const PreparedElement &e : page.elements) {
            // Allows 0.3 mm of slack on every side of the element's box.
            const QRectF r = e.rect.adjusted(-0.3, -0.3, 0.3, 0.3);
            // Only Memo and RichText count as text boxes. For example, a word with yMin 100 and
            // yMax 112 pt is placed by its middle, 106 pt or about 37.4 mm.
            if ((e.kind == ElementKind::Memo || e.kind == ElementKind::RichText) &&
                r.left() <= box.left() && box.right() <= r.right() && r.top() <= box.center().y() &&
                box.center().y() <= r.bottom())
                inside = true;
        }
        QVERIFY2(inside, qPrintable(QStringLiteral("« %1 » at %2,%3 %4x%5 mm is in no box")
                                        .arg(m.captured(5))
                                        .arg(box.x(), 0, 'f', 1)
                                        .arg(box.y(), 0, 'f', 1)
                                        .arg(box.width(), 0, 'f', 1)
                                        .arg(box.height(), 0, 'f', 1)));
    }
    // Requiring more than 20 words stops the test from passing with nothing checked, for example
    // if the text layer is empty or the pattern no longer matches.
    QVERIFY(words > 20);
}

// Each French template has its Arabic twin with the same pages, bands, data sets and elements.
void TemplatesTest::frenchAndArabicTwins()
{
    // Builds one lower-cased line per data set, band and element, with 1-based page numbers and
    // the band type as an int, so names that differ only in case still match.
    auto outline = [](const ReportTemplate &t) {
        QStringList out;
        for (const QString &ds : t.dataSetNames)
            out << QStringLiteral("dataset ") + ds.toLower();
        for (size_t p = 0; p < t.pages.size(); ++p) {
            for (const Band &b : t.pages[p].bands) {
                out << QStringLiteral("page %1 band %2 %3 %4")
                           .arg(p + 1)
                           .arg(int(b.type))
                           .arg(b.name.toLower(), b.dataSet.toLower());
                for (const Element &e : b.elements)
                    out << QStringLiteral("page %1 %2 %3 %4")
                               .arg(p + 1)
                               .arg(b.name.toLower(), elementKindName(e.kind), e.name.toLower());
            }
        }
        out.sort();
        return out;
    };
    // The French folder drives the loop, and each French template's Arabic twin is found through
    // resolveTemplatePath.
    const QDir fr(QStringLiteral(AUTELIA_SOURCE_DIR "/etat_fr"));
    const QStringList names = fr.entryList({QStringLiteral("*.fr3")}, QDir::Files);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        QString error;
        const QString arPath = resolveTemplatePath(QStringLiteral(AUTELIA_SOURCE_DIR),
                                                   QStringLiteral("AR"), name, &error);
        QVERIFY2(!arPath.isEmpty(), qPrintable(error));
        ReportTemplate french, arabic;
        QVERIFY2(loadTemplate(fr.filePath(name), &french, &error), qPrintable(error));
        QVERIFY2(loadTemplate(arPath, &arabic, &error), qPrintable(error));
        const QStringList a = outline(french), b = outline(arabic);
        // Containment is checked both ways, so the two sets of lines must be equal, though how
        // often a line is repeated is not compared.
        for (const QString &line : a)
            QVERIFY2(b.contains(line), qPrintable(name + QStringLiteral(": Arabic lacks ") + line));
        for (const QString &line : b)
            QVERIFY2(a.contains(line), qPrintable(name + QStringLiteral(": French lacks ") + line));
    }
}

QTEST_MAIN(TemplatesTest)
#include "tst_templates.moc"
