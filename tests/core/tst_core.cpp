/*
 * Checks the core helpers that read and show numbers, dates and file paths, mostly through data
 * tables in which each _data slot builds rows and its companion slot fetches one row and compares.
 * Numbers are read and shown under a French (France) and an Arabic (Algeria) locale, whose decimal
 * and group signs differ, so most rows carry their locale. parseNumber and parseShortDate return
 * an InputState as well as a value, which separates text that can still become valid as the user
 * types from text that never can. parseReadsWhatFormatShows ties formatNumber to parseNumber, so a
 * change to either side must keep the round trip.
 */
#include "core/dates.h"
#include "core/numbers.h"
#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using core::InputState;

// Needed so InputState can be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(core::InputState)

namespace {

// Shared by several tables, so the French and Arabic rows all use the same two locales.
const QLocale french(QLocale::French, QLocale::France);
const QLocale arabic(QLocale::Arabic, QLocale::Algeria);

} // namespace

class TestCore : public QObject
{
    Q_OBJECT
private slots:
    void parseNumber_data();
    void parseNumber();
    void parseReadsWhatFormatShows_data();
    void parseReadsWhatFormatShows();
    void formatNumber_data();
    void formatNumber();
    void formatValue_data();
    void formatValue();
    void parseDate_data();
    void parseDate();
    void westernDigits();
    void caseInsensitivePath();
};

