/*
 * Checks core::Money, an amount held in whole cents: totals built from unit prices times days, tax
 * at a whole-percent rate, parsing locale text, rounding to whole units and printing. Each _data
 * slot supplies rows to the test slot of the same name. The figures are worked by hand, so a
 * change in rounding anywhere in Money shows up as a wrong cent here.
 */
#include "core/money.h"

#include <QtTest>

using core::Money;
using core::TaxRate;

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void tax_data();
    void tax();
    void taxOfCents_data();
    void taxOfCents();
    void parse_data();
    void parse();
    void roundedUnits_data();
    void roundedUnits();
    void print_data();
    void print();
};

// Lines are added, multiplied by days and taxed without any binary rounding on the way.
void TestMoney::tax_data()
{
    // Two lines at 19 %: 2500 × 3 + 4000 × 2 = 15500 units, which is 1550000 cents; the tax is
    // 294500 and the sum 1844500.
    QTest::addColumn<QList<qint64>>("units"); // unit price of each line, then days, alternating
    QTest::addColumn<int>("rate");
    QTest::addColumn<qint64>("totalCents");
    QTest::addColumn<qint64>("taxCents");
    QTest::addColumn<qint64>("withTaxCents");
    QTest::newRow("two invoice lines at 19 %")
        << QList<qint64>{2500, 3, 4000, 2} << 19 << qint64(1550000) << qint64(294500)
        << qint64(1844500);
    QTest::newRow("pro-forma line at 17 %")
        << QList<qint64>{1500, 6} << 17 << qint64(900000) << qint64(153000) << qint64(1053000);
    QTest::newRow("negative credit line")
        << QList<qint64>{-2500, 3} << 19 << qint64(-750000) << qint64(-142500) << qint64(-892500);
}

void TestMoney::tax()
{
    QFETCH(QList<qint64>, units);
    QFETCH(int, rate);
    QFETCH(qint64, totalCents);
    QFETCH(qint64, taxCents);
    QFETCH(qint64, withTaxCents);
    Money total;
    // Entries are read in pairs, so an odd entry left at the end would be ignored.
    for (int i = 0; i + 1 < units.size(); i += 2)
        total += Money::fromUnits(units.at(i)) * units.at(i + 1);
    QCOMPARE(total.cents(), totalCents);
    // Credit lines are taxed with their sign, so -750000 gives -142500.
    const Money tax = total.taxAt(TaxRate{rate});
    QCOMPARE(tax.cents(), taxCents);
    QCOMPARE((total + tax).cents(), withTaxCents);
}

// An amount with cents taxed to the cent, halves away from zero.
void TestMoney::taxOfCents_data()
{
    // At 19 %: 30 cents gives 5.7 and rounds to 6, 250 gives 47.5 and rounds to 48, -250 gives
    // -47.5 and rounds to -48, and 220 gives 41.8, which rounds to 42.
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<qint64>("taxCents");
    QTest::newRow("0.30 -> 0.057") << qint64(30) << qint64(6);
    QTest::newRow("2.50 -> 0.475") << qint64(250) << qint64(48);
    QTest::newRow("-2.50 -> -0.475") << qint64(-250) << qint64(-48);
    QTest::newRow("2.20 -> 0.418") << qint64(220) << qint64(42);
}

void TestMoney::taxOfCents()
{
    QFETCH(qint64, cents);
    QFETCH(qint64, taxCents);
    QCOMPARE(Money::fromCents(cents).taxAt(TaxRate{19}).cents(), taxCents);
}

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("cents");
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale ar(QLocale::Arabic, QLocale::Algeria);
    QTest::newRow("fr grouped") << u"15 500,00"_qs << fr << true << qint64(1550000);
    // A dot is accepted as the decimal sign in French, as in parseNumber, so "0.1" is 10 cents.
    QTest::newRow("fr point") << u"0.1"_qs << fr << true << qint64(10);
    QTest::newRow("ar grouped") << u"4.500,50"_qs << ar << true << qint64(450050);
    QTest::newRow("ar digits") << u"\u0662\u0665\u0660\u0660"_qs << ar << true << qint64(250000);
    // More than two decimals cannot be held in cents, so the parse fails.
    QTest::newRow("three decimals") << u"1,005"_qs << fr << false << qint64(0);
    QTest::newRow("letters") << u"12a"_qs << fr << false << qint64(0);
    QTest::newRow("unfinished") << u"-"_qs << fr << false << qint64(0);
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(bool, ok);
    QFETCH(qint64, cents);
    // m starts at -1 cents to show that a failed parse leaves the output untouched.
    Money m = Money::fromCents(-1);
    QCOMPARE(Money::parse(text, locale, &m), ok);
    if (ok)
        QCOMPARE(m.cents(), cents);
    else
        QCOMPARE(m.cents(), qint64(-1));
}

// A fraction typed into a column of whole numbers: halves go away from zero.
void TestMoney::roundedUnits_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<qint64>("units");
    // 250050 cents is 2500.50 and rounds to 2501, while 250049 stays at 2500.
    QTest::newRow("2 500.50 up") << qint64(250050) << qint64(2501);
    QTest::newRow("2 500.49 down") << qint64(250049) << qint64(2500);
    QTest::newRow("0.50 up") << qint64(50) << qint64(1);
    QTest::newRow("-0.50 away from zero") << qint64(-50) << qint64(-1);
    QTest::newRow("-2.49") << qint64(-249) << qint64(-2);
    QTest::newRow("whole") << qint64(700) << qint64(7);
}

void TestMoney::roundedUnits()
{
    QFETCH(qint64, cents);
    QFETCH(qint64, units);
    QCOMPARE(Money::fromCents(cents).roundedUnits(), units);
    // Doubles read from the file land on the same cent.
    QCOMPARE(Money::fromDouble(double(cents) / 100.0).cents(), cents);
}

void TestMoney::print_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    // Printing uses a comma between groups and a dot for decimals, whatever the locale.
    QTest::newRow("tax") << qint64(294500) << u"2,945.00"_qs;
    QTest::newRow("total") << qint64(1844500) << u"18,445.00"_qs;
    QTest::newRow("millions") << qint64(125000050) << u"1,250,000.50"_qs;
    QTest::newRow("small") << qint64(5) << u"0.05"_qs;
    QTest::newRow("negative") << qint64(-123456) << u"-1,234.56"_qs;
}

void TestMoney::print()
{
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(Money::fromCents(cents).toString(), text);
}

// No application object is needed for these tests.
QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
