/*
 * Exercises DataFolders, which keeps the data files of a program folder: it lists them, creates
 * them from a template, and duplicates, renames and imports them. init builds a fresh temporary
 * program folder before each test, holding a template file beside an empty Data subfolder, and
 * cleanup deletes it, so no test sees another's files. Results are checked against Outcome values
 * and error texts. The tree helper snapshots every entry with its size, so a test can show that a
 * refused operation left the disk unchanged. The journal tests start from a crashed file pair made
 * by the crash helpers.
 */
#include "crash_helpers.h"
#include "data/datafolders.h"
#include "data/safety.h"
#include "fixture_helpers.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using data::DataFolders;
using Outcome = data::DataFolders::Outcome;

namespace {

// Every file under a folder, with its size, to prove that nothing was written.
QStringList tree(const QString &root)
{
    QStringList out;
    // Hidden and AllEntries bring in directories and dot files as well, and Subdirectories makes
    // the walk recursive. NoDotAndDotDot keeps the "." and ".." entries out.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Paths are made relative to root, so two snapshots of the same folder compare equal. The
        // size is appended so that a rewritten file also shows up as a difference.
        out << QDir(root).relativeFilePath(it.filePath()) + u' ' +
                   QString::number(it.fileInfo().size());
    }
    // QDirIterator gives no fixed order, so the list is sorted before snapshots are compared.
    out.sort();
    return out;
}

} // namespace

class TestDataFolders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsDataFilesOnly();
    void createFromTemplate();
    void duplicateCopiesRows();
    void journalLeftByCrash_data();
    void journalLeftByCrash();
    void nameWithExtension();
    void badNames_data();
    void badNames();
    void templateMissing();
    void dataFolderMissing();

private:
    // Program folder laid out as installed: the template beside an empty Data folder; the
    // program folder sits one level down so that a "../" name would land in a watched place.
    std::unique_ptr<QTemporaryDir> m_root;
    // Path of the program folder inside the temporary root, which the DataFolders under test is
    // given.
    QString m_program;
    // Bytes of the template exactly as written, reused to seed valid data files in other tests.
    QByteArray m_template;
};

void TestDataFolders::init()
{
    // Each test function gets its own temporary root, because init runs before every one of them.
    m_root = std::make_unique<QTemporaryDir>();
    m_program = m_root->filePath(QStringLiteral("Autelia"));
    QVERIFY(QDir().mkpath(m_program + QStringLiteral("/Data")));
    {
        testdata::DataFile tpl(m_program + QStringLiteral("/location.NEW"));
        QVERIFY(tpl.ok());
    }
    m_template = testdata::fileBytes(m_program + QStringLiteral("/location.NEW"));
    // An empty read would mean the template was never written and every later test would be
    // meaningless.
    QVERIFY(!m_template.isEmpty());
}

void TestDataFolders::cleanup()
{
    // Dropping the QTemporaryDir removes the root and everything under it.
    m_root.reset();
}

void TestDataFolders::listsDataFilesOnly()
{
    const QString data = m_program + QStringLiteral("/Data/");
    // Only names ending in ".kvb", whatever their letter case, are data files. notes.txt,
    // d.kvb.bak and e.kvbx must not be listed.
    for (const char *name : {"b.kvb", "A.KVB", "c.Kvb", "notes.txt", "d.kvb.bak", "e.kvbx"})
        QVERIFY(testdata::writeFile(data + QString::fromLatin1(name), "x"));
    // A directory whose name looks like a data file must not be listed either.
    QVERIFY(QDir().mkpath(data + QStringLiteral("sub.kvb")));
    DataFolders folders(m_program);
    QCOMPARE(folders.list(), (QStringList{"A.KVB", "b.kvb", "c.Kvb"}));
    QCOMPARE(folders.pathOf(QStringLiteral("b.kvb")), data + QStringLiteral("b.kvb"));
}

