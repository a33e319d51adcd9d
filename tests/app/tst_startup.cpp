/*
 * Checks the start-up path: reading and applying the language file, the window that rewrites it,
 * the data folder chooser, the order of start-up modals, the main window's layout and recount
 * timer, and the blank contract prints. init turns on the test mode of QStandardPaths and clears
 * QSettings, makes a temporary program folder, and installs scripted prompts and a fake shell.
 * cleanup undoes every global a test may change: shell, preview handler, prompts, translators,
 * layout direction and default locale. Tests that need data folders call makeProgramFolder first.
 */
#include "app/folderswindow.h"
#include "app/language.h"
#include "app/languagewindow.h"
#include "app/mainwindow.h"
#include "data/safety.h"
#include "fixture_helpers.h"
#include "reports/printing.h"
#include "shell_helpers.h"
#include "startup_helpers.h"
#include "ui/prompts.h"
#include "widgets/shell.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

using ui::Prompts;
using ui::ScriptedPrompts;

namespace {

// A French text of the Arabic catalogue that has a translation, with its context; preferably
// "Quitter". Empty while the catalogue holds none.
QPair<QString, QString> translatedText()
{
    QFile ts(QStringLiteral(AUTELIA_SOURCE_DIR "/i18n/autelia_ar.ts"));
    if (!ts.open(QIODevice::ReadOnly))
        return {};
    // The XML is read in order. A context's name element comes before its messages, and each
    // message's source and translation are kept until the message end tag.
    QXmlStreamReader xml(&ts);
    QString context, source, translation;
    bool finished = false;
    QPair<QString, QString> first;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            // Only a translation with no type attribute counts as finished. Any type value
            // excludes it.
            finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            translation = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // The text must translate to something other than itself, so the later translate call
            // can tell a loaded catalogue from none. Quitter is returned at once; otherwise the
            // first such message is kept.
            if (finished && !translation.isEmpty() && translation != source) {
                if (source == QLatin1String("Quitter"))
                    return {context, source};
                if (first.first.isEmpty())
                    first = {context, source};
            }
            // The translation is cleared for each message, so a message without one is not judged
            // by the previous message's text.
            translation.clear();
        }
    }
    return first;
}

