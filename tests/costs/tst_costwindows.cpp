// The cost windows driven through their widgets, with scripted answers; prints inspected as
// prepared pages from the templates of both languages.

#include "window_fixture.h"

#include "costs/charts.h"
#include "costs/comparisonwindow.h"
#include "costs/expensewindow.h"
#include "costs/runningcostswindow.h"
#include "costs/statisticswindow.h"
#include "data/reportadapter.h"
#include "reports/printing.h"
#include "reports/reportdata.h"
#include "widgets/datagrid.h"
#include "widgets/editors.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Texts of the elements of that name, in page order, without the isolates that keep a value's
// own direction inside Arabic text.
QStringList texts(const reports::PreparedReport &report, const QString &name)
{
    // Element names are compared without regard to case. Elements are read page by page, each
    // page's elements in order. A name that no page carries gives an empty list, so value(0) on it
    // yields an empty string.
    QStringList out;
    for (const reports::PreparedPage &page : report.pages)
        for (const reports::PreparedElement &e : page.elements)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                out << QString(e.text).remove(QChar(0x2068)).remove(QChar(0x2069));
    return out;
}

widgets::NullableDateEdit *dateEdit(const QWidget *w, const char *name)
{
    // qFatal stops the whole run instead of handing back null, so every caller dereferences the
    // result directly.
    auto *e =
        qobject_cast<widgets::NullableDateEdit *>(testwin::widget(w, QString::fromLatin1(name)));
    if (!e)
        qFatal("%s is not a date edit", name);
    return e;
}

// Both registrations are shared by addFleet and the tests that match rows, footers and chart
// categories against them.
const QString carA = QStringLiteral("00123-115-16");
const QString carB = QStringLiteral("00456-118-16");

} // namespace

// QtTest calls init before each slot and cleanup after it, so every test starts from a fresh
// fixture with French texts and an empty list of previewed reports.
class TestCostWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void expenseEntryAndNumbers();
    void expenseKinds();
    void expenseFilterAndPrint_data();
    void expenseFilterAndPrint();
    void twoCostsInARow();
    void searchFindingNothing();
    // This reuses the French and Arabic rows, so printOneVehicle runs once per language like
    // expenseFilterAndPrint.
    void printOneVehicle_data() { expenseFilterAndPrint_data(); }
    void printOneVehicle();
    void groupedList();
    void comparison();
    void comparisonWithoutCost();
    void statistics();

private:
    void useLanguage(const QString &code);
    void addFleet();
    // Opens the module and hands the agency row to every template, as the main window does.
    void openBase();
    // The fixture holds the test data file, the open base and the scripted answers:
    // prompts.answers for yes/no questions, prompts.files for file dialogs, and prompts.asked for
    // every question put.
    testwin::WindowFixture fx;
    // Each report handed to the preview handler, in the order printed; tests read the first or
    // last one.
    QList<reports::PreparedReport> shown;
    // This is owned by the test while the global registration points at it, so cleanup unregisters
    // it before freeing it.
    std::unique_ptr<data::DataSetReport> agence;
};

void TestCostWindows::init()
{
    QVERIFY(fx.setUp());
    shown.clear();
    // Prepared reports are collected here instead of being shown in a preview window, so prints
    // can be checked without a user.
    reports::setPreviewHandler([this](const reports::PreparedReport &r) { shown << r; });
    useLanguage(QStringLiteral("FR"));
}

void TestCostWindows::cleanup()
{
    // The handler is cleared and the global data set unregistered before the unique_ptr frees it.
    // The locales go back to French, because a test may have switched them to Arabic through
    // useLanguage.
    reports::setPreviewHandler({});
    if (agence)
        reports::unregisterGlobalDataSet(agence.get());
    agence.reset();
    fx.tearDown();
    data::DataSet::setDisplayLocale(QLocale(QStringLiteral("fr_FR")));
    data::DataSet::setFilterLocale(QLocale(QStringLiteral("fr_FR")));
}

void TestCostWindows::useLanguage(const QString &code)
{
    // Templates are looked up under the source tree for the given language code. Any code other
    // than "AR" gets the French locale. Display and filter locales are set together, so amounts
    // shown in grids and typed in filters follow the same rules.
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), code);
    const QLocale locale(code == QLatin1String("AR") ? QStringLiteral("ar_DZ")
                                                     : QStringLiteral("fr_FR"));
    data::DataSet::setDisplayLocale(locale);
    data::DataSet::setFilterLocale(locale);
}