// Each row gives the text, the locale, the decimals limit (0 refuses any decimal sign, 2 refuses a
// third decimal) and whether a minus is allowed, then the state and value expected.
void TestCore::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("maxDecimals");
    QTest::addColumn<bool>("allowNegative");
    QTest::addColumn<InputState>("state");
    QTest::addColumn<double>("value");

    // One-letter names keep each row on one line; Intermediate means the text may still become
    // acceptable as typing goes on.
    const auto A = InputState::Acceptable;
    const auto I = InputState::Intermediate;
    const auto X = InputState::Invalid;
    // clang-format off
    QTest::newRow("fr plain")              << u"1500"_qs << french << -1 << true << A << 1500.0;
    QTest::newRow("fr space and comma")    << u"1 500,50"_qs << french << -1 << true << A << 1500.5;
    QTest::newRow("fr no-break space")     << u"1\u00A0500,50"_qs << french << -1 << true << A << 1500.5;
    QTest::newRow("fr narrow nbsp")        << u"1\u202F234\u202F567,5"_qs << french << -1 << true << A << 1234567.5;
    // In French a dot is read as the decimal sign, not as a group sign, so "4.500" is 4.5 and not
    // 4500.
    QTest::newRow("fr dot decimal")        << u"1.5"_qs << french << -1 << true << A << 1.5;
    QTest::newRow("fr dot is no group")    << u"4.500"_qs << french << -1 << true << A << 4.5;
    // A dot and a comma together make two decimal signs, which no further typing can repair, so
    // the row is Invalid.
    QTest::newRow("fr two decimals signs") << u"1.500,5"_qs << french << -1 << true << X << 0.0;
    QTest::newRow("fr leading decimal")    << u",5"_qs << french << -1 << true << A << 0.5;
    QTest::newRow("fr trailing decimal")   << u"4,"_qs << french << -1 << true << A << 4.0;
    QTest::newRow("fr negative")           << u"-12,5"_qs << french << -1 << true << A << -12.5;
    QTest::newRow("fr unicode minus")      << u"\u221212"_qs << french << -1 << true << A << -12.0;
    QTest::newRow("fr plus")               << u"+12"_qs << french << -1 << true << A << 12.0;
    QTest::newRow("fr blanks around")      << u"  42 "_qs << french << -1 << true << A << 42.0;
    QTest::newRow("minus alone")           << u"-"_qs << french << -1 << true << I << 0.0;
    QTest::newRow("empty")                 << QString() << french << -1 << true << I << 0.0;
    QTest::newRow("decimal sign alone")    << u","_qs << french << -1 << true << I << 0.0;
    // A group of fewer than three digits may still be mid-typing, so it is Intermediate, yet the
    // value is read with the separators dropped: "1 2" gives 12.
    QTest::newRow("group being typed")     << u"1 2"_qs << french << -1 << true << I << 12.0;
    QTest::newRow("group too long")        << u"1 2345"_qs << french << -1 << true << I << 12345.0;
    // A first group longer than three digits is also only Intermediate, with every digit kept in
    // the value: 1234567.
    QTest::newRow("first group too long")  << u"1234 567"_qs << french << -1 << true << I << 1234567.0;
    QTest::newRow("short group then dec")  << u"1 50,5"_qs << french << -1 << true << I << 150.5;
    // Two separators in a row cannot become valid by adding characters, unlike a short group.
    QTest::newRow("double space")          << u"1  500"_qs << french << -1 << true << X << 0.0;
    QTest::newRow("group in fraction")     << u"1,500 5"_qs << french << -1 << true << X << 0.0;
    QTest::newRow("letter")                << u"12a"_qs << french << -1 << true << X << 0.0;
    QTest::newRow("exponent is no number") << u"1e5"_qs << french << -1 << true << X << 0.0;
    QTest::newRow("too many decimals")     << u"1,234"_qs << french << 2 << true << X << 0.0;
    QTest::newRow("decimals allowed")      << u"1,23"_qs << french << 2 << true << A << 1.23;
    QTest::newRow("whole only")            << u"1,"_qs << french << 0 << true << X << 0.0;
    QTest::newRow("negative refused")      << u"-1"_qs << french << -1 << false << X << 0.0;
    // Sixteen nines are refused outright rather than being read with lost precision.
    QTest::newRow("too large")             << u"9999999999999999"_qs << french << -1 << true << X << 0.0;
    // Arabic-Indic digits read as Western ones; the following rows also take the Arabic group and
    // decimal signs.
    QTest::newRow("ar arabic-indic")       << u"\u0664\u0665\u0660\u0660"_qs << arabic << -1 << true << A << 4500.0;
    QTest::newRow("ar eastern digits")     << u"\u06F1\u06F2"_qs << arabic << -1 << true << A << 12.0;
    QTest::newRow("ar arabic signs")       << u"\u0664\u066C\u0665\u0660\u0660\u066B\u0665"_qs << arabic << -1 << true << A << 4500.5;
    // Under this Arabic locale the dot groups and the comma is the decimal sign, the reverse of
    // the French rows.
    QTest::newRow("ar dot groups")         << u"4.500"_qs << arabic << -1 << true << A << 4500.0;
    QTest::newRow("ar as shown")           << u"4.500,25"_qs << arabic << -1 << true << A << 4500.25;
    // One digit more than a complete group leaves "4.5001" Intermediate, read as 45001.
    QTest::newRow("ar digit after 4.500")  << u"4.5001"_qs << arabic << -1 << true << I << 45001.0;
    // A dot here is never a decimal sign, so "4.5" is an unfinished group read as 45, not 4.5.
    QTest::newRow("ar dot never decimal")  << u"4.5"_qs << arabic << -1 << true << I << 45.0;
    QTest::newRow("ar comma decimal")      << u"4,5"_qs << arabic << -1 << true << A << 4.5;
    // A left-to-right mark before the minus is skipped, which is how formatNumber writes a
    // negative in this locale.
    QTest::newRow("ar minus with mark")    << u"\u200E-4,5"_qs << arabic << -1 << true << A << -4.5;
    QTest::newRow("ar space groups too")   << u"1 500"_qs << arabic << -1 << true << A << 1500.0;
    // clang-format on
}

// The value is compared only for rows that are not Invalid, because an Invalid row carries no
// value worth checking.
void TestCore::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(int, maxDecimals);
    QFETCH(bool, allowNegative);
    QFETCH(InputState, state);
    QFETCH(double, value);
    core::NumberRules rules;
    rules.maxDecimals = maxDecimals;
    rules.allowNegative = allowNegative;
    const core::ParsedNumber r = core::parseNumber(text, locale, rules);
    QCOMPARE(r.state, state);
    if (state != InputState::Invalid)
        QCOMPARE(r.value, value);
    // The empty flag follows the trimmed text, so blanks alone count as empty while "  42 " does
    // not.
    QCOMPARE(r.empty, text.trimmed().isEmpty());
}

