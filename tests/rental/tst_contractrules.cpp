/*
 * Tests the rental rules that need no window: proposing the next contract number of the year,
 * counting whole days between two dates and pricing them, and gathering the warnings about a
 * vehicle and a customer together with the message built from them. Each _data method adds named
 * rows, and its twin fetches the same columns with QFETCH, so column names and types must match in
 * both. Every date is fixed in the rows, and the conditions are judged against 10 March 2026, so
 * no result depends on the clock.
 */
#include "rental/contractrules.h"

#include <QtTest>

using rental::ConditionWarning;

// Declares QList<int> to the meta-type system so it can be a QTest column holding the expected
// warning kinds.
Q_DECLARE_METATYPE(QList<int>)

class TestContractRules : public QObject
{
    Q_OBJECT

private slots:
    void proposal_data();
    void proposal();
    void proposalWhenTheYearIsFull();
    void daysAndTotal_data();
    void daysAndTotal();
    void conditions_data();
    void conditions();
    void messageNamesEachReasonAndDate();
};

// A number is a two-digit year, a slash and a five-digit sequence, and only numbers of today's
// year matter. The rows fit a search that starts at the count of this year's numbers, never below
// 1, and moves up to the first number not in use. With 26/00002 and 26/00003 the count is 2, and
// both 2 and 3 are taken, so the result is 26/00004.
void TestContractRules::proposal_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expected");

    const QDate d2026(2026, 3, 10);
    QTest::newRow("empty file") << QStringList() << d2026 << "26/00001";
    QTest::newRow("only earlier years")
        << QStringList{"25/00001", "25/00002", "24/00007"} << d2026 << "26/00001";
    QTest::newRow("1 to 3 in use")
        << QStringList{"26/00001", "26/00002", "26/00003"} << d2026 << "26/00004";
    QTest::newRow("hole at the count")
        << QStringList{"26/00001", "26/00003"} << d2026 << "26/00002";
    QTest::newRow("1, 2, 4: 3 free")
        << QStringList{"26/00001", "26/00002", "26/00004"} << d2026 << "26/00003";
    QTest::newRow("hole below the count kept")
        << QStringList{"26/00002", "26/00003"} << d2026 << "26/00004";
    QTest::newRow("other years do not count")
        << QStringList{"25/00001", "25/00002", "25/00003", "26/00001"} << d2026 << "26/00002";
    // The year 2000 still gives two digits, 00, not a shortened 0.
    QTest::newRow("year 2000 keeps its zero") << QStringList() << QDate(2000, 1, 1) << "00/00001";
    QTest::newRow("year 2009") << QStringList{"09/00001"} << QDate(2009, 12, 31) << "09/00002";
    // 26/7 adds to this year's count, making it 2, but it is not the text 26/00002, so that number
    // is still free and is proposed.
    QTest::newRow("odd stored numbers count but never collide")
        << QStringList{"26/7", "26/00001"} << d2026 << "26/00002";
}

void TestContractRules::proposal()
{
    QFETCH(QStringList, stored);
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    // Every expected number must also pass isWellFormedNumber, so each row also checks that the
    // proposal keeps the stored format.
    QCOMPARE(rental::proposeNumber(stored, today), expected);
    QVERIFY(rental::isWellFormedNumber(expected));
}

// With all 99999 numbers of 2026 stored there is none to propose, and the result is an empty
// string. Removing index 500 frees 26/00501. The count is then 99998, and 99998 and 99999 are both
// taken, so the search has to go on past the top to find the one gap.
void TestContractRules::proposalWhenTheYearIsFull()
{
    QStringList all;
    for (int i = 1; i <= 99999; ++i)
        all << QStringLiteral("26/%1").arg(i, 5, 10, QLatin1Char('0'));
    QCOMPARE(rental::proposeNumber(all, QDate(2026, 1, 1)), QString());
    all.removeAt(500);
    QCOMPARE(rental::proposeNumber(all, QDate(2026, 1, 1)), QStringLiteral("26/00501"));
}

