/*
 * Table-driven checks of the rental money rules: payment mode texts, the balance of an amount
 * against payments and refunds, a new payment checked against earlier ones, deposit settlement,
 * late-return charges with grace, the planned return time, the refill charge and the proposed late
 * amount, and turning a contract row into an invoice line. Each _data function builds named rows,
 * most amounts in cents through Money::fromCents, and its matching slot fetches the columns in
 * order and compares the library's answer. Several slots also check an identity that must hold on
 * every row, such as kept plus given back equalling the deposit taken.
 */
#include "rental/moneyrules.h"

#include <QtTest>

using core::Money;
using rental::PaymentMode;

// These types travel through QTest data columns, which hold them in QVariant and so need them
// registered as metatypes.
Q_DECLARE_METATYPE(rental::Payment)
Q_DECLARE_METATYPE(rental::PaymentRefusal)
Q_DECLARE_METATYPE(rental::DepositRefusal)
Q_DECLARE_METATYPE(rental::InvoiceRefusal)

namespace {

Money cents(qint64 c)
{
    return Money::fromCents(c);
}

// Every payment gets the same date, so rows differ only in amount and mode; the no-date row clears
// it afterwards.
rental::Payment pay(qint64 c, PaymentMode mode = PaymentMode::Cash)
{
    rental::Payment p;
    p.date = QDate(2026, 5, 4);
    p.amount = cents(c);
    p.mode = mode;
    return p;
}

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 5, day), QTime(hour, minute));
}

} // namespace

class TestMoneyRules : public QObject
{
    Q_OBJECT

private slots:
    void modes();
    void balance_data();
    void balance();
    void payments_data();
    void payments();
    void deposit_data();
    void deposit();
    void late_data();
    void late();
    void plannedReturn();
    void refill_data();
    void refill();
    void invoiceLine_data();
    void invoiceLine();
};

void TestMoneyRules::modes()
{
    // Stored as their French text; the program reads back what it wrote, in any case.
    for (const QString &text : rental::paymentModeTexts())
        QCOMPARE(rental::paymentModeText(*rental::paymentModeFrom(text.toUpper())), text);
    QCOMPARE(rental::paymentModeText(PaymentMode::Refund), QStringLiteral("remboursement"));
    // An unknown text gives an empty result instead of a mode.
    QVERIFY(!rental::paymentModeFrom(QStringLiteral("troc")));
}

void TestMoneyRules::balance_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QList<rental::Payment>>("payments");
    QTest::addColumn<qint64>("due");
    QTest::addColumn<qint64>("credit");
    QTest::newRow("nothing paid") << qint64(750000) << QList<rental::Payment>{} << qint64(750000)
                                  << qint64(0);
    // 750000 - 200010 - 300000 leaves 249990 due, the ten cents kept.
    QTest::newRow("advance and cheque, cents kept")
        << qint64(750000) << QList<rental::Payment>{pay(200010), pay(300000, PaymentMode::Cheque)}
        << qint64(249990) << qint64(0);
    QTest::newRow("paid exactly") << qint64(750000)
                                  << QList<rental::Payment>{pay(500000, PaymentMode::Card),
                                                            pay(250000, PaymentMode::Transfer)}
                                  << qint64(0) << qint64(0);
    // 800000 paid against 750000 leaves a credit of 50000 and a due of 0.
    QTest::newRow("overpaid is a credit, never a negative due")
        << qint64(750000) << QList<rental::Payment>{pay(800000)} << qint64(0) << qint64(50000);
    // The 50000 refund uses up that credit: 750000 - 800000 + 50000 is 0, so neither due nor
    // credit.
    QTest::newRow("refund adds back to the balance")
        << qint64(750000) << QList<rental::Payment>{pay(800000), pay(50000, PaymentMode::Refund)}
        << qint64(0) << qint64(0);
    // 750000 - 750000 + 10001 makes 10001 due again, with no credit.
    QTest::newRow("refund beyond the credit is due again")
        << qint64(750000) << QList<rental::Payment>{pay(750000), pay(10001, PaymentMode::Refund)}
        << qint64(10001) << qint64(0);
}

void TestMoneyRules::balance()
{
    QFETCH(qint64, amount);
    QFETCH(QList<rental::Payment>, payments);
    QFETCH(qint64, due);
    QFETCH(qint64, credit);
    const rental::Balance b = rental::balanceOf(cents(amount), payments);
    QCOMPARE(b.due.cents(), due);
    QCOMPARE(b.credit.cents(), credit);
    // On every row amount - paid + refunded - due + credit is zero; e.g. the overpaid row gives
    // 750000 - 800000 + 0 - 0 + 50000.
    QCOMPARE((b.amount - b.paid + b.refunded - b.due + b.credit).cents(), qint64(0));
}

