#include "data/reportadapter.h"
#include "fixture_helpers.h"
#include "parties/agencywindow.h"
#include "reports/printing.h"
#include "ui/prompts.h"
#include "widgets/editors.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::Prompts;
using ui::ScriptedPrompts;

namespace {

// Every text the prepared report prints, in page order.
QStringList printedTexts(const reports::PreparedReport &report)
{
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

private:
    void openBase();
    void openWindow();
    QLineEdit *field(const char *column) const;
    QPushButton *button(const char *name) const;
    QVariant stored(const QString &column) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testdata::DataFile> m_file;
    std::unique_ptr<data::Base> m_base;
    std::unique_ptr<parties::AgencyWindow> m_window;
    std::unique_ptr<data::DataSetReport> m_agenceReport;
    ScriptedPrompts m_prompts;
    std::unique_ptr<ui::PromptsGuard> m_guard;
};

void TestAgencyWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<testdata::DataFile>(m_dir->filePath(QStringLiteral("AGENCE.kvb")));
    QVERIFY(m_file->ok());
    m_prompts = ScriptedPrompts();
    m_guard = std::make_unique<ui::PromptsGuard>(&m_prompts);
}

void TestAgencyWindow::cleanup()
{
    reports::setPreviewHandler({});
    if (m_agenceReport)
        reports::unregisterGlobalDataSet(m_agenceReport.get());
    m_agenceReport.reset();
    m_window.reset();
    m_base.reset();
    m_guard.reset();
    m_file.reset();
    m_dir.reset();
}

void TestAgencyWindow::openBase()
{
    m_window.reset();
    m_base = std::make_unique<data::Base>();
    QString error;
    QVERIFY2(m_base->open(m_file->path(), {}, &error), qPrintable(error));
}

void TestAgencyWindow::openWindow()
{
    m_window = std::make_unique<parties::AgencyWindow>(m_base.get());
    QCOMPARE(m_window->objectName(), QStringLiteral("TForm21"));
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

QLineEdit *TestAgencyWindow::field(const char *column) const
{
    return m_window->field(QString::fromLatin1(column));
}

QPushButton *TestAgencyWindow::button(const char *name) const
{
    return m_window->findChild<QPushButton *>(QString::fromLatin1(name));
}

QVariant TestAgencyWindow::stored(const QString &column) const
{
    return m_file->scalar(QStringLiteral("SELECT \"%1\" FROM Agence").arg(column));
}

void TestAgencyWindow::firstSaveCreatesTheRow()
{
    openBase();
    openWindow();
    QTest::keyClicks(field("nom_com"), QStringLiteral("SAHEL AUTO"));
    QCOMPARE(m_base->Agence->state(), data::DataSet::Insert);
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QCOMPARE(m_prompts.texts(), QStringList{QStringLiteral("Changements ont été enregistrés")});
    QCOMPARE(m_file->count(QStringLiteral("Agence")), 1);
    QCOMPARE(stored(QStringLiteral("nom_com")).toString(), QStringLiteral("SAHEL AUTO"));
    // No logo was ever loaded: the column stays empty.
    QVERIFY(stored(QStringLiteral("log")).isNull());

    // Opening the window again shows it, also over a fresh reading of the file.
    openWindow();
    QCOMPARE(field("nom_com")->text(), QStringLiteral("SAHEL AUTO"));
    openBase();
    openWindow();
    QCOMPARE(field("nom_com")->text(), QStringLiteral("SAHEL AUTO"));
    // A second save changes the one row.
    QTest::keyClicks(field("NOM_com1"), QStringLiteral("LOCATION"));
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QCOMPARE(m_file->count(QStringLiteral("Agence")), 1);
    QCOMPARE(stored(QStringLiteral("NOM_com1")).toString(), QStringLiteral("LOCATION"));
}

void TestAgencyWindow::quitDropsTyping()
{
    QVERIFY(
        m_file->insert(QStringLiteral("Agence"), {{"nom_com", "SAHEL"}, {"TEL", "023-45-67-89"}}));
    openBase();
    openWindow();
    QLineEdit *name = field("nom_com");
    QCOMPARE(name->text(), QStringLiteral("SAHEL"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("AUTRE"));
    QCOMPARE(m_base->Agence->state(), data::DataSet::Edit);
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_base->Agence->state(), data::DataSet::Browse);
    QCOMPARE(stored(QStringLiteral("nom_com")).toString(), QStringLiteral("SAHEL"));
    QCOMPARE(m_base->Agence->value(QStringLiteral("nom_com")).toString(), QStringLiteral("SAHEL"));
    QVERIFY(m_prompts.asked.isEmpty());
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
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ed_") + order.at(i));
    }
    QCOMPARE(m_file->count(QStringLiteral("Agence")), 0);
    QTest::keyClicks(field("MOB1"), QStringLiteral("0661987654"));
    QTest::keyClick(field("MOB1"), Qt::Key_Return);
    QCOMPARE(m_file->count(QStringLiteral("Agence")), 1);
    QCOMPARE(stored(QStringLiteral("MOB1")).toString(), QStringLiteral("0661-98-76-54"));
    QCOMPARE(m_prompts.texts(), QStringList{QStringLiteral("Changements ont été enregistrés")});
}

