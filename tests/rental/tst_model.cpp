// A seeded random sequence of user actions run through the functions the windows call, with the
// agency's rules checked after every step: whatever the order of actions, the records stay true.
// AUTELIA_MODEL_SEED=n replays one seed; AUTELIA_MODEL_STEPS=n changes the length.
#include "road_fixture.h"

#include "billing/invoice.h"
#include "fleet/vehiclefile.h"
#include "parties/partydelete.h"
#include "rental/contractstore.h"
#include "rental/foldercheck.h"
#include "rental/road.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>

using rental::Side;

// Each data row of randomActions runs between init and cleanup, so every seed starts from a
// freshly set-up fixture rather than the previous seed's leftovers.
class TestModel : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }
    void randomActions_data();
    void randomActions();

private:
    // One row of either contract table as contracts() reads it: open comes from kelo_arr through
    // rental::isOpenContract, departure is kelo_dem read as a number, and rowId is the SQLite
    // rowid that the delete action hands to rental::deleteContract.
    struct Contract
    {
        Side side;
        QString number, mate, holder;
        bool open;
        double departure;
        qint64 rowId;
    };
    QList<Contract> contracts() const;
    QStringList column(const QString &sql) const;
    // Empty when every rule holds, otherwise what is false.
    QString broken() const;
    // Performs one randomly chosen action through the program's own functions and returns a
    // one-line account of it for the failure trail; a refused action is a normal outcome, not a
    // test failure.
    QString act(QRandomGenerator &rng, int step);

    roadtest::Fixture f;
    // Serial for new contract numbers, reset per seed and bumped even when a save is refused, so
    // numbers may skip but do not repeat within a run.
    int m_numbers = 0;
};

