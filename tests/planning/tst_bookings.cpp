/*
 * Tests the booking rules at two levels: the pure functions holds and contractKind against dates
 * offset from a fixed today, and saveReservation, holdersOf, prepareWorkRow and saveContract
 * against a data file in a temporary directory. init writes two vehicles, one private customer and
 * one company straight into the file and installs the planning hooks. Each test then adds its
 * contracts and reservations and only afterwards opens a data::Base on the file, so the base reads
 * what was written. Where saveContract is involved, dates come from the real current day, because
 * that function checks against the clock rather than a passed-in today.
 */
#include "data/base.h"
#include "fixture_helpers.h"
#include "planning/bookings.h"
#include "planning/bookingstore.h"
#include "planning/commands.h"
#include "rental/bookinghooks.h"
#include "rental/contractstore.h"
#include "ui/prompts.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using planning::Booking;
using planning::BookingKind;

namespace {

// Fixed today for the pure and file-based checks, so their outcomes never depend on the clock; the
// refusal text expected in readsAndRefuses quotes day(8) as dd/MM/yyyy and so follows from this
// value.
const QDate kToday(2026, 3, 10);
QDate day(int n)
{
    // Offsets may be negative: day(-2) is two days before the fixed today.
    return kToday.addDays(n);
}

} // namespace

// Data-driven slots read their rows from the matching _data slot; each row is named after the case
// it covers.
class TestBookings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void holdsByDays_data();
    void holdsByDays();
    void contractKinds();
    void readsAndRefuses_data();
    void readsAndRefuses();
    void holdersNameWhatKeepsAVehicle();
    void reservationBecomesContract();
    void contractSaveRefusesAHeldVehicle();

private:
    bool vehicle(const QString &mate);
    bool contract(const char *table, const QString &number, const QString &mate,
                  const QString &holder, int from, int to, double arrival);
    bool reservation(const QString &mate, const QString &who, int from, int to);
    // The work row of a new private contract of P\0001 for three days from `from`.
    bool prepareContract(const QString &mate, const QDate &from, qint64 reservation);

    // Owns the directory that holds the data file; it is released last in cleanup, after
    // everything that uses the file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testdata::DataFile> m_file;
    // Created by each test only after its rows are written, and released first in cleanup.
    std::unique_ptr<data::Base> m_base;
    // The guard is given this member's address, so init resets it in place instead of replacing
    // the object.
    ui::ScriptedPrompts m_prompts;
    // Rebuilt in init after the prompts are reset and released in cleanup before the file.
    std::unique_ptr<ui::PromptsGuard> m_guard;
};

void TestBookings::init()
{
    // A new directory and file for each test keeps one test's rows out of the next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<testdata::DataFile>(m_dir->filePath(QStringLiteral("AGENCE.kvb")));
    QVERIFY(m_file->ok());
    // Reset before the new guard takes its address, so answers or prompts from the previous test
    // do not carry over.
    m_prompts = ui::ScriptedPrompts();
    m_guard = std::make_unique<ui::PromptsGuard>(&m_prompts);
    planning::installHooks();
    QVERIFY(vehicle(QStringLiteral("111-16")) && vehicle(QStringLiteral("222-16")));
    // The backslash is escaped in the literal, so the stored code is P\0001.
    QVERIFY(m_file->insert(QStringLiteral("client"),
                           {{QStringLiteral("cod_cli"), QStringLiteral("P\\0001")},
                            {QStringLiteral("nom"), QStringLiteral("MEZIANE")},
                            {QStringLiteral("prenom"), QStringLiteral("AHMED")}}));
    QVERIFY(m_file->insert(QStringLiteral("Societe"),
                           {{QStringLiteral("cod_soc"), QStringLiteral("S\\0001")},
                            {QStringLiteral("nom_soc"), QStringLiteral("SONATRACH")}}));
}

void TestBookings::cleanup()
{
    m_base.reset();
    m_guard.reset();
    m_file.reset();
    m_dir.reset();
}

bool TestBookings::vehicle(const QString &mate)
{
    return m_file->insert(QStringLiteral("vehicule"),
                          {{QStringLiteral("mate"), mate},
                           {QStringLiteral("mode"), QStringLiteral("CLIO")},
                           {QStringLiteral("choix"), true},
                           {QStringLiteral("despo"), true},
                           {QStringLiteral("c_kelo_act"), 1000}});
}

