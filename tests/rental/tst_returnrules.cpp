/*
 * Checks how a rental contract is judged open, how a return is written, how a contract is deleted
 * and which contracts a period lists. Each test writes its rows straight into the data file
 * through the fixture, opens the base, calls one rental function, then reads both the file and the
 * base's loaded data sets to see that they agree. Refusals are checked as much by what stays
 * unchanged as by the code returned.
 */
#include "road_fixture.h"

#include "rental/road.h"

using rental::ReturnRefusal;
using rental::Side;

// Registered so that Side and ReturnRefusal can be data-table columns fetched with QFETCH and
// compared with QCOMPARE.
Q_DECLARE_METATYPE(rental::ReturnRefusal)
Q_DECLARE_METATYPE(rental::Side)

class TestReturnRules : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    void openRule_data();
    void openRule();
    void returns_data();
    void returns();
    void returnIsAllOrNothing();
    void deletes_data();
    void deletes();
    void period_data();
    void period();

private:
    roadtest::Fixture f;
};

// A contract is open when its arrival mileage is zero, null or blank text. Any other number marks
// it returned, 12 as much as 45730, and the row inserted below has no departure to compare
// against.
void TestReturnRules::openRule_data()
{
    QTest::addColumn<QVariant>("arrival");
    QTest::addColumn<bool>("open");
    QTest::newRow("zero") << QVariant(0) << true;
    QTest::newRow("empty") << QVariant() << true;
    QTest::newRow("blank text") << QVariant(QStringLiteral(" ")) << true;
    QTest::newRow("returned") << QVariant(45730.0) << false;
    QTest::newRow("below departure still returned") << QVariant(12) << false;
}

// The function and the SQL condition say the same over the same rows.
void TestReturnRules::openRule()
{
    QFETCH(QVariant, arrival);
    QFETCH(bool, open);
    QCOMPARE(rental::isOpenContract(arrival), open);
    // Written as an older file may hold it: an empty text is not what the program stores.
    const QString literal = arrival.isNull() ? QStringLiteral("NULL")
                            : arrival.typeId() == QMetaType::QString
                                ? QStringLiteral("'%1'").arg(arrival.toString())
                                : arrival.toString();
    // The value becomes SQL text: null as NULL, a string quoted, and a number as QVariant writes
    // it, so 45730.0 goes in as 45730.
    QVERIFY(f.file->exec(
        QStringLiteral("INSERT INTO CONTRAT_CLI (cod_cont, kelo_arr) VALUES ('26/00001', %1)")
            .arg(literal)));
    // The condition from openContractSql, used as a WHERE clause, must select the row exactly when
    // isOpenContract called it open.
    QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI"), rental::openContractSql()), open ? 1 : 0);
}

// The counter starts at 45000. On a first return it moves by arrival minus departure: 45730 −
// 45000 gives 45730, and with the departure corrected to 45100 it gives 45000 + 630 = 45630. When
// an arrival is already stored, it moves by the change from that value: 45730 again leaves 45000,
// 45800 over 45730 gives 45070, and 45730 over 45800 gives 44930. Refused rows leave it at 45000.
void TestReturnRules::returns_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QVariant>("stored"); // kelo_arr before the return
    QTest::addColumn<QString>("number");
    QTest::addColumn<double>("departure");
    QTest::addColumn<double>("arrival");
    QTest::addColumn<ReturnRefusal>("refusal");
    QTest::addColumn<double>("counter"); // vehicle's c_kelo_act after (45000 before)

    const QString n = QStringLiteral("26/00007");
    QTest::newRow("first return") << Side::Private << QVariant(0) << n << 45000.0 << 45730.0
                                  << ReturnRefusal::None << 45730.0;
    // A null stored arrival counts as no return yet, like 0.
    QTest::newRow("company") << Side::Company << QVariant() << n << 45000.0 << 45730.0
                             << ReturnRefusal::None << 45730.0;
    QTest::newRow("departure corrected in the dialog")
        << Side::Private << QVariant(0) << n << 45100.0 << 45730.0 << ReturnRefusal::None
        << 45630.0;
    QTest::newRow("validated twice") << Side::Private << QVariant(45730.0) << n << 45000.0
                                     << 45730.0 << ReturnRefusal::None << 45000.0;
    QTest::newRow("correction up") << Side::Company << QVariant(45730.0) << n << 45000.0 << 45800.0
                                   << ReturnRefusal::None << 45070.0;
    QTest::newRow("correction down") << Side::Private << QVariant(45800.0) << n << 45000.0
                                     << 45730.0 << ReturnRefusal::None << 44930.0;
    QTest::newRow("arrival zero") << Side::Private << QVariant(0) << n << 45000.0 << 0.0
                                  << ReturnRefusal::NoArrival << 45000.0;
    QTest::newRow("arrival below departure") << Side::Company << QVariant(0) << n << 45000.0
                                             << 44990.0 << ReturnRefusal::BelowDeparture << 45000.0;
    QTest::newRow("unknown number")
        << Side::Private << QVariant(0) << QStringLiteral("26/00070") << 45000.0 << 45730.0
        << ReturnRefusal::UnknownNumber << 45000.0;
    // The blank is not dropped, so the number matches nothing.
    QTest::newRow("number with a blank")
        << Side::Private << QVariant(0) << QStringLiteral("26/0000 7") << 45000.0 << 45730.0
        << ReturnRefusal::UnknownNumber << 45000.0;
}