void TestCostWindows::openBase()
{
    QVERIFY(fx.openBase());
    // The report is named "Agence" and wraps the base's Agence table; expenseFilterAndPrint later
    // finds the agency name among the printed elements.
    agence = std::make_unique<data::DataSetReport>(QStringLiteral("Agence"), fx.base()->Agence);
    reports::registerGlobalDataSet(agence.get());
}

void TestCostWindows::addFleet()
{
    // carA carries the counters 12000 and 30000 and is the chosen vehicle; the statistics test
    // reads 12000 back as c_kelo_act.
    QVERIFY(fx.file().insert("Agence", {{"nom_com", "SAHEL AUTO"}}));
    // Two vehicles with the same label: both can be chosen, by registration.
    QVERIFY(fx.file().insert("vehicule", {{"mate", carA},
                                          {"mode", "CLIO 4"},
                                          {"choix", true},
                                          {"c_kelo_act", 12000},
                                          {"c_pro_kelo", 30000}}));
    QVERIFY(fx.file().insert("vehicule", {{"mate", carB}, {"mode", "CLIO 4"}, {"choix", false}}));
}

void TestCostWindows::expenseEntryAndNumbers()
{
    // Numbers 1, 2 and 5 leave gaps. A new number is the highest plus one, zero-padded to four
    // digits: 5 gives "0006". Gaps are not filled.
    for (int n : {1, 2, 5})
        QVERIFY(fx.file().insert("Charge", {{"NUM_CHA", n}, {"CHARGE", "LOYER"}}));
    QVERIFY(fx.file().insert("Tbale_charg", {{"charge", "LOYER"}}));
    QVERIFY(fx.file().insert("Tbale_charg", {{"charge", "CARBURANT"}}));
    QVERIFY(fx.openBase());
    costs::ExpenseWindow w(fx.base());
    QVERIFY(fx.show(&w));

    // cxButton1 starts an entry, which sets the mode code "aj" and proposes the next number.
    testwin::click(testwin::button(&w, "cxButton1"));
    QCOMPARE(w.modeCode(), QStringLiteral("aj"));
    QCOMPARE(testwin::lineEdit(&w, "ed_NUM_CHA")->text(), QStringLiteral("0006"));
    dateEdit(&w, "ed_DAT_charg")->setDate(QDate(2024, 3, 12));
    auto *kind = qobject_cast<QComboBox *>(testwin::widget(&w, "ed_CHARGE"));
    QVERIFY(kind);
    kind->setCurrentIndex(kind->findText(QStringLiteral("CARBURANT")));
    // The amount is typed with a French decimal comma and must be stored as 2500.5.
    QTest::keyClicks(testwin::lineEdit(&w, "ed_MONTANT"), QStringLiteral("2500,50"));
    // sBitBtn1 saves the entry. The mode code is then empty, meaning the window has left entry
    // mode.
    testwin::click(testwin::button(&w, "sBitBtn1"));
    // Saved without a question.
    QVERIFY2(fx.prompts.asked.isEmpty(), qPrintable(fx.prompts.texts().join(u'\n')));
    QCOMPARE(w.modeCode(), QString());
    QCOMPARE(fx.file().count("Charge", "NUM_CHA = 6 AND CHARGE = 'CARBURANT' AND MONTANT = 2500.5"),
             1);

    // Deleting the highest gives its number again; a new entry starts with an empty amount.
    QVERIFY(fx.base()->Charge->locate(QStringLiteral("NUM_CHA"), 6));
    // One scripted yes answers the delete question. Only the first line of the question is
    // compared.
    fx.prompts.answers = {true};
    testwin::click(testwin::button(&w, "cxButton3"));
    QCOMPARE(fx.prompts.asked.last().text.section(u'\n', 0, 0),
             QStringLiteral("Voulez vous supprimer de charge"));
    QCOMPARE(fx.file().count("Charge"), 3);
    testwin::click(testwin::button(&w, "cxButton1"));
    QCOMPARE(testwin::lineEdit(&w, "ed_NUM_CHA")->text(), QStringLiteral("0006"));
    QVERIFY(testwin::lineEdit(&w, "ed_MONTANT")->text().isEmpty());
    // sBitBtn2 cancels the open entry so nothing is written before the dataset is changed directly
    // below.
    testwin::click(testwin::button(&w, "sBitBtn2"));
    QVERIFY(fx.base()->Charge->locate(QStringLiteral("NUM_CHA"), 5));
    // With 5 removed behind the window's back, the remaining 1 and 2 give 2 + 1, shown as "0003".
    QVERIFY(fx.base()->Charge->remove());
    testwin::click(testwin::button(&w, "cxButton1"));
    QCOMPARE(testwin::lineEdit(&w, "ed_NUM_CHA")->text(), QStringLiteral("0003"));
    testwin::click(testwin::button(&w, "sBitBtn2"));
}

