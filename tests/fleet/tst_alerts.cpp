/*
 * Checks each fleet alert three ways against the same vehicle values: the plain rule in meets(),
 * the count query and the list query. Each data row must give the same answer from all three.
 * init() creates a fresh temporary data file for every test function and every data row, so each
 * row starts from an empty vehicle table. Further tests check that counts match list sizes on a
 * mixed fleet, and that the Available list can leave out vehicles not in service. They also check
 * that a failing query reports its error without touching the count, and that the open-contract
 * predicate agrees with its SQL condition.
 */
#include "fixture_helpers.h"
#include "fleet/alerts.h"

#include <QTemporaryDir>
#include <QtTest>

using fleet::Alert;

Q_DECLARE_METATYPE(fleet::Alert)

namespace {

// A fixed "today" keeps every expected day difference stable whenever the suite runs; all alert
// calls and date rows are built from it.
const QDate kToday(2026, 6, 15);
// Sentinel for rows whose days value is not checked; rules() skips the days comparison when it
// sees this value.
constexpr int kNoDays = -9999;

// The plain rule of an alert over one vehicle's values.
bool meets(Alert alert, const QVariantMap &v)
{
    // Each alert maps to one fleet predicate and the columns it reads. Chain and Oil share the
    // current mileage c_kelo_act but read different due and threshold columns. Insurance and
    // Inspection read different end-date and threshold columns.
    switch (alert) {
    case Alert::Out:
        return fleet::isOut(v.value(QStringLiteral("despo")));
    case Alert::Available:
        return !fleet::isOut(v.value(QStringLiteral("despo")));
    case Alert::Chain:
        return fleet::mileageDue(v.value(QStringLiteral("c_kelo_act")),
                                 v.value(QStringLiteral("c_pro_kelo")),
                                 v.value(QStringLiteral("ale_che")));
    case Alert::Oil:
        return fleet::mileageDue(v.value(QStringLiteral("c_kelo_act")),
                                 v.value(QStringLiteral("z_pro_kelo")),
                                 v.value(QStringLiteral("Ale_vid")));
    case Alert::Insurance:
        return fleet::documentDue(v.value(QStringLiteral("da_fi_as")),
                                  v.value(QStringLiteral("alr_as")), kToday);
    case Alert::Inspection:
        return fleet::documentDue(v.value(QStringLiteral("da_fi_sc")),
                                  v.value(QStringLiteral("alr_sc")), kToday);
    }
    // Reached only for a value outside the listed enum cases, which then counts as not met.
    return false;
}

// Puts the current mileage under c_kelo_act and the due mileage and threshold under the caller's
// column names, so one helper builds rows for both chain and oil.
QVariantMap mileage(const char *due, const char *threshold, QVariant current, QVariant next,
                    QVariant limit)
{
    return {{QStringLiteral("c_kelo_act"), current},
            {QLatin1String(due), next},
            {QLatin1String(threshold), limit}};
}

// Date counterpart of mileage(): only the end date and the threshold columns are set.
QVariantMap dated(const char *end, const char *threshold, QVariant endDate, QVariant limit)
{
    return {{QLatin1String(end), endDate}, {QLatin1String(threshold), limit}};
}

} // namespace

// Every slot runs between init() and cleanup(), so rows inserted by one test or data row never
// reach the next.
class TestAlerts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rules_data();
    void rules();
    void countsAgreeWithLists();
    void availableListLeavesOutVehiclesNotInService();
    void failingQueryIsReported();
    void openContract_data();
    void openContract();

private:
    // Adds the columns every alert test vehicle needs before inserting into vehicule; returns the
    // insert result so callers can report m_file->error().
    bool addVehicle(const QString &mate, QVariantMap values);

    // Owns the directory holding the data file; cleanup() releases the file before this directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testdata::DataFile> m_file;
};

void TestAlerts::init()
{
    // A new directory per test gives each data row its own empty file named A.kvb.
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<testdata::DataFile>(m_dir->filePath(QStringLiteral("A.kvb")));
    QVERIFY2(m_file->ok(), qPrintable(m_file->error()));
}

void TestAlerts::cleanup()
{
    m_file.reset();
    m_dir.reset();
}

bool TestAlerts::addVehicle(const QString &mate, QVariantMap values)
{
    // The registration is supplied by the caller rather than taken from the values map.
    values.insert(QStringLiteral("mate"), mate);
    // despo defaults to true (at the agency) so non-availability rows are not listed as Out by
    // accident, while Out/Available rows can still set it themselves.
    if (!values.contains(QStringLiteral("despo")))
        values.insert(QStringLiteral("despo"), true);
    // choix is forced true so the optional in-service filter of listAlert never hides these
    // vehicles.
    values.insert(QStringLiteral("choix"), true);
    return m_file->insert(QStringLiteral("vehicule"), values);
}

