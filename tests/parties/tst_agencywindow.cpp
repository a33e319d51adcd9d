/*
 * Drives the agency window through its widgets over a data file prepared by WindowFixture, then
 * checks what reached the stored Agence row, the in-memory data set and the scripted prompts. init
 * gives each test a fresh fixture; openBase reopens the data from the file, and openWindow builds
 * a new window over the current base, so reopening shows what was really saved. cleanup clears the
 * report hooks one test installs before the fixture is torn down, so no later test inherits them.
 */
#include "data/reportadapter.h"
#include "parties/agencywindow.h"
#include "reports/printing.h"
#include "ui/prompts.h"
#include "widgets/editors.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using ui::Prompts;
using ui::ScriptedPrompts;

namespace {

// Every text the prepared report prints, in page order.
QStringList printedTexts(const reports::PreparedReport &report)
{
    // Empty texts are left out; pages and elements keep their order.
    QStringList out;
    for (const reports::PreparedPage &page : report.pages)
        for (const reports::PreparedElement &e : page.elements)
            if (!e.text.isEmpty())
                out << e.text;
    return out;
}

} // namespace

class TestAgencyWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstSaveCreatesTheRow();
    void quitDropsTyping();
    void enterInMobile2Saves();
    void masksTakeDigitsOnly();
    void logoReachesTheRowOnlyWhenSaved();
    void previewShowsTheRowAsTyped();
    void returnTermsAreSaved();

private:
    void openBase();
    void openWindow();
    QLineEdit *field(const char *column) const;
    QPushButton *button(const char *name) const;
    QVariant stored(const QString &column) const;

    testwin::WindowFixture fx;
    std::unique_ptr<parties::AgencyWindow> m_window;
    // Registered globally only while set; cleanup unregisters it before it is destroyed.
    std::unique_ptr<data::DataSetReport> m_agenceReport;
};

void TestAgencyWindow::init()
{
    QVERIFY(fx.setUp());
}

void TestAgencyWindow::cleanup()
{
    // Cleared first: the preview test's handler refers to a list local to that test, which no
    // longer exists.
    reports::setPreviewHandler({});
    if (m_agenceReport)
        reports::unregisterGlobalDataSet(m_agenceReport.get());
    m_agenceReport.reset();
    // The window is destroyed before the fixture it was built over is torn down.
    m_window.reset();
    fx.tearDown();
}

void TestAgencyWindow::openBase()
{
    // The old window was built over the base about to be replaced, so it goes first.
    m_window.reset();
    QVERIFY(fx.openBase());
}

void TestAgencyWindow::openWindow()
{
    m_window = std::make_unique<parties::AgencyWindow>(fx.base());
    // The window must keep this object name.
    QCOMPARE(m_window->objectName(), QStringLiteral("TForm21"));
    QVERIFY(fx.show(m_window.get(), QSize()));
}

QLineEdit *TestAgencyWindow::field(const char *column) const
{
    return m_window->field(QString::fromLatin1(column));
}

QPushButton *TestAgencyWindow::button(const char *name) const
{
    return testwin::button(m_window.get(), name);
}

QVariant TestAgencyWindow::stored(const QString &column) const
{
    // Reads the column straight from the file, bypassing the window and the data set; the column
    // name is quoted as an identifier.
    return fx.file().scalar(QStringLiteral("SELECT \"%1\" FROM Agence").arg(column));
}

void TestAgencyWindow::firstSaveCreatesTheRow()
{
    openBase();
    openWindow();
    QTest::keyClicks(field("nom_com"), QStringLiteral("SAHEL AUTO"));
    // Typing into an empty table puts the data set into Insert.
    QCOMPARE(fx.base()->Agence->state(), data::DataSet::Insert);
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    // cxButton1 saves; exactly one message is shown, the confirmation.
    QCOMPARE(fx.prompts.texts(), QStringList{QStringLiteral("Changements ont été enregistrés")});
    QCOMPARE(fx.file().count(QStringLiteral("Agence")), 1);
    QCOMPARE(stored(QStringLiteral("nom_com")).toString(), QStringLiteral("SAHEL AUTO"));
    // No logo was ever loaded: the column stays empty.
    QVERIFY(stored(QStringLiteral("log")).isNull());

    // Opening the window again shows it, also over a fresh reading of the file.
    openWindow();
    QCOMPARE(field("nom_com")->text(), QStringLiteral("SAHEL AUTO"));
    // Reopened over a fresh reading of the file, so the name shown comes from the file, not from
    // memory.
    openBase();
    openWindow();
    QCOMPARE(field("nom_com")->text(), QStringLiteral("SAHEL AUTO"));
    // A second save changes the one row.
    QTest::keyClicks(field("NOM_com1"), QStringLiteral("LOCATION"));
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    // The second save updates the one row instead of adding another.
    QCOMPARE(fx.file().count(QStringLiteral("Agence")), 1);
    QCOMPARE(stored(QStringLiteral("NOM_com1")).toString(), QStringLiteral("LOCATION"));
}

