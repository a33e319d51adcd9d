/*
 * Tests the French and Arabic amount-in-words functions. words_data lists amounts with the exact
 * text each language must give. The rows cover joining rules, cent rounding, amounts below one
 * dinar, milliards, negatives and amounts with no answer. words compares both functions against
 * each row. sampledCountsAreWellFormed checks the shape and uniqueness of the texts for many whole
 * counts rather than their wording.
 */
#include "billing/amount_in_words.h"

#include <QSet>
#include <QtTest>

#include <cmath>
#include <limits>

class TestAmountInWords : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void sampledCountsAreWellFormed();
};

void TestAmountInWords::words_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("arabic");

    // Both texts are decoded from UTF-8, so the Arabic literals compare correctly.
    const auto row = [](const char *name, double amount, const char *fr, const char *ar) {
        QTest::newRow(name) << amount << QString::fromUtf8(fr) << QString::fromUtf8(ar);
    };

    // Worked examples of the rules.
    row("21", 21, "VINGT ET UN DA", "واحد وعشرون دينار جزائري");
    // ET joins 71 and 81 but not 92, which is hyphenated instead.
    row("71", 71, "SOIXANTE ET ONZE DA", "واحد وسبعون دينار جزائري");
    row("81", 81, "QUATRE-VINGT ET UN DA", "واحد وثمانون دينار جزائري");
    row("92", 92, "QUATRE-VINGT-DOUZE DA", "إثنان وتسعون دينار جزائري");
    // CENTS and MILLES keep their plural before further words, and 1001 starts with MILLE, not UN
    // MILLE.
    row("250", 250, "DEUX CENTS CINQUANTE DA", "مئتان و خمسون دينار جزائري");
    row("1 001", 1001, "MILLE UN DA", "ألف و واحد دينار جزائري");
    row("2 500", 2500, "DEUX MILLES CINQ CENTS DA", "ألفان و خمسمائة دينار جزائري");
    row("10 000", 10000, "DIX MILLE DA", "عشرة آلاف دينار جزائري");
    row("12 005", 12005, "DOUZE MILLE CINQ DA", "إثنا عشر ألف وخمسة دينار جزائري");
    row("18 445", 18445, "DIX-HUIT MILLE QUATRE CENTS QUARANTE-CINQ DA",
        "ثمانية عشر ألف وأربعمائة و خمسة وأربعون دينار جزائري");
    row("3 000 000", 3000000, "TROIS MILLIONS DA", "ثلاثة ملايين دينار جزائري");
    // Cents follow "et" as two digits: 7.05 gives 05.
    row("1 250 000.50", 1250000.50, "UN MILLION DEUX CENTS CINQUANTE MILLE DA et 50 Centimes",
        "مليون ومئتان و خمسون ألف دينار جزائري و 50 سنتيم");
    row("7.05", 7.05, "SEPT DA et 05 Centimes", "سبعة دينار جزائري و 05 سنتيم");

    // Edge cases of the word rules.
    row("80", 80, "QUATRE-VINGT DA", "ثمانون دينار جزائري");
    row("80 000", 80000, "QUATRE-VINGT MILLE DA", "ثمانون ألف دينار جزائري");
    row("91", 91, "QUATRE-VINGT ET ONZE DA", "واحد وتسعون دينار جزائري");
    row("99", 99, "QUATRE-VINGT-DIX-NEUF DA", "تسعة وتسعون دينار جزائري");
    row("200", 200, "DEUX CENTS DA", "مئتان دينار جزائري");
    row("201", 201, "DEUX CENTS UN DA", "مئتان و واحد دينار جزائري");
    row("20 000", 20000, "VINGT MILLE DA", "عشرون ألف دينار جزائري");
    row("100 000", 100000, "CENT MILLE DA", "مئة ألف دينار جزائري");
    row("2 000 000", 2000000, "DEUX MILLIONS DA", "مليونان دينار جزائري");
    row("10 000 000", 10000000, "DIX MILLIONS DA", "عشرة ملايين دينار جزائري");
    row("11 000 000", 11000000, "ONZE MILLIONS DA", "إحدى عشر مليون دينار جزائري");
    row("100 000 000", 100000000, "CENT MILLIONS DA", "مئة مليون دينار جزائري");
    // Every group at its highest value, with 99 cents.
    row("999 999 999.99", 999999999.99,
        "NEUF CENTS QUATRE-VINGT-DIX-NEUF MILLIONS NEUF CENTS QUATRE-VINGT-DIX-NEUF MILLE "
        "NEUF CENTS QUATRE-VINGT-DIX-NEUF DA et 99 Centimes",
        "تسعمائة و تسعة وتسعون مليون وتسعمائة و تسعة وتسعون ألف وتسعمائة و تسعة وتسعون "
        "دينار جزائري و 99 سنتيم");

    // Cents: rounded from the binary value, printed whenever there is a fraction.
    row("7.001 keeps 00 cents", 7.001, "SEPT DA et 00 Centimes", "سبعة دينار جزائري و 00 سنتيم");
    // The double nearest 1234.56 lies just below it, so truncating instead of rounding would give
    // 55 cents.
    row("1234.56 not read as 55 cents", 1234.56, "MILLE DEUX CENTS TRENTE-QUATRE DA et 56 Centimes",
        "ألف و مئتان و أربعة وثلاثون دينار جزائري و 56 سنتيم");
    // 7.999 rounds to 100 cents, which carries: 8 dinars and 00 cents.
    row("7.999 carries", 7.999, "HUIT DA et 00 Centimes", "ثمانية دينار جزائري و 00 سنتيم");
    // The double just below 18445 carries up to 18445 but still prints 00 cents.
    row("just below 18 445 carries", std::nextafter(18445.0, 0.0),
        "DIX-HUIT MILLE QUATRE CENTS QUARANTE-CINQ DA et 00 Centimes",
        "ثمانية عشر ألف وأربعمائة و خمسة وأربعون دينار جزائري و 00 سنتيم");

    // Below one dinar.
    row("0", 0, "ZERO DA", "صفر دينار جزائري");
    row("0.50", 0.5, "ZERO DA et 50 Centimes", "صفر دينار جزائري و 50 سنتيم");

    // Milliards, beyond what a 32-bit whole part could hold.
    row("1 000 000 000", 1e9, "UN MILLIARD DA", "مليار دينار جزائري");
    // 3e9 exceeds 2 147 483 647, the largest signed 32-bit value, so the whole part needs a wider
    // type.
    row("3 000 000 000", 3e9, "TROIS MILLIARDS DA", "ثلاثة مليارات دينار جزائري");
    row("20 500 000 001", 20500000001.0, "VINGT MILLIARDS CINQ CENTS MILLIONS UN DA",
        "عشرون مليار وخمسمائة مليون وواحد دينار جزائري");

    // Negative amounts.
    row("-1 250.50", -1250.5, "MOINS MILLE DEUX CENTS CINQUANTE DA et 50 Centimes",
        "ناقص ألف و مئتان و خمسون دينار جزائري و 50 سنتيم");
    // -0.001 rounds to zero cents and is written without MOINS.
    row("-0.001 has no sign", -0.001, "ZERO DA et 00 Centimes", "صفر دينار جزائري و 00 سنتيم");

    // Nothing sensible to write.
    row("1 000 000 000 000", 1e12, "", "");
    // From 1e12 upward the result is empty. Here the cents round up to exactly 1e12.
    row("rounds up to 1e12", 999999999999.996, "", "");
    row("infinity", std::numeric_limits<double>::infinity(), "", "");
    row("NaN", std::numeric_limits<double>::quiet_NaN(), "", "");
}