void removeTranslators()
{
    // Only translators parented to the application are found. Each is removed and deleted, so the
    // next test starts untranslated.
    for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void languageFile_data();
    void languageFile();
    void languageWindow_data();
    void languageWindow();

    void chooserOpens_data();
    void chooserOpens();
    void chooserCreatesAndDuplicates();
    void chooserRefusesBadFiles();
    void chooserQuit();
    void chooserTakesDroppedFiles();

    void startUpSequence_data();
    void startUpSequence();
    void mainWindowLayout();
    void timerRecounts();
    void blankContracts_data();
    void blankContracts();

private:
    // Program folder: Data with two sound data folders and a file that is not one.
    void makeProgramFolder();
    // The chooser's list of data files, one top-level item per file name.
    QTreeWidget *fileList(QWidget *w) const
    {
        return w->findChild<QTreeWidget *>(QStringLiteral("LMDShellList2"));
    }
    QPushButton *button(QWidget *w, const char *name) const
    {
        return w->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // A fresh temporary program folder for each test, removed in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    ScriptedPrompts m_prompts;
    // Installs m_prompts as the prompts for as long as it lives. cleanup resets it before the
    // folder goes.
    std::unique_ptr<ui::PromptsGuard> m_guard;
    // Records what the windows ask of the shell: the file name shown, how many times it was armed,
    // and how many times the program ended.
    FakeShell m_shell;
};

void TestStartUp::init()
{
    // The chooser offers the folder opened last: each test starts with nothing remembered.
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_program = m_dir->path();
    // Fresh objects drop the queued answers and records of the previous test. The guard is built
    // after the reset, so it points at the new prompts.
    m_prompts = ScriptedPrompts();
    m_guard = std::make_unique<ui::PromptsGuard>(&m_prompts);
    m_shell = FakeShell();
    widgets::Shell::install(&m_shell);
}

void TestStartUp::cleanup()
{
    widgets::Shell::install(nullptr);
    reports::setPreviewHandler({});
    m_guard.reset();
    m_dir.reset();
    removeTranslators();
    // Left-to-right layout and a French default locale are set back because the language tests
    // change both.
    qApp->setLayoutDirection(Qt::LeftToRight);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestStartUp::makeProgramFolder()
{
    // location.NEW is made as a proper data file and copied into Data as A.kvb and B.kvb. JUNK.kvb
    // gets plain text, so the chooser has two folders it can open and one it must refuse.
    QVERIFY(QDir(m_program).mkpath(QStringLiteral("Data")));
    {
        testdata::DataFile tpl(m_program + QStringLiteral("/location.NEW"));
        QVERIFY(tpl.ok());
    }
    for (const char *name : {"A.kvb", "B.kvb"})
        QVERIFY(QFile::copy(m_program + QStringLiteral("/location.NEW"),
                            m_program + QStringLiteral("/Data/") + QString::fromLatin1(name)));
    QVERIFY(testdata::writeFile(m_program + QStringLiteral("/Data/JUNK.kvb"), "not a data file"));
}

void TestStartUp::languageFile_data()
{
    // A null content writes no LAN.DLL, while the empty row writes a zero-byte file; both fail to
    // read. Only the first line counts, with CR LF stripped. A code with no translation (EN, or
    // lowercase ar) reads fine but applies none and keeps French.
    QTest::addColumn<QByteArray>("content"); // null: no LAN.DLL
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("localised");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("locale");

    QTest::newRow("FR") << QByteArray("FR\r\n") << true << "FR" << true << Qt::LeftToRight
                        << "fr_FR";
    QTest::newRow("AR, further lines ignored")
        << QByteArray("AR\nFR\n") << true << "AR" << true << Qt::RightToLeft << "ar_DZ";
    QTest::newRow("missing") << QByteArray() << false << "" << false << Qt::LeftToRight << "";
    QTest::newRow("empty") << QByteArray("") << false << "" << false << Qt::LeftToRight << "";
    QTest::newRow("empty first line")
        << QByteArray("\nAR\n") << false << "" << false << Qt::LeftToRight << "";
    QTest::newRow("EN keeps French")
        << QByteArray("EN\n") << true << "EN" << false << Qt::LeftToRight << "fr_FR";
    QTest::newRow("codes are case-sensitive")
        << QByteArray("ar") << true << "ar" << false << Qt::LeftToRight << "fr_FR";
}

void TestStartUp::languageFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readable);
    QFETCH(QString, code);
    QFETCH(bool, localised);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, locale);

    if (!content.isNull())
        QVERIFY(testdata::writeFile(m_program + QStringLiteral("/LAN.DLL"), content));
    const QString catalogue = QStringLiteral(AUTELIA_DIST_DIR "/Kelvora_menu.i18n");
    // The catalogue is copied only when the build provides it, so the rows still run without it.
    if (QFileInfo::exists(catalogue))
        QVERIFY(QFile::copy(catalogue, m_program + u'/' + app::catalogueFileName()));

    const app::LanguageFile file = app::readLanguageFile(m_program);
    QCOMPARE(file.ok, readable);
    if (!readable) {
        QVERIFY(!file.error.isEmpty());
        return;
    }
    QCOMPARE(file.code, code);
    // The result of applyLanguage, and the layout direction and default locale it leaves, are
    // checked against the row.
    QCOMPARE(app::applyLanguage(m_program, file.code), localised);
    QCOMPARE(qApp->layoutDirection(), direction);
    QCOMPARE(QLocale().name(), locale);

    // The label keeps the file's text, not a translation of it.
    data::Base base;
    // The main window is built on a base that was never opened. Only its language label is
    // checked.
    app::MainWindow window(&base);
    window.setLanguageCode(file.code);
    QCOMPARE(window.languageCode(), code);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label1"))->text(), code);

    if (code != QLatin1String("AR"))
        return;
    const auto [context, source] = translatedText();
    // Skipped rather than failed when the .ts file holds no finished translation or no built
    // catalogue exists.
    if (context.isEmpty() || !QFileInfo::exists(catalogue))
        QSKIP("the catalogue holds no translation yet");
    const QString translated =
        QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData());
    QVERIFY2(translated != source, qPrintable(source));
}

