// The habits of a desktop program: a language file that can never stop the start, windows
// that come back where they were left, the keys users expect, help and About.

#include "app/folderswindow.h"
#include "app/helpwindow.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "core/paths.h"
#include "data/schema.h"
#include "parties/clientwindow.h"
#include "startup_helpers.h"
#include "ui/windowmemory.h"
#include "widgets/datagrid.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Tests the desktop behaviour of the program: reading LAN.DLL at start, remembering window places,
// the main window's geometry and the last data file, standard keys in the client window, and the
// help and About windows. Several tests make a "program" folder in the fixture and set it as the
// current folder, with LAN.DLL and Data inside. Before each test QSettings is cleared and the
// fixture set up. Cleanup returns to the starting folder, clears the shared-files folder, removes
// and deletes every translator parented to the application, and resets the layout direction and
// the default locale to French, so a language chosen in one test does not leak into the next.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void badLanguageFile_data();
    void badLanguageFile();
    void windowPlaces();
    void mainWindowPlace();
    void lastDataFolder();
    void standardKeys_data();
    void standardKeys();
    void findKeyGoesToTheFilterRow();
    void helpAndAbout();

private:
    testwin::WindowFixture fx;
    QString m_before;
};

void TestDesktop::initTestCase()
{
    // Test mode makes QStandardPaths return test-only locations, so nothing is written to the
    // user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // Saved once so that cleanup can return to it after tests that change the current folder.
    m_before = QDir::currentPath();
}

void TestDesktop::init()
{
    // Cleared before each test, so mainWindowPlace sees a first start (window maximized) and
    // lastDataFolder sees no file chosen yet.
    QSettings().clear();
    QVERIFY(fx.setUp());
}

void TestDesktop::cleanup()
{
    QDir::setCurrent(m_before);
    core::setSharedFilesFolder(QString());
    // Each translator is removed from the application before it is deleted.
    for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    // The AR rows switch the application to right-to-left, so the direction is put back for the
    // following tests.
    qApp->setLayoutDirection(Qt::LeftToRight);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    fx.tearDown();
}

// Worked rows: "EN" is refused, so the start falls back to French with one notice, and LAN.DLL is
// rewritten to "FR\n". "ar" is refused too, so codes are matched case-sensitively. In "\nAR\n"
// only the empty first line counts, so the AR is ignored. " AR \r\n" starts in Arabic with no
// notice and the file untouched, so blanks and CR around the code are trimmed.
void TestDesktop::badLanguageFile_data()
{
    QTest::addColumn<QString>("kind");       // "bytes", "missing", "fifo", "folder"
    QTest::addColumn<QByteArray>("content"); // for "bytes"
    QTest::addColumn<QString>("language");   // the language the program starts in
    QTest::addColumn<bool>("told");          // one notice about LAN.DLL
    QTest::addColumn<QByteArray>("after");   // LAN.DLL afterwards; null: left as it was

    const QByteArray fr("FR\n");
    QTest::newRow("missing") << "missing" << QByteArray() << "FR" << true << fr;
    QTest::newRow("empty") << "bytes" << QByteArray("") << "FR" << true << fr;
    QTest::newRow("empty first line") << "bytes" << QByteArray("\nAR\n") << "FR" << true << fr;
    QTest::newRow("unknown code") << "bytes" << QByteArray("EN\n") << "FR" << true << fr;
    QTest::newRow("lower case") << "bytes" << QByteArray("ar") << "FR" << true << fr;
    // The length is given as 11 because the bytes contain a zero that would end a plain C string
    // early.
    QTest::newRow("not text") << "bytes" << QByteArray("\xff\xfe\x00\x01garbage", 11) << "FR"
                              << true << fr;
    QTest::newRow("one long line") << "bytes" << QByteArray(100000, 'A') << "FR" << true << fr;
    QTest::newRow("blanks around a code")
        << "bytes" << QByteArray(" AR \r\n") << "AR" << false << QByteArray(" AR \r\n");
    QTest::newRow("FR with a blank")
        << "bytes" << QByteArray("FR \n") << "FR" << false << QByteArray("FR \n");
    // Opening a named pipe that has no writer blocks a plain read. The row requires the start to
    // go on in French with one notice and the pipe replaced by "FR\n".
    QTest::newRow("a pipe") << "fifo" << QByteArray() << "FR" << true << fr;
    // A null "after" turns the final check into one that LAN.DLL is still a folder, since it
    // cannot be overwritten.
    QTest::newRow("a folder, cannot be rewritten")
        << "folder" << QByteArray() << "FR" << true << QByteArray();
}