void TestContractRules::daysAndTotal_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<int>("days"); // -1: none
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("total");

    auto at = [](int m, int d) { return QDateTime(QDate(2026, m, d), QTime(0, 0)); };
    QTest::newRow("1 to 4 May at 2500") << at(5, 1) << at(5, 4) << 3 << 2500.0 << 7500.0;
    QTest::newRow("end before start counts without sign")
        << at(3, 10) << at(3, 8) << 2 << 1000.0 << 2000.0;
    QTest::newRow("equal dates") << at(3, 10) << at(3, 10) << 0 << 1000.0 << 0.0;
    QTest::newRow("amount 0") << at(5, 1) << at(5, 4) << 3 << 0.0 << 0.0;
    // 28 March to 2 April is 5 days, whatever the clock change between them does to the hours. The
    // total is 5 × 100.5 = 502.5.
    QTest::newRow("across the end of March (summer time)")
        << at(3, 28) << at(4, 2) << 5 << 100.5 << 502.5;
    // 10:00 on 1 May to 09:00 on 3 May is 47 hours, which counts as 1 day only.
    QTest::newRow("part of a day is not a day")
        << QDateTime(QDate(2026, 5, 1), QTime(10, 0)) << QDateTime(QDate(2026, 5, 3), QTime(9, 0))
        << 1 << 10.0 << 10.0;
    QTest::newRow("no end date") << at(5, 1) << QDateTime() << -1 << 10.0 << 0.0;
}

void TestContractRules::daysAndTotal()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(int, days);
    QFETCH(double, amount);
    QFETCH(double, total);
    // An end without a value gives no days, and the row's -1 says so. Otherwise the days must
    // match, and the total is days times the daily amount, as in 3 × 2500 = 7500.
    const auto d = rental::wholeDays(from, to);
    QCOMPARE(d.has_value(), days >= 0);
    if (!d)
        return;
    QCOMPARE(*d, days);
    QCOMPARE(rental::rentalTotal(*d, amount), total);
    // Days typed set the return date, which gives the same days back.
    if (from <= to)
        QCOMPARE(rental::wholeDays(from, rental::returnDateFor(from, days)).value(), days);
}

void TestContractRules::conditions_data()
{
    QTest::addColumn<QVariantMap>("facts");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QDate>("date"); // of the first reason, when it has one

    // Return on 20 March 2026, today 10 March 2026. Unlisted facts are empty.
    const QVariantMap fine{{"back", QDate(2026, 3, 20)},
                           {"insurance", QDate(2026, 12, 31)},
                           {"inspection", QDate(2026, 12, 31)},
                           {"km", 50000.0},
                           {"oil", 52000.0},
                           {"chain", 60000.0},
                           {"private", true},
                           {"licence", QDate(2010, 5, 1)},
                           {"born", QStringLiteral("01/01/1980")}};
    // Each call copies fine, so every row changes one or two facts and keeps the rest of a
    // baseline that raises nothing.
    auto with = [&fine](const QString &key, const QVariant &value) {
        QVariantMap m = fine;
        m.insert(key, value);
        return m;
    };
    auto with2 = [&with](const QString &k1, const QVariant &v1, const QString &k2,
                         const QVariant &v2) {
        QVariantMap m = with(k1, v1);
        m.insert(k2, v2);
        return m;
    };
    using W = ConditionWarning;
    QTest::newRow("nothing to say") << fine << QList<int>() << QDate();
    // Only an end strictly before the planned return on the 20th warns: the 19th does, the 20th
    // itself does not. The warning carries the end date.
    QTest::newRow("insurance ends before the return")
        << with("insurance", QDate(2026, 3, 19)) << QList<int>{W::Insurance} << QDate(2026, 3, 19);
    QTest::newRow("insurance ends on the return day")
        << with("insurance", QDate(2026, 3, 20)) << QList<int>() << QDate();
    QTest::newRow("insurance as stored text")
        << with("insurance", QStringLiteral("2026-03-01 00:00:00")) << QList<int>{W::Insurance}
        << QDate(2026, 3, 1);
    QTest::newRow("inspection ends before the return")
        << with("inspection", QDate(2026, 3, 11)) << QList<int>{W::Inspection}
        << QDate(2026, 3, 11);
    // A date that cannot exist, such as 31 February, gives no warning.
    QTest::newRow("unreadable insurance date")
        << with("insurance", QStringLiteral("31/02/2026")) << QList<int>() << QDate();
    QTest::newRow("no return date: documents not judged")
        << with2("back", QVariant(), "insurance", QDate(2020, 1, 1)) << QList<int>() << QDate();
    // The current mileage is 50000. A next oil change at 49000, or at exactly 50000, is due, while
    // 0 counts as never set and gives no warning. Oil and chain warnings carry no date.
    QTest::newRow("oil change due") << with("oil", 49000.0) << QList<int>{W::OilChange} << QDate();
    QTest::newRow("oil change due exactly now")
        << with("oil", 50000.0) << QList<int>{W::OilChange} << QDate();
    QTest::newRow("oil due mileage never computed") << with("oil", 0.0) << QList<int>() << QDate();
    QTest::newRow("chain change due")
        << with("chain", 40000.0) << QList<int>{W::ChainChange} << QDate();
    QTest::newRow("no current mileage")
        << with2("km", QVariant(), "oil", 1.0) << QList<int>() << QDate();
    // Against 10 March 2026, a licence of 10 March 2024 is two years old and passes. One of 11
    // March 2024 falls a day short and warns with its issue date.
    QTest::newRow("licence of last year")
        << with("licence", QDate(2025, 6, 1)) << QList<int>{W::RecentLicence} << QDate(2025, 6, 1);
    QTest::newRow("licence two years old today")
        << with("licence", QDate(2024, 3, 10)) << QList<int>() << QDate();
    QTest::newRow("licence one day short of two years")
        << with("licence", QDate(2024, 3, 11)) << QList<int>{W::RecentLicence}
        << QDate(2024, 3, 11);
    // The birth date is text in day/month/year form. Turning 25 today passes, turning 25 tomorrow
    // warns, and free text is ignored.
    QTest::newRow("customer of 22") << with("born", QStringLiteral("15/06/2003"))
                                    << QList<int>{W::YoungDriver} << QDate(2003, 6, 15);
    QTest::newRow("customer 25 today")
        << with("born", QStringLiteral("10/03/2001")) << QList<int>() << QDate();
    QTest::newRow("customer 25 tomorrow") << with("born", QStringLiteral("11/03/2001"))
                                          << QList<int>{W::YoungDriver} << QDate(2001, 3, 11);
    QTest::newRow("birth date as free text")
        << with("born", QStringLiteral("vers 1990")) << QList<int>() << QDate();
    QTest::newRow("company: no licence or age rule")
        << with2("private", false, "licence", QDate(2026, 1, 1)) << QList<int>() << QDate();
    // All six reasons at once must come out in this fixed order, and the first date is the
    // insurance end, 15 March.
    QVariantMap all = fine;
    all.insert("insurance", QDate(2026, 3, 15));
    all.insert("inspection", QDate(2026, 3, 16));
    all.insert("oil", 1000.0);
    all.insert("chain", 2000.0);
    all.insert("licence", QDate(2026, 1, 2));
    all.insert("born", QStringLiteral("02/02/2005"));
    QTest::newRow("every reason, in order")
        << all << QList<int>{W::Insurance,   W::Inspection,    W::OilChange,
                             W::ChainChange, W::RecentLicence, W::YoungDriver}
        << QDate(2026, 3, 15);
}