void TestAgencyWindow::quitDropsTyping()
{
    QVERIFY(fx.file().insert(QStringLiteral("Agence"),
                             {{"nom_com", "SAHEL"}, {"TEL", "023-45-67-89"}}));
    openBase();
    openWindow();
    QLineEdit *name = field("nom_com");
    QCOMPARE(name->text(), QStringLiteral("SAHEL"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("AUTRE"));
    QCOMPARE(fx.base()->Agence->state(), data::DataSet::Edit);
    // The scripted answer to the leave question is to discard.
    fx.prompts.leaves = {ui::Prompts::Leave::Discard};
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(fx.base()->Agence->state(), data::DataSet::Browse);
    // Neither the file nor the data set keeps the typed replacement.
    QCOMPARE(stored(QStringLiteral("nom_com")).toString(), QStringLiteral("SAHEL"));
    QCOMPARE(fx.base()->Agence->value(QStringLiteral("nom_com")).toString(),
             QStringLiteral("SAHEL"));
    // Dropped only after the one question before leaving, answered "Ne pas enregistrer".
    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(fx.prompts.asked.first().kind, QStringLiteral("leave"));
}

void TestAgencyWindow::enterInMobile2Saves()
{
    openBase();
    openWindow();
    QTest::keyClicks(field("nom_com"), QStringLiteral("SAHEL"));
    // Enter walks the fields in order and saves from "Mobile2".
    const QStringList order = {"nom_com", "NOM_com1", "NOM",    "PREN",    "ADR",     "NIF",
                               "RC",      "NIS",      "WILAYA", "cod_act", "Lib_act", "N_artr",
                               "Agenc",   "ccp",      "TEL",    "FAX",     "MOB",     "MOB1"};
    field("nom_com")->setFocus();
    // Each Return moves focus to the next column in the list, whose editor is named "ed_" plus the
    // column.
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ed_") + order.at(i));
    }
    // Walking the fields saves nothing until Return in MOB1.
    QCOMPARE(fx.file().count(QStringLiteral("Agence")), 0);
    QTest::keyClicks(field("MOB1"), QStringLiteral("0661987654"));
    QTest::keyClick(field("MOB1"), Qt::Key_Return);
    QCOMPARE(fx.file().count(QStringLiteral("Agence")), 1);
    // The mask groups the digits: "0661987654" is stored as "0661-98-76-54".
    QCOMPARE(stored(QStringLiteral("MOB1")).toString(), QStringLiteral("0661-98-76-54"));
    QCOMPARE(fx.prompts.texts(), QStringList{QStringLiteral("Changements ont été enregistrés")});
}

void TestAgencyWindow::masksTakeDigitsOnly()
{
    openBase();
    openWindow();
    QTest::keyClicks(field("NIF"), QStringLiteral("12ab34"));
    QTest::keyClicks(field("TEL"), QStringLiteral("023456789"));
    QTest::keyClicks(field("RC"), QStringLiteral("16B-123")); // free text
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    // Letters typed into NIF are dropped: "12ab34" is stored as "1234"; TEL gets dashes,
    // "023456789" becoming "023-45-67-89".
    QCOMPARE(stored(QStringLiteral("NIF")).toString(), QStringLiteral("1234"));
    QCOMPARE(stored(QStringLiteral("TEL")).toString(), QStringLiteral("023-45-67-89"));
    QCOMPARE(stored(QStringLiteral("RC")).toString(), QStringLiteral("16B-123"));
    // An untouched masked field stays empty rather than holding its dashes.
    QVERIFY(stored(QStringLiteral("MOB")).toString().isEmpty());
}

