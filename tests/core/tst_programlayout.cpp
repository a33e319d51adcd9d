// Where the program's files are: beside the program when it runs from a folder of its own (the
// build's dist/, a USB stick), in the user's data folder when it is installed.

#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramLayout : public QObject
{
    Q_OBJECT

private slots:
    // The shared files folder set in shippedFilesFound is cleared after each test so that it does
    // not reach the next one.
    void cleanup() { core::setSharedFilesFolder(QString()); }
    void layout_data();
    void layout();
    void shippedFilesFound();
};

namespace {

// Parent folders are made first; the result is whether the empty file could be created.
bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

} // namespace

void TestProgramLayout::layout_data()
{
    // Folders under a temporary root: "start" is the current directory, "exe" the program's.
    QTest::addColumn<QStringList>("files");
    // The exe folder and the expected program and shared files folders are paths under the
    // temporary root.
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("sharedFiles");
    QTest::addColumn<bool>("installed");

    // location.NEW in the current folder marks it as the program folder.
    QTest::newRow("started in its folder (dist/)") << QStringList{"start/location.NEW"} << "start"
                                                   << "start"
                                                   << "start" << false;
    // The marker is still found when its name is written in another case.
    QTest::newRow("template written in another case")
        << QStringList{"start/LOCATION.new"} << "start"
        << "start"
        << "start" << false;
    QTest::newRow("USB stick, started from elsewhere")
        << QStringList{"stick/location.NEW"} << "stick"
        << "stick"
        << "stick" << false;
    // The program lives in usr/bin with usr/share/autelia beside it, so the user's data folder
    // becomes the program folder.
    QTest::newRow("installed") << QStringList{"usr/share/autelia/location.NEW"} << "usr/bin"
                               << "user"
                               << "usr/share/autelia" << true;
    // A marker in the current folder is preferred over an installed layout, and installed is then
    // false.
    QTest::newRow("installed, started in a program folder: that folder wins")
        << QStringList{"usr/share/autelia/location.NEW", "start/location.NEW"} << "usr/bin"
        << "start"
        << "start" << false;
    // A share folder beside a folder not named bin does not count as an installation.
    QTest::newRow("share beside a folder that is not bin")
        << QStringList{"opt/share/autelia/location.NEW"} << "opt/tools"
        << "start"
        << "start" << false;
    QTest::newRow("nothing anywhere: the current folder, as before") << QStringList{} << "usr/bin"
                                                                     << "start"
                                                                     << "start" << false;
}

void TestProgramLayout::layout()
{
    QFETCH(QStringList, files);
    QFETCH(QString, exe);
    QFETCH(QString, programFolder);
    QFETCH(QString, sharedFiles);
    QFETCH(bool, installed);

    // The start, user and exe folders are made even when no file is placed in them.
    QTemporaryDir root;
    const QDir r(root.path());
    for (const QString &f : files)
        QVERIFY(touch(r.filePath(f)));
    for (const char *d : {"start", "user"})
        QVERIFY(r.mkpath(QString::fromLatin1(d)));
    QVERIFY(r.mkpath(exe));

    // The three arguments are the current folder, the program's folder and the user's data folder.
    const core::ProgramLayout layout = core::resolveProgramLayout(
        r.filePath(QStringLiteral("start")), r.filePath(exe), r.filePath(QStringLiteral("user")));
    // Both sides are cleaned, so separators and dot segments do not decide the comparison.
    QCOMPARE(layout.programFolder, QDir::cleanPath(r.filePath(programFolder)));
    QCOMPARE(layout.sharedFiles, QDir::cleanPath(r.filePath(sharedFiles)));
    QCOMPARE(layout.installed, installed);
}

// The program folder's own copy wins; shipped files are the fallback.
void TestProgramLayout::shippedFilesFound()
{
    QTemporaryDir user, shared;
    QVERIFY(touch(shared.filePath(QStringLiteral("etat_fr/Contrat.fr3"))));
    QVERIFY(touch(shared.filePath(QStringLiteral("Kelvora_menu.i18n"))));
    QVERIFY(touch(user.filePath(QStringLiteral("kelvora_menu.I18N"))));
    const QString rel = QStringLiteral("etat_fr/Contrat.fr3");

    // Until a shared files folder is set, a file that exists only there is not found.
    QVERIFY(core::findProgramFile(user.path(), rel).isEmpty());
    core::setSharedFilesFolder(shared.path());
    QCOMPARE(core::findProgramFile(user.path(), rel), shared.filePath(rel));
    // The user folder's copy wins even though its name differs in case from both the request and
    // the shared copy.
    QCOMPARE(core::findProgramFile(user.path(), QStringLiteral("Kelvora_menu.i18n")),
             user.filePath(QStringLiteral("kelvora_menu.I18N")));
    // Only etat_fr exists in the shared folder, so a report under etat_Ar is found nowhere.
    QVERIFY(core::findProgramFile(user.path(), QStringLiteral("etat_Ar/Contrat.fr3")).isEmpty());
}

QTEST_MAIN(TestProgramLayout)
#include "tst_programlayout.moc"
