/*
 * Tests the parsing and row-by-row evaluation of FilterExpression, with rows held as QVariantMaps.
 * A fixed list of named, typed fields is the row layout. resolve turns a field name into its
 * position and type, and matchesRow lets the evaluator read the value at a position back out of
 * the map. Data-driven slots parse each filter with resolve and a QLocale, then check the outcome.
 * They cover matching (booleans, text, nulls, like, numbers, dates across locales, precedence),
 * quoted literals, error messages, the empty filter and the literal helpers.
 */
#include "data/filterexpression.h"

#include <QDateTime>
#include <QtTest>

using data::FieldType;
using data::FilterExpression;

namespace {

// A row layout close to the agency's tables: one field of each kind the filters meet.
const QList<QPair<QString, FieldType>> &fields()
{
    // The order of this list defines the indices that resolve hands out and matchesRow reads back.
    // It holds one field of each FieldType. PHOTO is the only Blob, and the errors test expects a
    // filter on it to be refused.
    static const QList<QPair<QString, FieldType>> list = {
        {QStringLiteral("cod_cli"), FieldType::Text},
        {QStringLiteral("mate"), FieldType::Text},
        {QStringLiteral("cod_cont"), FieldType::Text},
        {QStringLiteral("choix"), FieldType::Boolean},
        {QStringLiteral("despo"), FieldType::Boolean},
        {QStringLiteral("DAT_charg"), FieldType::DateTime},
        {QStringLiteral("jou_fin"), FieldType::DateTime},
        {QStringLiteral("MONTANT"), FieldType::Float},
        {QStringLiteral("qtt"), FieldType::Integer},
        {QStringLiteral("PHOTO"), FieldType::Blob},
    };
    // A function-local static is built once, on the first call, so an index returned by resolve
    // stays valid for every later lookup.
    return list;
}

// Scans the list ignoring case, so "CHOIX" or "[Mate]" resolve to index 3 (Boolean) and index 1
// (Text). The first match wins.
std::optional<FilterExpression::FieldInfo> resolve(const QString &name)
{
    for (int i = 0; i < fields().size(); ++i) {
        if (fields()[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return FilterExpression::FieldInfo{i, fields()[i].second};
    }
    // An unknown name gives nullopt, which parse turns into an error, as the "unknown field" row
    // shows for "desp".
    return std::nullopt;
}

bool matchesRow(const FilterExpression &filter, const QVariantMap &row)
{
    // The evaluator asks for values by index, and the lambda maps the index back to the field
    // name. A name absent from the map yields an invalid QVariant, the same as an explicit null,
    // so the "missing field value" row behaves like the null rows.
    return filter.matches([&row](int index) { return row.value(fields()[index].first); });
}

// The uneven blanks around >= and <= check that the tokenizer tolerates them. Building the bounds
// with dateLiteral means the filter uses the same format the application writes, for example
// '01/03/2018' for 1 March 2018.
QString dateFilter(const QDate &from, const QDate &to)
{
    return QStringLiteral("DAT_charg >=%1 and DAT_charg  <=%2")
        .arg(data::dateLiteral(from), data::dateLiteral(to));
}

QVariantMap row(const QString &field, const QVariant &value)
{
    return {{field, value}};
}

} // namespace

class TestFilterExpression : public QObject
{
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
    void quotedValuesStayLiteral_data();
    void quotedValuesStayLiteral();
    void errors_data();
    void errors();
    void emptyFilterMatchesEverything();
    void literalHelpers();
};

void TestFilterExpression::matches_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("expected");

    const QString fr = QStringLiteral("fr_FR");
    const QString ar = QStringLiteral("ar_DZ");
    // Rows default to the fr_FR locale, and only the date rows marked "ar:" pass another one.
    const auto add = [&](const char *name, const QString &filter, const QVariantMap &values,
                         bool expected, const QString &locale = QStringLiteral("fr_FR")) {
        QTest::newRow(name) << filter << locale << values << expected;
    };

    // Vehicles offered for a new contract.
    const QString fleet = QStringLiteral("choix ='True' and  despo='True'");
    add("fleet: both true", fleet, {{"choix", true}, {"despo", true}}, true);
    add("fleet: rented out", fleet, {{"choix", true}, {"despo", false}}, false);
    // Integer flags count as booleans by truth value, so -1 and 1 both equal 'True'.
    add("fleet: stored as -1 and 1", fleet, {{"choix", -1}, {"despo", 1}}, true);
    add("fleet: stored as text", fleet, {{"choix", "TRUE"}, {"despo", "true"}}, true);
    // A null flag fails the equality, so one missing flag is enough to reject the row.
    add("fleet: null flag", fleet, {{"choix", true}, {"despo", QVariant()}}, false);
    add("boolean as number", "choix = 0", row("choix", false), true);
    add("boolean ignores case", "CHOIX = 'false'", row("choix", false), true);

    // Text: case-insensitive, backslash is not special, doubled quote is one quote.
    add("code equal", "cod_cli='P\\0001'", row("cod_cli", "P\\0001"), true);
    add("code other case", "cod_cli='P\\0001'", row("cod_cli", "p\\0001"), true);
    add("code longer", "cod_cli='P\\0001'", row("cod_cli", "P\\00010"), false);
    // Inside a literal, two quotes stand for one, so the row holding AB'C matches and ABC does
    // not.
    add("doubled quote", "mate ='AB''C'", row("mate", "AB'C"), true);
    add("doubled quote, value without", "mate ='AB''C'", row("mate", "ABC"), false);
    add("bracketed name", "[Mate] = 'x'", row("mate", "X"), true);
    add("text order ignores case", "mate < 'B'", row("mate", "a"), true);
    // A numeric literal on a Text field is compared as text.
    add("number literal on text", "mate = 12", row("mate", "12"), true);

    // Missing values.
    add("null <> literal", "cod_cli <> 'P\\0001'", row("cod_cli", QVariant()), true);
    add("null = literal", "cod_cli = 'P\\0001'", row("cod_cli", QVariant()), false);
    add("null > literal", "cod_cli > 'A'", row("cod_cli", QVariant()), false);
    add("missing field value", "cod_cli <> 'A'", {}, true);
    // The empty literal '' equals both null and the empty string, so <> '' is false for null. Two
    // null fields compared with each other are not equal, though.
    add("null = ''", "cod_cli = ''", row("cod_cli", QVariant()), true);
    add("empty = ''", "cod_cli = ''", row("cod_cli", ""), true);
    add("text = ''", "cod_cli = ''", row("cod_cli", "S\\0001"), false);
    add("null <> ''", "cod_cli <> ''", row("cod_cli", QVariant()), false);
    add("text <> ''", "cod_cli <> ''", row("cod_cli", "x"), true);
    add("empty date = ''", "DAT_charg = ''", row("DAT_charg", QVariant()), true);
    add("date <> ''", "DAT_charg <> ''", row("DAT_charg", QDate(2018, 3, 1)), true);
    add("null field = null field", "cod_cli = mate", {}, false);

    // like: whole value, % and _ only, no regular expression.
    const QString year = QStringLiteral("cod_cont like '26/%'");
    add("like prefix", year, row("cod_cont", "26/00012"), true);
    add("like other year", year, row("cod_cont", "25/00012"), false);
    add("like is whole-value", year, row("cod_cont", "126/0001"), false);
    add("like one char", "mate like 'ab_'", row("mate", "ABC"), true);
    add("like one char, too long", "mate like 'ab_'", row("mate", "ABCD"), false);
    add("like inner", "mate like '%b%'", row("mate", "cBa"), true);
    // 'a%c%e' against abcXcde: the first % takes "b" and c matches. The second % then has to take
    // "Xcd" to reach the final e, so the matcher must try longer runs after a first attempt.
    add("like backtracks", "mate like 'a%c%e'", row("mate", "abcXcde"), true);
    add("like backtracks, no end", "mate like 'a%c%e'", row("mate", "abcXcdf"), false);
    add("like dot is literal", "mate like 'a.c'", row("mate", "abc"), false);
    add("like dot matches dot", "mate like 'a.c'", row("mate", "A.C"), true);
    add("like brackets are literal", "mate like '[ab]%'", row("mate", "a1"), false);
    add("like star is literal", "mate like 'a*'", row("mate", "abc"), false);
    // like '%' is false on null but true on the empty string, unlike the = '' rows where null and
    // empty agree.
    add("like % on null", "mate like '%'", row("mate", QVariant()), false);
    add("like % on empty", "mate like '%'", row("mate", ""), true);

    // Numbers.
    add("float >=", "MONTANT >= 12.5", row("MONTANT", 12.5), true);
    add("float below", "MONTANT >= 12.5", row("MONTANT", 12.49), false);
    // A quoted literal on an Integer field is read as a number, so '3' equals 3.
    add("number as text literal", "qtt = '3'", row("qtt", 3), true);
    add("negative", "qtt = -4", row("qtt", -4), true);
    add("value stored as text", "MONTANT > 100", row("MONTANT", "150.0"), true);
    // A value that cannot be read as a number behaves like null: <> 2 is true and > 2 is false.
    add("unreadable value", "qtt <> 2", row("qtt", "abc"), true);
    add("unreadable value ordered", "qtt > 2", row("qtt", "abc"), false);
    // Under fr_FR the literal '12,5' is read with a decimal comma and equals 12.5.
    add("decimal comma in French", "MONTANT = '12,5'", row("MONTANT", 12.5), true);

    // Dates: full date-time against the literal's midnight, values in any of their forms.
    const QString march = dateFilter(QDate(2018, 3, 1), QDate(2018, 3, 31));
    add("fr: last day at midnight", march, row("DAT_charg", QDateTime(QDate(2018, 3, 31), {})),
        true);
    add("fr: first day as QDate", march, row("DAT_charg", QDate(2018, 3, 1)), true);
    add("fr: next day", march, row("DAT_charg", QDate(2018, 4, 1)), false);
    add("fr: day before", march, row("DAT_charg", "2018-02-28"), false);
    add("fr: ISO text with blank", march, row("DAT_charg", "2018-03-31 00:00:00"), true);
    add("fr: ISO text later that day", march, row("DAT_charg", "2018-03-31T10:00:00"), false);
    add("fr: null date", march, row("DAT_charg", QVariant()), false);
    add("fr: ISO literal", "DAT_charg = '2018-03-15'", row("DAT_charg", "2018-03-15"), true);
    // A day written with one digit ('5/3/2018') is accepted.
    add("fr: one-digit day", "DAT_charg = '5/3/2018'", row("DAT_charg", QDate(2018, 3, 5)), true);

    // The same literals are parsed under ar_DZ, so dateLiteral output must read back whatever the
    // locale.
    const QString marchAr = dateFilter(QDate(2018, 3, 1), QDate(2018, 3, 31));
    add("ar: last day", marchAr, row("DAT_charg", QDateTime(QDate(2018, 3, 31), {})), true, ar);
    add("ar: first day", marchAr, row("DAT_charg", "2018-03-01"), true, ar);
    add("ar: next day", marchAr, row("DAT_charg", QDate(2018, 4, 1)), false, ar);
    add("ar: day before", marchAr, row("DAT_charg", QDate(2018, 2, 28)), false, ar);
    add("ar: dd/MM/yyyy accepted", "DAT_charg <= '31/03/2018'", row("DAT_charg", "2018-03-31"),
        true, ar);
    add("ar: ISO accepted", "DAT_charg >= '2018-03-31'", row("DAT_charg", QDate(2018, 3, 30)),
        false, ar);
    add("ar: Arabic-Indic digits", QString::fromUtf8("DAT_charg = '٣١/٠٣/٢٠١٨'"),
        row("DAT_charg", QDate(2018, 3, 31)), true, ar);

    // Two fields.
    add("field vs field dates", "DAT_charg <= jou_fin",
        {{"DAT_charg", QDate(2018, 3, 1)}, {"jou_fin", "2018-03-01 08:00:00"}}, true);
    add("field vs field numbers", "qtt < MONTANT", {{"qtt", 2}, {"MONTANT", 2.5}}, true);
    add("field vs field texts", "cod_cli = mate", {{"cod_cli", "ab"}, {"mate", "AB"}}, true);

    // Precedence: not > and > or; parentheses override.
    const QVariantMap mixed{{"choix", true}, {"despo", false}, {"qtt", 2}};
    add("and binds tighter than or", "choix='True' or despo='True' and qtt=1", mixed, true);
    add("parentheses first", "(choix='True' or despo='True') and qtt=1", mixed, false);
    add("not binds tightest", "not choix='True' and despo='False'", mixed, false);
    add("not over parentheses", "not (choix='True' and despo='True')", mixed, true);
    add("double not", "NOT not choix = 'true'", mixed, true);
    add("keywords in capitals", "CHOIX='TRUE' AND (QTT=2 OR QTT=3)", mixed, true);
    add("no blanks", "(choix='True')and(qtt>=2)", mixed, true);
    // This builds 2002 or-terms with only the last one true. It must parse, while the 500 nested
    // parentheses in the "deep nesting" error row are refused, so a flat chain must not count as
    // nesting.
    add("long or chain",
        QStringLiteral("qtt=9") + QStringLiteral(" or qtt=9").repeated(2000) + " or qtt=2", mixed,
        true);
}

void TestFilterExpression::matches()
{
    QFETCH(QString, filter);
    QFETCH(QString, locale);
    QFETCH(QVariantMap, values);
    QFETCH(bool, expected);

    // Each row must parse without error, leave the error string empty and keep its text exactly as
    // given, including odd spacing. A copy of the expression must give the same result as the
    // original.
    QString error;
    const FilterExpression expression =
        FilterExpression::parse(filter, resolve, QLocale(locale), &error);
    QVERIFY2(expression.isValid(), qPrintable(error));
    QVERIFY(error.isEmpty());
    QVERIFY(!expression.isEmpty());
    QCOMPARE(expression.text(), filter);
    QCOMPARE(matchesRow(expression, values), expected);
    const FilterExpression copy = expression;
    QCOMPARE(matchesRow(copy, values), expected);
}

// A registration typed by the user goes through quoteLiteral: it selects exactly itself.
void TestFilterExpression::quotedValuesStayLiteral_data()
{
    // The "injection" row would end the literal early and add an or-clause if quotes were not
    // doubled. Quoted by quoteLiteral, it has to stay one literal.
    QTest::addColumn<QString>("value");
    QTest::newRow("O'Brien") << QStringLiteral("O'Brien");
    QTest::newRow("lone quote") << QStringLiteral("'");
    QTest::newRow("two quotes") << QStringLiteral("''");
    QTest::newRow("injection") << QStringLiteral("x' or mate <> 'x");
    QTest::newRow("trailing quote") << QStringLiteral("AB C'");
    QTest::newRow("wildcard") << QStringLiteral("%");
    QTest::newRow("backslash") << QStringLiteral("P\\0001");
}

void TestFilterExpression::quotedValuesStayLiteral()
{
    // The literal must select only its own value, not "x", "other" or null. The "%" row shows that
    // = never treats % as a wildcard.
    QFETCH(QString, value);
    QString error;
    const FilterExpression expression = FilterExpression::parse(
        QStringLiteral("mate =") + data::quoteLiteral(value), resolve, QLocale("fr_FR"), &error);
    QVERIFY2(expression.isValid(), qPrintable(error));
    QVERIFY(matchesRow(expression, row("mate", value)));
    QVERIFY(!matchesRow(expression, row("mate", "x")));
    QVERIFY(!matchesRow(expression, row("mate", "other")));
    QVERIFY(!matchesRow(expression, row("mate", QVariant())));
}

void TestFilterExpression::errors_data()
{
    // Each row lists fragments the message must contain. Positions count characters from 1, so in
    // "choix ='True' and desp='True'" the name desp starts at position 19. For "choix=" the
    // missing operand is reported at 7, one past the end.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("mentions");

    const auto add = [](const char *name, const QString &filter, const QStringList &mentions) {
        QTest::newRow(name) << filter << mentions;
    };
    add("unknown field", "choix ='True' and desp='True'", {"inconnu", "desp", "position 19"});
    add("unterminated string", "cod_cli='P\\0001", {"non terminée", "position 9"});
    // 31 February does not exist, so the literal is refused while parsing, not just left
    // unmatched.
    add("impossible date", "DAT_charg >= '31/02/2018'",
        {"date invalide", "31/02/2018", "DAT_charg"});
    add("word for a date", "DAT_charg >= 'hier'", {"date invalide", "hier"});
    add("number for a date", "DAT_charg >= 2018", {"date invalide", "2018"});
    // Two-digit years are refused, so a date literal must carry four digits for the year.
    add("two-digit year", "DAT_charg >= '01/03/18'", {"date invalide"});
    add("trailing tokens", "choix='True' despo='True'", {"despo", "inattendu", "position 14"});
    add("trailing parenthesis", "choix='True')", {")", "inattendu"});
    add("missing operand", "choix=", {"fin du filtre", "position 7"});
    add("dangling and", "choix='True' and", {"fin du filtre"});
    add("operand is a keyword", "choix = and", {"and"});
    add("missing operator", "choix 'True'", {"opérateur", "'True'"});
    add("missing parenthesis", "(choix='True'", {")", "fin du filtre"});
    add("bad boolean", "choix='Peut-être'", {"booléenne", "Peut-être", "choix"});
    add("bad number", "qtt = 'abc'", {"nombre invalide", "abc", "qtt"});
    add("glued number", "qtt = 12abc", {"12abc"});
    // The pattern of like must be a literal, not another field.
    add("like against a field", "mate like cod_cli", {"like"});
    add("picture field", "PHOTO = 'x'", {"PHOTO"});
    add("stray character", "mate = 'x' ; drop", {";", "position 12"});
    add("open bracket", "[mate = 'x'", {"crochet", "position 1"});
    // Five hundred levels of parentheses are refused with a nesting message instead of being
    // parsed.
    add("deep nesting", QString(500, u'(') + "qtt=1" + QString(500, u')'), {"imbriquée"});
}

void TestFilterExpression::errors()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, mentions);

    // Errors are checked under fr_FR. Every message starts with the same prefix, and the failed
    // expression is neither valid nor empty.
    QString error;
    const FilterExpression expression =
        FilterExpression::parse(filter, resolve, QLocale("fr_FR"), &error);
    QVERIFY(!expression.isValid());
    QVERIFY(!expression.isEmpty());
    QVERIFY2(error.startsWith(QStringLiteral("Filtre invalide : ")), qPrintable(error));
    for (const QString &mention : mentions)
        QVERIFY2(error.contains(mention), qPrintable(error));
    // A filter that failed must not show every row.
    QVERIFY(!matchesRow(expression, {{"choix", true}, {"despo", true}, {"qtt", 1}}));
}