// Whatever LAN.DLL holds, the program reaches the data-folder chooser.
void TestDesktop::badLanguageFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, language);
    QFETCH(bool, told);
    QFETCH(QByteArray, after);

    const QString program = fx.dirPath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program + QStringLiteral("/Data")));
    const QString lan = program + QStringLiteral("/LAN.DLL");
    if (kind == QLatin1String("bytes")) {
        QVERIFY(testdata::writeFile(lan, content));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(lan));
    } else if (kind == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
        // mkfifo returns 0 on success; the pipe is made with mode 0644 and nothing ever writes to
        // it.
        QCOMPARE(::mkfifo(QFile::encodeName(lan).constData(), 0644), 0);
#else
        QSKIP("no named pipes here");
#endif
    }
    QDir::setCurrent(program);
    widgets::Shell::install(nullptr);
    data::Base base;
    app::MainWindow w(&base);
    w.show();

    // The notice is counted through the fixture's prompts, not as a modal window, so every row
    // must meet exactly Splash and then Fbases.
    const QStringList modals = startUpLeavingTheChooser(w);
    QCOMPARE(modals, QStringList({QStringLiteral("Splash"), QStringLiteral("Fbases")}));
    QCOMPARE(w.languageCode(), language);
    QCOMPARE(qApp->layoutDirection(),
             language == QLatin1String("AR") ? Qt::RightToLeft : Qt::LeftToRight);
    QCOMPARE(fx.prompts.asked.size(), told ? 1 : 0);
    if (told) {
        QVERIFY(fx.prompts.asked.first().text.contains(QStringLiteral("LAN.DLL")));
        QVERIFY(fx.prompts.asked.first().text.contains(QStringLiteral("français")));
    }
    // For the folder row nothing can replace LAN.DLL; every other row compares the exact bytes
    // left in the file.
    if (after.isNull())
        QVERIFY(QFileInfo(lan).isDir());
    else
        QCOMPARE(testdata::fileBytes(lan), after);
}

void TestDesktop::windowPlaces()
{
    // Place remembering is switched on first. The second dialog shares the first one's object name
    // and, despite its resize to 200×100, must come back at the first one's rectangle.
    ui::rememberWindowPlaces();
    const QRect place(140, 90, 520, 330);
    {
        QDialog first;
        first.setObjectName(QStringLiteral("placeTest"));
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        // Set only after the window is exposed, so this is a place the window really had on
        // screen.
        first.setGeometry(place);
        first.hide();
    }
    QDialog again;
    again.setObjectName(QStringLiteral("placeTest"));
    again.resize(200, 100);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry(), place);

    // Windows placed by their own code (frameless, centred) are left alone.
    QDialog frameless(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    frameless.setObjectName(QStringLiteral("placeTest"));
    frameless.resize(200, 100);
    frameless.show();
    QCOMPARE(frameless.size(), QSize(200, 100));
}

void TestDesktop::mainWindowPlace()
{
    data::Base base;
    {
        app::MainWindow w(&base);
        w.restoreWindowState();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.isMaximized()); // the first time
        // A maximized window ignores a new geometry, so it is made normal first and then moved to
        // 60,50 at 900×600.
        w.showNormal();
        w.setGeometry(60, 50, 900, 600);
        // QTRY because the window system applies the new size asynchronously.
        QTRY_COMPARE(w.geometry().size(), QSize(900, 600));
        // Saved while normal, so the second window must restore that exact rectangle and must not
        // maximize.
        w.saveWindowState();
    }
    app::MainWindow again(&base);
    again.restoreWindowState();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QVERIFY(!again.isMaximized());
    QCOMPARE(again.geometry(), QRect(60, 50, 900, 600));
}

