// Every shipped document on hard data, in both languages: each value as long as its column
// holds, lists over several sheets, amounts near what the columns and the words can take.
// A document passes when no text is cut, every sheet carries its headings and "Feuille n sur
// m", amounts are written as the interface writes them, and the PDF's text layer gives back
// what was printed (the Arabic labels as written, compared in NFC).
#include "documentfunctions.h"
#include "expression.h"
#include "render.h"
#include "reportjob.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace reports;

namespace {

// What a column holds, and how long it may be.
enum class Kind { Words, Digits, Money, Date, Count, Yes, Picture, Code, Fixed };
// A column of a generated data set: its name as the template refers to it, the kind of value that
// fills it, and, depending on the kind, a length or a largest value. fixed is the value returned
// for Kind::Fixed.
struct Column
{
    const char *name;
    Kind kind;
    double size = 0; // characters for texts, the largest value for numbers
    QVariant fixed = QVariant();
};

// Builds a text of exactly size characters. Digits cycle from the row number, so size 4 on row 2
// gives "2345". Other kinds repeat the Latin or Arabic sample and cut it at size, and size 0 gives
// an empty string.
QString filler(bool arabic, Kind kind, int size, int row)
{
    if (kind == Kind::Digits) {
        QString s;
        for (int i = 0; i < size; ++i)
            s += QChar(u'0' + (i + row) % 10);
        return s;
    }
    // the widths of the letters of each script, words and blanks as they come in names
    static const QString latin = QStringLiteral("ÉTABLISSEMENT MOHAMMEDI WAHRANI DE LOCATION ");
    static const QString arab = QStringLiteral("مؤسسة المحمدي الوهراني لكراء السيارات ");
    const QString &base = arabic ? arab : latin;
    QString s;
    while (s.size() < size)
        s += base;
    s.truncate(size);
    return s;
}

// Collects the generated data sets for one document. owned keeps them alive as long as the Data
// object, and sets holds the same pointers, in the order added, for the preparation.
class Data
{
public:
    Data(bool arabic)
        : arabic(arabic)
    {}
    bool arabic;
    // Values here replace the generated value of that column in every row of every set, whatever
    // its kind.
    QHash<QString, QVariant> fixed; // by column name, for every row
    std::vector<std::unique_ptr<MemoryDataSet>> owned;
    QList<const ReportDataSet *> sets;

    // `rows` rows; every `groupEvery` rows the Code columns take their next value.
    MemoryDataSet &add(const QString &name, const std::vector<Column> &columns, int rows = 1,
                       int groupEvery = 0)
    {
        QStringList names;
        for (const Column &c : columns)
            names << QString::fromLatin1(c.name);
        auto set = std::make_unique<MemoryDataSet>(name, names);
        for (int r = 0; r < rows; ++r) {
            QVector<QVariant> row;
            for (const Column &c : columns)
                row << value(c, r, groupEvery ? r / groupEvery : r);
            set->addRow(row);
        }
        // The raw pointer is taken before the move. It stays valid because moving the unique_ptr
        // leaves the set it owns where it is.
        sets << set.get();
        owned.push_back(std::move(set));
        return *owned.back();
    }

