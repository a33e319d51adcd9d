// The faults seen when actions came in an unlucky order, one row each, driven through the store
// functions the windows call, and checked in the data file.
#include "road_fixture.h"

#include "billing/invoice.h"
#include "costs/rules.h"
#include "fleet/vehiclefile.h"
#include "parties/partydelete.h"
#include "rental/contractstore.h"
#include "rental/recordrules.h"
#include "rental/road.h"

using rental::Side;

// Each slot runs on a fresh fixture: init sets it up before every data row and cleanup tears it
// down after, so no row sees another row's writes.
class TestRecordRules : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    void seenCases_data();
    void seenCases();
    void contractValues_data();
    void contractValues();
    void vehicleFollowsItsContracts_data();
    void vehicleFollowsItsContracts();

private:
    // V1 out on the open contract 26/00002 of P\0001, after 26/00001 (returned) on the same
    // vehicle; V2 at the agency; P\0002 with one returned contract.
    void seed();
    // Opens a new private contract on `mate` through the work row, as the opening dialog does,
    // then applies `changes` and saves it.
    bool saveNew(const QString &number, const QString &mate, const QVariantMap &changes,
                 QString *error);
    // Reads despo for the vehicle through the fixture; in these tests 1 means the vehicle is at
    // the agency and may be rented, and 0 means it is out on a contract.
    QVariant despo(const QString &mate) const
    {
        return f.vehicleValue(mate, QStringLiteral("despo"));
    }

    // Gives the opened base (f.base) and a direct handle on the data file (f.file), which the
    // checks use to see what was really written.
    roadtest::Fixture f;
};

void TestRecordRules::seed()
{
    // V1 is created out (false) with 46000 on its counter, and V2 at the agency (true) with 9000,
    // to match the contracts seeded below.
    QVERIFY(f.vehicle(QStringLiteral("V1"), 46000, false));
    QVERIFY(f.vehicle(QStringLiteral("V2"), 9000, true));
    QVERIFY(f.client(QStringLiteral("P\\0001"), QStringLiteral("BENALI"), QStringLiteral("SAMI")));
    QVERIFY(f.client(QStringLiteral("P\\0002"), QStringLiteral("HADJ"), QStringLiteral("RYM")));
    QVERIFY(f.company(QStringLiteral("S\\0001"), QStringLiteral("SONATRACH")));
    // 26/00001 carries both a departure and an arrival mileage, so it counts as returned; 26/00002
    // gives only the departure and stays open, which is why V1 is out.
    roadtest::Contract old{QStringLiteral("26/00001"), QStringLiteral("V1"),
                           QStringLiteral("P\\0001"), 45000, 45500};
    QVERIFY(f.contract(false, old));
    QVERIFY(f.contract(false, {QStringLiteral("26/00002"), QStringLiteral("V1"),
                               QStringLiteral("P\\0001"), 45500}));
    QVERIFY(f.contract(false, {QStringLiteral("26/00003"), QStringLiteral("V2"),
                               QStringLiteral("P\\0002"), 8000, 9000}));
    // Opened last, once every row is in the file, so the base's data sets load the seeded rows.
    QVERIFY(f.openBase());
}

// The opening values are fixed: customer P\0002, out from 10 to 13 December 2026 (the 3 days
// given), with today set to the departure day. Only the columns in `changes` vary between callers.
bool TestRecordRules::saveNew(const QString &number, const QString &mate,
                              const QVariantMap &changes, QString *error)
{
    rental::Opening o;
    o.customerCode = QStringLiteral("P\\0002");
    o.mate = mate;
    o.departure = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    o.back = QDateTime(QDate(2026, 12, 13), QTime(0, 0));
    o.days = 3;
    o.today = QDate(2026, 12, 10);
    if (!rental::prepareWorkRow(f.base.get(), Side::Private, o, error))
        return false;
    // The work row filled by prepareWorkRow is edited directly here, as the dialog would edit it,
    // before the save.
    data::DataSet *work = f.base->CONTRAT_cli_tmp;
    work->edit();
    // The daily amount is set before the changes, so a change map can overwrite or clear it.
    work->setValue(QStringLiteral("mon_loc"), 2500);
    // A refused value returns at once with its error, so post and saveContract never run and
    // nothing reaches the file.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        if (!work->setValue(it.key(), it.value(), error))
            return false;
    work->post();
    // false saves a new contract; callers that first copy a stored contract into the work row pass
    // true instead.
    return rental::saveContract(f.base.get(), Side::Private, number, false, error);
}