// Company contracts go to contrat_soc and name their holder in cod_soc; any other table gets
// cod_cli. Both dates are midnight of the given offsets, and the tests pass an arrival of 0 for
// the open contract and 1500 for the returned one.
bool TestBookings::contract(const char *table, const QString &number, const QString &mate,
                            const QString &holder, int from, int to, double arrival)
{
    const bool company = QLatin1String(table) == QLatin1String("contrat_soc");
    return m_file->insert(
        QLatin1String(table),
        {{QStringLiteral("cod_cont"), number},
         {QStringLiteral("mate"), mate},
         {company ? QStringLiteral("cod_soc") : QStringLiteral("cod_cli"), holder},
         {QStringLiteral("jou_deb"), day(from).startOfDay()},
         {QStringLiteral("jou_fin"), day(to).startOfDay()},
         {QStringLiteral("Tot_loc"), 9000},
         {QStringLiteral("kelo_dem"), 1000},
         {QStringLiteral("kelo_arr"), arrival}});
}

// Stores midnight of both days; cod_cli carries either a customer code or a company code, since
// the tests pass S\0001 here too.
bool TestBookings::reservation(const QString &mate, const QString &who, int from, int to)
{
    return m_file->insert(QStringLiteral("reservation"),
                          {{QStringLiteral("mate"), mate},
                           {QStringLiteral("cod_cli"), who},
                           {QStringLiteral("dat_res"), day(from).startOfDay()},
                           {QStringLiteral("dat_fin"), day(to).startOfDay()}});
}

// Fills an Opening for three days from `from`, lets prepareWorkRow write the private work row,
// then sets mon_loc to 2500 and posts it.
bool TestBookings::prepareContract(const QString &mate, const QDate &from, qint64 reservation)
{
    rental::Opening o;
    o.customerCode = QStringLiteral("P\\0001");
    o.mate = mate;
    o.departure = from.startOfDay();
    o.back = from.addDays(3).startOfDay();
    o.days = 3;
    o.today = from;
    o.reservation = reservation;
    QString error;
    // The reservation rowid passed in, or 0 for none, goes into the work row through the Opening.
    bool ok = rental::prepareWorkRow(m_base.get(), rental::Side::Private, o, &error);
    // A contract is stored with its daily amount, as the contract window requires.
    data::DataSet *work = m_base->CONTRAT_cli_tmp;
    // The edit runs only if preparation succeeded, and post only if setValue did, because && stops
    // at the first false; any error is logged, so the caller's QVERIFY failure shows its cause.
    if (ok) {
        work->edit();
        ok = work->setValue(QStringLiteral("mon_loc"), 2500.0, &error) && work->post(&error);
    }
    if (!ok)
        qWarning("%s", qPrintable(error));
    return ok;
}

// One booking against the days asked [from, to), all relative to today.
void TestBookings::holdsByDays_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("bookedFrom");
    QTest::addColumn<int>("bookedTo");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("held");

    // Kinds travel through the table as int columns and are cast back to BookingKind in
    // holdsByDays.
    const int R = int(BookingKind::Reservation), O = int(BookingKind::OpenContract),
              L = int(BookingKind::OverdueContract), B = int(BookingKind::ReturnedContract);
    // Touching days do not overlap: a booking [2,5) and a request [5,8) share no day, because the
    // end day is excluded.
    QTest::newRow("reservation ends the day a contract starts") << R << 2 << 5 << 5 << 8 << false;
    QTest::newRow("reservation starts the day a contract ends") << O << 0 << 5 << 5 << 8 << false;
    // [2,6) and [5,8) share day 5, so the vehicle is held.
    QTest::newRow("one shared day") << R << 2 << 6 << 5 << 8 << true;
    QTest::newRow("inside") << R << 2 << 9 << 4 << 5 << true;
    QTest::newRow("around") << R << 4 << 5 << 2 << 9 << true;
    QTest::newRow("same days") << O << 3 << 6 << 3 << 6 << true;
    QTest::newRow("before, apart") << R << 1 << 3 << 4 << 6 << false;
    // A returned contract holds nothing, even though its days [-2,5) cover the request [1,3).
    QTest::newRow("returned early keeps nothing") << B << -2 << 5 << 1 << 3 << false;
    // An overdue contract that ended at day -2 still holds today, so [0,2) is held while [1,3),
    // starting tomorrow, is not.
    QTest::newRow("overdue holds today") << L << -6 << -2 << 0 << 2 << true;
    QTest::newRow("overdue leaves tomorrow") << L << -6 << -2 << 1 << 3 << false;
    // [-9,-3) and [-8,-4) overlap only in the past, which is ignored.
    QTest::newRow("past days never count") << R << -9 << -3 << -8 << -4 << false;
    // [-3,4) and [-5,1) share days -3 to 0, and day 0 is today, so the vehicle is held.
    QTest::newRow("past start, days ahead count") << R << -3 << 4 << -5 << 1 << true;
    // A row whose end (1) comes before its start (3) still holds its start day against [3,4).
    QTest::newRow("old row ending before it starts keeps its first day")
        << R << 3 << 1 << 3 << 4 << true;
    // [5,5) asks for no day at all, so nothing can hold it.
    QTest::newRow("empty period asked") << R << 1 << 9 << 5 << 5 << false;
}