void TestCostWindows::expenseKinds()
{
    QVERIFY(fx.file().insert("Tbale_charg", {{"charge", "LOYER"}}));
    QVERIFY(fx.file().insert("Charge", {{"NUM_CHA", 1}, {"CHARGE", "LOYER"}}));
    QVERIFY(fx.openBase());
    costs::ExpenseWindow w(fx.base());
    // The kinds window is built with the expense window as its second argument; the choice list
    // below is checked to see that a kind added in one appears in the other.
    costs::ExpenseKindsWindow kinds(fx.base(), &w);
    QVERIFY(fx.show(&kinds, QSize(420, 480)));
    QLineEdit *entry = testwin::lineEdit(&kinds, "ed_charge");
    entry->setText(QStringLiteral("CARBURANT"));
    testwin::click(testwin::button(&kinds, "addKind"));
    // The expense window's choice shows the new kind at once.
    testwin::click(testwin::button(&w, "cxButton1"));
    auto *choice = qobject_cast<QComboBox *>(testwin::widget(&w, "ed_CHARGE"));
    QVERIFY(choice->findText(QStringLiteral("CARBURANT")) >= 0);
    testwin::click(testwin::button(&w, "sBitBtn2"));

    // Renaming a kind leaves the expenses that copied its text as they are.
    QVERIFY(fx.base()->Tbale_charg->locate(QStringLiteral("charge"), QStringLiteral("LOYER")));
    QCOMPARE(entry->text(), QStringLiteral("LOYER"));
    entry->setText(QStringLiteral("LOYER BUREAU"));
    testwin::click(testwin::button(&kinds, "renameKind"));
    // The rename changes only the kind table; the existing expense still reads 'LOYER'.
    QCOMPARE(fx.file().count("Tbale_charg", "charge = 'LOYER BUREAU'"), 1);
    QCOMPARE(fx.file().count("Charge", "CHARGE = 'LOYER'"), 1);

    // Deleting asks first; Cancel keeps the kind.
    fx.prompts.answers = {false, true};
    testwin::click(testwin::button(&kinds, "removeKind"));
    QCOMPARE(fx.file().count("Tbale_charg"), 2);
    testwin::click(testwin::button(&kinds, "removeKind"));
    QCOMPARE(fx.file().count("Tbale_charg"), 1);
    QCOMPARE(fx.prompts.asked.size(), 2);
}

void TestCostWindows::expenseFilterAndPrint_data()
{
    // Each row runs the test in one language; the row names appear in the test output.
    QTest::addColumn<QString>("language");
    QTest::newRow("French") << "FR";
    QTest::newRow("Arabic") << "AR";
}

