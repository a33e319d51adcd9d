// The template expression language: conditions, IIF, the functions the program registers, names
// checked before the first row, and expressions built to exhaust the stack.
#include "documentfunctions.h"
#include "engine.h"
#include "report_helpers.h"

#include <QtTest>

using namespace reports;

// Each pair of slots follows QtTest's data-driven form. The _data slot adds named rows, and QtTest
// then runs the slot of the same name once per row, reading the columns with QFETCH. initTestCase
// runs once, before all of them.
class ExpressionsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void conditions_data();
    void conditions();
    void functions_data();
    void functions();
    void unknownNames_data();
    void unknownNames();
    void syntaxErrors_data();
    void syntaxErrors();
    void hostileSizes_data();
    void hostileSizes();
};

namespace {

// One contract-like row with a value of every kind.
MemoryDataSet contract()
{
    // The columns hold one value of each kind the conditions compare: a double (prix), a qlonglong
    // (jours), a bool (choix), text (nom), a null QVariant (vide), an empty string (code), a QDate
    // (date_dep), a digit held as text (txt5) and a byte array (log), which the rows treat as a
    // picture.
    MemoryDataSet cont(QStringLiteral("Cont"), {"prix", "jours", "choix", "nom", "vide", "code",
                                                "date_dep", "txt5", "log"});
    // There is a single row, so every expression sees the same values. For example, prix * jours =
    // 3689 × 5 = 18445.
    cont.addRow({3689.0, qlonglong(5), true, "Atlas", QVariant(), "", QDate(2024, 3, 5), "5",
                 QByteArray("\x89PNG")});
    return cont;
}

QByteArray memoTemplate(const QString &text, const QString &format = QString(),
                        const QString &extraBands = QString())
{
    return QStringLiteral("<report><datapage><dataset name=\"Cont\"/></datapage><page>"
                          "<band type=\"reporttitle\" name=\"Title\" height=\"10\">\n"
                          "<memo name=\"M\" rect=\"0 0 150 6\" format=\"%1\">%2</memo></band>%3"
                          "</page></report>")
        .arg(format, text.toHtmlEscaped(), extraBands)
        .toUtf8();
}

// Holds the result of one load-and-prepare pass. ok is false both when loading and when preparing
// fails, and error then holds the message. texts holds what textsOf returns for memo M.
struct Outcome
{
    bool ok = false;
    QString error;
    QStringList texts;
};

// Loads the template under the name Facture.fr3, which every failing row expects to find in its
// message, then prepares it with the given data sets. If loading fails it returns at once, with ok
// false and no texts.
Outcome prepare(const QByteArray &xml, const QList<const ReportDataSet *> &sets)
{
    Outcome o;
    ReportTemplate t;
    if (!loadTemplateFromData(xml, QStringLiteral("Facture.fr3"), &t, &o.error))
        return o;
    PreparedReport report;
    PrepareOptions options;
    // A fixed printing date makes DateImpression() give 2024-03-05 on every run, so the expected
    // texts can spell that date out.
    options.printDate = QDate(2024, 3, 5);
    o.ok = prepareReport(t, sets, &report, &o.error, options);
    o.texts = textsOf(report, QStringLiteral("M"));
    // When preparing fails but pages remain, a marker text is added. This way the check that
    // nothing was half printed also catches leftover pages that carry no text from M.
    if (!o.ok && !report.pages.empty())
        o.texts << QStringLiteral("<pages left after a failure>");
    return o;
}

} // namespace

void ExpressionsTest::initTestCase()
{
    // This must run before any row is prepared. The rows call MontantEnLettres, FormatNombre,
    // FormatDate and DateImpression, and a name that is not known is reported as an unknown
    // function.
    registerDocumentFunctions();
}