void TestStartUp::languageWindow_data()
{
    // ended is the expected count of program ends on the fake shell. The Quitter row leaves the
    // original two-line file untouched.
    QTest::addColumn<QString>("picked"); // the language as listed; empty: "Quitter"
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("ended");

    QTest::newRow("Arabic") << "العربية" << true << QByteArray("AR\n") << 1;
    QTest::newRow("French") << "Français" << true << QByteArray("FR\n") << 1;
    QTest::newRow("Quitter") << "" << true << QByteArray("FR\nsecond line\n") << 0;
    QTest::newRow("not writable") << "العربية" << false << QByteArray() << 0;
}

void TestStartUp::languageWindow()
{
    QFETCH(QString, picked);
    QFETCH(bool, writable);
    QFETCH(QByteArray, expected);
    QFETCH(int, ended);

    // A folder in the way of LAN.DLL cannot be replaced, whoever runs the test.
    const QString lan = m_program + QStringLiteral("/LAN.DLL");
    if (writable)
        QVERIFY(testdata::writeFile(lan, "FR\nsecond line\n"));
    else
        QVERIFY(QDir(m_program).mkdir(QStringLiteral("LAN.DLL")));

    // The combo must list French first and preselected, then Arabic, each named in its own
    // language.
    app::LanguageWindow w(m_program);
    QCOMPARE(w.objectName(), QStringLiteral("FChoix_langue"));
    // The languages are named in themselves; nothing else can be written.
    QVERIFY(!w.combo()->isEditable());
    QCOMPARE(w.combo()->count(), 2);
    QCOMPARE(w.combo()->itemText(0), QStringLiteral("Français"));
    QCOMPARE(w.combo()->itemText(1), QStringLiteral("العربية"));
    QCOMPARE(w.combo()->currentText(), QStringLiteral("Français"));
    // The restart flag is global. It is cleared before and after the click, so only this row's
    // choice is seen.
    app::requestRestart(false);
    w.show();
    if (picked.isEmpty()) {
        // Button2 leaves without writing; Button1 writes the code of the picked language.
        QTest::mouseClick(button(&w, "Button2"), Qt::LeftButton);
    } else {
        w.combo()->setCurrentIndex(w.combo()->findText(picked));
        QTest::mouseClick(button(&w, "Button1"), Qt::LeftButton);
    }

    QCOMPARE(testdata::fileBytes(lan), expected);
    QCOMPARE(m_shell.ended, ended);
    // The program starts itself again once it has ended.
    QCOMPARE(app::restartRequested(), ended == 1);
    app::requestRestart(false);
    if (picked.isEmpty()) {
        QVERIFY(m_prompts.asked.isEmpty());
    } else if (writable) {
        QCOMPARE(m_prompts.asked.size(), 1);
        QCOMPARE(m_prompts.asked.first().title, QStringLiteral("Message"));
        QCOMPARE(m_prompts.asked.first().text, QStringLiteral("Redémarré le programme Autelia "));
        QCOMPARE(m_prompts.asked.first().icon, Prompts::Icon::Information);
    } else {
        // The error is shown, the old code stays, the program goes on.
        QCOMPARE(m_prompts.asked.size(), 1);
        // The write failed, so an error is shown and the window stays up.
        QCOMPARE(m_prompts.asked.first().icon, Prompts::Icon::Error);
        QVERIFY(w.isVisible());
    }
}

void TestStartUp::chooserOpens_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Ouvrir...") << false;
    QTest::newRow("double click") << true;
}

