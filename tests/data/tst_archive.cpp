/*
 * Tests the archiving, rotation, compaction, restore, access checks, archive identity and salvage
 * functions of the data layer against real SQLite files in a temporary folder. Each test starts
 * from a fresh folder holding Data/AGENCE.kvb with every table and an empty folder chosen for
 * archives, whose ARCHIVE subfolder receives names of the form
 * ARCH_AUTE-folder-generation-day.month.year.kvaf. Test data is written and read through
 * short-lived testdata::DataFile connections that close at the end of their scope, so the function
 * under test always meets a closed file. The salvage tests damage chosen SQLite pages on purpose,
 * locating them through the b-tree helpers near the end of the file.
 */
#include "crash_helpers.h"
#include "data/archive.h"
#include "data/salvage.h"
#include "fixture_helpers.h"

#include "data/base.h"
#include "data/datafolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace data;

namespace {

// Two consecutive days, so that an archive on day2 starts its own generation count instead of
// pushing day1's archives along.
const QDate day1(2026, 3, 5);
const QDate day2(2026, 3, 6);

// Contracts of a data file, read through a connection of its own.
int contracts(const QString &path)
{
    // withSchema is false so that the probe only opens the file and adds no tables to the archive
    // or copy it reads.
    testdata::DataFile probe(path, false);
    return probe.count(QStringLiteral("CONTRAT_CLI"));
}

// Hidden files are listed too, so a leftover work file would show up in comparisons. Sorting by
// name puts generation 1 first and, for equal generations, the earlier day first.
QStringList archiveNames(const QString &folder)
{
    return QDir(folder + QStringLiteral("/ARCHIVE"))
        .entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Each slot runs against its own temporary folder. init and cleanup rebuild and remove that folder
// around every test and every data row.
class TestArchive : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void names_data();
    void names();
    void rotation_data();
    void rotation();
    void failedArchiveKeepsGenerations_data();
    void failedArchiveKeepsGenerations();
    void compaction();
    void failedCompactionKeepsSafetyCopy();
    void restoreLatestLeavesDataUnchanged();
    void restoreEarlierDay();
    void restoreRefusesBadFiles_data();
    void restoreRefusesBadFiles();
    void restoreOverDamagedFileKeepsIt();
    void accessToldApartFromDamage();
    void foldersKeepTheirOwnGenerations();
    void archiveCarriesItsIdentity();
    void foreignObjectsNeverComeIn_data();
    void foreignObjectsNeverComeIn();
    void safetyCopiesAreKeptAndPruned();
    void salvage_data();
    void salvage();

private:
    void addContract(int n);
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;   // the open data file
    QString m_chosen; // the folder chosen for archives
};

void TestArchive::init()
{
    // A new temporary folder per test keeps archives and safety copies from one data row out of
    // the next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_data = m_dir->filePath(QStringLiteral("Data/AGENCE.kvb"));
    m_chosen = m_dir->filePath(QStringLiteral("sauvegardes"));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Data"))));
    QVERIFY(QDir().mkpath(m_chosen));
    // The full schema is created once here. Later helpers open the file with withSchema false and
    // only add rows.
    testdata::DataFile file(m_data);
    QVERIFY(file.ok());
}

void TestArchive::cleanup()
{
    m_dir.reset();
}

// Gives contract n the code 26/ followed by n padded to five digits, for example 26/00007 for n =
// 7, so each call adds a distinct row and an archive's contract count shows which call came last.
void TestArchive::addContract(int n)
{
    testdata::DataFile file(m_data, false);
    QVERIFY(file.insert(
        QStringLiteral("CONTRAT_CLI"),
        {{QStringLiteral("cod_cont"), QStringLiteral("26/%1").arg(n, 5, 10, QLatin1Char('0'))},
         {QStringLiteral("mate"), QStringLiteral("123-456-16")}}));
}

// Each row pairs a folder, generation and date with the exact file name, checking unpadded day and
// month, a folder name that itself holds a dash and a digit, and a non-Latin folder name.
void TestArchive::names_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("generation");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("no leading zeros")
        << "AGENCE" << 1 << QDate(2018, 3, 5) << "ARCH_AUTE-AGENCE-1-5.3.2018.kvaf";
    QTest::newRow("two digits") << "FLEET" << 4 << QDate(2026, 12, 31)
                                << "ARCH_AUTE-FLEET-4-31.12.2026.kvaf";
    QTest::newRow("folder with a dash and a digit")
        << "A-1" << 2 << QDate(2026, 3, 5) << "ARCH_AUTE-A-1-2-5.3.2026.kvaf";
    QTest::newRow("Arabic folder")
        << "وكالة" << 3 << QDate(2026, 3, 5) << "ARCH_AUTE-وكالة-3-5.3.2026.kvaf";
}

void TestArchive::names()
{
    QFETCH(QString, folder);
    QFETCH(int, generation);
    QFETCH(QDate, date);
    QFETCH(QString, name);
    QCOMPARE(archiveFileName(folder, generation, date), name);
    int g = 0;
    QDate d;
    QString f;
    // The lower-cased name must still parse, and the folder comes back lower-cased, so a check
    // that compares folders must do so without regard to case.
    QVERIFY(parseArchiveFileName(name.toLower(), &g, &d, &f));
    QCOMPARE(g, generation);
    QCOMPARE(d, date);
    QCOMPARE(f, folder.toLower());
    // A name with anything after .kvaf, such as a half-written .new file, must not count as an
    // archive.
    QVERIFY(!parseArchiveFileName(name + QStringLiteral(".new"), &g, &d));
    // Names written before the folder was in them still read, without a folder.
    QVERIFY(parseArchiveFileName(QStringLiteral("ARCH_AUTE-2-5.3.2018.kvaf"), &g, &d, &f));
    QCOMPARE(g, 2);
    QCOMPARE(d, QDate(2018, 3, 5));
    // The older name form has no folder part, so the parsed folder stays empty rather than taking
    // a wrong value.
    QVERIFY(f.isEmpty());
}