// Each condition is printed through IIF(condition, 'oui', 'non').
void ExpressionsTest::conditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("expected");
    // Each row turns its bool into the text IIF should print, so a row only states whether its
    // condition holds.
    auto row = [](const char *name, const char *condition, bool holds) {
        QTest::newRow(name) << QString::fromUtf8(condition)
                            << (holds ? QStringLiteral("oui") : QStringLiteral("non"));
    };
    row("number greater", R"(Cont."prix" > 1000)", true);
    row("number equal, written with decimals", R"(Cont."prix" >= 3689.0)", true);
    row("number not less", R"(Cont."prix" < 3689)", false);
    // Both operators mean "differs". prix is 3689, so each side is false and so is their or.
    row("<> and != agree", R"(Cont."prix" <> 3689 or Cont."prix" != 3689)", false);
    row("text ignores case", R"(Cont."nom" = 'ATLAS')", true);
    row("text order", R"(Cont."nom" < 'b')", true);
    // choix is the bool true. The next rows expect it to equal the text 'True' and -1, but not 0.
    row("yes/no against 'True'", R"(Cont."choix" = 'True')", true);
    row("yes/no against 0", R"(Cont."choix" = 0)", false);
    row("yes/no against the old -1", R"(Cont."choix" = -1)", true);
    // The literal is read day first, giving 1 March 2024, which lies before date_dep, 5 March
    // 2024.
    row("date against dd/mm/yyyy", R"(Cont."date_dep" >= '01/03/2024')", true);
    // date_dep equals the literal, so < is false.
    row("date literal is midnight", R"(Cont."date_dep" < '2024-03-05')", false);
    // A null field compares equal to the empty text but unequal to any other text, and it is not
    // less than 5.
    row("null equals empty", R"(Cont."vide" = '')", true);
    row("null is not different from empty", R"(Cont."vide" <> '')", false);
    row("null equals no value", R"(Cont."vide" = 'x')", false);
    row("null differs from a value", R"(Cont."vide" <> 'x')", true);
    row("null is not less", R"(Cont."vide" < 5)", false);
    row("empty text equals empty", R"(Cont."code" = '')", true);
    row("two number fields", R"(Cont."prix" > Cont."jours")", true);
    // jours is the integer 5 and txt5 the text "5". The row expects them to be equal.
    row("number field against text field compares text", R"(Cont."jours" = Cont."txt5")", true);
    // 3689 × 5 = 18445, so the equality holds.
    row("arithmetic inside", R"(Cont."prix" * Cont."jours" = 18445)", true);
    row("and, not", R"(Cont."jours" = 5 and not Cont."prix" < 100)", true);
    row("or", R"(Cont."jours" = 4 OR Cont."nom" = 'atlas')", true);
    // Inside the parentheses jours = 5 is true, so the or is true and not turns it into false.
    row("not over parentheses", R"(not (Cont."jours" = 5 or Cont."prix" = 0))", false);
    // (false and false) or true; with `or` binding tighter it would be false
    row("and binds tighter than or",
        R"(Cont."jours" = 4 and Cont."prix" = 0 or Cont."nom" = 'atlas')", true);
    // A field alone works as a condition: it is true for the bool choix and false for the null
    // vide.
    row("a field read as a condition", R"(Cont."choix")", true);
    row("null read as a condition", R"(Cont."vide")", false);
    // the branch not taken is never computed, so its error cannot stop the print
    row("IIF evaluates only its branch",
        R"(IIF(Cont."jours" = 5, 1, MontantEnLettres(1000000000000000, 'FR')) = 1)", true);
}

void ExpressionsTest::conditions()
{
    QFETCH(QString, condition);
    QFETCH(QString, expected);
    const MemoryDataSet cont = contract();
    // Wrapping the condition in IIF turns its truth into the text 'oui' or 'non'. The title band
    // prints once, so exactly one text is expected.
    const Outcome o = prepare(memoTemplate("[IIF(" + condition + ", 'oui', 'non')]"), {&cont});
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.texts, QStringList{expected});
}