void TestStartUp::chooserOpens()
{
    // B.kvb is opened in two ways: selecting it and clicking cxButton1, or double-clicking it.
    QFETCH(bool, doubleClick);
    makeProgramFolder();
    data::Base base;
    app::FoldersWindow w(&base, m_program, app::FoldersWindow::Purpose::StartUp);
    QCOMPARE(w.objectName(), QStringLiteral("Fbases"));
    w.show();
    QTreeWidget *list = fileList(&w);
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown << list->topLevelItem(i)->text(0);
    // JUNK.kvb is listed like the others; it is refused only when opened.
    QCOMPARE(shown, (QStringList{"A.kvb", "B.kvb", "JUNK.kvb"}));
    // With nothing selected, open (cxButton1) and duplicate (cxButton3) are off, while new
    // (cxButton2) is on.
    QVERIFY(!button(&w, "cxButton1")->isEnabled());
    QVERIFY(!button(&w, "cxButton3")->isEnabled());
    QVERIFY(button(&w, "cxButton2")->isEnabled());

    // Item 1 is B.kvb, the second of the three names listed above.
    const QRect rect = list->visualItemRect(list->topLevelItem(1));
    if (doubleClick) {
        // A double click is a click followed by a second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    } else {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(button(&w, "cxButton1")->isEnabled());
        QVERIFY(button(&w, "cxButton3")->isEnabled());
        QTest::mouseClick(button(&w, "cxButton1"), Qt::LeftButton);
    }
    QVERIFY2(m_prompts.asked.isEmpty(), qPrintable(m_prompts.texts().join(u'\n')));
    QVERIFY(base.isOpen());
    QCOMPARE(QFileInfo(base.filePath()).fileName(), QStringLiteral("B.kvb"));
    // client and Tbale_charg are spot checks that the base's data sets are open too.
    QVERIFY(base.client->isOpen() && base.Tbale_charg->isOpen());
    QCOMPARE(m_shell.fileName, QStringLiteral("B.kvb"));
    QCOMPARE(m_shell.armed, 1);
    // The progress bar walked every component of the module.
    auto *progress = w.findChild<QProgressBar *>(QStringLiteral("cxProgressBar1"));
    // The bar's maximum is the number of components of the base, and it must reach it.
    QCOMPARE(progress->maximum(), int(base.components().size()));
    QCOMPARE(progress->value(), progress->maximum());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
    QVERIFY(!w.quitRequested());
}

void TestStartUp::chooserCreatesAndDuplicates()
{
    makeProgramFolder();
    data::Base base;
    app::FoldersWindow w(&base, m_program, app::FoldersWindow::Purpose::StartUp);
    w.show();
    // The list is re-read on every call because the chooser refreshes it after each create or
    // duplicate.
    const auto names = [&] {
        QStringList out;
        for (int i = 0; i < fileList(&w)->topLevelItemCount(); ++i)
            out << fileList(&w)->topLevelItem(i)->text(0);
        return out;
    };

    // New folder: made from the template, listed, not opened.
    m_prompts.inputs = {QStringLiteral("2019")};
    QTest::mouseClick(button(&w, "cxButton2"), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.size(), 1);
    QCOMPARE(m_prompts.asked.first().kind, QStringLiteral("input"));
    QCOMPARE(m_prompts.asked.first().title, QStringLiteral("Saisser le nom de dossie"));
    QCOMPARE(m_prompts.asked.first().text, QStringLiteral("Saisser le nom de dossie"));
    QVERIFY(names().contains(QStringLiteral("2019.kvb")));
    QCOMPARE(testdata::contentDump(m_program + QStringLiteral("/Data/2019.kvb")),
             testdata::contentDump(m_program + QStringLiteral("/location.NEW")));
    QVERIFY(!base.isOpen());
    QVERIFY(w.isVisible());

    // The same name again.
    m_prompts.asked.clear();
    m_prompts.inputs = {QStringLiteral("2019")};
    QTest::mouseClick(button(&w, "cxButton2"), Qt::LeftButton);
    // Two prompts this time: the name input, then the message that the folder exists, with an
    // empty title.
    QCOMPARE(m_prompts.asked.size(), 2);
    QCOMPARE(m_prompts.asked.last().title, QString());
    QCOMPARE(m_prompts.asked.last().text, QStringLiteral("Cette base de données existe déjà"));

    // A path instead of a name: refused with a message, nothing written anywhere.
    m_prompts.asked.clear();
    // Resolved from Data, "../evil" would land on evil.kvb in the program folder, so that file
    // must not exist.
    m_prompts.inputs = {QStringLiteral("../evil")};
    QTest::mouseClick(button(&w, "cxButton2"), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.last().icon, Prompts::Icon::Error);
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/evil.kvb")));

    // Cancelled input box: nothing happens.
    m_prompts.asked.clear();
    // With no input queued, the input box counts as cancelled. One prompt is asked, and the list
    // still has four files: A, B, JUNK and 2019.
    QTest::mouseClick(button(&w, "cxButton2"), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.size(), 1);
    QCOMPARE(names().size(), 4);

    // Duplicate: a checked copy of the selected folder; an existing name is left alone silently.
    QVERIFY(w.selectFile(QStringLiteral("A.kvb")));
    m_prompts.asked.clear();
    // COPIE names the first duplicate, and B names the second, which clashes with an existing
    // file.
    m_prompts.inputs = {QStringLiteral("COPIE"), QStringLiteral("B")};
    QTest::mouseClick(button(&w, "cxButton3"), Qt::LeftButton);
    QCOMPARE(testdata::contentDump(m_program + QStringLiteral("/Data/COPIE.kvb")),
             testdata::contentDump(m_program + QStringLiteral("/Data/A.kvb")));
    QVERIFY(data::verifyDataFile(m_program + QStringLiteral("/Data/COPIE.kvb")).ok());
    QVERIFY(names().contains(QStringLiteral("COPIE.kvb")));
    // B's bytes are kept, so the second duplicate can be shown to leave the file as it was.
    const QByteArray b = testdata::fileBytes(m_program + QStringLiteral("/Data/B.kvb"));
    QVERIFY(w.selectFile(QStringLiteral("A.kvb")));
    QTest::mouseClick(button(&w, "cxButton3"), Qt::LeftButton);
    QCOMPARE(testdata::fileBytes(m_program + QStringLiteral("/Data/B.kvb")), b);
    // asked is not cleared between the two duplicates, so 2 counts both name prompts and no
    // message came after the clash.
    QCOMPARE(m_prompts.asked.size(), 2); // the two name prompts, no message
    QVERIFY(!base.isOpen());
}

