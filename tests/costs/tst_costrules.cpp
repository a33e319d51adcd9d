// The cost rules over small data files: expense numbers, periods taken from dates with both
// days included, the placing of contracts by their first day, the statistics' figures.

#include "window_fixture.h"

#include "costs/rules.h"
#include "data/dataset.h"

#include <QtTest>

using costs::Period;

class TestCostRules : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts with a new data file; rows must be inserted before openBase to be seen.
    void init() { QVERIFY(fx.setUp()); }
    void cleanup() { fx.tearDown(); }

    void expenseNumber_data();
    void expenseNumber();
    void periodFilter_data();
    void periodFilter();
    void contractsPlacedByFirstDay();
    void breakdowns();
    void statistics_data();
    void statistics();

private:
    testwin::WindowFixture fx;
};

// The next number is one above the highest remaining number, and 1 for an empty table.
void TestCostRules::expenseNumber_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty table") << QList<int>{} << 0 << 1;
    QTest::newRow("1, 2, 5") << QList<int>{1, 2, 5} << 0 << 6;
    // Deleting 5 from 1, 2, 5 leaves 2 as the highest, so the next number is 3.
    QTest::newRow("1, 2, 5 less 5") << QList<int>{1, 2, 5} << 5 << 3;
    // Deleting 4 from 3, 9, 4 still leaves 9, so the next number is 10 and gaps are not reused.
    QTest::newRow("gaps below stay") << QList<int>{3, 9, 4} << 4 << 10;
}

void TestCostRules::expenseNumber()
{
    QFETCH(QList<int>, numbers);
    QFETCH(int, deleted);
    QFETCH(int, expected);
    for (int n : numbers)
        QVERIFY(fx.file().insert(QStringLiteral("Charge"), {{"NUM_CHA", n}, {"CHARGE", "LOYER"}}));
    QVERIFY(fx.openBase());
    data::DataSet *charge = fx.base()->Charge;
    // A zero deleted value means no row is removed.
    if (deleted) {
        QVERIFY(charge->locate(QStringLiteral("NUM_CHA"), deleted));
        QVERIFY(charge->remove());
    }
    // The list's filter does not hide the highest number from the allocation.
    QVERIFY(charge->setFilter(QStringLiteral("NUM_CHA < 2")));
    charge->setFiltered(true);
    QCOMPARE(costs::nextExpenseNumber(*charge), expected);
}

// March includes all of its last day, so an afternoon on the 31st is listed while 23:59 on 29
// February is not.
void TestCostRules::periodFilter_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("listed");
    QTest::newRow("first day") << "2024-03-01 00:00:00" << true;
    QTest::newRow("last day") << "2024-03-31 00:00:00" << true;
    QTest::newRow("last day, afternoon") << "2024-03-31 14:30:00" << true;
    QTest::newRow("day after") << "2024-04-01 00:00:00" << false;
    QTest::newRow("day before") << "2024-02-29 23:59:00" << false;
}

// The same date goes into an expense row and a fuel row, so the filter and the SQL reading both
// meet it.
void TestCostRules::periodFilter()
{
    QFETCH(QString, stored);
    QFETCH(bool, listed);
    QVERIFY(fx.file().insert(QStringLiteral("Charge"),
                             {{"NUM_CHA", 1}, {"CHARGE", "LOYER"}, {"DAT_charg", stored}}));
    QVERIFY(fx.file().insert(QStringLiteral("Voiture_consomation"),
                             {{"cod_mat", "12345-116-16"}, {"dat_con", stored}, {"pri_con", 700}}));
    QVERIFY(fx.openBase());
    const Period march{QDate(2024, 3, 1), QDate(2024, 3, 31)};

    // The same filter in both interface languages: built from dates, not from a box's text.
    for (const QLocale &locale :
         {QLocale(QStringLiteral("fr_FR")), QLocale(QStringLiteral("ar_DZ"))}) {
        // The filter locale is process-wide, so each pass sets it before filtering.
        data::DataSet::setFilterLocale(locale);
        data::DataSet *charge = fx.base()->Charge;
        QVERIFY(charge->setFilter(costs::periodFilter(QStringLiteral("DAT_charg"), march)));
        charge->setFiltered(true);
        QCOMPARE(charge->recordCount(), listed ? 1 : 0);
    }
    // fr_FR is restored so that later tests do not run under the Arabic locale.
    data::DataSet::setFilterLocale(QLocale(QStringLiteral("fr_FR")));

    // The SQL reading places the row the same way.
    QList<costs::Entry> entries;
    QString error;
    QVERIFY2(costs::readEntries(fx.base()->database(), costs::Source::RunningCosts, march,
                                QString(), &entries, &error),
             qPrintable(error));
    QCOMPARE(entries.size(), listed ? 1 : 0);
}