// Whatever a list shows must read back as the same number in both languages.
void TestCore::parseReadsWhatFormatShows_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("picture");
    // Every picture is paired with both locales; the row name joins the locale name and the
    // picture, as in "fr_FR #,##0.00".
    for (const QLocale &l : {french, arabic}) {
        for (const char *p : {"0", "00", "0.00", "#,##0.00", "000", "0000", ""}) {
            const QString name = l.name() + QLatin1Char(' ') + QLatin1String(p);
            QTest::newRow(qPrintable(name)) << l << QString::fromLatin1(p);
        }
    }
}

void TestCore::parseReadsWhatFormatShows()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, picture);
    // The values cover zero, a negative half, a value that needs grouping and one with more
    // decimals than most pictures keep.
    for (double v : {0.0, 7.0, -3.5, 4500.0, 1234567.89, -98765.4}) {
        const QString shown = core::formatNumber(v, picture, locale);
        const core::ParsedNumber back = core::parseNumber(shown, locale);
        QVERIFY2(back.ok(), qPrintable(shown));
        // Places kept after the dot set the tolerance: "0.00" has size 4 and its dot at 1, so
        // 4-1-1 = 2 and the bound is 0.01. A picture without a dot gives indexOf -1, so "0000"
        // yields 4+1-1 = 4, and the empty picture is held to six places.
        const int decimals =
            picture.isEmpty() ? 6 : int(picture.size() - picture.indexOf(u'.') - 1);
        // A picture without a dot shows a whole number, so the expected value is rounded away from
        // zero: -3.5 becomes -4 and 1234567.89 becomes 1234568.
        const double expected = picture.contains(u'.') || picture.isEmpty()
                                    ? v
                                    : std::round(std::fabs(v)) * (v < 0 ? -1 : 1);
        QVERIFY2(qAbs(back.value - expected) < std::pow(10.0, -decimals), qPrintable(shown));
    }
}

// In a picture 0 is a forced digit, # an optional one, and the dot and comma stand for the
// locale's decimal and group signs.
void TestCore::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");
    const QLocale c = QLocale::c();
    // clang-format off
    QTest::newRow("00")             << 7.0 << u"00"_qs << french << u"07"_qs;
    QTest::newRow("000")            << 12.0 << u"000"_qs << french << u"012"_qs;
    QTest::newRow("0000 wider")     << 12345.0 << u"0000"_qs << french << u"12345"_qs;
    // Halves round away from zero in both directions: 2.5 shows as 3 and -2.5 as -3.
    QTest::newRow("0 rounds half")  << 2.5 << u"0"_qs << french << u"3"_qs;
    QTest::newRow("0 rounds -half") << -2.5 << u"0"_qs << french << u"-3"_qs;
    // 0.125 shows as 0,13, so the half at the third decimal is rounded up, with the French comma
    // in place of the dot.
    QTest::newRow("0.00")           << 0.125 << u"0.00"_qs << french << u"0,13"_qs;
    // French grouping writes a narrow no-break space between groups.
    QTest::newRow("grouped fr")     << 1234567.5 << u"#,##0.00"_qs << french << u"1\u202F234\u202F567,50"_qs;
    QTest::newRow("grouped ar")     << 4500.0 << u"#,##0.00"_qs << arabic << u"4.500,00"_qs;
    // A negative Arabic amount starts with a left-to-right mark before the minus, which
    // parseNumber skips when reading it back.
    QTest::newRow("grouped ar neg") << -4500.0 << u"#,##0.00"_qs << arabic << u"\u200E-4.500,00"_qs;
    QTest::newRow("grouped C")      << 1234567.5 << u"#,##0.00"_qs << c << u"1,234,567.50"_qs;
    QTest::newRow("grouped small")  << 999.0 << u"#,##0.00"_qs << c << u"999.00"_qs;
    // A value that rounds to zero shows no minus sign.
    QTest::newRow("no minus zero")  << -0.001 << u"0.00"_qs << c << u"0.00"_qs;
    // With only optional digits, zero shows as an empty string.
    QTest::newRow("hash zero")      << 0.0 << u"#"_qs << c << QString();
    QTest::newRow("leading dot")    << 0.5 << u".00"_qs << c << u".50"_qs;
    QTest::newRow("optional frac")  << 1.5 << u"0.0#"_qs << c << u"1.5"_qs;
    QTest::newRow("optional used")  << 1.25 << u"0.0#"_qs << c << u"1.25"_qs;
    // An empty picture shows the shortest text for the value, switching to exponent form for 1e15.
    QTest::newRow("empty picture")  << 1234.5 << QString() << c << u"1234.5"_qs;
    QTest::newRow("empty fr")       << 0.1 << QString() << french << u"0,1"_qs;
    QTest::newRow("empty large")    << 1e15 << QString() << c << u"1e+15"_qs;
    // clang-format on
}