void TestStartUp::chooserRefusesBadFiles()
{
    makeProgramFolder();
    // JUNK's bytes are kept to show that refusing it does not rewrite it.
    const QByteArray junk = testdata::fileBytes(m_program + QStringLiteral("/Data/JUNK.kvb"));
    data::Base base;
    {
        app::FoldersWindow start(&base, m_program, app::FoldersWindow::Purpose::StartUp);
        start.show();
        QVERIFY(start.selectFile(QStringLiteral("JUNK.kvb")));
        QTest::mouseClick(button(&start, "cxButton1"), Qt::LeftButton);
        QCOMPARE(m_prompts.asked.size(), 1);
        QCOMPARE(m_prompts.asked.first().icon, Prompts::Icon::Error);
        QVERIFY(m_prompts.asked.first().text.contains(QStringLiteral("JUNK.kvb")));
        QVERIFY(start.isVisible());
        QVERIFY(!base.isOpen());
        // After the refusal the shell keeps the name it had before and was never armed.
        QCOMPARE(m_shell.fileName, QStringLiteral("125"));
        QCOMPARE(m_shell.armed, 0);
        // Escape does not leave the chooser at start-up.
        QTest::keyClick(&start, Qt::Key_Escape);
        QVERIFY(start.isVisible());
        QCOMPARE(testdata::fileBytes(m_program + QStringLiteral("/Data/JUNK.kvb")), junk);
        // Opening A here leaves a folder in use for the switching chooser below.
        QVERIFY(start.selectFile(QStringLiteral("A.kvb")));
        QTest::mouseClick(button(&start, "cxButton1"), Qt::LeftButton);
        QVERIFY(base.isOpen());
    }

    // Switching to a bad folder keeps the folder in use open.
    m_prompts.asked.clear();
    // A switching chooser on the base that already has A open.
    app::FoldersWindow change(&base, m_program, app::FoldersWindow::Purpose::Switch);
    change.show();
    QVERIFY(change.selectFile(QStringLiteral("JUNK.kvb")));
    QTest::mouseClick(button(&change, "cxButton1"), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.size(), 1);
    QVERIFY(change.isVisible());
    QVERIFY(base.isOpen());
    QCOMPARE(QFileInfo(base.filePath()).fileName(), QStringLiteral("A.kvb"));
    QVERIFY(base.client->isOpen());
    QCOMPARE(m_shell.fileName, QStringLiteral("A.kvb"));
    // Escape leaves a switching chooser with the folder in use.
    QTest::keyClick(&change, Qt::Key_Escape);
    QVERIFY(!change.isVisible());
    QVERIFY(base.isOpen());
}