void ExpressionsTest::functions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // 3689 × 5 = 18445, written in French words and followed by DA.
    QTest::newRow("amount in French words")
        << R"([MontantEnLettres(Cont."prix" * Cont."jours", 'FR')])"
        << ""
        << "DIX-HUIT MILLE QUATRE CENTS QUARANTE-CINQ DA";
    // The same 18445, written in Arabic words.
    QTest::newRow("amount in Arabic words")
        << R"([MontantEnLettres(Cont."prix" * Cont."jours", 'AR')])"
        << ""
        << "ثمانية عشر ألف وأربعمائة و خمسة وأربعون دينار جزائري";
    // Function and language names match in any case. 7.05 gives 7 in words and the hundredths as
    // the two digits 05.
    QTest::newRow("cents, names without regard to case") << "[montantenlettres(7.05, 'fr')]"
                                                         << ""
                                                         << "SEPT DA et 05 Centimes";
    // A null amount gives an empty text rather than zero in words.
    QTest::newRow("no amount, no words") << R"([MontantEnLettres(Cont."vide", 'FR')])"
                                         << ""
                                         << "";
    // The picture groups thousands with a comma and keeps two decimals, so 3689 prints as
    // 3,689.00.
    QTest::newRow("number picture") << R"([FormatNombre(Cont."prix", '#,##0.00')] DA)"
                                    << ""
                                    << "3,689.00 DA";
    // In this picture mm stands for the month, so 2024-03-05 prints as 05.03.2024.
    QTest::newRow("date picture") << R"([FormatDate(Cont."date_dep", 'dd.mm.yyyy')])"
                                  << ""
                                  << "05.03.2024";
    QTest::newRow("printing date") << "Le [FormatDate(DateImpression(), 'yyyy.mm.dd')]"
                                   << ""
                                   << "Le 2024.03.05";
    // Without FormatDate, the memo's own format attribute shapes the date value.
    QTest::newRow("printing date with the memo's format") << "[DateImpression()]"
                                                          << "dd/mm/yyyy"
                                                          << "05/03/2024";
    // jours is 5, which is greater than 3, so IIF yields prix. The memo format then prints 3689 as
    // 3,689.00, which shows that the format reaches the value IIF returns.
    QTest::newRow("IIF result takes the format") << R"([IIF(Cont."jours" > 3, Cont."prix", 0)])"
                                                 << "#,##0.00"
                                                 << "3,689.00";
}

void ExpressionsTest::functions()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    const MemoryDataSet cont = contract();
    const Outcome o = prepare(memoTemplate(text, format), {&cont});
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.texts, QStringList{expected});
}