// Each archive follows one more contract, so an archive's contracts tell which one it is.
void TestArchive::rotation_data()
{
    // days lists the date of each successive archive call. expected is the sorted list of archive
    // names left afterwards, and contractsPerFile gives the contract count of each, in the same
    // order.
    QTest::addColumn<QList<QDate>>("days");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("contractsPerFile");
    QTest::newRow("three on one day")
        << QList<QDate>{day1, day1, day1}
        << QStringList{"ARCH_AUTE-AGENCE-1-5.3.2026.kvaf", "ARCH_AUTE-AGENCE-2-5.3.2026.kvaf",
                       "ARCH_AUTE-AGENCE-3-5.3.2026.kvaf"}
        << QList<int>{3, 2, 1};
    // Five archives on one day keep four generations: generation 1 holds all five contracts, and
    // the archive made after the first contract, which would be generation 5, is gone.
    QTest::newRow("the fifth drops the oldest")
        << QList<QDate>{day1, day1, day1, day1, day1}
        << QStringList{"ARCH_AUTE-AGENCE-1-5.3.2026.kvaf", "ARCH_AUTE-AGENCE-2-5.3.2026.kvaf",
                       "ARCH_AUTE-AGENCE-3-5.3.2026.kvaf", "ARCH_AUTE-AGENCE-4-5.3.2026.kvaf"}
        << QList<int>{5, 4, 3, 2};
    // Each day has its own generation 1. Day 1's archive holds the single contract added before
    // it, day 2's holds both.
    QTest::newRow("two days") << QList<QDate>{day1, day2}
                              << QStringList{"ARCH_AUTE-AGENCE-1-5.3.2026.kvaf",
                                             "ARCH_AUTE-AGENCE-1-6.3.2026.kvaf"}
                              << QList<int>{1, 2};
}

void TestArchive::rotation()
{
    QFETCH(QList<QDate>, days);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, contractsPerFile);
    QList<int> steps;
    for (int i = 0; i < days.size(); ++i) {
        addContract(i + 1);
        QString error;
        // steps is cleared before each call, so the check after the loop sees only the progress
        // steps reported by the last archive.
        steps.clear();
        QVERIFY2(archiveDataFile(
                     m_data, m_chosen, days.at(i), [&](int s) { steps << s; }, &error),
                 qPrintable(error));
    }
    // The progress callback reports steps 1 to 4, in order, for a single archive run.
    QCOMPARE(steps, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(archiveNames(m_chosen), expected);
    for (int i = 0; i < expected.size(); ++i) {
        const QString path = m_chosen + QStringLiteral("/ARCHIVE/") + expected.at(i);
        // Every archive left behind must pass the check made for the archive role, not the one
        // made for a data file.
        QVERIFY(verifyDataFile(path, FileRole::Archive).ok());
        QCOMPARE(contracts(path), contractsPerFile.at(i));
    }
}

// Two ways the archive run can fail: the data file is no longer a database, or the chosen folder
// does not exist.
void TestArchive::failedArchiveKeepsGenerations_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("data file not a database") << "data";
    QTest::newRow("chosen folder missing") << "folder";
}