void TestContractRules::conditions()
{
    QFETCH(QVariantMap, facts);
    QFETCH(QList<int>, kinds);
    QFETCH(QDate, date);
    rental::ConditionFacts f;
    f.plannedReturn = facts.value("back");
    f.insuranceEnd = facts.value("insurance");
    f.inspectionEnd = facts.value("inspection");
    f.mileage = facts.value("km");
    f.nextOilChange = facts.value("oil");
    f.nextChainChange = facts.value("chain");
    f.privateCustomer = facts.value("private").toBool();
    f.licenceIssued = facts.value("licence");
    f.birthDate = facts.value("born");
    const auto warnings = rental::conditionWarnings(f, QDate(2026, 3, 10));
    QList<int> got;
    for (const auto &w : warnings)
        got << w.kind;
    QCOMPARE(got, kinds);
    // The date is checked only for rows that give one, and the message must be empty exactly when
    // no warning was raised.
    if (!warnings.isEmpty() && date.isValid())
        QCOMPARE(warnings.first().date, date);
    QCOMPARE(rental::conditionMessage(warnings).isEmpty(), kinds.isEmpty());
}

void TestContractRules::messageNamesEachReasonAndDate()
{
    const QString text =
        rental::conditionMessage({{ConditionWarning::Insurance, QDate(2026, 3, 15)},
                                  {ConditionWarning::OilChange, QDate(), 49000},
                                  {ConditionWarning::YoungDriver, QDate(2003, 6, 15)}});
    QVERIFY2(text.contains(QStringLiteral("assurance")) &&
                 text.contains(QStringLiteral("15/03/2026")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("vidange")) && text.contains(QStringLiteral("49000")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("25 ans")) && text.contains(QStringLiteral("15/06/2003")),
             qPrintable(text));
    // Three warnings give exactly three line breaks in the text.
    QCOMPARE(text.count(QLatin1Char('\n')), 3);
}

// No widget is used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestContractRules)
#include "tst_contractrules.moc"