// Each row carries the number of the case it checks. A two-digit number is a second row of the
// case named by its first digit, and the row name starts with that digit.
void TestRecordRules::seenCases_data()
{
    QTest::addColumn<int>("seen");
    QTest::newRow("1 re-validated old return keeps the vehicle out") << 1;
    QTest::newRow("2 customer with an open contract kept") << 2;
    QTest::newRow("2 company with an open contract kept") << 20;
    QTest::newRow("2 customer with closed contracts goes with them") << 21;
    QTest::newRow("3 new vehicle stored available") << 3;
    QTest::newRow("4 contract without date refused") << 4;
    QTest::newRow("5 return before departure refused") << 5;
    QTest::newRow("5 half a day refused") << 50;
    QTest::newRow("6 invoice of another debtor refused") << 6;
    QTest::newRow("6 lines added to one's own invoice only when asked") << 60;
    QTest::newRow("7 driver removed from a contract") << 7;
    QTest::newRow("8 registration with a trailing blank is the same") << 8;
    QTest::newRow("8 expense kind in another case is the same") << 80;
    QTest::newRow("9 running cost in whole dinars") << 9;
}

void TestRecordRules::seenCases()
{
    QFETCH(int, seen);
    // Every row starts from the same seeded file.
    seed();
    data::Base *base = f.base.get();
    QString error;
    switch (seen) {
    case 1: {
        // Validates the old return again exactly as stored (45000 to 45500). It is accepted, yet
        // V1 must stay out because 26/00002 is still open on it.
        rental::ReturnEntry e{QStringLiteral("26/00001"), 45000, 45500, 0, 0};
        QCOMPARE(rental::recordReturn(base, Side::Private, e).refusal, rental::ReturnRefusal::None);
        QCOMPARE(despo(QStringLiteral("V1")).toInt(), 0);
        // ... and the vehicle is not offered for a new contract.
        QVERIFY(!rental::offeredVehicles(base->vehicule)
                     .contains({QStringLiteral("V1"), QStringLiteral("CLIO")}));
        break;
    }
    case 2:
    case 20: {
        // Row 20 adds an open company contract on V2, so the company also has something open.
        const bool company = seen == 20;
        if (company)
            QVERIFY(f.contract(true, {QStringLiteral("26/00009"), QStringLiteral("V2"),
                                      QStringLiteral("S\\0001")}));
        const parties::Party party = company ? parties::Party::Company : parties::Party::Private;
        const QString code = company ? QStringLiteral("S\\0001") : QStringLiteral("P\\0001");
        // The delete is refused, and the error names the open contract that holds it back.
        QVERIFY(!parties::deleteParty(base, party, code, &error));
        QVERIFY2(error.contains(company ? QStringLiteral("26/00009") : QStringLiteral("26/00002")),
                 qPrintable(error));
        // The party's own row is still in the file.
        QCOMPARE(
            f.file->count(
                company ? QStringLiteral("Societe") : QStringLiteral("client"),
                QStringLiteral("%1 = '%2'")
                    .arg(company ? QStringLiteral("cod_soc") : QStringLiteral("cod_cli"), code)),
            1);
        // No contract went with it: 3 private rows from the seed, and 1 company row added above.
        QCOMPARE(
            f.file->count(company ? QStringLiteral("contrat_soc") : QStringLiteral("CONTRAT_CLI")),
            company ? 1 : 3);
        break;
    }
    case 21: {
        parties::PartyContracts found;
        // P\0002 has only the returned 26/00003, so there is one closed contract, none open, and
        // the delete may go ahead.
        QVERIFY(parties::contractsOfParty(base->database(), parties::Party::Private,
                                          QStringLiteral("P\\0002"), &found, &error));
        QCOMPARE(found.closed, 1);
        QVERIFY(found.open.isEmpty());
        QVERIFY2(
            parties::deleteParty(base, parties::Party::Private, QStringLiteral("P\\0002"), &error),
            qPrintable(error));
        // The client and its contract are both gone, from the file and from the loaded contract
        // set; P\0001 and its two contracts remain.
        QCOMPARE(f.file->count(QStringLiteral("client")), 1);
        QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI")), 2);
        QCOMPARE(base->contrat_cli->allRowCount(), 2);
        break;
    }
    case 3: {
        // A vehicle added through the data set and saved as new (empty old registration) is stored
        // with despo 1.
        base->vehicule->append();
        base->vehicule->setValue(QStringLiteral("mate"), QStringLiteral("V3"));
        QVERIFY2(fleet::saveVehicle(base, QString(), &error), qPrintable(error));
        QCOMPARE(despo(QStringLiteral("V3")).toInt(), 1);
        break;
    }
    case 4:
        // Clearing the contract date makes the save fail with a message naming the field. No row
        // is added and V2 is not taken out.
        QVERIFY(!saveNew(QStringLiteral("26/00010"), QStringLiteral("V2"),
                         {{QStringLiteral("dat_con"), QVariant()}}, &error));
        QVERIFY2(error.contains(QStringLiteral("Date du contrat")), qPrintable(error));
        QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI")), 3);
        QCOMPARE(despo(QStringLiteral("V2")).toInt(), 1);
        break;
    case 5:
        // A return on 8 December, before the 10 December departure, is refused, and the message
        // writes the date as day/month/year.
        QVERIFY(!saveNew(QStringLiteral("26/00010"), QStringLiteral("V2"),
                         {{QStringLiteral("jou_fin"), QDateTime(QDate(2026, 12, 8), QTime())}},
                         &error));
        QVERIFY2(error.contains(QStringLiteral("08/12/2026")), qPrintable(error));
        QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI")), 3);
        break;
    case 50:
        // The work row keeps whole days: 2.5 is refused where it is written, never rounded.
        QVERIFY(!saveNew(QStringLiteral("26/00010"), QStringLiteral("V2"),
                         {{QStringLiteral("joure"), 2.5}}, &error));
        QVERIFY2(error.contains(QStringLiteral("entier")), qPrintable(error));
        QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI")), 3);
        break;
    case 6:
    case 60: {
        // The invoice is keyed by number and date; this first save for P\0001 creates it.
        const billing::InvoiceKey key{QStringLiteral("000/001"), QDate(2026, 12, 1)};
        billing::InvoiceLine line{QStringLiteral("V1"), 1, core::Money::fromUnits(2500), 3};
        QVERIFY(billing::saveInvoice(base, key, QStringLiteral("P\\0001"), {line}, &error));
        const QString debtor = seen == 6 ? QStringLiteral("S\\0001") : QStringLiteral("P\\0001");
        // Saving the same key again is refused, for another debtor (row 6) as for the same one
        // (row 60), and the error names the invoice number.
        QVERIFY(!billing::saveInvoice(base, key, debtor, {line}, &error));
        QVERIFY2(error.contains(QStringLiteral("000/001")), qPrintable(error));
        // With the last argument true, the save goes through only for the debtor who owns the
        // invoice and adds its line. That leaves two Facture rows for row 60 and still one for row
        // 6.
        QCOMPARE(billing::saveInvoice(base, key, debtor, {line}, &error, true), seen == 60);
        QCOMPARE(f.file->count(QStringLiteral("Facture")), seen == 60 ? 2 : 1);
        // In either row, no invoice row ever goes to S\0001.
        QCOMPARE(f.file->count(QStringLiteral("Facture"), QStringLiteral("cod_soc = 'S\\0001'")),
                 0);
        break;
    }
    case 7: {
        // The driver must exist before a contract can point to it.
        QVERIFY(f.file->insert(QStringLiteral("Chauffeur"),
                               {{QStringLiteral("cod_che"), QStringLiteral("001")}}));
        QVERIFY2(saveNew(QStringLiteral("26/00010"), QStringLiteral("V2"),
                         {{QStringLiteral("cod_che"), QStringLiteral("001")}}, &error),
                 qPrintable(error));
        // The stored contract is copied back into the work row, its driver is cleared, and it is
        // saved over itself (true), as an edit would do.
        QVERIFY(rental::copyToWorkRow(base, Side::Private, QStringLiteral("26/00010"), &error));
        base->CONTRAT_cli_tmp->edit();
        base->CONTRAT_cli_tmp->setValue(QStringLiteral("cod_che"), QVariant());
        QVERIFY2(
            rental::saveContract(base, Side::Private, QStringLiteral("26/00010"), true, &error),
            qPrintable(error));
        // The stored driver column ends up null rather than keeping 001.
        QVERIFY(
            f.contractValue(false, QStringLiteral("26/00010"), QStringLiteral("Cod_che")).isNull());
        break;
    }
    case 8: {
        base->vehicule->append();
        // Lower case with a trailing blank still means V2.
        base->vehicule->setValue(QStringLiteral("mate"), QStringLiteral("v2 "));
        // Refused as a duplicate, so the file keeps its two vehicles.
        QVERIFY(!fleet::saveVehicle(base, QString(), &error));
        QCOMPARE(f.file->count(QStringLiteral("vehicule")), 2);
        // Counting also ignores the leading blank and the case: ' v1' finds V1 once.
        QCOMPARE(fleet::registrationCount(*base->vehicule, QStringLiteral(" v1")), 1);
        break;
    }
    case 80: {
        // The first kind is saved as new (true).
        QVERIFY(costs::saveExpenseKind(base->Tbale_charg, QStringLiteral("Loyer"), true, &error));
        // The same word with blanks and in capitals is refused as a duplicate, and the message
        // names it.
        QVERIFY(
            !costs::saveExpenseKind(base->Tbale_charg, QStringLiteral(" LOYER "), true, &error));
        QVERIFY2(error.contains(QStringLiteral("LOYER")), qPrintable(error));
        // Renaming a kind to its own name in another case is allowed.
        QVERIFY(costs::saveExpenseKind(base->Tbale_charg, QStringLiteral("LOYER"), false, &error));
        // One row: the refused kind was not added, and the rename did not add a second.
        QCOMPARE(f.file->count(QStringLiteral("Tbale_charg")), 1);
        break;
    }
    case 9: {
        data::DataSet *costs = base->Consamation;
        costs->append();
        // A half dinar is refused at the moment it is written into the field, with a message about
        // whole numbers.
        QVERIFY(!costs->setValue(QStringLiteral("pri_con"), 1500.5, &error));
        QVERIFY2(error.contains(QStringLiteral("entiers")), qPrintable(error));
        QVERIFY(costs->setValue(QStringLiteral("pri_con"), 1500, &error));
        // The appended row is dropped, so nothing is left pending.
        costs->cancel();
        break;
    }
    default:
        // A row number with no case here fails instead of passing silently.
        QFAIL("unknown case");
    }
}