void TestArchive::failedArchiveKeepsGenerations()
{
    QFETCH(QString, fault);
    addContract(1);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    addContract(2);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    const QStringList before = archiveNames(m_chosen);

    QString folder = m_chosen;
    // 4096 bytes of filler are not a SQLite file, so reading the data fails after the older
    // generations have been found.
    if (fault == QLatin1String("data"))
        QVERIFY(testdata::writeFile(m_data, QByteArray(4096, 'z')));
    else
        folder = m_dir->filePath(QStringLiteral("absent"));
    QString error;
    // The failed run must report an error and must neither rotate nor delete the two generations
    // already on disk.
    QVERIFY(!archiveDataFile(m_data, folder, day1, {}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(archiveNames(m_chosen), before);
    // Generation 1 still holds two contracts, so the failed run did not shift the earlier archive
    // into place.
    QCOMPARE(contracts(m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-AGENCE-1-5.3.2026.kvaf")), 2);
}

void TestArchive::compaction()
{
    {
        // 200 rows of 2000 random bytes each, roughly 400 KB, are added and dropped, leaving the
        // file full of free pages that compaction should give back.
        testdata::DataFile file(m_data, false);
        QVERIFY(file.exec(QStringLiteral("CREATE TABLE bulk (x)")));
        for (int i = 0; i < 200; ++i)
            QVERIFY(file.exec(QStringLiteral("INSERT INTO bulk VALUES (randomblob(2000))")));
        QVERIFY(file.exec(QStringLiteral("DROP TABLE bulk")));
    }
    addContract(7);
    // Work files a cut-off run left behind go; they are never taken for the data.
    QVERIFY(testdata::writeFile(m_data + QStringLiteral("comp"), "half"));
    QVERIFY(testdata::writeFile(m_data + QStringLiteral(".bak.part-journal"), "half"));
    const qint64 before = QFileInfo(m_data).size();
    QString error;
    QVERIFY2(compactDataFile(m_data, &error), qPrintable(error));
    // After compaction the file must be under a quarter of its former size, which only freeing the
    // dropped pages can achieve.
    QVERIFY(QFileInfo(m_data).size() < before / 4);
    QVERIFY(verifyDataFile(m_data).ok());
    QCOMPARE(contracts(m_data), 1);
    // Only AGENCE.kvb remains in Data, hidden files included: neither work files nor the safety
    // copy are left there after a successful compaction.
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("AGENCE.kvb")});
}

void TestArchive::failedCompactionKeepsSafetyCopy()
{
    addContract(1);
    // The compacted copy cannot take its name: a folder is in the way.
    QVERIFY(QDir().mkpath(m_data + QStringLiteral("comp")));
    const QByteArray before = testdata::fileBytes(m_data);
    QString error;
    QVERIFY(!compactDataFile(m_data, &error));
    // The error names the .bak safety copy so the user knows where a readable copy is. The data
    // file keeps its exact bytes, and the .bak file must verify.
    QVERIFY2(error.contains(QStringLiteral("AGENCE.kvb.bak")), qPrintable(error));
    QCOMPARE(testdata::fileBytes(m_data), before);
    QVERIFY(verifyDataFile(m_data + QStringLiteral(".bak")).ok());
}

void TestArchive::restoreLatestLeavesDataUnchanged()
{
    addContract(1);
    addContract(2);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    // The archive was taken just before, so restoring it gives the same two contracts. The data
    // file is still replaced, and a safety copy of the previous state is made.
    const RestoreResult r = restoreDataFile(
        m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-AGENCE-1-5.3.2026.kvaf"), m_data);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(contracts(m_data), 2);
    QVERIFY(verifyDataFile(m_data).ok());
    QVERIFY(verifyDataFile(r.safetyCopy).ok());
    // The intermediate restoration file must be gone after success.
    QVERIFY(!QFileInfo::exists(m_data + QStringLiteral(".restauration")));
}

// Day 1's archive holds one contract, day 2's holds three. Restoring day 1 leaves one contract in
// the data, and the safety copy keeps the three that were there before.
void TestArchive::restoreEarlierDay()
{
    addContract(1);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    addContract(2);
    addContract(3);
    QVERIFY(archiveDataFile(m_data, m_chosen, day2, {}, nullptr));
    const RestoreResult r = restoreDataFile(
        m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-AGENCE-1-5.3.2026.kvaf"), m_data);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(contracts(m_data), 1);
    QCOMPARE(contracts(r.safetyCopy), 3); // today's data kept aside
}

// kind selects how the chosen file is broken, and said is the fragment the refusal message must
// contain. For gone nothing is created at the source path at all.
void TestArchive::restoreRefusesBadFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("truncated archive") << "truncated"
                                       << "endommagé";
    QTest::newRow("not a database") << "text"
                                    << "n'est pas un fichier de données";
    QTest::newRow("other tables") << "schema"
                                  << "structure";
    QTest::newRow("folder") << "folder"
                            << "n'est pas un fichier";
    QTest::newRow("gone") << "gone"
                          << "n'est pas un fichier";
}

void TestArchive::restoreRefusesBadFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    addContract(1);
    // 301 contracts in total make the archive span many pages, so cutting it in half leaves a file
    // whose header still claims pages that are missing.
    for (int i = 0; i < 300; ++i)
        addContract(100 + i);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    const QString archive = m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-AGENCE-1-5.3.2026.kvaf");
    const QString source = m_chosen + QStringLiteral("/ARCHIVE/choisi.kvaf");
    if (kind == QLatin1String("truncated")) {
        const QByteArray whole = testdata::fileBytes(archive);
        QVERIFY(testdata::writeFile(source, whole.left(whole.size() / 2)));
    } else if (kind == QLatin1String("text")) {
        QVERIFY(testdata::writeFile(source, "Ceci n'est pas une archive."));
    } else if (kind == QLatin1String("schema")) {
        // A valid SQLite file that has only an unrelated table, so it is refused for its structure
        // rather than as unreadable.
        testdata::DataFile other(source, false);
        QVERIFY(other.exec(QStringLiteral("CREATE TABLE client (x)")));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(source));
    }
    // Every refusal must leave the data file byte for byte as it was and create nothing in Data.
    const QByteArray before = testdata::fileBytes(m_data);
    const RestoreResult r = restoreDataFile(source, m_data);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(said), qPrintable(r.error));
    // Besides the kind-specific fragment, every refusal must carry this common fragment, matched
    // without regard to case.
    QVERIFY2(
        r.error.contains(QStringLiteral("aucune donnée n'a été restaurée"), Qt::CaseInsensitive),
        qPrintable(r.error));
    QCOMPARE(testdata::fileBytes(m_data), before);
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("AGENCE.kvb")});
}