void TestAgencyWindow::logoReachesTheRowOnlyWhenSaved()
{
    QVERIFY(fx.file().insert(QStringLiteral("Agence"), {{"nom_com", "SAHEL"}}));
    const QString bmp = fx.dirPath(QStringLiteral("logo.bmp"));
    // A 40 by 20 bitmap, written to the test folder.
    const QByteArray bytes = testdata::bmpBytes(40, 20);
    QVERIFY(testdata::writeFile(bmp, bytes));
    const QString cwd = QDir::currentPath();
    openBase();
    openWindow();

    fx.prompts.files = {bmp};
    // cxButton4 asks for a file; the scripted prompts answer with this path.
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(fx.prompts.asked.first().kind, QStringLiteral("open"));
    QVERIFY(fx.prompts.asked.first().text.contains(QStringLiteral("*.bmp")));
    QCOMPARE(m_window->logo()->bytes(), bytes);
    // Choosing the file leaves the current directory as it was.
    QCOMPARE(QDir::currentPath(), cwd);
    // Leaving after only loading a logo stores nothing: both the file and the data set still have
    // a null `log`.
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QVERIFY(stored(QStringLiteral("log")).isNull());
    QVERIFY(fx.base()->Agence->value(QStringLiteral("log")).isNull());

    // Loaded and saved: the bitmap bytes go into `log`, `log1` is left alone.
    openWindow();
    // A new window starts with no logo, although the previous one had loaded it.
    QVERIFY(m_window->logo()->bytes().isEmpty());
    fx.prompts.files = {bmp};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QCOMPARE(stored(QStringLiteral("log")).toByteArray(), bytes);
    // Only `log` receives the bitmap; `log1` stays null.
    QVERIFY(stored(QStringLiteral("log1")).isNull());

    // A file that is not a picture is refused and the logo stays.
    const QString text = fx.dirPath(QStringLiteral("notes.bmp"));
    QVERIFY(testdata::writeFile(text, "not a bitmap"));
    fx.prompts.files = {text};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    // A file that is not a picture raises an error prompt, and the previously loaded bytes remain.
    QCOMPARE(fx.prompts.asked.last().icon, Prompts::Icon::Error);
    QCOMPARE(m_window->logo()->bytes(), bytes);
}

void TestAgencyWindow::previewShowsTheRowAsTyped()
{
    // Points the report code at the source tree, where the agency template is found.
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), QStringLiteral("FR"));
    QVERIFY(fx.file().insert(QStringLiteral("Agence"),
                             {{"nom_com", "SAHEL"}, {"log", testdata::bmpBytes()}}));
    openBase();
    // The main window hands the agency row to every template; here the test does.
    m_agenceReport =
        std::make_unique<data::DataSetReport>(QStringLiteral("Agence"), fx.base()->Agence);
    // Makes the Agence data set available to the template.
    reports::registerGlobalDataSet(m_agenceReport.get());
    QList<reports::PreparedReport> shown;
    // Previews are collected into `shown` instead of being displayed.
    reports::setPreviewHandler([&](const reports::PreparedReport &r) { shown << r; });
    openWindow();

    QTest::keyClicks(field("ADR"), QStringLiteral("12 RUE DIDOUCHE"));
    QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
    // Previewing asks no question at all.
    QVERIFY2(fx.prompts.asked.isEmpty(), qPrintable(fx.prompts.texts().join(u'\n')));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("Fiche agence"));
    const QStringList texts = printedTexts(shown.first());
    QVERIFY(texts.contains(QStringLiteral("SAHEL")));
    QVERIFY(texts.contains(QStringLiteral("12 RUE DIDOUCHE")));
    bool logo = false;
    for (const reports::PreparedElement &e : shown.first().pages.front().elements)
        logo = logo || (e.name == QLatin1String("log") && !e.image.isNull());
    QVERIFY(logo);
    // Previewing saves nothing.
    QVERIFY(stored(QStringLiteral("ADR")).isNull());
}

// The grace hours and the litre's price that the return proposes its charges with.
void TestAgencyWindow::returnTermsAreSaved()
{
    openBase();
    openWindow();
    // The grace hours and litre price are typed as text and stored as numbers.
    QTest::keyClicks(field("heu_gra"), QStringLiteral("2"));
    QTest::keyClicks(field("pri_lit"), QStringLiteral("45.62"));
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QCOMPARE(stored(QStringLiteral("heu_gra")).toInt(), 2);
    QCOMPARE(stored(QStringLiteral("pri_lit")).toDouble(), 45.62);
}

QTEST_MAIN(TestAgencyWindow)
#include "tst_agencywindow.moc"
