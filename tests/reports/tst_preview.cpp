// The preview window over a prepared list: navigation, find, outline, editing before printing.
#include "engine.h"
#include "previewwindow.h"
#include "report_helpers.h"

#include "ui/prompts.h"
#include <QAction>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>

using namespace reports;

class PreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void findAndNavigate();
    void outlineListsPagesAndGroups();
    void editedTextReachesTheReport();
    void showsFirstSheetBeforeTheEnd();
    void closingStopsThePreparation();
    void arrowsFollowTheReadingDirection_data();
    void arrowsFollowTheReadingDirection();
    void pdfExportGoesThroughPrompts();
    void openingRefusesWhatIsNotAFile();

private:
    // Filled once by initTestCase from the grouped_list fixture and read by each test that builds
    // a PreviewWindow(m_report); the two preparation tests start from an empty PreparedReport
    // instead.
    PreparedReport m_report;
};

// Runs once before the test slots, so every test sees the same prepared report.
void PreviewTest::initTestCase()
{
    const FixtureData data = loadFixtureData(QStringLiteral("grouped_list.json"));
    ReportTemplate t;
    QString error;
    QVERIFY(loadTemplate(fixturePath("grouped_list.fr3"), &t, &error));
    QVERIFY(prepareReport(t, data.sets, &m_report, &error));
    // The page count and outline checks below assume exactly two sheets, so the fixture is pinned
    // here.
    QCOMPARE(m_report.pages.size(), size_t(2));
}

void PreviewTest::findAndNavigate()
{
    PreviewWindow window(m_report);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *pageBox = window.findChild<QSpinBox *>("pageBox");
    QVERIFY(pageBox);
    // The spin box counts sheets from 1, so two sheets give a maximum of 2 and the window opens on
    // value 1.
    QCOMPARE(pageBox->maximum(), 2);
    QCOMPARE(pageBox->value(), 1);

    // The query is upper case but still matches, so the test expects find to ignore case. The
    // first match lies on the second sheet.
    QVERIFY(window.findNext(QStringLiteral("total GÉNÉRAL")));
    QCOMPARE(pageBox->value(), 2);
    // the next search wraps round to the first match again
    QVERIFY(window.findNext(QStringLiteral("total général")));
    QCOMPARE(pageBox->value(), 2);
    QVERIFY(!window.findNext(QStringLiteral("absent du document")));

    // goToPage takes a 0-based index while the spin box shows 1-based numbers: index 0 shows as 1.
    window.goToPage(0);
    QCOMPARE(pageBox->value(), 1);
    // When the variable names a file, a screenshot of the window on its first sheet is saved
    // there; this does not affect the outcome.
    if (qEnvironmentVariableIsSet("AUTELIA_PREVIEW_SHOT"))
        window.grab().save(qEnvironmentVariable("AUTELIA_PREVIEW_SHOT"));
}

void PreviewTest::outlineListsPagesAndGroups()
{
    PreviewWindow window(m_report);
    auto *outline = window.findChild<QTreeWidget *>("outline");
    QVERIFY(outline);
    // One top-level item per sheet; its children are the groups that start on that sheet.
    QCOMPARE(outline->topLevelItemCount(), 2);
    QTreeWidgetItem *first = outline->topLevelItem(0);
    QCOMPARE(first->childCount(), 3); // the three vehicles start on page 1
    QCOMPARE(first->child(1)->text(0), QStringLiteral("98765-113-09"));
}

void PreviewTest::editedTextReachesTheReport()
{
    PreviewWindow window(m_report);
    const auto &elements = window.report().pages[1].elements;
    // Stays -1 if no element is named GrandTotal. The loop has no break, so a later match
    // overwrites an earlier one and the last match wins.
    int index = -1;
    for (int i = 0; i < int(elements.size()); ++i) {
        if (elements[i].name == QLatin1String("GrandTotal"))
            index = i;
    }
    QVERIFY(index >= 0);
    // The arguments are a 0-based sheet index (1 is the second sheet) and the element's index in
    // that sheet's elements vector.
    window.setElementText(1, index, QStringLiteral("Total corrigé"));
    // textsOf gathers every GrandTotal in the report, so a single entry shows the text was
    // replaced, not added.
    QCOMPARE(textsOf(window.report(), "GrandTotal"), QStringList{"Total corrigé"});
    // Find has to search the edited text, not the text as it was prepared.
    QVERIFY(window.findNext(QStringLiteral("corrigé")));
}