// Rows 1 to 3 fall in March and row 4 on 1 April, so the range 1–31 March, both ends included,
// keeps three of the four rows.
void TestCostWindows::expenseFilterAndPrint()
{
    QFETCH(QString, language);
    useLanguage(language);
    QVERIFY(fx.file().insert("Agence", {{"nom_com", "SAHEL AUTO"}}));
    const struct
    {
        int n;
        const char *kind, *date;
        double amount;
    } rows[] = {{1, "LOYER", "2024-03-01 00:00:00", 40000},
                {2, "CARBURANT", "2024-03-31 00:00:00", 3500.25},
                {3, "LOYER", "2024-03-15 00:00:00", 40000},
                {4, "CARBURANT", "2024-04-01 00:00:00", 900}};
    for (const auto &r : rows)
        QVERIFY(fx.file().insert(
            "Charge",
            {{"NUM_CHA", r.n}, {"CHARGE", r.kind}, {"DAT_charg", r.date}, {"MONTANT", r.amount}}));
    openBase();
    costs::ExpenseWindow w(fx.base());
    QVERIFY(fx.show(&w));
    // In the Arabic run the window is laid out right to left before filtering and printing.
    if (language == QLatin1String("AR"))
        w.setLayoutDirection(Qt::RightToLeft);

    // Only "Du": nothing changes.
    dateEdit(&w, "cxDateEdit1")->setDate(QDate(2024, 3, 1));
    // cxButton5 applies the filter. With only the start date set, all four rows stay visible.
    testwin::click(testwin::button(&w, "cxButton5"));
    QCOMPARE(w.grid()->visibleRowCount(), 4);
    dateEdit(&w, "cxDateEdit2")->setDate(QDate(2024, 3, 31));
    testwin::click(testwin::button(&w, "cxButton5"));
    QCOMPARE(w.grid()->visibleRowCount(), 3);

    // cxButton7 prints the filtered list straight into the collected reports, with no question
    // asked.
    testwin::click(testwin::button(&w, "cxButton7"));
    QVERIFY2(fx.prompts.asked.isEmpty(), qPrintable(fx.prompts.texts().join(u'\n')));
    QCOMPARE(shown.size(), 1);
    const reports::PreparedReport &r = shown.first();
    // Grouped by kind, the filtered rows only, with the total of all printed lines.
    QCOMPARE(texts(r, QStringLiteral("Kind")), (QStringList{"CARBURANT", "LOYER"}));
    // amounts as the interface writes them: "3 500,25" in French, "3.500,25" in Arabic
    const auto money = [&](QString french) {
        return language == QLatin1String("AR") ? french.replace(QChar(0x202F), QLatin1Char('.'))
                                               : french;
    };
    QCOMPARE(
        texts(r, QStringLiteral("Montant")),
        (QStringList{money("3\u202F500,25"), money("40\u202F000,00"), money("40\u202F000,00")}));
    QCOMPARE(texts(r, QStringLiteral("Total")), QStringList{money("83\u202F500,25")});
    // endsWith is used so that text printed before the start date, in dd/MM/yyyy form, does not
    // matter.
    QVERIFY(texts(r, QStringLiteral("Du")).value(0).endsWith(QStringLiteral("01/03/2024")));
    QVERIFY(texts(r, QStringLiteral("Agence")).contains(QStringLiteral("SAHEL AUTO")));
    // The caption comes from the template of the active language, so it differs between runs.
    QCOMPARE(texts(r, QStringLiteral("TotalCap")).value(0),
             language == QLatin1String("AR") ? QStringLiteral("المجموع") : QStringLiteral("Total"));

    // "Annuler" on the list empties the dates and shows every expense again.
    testwin::click(testwin::button(&w, "cxButton6"));
    QCOMPARE(w.grid()->visibleRowCount(), 4);
    QVERIFY(dateEdit(&w, "cxDateEdit1")->isEmptyDate());
}

void TestCostWindows::twoCostsInARow()
{
    addFleet();
    QVERIFY(fx.openBase());
    costs::RunningCostsWindow w(fx.base());
    QVERIFY(fx.show(&w));
    // Sets the vehicle by registration key, then types the kind, the date and the amount as digits
    // into the entry fields.
    auto enter = [&](const QString &car, const QString &type, int amount) {
        auto *vehicle = qobject_cast<widgets::LookupCombo *>(testwin::widget(&w, "ed_cod_mat"));
        QVERIFY(vehicle);
        vehicle->setKey(car);
        QTest::keyClicks(testwin::lineEdit(&w, "ed_typ_con"), type);
        dateEdit(&w, "ed_dat_con")->setDate(QDate(2024, 3, 10));
        QTest::keyClicks(testwin::lineEdit(&w, "ed_pri_con"), QString::number(amount));
    };
    // While an entry is open the save button (cxButton2) is enabled and cxButton7 is disabled;
    // after leaving entry mode this is reversed.
    testwin::click(testwin::button(&w, "cxButton1"));
    QVERIFY(testwin::button(&w, "cxButton2")->isEnabled());
    QVERIFY(!testwin::button(&w, "cxButton7")->isEnabled());
    enter(carB, QStringLiteral("VIDANGE"), 3000);
    // The first yes confirms the save. The second answers the "add another" question, whose text
    // is compared, and keeps the dataset in entry mode on a fresh row.
    fx.prompts.answers = {true, true};
    testwin::click(testwin::button(&w, "cxButton2"));
    QCOMPARE(fx.prompts.asked.at(1).text, QStringLiteral("Vooulez vous ajouter autre consomation"));
    QVERIFY(fx.base()->Consamation->isEditing()); // still in entry, on a new row
    enter(carB, QStringLiteral("PNEUS"), 16000);
    // The "no" to "add another" ends entry mode after the second row is written, which leaves two
    // rows for carB.
    fx.prompts.answers = {true, false};
    testwin::click(testwin::button(&w, "cxButton2"));
    QCOMPARE(fx.file().count("Voiture_consomation", "cod_mat = ?", {carB}), 2);
    QCOMPARE(fx.file().count("Voiture_consomation", "typ_con = 'PNEUS' AND pri_con = 16000"), 1);
    QVERIFY(!fx.base()->Consamation->isEditing());
    QVERIFY(testwin::button(&w, "cxButton7")->isEnabled());
    QVERIFY(!testwin::button(&w, "cxButton2")->isEnabled());

    // Cancel to the save question keeps the entry as typed.
    testwin::click(testwin::button(&w, "cxButton1"));
    QTest::keyClicks(testwin::lineEdit(&w, "ed_typ_con"), QStringLiteral("LAVAGE"));
    // A "no" to the save question keeps both the entry mode and the typed text. cxButton6 then
    // drops the entry, so the count stays at 2.
    fx.prompts.answers = {false};
    testwin::click(testwin::button(&w, "cxButton2"));
    QVERIFY(fx.base()->Consamation->isEditing());
    QCOMPARE(testwin::lineEdit(&w, "ed_typ_con")->text(), QStringLiteral("LAVAGE"));
    testwin::click(testwin::button(&w, "cxButton6"));
    QCOMPARE(fx.file().count("Voiture_consomation"), 2);
}