    QVariant value(const Column &c, int row, int group) const
    {
        // A fixed value wins over every kind, so a test can force one column, such as the fuel, to
        // a chosen word.
        if (fixed.contains(QLatin1String(c.name)))
            return fixed.value(QLatin1String(c.name));
        switch (c.kind) {
        case Kind::Words:
            return filler(arabic, c.kind, int(c.size), row);
        case Kind::Digits:
            return filler(arabic, c.kind, int(c.size), row);
        case Kind::Code:
            // A five-digit, zero-padded group number followed by "-119". Group 0 gives
            // "00001-119", so all rows of one group share a code.
            return QStringLiteral("%1-%2").arg(group + 1, 5, 10, QLatin1Char('0')).arg(119, 3);
        // Row 0 gives 27190.0, whose printed form documents() later looks for. Row 1 of a kAmount
        // column gives 999999999998.
        case Kind::Money:
            // the first row an ordinary amount, the others as large as the column holds
            return row == 0 ? 27190.0 : c.size - row;
        case Kind::Count:
            // Count columns hold their size on every row, for example 99999 days.
            return qlonglong(c.size);
        case Kind::Date:
            // Dates count back one day per row from 2024-12-31, so row 2 is 2024-12-29.
            return QDate(2024, 12, 31).addDays(-row);
        case Kind::Yes:
            return true;
        case Kind::Picture:
            // Pictures are left as a null value.
            return QVariant();
        case Kind::Fixed:
            return c.fixed;
        }
        return QVariant();
    }
};

// One shared list of agency columns, built on the first call. fill adds it as Agence for every
// document, and again as Agance for the liste_cons templates other than liste_consomation.fr3.
const std::vector<Column> &agencyColumns()
{
    static const std::vector<Column> columns = {
        {"nom_com", Kind::Words, 40},  {"NOM_com1", Kind::Words, 30}, {"NOM", Kind::Words, 25},
        {"PREN", Kind::Words, 25},     {"ADR", Kind::Words, 100},     {"NIS", Kind::Digits, 15},
        {"RC", Kind::Digits, 12},      {"N_artr", Kind::Digits, 11},  {"cod_act", Kind::Digits, 6},
        {"Lib_act", Kind::Words, 200}, {"NIF", Kind::Digits, 15},     {"ccp", Kind::Digits, 22},
        {"Agenc", Kind::Words, 10},    {"TEL", Kind::Digits, 13},     {"MOB", Kind::Digits, 15},
        {"MOB1", Kind::Digits, 15},    {"FAX", Kind::Digits, 15},     {"log", Kind::Picture},
        {"log1", Kind::Picture},       {"WILAYA", Kind::Words, 30}};
    return columns;
}

// Money as the columns hold it: whole dinars of 18 digits at most; sums of many rows.
constexpr double kLong = 2147483647;       // long columns (prices of the price list)
// kLong is the largest 32-bit signed integer and kAmount is twelve nines. Money columns sized with
// them hold values one less per row below that limit.
constexpr double kAmount = 999999999999.0; // amounts of contracts and costs
// Column lists shared by both contracts: the driver goes in its own set, while the vehicle and
// trip columns are appended to the contract's own columns.
const std::vector<Column> kDriver = {
    {"nom_che", Kind::Words, 50},      {"pre_che", Kind::Words, 50},
    {"dat_che", Kind::Digits, 10},     {"lei_che", Kind::Words, 50},
    {"adr", Kind::Words, 50},          {"num_per_che", Kind::Digits, 15},
    {"dat_per_che", Kind::Digits, 10}, {"dai_per_che", Kind::Words, 50},
    {"tel_che", Kind::Digits, 12}};
const std::vector<Column> kVehicle = {{"mode", Kind::Words, 50},   {"type", Kind::Words, 25},
                                      {"coul", Kind::Words, 25},   {"carb", Kind::Words, 15},
                                      {"n_sha", Kind::Digits, 25}, {"PHOTO", Kind::Picture}};
const std::vector<Column> kTrip = {{"lie_deb", Kind::Words, 25},
                                   {"lie_fin", Kind::Words, 25},
                                   {"jou_deb", Kind::Date},
                                   {"jou_fin", Kind::Date},
                                   {"heu_deb", Kind::Digits, 5},
                                   {"heu_fin", Kind::Digits, 5},
                                   {"joure", Kind::Count, 99999},
                                   {"mon_loc", Kind::Money, kAmount},
                                   {"Tot_loc", Kind::Money, kAmount},
                                   {"dat_con", Kind::Date},
                                   {"kelo_dem", Kind::Count, 9999999},
                                   {"cod_cont", Kind::Digits, 8},
                                   {"cau_mon", Kind::Money, kAmount},
                                   {"cau_for", Kind::Words, 20}};

// Joins two column lists. a is taken by value, so a copy of the left operand is extended and
// returned, leaving the named lists unchanged.
std::vector<Column> operator+(std::vector<Column> a, const std::vector<Column> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The data each template is printed with, and the variant the program selects.
Variant fill(const QString &name, Data &d)
{
    // Every document gets the single-row Agence set first, whatever its name, including names that
    // reach the final return.
    d.add(QStringLiteral("Agence"), agencyColumns());
    const bool ar = d.arabic;
    // Each branch adds the sets that template reads and returns its variant. The first matching
    // test wins, so the order of the tests below matters.
    if (name == QLatin1String("Contrat.fr3")) {
        d.add(QStringLiteral("Cont"), std::vector<Column>{{"contrat_cli.mate", Kind::Digits, 15},
                                                          {"nom", Kind::Words, 30},
                                                          {"prenom", Kind::Words, 30},
                                                          {"dat_nai", Kind::Words, 50},
                                                          {"lie_nai", Kind::Words, 50},
                                                          {"adre", Kind::Words, 50},
                                                          {"tel_mai", Kind::Digits, 15},
                                                          {"gsm", Kind::Digits, 15},
                                                          {"gsm1", Kind::Digits, 15},
                                                          {"num_pas", Kind::Digits, 15},
                                                          {"dat_pas", Kind::Date},
                                                          {"dai_pas", Kind::Words, 50},
                                                          {"num_per", Kind::Digits, 15},
                                                          {"dat_per", Kind::Date},
                                                          {"Dair_per", Kind::Words, 50},
                                                          {"Type_per", Kind::Words, 15},
                                                          {"num_cart", Kind::Digits, 50},
                                                          {"dat_cart", Kind::Date},
                                                          {"dair_cart", Kind::Words, 50},
                                                          {"contrat_cli.obs", Kind::Picture}} +
                                          kVehicle + kTrip);
        d.add(QStringLiteral("Cheff"), kDriver);
        return Variant::script(QStringLiteral("begin memo3.visible:=false;end."));
    }
    if (name == QLatin1String("Contrat_soc.fr3")) {
        d.add(QStringLiteral("Contrat"), std::vector<Column>{{"contrat_soc.mate", Kind::Digits, 15},
                                                             {"nom_soc", Kind::Words, 100},
                                                             {"res_soc", Kind::Words, 50},
                                                             {"mat_soc", Kind::Digits, 100},
                                                             {"adr_soc", Kind::Words, 60},
                                                             {"RC", Kind::Digits, 15},
                                                             {"TEL", Kind::Digits, 12},
                                                             {"FAX", Kind::Digits, 12},
                                                             {"contrat_soc.obs", Kind::Picture}} +
                                             kVehicle + kTrip);
        d.add(QStringLiteral("Cheff"), kDriver);
        return Variant::script(QStringLiteral("begin memo6.visible:=false; end."));
    }
    if (name == QLatin1String("Facture.fr3")) {
        // 45 lines, the total just under what the words can write
        const int lines = 45;
        // price × days × lines × 1.19 = 17777777 × 999 × 45 × 1.19 ≈ 951 047 958 391.65. Both the
        // TTC column and the amount in words are built from this value.
        const double price = 17777777, days = 999;
        const double ttc = price * days * lines * 1.19;
        // The amount in words comes from the registered MontantEnLettres function, in the
        // document's language. This runs after initTestCase has called registerDocumentFunctions.
        const QVariant words =
            findFunction(QStringLiteral("MontantEnLettres"))
                ->body({ttc, ar ? QStringLiteral("AR") : QStringLiteral("FR")}, FunctionEnv());
        // 45 rows with groupEvery 45. The totals, the VAT and the words are Fixed and so identical
        // on every line, and the VAT is 19 % of tot_ht.
        d.add(QStringLiteral("facte"),
              {{"cod_fac", Kind::Digits, 7},
               {"date_fac", Kind::Date},
               {"mate", Kind::Digits, 15},
               {"lib_veh", Kind::Words, 50},
               {"PU", Kind::Count, price},
               {"jeur", Kind::Count, days},
               {"total", Kind::Count, price * days},
               {"taux", Kind::Count, 19},
               {"tot_ht", Kind::Count, price * days * lines},
               {"tot_tva", Kind::Fixed, 0, price * days * lines * 0.19},
               {"tot_ttc", Kind::Fixed, 0, ttc},
               {"letre", Kind::Fixed, 0, words}},
              lines, lines);
        d.add(QStringLiteral("fcllient"), {{"cod_cli", Kind::Digits, 6},
                                           {"nom", Kind::Words, 30},
                                           {"prenom", Kind::Words, 30},
                                           {"adre", Kind::Words, 50},
                                           {"gsm", Kind::Digits, 15}});
        d.add(QStringLiteral("socite"), {{"nom_soc", Kind::Words, 100},
                                         {"adr_soc", Kind::Words, 60},
                                         {"RC", Kind::Digits, 15},
                                         {"nif", Kind::Digits, 20},
                                         {"mat_soc", Kind::Digits, 100}});
        return Variant::hidePage(2);
    }
    if (name == QLatin1String("facture_proforma.fr3")) {
        // 40 lines whose Money columns, after the ordinary first row, sit just below their largest
        // values.
        d.add(QStringLiteral("base.Facure_pro"),
              {{"nom_mat", Kind::Words, 50},
               {"mate", Kind::Digits, 15},
               {"qtt", Kind::Count, 99},
               {"PU", Kind::Count, 99999999},
               {"jeur", Kind::Count, 999},
               {"tot", Kind::Money, 9890109901.0},
               {"taux", Kind::Count, 17},
               {"tot_ht", Kind::Money, kAmount},
               {"tot_tva", Kind::Money, kAmount * 0.17},
               {"tot_ttc", Kind::Money, kAmount * 1.17}},
              40);
        d.add(QStringLiteral("fac_so_m"),
              {{"Nom_soc", Kind::Words, 100}, {"Adr", Kind::Words, 50}});
        return Variant::hidePage(2);
    }
    if (name == QLatin1String("Tarif.fr3")) {
        // 40 price rows with 400-character remarks and prices just below kLong.
        d.add(QStringLiteral("Tarif"),
              {{"mode", Kind::Words, 50},
               {"JOU", Kind::Money, kLong},
               {"SEM", Kind::Money, kLong},
               {"MOI", Kind::Money, kLong},
               {"ANS", Kind::Money, kLong},
               {"OBS", Kind::Words, 400}},
              40);
        return Variant::none();
    }
    if (name == QLatin1String("liste_DECHARGE.fr3")) {
        // 150 discharge rows in groups of 50, so CHARGE takes three codes, from 00001-119 to
        // 00003-119.
        d.add(QStringLiteral("dCharge"),
              {{"CHARGE", Kind::Code},
               {"DAT_charg", Kind::Date},
               {"MONTANT", Kind::Money, kAmount},
               {"obs", Kind::Words, 60}},
              150, 50);
        d.add(QStringLiteral("MemData1"), {{"DAT1", Kind::Date}, {"DAT2", Kind::Date}});
        return Variant::none();
    }
    // liste_consomation.fr3 also starts with liste_cons, so it is picked out first. The other
    // liste_cons templates take the repair data below.
    if (name.startsWith(QLatin1String("liste_cons"))) {
        if (name == QLatin1String("liste_consomation.fr3")) {
            d.add(QStringLiteral("Conso1"),
                  {{"cod_mat", Kind::Digits, 15},
                   {"nom_voi", Kind::Words, 50},
                   {"typ_con", Kind::Words, 60},
                   {"dat_con", Kind::Date},
                   {"pri_con", Kind::Money, kAmount},
                   {"da_d", Kind::Date},
                   {"da_f", Kind::Date}},
                  80);
            // cli1 and soc get the same six columns and 80 rows each.
            for (const char *set : {"cli1", "soc"})
                d.add(QString::fromLatin1(set),
                      {{"cod_cont", Kind::Digits, 8},
                       {"cod_cli", Kind::Digits, 6},
                       {"cod_soc", Kind::Digits, 6},
                       {"jou_deb", Kind::Date},
                       {"jou_fin", Kind::Date},
                       {"tot_loc", Kind::Money, kAmount}},
                      80);
            return Variant::none();
        }
        // These lists read the agency from a second set named Agance, with the same columns as
        // Agence.
        d.add(QStringLiteral("Agance"), agencyColumns());
        // 150 repairs in groups of 60: rows 0–59, 60–119 and 120–149 each share one vehicle code.
        d.add(QStringLiteral("Reparation"),
              {{"cod_mat", Kind::Code},
               {"mode", Kind::Words, 50},
               {"typ_con", Kind::Words, 60},
               {"dat_con", Kind::Date},
               {"pri_con", Kind::Money, kAmount},
               {"da1", Kind::Date},
               {"da2", Kind::Date}},
              150, 60);
        return Variant::none();
    }
    // Tested before the liste_contra_ prefix below, which would otherwise match this name.
    if (name == QLatin1String("liste_contra_client.fr3")) {
        d.add(QStringLiteral("contrat_cli1"),
              {{"cod_cont", Kind::Digits, 8},
               {"jou_deb", Kind::Date},
               {"jou_fin", Kind::Date},
               {"mon_loc", Kind::Money, kAmount},
               {"Tot_loc", Kind::Money, kAmount},
               {"mont_rota", Kind::Money, kLong}},
              100);
        // prenom has size 0 and so is always an empty string, while nom carries 100 characters.
        d.add(QStringLiteral("client"), {{"cod_cli", Kind::Digits, 6},
                                         {"nom", Kind::Words, 100},
                                         {"prenom", Kind::Words, 0},
                                         {"adre", Kind::Words, 60},
                                         {"societe", Kind::Yes}});
        return Variant::none();
    }
    if (name.startsWith(QLatin1String("liste_contra_"))) {
        // Columns shared by the person and company contract sets. Each set extends them with its
        // own name columns and is filled with 70 rows.
        const std::vector<Column> common = {
            {"cod_cont", Kind::Digits, 8},     {"vehicule.mate", Kind::Digits, 15},
            {"mode", Kind::Words, 50},         {"joure", Kind::Count, 99999},
            {"mon_loc", Kind::Money, kAmount}, {"Tot_loc", Kind::Money, kAmount},
            {"mont_rota", Kind::Money, kLong}};
        d.add(QStringLiteral("CONTRAT"),
              common + std::vector<Column>{{"nom", Kind::Words, 30}, {"prenom", Kind::Words, 30}},
              70);
        d.add(QStringLiteral("contra_soc"),
              common +
                  std::vector<Column>{{"nom_soc", Kind::Words, 100}, {"res_soc", Kind::Words, 50}},
              70);
        d.add(QStringLiteral("Periode"), {{"da1", Kind::Date}, {"dat2", Kind::Date}});
        d.add(QStringLiteral("vehicule"), {{"mate", Kind::Digits, 15}, {"mode", Kind::Words, 50}});
        return Variant::none();
    }
    return Variant::none(); // the agency sheet and the blank forms
}

// Text reduced to its words in NFC, one blank between them: the marks the text extractor adds
// around runs of the other direction and the punctuation it moves with them are dropped.
QString words(const QString &text)
{
    // Directional marks, embeddings and isolates, plus the listed punctuation, become blanks.
    // After NFC, simplified() trims the ends and collapses whitespace, so "Total (DA) :" becomes
    // "Total DA".
    static const QRegularExpression noise(QStringLiteral(
        "[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}*:;,.،؛()«»/–—-]"));
    return QString(text)
        .replace(noise, QStringLiteral(" "))
        .normalized(QString::NormalizationForm_C)
        .simplified();
}

// The PDF's text, sheet by sheet (pdftotext ends each with a form feed).
QStringList pdfSheets(const QString &pdf)
{
    // documents() checks that pdftotext exists before calling this.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QProcess process;
    process.start(pdftotext,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // Output is read after waiting up to 60 seconds. Splitting on form feeds leaves an empty entry
    // after the final sheet.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_C)
        .split(QLatin1Char('\f'));
}

// The literal texts of a template's visible memos, without their expressions.
QStringList labelsOf(const QString &path, const Variant &variant)
{
    // On a load or variant failure, the error becomes the only label. Its words are then looked
    // for in the PDF text, so the check in documents() reports it.
    ReportTemplate t;
    QString error;
    if (!loadTemplate(path, &t, &error) || !applyVariant(t, variant, &error))
        return {error};
    QStringList out;
    for (const Page &page : t.pages)
        for (const Band &band : page.bands)
            for (const Element &e : band.elements) {
                // Only memos that remain visible after the variant, on pages that remain visible,
                // are counted.
                if (e.kind != ElementKind::Memo || !e.visible || !page.visible)
                    continue;
                for (const TextPart &part : e.parts) {
                    // Each literal goes through the same words() reduction as the PDF text, so
                    // both sides compare alike. Parts with an expression print data and are left
                    // out.
                    const QString literal = words(part.literal);
                    // a word at least; punctuation between two values is not a label
                    if (!part.expr &&
                        literal.contains(QRegularExpression(QStringLiteral("\\w\\w"))))
                        out << literal;
                }
            }
    return out;
}

} // namespace

// Checks every shipped template in both languages. initTestCase registers the document functions
// once before any row runs, because fill's Facture branch calls MontantEnLettres.
class DocumentsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerDocumentFunctions(); }
    void documents_data();
    void documents();
    void fuelInTheDocumentsLanguage_data();
    void fuelInTheDocumentsLanguage();
};