void TestDataFolders::createFromTemplate()
{
    DataFolders folders(m_program);
    QString error;
    // The name is given without an extension, and the file is expected as 2018.kvb.
    QCOMPARE(folders.create(QStringLiteral("2018"), &error), Outcome::Done);
    const QString made = m_program + QStringLiteral("/Data/2018.kvb");
    QVERIFY(data::verifyDataFile(made).ok());
    QCOMPARE(folders.list(), QStringList{QStringLiteral("2018.kvb")});

    // An existing folder is never overwritten, whatever the letter case.
    QVERIFY(testdata::writeFile(made, "agency data"));
    // A second create on the same name reports Exists, and the file's bytes stay as they were.
    QCOMPARE(folders.create(QStringLiteral("2018")), Outcome::Exists);
    QCOMPARE(testdata::fileBytes(made), QByteArray("agency data"));
    QVERIFY(QFile::rename(made, m_program + QStringLiteral("/Data/AGENCE.KVB")));
    // The file now exists as AGENCE.KVB, so asking for "agence" must still report Exists.
    QCOMPARE(folders.create(QStringLiteral("agence")), Outcome::Exists);
    QCOMPARE(folders.list(), QStringList{QStringLiteral("AGENCE.KVB")});
}

void TestDataFolders::duplicateCopiesRows()
{
    const QString data = m_program + QStringLiteral("/Data/");
    {
        testdata::DataFile src(data + QStringLiteral("2018.kvb"));
        QVERIFY(src.insert(QStringLiteral("client"),
                           {{QStringLiteral("cod_cli"), QStringLiteral("P\\0001")},
                            {QStringLiteral("nom"), QStringLiteral("ALI")}}));
    }
    QVERIFY(testdata::writeFile(data + QStringLiteral("2019.kvb"), "keep"));

    DataFolders folders(m_program);
    // The target name gets ".kvb" added, as with create.
    QCOMPARE(folders.duplicate(QStringLiteral("2018.kvb"), QStringLiteral("copie")), Outcome::Done);
    QCOMPARE(testdata::countClients(data + QStringLiteral("copie.kvb"), QStringLiteral("ALI")), 1);
    QCOMPARE(folders.duplicate(QStringLiteral("2018.kvb"), QStringLiteral("2019")),
             Outcome::Exists);
    QCOMPARE(testdata::fileBytes(data + QStringLiteral("2019.kvb")), QByteArray("keep"));
    // Only 2018.kvb, 2019.kvb and copie.kvb may remain in Data.
    QCOMPARE(tree(data).size(), 3); // no work file left behind
}

// A crash in the middle of a write leaves a journal beside the data file. Copying or renaming
// the file alone would carry half-written pages, and leave the journal for whatever file takes
// the old name next.
void TestDataFolders::journalLeftByCrash_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("duplicate") << QStringLiteral("duplicate");
    QTest::newRow("rename") << QStringLiteral("rename");
    QTest::newRow("drop") << QStringLiteral("drop");
}

void TestDataFolders::journalLeftByCrash()
{
    QFETCH(QString, operation);
    const QString data = m_program + QStringLiteral("/Data/");
    // For the drop row, the crashed file sits outside Data, because import takes a path from
    // elsewhere and copies it in.
    const QString crashed = operation == QLatin1String("drop")
                                ? m_root->filePath(QStringLiteral("VIEUX.kvb"))
                                : data + QStringLiteral("VIEUX.kvb");
    QString error;
    // The later count expects 400 client rows named AVANT in the crashed file.
    QVERIFY2(testdata::writeCrashedPair(crashed, 400, &error), qPrintable(error));

    DataFolders folders(m_program);
    Outcome outcome = Outcome::Failed;
    // The "drop" row is carried out through import.
    if (operation == QLatin1String("duplicate"))
        outcome = folders.duplicate(QStringLiteral("VIEUX.kvb"), QStringLiteral("NEUF"), &error);
    else if (operation == QLatin1String("rename"))
        outcome = folders.rename(QStringLiteral("VIEUX.kvb"), QStringLiteral("NEUF"), &error);
    else
        outcome = folders.import(crashed, QStringLiteral("NEUF"), &error);
    QVERIFY2(outcome == Outcome::Done, qPrintable(error));

    const QString made = data + QStringLiteral("NEUF.kvb");
    // Neither the new file nor the crashed source may keep a journal after the operation.
    QVERIFY(!QFileInfo::exists(made + QStringLiteral("-journal")));
    QVERIFY(!QFileInfo::exists(crashed + QStringLiteral("-journal")));
    QVERIFY(data::verifyDataFile(made).ok());
    // All 400 rows survive, so the pending journal was settled before the file was copied or
    // moved.
    QCOMPARE(testdata::countClients(made, QStringLiteral("AVANT")), 400);

    // A folder made under the old name starts empty.
    if (operation == QLatin1String("rename")) {
        // A fresh folder under the old name must count zero clients, which shows that no stale
        // journal was applied to it.
        QCOMPARE(folders.create(QStringLiteral("VIEUX")), Outcome::Done);
        QCOMPARE(testdata::countClients(crashed, QString()), 0);
    }
}