void TestCostWindows::searchFindingNothing()
{
    addFleet();
    // The single cost is dated 2020, so a search from today to today finds nothing.
    QVERIFY(fx.file().insert("Voiture_consomation",
                             {{"cod_mat", carA}, {"dat_con", "2020-01-01"}, {"pri_con", 100}}));
    QVERIFY(fx.openBase());
    costs::RunningCostsWindow w(fx.base());
    QVERIFY(fx.show(&w));
    // Today to today, a day without costs.
    testwin::click(testwin::button(&w, "cxButton8"));
    QCOMPARE(fx.prompts.texts(), QStringList{"Pas de consommable cette date"});
    QVERIFY(!fx.base()->Consamation->isFiltered());
    QCOMPARE(w.grid()->visibleRowCount(), 1);
    // Changing or deleting in an empty list is told.
    fx.base()->Consamation->setFilter(QStringLiteral("cod_mat = 'X'"));
    fx.base()->Consamation->setFiltered(true);
    testwin::click(testwin::button(&w, "cxButton3"));
    testwin::click(testwin::button(&w, "cxButton4"));
    // mid(1) skips the earlier search message; each of the two buttons then adds exactly one
    // message.
    QCOMPARE(fx.prompts.texts().mid(1), (QStringList{"Aucun enregistrement pour le changement",
                                                     "Pas de enregistrement pour la suppression"}));
}

void TestCostWindows::printOneVehicle()
{
    QFETCH(QString, language);
    useLanguage(language);
    addFleet();
    const struct
    {
        QString car;
        const char *type, *date;
        int amount;
    } rows[] = {{carA, "VIDANGE", "2024-03-01 00:00:00", 3000},
                {carB, "PNEUS", "2024-03-31 15:00:00", 16000},
                {carB, "FREINS", "2024-03-05 00:00:00", 7500},
                {carB, "LAVAGE", "2024-04-01 00:00:00", 500}};
    for (const auto &r : rows)
        QVERIFY(fx.file().insert(
            "Voiture_consomation",
            {{"cod_mat", r.car}, {"typ_con", r.type}, {"dat_con", r.date}, {"pri_con", r.amount}}));
    QVERIFY(fx.openBase());
    costs::RunningCostsWindow w(fx.base());
    QVERIFY(fx.show(&w));
    dateEdit(&w, "cxDateEdit1")->setDate(QDate(2024, 3, 1));
    dateEdit(&w, "cxDateEdit2")->setDate(QDate(2024, 3, 31));
    // search() is called directly and reports success as a bool.
    QVERIFY(w.search());
    QCOMPARE(w.grid()->visibleRowCount(), 3);

    // cxButton9 is a tool button whose menu holds the print actions, looked up by object name.
    auto *print = qobject_cast<QToolButton *>(testwin::widget(&w, "cxButton9"));
    QVERIFY(print && print->menu());
    auto action = [&](const char *name) {
        return print->menu()->findChild<QAction *>(QString::fromLatin1(name));
    };
    // One vehicle without a choice.
    action("dxBarButton2")->trigger();
    QCOMPARE(fx.prompts.texts(), QStringList{"choix en véhicule"});
    QVERIFY(shown.isEmpty());

    // The second CLIO 4 can be chosen: the choice is by registration.
    auto *choice = qobject_cast<widgets::LookupCombo *>(testwin::widget(&w, "cxLookupComboBox2"));
    // Choosing carB by registration separates it from carA, which has the same label.
    choice->setKey(carB);
    QCOMPARE(choice->key().toString(), carB);
    action("dxBarButton2")->trigger();
    QCOMPARE(shown.size(), 1);
    const reports::PreparedReport &one = shown.first();
    // amounts as the interface writes them: "7 500,00" in French, "7.500,00" in Arabic
    const auto money = [&](QString french) {
        return language == QLatin1String("AR") ? french.replace(QChar(0x202F), QLatin1Char('.'))
                                               : french;
    };
    // carB's two March rows print as 7500 then 16000, though they were inserted the other way
    // round. The subtotal and the total are both 23500 because only one vehicle is printed.
    QCOMPARE(texts(one, QStringLiteral("Montant")),
             (QStringList{money("7\u202F500,00"), money("16\u202F000,00")}));
    QCOMPARE(texts(one, QStringLiteral("SousTotal")), QStringList{money("23\u202F500,00")});
    QCOMPARE(texts(one, QStringLiteral("Total")), QStringList{money("23\u202F500,00")});
    QCOMPARE(texts(one, QStringLiteral("SousTotalCap")).value(0),
             language == QLatin1String("AR") ? QStringLiteral("المجموع الجزئي:")
                                             : QStringLiteral("Sous Total :"));
    // After printing, the dataset is no longer filtered.
    QVERIFY(!fx.base()->Consamation->isFiltered()); // a print ends the search

    // Printing every vehicle still keeps to the date range. carA gives 3000 and carB 23500, for a
    // total of 26500; the April 500 stays out. carB is the second vehicle.
    action("dxBarButton1")->trigger();
    QCOMPARE(shown.size(), 2);
    const reports::PreparedReport &all = shown.last();
    QCOMPARE(texts(all, QStringLiteral("SousTotal")),
             (QStringList{money("3\u202F000,00"), money("23\u202F500,00")}));
    QCOMPARE(texts(all, QStringLiteral("Total")), QStringList{money("26\u202F500,00")});
    QVERIFY(texts(all, QStringLiteral("Immat")).value(1).contains(carB));
}