void TestArchive::restoreOverDamagedFileKeepsIt()
{
    addContract(1);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    // The data file as a crash left it, then damaged: neither is readable any more.
    QString error;
    // writeCrashedPair leaves a data file and its journal as an interrupted write would, then
    // pages 2 and 3 of the data (bytes 4096 to 12287) are overwritten.
    QVERIFY2(testdata::writeCrashedPair(m_data, 400, &error), qPrintable(error));
    QByteArray damaged = testdata::fileBytes(m_data);
    damaged.replace(4096, 8192, QByteArray(8192, '\x55'));
    QVERIFY(testdata::writeFile(m_data, damaged));
    // The journal bytes are kept to show later that the restore moved the journal aside with the
    // damaged file instead of deleting it.
    const QByteArray journal = testdata::fileBytes(journalOf(m_data));

    const RestoreResult r = restoreDataFile(
        m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-AGENCE-1-5.3.2026.kvaf"), m_data);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(contracts(m_data), 1);
    // The restored data must not keep the old journal, which would otherwise be applied to the new
    // file on its next open.
    QVERIFY(!QFileInfo::exists(journalOf(m_data)));
    QCOMPARE(testdata::fileBytes(r.safetyCopy), damaged);
    // The safety copy keeps both the damaged bytes and the journal beside it, so the state before
    // the restore can still be examined or replayed.
    QCOMPARE(testdata::fileBytes(journalOf(r.safetyCopy)), journal);
}

void TestArchive::accessToldApartFromDamage()
{
    addContract(1);
    QCOMPARE(checkAccess(m_data).access, FileAccess::Ok);

    // Another program writing: reported at once, as in use, not as damage.
    {
        testdata::DataFile other(m_data, false);
        // BEGIN IMMEDIATE takes SQLite's write lock from a second connection and keeps it until
        // ROLLBACK.
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QElapsedTimer clock;
        clock.start();
        const AccessCheck held = checkAccess(m_data);
        QCOMPARE(held.access, FileAccess::InUse);
        QVERIFY2(held.message.contains(QStringLiteral("autre programme")),
                 qPrintable(held.message));
        // The check must answer within three seconds instead of waiting out the lock, and must
        // call the file in use, not damaged.
        QVERIFY(clock.elapsed() < 3000);
        other.exec(QStringLiteral("ROLLBACK"));
    }

    // A byte copy of a crashed file without its journal holds half-written pages; with its
    // journal SQLite rolls the write back and nothing is lost.
    QString error;
    const QString crashed = m_dir->filePath(QStringLiteral("crash.kvb"));
    QVERIFY2(testdata::writeCrashedPair(crashed, 400, &error), qPrintable(error));
    const QString alone = m_dir->filePath(QStringLiteral("seul.kvb"));
    QVERIFY(QFile::copy(crashed, alone));
    // The copy made without its journal shows clients written after the crash, proving the bytes
    // on disk are half-written.
    QVERIFY(testdata::countClients(alone, QStringLiteral("APRES")) > 0);
    QCOMPARE(checkAccess(crashed).access, FileAccess::Ok);
    // With its journal beside it the same file checks as Ok and shows the 400 clients from before
    // the crash, because SQLite rolls the interrupted write back on opening.
    QCOMPARE(testdata::countClients(crashed, QStringLiteral("AVANT")), 400);

    QByteArray bytes = testdata::fileBytes(m_data);
    // The last 1024 bytes, then the first 100 bytes of every page after the first (offsets 4096,
    // 8192 and so on), are set to 0xFF. Page 1 keeps its header, so the file still opens and the
    // damage must be found inside it.
    bytes.replace(bytes.size() - 1024, 1024, QByteArray(1024, '\xff'));
    for (int page = 1; page * 4096 < bytes.size(); ++page)
        bytes.replace(page * 4096, 100, QByteArray(100, '\xff'));
    QVERIFY(testdata::writeFile(m_data, bytes));
    QCOMPARE(diagnose(m_data).access, FileAccess::Damaged);
}

// Two data folders archived on the same day each keep their four generations.
void TestArchive::foldersKeepTheirOwnGenerations()
{
    const QString fleet = m_dir->filePath(QStringLiteral("Data/FLEET.kvb"));
    // FLEET starts as a byte copy of AGENCE, so the two folders differ only in the folder name
    // used when archiving.
    QVERIFY(QFile::copy(m_data, fleet));
    for (int i = 0; i < 5; ++i) {
        QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
        QVERIFY(archiveDataFile(fleet, m_chosen, day1, {}, nullptr));
    }
    QStringList expected;
    // With five rounds per folder each keeps archiveGenerations archives, and sorting by name
    // lists all of AGENCE's before FLEET's.
    for (const char *folder : {"AGENCE", "FLEET"})
        for (int g = 1; g <= archiveGenerations; ++g)
            expected << archiveFileName(QString::fromLatin1(folder), g, day1);
    QCOMPARE(archiveNames(m_chosen), expected);
    const QString archives = m_chosen + QStringLiteral("/ARCHIVE");
    // The folder is given in lower case and still finds FLEET's generation 1 as its newest good
    // archive.
    QCOMPARE(QFileInfo(newestGoodArchive(archives, QStringLiteral("fleet"))).fileName(),
             archiveFileName(QStringLiteral("FLEET"), 1, day1));
    // An archive of another folder is never offered for this one, whatever its name says, and
    // an older one that does not say where it comes from is not offered either.
    QVERIFY(QFile::rename(archives + QLatin1Char('/') + expected.at(4),
                          archives + QStringLiteral("/ARCH_AUTE-ABIME-1-5.3.2026.kvaf")));
    QVERIFY(QFile::copy(m_data, archives + QStringLiteral("/ARCH_AUTE-3-5.3.2026.kvaf")));
    QVERIFY(newestGoodArchive(archives, QStringLiteral("ABIME")).isEmpty());
}

void TestArchive::archiveCarriesItsIdentity()
{
    addContract(1);
    {
        testdata::DataFile file(m_data, false);
        QVERIFY(file.insert(QStringLiteral("Agence"),
                            {{QStringLiteral("nom_com"), QStringLiteral("AUTO SAHARA")}}));
    }
    // A fixed time with minutes lets the test compare the written moment stored in the archive
    // exactly.
    const QDateTime now(day1, QTime(17, 45));
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr, now));
    const QString archive = m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-AGENCE-1-5.3.2026.kvaf");
    const ArchiveIdentity id = readArchiveIdentity(archive);
    QVERIFY(id.present);
    QCOMPARE(id.folder, QStringLiteral("AGENCE"));
    QCOMPARE(id.agency, QStringLiteral("AUTO SAHARA"));
    QCOMPARE(id.written, now);
    {
        testdata::DataFile file(m_data, false);
        // Schema version and checksum are computed on the data file after archiving and must match
        // what the archive recorded.
        QCOMPARE(id.schemaVersion, fileSchemaVersion(file.db()));
    }
    QVERIFY(!id.programVersion.isEmpty());
    {
        testdata::DataFile file(m_data, false);
        QSqlDatabase db = file.db();
        QCOMPARE(id.checksum, contentChecksum(db));
    }
    // The data file itself never holds the identity, nor does a restored copy.
    QCOMPARE(verifyDataFile(archive).access, FileAccess::Foreign);
    QVERIFY(verifyDataFile(archive, FileRole::Archive).ok());
    QVERIFY(restoreDataFile(archive, m_data).ok);
    QVERIFY(verifyDataFile(m_data).ok());

    // The entry is filled by hand with only path and file name. checkEntry then sets its check
    // result and identity.
    ArchiveEntry entry;
    entry.path = archive;
    entry.fileName = QFileInfo(archive).fileName();
    checkEntry(entry);
    QVERIFY(entry.check.ok());
    QVERIFY(identityDifferences(entry.identity, m_data).isEmpty());
    const QString fleet = m_dir->filePath(QStringLiteral("Data/FLEET.kvb"));
    testdata::DataFile other(fleet);
    QVERIFY(other.insert(QStringLiteral("Agence"),
                         {{QStringLiteral("nom_com"), QStringLiteral("LOCATION ORAN")}}));
    other.close();
    // Against FLEET, which differs from the archive in both folder and agency name, exactly two
    // differences are reported, naming each of the two differing values.
    const QStringList differences = identityDifferences(entry.identity, fleet);
    QCOMPARE(differences.size(), 2);
    QVERIFY(differences.join(u'|').contains(QStringLiteral("FLEET")));
    QVERIFY(differences.join(u'|').contains(QStringLiteral("LOCATION ORAN")));

    // Content changed after archiving: the check says so and the restoration refuses it.
    {
        // Changing a contract inside the archive leaves the file valid SQLite but no longer
        // matching the recorded checksum.
        testdata::DataFile changed(archive, false);
        QVERIFY(changed.exec(QStringLiteral("UPDATE CONTRAT_CLI SET mate = 'X'")));
    }
    // checked is cleared before the second checkEntry call, whose result must reflect the changed
    // content.
    entry.checked = false;
    checkEntry(entry);
    QCOMPARE(entry.check.access, FileAccess::Damaged);
    const QByteArray before = testdata::fileBytes(m_data);
    const RestoreResult r = restoreDataFile(archive, m_data);
    QVERIFY(!r.ok);
    // The refusal states that the archive was changed and leaves the data file untouched.
    QVERIFY2(r.error.contains(QStringLiteral("modifiée")), qPrintable(r.error));
    QCOMPARE(testdata::fileBytes(m_data), before);
}