void TestCostRules::contractsPlacedByFirstDay()
{
    // A contract counts entirely in the period it starts in, whatever its last day.
    const QString car = QStringLiteral("00123-115-16");
    // The comments on the rows place each start against March: on the first day, the day before
    // it, or on the last day.
    struct Row
    {
        const char *table, *code, *start, *end;
        double total;
    };
    const Row rows[] = {
        {"CONTRAT_CLI", "24/00001", "2024-03-31 00:00:00", "2024-04-05 00:00:00", 9000}, // on D2
        {"CONTRAT_CLI", "24/00002", "2024-02-29 00:00:00", "2024-03-03 00:00:00", 4500}, // D1-1
        {"contrat_soc", "24/00003", "2024-03-01 09:00:00", "2024-03-02 00:00:00", 3000}, // on D1
        {"contrat_soc", "24/00004", "2024-03-10 00:00:00", "2024-03-12 00:00:00",
         2000}, // other car
    };
    for (const Row &r : rows)
        QVERIFY(fx.file().insert(QString::fromLatin1(r.table),
                                 {{"cod_cont", r.code},
                                  {"mate", QString::fromLatin1(r.code) == QLatin1String("24/00004")
                                               ? QStringLiteral("99999-100-16")
                                               : car},
                                  {"jou_deb", r.start},
                                  {"jou_fin", r.end},
                                  {"Tot_loc", r.total}}));
    QVERIFY(fx.file().insert(QStringLiteral("Voiture_consomation"),
                             {{"cod_mat", car}, {"dat_con", "2024-03-15"}, {"pri_con", 1200}}));
    QVERIFY(fx.openBase());

    costs::PeriodFigures f;
    QString error;
    QVERIFY2(costs::readPeriodFigures(fx.base()->database(),
                                      {QDate(2024, 3, 1), QDate(2024, 3, 31)}, car, &f, &error),
             qPrintable(error));
    // Only the 9000 contract starting on 31 March counts for private revenue; the 4500 one
    // starting on 29 February does not, although it ends in March.
    QCOMPARE(f.total.privateRevenue, 9000.0);
    QCOMPARE(f.total.companyRevenue, 3000.0);
    QCOMPARE(f.total.costs, 1200.0);
    // 9000 + 3000 - 1200 = 10800.
    QCOMPARE(f.total.difference(), 10800.0);
}