void TestBookings::holdsByDays()
{
    QFETCH(int, kind);
    QFETCH(int, bookedFrom);
    QFETCH(int, bookedTo);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, held);
    Booking b;
    b.kind = BookingKind(kind);
    b.from = day(bookedFrom);
    b.to = day(bookedTo);
    // kToday is passed in explicitly, so the past-day and overdue rules use the fixed day rather
    // than the clock.
    QCOMPARE(planning::holds(b, day(from), day(to), kToday), held);
}

void TestBookings::contractKinds()
{
    // Not open means returned whatever the end date is; an open contract ending today is open, one
    // that ended yesterday is overdue, and one with no end date counts as open.
    QCOMPARE(planning::contractKind(false, day(5), kToday), BookingKind::ReturnedContract);
    QCOMPARE(planning::contractKind(true, day(0), kToday), BookingKind::OpenContract);
    QCOMPARE(planning::contractKind(true, day(-1), kToday), BookingKind::OverdueContract);
    QCOMPARE(planning::contractKind(true, QDate(), kToday), BookingKind::OpenContract);
}

// A reservation checked against the file: 111-16 has an open private contract [0, 3), a
// returned company contract [3, 6) and a reservation [8, 12).
void TestBookings::readsAndRefuses_data()
{
    QTest::addColumn<QString>("mate");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // An empty refusal is contained in any string, so the error check in readsAndRefuses holds for
    // accepted rows whatever the error text is.
    QTest::addColumn<QString>("refusal"); // a part of the message, empty when accepted

    const QString car = QStringLiteral("111-16");
    const QString p = QStringLiteral("P\\0001"), s = QStringLiteral("S\\0001");
    // [3,8) touches the open contract at day 3 and the reservation at day 8, and crosses only the
    // returned contract, which holds nothing.
    QTest::newRow("after the contract") << car << p << 3 << 8 << QString();
    QTest::newRow("company customer") << car << s << 3 << 8 << QString();
    QTest::newRow("over the contract") << car << p << 2 << 4 << QStringLiteral("Contrat 26/00001");
    // The message names the reservation's holder and its first day, day(8).
    QTest::newRow("over the reservation")
        << car << s << 11 << 14 << QStringLiteral("Réservation de MEZIANE AHMED du 18/03/2026");
    QTest::newRow("other vehicle free") << QStringLiteral("222-16") << p << 0 << 20 << QString();
    // An end on or before the start is refused with a message containing "doit suivre".
    QTest::newRow("end before start") << car << p << 7 << 6 << QStringLiteral("doit suivre");
    QTest::newRow("same day") << car << p << 7 << 7 << QStringLiteral("doit suivre");
    // Unknown codes are refused with the code named in the message, and an empty customer with a
    // message mentioning "client".
    QTest::newRow("unknown customer")
        << car << QStringLiteral("P\\0099") << 3 << 8 << QStringLiteral("P\\0099");
    QTest::newRow("unknown vehicle")
        << QStringLiteral("999-16") << p << 3 << 8 << QStringLiteral("999-16");
    QTest::newRow("no customer") << car << QString() << 3 << 8 << QStringLiteral("client");
}