// Returns the first column of every row as text; a query that fails to run yields an empty list,
// which callers read as no rows.
QStringList TestModel::column(const QString &sql) const
{
    QStringList out;
    QSqlQuery q(f.base->database());
    q.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QList<TestModel::Contract> TestModel::contracts() const
{
    QList<Contract> out;
    for (Side side : {Side::Private, Side::Company}) {
        QSqlQuery q(f.base->database());
        // The column order is the order of Contract's fields, which the append below relies on by
        // index.
        q.exec(QStringLiteral("SELECT cod_cont, mate, %1, kelo_arr, kelo_dem, rowid FROM %2")
                   .arg(rental::holderColumn(side), rental::contractTable(side)));
        while (q.next())
            out.append({side, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        rental::isOpenContract(q.value(3)), q.value(4).toDouble(),
                        q.value(5).toLongLong()});
    }
    return out;
}

// The rules, read back from the file in their plainest form.
QString TestModel::broken() const
{
    // The rules are checked in this order and the first one broken is returned: no two
    // registrations alike, at most one open contract per vehicle, despo set and true exactly when
    // the vehicle has none open, the vehicle data set agreeing, every contract's holder existing,
    // every open contract's vehicle existing, required contract fields filled with the end not
    // before the start, and one debtor per invoice key.
    const QList<Contract> all = contracts();
    QSqlQuery v(f.base->database());
    v.exec(QStringLiteral("SELECT mate, despo FROM vehicule"));
    QStringList mates;
    while (v.next()) {
        const QString mate = v.value(0).toString();
        // Compared with fleet::sameRegistration rather than ==, so the rename action's lowercased
        // copies with a trailing blank are judged by the program's own idea of sameness.
        for (const QString &m : std::as_const(mates))
            if (fleet::sameRegistration(m, mate))
                return QStringLiteral("registration %1 twice").arg(mate);
        mates << mate;
        int open = 0;
        for (const Contract &c : all)
            open += c.open && c.mate == mate ? 1 : 0;
        if (open > 1)
            return QStringLiteral("%1 open contracts on %2").arg(open).arg(mate);
        // A null despo fails even on a free vehicle; otherwise despo must be true with zero open
        // contracts and false with one, e.g. one open contract with despo true is reported.
        if (v.value(1).isNull() || v.value(1).toBool() != (open == 0))
            return QStringLiteral("%1 counted %2 with %3 open contract(s)")
                .arg(mate, v.value(1).toString())
                .arg(open);
        // The shared data set shows what the file holds.
        const int pos = f.base->vehicule->find(QStringLiteral("mate"), mate);
        // open is 0 or 1 by now, so !open is true exactly for a free vehicle; a registration the
        // data set cannot find gives a negative position and also fails.
        if (pos < 0 || f.base->vehicule->valueAt(pos, QStringLiteral("despo")).toBool() != !open)
            return QStringLiteral("the vehicle data set disagrees on %1").arg(mate);
    }
    const QStringList clients = column(QStringLiteral("SELECT cod_cli FROM client"));
    const QStringList companies = column(QStringLiteral("SELECT cod_soc FROM Societe"));
    for (const Contract &c : all) {
        // Holder codes must match exactly in client for private contracts and Societe for company
        // ones, closed contracts included, so deleting a party still named by any contract breaks
        // the rule.
        if (!(c.side == Side::Private ? clients : companies).contains(c.holder))
            return QStringLiteral("contract %1 names the missing %2").arg(c.number, c.holder);
        // Only open contracts need their vehicle; a closed one may keep the registration of a
        // vehicle deleted since.
        if (c.open && !mates.contains(c.mate))
            return QStringLiteral("open contract %1 on the missing %2").arg(c.number, c.mate);
    }
    for (Side side : {Side::Private, Side::Company}) {
        QSqlQuery q(f.base->database());
        q.exec(QStringLiteral("SELECT cod_cont, dat_con, jou_deb, jou_fin, kelo_dem, joure FROM %1")
                   .arg(rental::contractTable(side)));
        while (q.next()) {
            // Fields 1 to 5 (dat_con, jou_deb, jou_fin, kelo_dem, joure) must all be non-null,
            // which catches the values the open action sometimes clears.
            for (int i = 1; i <= 5; ++i)
                if (q.value(i).isNull())
                    return QStringLiteral("contract %1 without %2")
                        .arg(q.value(0).toString(), q.record().fieldName(i));
            // Compared as stored text, not as dates; the change action can set jou_fin up to three
            // days before jou_deb, which must never reach the file.
            if (q.value(3).toString() < q.value(2).toString())
                return QStringLiteral("contract %1 back before it left").arg(q.value(0).toString());
        }
    }
    QSqlQuery inv(f.base->database());
    inv.exec(QStringLiteral("SELECT cod_fac, date_fac, cod_soc FROM Facture"));
    QHash<QString, QString> debtorOf;
    while (inv.next()) {
        // The key joins code and date text with no separator; e.g. two rows for 000/001 on the
        // same date with debtors P\0001 and S\0001 break the rule.
        const QString key = inv.value(0).toString() + inv.value(1).toString();
        const QString debtor = inv.value(2).toString();
        if (debtorOf.contains(key) && debtorOf.value(key) != debtor)
            return QStringLiteral("invoice %1 with two debtors").arg(key);
        debtorOf.insert(key, debtor);
    }
    return {};
}

QString TestModel::act(QRandomGenerator &rng, int step)
{
    data::Base *base = f.base.get();
    // Uniform choice from a list; every caller checks its list is non-empty first, and each pick
    // draws from the one generator, so a seed fixes the whole sequence.
    auto pick = [&rng](const auto &list) { return list.at(int(rng.bounded(list.size()))); };
    // The snapshot is taken before acting, so every choice reflects the file as the previous step
    // left it.
    const QList<Contract> all = contracts();
    QList<Contract> open, closed;
    for (const Contract &c : all)
        (c.open ? open : closed) << c;
    const QStringList mates = column(QStringLiteral("SELECT mate FROM vehicule"));
    QString error;
    // Eleven outcomes weight the actions: 0 and 1 open a contract, 2 changes one, 3 and 4 record a
    // return, 5 deletes a party, 6 a vehicle, 7 renames, 8 adds a vehicle, 9 invoices and 10 falls
    // to the default, which deletes a contract.
    switch (rng.bounded(11)) {
    case 0:
    case 1: { // open a contract, on any vehicle: one already out must be refused
        const Side side = rng.bounded(3) == 0 ? Side::Company : Side::Private;
        const QStringList holders =
            column(side == Side::Private ? QStringLiteral("SELECT cod_cli FROM client")
                                         : QStringLiteral("SELECT cod_soc FROM Societe"));
        if (holders.isEmpty() || mates.isEmpty())
            return QStringLiteral("open: nobody");
        rental::Opening o;
        o.customerCode = pick(holders);
        o.mate = pick(mates);
        // Example: a draw of 40 gives 10 February 2026; with days 3 the return is 13 February at
        // midnight, and today is the departure day.
        const QDate from = QDate(2026, 1, 1).addDays(rng.bounded(300));
        o.departure = from.startOfDay();
        o.days = 1 + int(rng.bounded(10));
        o.back = from.addDays(o.days).startOfDay();
        o.today = from;
        // A refusal here or from saveContract is logged, not failed; the rules in broken() must
        // hold either way.
        if (!rental::prepareWorkRow(base, side, o, &error))
            return QStringLiteral("open: ") + error;
        data::DataSet *work = rental::workOf(base, side);
        work->edit();
        work->setValue(QStringLiteral("mon_loc"), 1000 + 500 * int(rng.bounded(6)));
        // Now and then a value a hurried user leaves out.
        if (rng.bounded(6) == 0)
            work->setValue(pick(QStringList{QStringLiteral("dat_con"), QStringLiteral("kelo_dem"),
                                            QStringLiteral("jou_deb")}),
                           QVariant());
        work->post();
        // Example: the first contract of a run is 26/00001, the serial padded to five digits.
        const QString number = QStringLiteral("26/%1").arg(++m_numbers, 5, 10, QLatin1Char('0'));
        const bool saved = rental::saveContract(base, side, number, false, &error);
        return QStringLiteral("open %1 on %2: %3").arg(number, o.mate, saved ? "saved" : error);
    }
    case 2: { // change a stored contract: another vehicle, or its dates
        if (all.isEmpty())
            return QStringLiteral("change: none");
        const Contract c = pick(all);
        if (!rental::copyToWorkRow(base, c.side, c.number, &error))
            return QStringLiteral("change: ") + error;
        data::DataSet *work = rental::workOf(base, c.side);
        work->edit();
        // Half the time the vehicle becomes any registration, one already out included; otherwise
        // jou_fin becomes jou_deb plus -3 to 5 days, e.g. a draw of 0 gives three days before
        // departure.
        if (rng.bounded(2) == 0 && !mates.isEmpty())
            work->setValue(QStringLiteral("mate"), pick(mates));
        else
            work->setValue(QStringLiteral("jou_fin"), work->value(QStringLiteral("jou_deb"))
                                                          .toDateTime()
                                                          .addDays(int(rng.bounded(9)) - 3));
        work->post();
        const bool saved = rental::saveContract(base, c.side, c.number, true, &error);
        return QStringLiteral("change %1: %2").arg(c.number, saved ? "saved" : error);
    }
    case 3:
    case 4: { // return, or re-validate a return
        // A closed contract one time in three, or whenever none is open, so returns are also
        // re-validated; the chosen list may still be empty.
        const QList<Contract> &from = rng.bounded(3) == 0 || open.isEmpty() ? closed : open;
        if (from.isEmpty())
            return QStringLiteral("return: none");
        const Contract c = pick(from);
        // The third value is the contract's departure figure plus 1 to 900, so always above it;
        // the refusal is logged as its integer value.
        rental::ReturnEntry e{c.number, c.departure, c.departure + 1 + rng.bounded(900), 0, 0};
        const auto out = rental::recordReturn(base, c.side, e);
        return QStringLiteral("return %1: %2").arg(c.number).arg(int(out.refusal));
    }
    case 5: { // delete a customer or a company
        const bool company = rng.bounded(3) == 0;
        const QStringList codes = column(company ? QStringLiteral("SELECT cod_soc FROM Societe")
                                                 : QStringLiteral("SELECT cod_cli FROM client"));
        if (codes.isEmpty())
            return QStringLiteral("delete party: none");
        const QString code = pick(codes);
        const bool gone = parties::deleteParty(
            base, company ? parties::Party::Company : parties::Party::Private, code, &error);
        // Someone new walks in, so the agency keeps customers.
        f.file->insert(company ? QStringLiteral("Societe") : QStringLiteral("client"),
                       {{company ? QStringLiteral("cod_soc") : QStringLiteral("cod_cli"),
                         QStringLiteral("%1%2").arg(company ? "S\\" : "P\\").arg(step)}});
        // The insert bypassed the program's data sets, so both are refreshed before the next step
        // reads them.
        base->client->refresh();
        base->soceite->refresh();
        return QStringLiteral("delete %1: %2").arg(code, gone ? "gone" : error);
    }
    case 6: { // delete a vehicle
        if (mates.isEmpty())
            return QStringLiteral("delete vehicle: none");
        const QString mate = pick(mates);
        // The registration came from the file, and broken() checks after each step that the data
        // set finds every registration the file holds.
        const int pos = base->vehicule->find(QStringLiteral("mate"), mate);
        const bool gone = fleet::deleteVehicle(base, base->vehicule->rowIdAt(pos), &error);
        return QStringLiteral("delete vehicle %1: %2").arg(mate, gone ? "gone" : error);
    }
    case 7: { // change a registration, sometimes to another's with blanks and case
        if (mates.isEmpty())
            return QStringLiteral("rename: none");
        const QString mate = pick(mates);
        // One time in three the new registration is another's, possibly its own, lowercased with a
        // trailing blank, to test refusal of look-alike duplicates; otherwise a fresh R and the
        // step.
        const QString to = rng.bounded(3) == 0 ? pick(mates).toLower() + QStringLiteral(" ")
                                               : QStringLiteral("R%1").arg(step);
        // locate makes this vehicle the data set's current row, which edit and setValue then
        // change.
        if (!base->vehicule->locate(QStringLiteral("mate"), mate))
            return QStringLiteral("rename: lost");
        base->vehicule->edit();
        base->vehicule->setValue(QStringLiteral("mate"), to);
        const bool saved = fleet::saveVehicle(base, mate, &error);
        // A refused edit is cancelled so it does not linger in the shared data set, where later
        // steps and broken()'s data set check would see it.
        if (!saved)
            base->vehicule->cancel();
        return QStringLiteral("rename %1 to %2: %3").arg(mate, to, saved ? "saved" : error);
    }
    case 8: { // a new vehicle
        base->vehicule->append();
        base->vehicule->setValue(QStringLiteral("mate"), QStringLiteral("N%1").arg(step));
        base->vehicule->setValue(QStringLiteral("c_kelo_act"), 1000);
        // An empty former registration is passed for the appended row, where the rename passes the
        // one it replaces.
        const bool saved = fleet::saveVehicle(base, QString(), &error);
        if (!saved)
            base->vehicule->cancel();
        return QStringLiteral("new vehicle: %1").arg(saved ? "saved" : error);
    }
    case 9: { // an invoice, under one of a few numbers, asking as the window does
        const QStringList debtors = column(
            QStringLiteral("SELECT cod_cli FROM client UNION ALL SELECT cod_soc FROM Societe"));
        if (debtors.isEmpty() || mates.isEmpty())
            return QStringLiteral("invoice: nobody");
        // Four codes, 000/000 to 000/003, and two dates, 1 and 2 June, make eight keys, so
        // invoices often land on a key already used; e.g. draws 2 and 1 give 000/002 on 2 June.
        const billing::InvoiceKey key{QStringLiteral("000/00%1").arg(rng.bounded(4)),
                                      QDate(2026, 6, 1 + int(rng.bounded(2)))};
        const QString debtor = pick(debtors);
        QStringList stored;
        // Asks for the debtors already stored under the key, as the window does before saving; its
        // return value is not used.
        billing::invoiceDebtors(base->database(), key, &stored, &error);
        // saveInvoice's last argument is true when the stored debtor is this one, and otherwise at
        // random half the time, so a second debtor under one key is also attempted; broken()
        // requires one debtor per key regardless.
        const bool join =
            billing::invoiceClash(stored, debtor) == billing::InvoiceClash::SameDebtor;
        const bool saved = billing::saveInvoice(base, key, debtor,
                                                {{pick(mates), 1, core::Money::fromUnits(2000), 2}},
                                                &error, join || rng.bounded(2) == 0);
        return QStringLiteral("invoice %1 for %2: %3")
            .arg(key.code, debtor, saved ? "saved" : error);
    }
    default: { // delete a contract from the lists
        if (all.isEmpty())
            return QStringLiteral("delete contract: none");
        const Contract c = pick(all);
        const auto out = rental::deleteContract(base, c.side, c.rowId);
        return QStringLiteral("delete contract %1: %2").arg(c.number, out.error);
    }
    }
}

void TestModel::randomActions_data()
{
    QTest::addColumn<quint32>("seed");
    bool fixed = false;
    // fixed becomes true only when the variable parses as an unsigned number; that seed is then
    // the only row, to replay a failure.
    const quint32 one = qEnvironmentVariable("AUTELIA_MODEL_SEED").toUInt(&fixed);
    if (fixed) {
        QTest::newRow("seed from the environment") << one;
        return;
    }
    for (quint32 seed : {20261213u, 7u, 424242u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestModel::randomActions()
{
    QFETCH(quint32, seed);
    bool set = false;
    // An unset or unparsable AUTELIA_MODEL_STEPS leaves set false, giving 1000 steps; zero or a
    // negative count runs none.
    int steps = qEnvironmentVariableIntValue("AUTELIA_MODEL_STEPS", &set);
    if (!set)
        steps = 1000;
    // Rows are written before openBase so the data sets load them: vehicles V1 to V6, clients
    // P\0001 to P\0005 and companies S\0001 and S\0002.
    for (int i = 1; i <= 6; ++i)
        QVERIFY(f.vehicle(QStringLiteral("V%1").arg(i), 10000 * i, true));
    for (int i = 1; i <= 5; ++i)
        QVERIFY(f.client(QStringLiteral("P\\%1").arg(i, 4, 10, QLatin1Char('0')),
                         QStringLiteral("NOM%1").arg(i), QStringLiteral("PRENOM")));
    for (int i = 1; i <= 2; ++i)
        QVERIFY(f.company(QStringLiteral("S\\%1").arg(i, 4, 10, QLatin1Char('0')),
                          QStringLiteral("SOC%1").arg(i)));
    QVERIFY(f.openBase());
    // The rules, not the disk, are under test here.
    QSqlQuery(f.base->database()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
    // The serial restarts and the generator is seeded here, so a seed always yields the same
    // actions and contract numbers.
    m_numbers = 0;
    QRandomGenerator rng(seed);
    QStringList trail;
    for (int step = 1; step <= steps; ++step) {
        trail << act(rng, step);
        // Only the last six action texts are kept, for the failure message.
        if (trail.size() > 6)
            trail.removeFirst();
        // broken() runs after every step; the slower folder check runs only every 50th step and
        // only when the rules already hold.
        QString why = broken();
        // The folder check agrees: on a folder kept by the rules it finds only closed
        // contracts of vehicles deleted since, which keep their registration on purpose.
        if (why.isEmpty() && step % 50 == 0) {
            QList<rental::Finding> findings;
            QVERIFY(rental::checkFolder(f.base->database(), &findings, &why));
            // Any finding other than MissingVehicle fails the step, the last such finding naming
            // the failure.
            for (const rental::Finding &x : std::as_const(findings))
                if (x.kind != rental::Finding::MissingVehicle)
                    why = QStringLiteral("the folder check finds %1 on %2")
                              .arg(rental::findingKindText(x.kind), x.subject);
        }
        // The message names seed and step so AUTELIA_MODEL_SEED can replay the run, with the
        // recent actions that led there.
        if (!why.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\nlast actions:\n  %4")
                                 .arg(seed)
                                 .arg(step)
                                 .arg(why, trail.join(QStringLiteral("\n  ")))));
    }
}

QTEST_MAIN(TestModel)
#include "tst_model.moc"