void TestStartUp::chooserQuit()
{
    makeProgramFolder();
    data::Base base;
    app::FoldersWindow w(&base, m_program, app::FoldersWindow::Purpose::StartUp);
    w.show();
    // "Ouvrir..." without a selection, as the double-click path can reach it.
    w.openSelected();
    QCOMPARE(m_prompts.texts(), QStringList{QStringLiteral("Dossier non trovier.. Crée dossier")});
    QTest::mouseClick(button(&w, "cxButton5"), Qt::LeftButton);
    QVERIFY(w.quitRequested());
    QVERIFY(!w.isVisible());
    QVERIFY(!base.isOpen());
}

void TestStartUp::startUpSequence_data()
{
    // Both rows expect the chooser, and they differ only in the language written and the direction
    // it gives.
    QTest::addColumn<QByteArray>("content"); // null: no LAN.DLL
    QTest::addColumn<bool>("chooserShown");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    QTest::newRow("FR") << QByteArray("FR\n") << true << Qt::LeftToRight;
    QTest::newRow("AR") << QByteArray("AR\n") << true << Qt::RightToLeft;
}

// The window is built first, then LAN.DLL is read as it is shown, the splash passes and the
// chooser comes; its texts follow the language read.
void TestStartUp::startUpSequence()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, chooserShown);
    QFETCH(Qt::LayoutDirection, direction);

    makeProgramFolder();
    if (!content.isNull())
        QVERIFY(testdata::writeFile(m_program + QStringLiteral("/LAN.DLL"), content));
    const QString catalogue = QStringLiteral(AUTELIA_DIST_DIR "/Kelvora_menu.i18n");
    if (QFileInfo::exists(catalogue))
        QVERIFY(QFile::copy(catalogue, m_program + u'/' + app::catalogueFileName()));
    // The window takes its program folder from the current directory. So the directory is switched
    // before the window is built and put back after the start-up run.
    const QString before = QDir::currentPath();
    QDir::setCurrent(m_program);
    // No shell is installed, so the main window becomes the shell, as mainWindowLayout checks.
    widgets::Shell::install(nullptr);
    data::Base base;
    app::MainWindow w(&base);
    QCOMPARE(w.programFolder(), QDir(m_program).absolutePath());
    w.show();

    bool started = true;
    const QStringList modals = startUpLeavingTheChooser(w, &started);
    // started must come back false: leaving the chooser does not go on into the program.
    QVERIFY(!started);
    QDir::setCurrent(before);

    if (!chooserShown) {
        QVERIFY(modals.isEmpty());
        QCOMPARE(m_prompts.asked.size(), 1);
        QVERIFY(m_prompts.asked.first().text.contains(QStringLiteral("LAN.DLL")));
        return;
    }
    // The splash comes first and the chooser after it, in this order.
    QCOMPARE(modals, QStringList({QStringLiteral("Splash"), QStringLiteral("Fbases")}));
    // The code kept is the file's text with its line end trimmed: "AR\n" gives AR.
    QCOMPARE(w.languageCode(), QString::fromLatin1(content.trimmed()));
    QCOMPARE(qApp->layoutDirection(), direction);
    const QString menu = w.findChild<QPushButton *>(QStringLiteral("Menu"))->text();
    // The Menu text must change only when Arabic is applied and a catalogue exists. Otherwise it
    // keeps its French text.
    if (direction == Qt::RightToLeft && QFileInfo::exists(catalogue))
        QVERIFY2(menu != QStringLiteral("< Démarrer >"), qPrintable(menu));
    else
        QCOMPARE(menu, QStringLiteral("< Démarrer >"));
}

