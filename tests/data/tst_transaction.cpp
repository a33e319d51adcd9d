/*
 * Tests data::Transaction against a small fixture file holding two clients, three contracts and
 * two reservations, rebuilt for each test by init and released by cleanup. Each test opens a
 * transaction on the base's connection, writes through it, and then checks three things: the bytes
 * on disk, the rows the data sets show, and the signals a Listener counted. Together the tests
 * check that a failed or abandoned transaction changes none of these. They also check that data
 * sets learn of committed writes only after the commit, and that only one transaction can be
 * active on a connection at a time.
 */
#include "data/base.h"
#include "data/transaction.h"
#include "fixture_helpers.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testdata::DataFile;

namespace {

// Counts every signal by which a data set tells its views that something changed.
class Listener
{
public:
    // Puts spies on the reset, currentChanged and rowChanged signals of every component that is a
    // DataSet, and skips any other component.
    explicit Listener(const data::Base &base)
    {
        for (QObject *o : base.components()) {
            if (auto *set = qobject_cast<data::DataSet *>(o)) {
                for (auto signal : {&data::DataSet::reset, &data::DataSet::currentChanged})
                    m_spies.push_back(std::make_unique<QSignalSpy>(set, signal));
                m_spies.push_back(std::make_unique<QSignalSpy>(set, &data::DataSet::rowChanged));
            }
        }
    }
    // Adds up the emissions on all spies. Zero means no data set sent any of the three signals
    // since construction or the last forget.
    int heard() const
    {
        int n = 0;
        for (const auto &spy : m_spies)
            n += int(spy->count());
        return n;
    }
    // Clears what was recorded but keeps the spies listening.
    void forget()
    {
        for (const auto &spy : m_spies)
            spy->clear();
    }

private:
    // One owned spy for each pair of data set and signal.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace

class TestTransaction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failingWriteChangesNothing_data();
    void failingWriteChangesNothing();
    void dataSetsHearOnlyAfterTheCommit();
    void dataSetWritesJoinTheTransaction();

private:
    bool deleteFirstClient(QString *error);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DataFile> m_file;
    std::unique_ptr<data::Base> m_base;
};

// The fixture gives client P\0001 the contracts 26/00001 and 26/00003 and both reservations;
// P\0002 gets only 26/00002.
void TestTransaction::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<DataFile>(m_dir->filePath(QStringLiteral("AGENCE.kvb")));
    QVERIFY(m_file->ok());
    for (const char *code : {"P\\0001", "P\\0002"})
        QVERIFY(m_file->insert(QStringLiteral("client"),
                               {{QStringLiteral("cod_cli"), QString::fromLatin1(code)}}));
    const QList<std::pair<const char *, const char *>> contracts = {
        {"26/00001", "P\\0001"}, {"26/00002", "P\\0002"}, {"26/00003", "P\\0001"}};
    for (const auto &[contract, client] : contracts)
        QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"),
                               {{QStringLiteral("cod_cont"), QString::fromLatin1(contract)},
                                {QStringLiteral("cod_cli"), QString::fromLatin1(client)}}));
    for (const char *mate : {"A-1", "A-2"})
        QVERIFY(m_file->insert(QStringLiteral("reservation"),
                               {{QStringLiteral("mate"), QString::fromLatin1(mate)},
                                {QStringLiteral("cod_cli"), QStringLiteral("P\\0001")}}));
    // The base is opened only after every insert, so its data sets load the full fixture.
    m_base = std::make_unique<data::Base>();
    QString error;
    QVERIFY2(m_base->open(m_file->path(), {}, &error), qPrintable(error));
}

// Releases in the reverse order of init, so the temporary directory outlives everything that uses
// the file inside it.
void TestTransaction::cleanup()
{
    m_base.reset();
    m_file.reset();
    m_dir.reset();
}

// The customer deletion: contracts, first reservation, then the customer.
bool TestTransaction::deleteFirstClient(QString *error)
{
    // The three deletes share one transaction, so the test cases can check that a failure in any
    // of them undoes the others.
    data::Transaction t(m_base->database());
    const QString code = QStringLiteral("P\\0001");
    t.removeWhere(m_base->contrat_cli, QStringLiteral("cod_cli"), code);
    t.removeWhere(m_base->reservation, QStringLiteral("cod_cli"), code, 1);
    // Row 0 of the client data set is expected to be P\0001, the client the first two deletes
    // target.
    t.removeRow(m_base->client, m_base->client->rowIdAt(0));
    return t.commit(error);
}

void TestTransaction::failingWriteChangesNothing_data()
{
    // With the trigger on CONTRAT_CLI, the very first delete fails. With it on client, the two
    // earlier deletes have already run inside the transaction before the failure.
    QTest::addColumn<QString>("table");
    QTest::newRow("first write fails") << "CONTRAT_CLI";
    QTest::newRow("last write fails") << "client";
}