void DocumentsTest::documents_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("heading"); // an element of the column headings, or ""
    QTest::addColumn<bool>("paged");      // "Feuille n sur m" on each sheet
    // Fifteen templates in FR and AR give thirty rows, each named by language and file, for
    // example "AR Tarif.fr3".
    const QList<std::tuple<const char *, const char *, bool>> documents = {
        {"Test.fr3", "", false},
        {"Contrat_virg.fr3", "", false},
        {"Contrat_soc_vir.fr3", "", false},
        {"Contrat.fr3", "", false},
        {"Contrat_soc.fr3", "", false},
        {"Facture.fr3", "HMont1", true},
        {"facture_proforma.fr3", "HMont1", true},
        {"Tarif.fr3", "HJour", true},
        {"liste_DECHARGE.fr3", "H4", true},
        {"liste_cons.fr3", "H4", true},
        {"liste_cons_veicule.fr3", "H4", true},
        {"liste_consomation.fr3", "", true},
        {"liste_contra_client.fr3", "H4", true},
        {"liste_contra_general.fr3", "", true},
        {"liste_contra_veichule.fr3", "", true},
    };
    for (const QString &language : {QStringLiteral("FR"), QStringLiteral("AR")})
        for (const auto &[name, heading, paged] : documents)
            QTest::newRow(qPrintable(language + QLatin1Char(' ') + QLatin1String(name)))
                << language << QString::fromLatin1(name) << QString::fromLatin1(heading) << paged;
}