// Data files dropped on the list are copied in under their own names; anything else is
// refused with a message and nothing is written.
void TestStartUp::chooserTakesDroppedFiles()
{
    makeProgramFolder();
    QTemporaryDir outside;
    // Three outside files: a proper data file with an upper-case extension, a proper one named
    // like A.kvb in lower case, and plain text.
    const QString good = outside.filePath(QStringLiteral("BRANCHE.KVB"));
    const QString clash = outside.filePath(QStringLiteral("a.kvb"));
    const QString junk = outside.filePath(QStringLiteral("NOTES.kvb"));
    QVERIFY(QFile::copy(m_program + QStringLiteral("/location.NEW"), good));
    QVERIFY(QFile::copy(m_program + QStringLiteral("/location.NEW"), clash));
    QVERIFY(testdata::writeFile(junk, "just some notes"));
    data::Base base;
    app::FoldersWindow w(&base, m_program, app::FoldersWindow::Purpose::StartUp);
    w.show();
    QWidget *viewport = fileList(&w)->viewport();

    QMimeData mime;
    mime.setUrls(
        {QUrl::fromLocalFile(good), QUrl::fromLocalFile(clash), QUrl::fromLocalFile(junk)});
    // The enter event must be accepted for file URLs, or no drop would follow.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);

    QCOMPARE(testdata::contentDump(m_program + QStringLiteral("/Data/BRANCHE.kvb")),
             testdata::contentDump(good));
    QVERIFY(data::verifyDataFile(m_program + QStringLiteral("/Data/BRANCHE.kvb")).ok());
    // BRANCHE.KVB is copied in as BRANCHE.kvb, with the extension in the case the list uses, and
    // it becomes the selection.
    QCOMPARE(w.selectedFile(), QStringLiteral("BRANCHE.kvb"));
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/Data/NOTES.kvb")));
    // One error message names both refused files, the clash and the text file.
    QCOMPARE(m_prompts.asked.size(), 1);
    QCOMPARE(m_prompts.asked.first().icon, Prompts::Icon::Error);
    QVERIFY(m_prompts.asked.first().text.contains(QStringLiteral("a.kvb")));
    QVERIFY(m_prompts.asked.first().text.contains(QStringLiteral("NOTES.kvb")));

    // Something that is not a data file is not even taken.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QDragEnterEvent other(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &other);
    QVERIFY(!other.isAccepted());
}

void TestStartUp::mainWindowLayout()
{
    widgets::Shell::install(nullptr);
    data::Base base;
    app::MainWindow w(&base);
    // Building the main window with no shell installed makes it the current shell.
    QCOMPARE(widgets::Shell::current(), static_cast<widgets::Shell *>(&w));
    w.show();
    auto *tiles = w.findChild<QWidget *>(QStringLiteral("dxTileControl1"));
    auto *side = w.findChild<QWidget *>(QStringLiteral("Panel1"));
    auto *show = w.findChild<QToolButton *>(QStringLiteral("cxButton5"));
    auto *hide = w.findChild<QToolButton *>(QStringLiteral("cxButton21"));
    QVERIFY(tiles && side && show && hide);
    // The window starts with the tiles and the side panel hidden, and only the show button
    // visible.
    QVERIFY(!tiles->isVisible());
    QVERIFY(!side->isVisible());
    QVERIFY(show->isVisible());
    QVERIFY(!hide->isVisible());
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("StatusFileName"))->text(),
             QStringLiteral("125"));
    QCOMPARE(w.dataFileName(), QStringLiteral("125"));

    auto *menu = w.findChild<QPushButton *>(QStringLiteral("Menu"));
    // Menu toggles the tiles: the first click shows them, the second hides them.
    QTest::mouseClick(menu, Qt::LeftButton);
    QVERIFY(tiles->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton);
    QVERIFY(!tiles->isVisible());

    // The show and hide buttons swap visibility with the side panel, so exactly one of them is
    // visible at a time.
    QTest::mouseClick(show, Qt::LeftButton);
    QVERIFY(side->isVisible());
    QVERIFY(!show->isVisible());
    QVERIFY(hide->isVisible());
    QTest::mouseClick(hide, Qt::LeftButton);
    QVERIFY(!side->isVisible());
    QVERIFY(show->isVisible());
    QVERIFY(!hide->isVisible());

    w.setDataFileName(QStringLiteral("AGENCE.kvb"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("StatusFileName"))->text(),
             QStringLiteral("AGENCE.kvb"));
}