void TestArchive::foreignObjectsNeverComeIn_data()
{
    // sql adds one object the program does not define. named is how refusals must name it, and
    // left is the object name that must not reach sqlite_master after a forced restore; it is
    // empty for a column, which has no entry there of its own.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("left");
    QTest::newRow("trigger deleting contracts")
        << "CREATE TRIGGER purge AFTER INSERT ON client BEGIN DELETE FROM CONTRAT_CLI; END"
        << "déclencheur « purge »"
        << "purge";
    QTest::newRow("view") << "CREATE VIEW resume AS SELECT count(*) FROM client"
                          << "vue « resume »"
                          << "resume";
    QTest::newRow("other table") << "CREATE TABLE notes (x)"
                                 << "table « notes »"
                                 << "notes";
    QTest::newRow("other index") << "CREATE INDEX par_nom ON client (nom)"
                                 << "index « par_nom »"
                                 << "par_nom";
    QTest::newRow("other column") << "ALTER TABLE client ADD COLUMN secret TEXT"
                                  << "colonne « client.secret »"
                                  << "";
}

// Opening, duplicating and restoring take only the program's own structure: what else a file
// carries is named and refused, or left out of the copy that comes in, never out of the source.
void TestArchive::foreignObjectsNeverComeIn()
{
    QFETCH(QString, sql);
    QFETCH(QString, named);
    QFETCH(QString, left);
    addContract(1);
    addContract(2);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    const QString archive = m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-AGENCE-1-5.3.2026.kvaf");
    {
        testdata::DataFile file(archive, false);
        QVERIFY(file.exec(sql));
    }
    const QByteArray archiveBytes = testdata::fileBytes(archive);
    addContract(3);
    const QByteArray before = testdata::fileBytes(m_data);

    // Without the last argument the restore refuses an archive that carries the extra object and
    // names it.
    RestoreResult r = restoreDataFile(archive, m_data);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(named), qPrintable(r.error));
    QCOMPARE(testdata::fileBytes(m_data), before);

    // With the last argument true the extra object is left out of the restored data, and the
    // archive itself keeps its bytes.
    r = restoreDataFile(archive, m_data, QDateTime::currentDateTime(), true);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(testdata::fileBytes(archive), archiveBytes);
    QVERIFY(verifyDataFile(m_data).ok());
    {
        testdata::DataFile file(m_data, false);
        // Inserting a client would fire the trigger row's trigger, so two contracts still present
        // shows that nothing from the archive came in and ran.
        QVERIFY(file.insert(QStringLiteral("client"),
                            {{QStringLiteral("cod_cli"), QStringLiteral("P\\0001")}}));
        QCOMPARE(file.count(QStringLiteral("CONTRAT_CLI")), 2); // nothing ran
        if (!left.isEmpty())
            QCOMPARE(
                file.count(QStringLiteral("sqlite_master"), QStringLiteral("name = ?"), {left}), 0);
    }

    // The same object in a data file: opening refuses it, naming it; "Dupliquer" refuses it
    // unless it may be left out of the copy.
    {
        testdata::DataFile file(m_data, false);
        QVERIFY(file.exec(sql));
    }
    const QByteArray carrying = testdata::fileBytes(m_data);
    data::Base base;
    QString error;
    // Opening a data file that carries the object fails and names it.
    QVERIFY(!base.open(m_data, {}, &error));
    QVERIFY2(error.contains(named), qPrintable(error));
    const DataFolders folders(m_dir->path());
    // Duplicating refuses by default, creates no COPIE.kvb, and succeeds only when told it may
    // leave the object out. The copy then opens, while the source keeps its bytes.
    QCOMPARE(folders.duplicate(QStringLiteral("AGENCE.kvb"), QStringLiteral("COPIE"), &error),
             DataFolders::Outcome::Failed);
    QVERIFY2(error.contains(named), qPrintable(error));
    QVERIFY(!QFileInfo::exists(folders.pathOf(QStringLiteral("COPIE.kvb"))));
    QCOMPARE(folders.duplicate(QStringLiteral("AGENCE.kvb"), QStringLiteral("COPIE"), &error, true),
             DataFolders::Outcome::Done);
    QVERIFY(base.open(folders.pathOf(QStringLiteral("COPIE.kvb")), {}, &error));
    base.close();
    QCOMPARE(testdata::fileBytes(m_data), carrying);
}