// A misspelt name never prints as empty or 0.00: the print stops and says where.
void ExpressionsTest::unknownNames_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("expected"); // parts of the message; empty: the print succeeds

    const QString where = QStringLiteral("élément « M » (ligne 2)");
    QTest::newRow("misspelt field")
        << memoTemplate(R"(Total : [Cont."prixx"])")
        << QStringList{where, R"(expression « Cont."prixx" »)",
                       "champ inconnu « prixx » dans le jeu de données « Cont »"};
    // The format attribute does not hide the misspelt field: the print still stops.
    QTest::newRow("misspelt field in arithmetic with a format")
        << memoTemplate(R"([Cont."prix" * Cont."jour"])", "0.00")
        << QStringList{where, "champ inconnu « jour »"};
    QTest::newRow("misspelt data set") << memoTemplate(R"([Contt."prix"])")
                                       << QStringList{where, "jeu de données inconnu « Contt »"};
    // The message quotes the start of the expression, so "MontantEnLetres(Cont." is expected in
    // it.
    QTest::newRow("misspelt function")
        << memoTemplate(R"([MontantEnLetres(Cont."prix", 'FR')])")
        << QStringList{where, "MontantEnLetres(Cont.", "fonction inconnue « MontantEnLetres »"};
    // MontantEnLettres takes two arguments. Calling it with one is refused, and the message states
    // both counts.
    QTest::newRow("function given too few arguments")
        << memoTemplate(R"([MontantEnLettres(Cont."prix")])")
        << QStringList{where, "MontantEnLettres attend 2 argument(s), 1 donné(s)"};
    QTest::newRow("language neither FR nor AR")
        << memoTemplate(R"([MontantEnLettres(Cont."prix", 'EN')])")
        << QStringList{where, "langue « EN » inconnue"};
    QTest::newRow("unknown number picture")
        << memoTemplate(R"([FormatNombre(Cont."prix", '#.#x')])")
        << QStringList{where, "image de nombre inconnue"};
    // The group header's condition is checked even though memo M is plain text, and the message
    // names band G instead of an element. The condition carries &quot; because extraBands is
    // inserted unescaped.
    QTest::newRow("misspelt field in a group condition")
        << memoTemplate(
               "x", QString(),
               R"(<band type="groupheader" name="G" height="5" condition="Cont.&quot;nomm&quot;"/>)"
               R"(<band type="masterdata" name="D" dataset="Cont" height="5"/>)")
        << QStringList{"bande « G »", "champ inconnu « nomm »"};
    // The data band names Cnt, which is not among the data sets handed to prepare.
    QTest::newRow("misspelt data band set")
        << memoTemplate("x", QString(),
                        R"(<band type="masterdata" name="D" dataset="Cnt" height="5"/>)")
        << QStringList{"bande « D »", "aucun jeu de données nommé « Cnt »"};
    // A picture's field is checked the same way. Here logo is not the column log, and the message
    // names element Logo.
    QTest::newRow("misspelt picture field")
        << memoTemplate(
               "x", QString(),
               R"(<band type="summary" name="S" height="5">)"
               R"(<picture name="Logo" rect="0 0 5 5" field="Cont.&quot;logo&quot;"/></band>)")
        << QStringList{"élément « Logo »", "champ inconnu « logo »"};
    // This row has no memo. The template declares facte beside Cont, but prepare receives only
    // Cont.
    QTest::newRow("declared data set not handed")
        << QByteArray("<report><datapage><dataset name=\"Cont\"/><dataset name=\"facte\"/>"
                      "</datapage><page/></report>")
        << QStringList{"« facte » déclaré par le modèle n'a pas été fourni"};
    // 'demain' cannot be read as a date, so comparing date_dep with it stops the print.
    QTest::newRow("date compared with a word")
        << memoTemplate(R"([IIF(Cont."date_dep" > 'demain', 1, 2)])")
        << QStringList{"Facture.fr3", "expression « IIF(Cont.", "« demain » n'est pas une date"};
    // log holds a byte array, which counts as a picture.
    QTest::newRow("a picture is not compared")
        << memoTemplate(R"([IIF(Cont."log" = 'x', 1, 2)])")
        << QStringList{"une image ne peut pas être comparée"};
    // Memo H is hidden and names Nope, a data set that does not exist, yet the print must succeed.
    // This template declares no data set at all.
    QTest::newRow("a hidden element is not checked")
        << QStringLiteral(
               "<report><page><band type=\"reporttitle\" height=\"10\">"
               "<memo name=\"M\" rect=\"0 0 50 6\">ok</memo>"
               "<memo name=\"H\" rect=\"0 0 50 6\" visible=\"false\">[Nope.&quot;x&quot;]"
               "</memo></band></page></report>")
               .toUtf8()
        << QStringList();
}

void ExpressionsTest::unknownNames()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, expected);
    const MemoryDataSet cont = contract();
    const Outcome o = prepare(xml, {&cont});
    // An empty list of expected parts marks a row that must print.
    if (expected.isEmpty()) {
        QVERIFY2(o.ok, qPrintable(o.error));
        return;
    }
    QVERIFY(!o.ok);
    QVERIFY2(o.texts.isEmpty(), qPrintable(o.texts.join('|'))); // nothing half printed
    // Every failure names the file name that prepare gives to loadTemplateFromData.
    QVERIFY2(o.error.contains("Facture.fr3"), qPrintable(o.error));
    for (const QString &part : expected)
        QVERIFY2(o.error.contains(part), qPrintable(o.error + "\n  lacks: " + part));
}

void ExpressionsTest::syntaxErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("two comparisons in a row") << "[1 < 2 < 3]"
                                              << "deux comparaisons";
    QTest::newRow("IIF with two arguments") << "[IIF(1 = 1, 2)]"
                                            << "IIF attend trois arguments";
    QTest::newRow("aggregate inside an aggregate")
        << R"([SUM(SUM(Cont."prix"))])"
        << "SUM ne peut pas figurer dans un autre agrégat";
    QTest::newRow("missing closing parenthesis") << "[IIF(1 = 1, 2, 3]"
                                                 << "« , » ou « ) » attendu";
    QTest::newRow("and without a right side") << "[1 = 1 and]"
                                              << "expression incomplète";
    QTest::newRow("dotted function name") << "[Cont.prix(1)]"
                                          << "nom de fonction invalide";
}