// Each row changes one column of a complete contract; `fault` is the column the check must report.
void TestRecordRules::contractValues_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("fault"); // the column at fault, empty when it may be stored

    QTest::newRow("complete") << "mon_loc" << QVariant(2500) << "";
    QTest::newRow("no contract date") << "dat_con" << QVariant() << "dat_con";
    QTest::newRow("no departure") << "jou_deb" << QVariant() << "jou_deb";
    QTest::newRow("no days") << "joure" << QVariant() << "joure";
    // 2.5 days is refused just like a missing value.
    QTest::newRow("half a day") << "joure" << QVariant(2.5) << "joure";
    QTest::newRow("no daily amount") << "mon_loc" << QVariant() << "mon_loc";
    QTest::newRow("no starting mileage") << "kelo_dem" << QVariant() << "kelo_dem";
    // A single blank counts as no mileage.
    QTest::newRow("blank starting mileage")
        << "kelo_dem" << QVariant(QStringLiteral(" ")) << "kelo_dem";
    QTest::newRow("return before departure")
        << "jou_fin" << QVariant(QDateTime(QDate(2026, 12, 8), QTime())) << "jou_fin";
    // A return later on the departure day itself is accepted; only an earlier day is refused.
    QTest::newRow("return on the departure day")
        << "jou_fin" << QVariant(QDateTime(QDate(2026, 12, 10), QTime(18, 0))) << "";
}