void TestDesktop::lastDataFolder()
{
    const QString program = fx.dirPath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program + QStringLiteral("/Data")));
    // Two copies of the fixture file give the chooser a real choice, so picking B.kvb over A.kvb
    // is what gets remembered.
    for (const char *name : {"A.kvb", "B.kvb"})
        QVERIFY(QFile::copy(fx.file().path(),
                            program + QStringLiteral("/Data/") + QString::fromLatin1(name)));
    data::Base base;
    {
        app::FoldersWindow chooser(&base, program, app::FoldersWindow::Purpose::StartUp);
        QVERIFY(chooser.selectedFile().isEmpty()); // nothing opened yet
        QVERIFY(chooser.selectFile(QStringLiteral("B.kvb")));
        chooser.openSelected();
        QVERIFY(base.isOpen());
    }
    // Closed so that the next chooser starts with no open base and can only preselect what was
    // remembered.
    base.close();
    app::FoldersWindow next(&base, program, app::FoldersWindow::Purpose::StartUp);
    QCOMPARE(next.selectedFile(), QStringLiteral("B.kvb"));
}

// "first" is pressed before "key", and "sahraoui" is then typed into ed_nom. "clients" counts rows
// afterwards, including the one inserted by the test. "mode" is "aj" while a record is open and
// empty when idle. For example, Ctrl+N then Ctrl+S gives 2 clients with mode empty, and Ctrl+N
// then Escape leaves 1.
void TestDesktop::standardKeys_data()
{
    QTest::addColumn<QKeySequence>("first"); // empty: none
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("clients");
    QTest::addColumn<QString>("mode");

    const QKeySequence none;
    QTest::newRow("Ctrl+N opens a new record")
        << none << QKeySequence(QKeySequence::New) << 1 << "aj";
    QTest::newRow("Ctrl+S saves it")
        << QKeySequence(QKeySequence::New) << QKeySequence(QKeySequence::Save) << 2 << "";
    QTest::newRow("Escape abandons it")
        << QKeySequence(QKeySequence::New) << QKeySequence(Qt::Key_Escape) << 1 << "";
    QTest::newRow("Delete deletes the highlighted record")
        << none << QKeySequence(QKeySequence::Delete) << 0 << "";
    QTest::newRow("no Delete while a record is open")
        << QKeySequence(QKeySequence::New) << QKeySequence(QKeySequence::Delete) << 1 << "aj";
}

void TestDesktop::standardKeys()
{
    QFETCH(QKeySequence, first);
    QFETCH(QKeySequence, key);
    QFETCH(int, clients);
    QFETCH(QString, mode);

    // One client is inserted before the base is opened, so the grid has a row 0 for the Delete
    // rows to highlight.
    QVERIFY(
        fx.file().insert(QStringLiteral("client"), {{"cod_cli", "P\\0001"}, {"nom", "HADDAD"}}));
    QVERIFY(fx.openBase());
    parties::ClientWindow w(fx.base());
    QVERIFY(fx.show(&w));
    // Each key is named where the user looks for it.
    const QList<QPair<const char *, QKeySequence>> tips = {
        {"cxButton1", QKeySequence::New},
        {"cxButton4", QKeySequence::Save},
        {"cxButton3", QKeySequence::Delete},
        {"cxButton5", QKeySequence(Qt::Key_Escape)}};
    for (const auto &[name, seq] : tips) {
        const QString tip = testwin::button(&w, name)->toolTip();
        // NativeText writes the key as the platform shows it. QVERIFY2 prints the tooltip on
        // failure.
        QVERIFY2(tip.contains(seq.toString(QKeySequence::NativeText)), qPrintable(tip));
    }

    // Set for every row, so a confirmation raised by the key is answered yes; the Delete row then
    // goes down to 0 clients.
    fx.prompts.answers = {true};
    if (!first.isEmpty()) {
        QTest::keySequence(&w, first);
        QTRY_COMPARE(w.modeCode(), QStringLiteral("aj")); // a key clicks its button visibly
        QTest::keyClicks(testwin::lineEdit(&w, QStringLiteral("ed_nom")),
                         QStringLiteral("sahraoui"));
    } else {
        testwin::clickRow(w.grid(), 0);
    }
    // After typing, the focus is in ed_nom, so the key is sent where the user would press it; the
    // window is the fallback.
    QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : &w, key);
    // A fixed wait rather than QTRY, because some rows expect nothing to change and a polling
    // check would pass at once.
    QTest::qWait(300);
    QCOMPARE(w.modeCode(), mode);
    QCOMPARE(fx.file().count(QStringLiteral("client")), clients);
}