void TestTransaction::failingWriteChangesNothing()
{
    QFETCH(QString, table);
    // The trigger aborts every delete on the chosen table with the message that the test later
    // looks for in the error.
    QVERIFY(m_file->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 "
                                        "BEGIN SELECT RAISE(ABORT, 'suppression refusée'); END")
                             .arg(table)));
    // The helper's own connection is closed before the bytes are taken, so later comparisons see
    // only what the base's connection wrote.
    m_file->close();
    const QByteArray before = testdata::fileBytes(m_file->path());
    const QList<QVariantList> shown = testdata::snapshot(*m_base);
    Listener listener(*m_base);

    QString error;
    QVERIFY(!deleteFirstClient(&error));
    QVERIFY2(error.contains(QStringLiteral("suppression refusée")), qPrintable(error));
    QCOMPARE(testdata::fileBytes(m_file->path()), before);
    // Only the data file is in the directory, so the failed transaction left no other file beside
    // it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"AGENCE.kvb"});
    QCOMPARE(testdata::snapshot(*m_base), shown);
    QCOMPARE(listener.heard(), 0);
    // The connection is free again for the next operation.
    QVERIFY(!data::Transaction::active(m_base->database()));
    // Opening a new transaction succeeds, which shows the failed commit released the connection.
    data::Transaction next(m_base->database());
    QVERIFY(next.isActive());
}

void TestTransaction::dataSetsHearOnlyAfterTheCommit()
{
    Listener listener(*m_base);
    {
        data::Transaction t(m_base->database());
        // removeWhere returns the number of rows it deleted: two, because P\0001 has contracts
        // 26/00001 and 26/00003.
        QCOMPARE(t.removeWhere(m_base->contrat_cli, QStringLiteral("cod_cli"),
                               QStringLiteral("P\\0001")),
                 2);
        QVERIFY(t.removeRow(m_base->client, m_base->client->rowIdAt(0)));
        // A second transaction on the same connection would interleave its writes.
        data::Transaction second(m_base->database());
        QVERIFY(!second.isActive());
        // An inactive transaction refuses every write and returns -1.
        QCOMPARE(second.removeWhere(m_base->reservation, QStringLiteral("cod_cli"),
                                    QStringLiteral("P\\0001")),
                 -1);
        // The data sets still show 3 contracts and 2 clients, and no signal has fired while the
        // transaction is open.
        QCOMPARE(m_base->contrat_cli->recordCount(), 3);
        QCOMPARE(m_base->client->recordCount(), 2);
        QCOMPARE(listener.heard(), 0);
        QVERIFY(t.commit());
    }
    // After the commit, only 26/00002 is left. The reservations still number 2 because no delete
    // targeted them.
    QCOMPARE(m_base->contrat_cli->recordCount(), 1);
    QCOMPARE(m_base->contrat_cli->value(QStringLiteral("cod_cont")).toString(),
             QStringLiteral("26/00002"));
    QCOMPARE(m_base->client->recordCount(), 1);
    QCOMPARE(m_base->reservation->recordCount(), 2);
    QVERIFY(listener.heard() > 0);
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI")), 1);
    QCOMPARE(m_file->count(QStringLiteral("client")), 1);

    // A field the data set does not have is refused before anything is written.
    data::Transaction t(m_base->database());
    // Refused writes return -1, and the refusal also makes the later commit fail.
    QCOMPARE(t.removeWhere(m_base->client, QStringLiteral("nope"), 1), -1);
    QVERIFY(!t.commit());
}

void TestTransaction::dataSetWritesJoinTheTransaction()
{
    data::DataSet *clients = m_base->client;
    {
        data::Transaction t(m_base->database());
        // While a transaction is active, DataSet::remove and post go through it. The removal
        // therefore shows only once the transaction commits.
        QVERIFY(clients->remove());
        QCOMPARE(clients->recordCount(), 2); // not before the commit
        // Row 1 still exists, because the removal above has not been applied yet.
        clients->moveTo(1);
        clients->edit();
        QVERIFY(clients->setValue(QStringLiteral("nom"), QStringLiteral("HADDAD")));
        QVERIFY(clients->post());
        QCOMPARE(clients->value(QStringLiteral("nom")).toString(), QStringLiteral("HADDAD"));
        // no commit: both writes are undone, and the data set shows the file again
    }
    QCOMPARE(m_file->count(QStringLiteral("client")), 2);
    // Both client rows still have no name, which shows the HADDAD edit was rolled back along with
    // the removal.
    QCOMPARE(m_file->count(QStringLiteral("client"), QStringLiteral("nom IS NULL")), 2);
    QCOMPARE(clients->recordCount(), 2);
    QVERIFY(clients->valueAt(1, clients->fieldIndex(QStringLiteral("nom"))).isNull());

    data::Transaction t(m_base->database());
    // This time the first row is removed and committed, so one client stays and P\0002 becomes
    // current.
    clients->first();
    QVERIFY(clients->remove());
    QVERIFY(t.commit());
    QCOMPARE(clients->recordCount(), 1);
    QCOMPARE(clients->value(QStringLiteral("cod_cli")).toString(), QStringLiteral("P\\0002"));
}

QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