void TestAlerts::rules_data()
{
    // listed is the expected answer of the rule and the expected count (1 or 0). days is the
    // expected days value on the listed row, or kNoDays.
    QTest::addColumn<Alert>("alert");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("days");

    // A null QVariant stands for an empty column in the rows below.
    const QVariant none;
    auto chain = [](QVariant c, QVariant d, QVariant t) {
        return mileage("c_pro_kelo", "ale_che", c, d, t);
    };
    // 50000 - 49500 leaves 500 km, which is within a threshold of 500, so it is listed. With a
    // threshold of 499 the same 500 km is too far away.
    QTest::newRow("chain 500 left, threshold 500")
        << Alert::Chain << chain(49500.0, 50000.0, 500) << true << kNoDays;
    QTest::newRow("chain 500 left, threshold 499")
        << Alert::Chain << chain(49500.0, 50000.0, 499) << false << kNoDays;
    // A threshold of 0 or below turns the alert off, even when the due mileage is already passed.
    QTest::newRow("chain threshold 0, past due")
        << Alert::Chain << chain(51000.0, 50000.0, 0) << false << kNoDays;
    QTest::newRow("chain threshold negative")
        << Alert::Chain << chain(49900.0, 50000.0, -5) << false << kNoDays;
    QTest::newRow("chain past due")
        << Alert::Chain << chain(51000.0, 50000.0, 1000) << true << kNoDays;
    // A due mileage of 0 is expected to be listed whatever the current mileage.
    QTest::newRow("chain never computed (0)")
        << Alert::Chain << chain(12000.0, 0.0, 500) << true << kNoDays;
    // An empty due, threshold or current mileage keeps the vehicle off the list.
    QTest::newRow("chain due empty")
        << Alert::Chain << chain(49900.0, none, 500) << false << kNoDays;
    QTest::newRow("chain threshold empty")
        << Alert::Chain << chain(49900.0, 50000.0, none) << false << kNoDays;
    QTest::newRow("chain current empty")
        << Alert::Chain << chain(none, 50000.0, 500) << false << kNoDays;

    auto oil = [](QVariant c, QVariant d, QVariant t) {
        return mileage("z_pro_kelo", "Ale_vid", c, d, t);
    };
    QTest::newRow("oil 500 left, threshold 500")
        << Alert::Oil << oil(49500.0, 50000.0, 500) << true << kNoDays;
    QTest::newRow("oil 500 left, threshold 499")
        << Alert::Oil << oil(49500.0, 50000.0, 499) << false << kNoDays;
    QTest::newRow("oil threshold 0 whatever the mileage")
        << Alert::Oil << oil(90000.0, 50000.0, 0) << false << kNoDays;
    // The oil rule reads its own columns, not the chain's.
    QVariantMap chainOnly = chain(49900.0, 50000.0, 500);
    // The chain columns are due here (100 km left, threshold 500). The oil columns leave 90000 -
    // 49900 = 40100 km, above the oil threshold of 500, so Oil must not list the vehicle.
    chainOnly.insert(QStringLiteral("z_pro_kelo"), 90000.0);
    chainOnly.insert(QStringLiteral("Ale_vid"), 500);
    QTest::newRow("oil not due while the chain is") << Alert::Oil << chainOnly << false << kNoDays;

    auto insurance = [](QVariant end, QVariant t) { return dated("da_fi_as", "alr_as", end, t); };
    // Days are end date minus today: 10 is within 15, so it is listed with days 10. With a
    // threshold of 5 it is not listed.
    QTest::newRow("insurance in 10 days, threshold 15")
        << Alert::Insurance << insurance(kToday.addDays(10), 15) << true << 10;
    QTest::newRow("insurance in 10 days, threshold 5")
        << Alert::Insurance << insurance(kToday.addDays(10), 5) << false << kNoDays;
    // An end date already passed is listed whatever the threshold, with negative days (-3).
    QTest::newRow("insurance ended 3 days ago, threshold 0")
        << Alert::Insurance << insurance(kToday.addDays(-3), 0) << true << -3;
    QTest::newRow("insurance ended 3 days ago, threshold 30")
        << Alert::Insurance << insurance(kToday.addDays(-3), 30) << true << -3;
    // Ending today gives 0 days, which is within a threshold of 0. Tomorrow gives 1, which is not.
    QTest::newRow("insurance last day, threshold 0")
        << Alert::Insurance << insurance(kToday, 0) << true << 0;
    QTest::newRow("insurance ends tomorrow, threshold 0")
        << Alert::Insurance << insurance(kToday.addDays(1), 0) << false << kNoDays;
    // The time of day on the end date is ignored: 23:59 ten days ahead still counts as 10 days.
    QTest::newRow("insurance end late in the day")
        << Alert::Insurance << insurance(QDateTime(kToday.addDays(10), QTime(23, 59)), 10) << true
        << 10;
    QTest::newRow("insurance without end date")
        << Alert::Insurance << insurance(none, 15) << false << kNoDays;
    QTest::newRow("insurance without threshold")
        << Alert::Insurance << insurance(kToday.addDays(-3), none) << false << kNoDays;
    // 2026-06-15 to 2026-12-31 is 199 days, plus 2 into January gives 201, which is within 300.
    QTest::newRow("insurance across a year end")
        << Alert::Insurance << insurance(QDate(2027, 1, 2), 300) << true << 201;

    auto inspection = [](QVariant end, QVariant t) { return dated("da_fi_sc", "alr_sc", end, t); };
    QTest::newRow("inspection in 10 days, threshold 15")
        << Alert::Inspection << inspection(kToday.addDays(10), 15) << true << 10;
    QTest::newRow("inspection in 10 days, threshold 5")
        << Alert::Inspection << inspection(kToday.addDays(10), 5) << false << kNoDays;
    QTest::newRow("inspection ended 3 days ago")
        << Alert::Inspection << inspection(kToday.addDays(-3), 0) << true << -3;
    QTest::newRow("inspection without end date")
        << Alert::Inspection << inspection(none, 15) << false << kNoDays;

    // Out is the negation of despo. An empty despo counts as out, so it is not available.
    QTest::newRow("out") << Alert::Out << QVariantMap{{QStringLiteral("despo"), false}} << true
                         << kNoDays;
    QTest::newRow("at the agency is not out")
        << Alert::Out << QVariantMap{{QStringLiteral("despo"), true}} << false << kNoDays;
    QTest::newRow("empty flag counts as out")
        << Alert::Out << QVariantMap{{QStringLiteral("despo"), none}} << true << kNoDays;
    QTest::newRow("available") << Alert::Available << QVariantMap{{QStringLiteral("despo"), true}}
                               << true << kNoDays;
    QTest::newRow("out is not available")
        << Alert::Available << QVariantMap{{QStringLiteral("despo"), false}} << false << kNoDays;
}