void TestMoneyRules::payments_data()
{
    QTest::addColumn<rental::Payment>("payment");
    QTest::addColumn<QList<rental::Payment>>("earlier");
    QTest::addColumn<rental::PaymentRefusal>("refusal");
    QTest::newRow("cash") << pay(1) << QList<rental::Payment>{} << rental::PaymentRefusal::None;
    QTest::newRow("zero") << pay(0) << QList<rental::Payment>{}
                          << rental::PaymentRefusal::NotPositive;
    // A negative amount is NotPositive even as a refund, with enough already paid to cover it.
    QTest::newRow("negative refund")
        << pay(-100, PaymentMode::Refund) << QList<rental::Payment>{pay(500)}
        << rental::PaymentRefusal::NotPositive;
    rental::Payment undated = pay(100);
    undated.date = QDate();
    QTest::newRow("no date") << undated << QList<rental::Payment>{}
                             << rental::PaymentRefusal::NoDate;
    // A refund may reach exactly the net paid.
    QTest::newRow("refund of what was paid")
        << pay(500, PaymentMode::Refund) << QList<rental::Payment>{pay(500)}
        << rental::PaymentRefusal::None;
    QTest::newRow("refund above what was paid")
        << pay(501, PaymentMode::Refund) << QList<rental::Payment>{pay(500)}
        << rental::PaymentRefusal::RefundAboveNet;
    // Net paid is 500 - 300 = 200 after the first refund, so a second 300 is above it.
    QTest::newRow("second refund counts the first")
        << pay(300, PaymentMode::Refund)
        << QList<rental::Payment>{pay(500), pay(300, PaymentMode::Refund)}
        << rental::PaymentRefusal::RefundAboveNet;
}

void TestMoneyRules::payments()
{
    QFETCH(rental::Payment, payment);
    QFETCH(QList<rental::Payment>, earlier);
    QFETCH(rental::PaymentRefusal, refusal);
    QCOMPARE(rental::checkPayment(payment, earlier), refusal);
}

void TestMoneyRules::deposit_data()
{
    QTest::addColumn<qint64>("taken");
    QTest::addColumn<qint64>("kept");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<rental::DepositRefusal>("refusal");
    QTest::addColumn<qint64>("givenBack");
    QTest::newRow("all given back") << qint64(3000000) << qint64(0) << QString()
                                    << rental::DepositRefusal::None << qint64(3000000);
    // 3000000 - 1250050 gives back 1749950.
    QTest::newRow("kept in part, to the cent")
        << qint64(3000000) << qint64(1250050) << QStringLiteral("rétroviseur cassé")
        << rental::DepositRefusal::None << qint64(1749950);
    QTest::newRow("all kept") << qint64(3000000) << qint64(3000000) << QStringLiteral("accident")
                              << rental::DepositRefusal::None << qint64(0);
    // A reason of only blanks counts as no reason.
    QTest::newRow("kept without a reason") << qint64(3000000) << qint64(100) << QStringLiteral("  ")
                                           << rental::DepositRefusal::NoReason << qint64(0);
    QTest::newRow("more kept than taken")
        << qint64(3000000) << qint64(3000001) << QStringLiteral("dégâts")
        << rental::DepositRefusal::AboveTaken << qint64(0);
    QTest::newRow("negative kept") << qint64(3000000) << qint64(-1) << QStringLiteral("x")
                                   << rental::DepositRefusal::Negative << qint64(0);
}

void TestMoneyRules::deposit()
{
    QFETCH(qint64, taken);
    QFETCH(qint64, kept);
    QFETCH(QString, reason);
    QFETCH(rental::DepositRefusal, refusal);
    QFETCH(qint64, givenBack);
    rental::DepositSettlement s;
    QCOMPARE(rental::settleDeposit(cents(taken), cents(kept), reason, &s), refusal);
    // givenBack is compared only when the settlement is accepted, so refused rows carry 0 there.
    if (refusal == rental::DepositRefusal::None) {
        QCOMPARE(s.givenBack.cents(), givenBack);
        // Kept and given back must add up to the deposit taken.
        QCOMPARE((s.kept + s.givenBack).cents(), taken);
    }
}