void TestAmountInWords::words()
{
    QFETCH(double, amount);
    QFETCH(QString, french);
    QFETCH(QString, arabic);

    // The functions return UTF-8 std::string, which fromStdString decodes.
    QCOMPARE(QString::fromStdString(montant_en_lettres_fr(amount)), french);
    QCOMPARE(QString::fromStdString(montant_en_lettres_ar(amount)), arabic);
}

// A wrong table index or a lost remainder shows as a blank gap, a stray zero word or two counts
// sharing one text.
void TestAmountInWords::sampledCountsAreWellFormed()
{
    // All counts from 1 to 19999, then steps of 9973 below a billion, plus the values around the
    // million and the largest value below a milliard. Every count is distinct and at least 1.
    QList<qint64> counts;
    for (qint64 n = 1; n < 20000; ++n)
        counts << n;
    for (qint64 n = 20000; n < 1000000000; n += 9973)
        counts << n;
    counts << 999999 << 1000000 << 1000001 << 999999999;

    // Pairs each function with its zero word and currency suffix, so one loop checks both
    // languages.
    struct Language
    {
        std::string (*words)(double);
        QString zero;
        QString currency;
    };
    const Language languages[] = {
        {montant_en_lettres_fr, QStringLiteral("ZERO"), QStringLiteral(" DA")},
        {montant_en_lettres_ar, QString::fromUtf8("صفر"), QString::fromUtf8(" دينار جزائري")},
    };
    for (const Language &language : languages) {
        // seen is reset for each language, so uniqueness is checked only within one language.
        QSet<QString> seen;
        for (qint64 n : counts) {
            const QString text = QString::fromStdString(language.words(double(n)));
            const QString what = QStringLiteral("%1: \"%2\"").arg(n).arg(text);
            // The text must end in the currency with words before it. It must not start with a
            // space or contain a doubled space. Since every count is at least 1, it must never use
            // the zero word. It must also differ from every earlier count's text.
            QVERIFY2(text.endsWith(language.currency), qPrintable(what));
            QVERIFY2(text.size() > language.currency.size(), qPrintable(what));
            QVERIFY2(!text.startsWith(u' '), qPrintable(what));
            QVERIFY2(!text.contains(QStringLiteral("  ")), qPrintable(what));
            QVERIFY2(!text.contains(language.zero), qPrintable(what));
            QVERIFY2(!seen.contains(text), qPrintable(what));
            seen.insert(text);
        }
    }
}

QTEST_GUILESS_MAIN(TestAmountInWords)
#include "tst_amount_in_words.moc"