// First checks the plain rule alone. Then the same values are stored as vehicle V1, and the count
// and list queries must agree with the rule. Days are compared only for listed rows that expect a
// value.
void TestAlerts::rules()
{
    QFETCH(Alert, alert);
    QFETCH(QVariantMap, values);
    QFETCH(bool, listed);
    QFETCH(int, days);

    QCOMPARE(meets(alert, values), listed);

    QVERIFY2(addVehicle(QStringLiteral("V1"), values), qPrintable(m_file->error()));
    // Starts at -1 so a call that reports success without writing a count fails the comparison.
    int count = -1;
    QString error;
    QVERIFY2(fleet::countAlert(m_file->db(), alert, kToday, &count, &error), qPrintable(error));
    QCOMPARE(count, listed ? 1 : 0);
    QList<fleet::VehicleRow> rows;
    QVERIFY2(fleet::listAlert(m_file->db(), alert, kToday, &rows, &error), qPrintable(error));
    QCOMPARE(rows.size(), count);
    if (listed && days != kNoDays) {
        QVERIFY(rows.first().days.has_value());
        QCOMPARE(*rows.first().days, days);
    }
}

// Builds 2 × 4 × 5 = 40 vehicles. km moves the current mileage from 40000 to 41200 and the chain
// threshold from 0 to 600. d moves the insurance end from -14 to +14 days and the inspection end
// from -2 to +2 days, with d = 0 leaving inspection empty.
void TestAlerts::countsAgreeWithLists()
{
    // A mixed fleet: every alert has some vehicles and misses others.
    int n = 0;
    for (int despo = 0; despo < 2; ++despo)
        for (int km = 0; km < 4; ++km)
            for (int d = -2; d < 3; ++d) {
                QVariantMap v{
                    {QStringLiteral("despo"), bool(despo)},
                    {QStringLiteral("c_kelo_act"), 40000.0 + km * 400},
                    {QStringLiteral("c_pro_kelo"), 41000.0},
                    {QStringLiteral("z_pro_kelo"), 40500.0},
                    {QStringLiteral("ale_che"), km * 200},
                    {QStringLiteral("Ale_vid"), 300},
                    {QStringLiteral("da_fi_as"), kToday.addDays(d * 7)},
                    {QStringLiteral("alr_as"), 7},
                    {QStringLiteral("da_fi_sc"), d ? QVariant(kToday.addDays(d)) : QVariant()},
                    {QStringLiteral("alr_sc"), 0}};
                QVERIFY(addVehicle(QStringLiteral("M%1").arg(++n), v));
            }
    // Every alert in alertOrder() must have a list size equal to its count.
    for (Alert alert : fleet::alertOrder()) {
        int count = -1;
        QString error;
        QVERIFY2(fleet::countAlert(m_file->db(), alert, kToday, &count, &error), qPrintable(error));
        QList<fleet::VehicleRow> rows;
        QVERIFY2(fleet::listAlert(m_file->db(), alert, kToday, &rows, &error), qPrintable(error));
        QCOMPARE(rows.size(), count);
        // Each alert must match some but not all of the fleet, so both the listed and unlisted
        // branches of every query are used. The message prints the alert's enum value.
        QVERIFY2(count > 0 && count < n, qPrintable(QString::number(int(alert))));
    }
}

