#include "crash_helpers.h"
#include "data/archive.h"
#include "data/salvage.h"
#include "fixture_helpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace data;

namespace {

const QDate day1(2026, 3, 5);
const QDate day2(2026, 3, 6);

// Contracts of a data file, read through a connection of its own.
int contracts(const QString &path)
{
    testdata::DataFile probe(path, false);
    return probe.count(QStringLiteral("CONTRAT_CLI"));
}

QStringList archiveNames(const QString &folder)
{
    return QDir(folder + QStringLiteral("/ARCHIVE"))
        .entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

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
    void salvage();

private:
    void addContract(int n);
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;   // the open data file
    QString m_chosen; // the folder chosen for archives
};

void TestArchive::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_data = m_dir->filePath(QStringLiteral("Data/AGENCE.kvb"));
    m_chosen = m_dir->filePath(QStringLiteral("sauvegardes"));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Data"))));
    QVERIFY(QDir().mkpath(m_chosen));
    testdata::DataFile file(m_data);
    QVERIFY(file.ok());
}

void TestArchive::cleanup()
{
    m_dir.reset();
}

void TestArchive::addContract(int n)
{
    testdata::DataFile file(m_data, false);
    QVERIFY(file.insert(
        QStringLiteral("CONTRAT_CLI"),
        {{QStringLiteral("cod_cont"), QStringLiteral("26/%1").arg(n, 5, 10, QLatin1Char('0'))},
         {QStringLiteral("mate"), QStringLiteral("123-456-16")}}));
}

void TestArchive::names_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("no leading zeros") << 1 << QDate(2018, 3, 5) << "ARCH_AUTE-1-5.3.2018.kvaf";
    QTest::newRow("two digits") << 4 << QDate(2026, 12, 31) << "ARCH_AUTE-4-31.12.2026.kvaf";
}

void TestArchive::names()
{
    QFETCH(int, generation);
    QFETCH(QDate, date);
    QFETCH(QString, name);
    QCOMPARE(archiveFileName(generation, date), name);
    int g = 0;
    QDate d;
    QVERIFY(parseArchiveFileName(name.toLower(), &g, &d));
    QCOMPARE(g, generation);
    QCOMPARE(d, date);
    QVERIFY(!parseArchiveFileName(name + QStringLiteral(".new"), &g, &d));
}