void TestCostWindows::groupedList()
{
    addFleet();
    // carA gets 100 + 300 = 400 and carB gets 250, all in March.
    for (const auto &[car, amount] : {std::pair{carA, 100}, {carB, 250}, {carA, 300}})
        QVERIFY(
            fx.file().insert("Voiture_consomation",
                             {{"cod_mat", car}, {"pri_con", amount}, {"dat_con", "2024-03-02"}}));
    QVERIFY(fx.openBase());
    costs::RunningCostsWindow w(fx.base());
    QVERIFY(fx.show(&w));
    auto *groupBy = qobject_cast<QComboBox *>(testwin::widget(&w, "groupBy"));
    // Grouping is chosen by the item data "cod_mat", not by the visible text. It swaps the flat
    // grid for the tree.
    groupBy->setCurrentIndex(groupBy->findData(QStringLiteral("cod_mat")));
    QTreeWidget *tree = w.groupedView();
    QVERIFY(tree->isVisible());
    QVERIFY(!w.grid()->isVisible());
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), carA);
    // Two rows and the group's footer.
    QTreeWidgetItem *a = tree->topLevelItem(0);
    // Each group holds its rows followed by one footer child. The footer shows the sum in column 3
    // and the row count, padded to two digits, in column 0.
    QCOMPARE(a->childCount(), 3);
    QCOMPARE(a->child(2)->text(3), QStringLiteral("Total Location : 400,00"));
    QCOMPARE(a->child(2)->text(0), QStringLiteral("Nbre= 02"));
    // carB has one row, so its footer is child 1.
    QCOMPARE(tree->topLevelItem(1)->child(1)->text(3), QStringLiteral("Total Location : 250,00"));
    // A new cost shows in its group at once.
    QVERIFY(fx.base()->Consamation->isOpen());
    fx.base()->Consamation->append();
    fx.base()->Consamation->setValue(QStringLiteral("cod_mat"), carB);
    fx.base()->Consamation->setValue(QStringLiteral("pri_con"), 50);
    // Posting carB's 50 directly on the dataset moves its footer to child 2, and the sum becomes
    // 250 + 50 = 300.
    QVERIFY(fx.base()->Consamation->post());
    QCOMPARE(tree->topLevelItem(1)->child(2)->text(3), QStringLiteral("Total Location : 300,00"));
    // Index 0 of the grouping choice brings the flat grid back.
    groupBy->setCurrentIndex(0);
    QVERIFY(w.grid()->isVisible());
}