// A and B are both at the agency, but B has choix false. The count includes both, while listAlert
// with the extra true argument returns only A.
void TestAlerts::availableListLeavesOutVehiclesNotInService()
{
    QVERIFY(
        m_file->insert(QStringLiteral("vehicule"), {{QStringLiteral("mate"), QStringLiteral("A")},
                                                    {QStringLiteral("despo"), true},
                                                    {QStringLiteral("choix"), true}}));
    QVERIFY(
        m_file->insert(QStringLiteral("vehicule"), {{QStringLiteral("mate"), QStringLiteral("B")},
                                                    {QStringLiteral("despo"), true},
                                                    {QStringLiteral("choix"), false}}));
    int count = 0;
    QString error;
    QVERIFY(fleet::countAlert(m_file->db(), Alert::Available, kToday, &count, &error));
    QCOMPARE(count, 2);
    QList<fleet::VehicleRow> rows;
    QVERIFY(fleet::listAlert(m_file->db(), Alert::Available, kToday, &rows, &error, true));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().mate, QStringLiteral("A"));
}

void TestAlerts::failingQueryIsReported()
{
    // Dropping the insurance threshold column makes the Insurance query fail inside SQL.
    QVERIFY(m_file->exec(QStringLiteral("ALTER TABLE vehicule DROP COLUMN alr_as")));
    // The preset 7 shows that a failed count leaves its output untouched, while the error text
    // names the missing column.
    int count = 7;
    QString error;
    QVERIFY(!fleet::countAlert(m_file->db(), Alert::Insurance, kToday, &count, &error));
    QVERIFY(error.contains(QStringLiteral("alr_as")));
    QCOMPARE(count, 7);
    // The Chain query does not read alr_as, so it still succeeds on the altered table.
    QVERIFY(fleet::countAlert(m_file->db(), Alert::Chain, kToday, &count, &error));
}

// Departure 52000 with arrival 0 counts as open. An arrival above departure counts as returned. An
// equal arrival counts as open, and an empty arrival as not open.
void TestAlerts::openContract_data()
{
    QTest::addColumn<QVariant>("arrival");
    QTest::addColumn<QVariant>("departure");
    QTest::addColumn<bool>("open");
    QTest::newRow("saved, not back") << QVariant(0.0) << QVariant(52000.0) << true;
    QTest::newRow("back") << QVariant(52400.0) << QVariant(52000.0) << false;
    QTest::newRow("back with the same mileage") << QVariant(52000.0) << QVariant(52000.0) << true;
    QTest::newRow("arrival empty") << QVariant() << QVariant(52000.0) << false;
}

// The C++ predicate and the SQL condition from openContractCondition() are checked on the same
// contract, so they cannot drift apart.
void TestAlerts::openContract()
{
    QFETCH(QVariant, arrival);
    QFETCH(QVariant, departure);
    QFETCH(bool, open);
    QCOMPARE(fleet::isOpenContract(arrival, departure), open);
    QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"),
                           {{QStringLiteral("cod_cont"), QStringLiteral("26/00001")},
                            {QStringLiteral("kelo_arr"), arrival},
                            {QStringLiteral("kelo_dem"), departure}}));
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI"), fleet::openContractCondition()),
             open ? 1 : 0);
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAlerts)
#include "tst_alerts.moc"