void DocumentsTest::documents()
{
    QFETCH(QString, language);
    QFETCH(QString, templateName);
    QFETCH(QString, heading);
    QFETCH(bool, paged);
    const bool arabic = language == QLatin1String("AR");
    QString error;
    // The template file is looked up by language under the source tree. An empty path fails the
    // row with the lookup's message.
    const QString path =
        resolveTemplatePath(QStringLiteral(AUTELIA_SOURCE_DIR), language, templateName, &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    Data data(arabic);
    const Variant variant = fill(templateName, data);
    PreparedReport report;
    PrepareOptions options;
    options.printDate = QDate(2024, 3, 5);
    QVERIFY2(prepareTemplateFile(path, variant, data.sets, &report, &error, options),
             qPrintable(error));

    // No text is cut: each memo's text fits its box at the size it is printed at.
    QStringList cut;
    // Each memo is measured with textFits at its printed style and box size. Every overflowing
    // memo is collected before failing, with its sheet, name, point size, box size and first 80
    // characters.
    for (size_t p = 0; p < report.pages.size(); ++p)
        for (const PreparedElement &e : report.pages[p].elements)
            if (e.kind == ElementKind::Memo && !textFits(e.text, e.style, e.rect.size()))
                cut << QStringLiteral("sheet %1 %2 (%3 pt, %4 x %5 mm): %6")
                           .arg(p + 1)
                           .arg(e.name)
                           .arg(e.style.size)
                           .arg(e.rect.width())
                           .arg(e.rect.height())
                           .arg(e.text.left(80));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

    // Continuation sheets carry the column headings.
    if (!heading.isEmpty())
        for (size_t p = 0; p < report.pages.size(); ++p) {
            // Each sheet, not only the first, must hold an element with the heading's name,
            // compared without case.
            bool found = false;
            for (const PreparedElement &e : report.pages[p].elements)
                found = found || e.name.compare(heading, Qt::CaseInsensitive) == 0;
            QVERIFY2(found,
                     qPrintable(QStringLiteral("sheet %1 has no %2").arg(p + 1).arg(heading)));
        }
    // The paged documents are filled so as to overflow. A single sheet means the data did not
    // reach the limits under test.
    if (paged)
        QVERIFY2(report.pages.size() > 1, "the hard data should fill more than one sheet");

    // Everything from here needs pdftotext. Without it the row is skipped, after the layout checks
    // above have already run.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("doc.pdf"));
    QVERIFY2(writePdf(report, pdf, &error), qPrintable(error));
    // AUTELIA_KEEP_PDF names a folder that receives a copy of the PDF, for example AR_Tarif.pdf.
    if (qEnvironmentVariableIsSet("AUTELIA_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("AUTELIA_KEEP_PDF") + QLatin1Char('/') + language +
                             QLatin1Char('_') + QFileInfo(templateName).baseName() +
                             QStringLiteral(".pdf"));
    const int total = int(report.pages.size());
    const QStringList sheets = pdfSheets(pdf);
    // Sheet p of total must show its page line, in Arabic or French by language. Both sides go
    // through words(), so spacing and marks added by the extractor do not matter. sheets.value
    // gives an empty string when fewer sheets came back.
    if (paged)
        for (int p = 1; p <= total; ++p) {
            const QString expected = arabic ? QStringLiteral("الصفحة %1 من %2").arg(p).arg(total)
                                            : QStringLiteral("Feuille %1 sur %2").arg(p).arg(total);
            QVERIFY2(words(sheets.value(p - 1)).contains(words(expected)),
                     qPrintable(QStringLiteral("sheet %1 lacks « %2 »").arg(p).arg(expected)));
        }

    // raw keeps the printed form for the amount check, and text is its reduced form for the label
    // words.
    const QString raw = sheets.join(QLatin1Char('\n'));
    const QString text = words(raw);
    // Every word of every label comes back as written, marks and all. (Words, not phrases: a
    // text extractor places the numbers and dashes of a right-to-left line as it likes.)
    const QStringList printed = text.split(QLatin1Char(' '));
    // A set of printed words makes each lookup an exact word match rather than a substring match.
    // Label words containing a digit are not checked.
    const QSet<QString> known(printed.begin(), printed.end());
    for (const QString &label : labelsOf(path, variant))
        for (const QString &word : label.split(QLatin1Char(' ')))
            if (!word.contains(QRegularExpression(QStringLiteral("\\d"))))
                QVERIFY2(known.contains(word),
                         qPrintable(QStringLiteral("« %1 » of « %2 » is not in the text:\n%3")
                                        .arg(word, label, text)));
    // Amounts in the interface's form: the ordinary amount of the first row.
    const QString amount = arabic ? QStringLiteral("27.190,00") : QStringLiteral("27 190,00");
    bool hasMoney = false;
    // The amount is checked only when some set has 27190.0 in its first row, which means a Money
    // column that no fixed value replaced.
    for (const ReportDataSet *set : data.sets)
        for (int c = 0; c < set->columnCount(); ++c)
            hasMoney = hasMoney || (set->rowCount() > 0 && set->value(0, c) == QVariant(27190.0));
    // Arabic writes a dot between thousands and French a blank. raw is searched instead of text
    // because words() would blank the dot and comma. NFKC turns no-break spaces into plain blanks
    // so that "27 190,00" matches.
    if (hasMoney)
        QVERIFY2(raw.normalized(QString::NormalizationForm_KC).contains(amount),
                 qPrintable(QStringLiteral("« %1 » is not in the text:\n%2").arg(amount, raw)));
}

void DocumentsTest::fuelInTheDocumentsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("printed");
    // Stored fuel words and what the contracts must print. In AR, Diesel and Gazoil print the same
    // word, and a word with no translation, such as GPL, prints unchanged.
    QTest::newRow("FR Diesel") << "FR"
                               << "Diesel"
                               << "Diesel";
    QTest::newRow("AR Diesel") << "AR"
                               << "Diesel"
                               << "مازوت";
    QTest::newRow("AR Gazoil") << "AR"
                               << "Gazoil"
                               << "مازوت";
    QTest::newRow("AR Essence") << "AR"
                                << "Essence"
                                << "بنزين";
    QTest::newRow("AR another word") << "AR"
                                     << "GPL"
                                     << "GPL";
}

// The contract shows the fuel in its own language; the stored words stay French.
void DocumentsTest::fuelInTheDocumentsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, stored);
    QFETCH(QString, printed);
    // Both contracts are checked for each row. fixed puts the stored word in carb on every vehicle
    // row, and exactly one element named Carb on the first sheet must print the expected text.
    for (const QString &name : {QStringLiteral("Contrat.fr3"), QStringLiteral("Contrat_soc.fr3")}) {
        QString error;
        const QString path =
            resolveTemplatePath(QStringLiteral(AUTELIA_SOURCE_DIR), language, name, &error);
        Data data(language == QLatin1String("AR"));
        data.fixed.insert(QStringLiteral("carb"), stored);
        const Variant variant = fill(name, data);
        PreparedReport report;
        QVERIFY2(prepareTemplateFile(path, variant, data.sets, &report, &error), qPrintable(error));
        QStringList fuel;
        for (const PreparedElement &e : report.pages.front().elements)
            if (e.name == QLatin1String("Carb"))
                fuel << e.text;
        QCOMPARE(fuel, QStringList{printed});
    }
}

QTEST_MAIN(DocumentsTest)
#include "tst_documents.moc"
