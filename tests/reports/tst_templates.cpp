// The shipped templates, laid out over a small fixed agency, against their golden dumps.
// AUTELIA_UPDATE_GOLDEN=1 rewrites the golden files after a deliberate layout change.
#include "report_helpers.h"
#include "reportjob.h"

#include <QtTest>

using namespace reports;

class TemplatesTest : public QObject
{
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
    void emptyAgencyStillPrints_data();
    void emptyAgencyStillPrints();
};

void TemplatesTest::golden_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("hidden"); // element hidden by the variant
    QTest::addColumn<int>("hiddenKind");
    for (const QString &lang : {QStringLiteral("FR"), QStringLiteral("AR")}) {
        QTest::newRow(qPrintable(lang + " agency sheet")) << lang << "Test.fr3" << "" << 0;
        QTest::newRow(qPrintable(lang + " private, without driver"))
            << lang << "Contrat_virg.fr3" << "rich1" << int(ElementKind::RichText);
        QTest::newRow(qPrintable(lang + " company, with driver"))
            << lang << "Contrat_soc_vir.fr3" << "memo6" << int(ElementKind::Picture);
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
    const Variant variant = hidden.isEmpty() ? Variant::none()
                                             : Variant::hideElement(hidden, ElementKind(hiddenKind));
    const FixtureData data = loadFixtureData(QStringLiteral("agence.json"));
    PreparedReport report;
    PrepareOptions options;
    options.printDate = QDate(2024, 3, 5);
    QVERIFY2(prepareTemplateFile(path, variant, data.sets, &report, &error, options),
             qPrintable(error));
    QCOMPARE(report.pages.size(), size_t(1));
    if (!hidden.isEmpty())
        QVERIFY(!hasElement(report, hidden));

    const QString dump = dumpPreparedReport(report);
    const QString goldenPath = QStringLiteral(AUTELIA_SOURCE_DIR "/tests/reports/golden/%1_%2.txt")
                                   .arg(language.toLower(), QFileInfo(templateName).baseName());
    QFile golden(goldenPath);
    if (qEnvironmentVariableIsSet("AUTELIA_UPDATE_GOLDEN")) {
        QVERIFY(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(dump.toUtf8());
        return;
    }
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(goldenPath));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = dump.split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(expected.size(), actual.size()); ++i)
        QCOMPARE(actual.at(i), expected.at(i));
    QCOMPARE(actual.size(), expected.size());
}

void TemplatesTest::emptyAgencyStillPrints_data()
{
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
    const QStringList names = textsOf(report, QStringLiteral("AgName")) +
                              textsOf(report, QStringLiteral("Val_nom_com"));
    QCOMPARE(names, QStringList{QString()});
}

QTEST_MAIN(TemplatesTest)
#include "tst_templates.moc"