// Preparation through the window: what the window shows at the first complete sheet.
void PreviewTest::showsFirstSheetBeforeTheEnd()
{
    const FixtureData data = loadFixtureData(QStringLiteral("grouped_list.json"));
    ReportTemplate t;
    QString error;
    QVERIFY(loadTemplate(fixturePath("grouped_list.fr3"), &t, &error));
    PreviewWindow window(PreparedReport{});
    auto *pageBox = window.findChild<QSpinBox *>("pageBox");
    auto *pdf = window.findChild<QAction *>("actionPdf");
    QList<int> shownAt, paintedAt;
    // Connected before preparation starts, so paints that happen during preparation are recorded.
    connect(window.pageView(), &PageView::pagePainted, this, [&](int page) { paintedAt << page; });
    bool pdfEnabledMeanwhile = true;
    QStringList footersMeanwhile;
    // The preparer receives the window's own pageFinished hook and has to call it from
    // PrepareOptions::pageFinished. The hook's boolean return value is passed back to the engine.
    const bool ok = PreviewWindow::prepareWhileShowing(
        window,
        [&](PreparedReport *out, std::function<bool(int)> pageFinished, QString *e) {
            PrepareOptions options;
            options.pageFinished = [&, pageFinished](int pages) {
                // The window's hook runs first, so the state recorded below is the state after the
                // window has taken in the sheet.
                const bool go = pageFinished(pages);
                if (pages == 1) {
                    // Both the page view and the spin box should offer only the single finished
                    // sheet: 1 and 1.
                    shownAt << window.pageView()->pageCount() << pageBox->maximum();
                    pdfEnabledMeanwhile = pdf->isEnabled();
                    // The footers of the report as it is being filled. Only the "Page 1 / " prefix
                    // is checked, since the total is not pinned while sheets are still coming.
                    footersMeanwhile = textsOf(*out, "PageNo");
                }
                return go;
            };
            return prepareReport(t, data.sets, out, e, options);
        },
        &error);
    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(shownAt, (QList<int>{1, 1}));
    QVERIFY(paintedAt.contains(0)); // painted while the second sheet was still to come
    // Export stayed disabled while preparation was running.
    QVERIFY(!pdfEnabledMeanwhile);
    QVERIFY(footersMeanwhile.first().startsWith(QStringLiteral("Page 1 / ")));
    QCOMPARE(window.pageView()->pageCount(), 2);
    QCOMPARE(pageBox->maximum(), 2);
    QVERIFY(pdf->isEnabled());
    // Once preparation ends, the footers carry the final total of 2.
    QCOMPARE(textsOf(window.report(), "PageNo"), (QStringList{"Page 1 / 2", "Page 2 / 2"}));
    QCOMPARE(window.findChild<QTreeWidget *>("outline")->topLevelItemCount(), 2);
}

void PreviewTest::closingStopsThePreparation()
{
    const FixtureData data = loadFixtureData(QStringLiteral("grouped_list.json"));
    ReportTemplate t;
    QString error;
    QVERIFY(loadTemplate(fixturePath("grouped_list.fr3"), &t, &error));
    PreviewWindow window(PreparedReport{});
    int calls = 0;
    const bool ok = PreviewWindow::prepareWhileShowing(
        window,
        [&](PreparedReport *out, std::function<bool(int)> pageFinished, QString *e) {
            PrepareOptions options;
            options.pageFinished = [&, pageFinished](int pages) {
                ++calls;
                // Closing from inside the first sheet's callback stands in for the user closing
                // the window mid-preparation.
                window.reject(); // the user closes the preview
                return pageFinished(pages);
            };
            return prepareReport(t, data.sets, out, e, options);
        },
        &error);
    // A false result with an empty error marks the stop as a cancellation rather than a failure
    // with a message. calls being 1 shows no later sheet was reported.
    QVERIFY(!ok);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(calls, 1);
}

void PreviewTest::arrowsFollowTheReadingDirection_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    // In right-to-left layout the glyphs swap, so "previous" points right and "next" points left.
    QTest::newRow("left to right") << int(Qt::LeftToRight) << "◀"
                                   << "▶";
    QTest::newRow("right to left") << int(Qt::RightToLeft) << "▶"
                                   << "◀";
}

void PreviewTest::arrowsFollowTheReadingDirection()
{
    QFETCH(int, direction);
    QFETCH(QString, previous);
    QFETCH(QString, next);
    // The direction is set only around construction, so the window is expected to read it when it
    // is built.
    QApplication::setLayoutDirection(Qt::LayoutDirection(direction));
    PreviewWindow window(m_report);
    // Restored at once so the next data row and later tests start from left to right.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(window.findChild<QAction *>("actionPrevious")->text(), previous);
    QCOMPARE(window.findChild<QAction *>("actionNext")->text(), next);
}

void PreviewTest::pdfExportGoesThroughPrompts()
{
    QTemporaryDir dir;
    // ScriptedPrompts answers the window's file and message prompts; the guard installs it only
    // for this scope. Queued files are used in order, one per trigger.
    ui::ScriptedPrompts prompts;
    const ui::PromptsGuard guard(&prompts);
    prompts.files << dir.filePath("liste") << dir.filePath("absent/liste.pdf");
    PreviewWindow window(m_report);
    auto *pdf = window.findChild<QAction *>("actionPdf");
    pdf->trigger();
    // The first answer has no suffix, yet liste.pdf must exist. More than 1000 bytes rules out an
    // empty or truncated file.
    QVERIFY(QFileInfo(dir.filePath("liste.pdf")).size() > 1000); // the suffix is added
    // No "Impossible" error text may have been shown for the first export.
    QVERIFY(prompts.texts().filter("Impossible").isEmpty());
    pdf->trigger(); // into a folder that does not exist
    // The second queued path is in a missing folder, so the last prompt must be a message, not a
    // crash or a silent failure.
    QCOMPARE(prompts.asked.last().kind, QStringLiteral("message"));
}

// A pipe chosen in "Ouvrir" would block the window on open; a folder is no report either.
void PreviewTest::openingRefusesWhatIsNotAFile()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.atr");
    // mkfifo returns 0 on success. Mode 0600 gives the owner read and write access.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ui::ScriptedPrompts prompts;
    const ui::PromptsGuard guard(&prompts);
    // One answer per loop pass: first the pipe, then the temporary folder itself.
    prompts.files << pipe << dir.path();
    PreviewWindow window(m_report);
    auto *open = window.findChild<QAction *>("actionOpen");
    for (int i = 0; i < 2; ++i) {
        open->trigger();
        QCOMPARE(prompts.asked.last().kind, QStringLiteral("message"));
        QVERIFY2(prompts.asked.last().text.contains("pas un fichier ordinaire"),
                 qPrintable(prompts.asked.last().text));
    }
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