void TestReturnRules::returns()
{
    QFETCH(Side, side);
    QFETCH(QVariant, stored);
    QFETCH(QString, number);
    QFETCH(double, departure);
    QFETCH(double, arrival);
    QFETCH(ReturnRefusal, refusal);
    QFETCH(double, counter);
    const bool company = side == Side::Company;
    // Both vehicles start out (false); 222-16 carries the contract with the same number on the
    // other side.
    QVERIFY(f.vehicle(QStringLiteral("111-16"), 45000, false));
    QVERIFY(f.vehicle(QStringLiteral("222-16"), 9000, false));
    roadtest::Contract c;
    c.number = QStringLiteral("26/00007");
    c.mate = QStringLiteral("111-16");
    c.holder = company ? QStringLiteral("S\\0001") : QStringLiteral("P\\0001");
    c.arrival = stored;
    QVERIFY(f.contract(company, c));
    // The same number on the other side must not be touched.
    c.mate = QStringLiteral("222-16");
    QVERIFY(f.contract(!company, c));
    QVERIFY(f.openBase());

    rental::ReturnEntry e;
    e.number = number;
    e.departure = departure;
    e.arrival = arrival;
    // Fuel is given as 20.4 and read back below as 20.
    e.fuel = 20.4;
    e.late = 500;
    const auto out = rental::recordReturn(f.base.get(), side, e);
    QCOMPARE(out.refusal, refusal);
    QCOMPARE(f.vehicleValue(QStringLiteral("111-16"), QStringLiteral("c_kelo_act")).toDouble(),
             counter);
    // Only an accepted return writes anything. The vehicle becomes available and the contract gets
    // the arrival, fuel and late amount; a refusal leaves the stored values.
    const bool written = refusal == ReturnRefusal::None;
    QCOMPARE(f.vehicleValue(QStringLiteral("111-16"), QStringLiteral("despo")).toBool(), written);
    const QString n = QStringLiteral("26/00007");
    QCOMPARE(f.contractValue(company, n, QStringLiteral("kelo_arr")).toDouble(),
             written ? arrival : stored.toDouble());
    QCOMPARE(f.contractValue(company, n, QStringLiteral("qtt_gaz")).toInt(), written ? 20 : 0);
    QCOMPARE(f.contractValue(company, n, QStringLiteral("mont_rota")).toInt(), written ? 500 : 0);
    // The contract with the same number on the other side keeps its arrival, and its vehicle
    // 222-16 keeps its 9000 counter.
    QCOMPARE(f.contractValue(!company, n, QStringLiteral("kelo_arr")).toDouble(),
             stored.toDouble());
    QCOMPARE(f.vehicleValue(QStringLiteral("222-16"), QStringLiteral("c_kelo_act")).toDouble(),
             9000.0);
    // The shared data sets show what the file holds.
    data::DataSet *set = rental::contractSet(f.base.get(), side);
    // Row 0 is the only contract on this side.
    QCOMPARE(set->valueAt(0, QStringLiteral("kelo_arr")).toDouble(),
             written ? arrival : stored.toDouble());
    // The loaded vehicle row carries the same counter as the file.
    const int v = f.base->vehicule->find(QStringLiteral("mate"), QStringLiteral("111-16"));
    QCOMPARE(f.base->vehicule->valueAt(v, QStringLiteral("c_kelo_act")).toDouble(), counter);
}

// A trigger that aborts every vehicle update makes the return fail partway through. The contract's
// arrival must stay 0 both in the file and in the loaded set, so the contract write must not
// outlive the failed vehicle write.
void TestReturnRules::returnIsAllOrNothing()
{
    QVERIFY(f.vehicle(QStringLiteral("111-16"), 45000, false));
    roadtest::Contract c{QStringLiteral("26/00007"), QStringLiteral("111-16"),
                         QStringLiteral("P\\0001")};
    QVERIFY(f.contract(false, c));
    QVERIFY(f.openBase());
    // Added once the file is open: opening refuses a file that carries a trigger.
    QVERIFY(f.file->exec(QStringLiteral("CREATE TRIGGER stop BEFORE UPDATE ON vehicule "
                                        "BEGIN SELECT RAISE(ABORT, 'disque plein'); END")));
    // A valid return, 45000 to 45730 with 20 of fuel, that would be accepted but for the trigger.
    rental::ReturnEntry e{c.number, 45000, 45730, 20, 0};
    const auto out = rental::recordReturn(f.base.get(), Side::Private, e);
    QCOMPARE(out.refusal, ReturnRefusal::Failed);
    // The abort message from the database reaches the caller in `error`.
    QVERIFY2(out.error.contains(QStringLiteral("disque plein")), qPrintable(out.error));
    QCOMPARE(f.contractValue(false, c.number, QStringLiteral("kelo_arr")).toDouble(), 0.0);
    QCOMPARE(f.base->contrat_cli->valueAt(0, QStringLiteral("kelo_arr")).toDouble(), 0.0);
}