void TestMoneyRules::late_data()
{
    QTest::addColumn<QDateTime>("planned");
    QTest::addColumn<QDateTime>("actual");
    QTest::addColumn<qint64>("daily");
    QTest::addColumn<int>("grace");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("hours");
    QTest::addColumn<qint64>("amount");
    // 2 500,00 a day: an hour is 104,1666… → 104,17.
    const qint64 d = 250000;
    QTest::newRow("on time") << at(4, 10) << at(4, 10) << d << 0 << 0 << 0 << qint64(0);
    QTest::newRow("early") << at(4, 10) << at(4, 8) << d << 0 << 0 << 0 << qint64(0);
    QTest::newRow("59 seconds are not a minute")
        << at(4, 10) << at(4, 10).addSecs(59) << d << 0 << 0 << 0 << qint64(0);
    // Lateness counts in started hours and ignores seconds: 10:01 is one hour, 10:00:59 none.
    QTest::newRow("one minute starts an hour")
        << at(4, 10) << at(4, 10, 1) << d << 0 << 0 << 1 << qint64(10417);
    QTest::newRow("exactly one hour")
        << at(4, 10) << at(4, 11) << d << 0 << 0 << 1 << qint64(10417);
    // Two hours give 20833, which is 500000 / 24 rounded once, not twice 10417, so the amount is
    // rounded from the total rather than per hour.
    QTest::newRow("one hour and a minute")
        << at(4, 10) << at(4, 11, 1) << d << 0 << 0 << 2 << qint64(20833);
    QTest::newRow("within grace") << at(4, 10) << at(4, 12) << d << 2 << 0 << 0 << qint64(0);
    // Grace waives only lateness that stays within it: at 12:01 with two hours of grace all three
    // started hours are charged.
    QTest::newRow("a minute past grace counts from the planned hour")
        << at(4, 10) << at(4, 12, 1) << d << 2 << 0 << 3 << qint64(31250);
    // 23:00 to 01:30 is two and a half hours, so three started hours and 31250.
    QTest::newRow("across midnight")
        << at(4, 23) << at(5, 1, 30) << d << 0 << 0 << 3 << qint64(31250);
    QTest::newRow("across midnight within grace")
        << at(4, 23) << at(5, 0) << d << 1 << 0 << 0 << qint64(0);
    // Whole days are split off first and grace applies to the hours left: 24 hours give one day,
    // and at 25 hours the single extra hour falls inside two hours of grace.
    QTest::newRow("a whole day") << at(4, 10) << at(5, 10) << d << 2 << 1 << 0 << qint64(250000);
    QTest::newRow("a day and grace")
        << at(4, 10) << at(5, 11) << d << 2 << 1 << 0 << qint64(250000);
    // 30 May 18:00 to 1 June 23:00 is 53 hours: two days and five hours, five beyond one hour of
    // grace, so 500000 + 52083 = 552083.
    QTest::newRow("two days and five hours across month end")
        << QDateTime(QDate(2026, 5, 30), QTime(18, 0)) << QDateTime(QDate(2026, 6, 1), QTime(23, 0))
        << d << 1 << 2 << 5 << qint64(552083);
    // 23 h 59 min start a 24th hour, which makes one full day.
    QTest::newRow("24 started hours are a day")
        << at(4, 10) << at(5, 9, 59) << d << 0 << 1 << 0 << qint64(250000);
    // 100001 / 24 is 4166.7, rounded to 4167.
    QTest::newRow("cents of an odd daily amount")
        << at(4, 10) << at(4, 11) << qint64(100001) << 0 << 0 << 1 << qint64(4167);
    // Without a daily amount nothing is counted, not even the days and hours.
    QTest::newRow("no daily amount")
        << at(4, 10) << at(6, 10) << qint64(0) << 0 << 0 << 0 << qint64(0);
    // An invalid planned time means no lateness at all.
    QTest::newRow("no planned return") << QDateTime() << at(6, 10) << d << 0 << 0 << 0 << qint64(0);
}

void TestMoneyRules::late()
{
    QFETCH(QDateTime, planned);
    QFETCH(QDateTime, actual);
    QFETCH(qint64, daily);
    QFETCH(int, grace);
    QFETCH(int, days);
    QFETCH(int, hours);
    QFETCH(qint64, amount);
    const rental::LateReturn late = rental::lateReturn(planned, actual, cents(daily), grace);
    QCOMPARE(late.days, days);
    QCOMPARE(late.hours, hours);
    QCOMPARE(late.amount.cents(), amount);
}