void TestBookings::readsAndRefuses()
{
    QFETCH(QString, mate);
    QFETCH(QString, customer);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, refusal);
    const QString car = QStringLiteral("111-16");
    // All three bookings are written before the base opens, so it loads them.
    QVERIFY(contract("CONTRAT_CLI", QStringLiteral("26/00001"), car, QStringLiteral("P\\0001"), 0,
                     3, 0));
    QVERIFY(contract("contrat_soc", QStringLiteral("26/00002"), car, QStringLiteral("S\\0001"), 3,
                     6, 1500));
    QVERIFY(reservation(car, QStringLiteral("P\\0001"), 8, 12));
    m_base = std::make_unique<data::Base>();
    QVERIFY(m_base->open(m_file->path()));

    planning::Reservation r;
    r.mate = mate;
    r.customer = customer;
    r.from = day(from);
    r.to = day(to);
    // The accented text checks that the observation is stored unchanged.
    r.observation = QStringLiteral("SIÈGE BÉBÉ");
    QString error;
    qint64 id = 0;
    // On success, id receives the rowid of the new row.
    const bool saved = planning::saveReservation(m_base.get(), r, kToday, &error, &id);
    QCOMPARE(saved, refusal.isEmpty());
    QVERIFY2(error.contains(refusal), qPrintable(error));
    const int stored = m_file->count(QStringLiteral("reservation"));
    // The file starts with one reservation, the [8,12) row, and a successful save adds exactly one
    // more.
    QCOMPARE(stored, saved ? 2 : 1);
    // The dataset agrees with the file and has left editing, whether the save passed or failed.
    QCOMPARE(m_base->reservation->allRowCount(), stored);
    QVERIFY(!m_base->reservation->isEditing());
    if (saved) {
        // Dates are read back as ISO text with a midnight time.
        QCOMPARE(m_file
                     ->scalar(QStringLiteral("SELECT dat_res || '|' || dat_fin || '|' || obs "
                                             "FROM reservation WHERE rowid = ?"),
                              {id})
                     .toString(),
                 QStringLiteral("%1 00:00:00|%2 00:00:00|SIÈGE BÉBÉ")
                     .arg(day(from).toString(Qt::ISODate), day(to).toString(Qt::ISODate)));
        // Changing it over its own days is no overlap.
        r.rowId = id;
        r.observation = QStringLiteral("CHANGÉE");
        // With rowId set, the second save changes that row; its own days do not count as an
        // overlap, and only one row ends up with the new observation.
        QVERIFY2(planning::saveReservation(m_base.get(), r, kToday, &error), qPrintable(error));
        QCOMPARE(m_file->count(QStringLiteral("reservation"), QStringLiteral("obs = ?"),
                               {QStringLiteral("CHANGÉE")}),
                 1);
    }
}

void TestBookings::holdersNameWhatKeepsAVehicle()
{
    const QString car = QStringLiteral("111-16");
    // Arrival 0 and an end at day -2 make this contract overdue as of today.
    QVERIFY(contract("CONTRAT_CLI", QStringLiteral("26/00001"), car, QStringLiteral("P\\0001"), -8,
                     -2, 0)); // overdue
    QVERIFY(reservation(QStringLiteral("222-16"), QStringLiteral("S\\0001"), 2, 4));
    m_base = std::make_unique<data::Base>();
    QVERIFY(m_base->open(m_file->path()));
    // Without a vehicle set, holdersOf maps every held registration to text describing what holds
    // it.
    rental::BookingRequest r;
    r.from = day(0);
    r.to = day(3);
    r.today = kToday;
    const QHash<QString, QString> held = rental::holdersOf(m_base.get(), r);
    // Over [0,3), the overdue contract holds 111-16 and the company reservation [2,4) holds
    // 222-16.
    QCOMPARE(held.size(), 2);
    QVERIFY2(held.value(car).contains(QStringLiteral("26/00001")), qPrintable(held.value(car)));
    QVERIFY(held.value(car).contains(QStringLiteral("pas encore rendu")));
    QVERIFY(held.value(QStringLiteral("222-16")).contains(QStringLiteral("SONATRACH")));
    // The contract being changed does not hold its own vehicle.
    r.mate = car;
    r.exceptContract = QStringLiteral("26/00001");
    // Naming the vehicle narrows the result to it, and excepting its own contract leaves nothing.
    QVERIFY(rental::holdersOf(m_base.get(), r).isEmpty());
    r.side = rental::Side::Company; // same number on the other side is another contract
    // On the company side, 26/00001 is not the excepted contract, so the private contract holds
    // the car again.
    QCOMPARE(rental::holdersOf(m_base.get(), r).size(), 1);
}