void ExpressionsTest::syntaxErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    ReportTemplate t;
    QString message;
    QVERIFY(!loadTemplateFromData(memoTemplate(text), "Facture.fr3", &t, &message));
    QVERIFY2(message.contains("ligne 2"), qPrintable(message));
    QVERIFY2(message.contains(error), qPrintable(message));
}

// Sizes a hostile or broken template may carry: deep nesting is refused with a message, long
// flat chains are computed. Neither may exhaust the stack when parsed, evaluated or freed.
void ExpressionsTest::hostileSizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // printed text, or part of the error
    QTest::addColumn<bool>("loads");
    // deep is the nesting depth of the rows that must be refused, and terms is the length of the
    // flat chains that must be computed.
    const int deep = 15000;
    const int terms = 35000;
    // 15000 "(" characters, then 1, then 15000 ")" characters.
    QTest::newRow("nested parentheses")
        << "[" + QString("(").repeated(deep) + "1" + QString(")").repeated(deep) + "]"
        << "expression trop imbriquée" << false;
    // The memo text is itself 15000 brackets deep, with no outer bracket added.
    QTest::newRow("nested brackets")
        << QString("[").repeated(deep) + "1" + QString("]").repeated(deep)
        << "expression trop imbriquée" << false;
    // Each sign applies to the next one, so 15000 signs nest as deeply as 15000 parentheses.
    QTest::newRow("chain of signs") << "[" + QString("-").repeated(deep) + "1]"
                                    << "expression trop imbriquée" << false;
    QTest::newRow("chain of not") << "[" + QString("not ").repeated(deep) + "1]"
                                  << "expression trop imbriquée" << false;
    // The second argument of each IIF is the next IIF: IIF(1, IIF(1, … 1, 0), 0).
    QTest::newRow("nested calls") << "[" + QString("IIF(1, ").repeated(deep) + "1" +
                                         QString(", 0)").repeated(deep) + "]"
                                  << "expression trop imbriquée" << false;
    QStringList ones;
    for (int i = 0; i < terms; ++i)
        ones << QStringLiteral("1");
    // 35000 ones added together give 35000, printed as "35000".
    QTest::newRow("long sum") << "[" + ones.join(" + ") + "]" << QString::number(terms) << true;
    QTest::newRow("long product") << "[" + ones.join("*") + "]"
                                  << "1" << true;
    // The join puts " = 1 and " between the ones, and the final " = 1" completes the last term.
    // That gives 35000 comparisons of 1 = 1, all true, so IIF prints oui.
    QTest::newRow("long and") << "[IIF(" + ones.join(" = 1 and ") + " = 1, 'oui', 'non')]"
                              << "oui" << true;
    // Forty levels stay under the limit, and the inner 2 is printed.
    QTest::newRow("deep but allowed")
        << "[" + QString("(").repeated(40) + "2" + QString(")").repeated(40) + "]"
        << "2" << true;
}

void ExpressionsTest::hostileSizes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, loads);
    const MemoryDataSet cont = contract();
    const Outcome o = prepare(memoTemplate(text), {&cont});
    if (!loads) {
        QVERIFY(!o.ok);
        // Only the first 300 characters are printed when the check fails, since the message may
        // quote the expression.
        QVERIFY2(o.error.contains(expected), qPrintable(o.error.left(300)));
        // Every refused expression here is at least 15000 characters long, yet the message must
        // stay under 1000.
        QVERIFY2(o.error.size() < 1000, "the message quotes the expression only in part");
        return;
    }
    QVERIFY2(o.ok, qPrintable(o.error.left(300)));
    // The title band prints once, so one text is expected.
    QCOMPARE(o.texts, QStringList{expected});
}

QTEST_MAIN(ExpressionsTest)
#include "tst_expressions.moc"