// freed is true only for A. B and D leave another open contract on their vehicle, and E's vehicle
// was already at the agency.
void TestReturnRules::deletes_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<bool>("freed"); // whether the deleted contract's vehicle becomes available

    // A (V1, open); B (V2, returned) while V2 is out on C (V2, open); D (V3, open) while V3 is
    // also out on a company contract; E (V4, returned) with V4 at the agency.
    QTest::newRow("open, vehicle out on nothing else") << "A" << true;
    QTest::newRow("old returned contract of a vehicle out again") << "B" << false;
    QTest::newRow("open, vehicle out on another contract") << "D" << false;
    QTest::newRow("returned, vehicle at the agency") << "E" << false;
}

void TestReturnRules::deletes()
{
    QFETCH(QString, deleted);
    QFETCH(bool, freed);
    // V1 to V3 start out, and V4 at the agency.
    QVERIFY(f.vehicle(QStringLiteral("V1"), 0, false));
    QVERIFY(f.vehicle(QStringLiteral("V2"), 0, false));
    QVERIFY(f.vehicle(QStringLiteral("V3"), 0, false));
    QVERIFY(f.vehicle(QStringLiteral("V4"), 0, true));
    const QString p = QStringLiteral("P\\0001");
    const QMap<QString, roadtest::Contract> contracts{
        {"A", {QStringLiteral("26/00001"), QStringLiteral("V1"), p}},
        {"B", {QStringLiteral("26/00002"), QStringLiteral("V2"), p, 45000, 45500}},
        {"C", {QStringLiteral("26/00003"), QStringLiteral("V2"), p}},
        {"D", {QStringLiteral("26/00004"), QStringLiteral("V3"), p}},
        {"E", {QStringLiteral("26/00005"), QStringLiteral("V4"), p, 45000, 45500}}};
    for (const auto &c : contracts)
        QVERIFY(f.contract(false, c));
    // The company contract 26/00006 keeps V3 out when D is deleted.
    QVERIFY(f.contract(
        true, {QStringLiteral("26/00006"), QStringLiteral("V3"), QStringLiteral("S\\0001")}));
    QVERIFY(f.openBase());
    const QString number = contracts.value(deleted).number;
    const QString mate = contracts.value(deleted).mate;
    // The delete takes a row id, found through the loaded private set.
    const int pos = f.base->contrat_cli->find(QStringLiteral("cod_cont"), number);
    QVERIFY(pos >= 0);
    // despo of every vehicle before the delete, to show that only the deleted contract's vehicle
    // can change.
    QMap<QString, bool> before;
    for (const QString &m : {"V1", "V2", "V3", "V4"})
        before[m] = f.vehicleValue(m, QStringLiteral("despo")).toBool();

    const auto out =
        rental::deleteContract(f.base.get(), Side::Private, f.base->contrat_cli->rowIdAt(pos));
    QVERIFY2(out.deleted, qPrintable(out.error));
    QCOMPARE(out.vehicleFreed, freed);
    QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI"), QStringLiteral("cod_cont = ?"), {number}),
             0);
    QCOMPARE(f.base->contrat_cli->recordCount(), 4);
    // The deleted contract's vehicle is available afterwards if it was freed or already was (as
    // for E); every other vehicle keeps its flag.
    for (const QString &m : {"V1", "V2", "V3", "V4"})
        QCOMPARE(f.vehicleValue(m, QStringLiteral("despo")).toBool(),
                 m == mate ? (freed || before[m]) : before[m]);
    const int v = f.base->vehicule->find(QStringLiteral("mate"), mate);
    // The loaded vehicle set agrees with the file.
    QCOMPARE(f.base->vehicule->valueAt(v, QStringLiteral("despo")).toBool(), freed || before[mate]);

    // A row already gone deletes nothing.
    QVERIFY(!rental::deleteContract(f.base.get(), Side::Private, 999).deleted);
}

