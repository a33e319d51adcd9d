// The preview window over a prepared list: navigation, find, outline, editing before printing.
#include "engine.h"
#include "previewwindow.h"
#include "report_helpers.h"

#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

using namespace reports;

class PreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void findAndNavigate();
    void outlineListsPagesAndGroups();
    void editedTextReachesTheReport();

private:
    PreparedReport m_report;
};

void PreviewTest::initTestCase()
{
    const FixtureData data = loadFixtureData(QStringLiteral("grouped_list.json"));
    ReportTemplate t;
    QString error;
    QVERIFY(loadTemplate(fixturePath("grouped_list.fr3"), &t, &error));
    QVERIFY(prepareReport(t, data.sets, &m_report, &error));
    QCOMPARE(m_report.pages.size(), size_t(2));
}

void PreviewTest::findAndNavigate()
{
    PreviewWindow window(m_report);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *pageBox = window.findChild<QSpinBox *>("pageBox");
    QVERIFY(pageBox);
    QCOMPARE(pageBox->maximum(), 2);
    QCOMPARE(pageBox->value(), 1);

    QVERIFY(window.findNext(QStringLiteral("total GÉNÉRAL")));
    QCOMPARE(pageBox->value(), 2);
    // the next search wraps round to the first match again
    QVERIFY(window.findNext(QStringLiteral("total général")));
    QCOMPARE(pageBox->value(), 2);
    QVERIFY(!window.findNext(QStringLiteral("absent du document")));

    window.goToPage(0);
    QCOMPARE(pageBox->value(), 1);
    if (qEnvironmentVariableIsSet("AUTELIA_PREVIEW_SHOT"))
        window.grab().save(qEnvironmentVariable("AUTELIA_PREVIEW_SHOT"));
}

void PreviewTest::outlineListsPagesAndGroups()
{
    PreviewWindow window(m_report);
    auto *outline = window.findChild<QTreeWidget *>("outline");
    QVERIFY(outline);
    QCOMPARE(outline->topLevelItemCount(), 2);
    QTreeWidgetItem *first = outline->topLevelItem(0);
    QCOMPARE(first->childCount(), 3); // the three vehicles start on page 1
    QCOMPARE(first->child(1)->text(0), QStringLiteral("98765-113-09"));
}

void PreviewTest::editedTextReachesTheReport()
{
    PreviewWindow window(m_report);
    const auto &elements = window.report().pages[1].elements;
    int index = -1;
    for (int i = 0; i < int(elements.size()); ++i) {
        if (elements[i].name == QLatin1String("GrandTotal"))
            index = i;
    }
    QVERIFY(index >= 0);
    window.setElementText(1, index, QStringLiteral("Total corrigé"));
    QCOMPARE(textsOf(window.report(), "GrandTotal"), QStringList{"Total corrigé"});
    QVERIFY(window.findNext(QStringLiteral("corrigé")));
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
