/*
 * Tests fleet::periodIsValid and the registration change done by fleet::saveVehicle. fillFleet
 * seeds the file before openBase loads it into data::Base. Each test then edits or appends in the
 * vehicule data set and calls saveVehicle with the old registration. The checks cover which tables
 * follow a new registration and which keep the old one, and exact matching for quotes and case.
 * They also cover rollback of both file and memory on failure, and that an empty old registration
 * re-points nothing.
 */
#include "data/base.h"
#include "fixture_helpers.h"
#include "fleet/vehiclefile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestVehicleFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void period_data();
    void period();
    void repointing_data();
    void repointing();
    void repointingIsAllOrNothing();
    void newVehicleRepointsNothing();

private:
    void openBase();
    void fillFleet(const QString &mate);
    // Counts rows of a table whose column equals the registration, using a bound parameter so
    // quotes in the test registrations cannot change the query.
    int rowsNaming(const QString &table, const QString &column, const QString &mate) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testdata::DataFile> m_file;
    std::unique_ptr<data::Base> m_base;
};

void TestVehicleFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<testdata::DataFile>(m_dir->filePath(QStringLiteral("A.kvb")));
    QVERIFY2(m_file->ok(), qPrintable(m_file->error()));
}

void TestVehicleFile::cleanup()
{
    m_base.reset();
    m_file.reset();
    m_dir.reset();
}

void TestVehicleFile::openBase()
{
    m_base = std::make_unique<data::Base>();
    QString error;
    QVERIFY2(m_base->open(m_file->path(), {}, &error), qPrintable(error));
}

int TestVehicleFile::rowsNaming(const QString &table, const QString &column,
                                const QString &mate) const
{
    return m_file->count(table, column + QStringLiteral(" = ?"), {mate});
}

// A vehicle with two private contracts, a company contract, two running costs, an invoice
// line, a pro-forma line and a reservation; and a second vehicle with its own contract.
void TestVehicleFile::fillFleet(const QString &mate)
{
    // Each insert failure is reported with the file's error text.
    auto add = [this](const char *table, QVariantMap values) {
        QVERIFY2(m_file->insert(QLatin1String(table), values), qPrintable(m_file->error()));
    };
    add("vehicule", {{"mate", mate}, {"mode", "CLIO"}});
    add("vehicule", {{"mate", "OTHER"}, {"mode", "POLO"}});
    add("CONTRAT_CLI", {{"cod_cont", "26/00001"}, {"mate", mate}});
    add("CONTRAT_CLI", {{"cod_cont", "26/00002"}, {"mate", "OTHER"}});
    add("CONTRAT_CLI", {{"cod_cont", "26/00003"}, {"mate", mate}});
    add("contrat_soc", {{"cod_cont", "26/00004"}, {"mate", mate}});
    add("Voiture_consomation", {{"cod_mat", mate}, {"typ_con", "VIDANGE"}});
    add("Voiture_consomation", {{"cod_mat", mate}, {"typ_con", "PNEUS"}});
    add("Facture", {{"cod_fac", "0001/26"}, {"mate", mate}});
    add("Facure_pro", {{"mate", mate}});
    // The reservation stores only the first 12 characters of the registration; the check after
    // saving uses the same prefix.
    add("reservation", {{"mate", mate.left(12)}});
}

// A period is valid only when the end is strictly after the start. An empty start is accepted with
// any end, but a set start with an empty end is refused.
void TestVehicleFile::period_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("valid");
    const QDate d(2026, 3, 1);
    QTest::newRow("same day") << d << d << false;
    QTest::newRow("one day") << d << d.addDays(1) << true;
    QTest::newRow("end before start") << d << d.addDays(-1) << false;
    QTest::newRow("start empty") << QDate() << d << true;
    QTest::newRow("end empty") << d << QDate() << false;
    QTest::newRow("both empty") << QDate() << QDate() << true;
}

void TestVehicleFile::period()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, valid);
    QCOMPARE(fleet::periodIsValid(from, to), valid);
}

// oldMate is renamed to newMate. The rows cover quotes in either registration and a lower-case
// original, with a look-alike registration that only an exact match leaves alone.
void TestVehicleFile::repointing_data()
{
    QTest::addColumn<QString>("oldMate");
    QTest::addColumn<QString>("newMate");
    QTest::addColumn<QString>("lookalike"); // another vehicle's registration, differing by case
    QTest::newRow("plain") << "01234-118-16"
                           << "01234-119-16"
                           << "";
    QTest::newRow("quote in the old registration") << "AB'12"
                                                   << "AB-12"
                                                   << "ab'12";
    QTest::newRow("quote in the new registration") << "AB-12"
                                                   << "O'12'' OR 1=1"
                                                   << "ab-12";
    QTest::newRow("lower case") << "ab-12"
                                << "XY-12"
                                << "AB-12";
}