// Each archive follows one more contract, so an archive's contracts tell which one it is.
void TestArchive::rotation_data()
{
    QTest::addColumn<QList<QDate>>("days");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("contractsPerFile");
    QTest::newRow("three on one day")
        << QList<QDate>{day1, day1, day1}
        << QStringList{"ARCH_AUTE-1-5.3.2026.kvaf", "ARCH_AUTE-2-5.3.2026.kvaf",
                       "ARCH_AUTE-3-5.3.2026.kvaf"}
        << QList<int>{3, 2, 1};
    QTest::newRow("the fifth drops the oldest")
        << QList<QDate>{day1, day1, day1, day1, day1}
        << QStringList{"ARCH_AUTE-1-5.3.2026.kvaf", "ARCH_AUTE-2-5.3.2026.kvaf",
                       "ARCH_AUTE-3-5.3.2026.kvaf", "ARCH_AUTE-4-5.3.2026.kvaf"}
        << QList<int>{5, 4, 3, 2};
    QTest::newRow("two days") << QList<QDate>{day1, day2}
                              << QStringList{"ARCH_AUTE-1-5.3.2026.kvaf",
                                             "ARCH_AUTE-1-6.3.2026.kvaf"}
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
        steps.clear();
        QVERIFY2(archiveDataFile(
                     m_data, m_chosen, days.at(i), [&](int s) { steps << s; }, &error),
                 qPrintable(error));
    }
    QCOMPARE(steps, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(archiveNames(m_chosen), expected);
    for (int i = 0; i < expected.size(); ++i) {
        const QString path = m_chosen + QStringLiteral("/ARCHIVE/") + expected.at(i);
        QVERIFY(verifyDataFile(path).ok());
        QCOMPARE(contracts(path), contractsPerFile.at(i));
    }
}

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
    if (fault == QLatin1String("data"))
        QVERIFY(testdata::writeFile(m_data, QByteArray(4096, 'z')));
    else
        folder = m_dir->filePath(QStringLiteral("absent"));
    QString error;
    QVERIFY(!archiveDataFile(m_data, folder, day1, {}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(archiveNames(m_chosen), before);
    QCOMPARE(contracts(m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-1-5.3.2026.kvaf")), 2);
}

void TestArchive::compaction()
{
    {
        testdata::DataFile file(m_data, false);
        QVERIFY(file.exec(QStringLiteral("CREATE TABLE bulk (x)")));
        for (int i = 0; i < 200; ++i)
            QVERIFY(file.exec(QStringLiteral("INSERT INTO bulk VALUES (randomblob(2000))")));
        QVERIFY(file.exec(QStringLiteral("DROP TABLE bulk")));
    }
    addContract(7);
    const qint64 before = QFileInfo(m_data).size();
    QString error;
    QVERIFY2(compactDataFile(m_data, &error), qPrintable(error));
    QVERIFY(QFileInfo(m_data).size() < before / 4);
    QVERIFY(verifyDataFile(m_data).ok());
    QCOMPARE(contracts(m_data), 1);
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
    QVERIFY2(error.contains(QStringLiteral("AGENCE.kvb.bak")), qPrintable(error));
    QCOMPARE(testdata::fileBytes(m_data), before);
    QVERIFY(verifyDataFile(m_data + QStringLiteral(".bak")).ok());
}

void TestArchive::restoreLatestLeavesDataUnchanged()
{
    addContract(1);
    addContract(2);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    const RestoreResult r =
        restoreDataFile(m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-1-5.3.2026.kvaf"), m_data);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(contracts(m_data), 2);
    QVERIFY(verifyDataFile(m_data).ok());
    QVERIFY(verifyDataFile(r.safetyCopy).ok());
    QVERIFY(!QFileInfo::exists(m_data + QStringLiteral(".restauration")));
}

void TestArchive::restoreEarlierDay()
{
    addContract(1);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    addContract(2);
    addContract(3);
    QVERIFY(archiveDataFile(m_data, m_chosen, day2, {}, nullptr));
    const RestoreResult r =
        restoreDataFile(m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-1-5.3.2026.kvaf"), m_data);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(contracts(m_data), 1);
    QCOMPARE(contracts(r.safetyCopy), 3); // today's data kept aside
}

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
    for (int i = 0; i < 300; ++i)
        addContract(100 + i);
    QVERIFY(archiveDataFile(m_data, m_chosen, day1, {}, nullptr));
    const QString archive = m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-1-5.3.2026.kvaf");
    const QString source = m_chosen + QStringLiteral("/ARCHIVE/choisi.kvaf");
    if (kind == QLatin1String("truncated")) {
        const QByteArray whole = testdata::fileBytes(archive);
        QVERIFY(testdata::writeFile(source, whole.left(whole.size() / 2)));
    } else if (kind == QLatin1String("text")) {
        QVERIFY(testdata::writeFile(source, "Ceci n'est pas une archive."));
    } else if (kind == QLatin1String("schema")) {
        testdata::DataFile other(source, false);
        QVERIFY(other.exec(QStringLiteral("CREATE TABLE client (x)")));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(source));
    }
    const QByteArray before = testdata::fileBytes(m_data);
    const RestoreResult r = restoreDataFile(source, m_data);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(said), qPrintable(r.error));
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
    QVERIFY2(testdata::writeCrashedPair(m_data, 400, &error), qPrintable(error));
    QByteArray damaged = testdata::fileBytes(m_data);
    damaged.replace(4096, 8192, QByteArray(8192, '\x55'));
    QVERIFY(testdata::writeFile(m_data, damaged));
    const QByteArray journal = testdata::fileBytes(journalOf(m_data));

    const RestoreResult r =
        restoreDataFile(m_chosen + QStringLiteral("/ARCHIVE/ARCH_AUTE-1-5.3.2026.kvaf"), m_data);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(contracts(m_data), 1);
    QVERIFY(!QFileInfo::exists(journalOf(m_data)));
    QCOMPARE(testdata::fileBytes(r.safetyCopy), damaged);
    QCOMPARE(testdata::fileBytes(journalOf(r.safetyCopy)), journal);
}

void TestArchive::accessToldApartFromDamage()
{
    addContract(1);
    QCOMPARE(checkAccess(m_data).access, FileAccess::Ok);

    // Another program writing: reported at once, as in use, not as damage.
    {
        testdata::DataFile other(m_data, false);
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QElapsedTimer clock;
        clock.start();
        const AccessCheck held = checkAccess(m_data);
        QCOMPARE(held.access, FileAccess::InUse);
        QVERIFY2(held.message.contains(QStringLiteral("autre programme")),
                 qPrintable(held.message));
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
    QVERIFY(testdata::countClients(alone, QStringLiteral("APRES")) > 0);
    QCOMPARE(checkAccess(crashed).access, FileAccess::Ok);
    QCOMPARE(testdata::countClients(crashed, QStringLiteral("AVANT")), 400);

    QByteArray bytes = testdata::fileBytes(m_data);
    bytes.replace(bytes.size() - 1024, 1024, QByteArray(1024, '\xff'));
    for (int page = 1; page * 4096 < bytes.size(); ++page)
        bytes.replace(page * 4096, 100, QByteArray(100, '\xff'));
    QVERIFY(testdata::writeFile(m_data, bytes));
    QCOMPARE(diagnose(m_data).access, FileAccess::Damaged);
}

void TestArchive::salvage()
{
    for (int i = 0; i < 50; ++i)
        addContract(i + 1);
    {
        testdata::DataFile file(m_data, false);
        for (int i = 0; i < 400; ++i)
            QVERIFY(file.insert(QStringLiteral("client"),
                                {{QStringLiteral("cod_cli"),
                                  QStringLiteral("P\\%1").arg(i, 4, 10, QLatin1Char('0'))},
                                 {QStringLiteral("nom"), QStringLiteral("SAUVE")},
                                 {QStringLiteral("gsm2"), QString(200, QLatin1Char(u'c'))}}));
    }
    // Damage part of the file: some pages are lost, the rest can still be read.
    QByteArray bytes = testdata::fileBytes(m_data);
    bytes.replace(bytes.size() / 2, 4096, QByteArray(4096, '\x11'));
    QVERIFY(testdata::writeFile(m_data, bytes));
    QCOMPARE(diagnose(m_data).access, FileAccess::Damaged);

    const QString shell = findSqliteShell(m_dir->path());
    if (shell.isEmpty())
        QSKIP("no sqlite3 shell on this machine");
    const QString target = m_dir->filePath(QStringLiteral("Data/RECUP.kvb"));
    const SalvageResult r = salvageDataFile(m_data, target, shell);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(testdata::fileBytes(m_data), bytes); // the damaged file is left as it was
    QVERIFY(verifyDataFile(target).ok());
    int clients = -1, contractRows = -1;
    for (const auto &[table, n] : r.rows) {
        if (table == QLatin1String("client"))
            clients = n;
        if (table == QLatin1String("CONTRAT_CLI"))
            contractRows = n;
    }
    QVERIFY2(clients > 300 && clients <= 400, qPrintable(r.report()));
    QCOMPARE(contractRows, 50);
    QVERIFY(r.report().contains(QStringLiteral("client : ")));
    QCOMPARE(testdata::countClients(target, QStringLiteral("SAUVE")), clients);

    // Never over an existing folder.
    QVERIFY(!salvageDataFile(m_data, target, shell).ok);
}

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