void TestDesktop::findKeyGoesToTheFilterRow()
{
    QVERIFY(
        fx.file().insert(QStringLiteral("client"), {{"cod_cli", "P\\0001"}, {"nom", "HADDAD"}}));
    QVERIFY(fx.openBase());
    parties::ClientWindow w(fx.base());
    QVERIFY(fx.show(&w));
    testwin::clickRow(w.grid(), 0);
    // Find is sent to the grid's view and must move the focus to a filter line edit. Typing "zzz"
    // there must hide the only row, HADDAD, leaving 0 visible rows.
    QTest::keySequence(w.grid()->view(), QKeySequence(QKeySequence::Find));
    auto *focused = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(focused);
    QVERIFY2(focused->objectName().startsWith(QLatin1String("filter_")),
             qPrintable(focused->objectName()));
    QTest::keyClicks(focused, QStringLiteral("zzz"));
    QCOMPARE(w.grid()->visibleRowCount(), 0);
}

void TestDesktop::helpAndAbout()
{
    // The guide ships with the program: here from the source folder, as an installed program
    // reads it from its shared files.
    core::setSharedFilesFolder(QStringLiteral(AUTELIA_SOURCE_DIR "/app"));
    const QString program = fx.dirPath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program));
    // guidePath picks the guide file from the language code: AR gives guide_ar.html and FR gives
    // guide_fr.html.
    QVERIFY(app::guidePath(program, QStringLiteral("AR")).endsWith(QLatin1String("guide_ar.html")));
    QVERIFY(app::guidePath(program, QStringLiteral("FR")).endsWith(QLatin1String("guide_fr.html")));

    // The file is stamped with the current schema version before it is opened, and the About
    // window's schema label must show that same number.
    QVERIFY(fx.file().exec(QStringLiteral("PRAGMA user_version = %1").arg(data::kSchemaVersion)));
    QVERIFY(fx.openBase());
    QDir::setCurrent(program);
    widgets::Shell::install(nullptr);
    app::MainWindow w(fx.base());
    // French is set so that F1 must show the French guide, which contains "Raccourcis clavier".
    w.setLanguageCode(QStringLiteral("FR"));
    QVERIFY(fx.show(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    auto *help = w.findChild<app::HelpWindow *>(QStringLiteral("helpWindow"));
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Raccourcis clavier")));
    // F1 again brings the same window forward.
    QTest::keyClick(&w, Qt::Key_F1);
    // Only one HelpWindow may exist after the second F1.
    QCOMPARE(w.findChildren<app::HelpWindow *>().size(), 1);

    app::AboutWindow about(program, fx.base());
    const QString version = about.findChild<QLabel *>(QStringLiteral("aboutVersion"))->text();
    // The version label must begin with digits, a dot and digits, such as "1.2".
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+")).match(version).hasMatch(),
             qPrintable(version));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("aboutSchema"))->text(),
             QString::number(data::kSchemaVersion));
    // The data folder shown is the program folder passed in plus "Data", in native separators.
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("aboutDataFolder"))->text(),
             QDir::toNativeSeparators(QDir(program).filePath(QStringLiteral("Data"))));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("aboutDataFile"))->text(),
             QDir::toNativeSeparators(fx.base()->filePath()));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