// Contracts listed for 1 to 31 May, ordered by number, from the rows seeded in period; the
// one-vehicle rows filter on V2.
void TestReturnRules::period_data()
{
    QTest::addColumn<QString>("mate");
    QTest::addColumn<bool>("direct"); // read through SQLite's handle, or through the Qt driver
    QTest::addColumn<QStringList>("listed");
    const QStringList fleet{"26/00002", "26/00003", "26/00004", "26/00006"};
    QTest::newRow("whole fleet") << QString() << true << fleet;
    QTest::newRow("whole fleet, driver") << QString() << false << fleet;
    QTest::newRow("one vehicle") << QStringLiteral("V2") << true
                                 << QStringList{"26/00003", "26/00006"};
    QTest::newRow("one vehicle, driver")
        << QStringLiteral("V2") << false << QStringList{"26/00003", "26/00006"};
}

// Only dat_con counts, both days included whatever the hour; a contract whose customer is gone
// is not listed.
void TestReturnRules::period()
{
    QFETCH(QString, mate);
    QFETCH(bool, direct);
    QFETCH(QStringList, listed);
    QVERIFY(f.vehicle(QStringLiteral("V1"), 0, true));
    QVERIFY(f.vehicle(QStringLiteral("V2"), 0, true));
    QVERIFY(f.client(QStringLiteral("P\\0001"), QStringLiteral("BENALI"), QStringLiteral("SAMIR")));
    const QString p = QStringLiteral("P\\0001");
    // Adds a private contract whose signedOn text is written exactly as given.
    auto add = [&](const char *n, const char *m, const char *signedOn, const char *holder) {
        roadtest::Contract c{QString::fromLatin1(n), QString::fromLatin1(m),
                             QString::fromUtf8(holder)};
        c.signedOn = QString::fromLatin1(signedOn);
        QVERIFY(f.contract(false, c));
    };
    // One second before May, so it is not listed.
    add("26/00001", "V1", "2026-04-30 23:59:59", "P\\0001");
    // Midnight on the first day and, for 26/00004, 23:59:59 on the last day are both listed;
    // 26/00005 on 1 June is not.
    add("26/00002", "V1", "2026-05-01 00:00:00", "P\\0001");
    add("26/00003", "V2", "2026-05-01 18:30:00", "P\\0001");
    add("26/00004", "V1", "2026-05-31 23:59:59", "P\\0001");
    add("26/00005", "V1", "2026-06-01 00:00:00", "P\\0001");
    // A date without a time is listed too.
    add("26/00006", "V2", "2026-05-15", "P\\0001");
    // P\0009 was never created as a client, so this contract is left out.
    add("26/00007", "V2", "2026-05-15 10:00:00", "P\\0009");
    QVERIFY(f.openBase());
    Q_UNUSED(p);

    // The query joins the contract with customer and vehicle columns. The condition adds the
    // vehicle filter only when a vehicle is given, and rows are ordered by contract number.
    const auto q =
        rental::joinedContracts(Side::Private, {QStringLiteral("cod_cli"), QStringLiteral("nom")},
                                {QStringLiteral("mate"), QStringLiteral("mode")},
                                rental::periodCondition(Side::Private, !mate.isEmpty()),
                                QStringLiteral("CONTRAT_CLI.cod_cont"));
    data::DataSet set(QStringLiteral("CONTRAT"));
    set.setMemoryFields(q.columns);
    // The binds carry the two days and the vehicle, which is empty for the whole fleet.
    set.setQuery(q.sql, rental::periodBinds(QDate(2026, 5, 1), QDate(2026, 5, 31), mate));
    QString error;
    const bool wasDirect = data::DataSet::directReads();
    // The read mode is a setting shared by every data set, so it is set only for this open and put
    // back at once.
    data::DataSet::setDirectReads(direct);
    const bool opened = set.open(f.base->database(), &error);
    data::DataSet::setDirectReads(wasDirect);
    QVERIFY2(opened, qPrintable(error));
    QStringList got;
    for (int i = 0; i < set.recordCount(); ++i)
        got << set.valueAt(i, QStringLiteral("cod_cont")).toString();
    QCOMPARE(got, listed);
    // The customer's name comes through the join.
    QCOMPARE(set.valueAt(0, QStringLiteral("nom")).toString(), QStringLiteral("BENALI"));
    // Joined columns are reached by table-qualified names, which keeps the contract's mate and the
    // vehicle's mate apart.
    QVERIFY(set.fieldIndex(QStringLiteral("client.cod_cli")) >= 0);
    QVERIFY(set.fieldIndex(QStringLiteral("contrat_cli.mate")) >= 0);
    // Row 0 is 26/00002 on V1 for the whole fleet, or the first V2 contract when the list is
    // filtered.
    QCOMPARE(set.valueAt(0, QStringLiteral("vehicule.mate")).toString(),
             mate.isEmpty() ? QStringLiteral("V1") : mate);
}

QTEST_MAIN(TestReturnRules)
#include "tst_returnrules.moc"