void TestArchive::safetyCopiesAreKeptAndPruned()
{
    addContract(1);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    const QString archive = m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-AGENCE-1-5.3.2026.kvaf");
    QStringList made;
    for (int i = 0; i < 5; ++i) {
        addContract(10 + i);
        // Each restore is stamped one minute later (9:00 to 9:04). Before it, a new contract is
        // added, so each safety copy holds contract 1 plus that iteration's contract.
        const RestoreResult r = restoreDataFile(archive, m_data, QDateTime(day1, QTime(9, i)));
        QVERIFY2(r.ok, qPrintable(r.error));
        made << QFileInfo(r.safetyCopy).absoluteFilePath();
    }
    const QList<ArchiveEntry> kept = listSafetyCopies(m_data);
    // Only safetyCopiesKept copies are listed, newest first, each with the time its restore was
    // stamped with.
    QCOMPARE(kept.size(), safetyCopiesKept);
    for (int i = 0; i < kept.size(); ++i) {
        QVERIFY(kept.at(i).isSafetyCopy);
        QCOMPARE(kept.at(i).path, made.at(made.size() - 1 - i)); // newest first
        QCOMPARE(kept.at(i).safetyTime, QDateTime(day1, QTime(9, 4 - i)));
    }
    // The first safety copy made is gone, pruned by later restores.
    QVERIFY(!QFileInfo::exists(made.first()));
    // A safety copy is restored like an archive: the way back.
    const RestoreResult back = restoreDataFile(kept.first().path, m_data);
    QVERIFY2(back.ok, qPrintable(back.error));
    // The newest safety copy was taken before the last restore, when the data held contract 1 and
    // contract 14, so restoring it gives two contracts back.
    QCOMPARE(contracts(m_data), 2);
}

namespace {

// Reads four bytes as a big-endian number, the byte order of SQLite's file format. For example,
// bytes 00 00 01 02 give 258.
quint32 be32(const QByteArray &b, qint64 at)
{
    return (quint32(uchar(b.at(at))) << 24) | (quint32(uchar(b.at(at + 1))) << 16) |
           (quint32(uchar(b.at(at + 2))) << 8) | uchar(b.at(at + 3));
}

// Writes v as four big-endian bytes at offset at, the reverse of be32.
void put32(QByteArray &b, qint64 at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (24 - 8 * i));
}

// The page numbers an interior table page points to, first child first.
QList<quint32> childrenOf(const QByteArray &b, quint32 page)
{
    // Pages are numbered from 1 and are 4096 bytes long, so page n starts at byte (n - 1) * 4096.
    // This assumes the page is not page 1, whose b-tree header comes after the 100-byte file
    // header.
    const qint64 start = qint64(page - 1) * 4096;
    QList<quint32> out;
    // Type byte 5 marks an interior table b-tree page. Any other page has no child pointers here
    // and gives an empty list.
    if (uchar(b.at(start)) != 5)
        return out;
    // The cell count is the big-endian 16-bit value at header bytes 3 and 4. The cell pointer
    // array starts at byte 12, and each cell begins with a 4-byte left child page number.
    const int cells = (uchar(b.at(start + 3)) << 8) | uchar(b.at(start + 4));
    for (int i = 0; i < cells; ++i) {
        const int at = (uchar(b.at(start + 12 + 2 * i)) << 8) | uchar(b.at(start + 13 + 2 * i));
        out << be32(b, start + at);
    }
    // The right-most child sits in the header at byte 8 and is not part of any cell, so it is
    // added last.
    out << be32(b, start + 8);
    return out;
}

// The first page whose bytes after the link are all the logo's filler: an overflow page.
quint32 logoPage(const QByteArray &b)
{
    // An overflow page starts with a 4-byte link to the next page, so its content begins at byte
    // 4. Index p counts from 0, so the page number returned is p + 1. Zero means no such page was
    // found.
    for (qint64 p = 1; p * 4096 < b.size(); ++p)
        if (b.mid(p * 4096 + 4, 200) == QByteArray(200, 'L'))
            return quint32(p + 1);
    return 0;
}

} // namespace