void TestCostWindows::comparison()
{
    addFleet();
    auto &f = fx.file();
    // Contracts placed by their first day: on D2 counted in full, the day before D1 not at all.
    QVERIFY(f.insert("CONTRAT_CLI", {{"cod_cont", "24/00001"},
                                     {"mate", carB},
                                     {"cod_cli", "P\\0001"},
                                     {"jou_deb", "2024-03-31"},
                                     {"jou_fin", "2024-04-04"},
                                     {"Tot_loc", 18000}}));
    QVERIFY(f.insert("CONTRAT_CLI", {{"cod_cont", "24/00002"},
                                     {"mate", carB},
                                     {"cod_cli", "P\\0002"},
                                     {"jou_deb", "2024-02-29"},
                                     {"jou_fin", "2024-03-02"},
                                     {"Tot_loc", 9000}}));
    QVERIFY(f.insert("contrat_soc", {{"cod_cont", "24/00003"},
                                     {"mate", carB},
                                     {"cod_soc", "S\\0001"},
                                     {"jou_deb", "2024-01-15"},
                                     {"Tot_loc", 5000}}));
    // This contract belongs to carA, so it never enters carB's figures.
    QVERIFY(f.insert(
        "CONTRAT_CLI",
        {{"cod_cont", "24/00004"}, {"mate", carA}, {"jou_deb", "2024-03-10"}, {"Tot_loc", 7777}}));
    QVERIFY(f.insert(
        "Voiture_consomation",
        {{"cod_mat", carB}, {"dat_con", "2024-01-20"}, {"typ_con", "PNEUS"}, {"pri_con", 16000}}));
    QVERIFY(f.insert(
        "Voiture_consomation",
        {{"cod_mat", carB}, {"dat_con", "2024-03-31"}, {"typ_con", "VIDANGE"}, {"pri_con", 3000}}));
    openBase();
    costs::ComparisonWindow w(fx.base());
    QVERIFY(fx.show(&w));
    auto *vehicle = qobject_cast<widgets::LookupCombo *>(testwin::widget(&w, "cxLookupComboBox1"));
    vehicle->setKey(carB);
    dateEdit(&w, "cxDateEdit1")->setDate(QDate(2024, 1, 1));
    dateEdit(&w, "cxDateEdit2")->setDate(QDate(2024, 3, 31));
    // Over 1 January–31 March for carB, the figures are: company contracts 5000 in cxGrid1, client
    // contracts 18000 + 9000 = 27000 over two contracts in cxGrid2, and costs 16000 + 3000 = 19000
    // in cxGrid3.
    testwin::click(testwin::button(&w, "cxButton1"));

    auto footer = [&](const char *grid, int column) {
        return w.findChild<widgets::DataGrid *>(QString::fromLatin1(grid))->footerText(column);
    };
    QCOMPARE(footer("cxGrid1", 0), QStringLiteral("5000,00"));
    QCOMPARE(footer("cxGrid2", 0), QStringLiteral("27000,00"));
    QCOMPARE(footer("cxGrid2", 2), QStringLiteral("02"));
    QCOMPARE(footer("cxGrid3", 0), QStringLiteral("19000,00"));

    // The chart's bars are the same figures, month by month.
    costs::FiguresChart *chart = w.chart();
    QCOMPARE(chart->categories().size(), 3);
    // There is one category per month, January to March. Revenue is 5000 (the company contract),
    // 9000 (29 February) and 18000 (31 March); costs are 16000, 0 and 3000.
    QCOMPARE(chart->revenueBars(), (QList<double>{5000, 9000, 18000}));
    QCOMPARE(chart->costBars(), (QList<double>{16000, 0, 3000}));
    double revenue = 0, cost = 0;
    for (double v : chart->revenueBars())
        revenue += v;
    for (double v : chart->costBars())
        cost += v;
    QCOMPARE(revenue, 5000.0 + 27000.0);
    QCOMPARE(cost, 19000.0);
    // The difference is total revenue less total cost: 32000 − 19000 = 13000.
    QCOMPARE(w.figures().difference(), 32000.0 - 19000.0);

    // Printing hands the three lists to the template.
    testwin::click(testwin::button(&w, "cxButton2"));
    QVERIFY2(fx.prompts.asked.isEmpty(), qPrintable(fx.prompts.texts().join(u'\n')));
    QCOMPARE(shown.size(), 1);
    // Total1 holds the costs, Total2 the client contracts and Total3 the company contracts, each
    // in the report's grouped number format.
    QCOMPARE(texts(shown.first(), QStringLiteral("Total1")), QStringList{"19\u202F000,00"});
    QCOMPARE(texts(shown.first(), QStringLiteral("Total2")), QStringList{"27\u202F000,00"});
    QCOMPARE(texts(shown.first(), QStringLiteral("Total3")), QStringList{"5\u202F000,00"});
    QVERIFY(texts(shown.first(), QStringLiteral("Immat1")).value(0).contains(carB));

    // March alone: the contract of 29 February stays out, the one of the 31st is in full.
    dateEdit(&w, "cxDateEdit1")->setDate(QDate(2024, 3, 1));
    testwin::click(testwin::button(&w, "cxButton1"));
    QCOMPARE(footer("cxGrid2", 0), QStringLiteral("18000,00"));
    QCOMPARE(footer("cxGrid3", 0), QStringLiteral("3000,00"));
    QCOMPARE(chart->revenueBars(), QList<double>{18000});

    // Saving the chart asks for a file and writes a PNG.
    const QString png = fx.dirPath(QStringLiteral("chart.png"));
    // The scripted file name stands in for the save dialog's answer. The saved file must load back
    // as an image.
    fx.prompts.files = {png};
    QVERIFY(chart->savePng());
    QVERIFY(!QImage(png).isNull());
}