void TestStartUp::timerRecounts()
{
    data::Base base;
    app::MainWindow w(&base);
    // Timer1 is a single-shot 500 ms timer and stays idle until it is armed.
    QTimer *timer = w.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 500);
    QVERIFY(!timer->isActive());

    QSignalSpy recounts(&w, &app::MainWindow::alertsRecounted);
    QElapsedTimer clock;
    clock.start();
    w.armTimer();
    QVERIFY(timer->isActive());
    QVERIFY(recounts.wait(2000));
    // At least 450 ms have passed, which leaves 50 ms of slack below the 500 ms interval for timer
    // precision.
    QVERIFY(clock.elapsed() >= 450);
    QCOMPARE(recounts.count(), 1);
    QVERIFY(!timer->isActive());
    // After 600 more ms there is still only one recount, since the timer does not repeat.
    QTest::qWait(600);
    QCOMPARE(recounts.count(), 1);

    // Opening a data folder through the chooser arms it.
    makeProgramFolder();
    // A switching chooser with the main window as parent. Opening A through it must set the file
    // name and arm the timer again.
    app::FoldersWindow chooser(&base, m_program, app::FoldersWindow::Purpose::Switch, &w);
    chooser.show();
    QVERIFY(chooser.selectFile(QStringLiteral("A.kvb")));
    QTest::mouseClick(button(&chooser, "cxButton1"), Qt::LeftButton);
    QCOMPARE(w.dataFileName(), QStringLiteral("A.kvb"));
    QVERIFY(timer->isActive());
    QVERIFY(recounts.wait(2000));
    // The second arming gives the second recount.
    QCOMPARE(recounts.count(), 2);
}

void TestStartUp::blankContracts_data()
{
    // The item is the side-panel entry to click, and title is the report's expected title. hidden
    // must appear on no page and kept on some page, and the pair swaps between the with-driver and
    // without-driver item of each side.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("kept");
    QTest::newRow("private with driver") << "Panel1Item16"
                                         << "Contrat particulier"
                                         << "memo3"
                                         << "rich1";
    QTest::newRow("private without driver") << "Panel1Item15"
                                            << "Contrat particulier"
                                            << "rich1"
                                            << "memo3";
    QTest::newRow("company with driver") << "Panel1Item18"
                                         << "Contrat entreprise"
                                         << "memo6"
                                         << "Rich1";
    QTest::newRow("company without driver") << "Panel1Item17"
                                            << "Contrat entreprise"
                                            << "Rich1"
                                            << "memo6";
}

// The blank forms print with no data folder open.
void TestStartUp::blankContracts()
{
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QString, hidden);
    QFETCH(QString, kept);

    data::Base base;
    app::MainWindow w(&base);
    w.setLanguageCode(QStringLiteral("FR"));
    // Reports take their files from the source folder, in French, to match the window's language.
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), QStringLiteral("FR"));
    QList<reports::PreparedReport> shown;
    // The handler collects each prepared report instead of previewing it, so no window opens.
    reports::setPreviewHandler([&](const reports::PreparedReport &r) { shown << r; });
    w.show();
    // cxButton5 shows the side panel, so the contract item can be clicked.
    QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("cxButton5")), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QToolButton *>(item), Qt::LeftButton);

    QVERIFY2(m_prompts.asked.isEmpty(), qPrintable(m_prompts.texts().join(u'\n')));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, title);
    QStringList names;
    // Element names are gathered from every page, so the checks hold wherever the element sits.
    for (const reports::PreparedPage &page : shown.first().pages)
        for (const reports::PreparedElement &e : page.elements)
            names << e.name;
    QVERIFY2(!names.contains(hidden), qPrintable(names.join(u' ')));
    QVERIFY2(names.contains(kept), qPrintable(names.join(u' ')));
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