void TestCostRules::breakdowns()
{
    using costs::Entry;
    // Entries are registration, date and amount.
    const QList<Entry> priv = {{"A", QDate(2024, 1, 10), 1000}, {"B", QDate(2024, 3, 2), 500}};
    const QList<Entry> comp = {{"B", QDate(2024, 1, 31), 250}};
    const QList<Entry> cost = {{"A", QDate(2024, 3, 1), 1500}, {"C", QDate(2024, 3, 5), 100}};
    const Period q1{QDate(2024, 1, 15), QDate(2024, 3, 31)};

    // Every month of the period, empty February included; the month the period starts in
    // takes its rows from the first day that the entries were read for.
    const auto months = costs::figuresByMonth(priv, comp, cost, q1);
    QCOMPARE(months.size(), 3);
    QCOMPARE(months.at(0).month, QDate(2024, 1, 1));
    // Although the period starts on 15 January, A on 10 January (1000) and B on 31 January (250)
    // both fall in January.
    QCOMPARE(months.at(0).figures.revenue(), 1250.0);
    QCOMPARE(months.at(1).figures.revenue(), 0.0);
    // March costs are 1500 + 100 = 1600.
    QCOMPARE(months.at(2).figures.costs, 1600.0);
    // Revenue totals 1000 + 500 + 250 = 1750, so the difference is 150.
    QCOMPARE(costs::totalOf(months).difference(), 1750.0 - 1600.0);

    // Best margin first: B (+750), C (-100), A (-500).
    const auto vehicles = costs::figuresByVehicle(priv, comp, cost);
    QStringList order;
    for (const auto &v : vehicles)
        order << v.registration;
    QCOMPARE(order, (QStringList{"B", "C", "A"}));
}

// Company takings must be absent, not zero, when there is no company contract.
void TestCostRules::statistics_data()
{
    QTest::addColumn<bool>("withCompanyContract");
    QTest::newRow("no company contract") << false;
    QTest::newRow("both kinds") << true;
}

void TestCostRules::statistics()
{
    QFETCH(bool, withCompanyContract);
    auto &f = fx.file();
    // Client and company codes hold a literal backslash.
    QVERIFY(f.insert("client", {{"cod_cli", "P\\0001"}}));
    QVERIFY(f.insert("client", {{"cod_cli", "P\\0002"}}));
    QVERIFY(f.insert("Societe", {{"cod_soc", "S\\0001"}}));
    QVERIFY(f.insert("vehicule", {{"mate", "A"}, {"choix", true}}));
    QVERIFY(f.insert("vehicule", {{"mate", "B"}, {"choix", false}}));
    // Any year counts.
    QVERIFY(f.insert("CONTRAT_CLI",
                     {{"cod_cont", "19/00001"}, {"Tot_loc", 1500.5}, {"jou_deb", "2019-05-01"}}));
    // A contract with no start day is still counted: takings are 1500.5 + 3000 = 4500.5.
    QVERIFY(f.insert("CONTRAT_CLI", {{"cod_cont", "24/00001"}, {"Tot_loc", 3000}}));
    if (withCompanyContract)
        QVERIFY(f.insert("contrat_soc", {{"cod_cont", "24/00002"}, {"Tot_loc", 2000}}));
    QVERIFY(fx.openBase());

    costs::Statistics s;
    QString error;
    QVERIFY2(costs::readStatistics(fx.base()->database(), &s, &error), qPrintable(error));
    QCOMPARE(s.clients, 2);
    QCOMPARE(s.companies, 1);
    QCOMPARE(s.totalCustomers(), 3);
    QCOMPARE(s.privateContracts, 2);
    QCOMPARE(s.privateTakings.value_or(-1), 4500.5);
    QCOMPARE(s.vehicles, 2);
    // Only vehicle A has choix set, so one vehicle is in service.
    QCOMPARE(s.vehiclesInService, 1);
    // No cost rows were inserted, so running costs have no value.
    QVERIFY(!s.runningCosts.has_value());
    if (withCompanyContract) {
        QCOMPARE(s.companyTakings.value_or(-1), 2000.0);
        // 4500.5 + 2000 = 6500.5 from three contracts.
        QCOMPARE(s.totalTakings(), 6500.5);
        QCOMPARE(s.totalContracts(), 3);
    } else {
        QVERIFY(!s.companyTakings.has_value());
        QCOMPARE(s.totalTakings(), 4500.5);
        QCOMPARE(s.totalContracts(), 2);
    }
}

QTEST_MAIN(TestCostRules)
#include "tst_costrules.moc"