void TestRecordRules::contractValues()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, fault);
    // A contract that passes every check: 10 to 13 December, 3 days, 2500 a day, starting at
    // 61000.
    QVariantMap v{{QStringLiteral("dat_con"), QDateTime(QDate(2026, 12, 10), QTime())},
                  {QStringLiteral("jou_deb"), QDateTime(QDate(2026, 12, 10), QTime())},
                  {QStringLiteral("jou_fin"), QDateTime(QDate(2026, 12, 13), QTime())},
                  {QStringLiteral("joure"), 3},
                  {QStringLiteral("mon_loc"), 2500},
                  {QStringLiteral("kelo_dem"), 61000}};
    // insert replaces the value of the complete contract, and an invalid QVariant leaves the key
    // present but null. The 'complete' row writes 2500 again, so the map stays whole.
    v.insert(column, value);
    QString field;
    // The field out-parameter names the faulty column and stays empty when the values may be
    // stored.
    const QString message = rental::contractValuesFault(v, &field);
    QCOMPARE(field, fault);
    // A message comes with every fault and only with a fault.
    QCOMPARE(message.isEmpty(), fault.isEmpty());
}

// v1 and v2 are the expected despo after the action; in these rows V1 is freed only when 26/00002
// stops holding it.
void TestRecordRules::vehicleFollowsItsContracts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("v1"); // despo of V1 after
    QTest::addColumn<int>("v2");

    QTest::newRow("return of the open contract") << "return" << 1 << 1;
    QTest::newRow("delete of the open contract") << "delete open" << 1 << 1;
    // 26/00001 goes, but V1 stays out because the open 26/00002 still holds it.
    QTest::newRow("delete of the old returned contract") << "delete old" << 0 << 1;
    // Changing the vehicle of the open contract frees V1 and takes V2 out.
    QTest::newRow("open contract moved to V2") << "move" << 1 << 0;
    QTest::newRow("second open contract on V1 refused") << "twice" << 0 << 1;
    QTest::newRow("vehicle out cannot be deleted") << "delete vehicle" << 0 << 1;
    // V1 stays out after the rename, and the check reads it under its new registration.
    QTest::newRow("registration change keeps it out") << "rename" << 0 << 1;
}