void TestCore::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QCOMPARE(core::formatNumber(value, picture, locale), shown);
}

// Formatting uses the C locale; date pictures use dd, mm for the month, yyyy, hh and nn for the
// minutes.
void TestCore::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("shown");
    const QDateTime evening(QDate(2024, 3, 9), QTime(18, 5));
    // clang-format off
    QTest::newRow("null")           << QVariant() << u"0.00"_qs << QString();
    // Text that reads as a number once its blanks are trimmed is formatted like a number.
    QTest::newRow("number text")    << QVariant(u" 12.5"_qs) << u"0.00"_qs << u"12.50"_qs;
    QTest::newRow("int")            << QVariant(42) << u"000"_qs << u"042"_qs;
    // Text that is not a number comes back unchanged rather than empty.
    QTest::newRow("not a number")   << QVariant(u"abc"_qs) << u"0.00"_qs << u"abc"_qs;
    QTest::newRow("date")           << QVariant(QDate(2024, 3, 9)) << u"dd/mm/yyyy"_qs << u"09/03/2024"_qs;
    QTest::newRow("date dots")      << QVariant(QDate(2024, 3, 9)) << u"dd.mm.yyyy"_qs << u"09.03.2024"_qs;
    // Text in ISO date-time form is read as a date-time before the picture is applied.
    QTest::newRow("iso text")       << QVariant(u"2024-03-09 18:05:00"_qs) << u"dd/mm/yyyy hh:nn"_qs << u"09/03/2024 18:05"_qs;
    QTest::newRow("time only")      << QVariant(evening) << u"hh:nn"_qs << u"18:05"_qs;
    // A number given a date picture is shown as a plain number.
    QTest::newRow("date not date")  << QVariant(12.0) << u"dd/mm/yyyy"_qs << u"12"_qs;
    QTest::newRow("plain double")   << QVariant(12.0) << QString() << u"12"_qs;
    // 0.1 + 0.2 shows as "0.3", not with the binary double's trailing digits.
    QTest::newRow("plain fraction") << QVariant(0.1 + 0.2) << QString() << u"0.3"_qs;
    QTest::newRow("plain date")     << QVariant(QDate(2024, 3, 9)) << QString() << u"09/03/2024"_qs;
    // With no picture, a date-time at midnight shows only the date, while the evening row adds its
    // time.
    QTest::newRow("plain midnight") << QVariant(QDate(2024, 3, 9).startOfDay()) << QString() << u"09/03/2024"_qs;
    QTest::newRow("plain evening")  << QVariant(evening) << QString() << u"09/03/2024 18:05"_qs;
    // Byte arrays show as nothing.
    QTest::newRow("plain bytes")    << QVariant(QByteArray("\x89PNG")) << QString() << QString();
    QTest::newRow("plain bool")     << QVariant(true) << QString() << u"true"_qs;
    // clang-format on
}

void TestCore::formatValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, picture);
    QFETCH(QString, shown);
    QCOMPARE(core::formatValue(value, picture, QLocale::c()), shown);
}