// The reservation goes in the same transaction as the contract's save; a failing save keeps it.
void TestBookings::reservationBecomesContract()
{
    const QString car = QStringLiteral("111-16");
    const QDate today = QDate::currentDate(); // saveContract checks against the real today
    QVERIFY(m_file->insert(QStringLiteral("reservation"),
                           {{QStringLiteral("mate"), car},
                            {QStringLiteral("cod_cli"), QStringLiteral("P\\0001")},
                            {QStringLiteral("dat_res"), today.startOfDay()},
                            {QStringLiteral("dat_fin"), today.addDays(3).startOfDay()}}));
    m_base = std::make_unique<data::Base>();
    QVERIFY(m_base->open(m_file->path()));
    // The file has a single reservation, so rowIdAt(0) is its rowid; passing it to prepareContract
    // links the work row to it.
    const qint64 id = m_base->reservation->rowIdAt(0);
    QVERIFY(prepareContract(car, today, id));
    QString error;
    // A number already stored makes the save fail: the reservation stays.
    QVERIFY(contract("CONTRAT_CLI", QStringLiteral("26/00009"), QStringLiteral("222-16"),
                     QStringLiteral("P\\0001"), -30, -20, 1500));
    // The contract dataset is refreshed so it sees 26/00009, which was written to the file after
    // the base opened.
    QVERIFY(m_base->contrat_cli->refresh());
    // The save under a taken number fails and the reservation row survives, showing that its
    // deletion is undone along with the contract.
    QVERIFY(!rental::saveContract(m_base.get(), rental::Side::Private, QStringLiteral("26/00009"),
                                  false, &error));
    QCOMPARE(m_file->count(QStringLiteral("reservation")), 1);

    // With a free number the contract is stored, the reservation is deleted from both the file and
    // the dataset, and the private side's work reservation drops to 0.
    QVERIFY2(rental::saveContract(m_base.get(), rental::Side::Private, QStringLiteral("26/00010"),
                                  false, &error),
             qPrintable(error));
    QCOMPARE(m_file->count(QStringLiteral("reservation")), 0);
    QCOMPARE(m_base->reservation->allRowCount(), 0);
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI"), QStringLiteral("cod_cont = ?"),
                           {QStringLiteral("26/00010")}),
             1);
    QCOMPARE(rental::workReservation(rental::Side::Private), qint64(0));
}

void TestBookings::contractSaveRefusesAHeldVehicle()
{
    const QString car = QStringLiteral("111-16");
    const QDate today = QDate::currentDate();
    // The company holds the car from day 2 to day 5, while the contract being prepared runs from
    // day 0 to day 3 and so overlaps day 2.
    QVERIFY(m_file->insert(QStringLiteral("reservation"),
                           {{QStringLiteral("mate"), car},
                            {QStringLiteral("cod_cli"), QStringLiteral("S\\0001")},
                            {QStringLiteral("dat_res"), today.addDays(2).startOfDay()},
                            {QStringLiteral("dat_fin"), today.addDays(5).startOfDay()}}));
    m_base = std::make_unique<data::Base>();
    QVERIFY(m_base->open(m_file->path()));
    QVERIFY(prepareContract(car, today, 0));
    QString error;
    // The refusal names the holder; no contract is stored and the vehicle's despo value is still
    // 1.
    QVERIFY(!rental::saveContract(m_base.get(), rental::Side::Private, QStringLiteral("26/00001"),
                                  false, &error));
    QVERIFY2(error.contains(QStringLiteral("SONATRACH")), qPrintable(error));
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI")), 0);
    QCOMPARE(
        m_file->scalar(QStringLiteral("SELECT despo FROM vehicule WHERE mate = ?"), {car}).toInt(),
        1);
    // Back the day the reservation starts: free.
    QVERIFY(m_base->CONTRAT_cli_tmp->isOpen());
    m_base->CONTRAT_cli_tmp->edit();
    QVERIFY(m_base->CONTRAT_cli_tmp->setValue(QStringLiteral("jou_fin"),
                                              today.addDays(2).startOfDay()));
    QVERIFY(m_base->CONTRAT_cli_tmp->post());
    QVERIFY2(rental::saveContract(m_base.get(), rental::Side::Private, QStringLiteral("26/00001"),
                                  false, &error),
             qPrintable(error));
}

QTEST_MAIN(TestBookings)
#include "tst_bookings.moc"