void TestVehicleFile::repointing()
{
    QFETCH(QString, oldMate);
    QFETCH(QString, newMate);
    QFETCH(QString, lookalike);
    // The seed must be in the file before openBase() so the data sets load it.
    fillFleet(oldMate);
    // A vehicle whose registration differs only by case keeps its contract.
    if (!lookalike.isEmpty())
        QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"),
                               {{"cod_cont", "26/00009"}, {"mate", lookalike}}));
    openBase();

    data::DataSet *v = m_base->vehicule;
    // Another window's filter on the contracts is put back afterwards.
    QVERIFY(m_base->contrat_cli->setFilter(QStringLiteral("cod_cont like '26/%'")));
    m_base->contrat_cli->setFiltered(true);
    QVERIFY(v->locate(QStringLiteral("mate"), oldMate));
    v->edit();
    QVERIFY(v->setValue(QStringLiteral("mate"), newMate));
    QString error;
    // The empty-looking data set edit is only in memory until saveVehicle stores it and re-points
    // the linked rows.
    QVERIFY2(fleet::saveVehicle(m_base.get(), oldMate, &error), qPrintable(error));

    QCOMPARE(rowsNaming("vehicule", "mate", newMate), 1);
    // Both private contracts of the vehicle follow it; the company contract and both running costs
    // follow as well.
    QCOMPARE(rowsNaming("CONTRAT_CLI", "mate", newMate), 2);
    QCOMPARE(rowsNaming("contrat_soc", "mate", newMate), 1);
    QCOMPARE(rowsNaming("Voiture_consomation", "cod_mat", newMate), 2);
    // The second vehicle's contract and any look-alike contract keep their registrations.
    QCOMPARE(rowsNaming("CONTRAT_CLI", "mate", "OTHER"), 1);
    if (!lookalike.isEmpty())
        QCOMPARE(rowsNaming("CONTRAT_CLI", "mate", lookalike), 1);
    // Invoices, pro-forma lines and reservations keep the old registration.
    QCOMPARE(rowsNaming("Facture", "mate", oldMate), 1);
    QCOMPARE(rowsNaming("Facure_pro", "mate", oldMate), 1);
    QCOMPARE(rowsNaming("reservation", "mate", oldMate.left(12)), 1);

    // The shared data sets show what the file holds, with the other window's filter back.
    QCOMPARE(m_base->contrat_cli->filter(), QStringLiteral("cod_cont like '26/%'"));
    QVERIFY(m_base->contrat_cli->isFiltered());
    // The filter is switched off so the count covers every contract loaded in memory.
    m_base->contrat_cli->setFiltered(false);
    int inMemory = 0;
    const int field = m_base->contrat_cli->fieldIndex(QStringLiteral("mate"));
    for (int pos = 0; pos < m_base->contrat_cli->recordCount(); ++pos)
        inMemory += m_base->contrat_cli->valueAt(pos, field).toString() == newMate;
    // Both re-pointed contracts must also be re-pointed in the loaded data set, not only in the
    // file.
    QCOMPARE(inMemory, 2);
    // find returns -1 when no running cost in memory still carries the old registration.
    QCOMPARE(m_base->Consamation->find(QStringLiteral("cod_mat"), oldMate), -1);
}

// The trigger aborts any update on the running costs, so saveVehicle fails after the contracts
// would already have been changed. The error must carry the trigger's message, and nothing in the
// file or in memory may keep the new registration.
void TestVehicleFile::repointingIsAllOrNothing()
{
    fillFleet(QStringLiteral("OLD"));
    // The running costs refuse the change, after the contracts were already re-pointed.
    openBase();
    // Added once the file is open: opening refuses a file that carries a trigger.
    QVERIFY(m_file->exec(QStringLiteral("CREATE TRIGGER no_change BEFORE UPDATE ON "
                                        "Voiture_consomation BEGIN SELECT RAISE(ABORT, "
                                        "'refused'); END")));
    data::DataSet *v = m_base->vehicule;
    QVERIFY(v->locate(QStringLiteral("mate"), QStringLiteral("OLD")));
    v->edit();
    QVERIFY(v->setValue(QStringLiteral("mate"), QStringLiteral("NEW")));
    QString error;
    QVERIFY(!fleet::saveVehicle(m_base.get(), QStringLiteral("OLD"), &error));
    QVERIFY2(error.contains(QStringLiteral("refused")), qPrintable(error));

    QCOMPARE(rowsNaming("vehicule", "mate", "OLD"), 1);
    QCOMPARE(rowsNaming("CONTRAT_CLI", "mate", "OLD"), 2);
    QCOMPARE(rowsNaming("contrat_soc", "mate", "OLD"), 1);
    QCOMPARE(rowsNaming("vehicule", "mate", "NEW"), 0);
    // Memory follows the file again.
    QVERIFY(m_base->vehicule->find(QStringLiteral("mate"), QStringLiteral("OLD")) >= 0);
    QCOMPARE(m_base->contrat_cli->find(QStringLiteral("mate"), QStringLiteral("NEW")), -1);
    QCOMPARE(m_base->contrat_soc->find(QStringLiteral("mate"), QStringLiteral("NEW")), -1);
}

// An empty old registration marks a new vehicle: the row is stored as NEW and OLD's contracts stay
// as they were.
void TestVehicleFile::newVehicleRepointsNothing()
{
    fillFleet(QStringLiteral("OLD"));
    openBase();
    data::DataSet *v = m_base->vehicule;
    v->append();
    QVERIFY(v->setValue(QStringLiteral("mate"), QStringLiteral("NEW")));
    QString error;
    QVERIFY2(fleet::saveVehicle(m_base.get(), QString(), &error), qPrintable(error));
    QCOMPARE(rowsNaming("vehicule", "mate", "NEW"), 1);
    QCOMPARE(rowsNaming("CONTRAT_CLI", "mate", "OLD"), 2);
}

// Only data sets and the file are used, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestVehicleFile)
#include "tst_vehiclefile.moc"