void TestFilterExpression::emptyFilterMatchesEverything()
{
    // A default-constructed expression is valid and empty, and matches even a row without fields.
    const FilterExpression none;
    QVERIFY(none.isValid());
    QVERIFY(none.isEmpty());
    QVERIFY(matchesRow(none, {}));

    // The error string is preset so the test can show that parsing a blank filter clears it.
    QString error = QStringLiteral("stale");
    const FilterExpression blank =
        FilterExpression::parse(QStringLiteral("  "), resolve, QLocale("fr_FR"), &error);
    QVERIFY(blank.isValid());
    QVERIFY(blank.isEmpty());
    QVERIFY(error.isEmpty());
    QVERIFY(matchesRow(blank, row("choix", false)));
}

void TestFilterExpression::literalHelpers()
{
    // quoteLiteral wraps the value in quotes and doubles the quotes inside it. An empty value
    // gives ''.
    QCOMPARE(data::quoteLiteral(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    QCOMPARE(data::quoteLiteral(QString()), QStringLiteral("''"));
    QCOMPARE(data::dateLiteral(QDate(2018, 3, 1)), QStringLiteral("'01/03/2018'"));
    // The same literal reads back whatever the interface language.
    for (const char *name : {"fr_FR", "ar_DZ", "en_US"}) {
        // 4 March 2018 is written as '04/03/2018'. Under en_US that could be read as 3 April, so
        // the loop checks that the literal still selects 4 March. The error pointer is left out
        // here.
        const FilterExpression filter = FilterExpression::parse(
            "DAT_charg = " + data::dateLiteral(QDate(2018, 3, 4)), resolve, QLocale(name));
        QVERIFY2(matchesRow(filter, row("DAT_charg", QDate(2018, 3, 4))), name);
    }
}

// QTEST_GUILESS_MAIN creates a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class sits in this .cpp.
QTEST_GUILESS_MAIN(TestFilterExpression)
#include "tst_filterexpression.moc"