void TestAgencyWindow::masksTakeDigitsOnly()
{
    openBase();
    openWindow();
    QTest::keyClicks(field("NIF"), QStringLiteral("12ab34"));
    QTest::keyClicks(field("TEL"), QStringLiteral("023456789"));
    QTest::keyClicks(field("RC"), QStringLiteral("16B-123")); // free text
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QCOMPARE(stored(QStringLiteral("NIF")).toString(), QStringLiteral("1234"));
    QCOMPARE(stored(QStringLiteral("TEL")).toString(), QStringLiteral("023-45-67-89"));
    QCOMPARE(stored(QStringLiteral("RC")).toString(), QStringLiteral("16B-123"));
    // An untouched masked field stays empty rather than holding its dashes.
    QVERIFY(stored(QStringLiteral("MOB")).toString().isEmpty());
}

void TestAgencyWindow::logoReachesTheRowOnlyWhenSaved()
{
    QVERIFY(m_file->insert(QStringLiteral("Agence"), {{"nom_com", "SAHEL"}}));
    const QString bmp = m_dir->filePath(QStringLiteral("logo.bmp"));
    const QByteArray bytes = testdata::bmpBytes(40, 20);
    QVERIFY(testdata::writeFile(bmp, bytes));
    const QString cwd = QDir::currentPath();
    openBase();
    openWindow();

    m_prompts.files = {bmp};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.size(), 1);
    QCOMPARE(m_prompts.asked.first().kind, QStringLiteral("open"));
    QVERIFY(m_prompts.asked.first().text.contains(QStringLiteral("*.bmp")));
    QCOMPARE(m_window->logo()->bytes(), bytes);
    QCOMPARE(QDir::currentPath(), cwd);
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QVERIFY(stored(QStringLiteral("log")).isNull());
    QVERIFY(m_base->Agence->value(QStringLiteral("log")).isNull());

    // Loaded and saved: the bitmap bytes go into `log`, `log1` is left alone.
    openWindow();
    QVERIFY(m_window->logo()->bytes().isEmpty());
    m_prompts.files = {bmp};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QCOMPARE(stored(QStringLiteral("log")).toByteArray(), bytes);
    QVERIFY(stored(QStringLiteral("log1")).isNull());

    // A file that is not a picture is refused and the logo stays.
    const QString text = m_dir->filePath(QStringLiteral("notes.bmp"));
    QVERIFY(testdata::writeFile(text, "not a bitmap"));
    m_prompts.files = {text};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.last().icon, Prompts::Icon::Error);
    QCOMPARE(m_window->logo()->bytes(), bytes);
}

void TestAgencyWindow::previewShowsTheRowAsTyped()
{
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), QStringLiteral("FR"));
    QVERIFY(m_file->insert(QStringLiteral("Agence"),
                           {{"nom_com", "SAHEL"}, {"log", testdata::bmpBytes()}}));
    openBase();
    // The main window hands the agency row to every template; here the test does.
    m_agenceReport =
        std::make_unique<data::DataSetReport>(QStringLiteral("Agence"), m_base->Agence);
    reports::registerGlobalDataSet(m_agenceReport.get());
    QList<reports::PreparedReport> shown;
    reports::setPreviewHandler([&](const reports::PreparedReport &r) { shown << r; });
    openWindow();

    QTest::keyClicks(field("ADR"), QStringLiteral("12 RUE DIDOUCHE"));
    QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
    QVERIFY2(m_prompts.asked.isEmpty(), qPrintable(m_prompts.texts().join(u'\n')));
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

QTEST_MAIN(TestAgencyWindow)
#include "tst_agencywindow.moc"