void TestCostWindows::comparisonWithoutCost()
{
    addFleet();
    QVERIFY(
        fx.file().insert("CONTRAT_CLI", {{"cod_cont", "24/00001"},
                                         {"mate", carA},
                                         {"jou_deb", QDate::currentDate().toString(Qt::ISODate)},
                                         {"Tot_loc", 4500}}));
    QVERIFY(fx.openBase());
    costs::ComparisonWindow w(fx.base());
    QVERIFY(fx.show(&w));
    // No choice: the current vehicle, today to today.
    testwin::click(testwin::button(&w, "cxButton2"));
    QCOMPARE(fx.prompts.texts(), QStringList{"Il n'ya pas de consommation de cette voiture"});
    QVERIFY(shown.isEmpty());
    QCOMPARE(w.findChild<widgets::DataGrid *>(QStringLiteral("cxGrid2"))->footerText(0),
             QStringLiteral("4500,00"));
}

void TestCostWindows::statistics()
{
    addFleet();
    auto &f = fx.file();
    QVERIFY(f.insert("client", {{"cod_cli", "P\\0001"}}));
    QVERIFY(f.insert("Societe", {{"cod_soc", "S\\0001"}}));
    const QDate today = QDate::currentDate();
    QVERIFY(f.insert("CONTRAT_CLI", {{"cod_cont", "24/00001"},
                                     {"mate", carA},
                                     {"jou_deb", today.toString(Qt::ISODate)},
                                     {"Tot_loc", 4500}}));
    QVERIFY(
        f.insert("Voiture_consomation",
                 {{"cod_mat", carB}, {"pri_con", 1200}, {"dat_con", today.toString(Qt::ISODate)}}));
    QVERIFY(fx.openBase());
    costs::StatisticsWindow w(fx.base());
    QVERIFY(fx.show(&w));
    // The first vehicle's counters show at once, the figures only after "Filter".
    QCOMPARE(w.figureText(QStringLiteral("c_kelo_act")), QStringLiteral("12000"));
    QCOMPARE(w.figureText(QStringLiteral("nbClients")), QString());
    testwin::click(testwin::button(&w, "cxButton1"));
    QCOMPARE(w.figureText(QStringLiteral("nbClients")), QStringLiteral("1"));
    // No company contract exists, so caisseSoc stays empty. totalClients reads 2 with one client
    // row and one Societe row inserted.
    QCOMPARE(w.figureText(QStringLiteral("caisseSoc")), QString());
    QCOMPARE(w.figureText(QStringLiteral("totalCaisse")), QStringLiteral("4500,00"));
    QCOMPARE(w.figureText(QStringLiteral("totalClients")), QStringLiteral("2"));
    QCOMPARE(w.figureText(QStringLiteral("nbVehiculesActuel")), QStringLiteral("1"));
    QCOMPARE(w.figureText(QStringLiteral("nbVehicules")), QStringLiteral("2"));
    QCOMPARE(w.figureText(QStringLiteral("consommation")), QStringLiteral("1200,00"));

    // The charts over this year agree with the figures: each vehicle's bars, best margin first.
    costs::FiguresChart *byVehicle = w.vehicleChart();
    // carA earns 4500 with no cost and carB costs 1200 with no revenue. carA's margin is higher,
    // so it comes first.
    QCOMPARE(byVehicle->revenueBars(), (QList<double>{4500, 0}));
    QCOMPARE(byVehicle->costBars(), (QList<double>{0, 1200}));
    QVERIFY(byVehicle->categories().at(0).contains(carA));
    double revenue = 0;
    for (double v : w.monthChart()->revenueBars())
        revenue += v;
    QCOMPARE(revenue, 4500.0);

    // Right to left, the first category stands on the right.
    w.setLayoutDirection(Qt::RightToLeft);
    QVERIFY(byVehicle->categories().at(1).contains(carA));
    QCOMPARE(byVehicle->revenueBars(), (QList<double>{0, 4500}));
}

QTEST_MAIN(TestCostWindows)
#include "tst_costwindows.moc"