// Short dates are day/month/year, and the year must have four digits to be Acceptable.
void TestCore::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<InputState>("state");
    QTest::addColumn<QDate>("date");
    const auto A = InputState::Acceptable;
    const auto I = InputState::Intermediate;
    const auto X = InputState::Invalid;
    // clang-format off
    QTest::newRow("full")            << u"12/05/2020"_qs << A << QDate(2020, 5, 12);
    // Single-digit day and month are accepted.
    QTest::newRow("short places")    << u"1/5/2020"_qs << A << QDate(2020, 5, 1);
    QTest::newRow("leap day")        << u"29/02/2024"_qs << A << QDate(2024, 2, 29);
    QTest::newRow("arabic digits")   << u"\u0661\u0662/\u0660\u0665/\u0662\u0660\u0662\u0660"_qs << A << QDate(2020, 5, 12);
    // Right-to-left marks between the parts are ignored.
    QTest::newRow("direction marks") << u"12\u200F/05\u200F/2020"_qs << A << QDate(2020, 5, 12);
    // A two-digit year is only Intermediate, and no date is returned until it is complete.
    QTest::newRow("two-digit year")  << u"12/05/20"_qs << I << QDate();
    QTest::newRow("mask blanks")     << u"12/05/20  "_qs << I << QDate();
    QTest::newRow("no year")         << u"12/05"_qs << I << QDate();
    QTest::newRow("empty")           << QString() << I << QDate();
    QTest::newRow("empty mask")      << u"  /  /    "_qs << I << QDate();
    // Dates that do not exist, such as 31 February or 29 February in a non-leap year, are Invalid
    // rather than moved to a nearby day.
    QTest::newRow("31 February")     << u"31/02/2020"_qs << X << QDate();
    QTest::newRow("not leap")        << u"29/02/2023"_qs << X << QDate();
    QTest::newRow("month 13")        << u"01/13/2020"_qs << X << QDate();
    // A day above 31 is Invalid as soon as it is typed, before the month and year are entered.
    QTest::newRow("day 32 early")    << u"32/"_qs << X << QDate();
    QTest::newRow("day 00")          << u"00/05/2020"_qs << X << QDate();
    QTest::newRow("year 0")          << u"01/01/0000"_qs << X << QDate();
    // The ISO form with dashes is not read as a short date.
    QTest::newRow("iso is not ours") << u"2020-05-12"_qs << X << QDate();
    QTest::newRow("extra place")     << u"12/05/2020/1"_qs << X << QDate();
    QTest::newRow("letters")         << u"1a/05/2020"_qs << X << QDate();
    // clang-format on
}

// For an accepted date, formatShortDate and parseShortDate must give back the same date.
void TestCore::parseDate()
{
    QFETCH(QString, text);
    QFETCH(InputState, state);
    QFETCH(QDate, date);
    const core::ParsedDate r = core::parseShortDate(text);
    QCOMPARE(r.state, state);
    QCOMPARE(r.date, date);
    if (r.ok())
        QCOMPARE(core::parseShortDate(core::formatShortDate(r.date)).date, date);
}

void TestCore::westernDigits()
{
    // Both ranges of Arabic digits, U+0660–0669 and U+06F0–06F9, map to 0–9, while spaces, Western
    // digits and an Arabic letter are left as they are.
    QCOMPARE(core::toWesternDigits(u"\u0660\u0669 \u06F0\u06F9 09 \u0623"_qs),
             u"09 09 09 \u0623"_qs);
}

// The relative path differs from the stored one in case, and it mixes a backslash with a slash.
void TestCore::caseInsensitivePath()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("etat_Ar/sub")));
    QFile f(dir.filePath(QStringLiteral("etat_Ar/sub/Contrat.fr3")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The expected path is cleaned because the resolver returns it in that form.
    const QString expected = QDir::cleanPath(f.fileName());
    QCOMPARE(core::resolvePathCaseInsensitive(dir.path(), u"ETAT_AR\\SUB/contrat.FR3"_qs),
             expected);
    // With an empty base, an absolute path is returned as it is.
    QCOMPARE(core::resolvePathCaseInsensitive(QString(), expected), expected);
    // The folder exists in another case but the file does not, and that is enough to give an empty
    // result.
    QVERIFY(core::resolvePathCaseInsensitive(dir.path(), u"etat_ar/missing.fr3"_qs).isEmpty());
}

// The tests need only a core application, not a GUI one.
QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"