void TestRecordRules::vehicleFollowsItsContracts()
{
    QFETCH(QString, action);
    QFETCH(int, v1);
    QFETCH(int, v2);
    seed();
    data::Base *base = f.base.get();
    QString error;
    QString mate1 = QStringLiteral("V1");
    // deleteContract takes the row id, not the contract number, so the id is looked up in the
    // file.
    auto rowOf = [&](const QString &number) {
        return f.file
            ->scalar(QStringLiteral("SELECT rowid FROM CONTRAT_CLI WHERE cod_cont = ?"), {number})
            .toLongLong();
    };
    if (action == QLatin1String("return")) {
        // Returning 26/00002 from 45500 to 46000 frees V1.
        rental::ReturnEntry e{QStringLiteral("26/00002"), 45500, 46000, 0, 0};
        QCOMPARE(rental::recordReturn(base, Side::Private, e).refusal, rental::ReturnRefusal::None);
    } else if (action == QLatin1String("delete open")) {
        QVERIFY(rental::deleteContract(base, Side::Private, rowOf(QStringLiteral("26/00002")))
                    .vehicleFreed);
    } else if (action == QLatin1String("delete old")) {
        QVERIFY(
            rental::deleteContract(base, Side::Private, rowOf(QStringLiteral("26/00001"))).deleted);
    } else if (action == QLatin1String("move")) {
        QVERIFY(rental::copyToWorkRow(base, Side::Private, QStringLiteral("26/00002"), &error));
        base->CONTRAT_cli_tmp->edit();
        // Only the vehicle changes; the contract is saved over itself (true).
        base->CONTRAT_cli_tmp->setValue(QStringLiteral("mate"), QStringLiteral("V2"));
        QVERIFY2(
            rental::saveContract(base, Side::Private, QStringLiteral("26/00002"), true, &error),
            qPrintable(error));
    } else if (action == QLatin1String("twice")) {
        // A new contract on V1 is refused while 26/00002 is open, and the error names that
        // contract.
        QVERIFY(!saveNew(QStringLiteral("26/00010"), QStringLiteral("V1"), {}, &error));
        QVERIFY2(error.contains(QStringLiteral("26/00002")), qPrintable(error));
    } else if (action == QLatin1String("delete vehicle")) {
        const int pos = base->vehicule->find(QStringLiteral("mate"), QStringLiteral("V1"));
        // The vehicle is addressed by its row id in the loaded set. The delete is refused and
        // names the open contract.
        QVERIFY(!fleet::deleteVehicle(base, base->vehicule->rowIdAt(pos), &error));
        QVERIFY2(error.contains(QStringLiteral("26/00002")), qPrintable(error));
    } else if (action == QLatin1String("rename")) {
        QVERIFY(base->vehicule->locate(QStringLiteral("mate"), QStringLiteral("V1")));
        base->vehicule->edit();
        base->vehicule->setValue(QStringLiteral("mate"), QStringLiteral("V1-NEW"));
        // An empty old registration saves a new vehicle, as in case 3; passing V1 saves this as a
        // change of V1.
        QVERIFY2(fleet::saveVehicle(base, QStringLiteral("V1"), &error), qPrintable(error));
        mate1 = QStringLiteral("V1-NEW");
    }
    // mate1 follows the rename, so the row is found under its current registration.
    QCOMPARE(despo(mate1).toInt(), v1);
    QCOMPARE(despo(QStringLiteral("V2")).toInt(), v2);
}

QTEST_MAIN(TestRecordRules)
#include "tst_recordrules.moc"