void TestArchive::salvage_data()
{
    // clientsAtLeast and contractsAtLeast are lower bounds on rows salvaged into the new file.
    // logoRow says whether the agency row must come back with its name.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("clientsAtLeast");
    QTest::addColumn<int>("contractsAtLeast");
    QTest::addColumn<bool>("logoRow");
    // Each kind ends, in bounded time, with what sits on sound pages.
    QTest::newRow("cut at 90 %") << "cut90" << 1500 << 0 << false;
    QTest::newRow("cut at 50 %") << "cut50" << 500 << 0 << false;
    QTest::newRow("cut to one page") << "cut1" << 0 << 0 << false;
    QTest::newRow("first 100 bytes zeroed") << "zero100" << 2000 << 600 << true;
    QTest::newRow("magic damaged") << "magic" << 2000 << 600 << true;
    QTest::newRow("page size damaged") << "pagesize" << 2000 << 600 << true;
    QTest::newRow("page count too large") << "pagecount" << 2000 << 600 << true;
    QTest::newRow("free list points anywhere") << "freelist" << 1900 << 500 << true;
    QTest::newRow("table list zeroed") << "master0" << 2000 << 600 << true;
    QTest::newRow("table list garbage") << "masterjunk" << 2000 << 600 << true;
    QTest::newRow("client root zeroed") << "root0" << 2000 << 600 << true;
    QTest::newRow("client root garbage") << "rootjunk" << 2000 << 600 << true;
    QTest::newRow("one client page garbage") << "leafjunk" << 1900 << 600 << true;
    QTest::newRow("client page cell pointers wild") << "cellptr" << 1900 << 600 << true;
    QTest::newRow("interior points at itself") << "selfloop" << 1900 << 600 << true;
    QTest::newRow("cross-linked page") << "crosslink" << 1900 << 600 << true;
    QTest::newRow("logo overflow page zeroed") << "overflow0" << 2000 << 600 << true;
    QTest::newRow("logo overflow chain loops") << "overflowloop" << 2000 << 600 << true;
    QTest::newRow("logo overflow points past the end") << "overflowfar" << 2000 << 600 << true;
    QTest::newRow("random bytes sprinkled") << "sprinkle" << 0 << 0 << false;
    QTest::newRow("all zeros") << "zeros" << 0 << 0 << false;
    QTest::newRow("random file") << "random" << 0 << 0 << false;
}