void TestDataFolders::nameWithExtension()
{
    DataFolders folders(m_program);
    // An extension in the given name is not stripped: ".kvb" is still appended, giving
    // 2018.kvb.kvb.
    QCOMPARE(folders.create(QStringLiteral("2018.kvb")), Outcome::Done);
    QCOMPARE(folders.list(), QStringList{QStringLiteral("2018.kvb.kvb")});
}

void TestDataFolders::badNames_data()
{
    QTest::addColumn<QString>("name");
    // The rows cover path separators, parent references, reserved device names with and without an
    // extension, a drive colon, wildcards, a pipe, the empty name, a leading space, a trailing dot
    // and a leading dot.
    for (const char *name : {"../x", "a/b", "a\\b", "..", "CON", "nul.txt", "x:y", "a*", "",
                             " lead", "trail.", ".cache", "com1", "a?b", "a|b"})
        QTest::newRow(*name ? name : "(empty)") << QString::fromLatin1(name);
    QTest::newRow("control character") << QStringLiteral("a\tb");
}

void TestDataFolders::badNames()
{
    QFETCH(QString, name);
    // checkName rejects a name by returning a non-empty message.
    QVERIFY2(!DataFolders::checkName(name).isEmpty(), qPrintable(name));

    // A valid source is needed, so that duplicate fails on the target name alone.
    QVERIFY(testdata::writeFile(m_program + QStringLiteral("/Data/src.kvb"), m_template));
    // The whole temporary root is snapshot, so a "../x" that escaped the program folder would show
    // up as a difference.
    const QStringList before = tree(m_root->path());
    DataFolders folders(m_program);
    QString error;
    QCOMPARE(folders.create(name, &error), Outcome::Failed);
    QVERIFY(!error.isEmpty());
    error.clear();
    QCOMPARE(folders.duplicate(QStringLiteral("src.kvb"), name, &error), Outcome::Failed);
    QVERIFY(!error.isEmpty());
    // Neither refused call may have written anything anywhere under the root.
    QCOMPARE(tree(m_root->path()), before);
}

void TestDataFolders::templateMissing()
{
    QVERIFY(QFile::remove(m_program + QStringLiteral("/location.NEW")));
    DataFolders folders(m_program);
    QString error;
    QCOMPARE(folders.create(QStringLiteral("2018"), &error), Outcome::Failed);
    // The error message must name the missing template.
    QVERIFY2(error.contains(QStringLiteral("location.NEW")), qPrintable(error));
    // A failed create leaves no file behind.
    QVERIFY(folders.list().isEmpty());

    // Found whatever its letter case.
    QVERIFY(testdata::writeFile(m_program + QStringLiteral("/LOCATION.new"), m_template));
    QCOMPARE(folders.create(QStringLiteral("2018")), Outcome::Done);
}

void TestDataFolders::dataFolderMissing()
{
    // The Data folder is removed, so create has nowhere to write.
    QVERIFY(QDir(m_program + QStringLiteral("/Data")).removeRecursively());
    DataFolders folders(m_program);
    QString error;
    QCOMPARE(folders.create(QStringLiteral("2018"), &error), Outcome::Failed);
    QVERIFY(!error.isEmpty());
    // create does not make the Data folder itself.
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/Data")));

    // The folder is one folder whatever its case on disk.
    QVERIFY(QDir().mkpath(m_program + QStringLiteral("/DATA")));
    QCOMPARE(folders.create(QStringLiteral("2018")), Outcome::Done);
    QVERIFY(QFileInfo::exists(m_program + QStringLiteral("/DATA/2018.kvb")));
}

QTEST_GUILESS_MAIN(TestDataFolders)
#include "tst_datafolders.moc"