void TestMoneyRules::plannedReturn()
{
    const QVariant date = QDateTime(QDate(2026, 5, 4), QTime(9, 15));
    // The time text replaces the date's own time: 09:15 becomes 18:30 on the same day.
    QCOMPARE(rental::plannedReturn(date, QStringLiteral("18:30")), at(4, 18, 30));
    // A time box left with its mask's blanks keeps the date's own time.
    QCOMPARE(rental::plannedReturn(date, QStringLiteral("  :  ")), at(4, 9, 15));
    // A null date gives an invalid result whatever the time text.
    QVERIFY(!rental::plannedReturn(QVariant(), QStringLiteral("18:30")).isValid());
}

void TestMoneyRules::refill_data()
{
    QTest::addColumn<qint64>("departure");
    QTest::addColumn<qint64>("arrival");
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("charge");
    QTest::addColumn<qint64>("proposed"); // with 1 h late at 2 500,00 a day, in whole units
    // Fifteen units below departure at 4562 cents each charge 68430.
    QTest::newRow("below departure")
        << qint64(40) << qint64(25) << qint64(4562) << qint64(68430) << qint64(788);
    // Arriving at or above the departure level charges nothing, leaving only the hour of lateness,
    // 104 units.
    QTest::newRow("same level") << qint64(40) << qint64(40) << qint64(4562) << qint64(0)
                                << qint64(104);
    QTest::newRow("more than at departure")
        << qint64(40) << qint64(45) << qint64(4562) << qint64(0) << qint64(104);
    // A zero price charges nothing even for a 40-unit drop.
    QTest::newRow("no price set") << qint64(40) << qint64(0) << qint64(0) << qint64(0)
                                  << qint64(104);
}

void TestMoneyRules::refill()
{
    QFETCH(qint64, departure);
    QFETCH(qint64, arrival);
    QFETCH(qint64, price);
    QFETCH(qint64, charge);
    QFETCH(qint64, proposed);
    const Money refill = rental::refillCharge(departure, arrival, cents(price));
    QCOMPARE(refill.cents(), charge);
    // The same hour of lateness, 10417 cents, is added to every row's refill charge.
    const rental::LateReturn oneHour = rental::lateReturn(at(4, 10), at(4, 11), cents(250000), 0);
    // 104,17 + 684,30 = 788,47 → 788; 104,17 → 104.
    QCOMPARE(rental::proposedLateAmount(oneHour, refill), proposed);
}

void TestMoneyRules::invoiceLine_data()
{
    QTest::addColumn<QVariantMap>("contract");
    QTest::addColumn<rental::InvoiceRefusal>("refusal");
    // A contract row as a map of column values: mon_loc 2500.5 must become 250050 cents, and a
    // null fac_cod means not yet invoiced.
    const QVariantMap good{{"cod_cont", "26/00001"}, {"mate", "00123-116-16"},
                           {"cod_cli", "P\\0001"},   {"joure", 3},
                           {"mon_loc", 2500.5},      {"fac_cod", QVariant()}};
    QTest::newRow("first time") << good << rental::InvoiceRefusal::None;
    QVariantMap invoiced = good;
    // Any fac_cod value marks the row as already invoiced.
    invoiced.insert("fac_cod", "26/0007");
    QTest::newRow("already invoiced") << invoiced << rental::InvoiceRefusal::AlreadyInvoiced;
    QVariantMap noDays = good;
    noDays.insert("joure", 0);
    QTest::newRow("no days") << noDays << rental::InvoiceRefusal::NoDays;
    QVariantMap noAmount = good;
    noAmount.insert("mon_loc", QVariant());
    QTest::newRow("no daily amount") << noAmount << rental::InvoiceRefusal::NoAmount;
}

void TestMoneyRules::invoiceLine()
{
    QFETCH(QVariantMap, contract);
    QFETCH(rental::InvoiceRefusal, refusal);
    rental::ContractLine line;
    // The caller names the holder column, so the debtor is read from cod_cli here.
    QCOMPARE(rental::invoiceLineOf(contract, QStringLiteral("cod_cli"), &line), refusal);
    if (refusal == rental::InvoiceRefusal::None) {
        QCOMPARE(line.mate, QStringLiteral("00123-116-16"));
        QCOMPARE(line.debtor, QStringLiteral("P\\0001"));
        QCOMPARE(line.days, qint64(3));
        QCOMPARE(line.daily.cents(), qint64(250050));
    }
}

// Runs on a QCoreApplication; these rules need no widgets.
QTEST_GUILESS_MAIN(TestMoneyRules)
#include "tst_moneyrules.moc"