void TestArchive::salvage()
{
    QFETCH(QString, damage);
    QFETCH(int, clientsAtLeast);
    QFETCH(int, contractsAtLeast);
    QFETCH(bool, logoRow);
    {
        // All rows go in one transaction so the 2600-plus inserts run quickly.
        testdata::DataFile file(m_data, false);
        QVERIFY(file.exec(QStringLiteral("BEGIN")));
        for (int i = 0; i < 600; ++i)
            QVERIFY(file.insert(QStringLiteral("CONTRAT_CLI"),
                                {{QStringLiteral("cod_cont"), QStringLiteral("26/%1").arg(i)},
                                 {QStringLiteral("mate"), QStringLiteral("123-456-16")}}));
        // Each client carries 200 characters in gsm2 so the 2000 clients fill many pages, giving
        // the client table an interior root with more than ten children.
        for (int i = 0; i < 2000; ++i)
            QVERIFY(file.insert(QStringLiteral("client"),
                                {{QStringLiteral("cod_cli"),
                                  QStringLiteral("P\\%1").arg(i, 4, 10, QLatin1Char('0'))},
                                 {QStringLiteral("nom"), QStringLiteral("SAUVE")},
                                 {QStringLiteral("gsm2"), QString(200, QLatin1Char(u'c'))}}));
        // A 20000-byte logo cannot fit on one page, so it spills into a chain of overflow pages
        // that logoPage can find.
        QVERIFY(file.insert(QStringLiteral("Agence"),
                            {{QStringLiteral("nom_com"), QStringLiteral("AUTO SAHARA")},
                             {QStringLiteral("log"), QByteArray(20000, 'L')}}));
        // Rows deleted before the damage must not come back from the free pages.
        for (int i = 0; i < 20; ++i)
            QVERIFY(file.insert(QStringLiteral("Date_facture"),
                                {{QStringLiteral("cod_fac"), QStringLiteral("F%1").arg(i)},
                                 {QStringLiteral("letre"), QString(3000, QLatin1Char(u'd'))}}));
        QVERIFY(file.exec(QStringLiteral("COMMIT")));
        // The invoices are deleted after the commit, so their pages become free pages. Rows found
        // there must not reappear in the salvaged file.
        QVERIFY(file.exec(QStringLiteral("DELETE FROM Date_facture")));
    }
    QByteArray bytes = testdata::fileBytes(m_data);
    testdata::DataFile probe(m_data, false);
    // Root pages are read through SQL before damage, then the probe is closed so it holds no
    // connection to the file that is about to be overwritten.
    const quint32 clientRoot =
        probe.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'client'"))
            .toUInt();
    const quint32 contractRoot =
        probe
            .scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'CONTRAT_CLI'"))
            .toUInt();
    probe.close();
    const QList<quint32> clientPages = childrenOf(bytes, clientRoot);
    // clientPages.at(3) is damaged below, so the root must be an interior page with more than ten
    // children.
    QVERIFY(clientPages.size() > 10);
    auto pageAt = [](quint32 page) { return qint64(page - 1) * 4096; };
    // A fixed seed makes the random damage the same on every run.
    QRandomGenerator random(42);
    const quint32 logo = logoPage(bytes);
    QVERIFY(logo > 0);

    // Cuts keep 90 %, 50 % or only the first page. Zero100 and magic ruin the file header and its
    // SQLite magic string.
    if (damage == QLatin1String("cut90"))
        bytes.truncate(bytes.size() * 9 / 10);
    else if (damage == QLatin1String("cut50"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("cut1"))
        bytes.truncate(4096);
    else if (damage == QLatin1String("zero100"))
        bytes.replace(0, 100, QByteArray(100, '\0'));
    else if (damage == QLatin1String("magic"))
        bytes.replace(0, 6, "SQLxxx");
    else if (damage == QLatin1String("pagesize"))
        bytes[16] = char(0x7f);
    else if (damage == QLatin1String("pagecount"))
        put32(bytes, 28, 0x7fffffff);
    else if (damage == QLatin1String("freelist"))
        put32(bytes, 32, clientRoot);
    else if (damage == QLatin1String("master0"))
        bytes.replace(100, 4096 - 100, QByteArray(4096 - 100, '\0'));
    else if (damage == QLatin1String("masterjunk"))
        for (int i = 100; i < 4096; ++i)
            bytes[i] = char(random.generate());
    else if (damage == QLatin1String("root0"))
        bytes.replace(pageAt(clientRoot), 4096, QByteArray(4096, '\0'));
    else if (damage == QLatin1String("rootjunk"))
        for (int i = 0; i < 4096; ++i)
            bytes[pageAt(clientRoot) + i] = char(random.generate());
    else if (damage == QLatin1String("leafjunk"))
        for (int i = 0; i < 4096; ++i)
            bytes[pageAt(clientPages.at(3)) + i] = char(random.generate());
    else if (damage == QLatin1String("cellptr"))
        for (int i = 0; i < 20; ++i)
            bytes[pageAt(clientPages.at(3)) + 8 + i] = char(0xff);
    else if (damage == QLatin1String("selfloop"))
        put32(bytes, pageAt(clientRoot) + 8, clientRoot);
    else if (damage == QLatin1String("crosslink"))
        put32(bytes, pageAt(clientRoot) + 8, contractRoot);
    else if (damage == QLatin1String("overflow0"))
        bytes.replace(pageAt(logo), 4096, QByteArray(4096, '\0'));
    else if (damage == QLatin1String("overflowloop"))
        put32(bytes, pageAt(logo), logo);
    else if (damage == QLatin1String("overflowfar"))
        put32(bytes, pageAt(logo), 0x00ffffff);
    else if (damage == QLatin1String("sprinkle"))
        for (qint64 i = 0; i < bytes.size(); i += 997)
            bytes[i] = char(random.generate());
    else if (damage == QLatin1String("zeros"))
        bytes.fill('\0');
    else if (damage == QLatin1String("random"))
        for (char &c : bytes)
            c = char(random.generate());
    // The damaged bytes are written back and kept in bytes, to show afterwards that salvage only
    // read the source.
    QVERIFY(testdata::writeFile(m_data, bytes));

    const QString target = m_dir->filePath(QStringLiteral("Data/RECUP.kvb"));
    QElapsedTimer clock;
    clock.start();
    qint64 lastDone = -1;
    int steps = 0;
    // done must never exceed total. lastDone shows afterwards that progress was reported at least
    // once.
    const SalvageResult r = salvageDataFile(m_data, target, [&](qint64 done, qint64 total) {
        QVERIFY(done <= total);
        lastDone = done;
        ++steps;
    });
    // Every kind of damage must finish within thirty seconds, including the self-referencing pages
    // and looping overflow chains.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(lastDone >= 0);
    QCOMPARE(testdata::fileBytes(m_data), bytes); // the damaged file is left as it was
    // The salvaged file must pass the data file check whatever the damage was.
    QVERIFY(verifyDataFile(target).ok());
    testdata::DataFile saved(target, false);
    const int clients = saved.count(QStringLiteral("client"));
    QVERIFY2(clients >= clientsAtLeast, qPrintable(r.report()));
    QVERIFY2(saved.count(QStringLiteral("CONTRAT_CLI")) >= contractsAtLeast,
             qPrintable(r.report()));
    // No key twice, nothing deleted comes back, nothing from elsewhere.
    // (A row whose key bytes were damaged away has no key: it is not a second one.)
    QCOMPARE(saved.scalar(QStringLiteral("SELECT count(DISTINCT cod_cli) FROM client")).toInt(),
             saved.scalar(QStringLiteral("SELECT count(cod_cli) FROM client")).toInt());
    // Deleted invoices left on free pages must not be brought back.
    QCOMPARE(saved.count(QStringLiteral("Date_facture")), 0);
    // Every salvaged client keeps its stored name, so no row was pieced together from foreign
    // bytes. Sprinkle is exempt because its damage also falls inside rows.
    if (damage != QLatin1String("sprinkle")) // there the rows' own bytes are damaged too
        QCOMPARE(saved.count(QStringLiteral("client"), QStringLiteral("nom <> 'SAUVE'")), 0);
    if (logoRow)
        QCOMPARE(saved.scalar(QStringLiteral("SELECT nom_com FROM Agence")).toString(),
                 QStringLiteral("AUTO SAHARA"));
    // The per-table count in the result must match the rows actually in the salvaged file.
    for (const SalvagedTable &t : r.tables)
        if (t.name == QLatin1String("client"))
            QCOMPARE(t.saved, clients);
    // The report lists each table in the form name followed by a space and a colon.
    QVERIFY(r.report().contains(QStringLiteral("client : ")));
    saved.close();

    // Never over an existing folder.
    QVERIFY(!salvageDataFile(m_data, target).ok);
}

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
