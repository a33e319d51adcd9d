/*
 * Drives the contract windows, the opening dialog and contract printing against a data file built
 * afresh for each test. init creates the file in a temporary folder with three vehicles, a private
 * customer, a company, two drivers and an agency row. Tests insert or change rows, mostly before
 * calling openBase, which loads the file. Dialogs shown modally go through a handler the test
 * sets, questions take their answers from m_prompts.answers, every message is recorded there, and
 * reports go to a preview handler instead of the screen. cleanup clears these hooks and deletes
 * leftover windows before releasing the base, the file and the folder.
 */
#include "data/base.h"
#include "data/reportadapter.h"
#include "data/schema.h"
#include "fixture_helpers.h"
#include "rental/contractstore.h"
#include "rental/contractwindow.h"
#include "rental/handoff.h"
#include "rental/moneydialogs.h"
#include "rental/openingdialog.h"
#include "reports/printing.h"
#include "reports/render.h"
#include "ui/prompts.h"
#include "widgets/editors.h"
#include "widgets/shell.h"
#include "widgets/windowhost.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

using rental::Side;

namespace {

// Vehicle keys: kCar and kCar2 are inserted with despo true and kOut with despo false, and the
// opening dialog offers only the first two.
const QString kCar = QStringLiteral("00123-115-16");
const QString kCar2 = QStringLiteral("00456-116-16");
const QString kOut = QStringLiteral("00789-117-16");
// The doubled backslash puts a single backslash in the customer and company codes.
const QString kClient = QStringLiteral("P\\0001");
const QString kCompany = QStringLiteral("S\\0001");
// Given to each dialog through setToday, so the proposed number, the start date and the condition
// warnings depend on this day and not on the clock.
const QDate kToday(2026, 3, 10);

// Collects the text of every element on every page, skipping empty ones, so a test can search one
// joined string.
QStringList printedTexts(const reports::PreparedReport &report)
{
    QStringList out;
    for (const reports::PreparedPage &page : report.pages)
        for (const reports::PreparedElement &e : page.elements)
            if (!e.text.isEmpty())
                out << e.text;
    return out;
}

// Collects every element's name in lower case, with or without text, so a test can tell which
// blocks went into the report.
QStringList printedNames(const reports::PreparedReport &report)
{
    QStringList out;
    for (const reports::PreparedPage &page : report.pages)
        for (const reports::PreparedElement &e : page.elements)
            out << e.name.toLower();
    return out;
}

// Finds a child by object name and logs the name when it is missing, so a failed lookup shows in
// the output before the test uses the result.
template<typename T> T *child(const QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qWarning("no child %s", qPrintable(name));
    return c;
}

// Typing reaches a widget only in an active window, so the window is shown and made active first.
// QVERIFY here returns from this helper alone and leaves the failure recorded for the calling
// test. Only a QLineEdit, found by qobject_cast, gets keys: its text is selected and deleted, the
// new text is typed, and Tab moves the focus away so the editor's leave handling sees the value.
// Any other widget is only focused.
void typeInto(QWidget *box, const QString &text)
{
    QWidget *window = box->window();
    if (!window->isVisible())
        window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    box->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Tab);
    }
}

// The main window as the contract windows see it: a window area, and counts of what they ask.
class CountingShell : public widgets::Shell
{
public:
    // Closing a contract window is expected to call showHome and armTimer once each, and these
    // counters let the test check that.
    void showHome() override { ++homes; }
    void armTimer() override { ++armed; }
    QString languageCode() const override { return QStringLiteral("FR"); }
    widgets::WindowHost *host() const override { return area; }
    void setDataFileName(const QString &) override {}
    void endProgram() override {}

    // Set by the test before install. host returns it, so windows opened through the shell land in
    // that area.
    widgets::WindowHost *area = nullptr;
    int homes = 0, armed = 0;
};

// Private customer, first vehicle, 1 to 4 May.
rental::Opening mayFirst()
{
    // Fields in declaration order: customer, vehicle, departure, return, days, today. 1 May to 4
    // May at midnight is 3 whole days, which the days field repeats.
    return {kClient,
            kCar,
            QDateTime(QDate(2026, 5, 1), QTime(0, 0)),
            QDateTime(QDate(2026, 5, 4), QTime(0, 0)),
            3,
            kToday};
}

} // namespace

class TestContractWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newContractIsStoredAndVehicleGoesOut();
    void numberOfAnotherContractIsRefused();
    void changingAReturnedContractKeepsItsReturn();
    void changeModeDaysFollowTheDates();
    void windowEntryKeepsTheRules_data();
    void windowEntryKeepsTheRules();
    void driverCanBeTakenOff();
    void failedVehicleWriteLeavesNoContract();
    void openContractCheck_data();
    void openContractCheck();
    void customerWithVehicleOutIsRefused();

    void dialogKeepsDaysAndDatesInStep();
    void dialogByKeyboard();
    void dialogRefusals_data();
    void dialogRefusals();
    void contractTakesTheCallersPlaceUntilItCloses();
    void conditionsWarnWithoutBlocking();
    void windowSavesWhatWasTyped();
    void printBeforeSaveIsRefused();

    void rentalRoad_data();
    void rentalRoad();
    void longestValuesFitAndRead_data();
    void longestValuesFitAndRead();

private:
    // Loads this test's data file and registers the Agence data set for reports. Returns false
    // with a warning when the file will not open.
    bool openBase();
    rental::ContractWindow *openThroughDialog(Side side, const QString &code, const QString &mate);
    // Reopens a stored private contract in its window, in change mode.
    rental::ContractWindow *changeStored(const QString &number);
    // Reads one column of the row whose cod_cont is number. The table and column are pasted into
    // the SQL text, and only the number is bound.
    QVariant stored(const QString &table, const QString &column, const QString &number) const;
    int despoOf(const QString &mate) const;
    bool saveMayFirst(QString *error);
    // The daily amount the user types in the contract window, on the prepared work row.
    bool withDailyAmount(Side side);

    // Destroyed in cleanup in reverse order of need: the base before the file, and the file before
    // the folder that holds it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testdata::DataFile> m_file;
    std::unique_ptr<data::Base> m_base;
    // Scripted answers for questions, plus a record of every message and question. m_guard
    // installs it for the length of a test.
    ui::ScriptedPrompts m_prompts;
    std::unique_ptr<ui::PromptsGuard> m_guard;
    // The Agence table as a report data set, registered globally in openBase and unregistered in
    // cleanup.
    std::unique_ptr<data::DataSetReport> m_agence;
};

// Each test function starts from a new temporary folder and data file, so rows one test writes
// never reach the next.
void TestContractWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = std::make_unique<testdata::DataFile>(m_dir->filePath(QStringLiteral("t.kvb")));
    QVERIFY2(m_file->ok(), qPrintable(m_file->error()));
    // All three vehicles share every value except mate, mode and despo. c_kelo_act, 42000, is what
    // a new work row takes as kelo_dem. da_fi_as and da_fi_sc lie in 2030, so the default vehicle
    // raises no insurance or inspection warning.
    auto car = [this](const QString &mate, const QString &mode, bool despo) {
        return m_file->insert(QStringLiteral("vehicule"), {{"mate", mate},
                                                           {"mode", mode},
                                                           {"type", "RENAULT"},
                                                           {"coul", "BLANC"},
                                                           {"carb", "DIESEL"},
                                                           {"n_sha", "VF15RBJ0A12345678"},
                                                           {"choix", true},
                                                           {"despo", despo},
                                                           {"c_kelo_act", 42000.0},
                                                           {"c_pro_kelo", 80000.0},
                                                           {"z_pro_kelo", 45000.0},
                                                           {"da_fi_as", QDate(2030, 1, 1)},
                                                           {"da_fi_sc", QDate(2030, 1, 1)}});
    };
    QVERIFY(car(kCar, QStringLiteral("CLIO 4"), true));
    QVERIFY(car(kCar2, QStringLiteral("PEUGEOT 208"), true));
    QVERIFY(car(kOut, QStringLiteral("SYMBOL"), false));
    QVERIFY(m_file->insert(QStringLiteral("client"), {{"cod_cli", kClient},
                                                      {"nom", "BENALI"},
                                                      {"prenom", "KARIM"},
                                                      {"dat_nai", "12/04/1985"},
                                                      {"lie_nai", "TLEMCEN"},
                                                      {"adre", "12 RUE DES OLIVIERS"},
                                                      {"num_per", "0123456"},
                                                      {"dat_per", QDate(2005, 1, 1)},
                                                      {"Dair_per", "DAIRA D'ORAN"}}));
    QVERIFY(m_file->insert(QStringLiteral("Societe"), {{"cod_soc", kCompany},
                                                       {"nom_soc", "SARL ATLAS TRAVAUX"},
                                                       {"adr_soc", "ZONE INDUSTRIELLE ES SENIA"},
                                                       {"mat_soc", "000131012345678"},
                                                       {"RC", "31/00-0123456B"}}));
    // Driver 007 is inserted before 001, yet the window's driver box lists 001 first, so its order
    // does not follow the insert order.
    QVERIFY(
        m_file->insert(QStringLiteral("Chauffeur"), {{"cod_che", "007"}, {"nom_che", "ZOUAOUI"}}));
    QVERIFY(m_file->insert(QStringLiteral("Chauffeur"), {{"cod_che", "001"},
                                                         {"nom_che", "HAMIDI"},
                                                         {"pre_che", "RACHID"},
                                                         {"num_per_che", "998877"}}));
    QVERIFY(m_file->insert(QStringLiteral("Agence"),
                           {{"nom_com", "AUTO ATLAS"}, {"WILAYA", "ORAN"}, {"ADR", "3 BD"}}));
    // The guard holds the address of m_prompts, which lives as long as the test object. Assigning
    // a fresh ScriptedPrompts clears the answers and records left by the previous test while the
    // guard stays in place.
    m_guard = std::make_unique<ui::PromptsGuard>(&m_prompts);
    m_prompts = ui::ScriptedPrompts();
    // Reports look up their files under the source folder. French is the default, and rentalRoad
    // and longestValuesFitAndRead switch the language per row.
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), QStringLiteral("FR"));
}

// Hooks are cleared first because the handlers set by tests capture their locals by reference and
// would outlive them.
void TestContractWindow::cleanup()
{
    rental::setModalHandler({});
    reports::setPreviewHandler({});
    // Windows are gathered as QPointer before deleting. When deleting one also deletes another on
    // the list, that pointer turns null, and qDeleteAll then deletes null, which does nothing.
    // TForm18 windows, opened by the Nouveau button, are matched by name.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<rental::ContractWindow *>(w) || qobject_cast<QDialog *>(w) ||
            w->objectName() == QLatin1String("TForm18"))
            windows << w;
    qDeleteAll(windows);
    // The data set is unregistered before it is destroyed, and the base goes before the file it
    // was opened on.
    if (m_agence)
        reports::unregisterGlobalDataSet(m_agence.get());
    m_agence.reset();
    m_guard.reset();
    m_base.reset();
    m_file.reset();
    m_dir.reset();
}

bool TestContractWindow::openBase()
{
    m_base = std::make_unique<data::Base>();
    QString error;
    if (!m_base->open(m_file->path(), {}, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    m_agence = std::make_unique<data::DataSetReport>(QStringLiteral("Agence"), m_base->Agence);
    reports::registerGlobalDataSet(m_agence.get());
    return true;
}

// changeStoredContract opens the window with no parent and does not return it, so the first
// top-level ContractWindow is taken. Because cleanup deletes earlier windows, this is the only
// one. Returns null when no window opened.
rental::ContractWindow *TestContractWindow::changeStored(const QString &number)
{
    rental::changeStoredContract(m_base.get(), Side::Private, number, nullptr);
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *w = qobject_cast<rental::ContractWindow *>(t))
            return w;
    return nullptr;
}

QVariant TestContractWindow::stored(const QString &table, const QString &column,
                                    const QString &number) const
{
    return m_file->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE cod_cont = ?").arg(column, table),
                          {number});
}

int TestContractWindow::despoOf(const QString &mate) const
{
    return m_file->scalar(QStringLiteral("SELECT despo FROM vehicule WHERE mate = ?"), {mate})
        .toInt();
}

// Prepares the work row as the dialog does and saves it as 26/00001.
bool TestContractWindow::saveMayFirst(QString *error)
{
    // Stops at the first step that fails; prepareWorkRow and saveContract fill error,
    // withDailyAmount does not. The false flag marks a new contract, against the true passed when
    // a stored one is changed. 3 days at 2500 gives the 7500 totals checked elsewhere.
    return rental::prepareWorkRow(m_base.get(), Side::Private, mayFirst(), error) &&
           withDailyAmount(Side::Private) &&
           rental::saveContract(m_base.get(), Side::Private, QStringLiteral("26/00001"), false,
                                error);
}

bool TestContractWindow::withDailyAmount(Side side)
{
    // Writes mon_loc on the work row of the given side and posts it. Returns false if either step
    // fails.
    data::DataSet *work = rental::workOf(m_base.get(), side);
    work->edit();
    return work->setValue(QStringLiteral("mon_loc"), 2500) && work->post();
}

// Opens the dialog as the customer file does, picks the vehicle and 3 days from today, and
// presses "Valider"; returns the contract window it made.
rental::ContractWindow *TestContractWindow::openThroughDialog(Side side, const QString &code,
                                                              const QString &mate)
{
    // The handler runs when createContractFor shows its dialog modally. It ignores any dialog that
    // is not an OpeningDialog, leaving made null. Otherwise it fills the dialog as a user would
    // and takes the window made by Valider. It is cleared before returning because it captures
    // made, a local, by reference.
    rental::ContractWindow *made = nullptr;
    rental::setModalHandler([&](QDialog *d) {
        auto *dialog = qobject_cast<rental::OpeningDialog *>(d);
        if (!dialog)
            return;
        dialog->setToday(kToday);
        dialog->show();
        QComboBox *v = dialog->vehicleBox();
        // findData gives -1 for a vehicle not offered, which leaves no vehicle chosen.
        v->setCurrentIndex(v->findData(mate));
        dialog->startBox()->setDate(kToday);
        typeInto(dialog->daysBox(), QStringLiteral("3"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Valider")), Qt::LeftButton);
        made = qobject_cast<rental::ContractWindow *>(dialog->contractWindow());
    });
    rental::createContractFor(m_base.get(), side, code, nullptr);
    rental::setModalHandler({});
    return made;
}

// Skips the dialog: the work row is prepared directly, as the dialog would do it, and kelo_dem is
// copied from the vehicle's 42000. After the save, Tot_loc is 3 × 2500 = 7500, joure is 3,
// kelo_arr is 0, and the vehicle's despo drops from 1 to 0 in the file.
void TestContractWindow::newContractIsStoredAndVehicleGoesOut()
{
    QVERIFY(openBase());
    const rental::Opening o = mayFirst();
    QString error;
    QVERIFY2(rental::prepareWorkRow(m_base.get(), Side::Private, o, &error), qPrintable(error));
    data::DataSet *work = m_base->CONTRAT_cli_tmp;
    QCOMPARE(work->recordCount(), 1);
    QCOMPARE(work->value(QStringLiteral("kelo_dem")).toDouble(), 42000.0);
    work->edit();
    work->setValue(QStringLiteral("mon_loc"), 2500.0);
    work->setValue(QStringLiteral("lie_fin"), QStringLiteral("ALGER"));
    work->post();
    QVERIFY2(rental::saveContract(m_base.get(), Side::Private, QStringLiteral("26/00001"), false,
                                  &error),
             qPrintable(error));
    QCOMPARE(stored("CONTRAT_CLI", "Tot_loc", "26/00001").toDouble(), 7500.0);
    QCOMPARE(stored("CONTRAT_CLI", "joure", "26/00001").toInt(), 3);
    QCOMPARE(stored("CONTRAT_CLI", "lie_fin", "26/00001").toString(), QStringLiteral("ALGER"));
    QCOMPARE(stored("CONTRAT_CLI", "kelo_arr", "26/00001").toInt(), 0);
    QCOMPARE(stored("CONTRAT_CLI", "cod_cli", "26/00001").toString(), kClient);
    QCOMPARE(despoOf(kCar), 0);
    // The shared vehicle data set heard it too.
    QCOMPARE(rental::storedRow(m_base->vehicule, QStringLiteral("mate"), kCar)
                 .value(QStringLiteral("despo"))
                 .toBool(),
             false);
}

// The file already holds 26/00001 for kCar2. Saving the May contract under that number fails with
// a message naming it, and nothing changes: there is still one row with the old vehicle and total.
// kCar keeps despo 1, so no part of the refused save was written.
void TestContractWindow::numberOfAnotherContractIsRefused()
{
    QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"), {{"cod_cont", "26/00001"},
                                                           {"mate", kCar2},
                                                           {"cod_cli", kClient},
                                                           {"Tot_loc", 999.0},
                                                           {"kelo_arr", 0.0}}));
    QVERIFY(openBase());
    QString error;
    QVERIFY(!saveMayFirst(&error));
    QVERIFY2(error.contains(QStringLiteral("26/00001")), qPrintable(error));
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI")), 1);
    QCOMPARE(stored("CONTRAT_CLI", "mate", "26/00001").toString(), kCar2);
    QCOMPARE(stored("CONTRAT_CLI", "Tot_loc", "26/00001").toDouble(), 999.0);
    QCOMPARE(despoOf(kCar), 1);
    // The same number is free on the company side.
    QVERIFY(rental::prepareWorkRow(
        m_base.get(), Side::Company,
        {kCompany, kCar, mayFirst().departure, mayFirst().back, 3, kToday}, &error));
    QVERIFY(withDailyAmount(Side::Company));
    QVERIFY2(rental::saveContract(m_base.get(), Side::Company, QStringLiteral("26/00001"), false,
                                  &error),
             qPrintable(error));
    QCOMPARE(m_file->count(QStringLiteral("contrat_soc")), 1);
}

// A stored contract with kelo_arr 40850 is copied to the work row, one field is changed, and it is
// saved with the change flag. Fields the work row does not touch, such as kelo_arr, qtt_gaz,
// mont_rota and obs, must come back as stored, and the row is updated, not added.
void TestContractWindow::changingAReturnedContractKeepsItsReturn()
{
    QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"), {{"cod_cont", "26/00004"},
                                                           {"mate", kCar},
                                                           {"cod_cli", kClient},
                                                           {"dat_con", QDate(2026, 4, 30)},
                                                           {"jou_deb", QDate(2026, 5, 1)},
                                                           {"jou_fin", QDate(2026, 5, 4)},
                                                           {"mon_loc", 2000.0},
                                                           {"Tot_loc", 6000.0},
                                                           {"joure", 3},
                                                           {"kelo_dem", 40000.0},
                                                           {"kelo_arr", 40850.0},
                                                           {"qtt_gaz", 30},
                                                           {"mont_rota", 1500},
                                                           {"obs", "RAYURE PORTE"}}));
    QVERIFY(openBase());
    QString error;
    QVERIFY2(rental::copyToWorkRow(m_base.get(), Side::Private, QStringLiteral("26/00004"), &error),
             qPrintable(error));
    data::DataSet *work = m_base->CONTRAT_cli_tmp;
    // Asked for as oBS yet stored as obs: the value lookup ignores the case of column names.
    QCOMPARE(work->value(QStringLiteral("oBS")).toString(), QStringLiteral("RAYURE PORTE"));
    work->edit();
    work->setValue(QStringLiteral("lie_fin"), QStringLiteral("BLIDA"));
    work->post();
    QVERIFY2(
        rental::saveContract(m_base.get(), Side::Private, QStringLiteral("26/00004"), true, &error),
        qPrintable(error));
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI")), 1);
    QCOMPARE(stored("CONTRAT_CLI", "lie_fin", "26/00004").toString(), QStringLiteral("BLIDA"));
    QCOMPARE(stored("CONTRAT_CLI", "kelo_arr", "26/00004").toDouble(), 40850.0);
    QCOMPARE(stored("CONTRAT_CLI", "qtt_gaz", "26/00004").toInt(), 30);
    QCOMPARE(stored("CONTRAT_CLI", "mont_rota", "26/00004").toInt(), 1500);
    QCOMPARE(stored("CONTRAT_CLI", "obs", "26/00004").toString(), QStringLiteral("RAYURE PORTE"));
    // The vehicle came back: it stays available.
    QCOMPARE(despoOf(kCar), 1);
}

// A stored contract of 1 to 4 May at 2500 a day, changed through its window.
void TestContractWindow::changeModeDaysFollowTheDates()
{
    QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"), {{"cod_cont", "26/00002"},
                                                           {"mate", kCar},
                                                           {"cod_cli", kClient},
                                                           {"jou_deb", QDate(2026, 5, 1)},
                                                           {"jou_fin", QDate(2026, 5, 4)},
                                                           {"mon_loc", 2500.0},
                                                           {"Tot_loc", 7500.0},
                                                           {"joure", 3},
                                                           {"dat_con", QDate(2026, 4, 30)},
                                                           {"kelo_dem", 42000.0},
                                                           {"kelo_arr", 0.0}}));
    QVERIFY(openBase());
    rental::ContractWindow *w = changeStored(QStringLiteral("26/00002"));
    QVERIFY(w);
    // In change mode the departure date can be edited; for a new contract it is disabled.
    QVERIFY(w->isChanging());
    auto *start = qobject_cast<widgets::NullableDateEdit *>(w->editor(QStringLiteral("jou_deb")));
    QVERIFY(start && start->isEnabled());
    // Departure moved from 1 to 2 May: 2 days, and the total follows.
    typeInto(start, QStringLiteral("02/05/2026"));
    auto *days = qobject_cast<QLineEdit *>(w->editor(QStringLiteral("joure")));
    auto *total = qobject_cast<QLineEdit *>(w->editor(QStringLiteral("Tot_loc")));
    QCOMPARE(days->text(), QStringLiteral("2"));
    QCOMPARE(m_base->CONTRAT_cli_tmp->value(QStringLiteral("Tot_loc")).toDouble(), 5000.0);
    QVERIFY2(total->text().startsWith(QStringLiteral("5000")), qPrintable(total->text()));
    // Days typed move the return date.
    typeInto(days, QStringLiteral("5"));
    // Departure on 2 May plus 5 days gives 7 May, and 5 × 2500 = 12500.
    QCOMPARE(m_base->CONTRAT_cli_tmp->value(QStringLiteral("jou_fin")).toDate(), QDate(2026, 5, 7));
    QCOMPARE(m_base->CONTRAT_cli_tmp->value(QStringLiteral("Tot_loc")).toDouble(), 12500.0);
    // The one scripted yes answers the save question. The row count stays at one because the save
    // updates 26/00002.
    m_prompts.answers = {true};
    QVERIFY(w->save());
    QCOMPARE(stored("CONTRAT_CLI", "joure", "26/00002").toInt(), 5);
    QCOMPARE(stored("CONTRAT_CLI", "Tot_loc", "26/00002").toDouble(), 12500.0);
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI")), 1);
}

// Each row clears or mistypes one field. told is a piece of the message the save must show,
// exactly once.
void TestContractWindow::windowEntryKeepsTheRules_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told"); // in the message the user reads

    QTest::newRow("contract date cleared") << "dat_con"
                                           << ""
                                           << "Date du contrat";
    QTest::newRow("departure cleared") << "jou_deb"
                                       << ""
                                       << "Date de départ";
    QTest::newRow("starting mileage cleared") << "kelo_dem"
                                              << ""
                                              << "Kilométrage de départ";
    // 8 December is before the departure of 10 December.
    QTest::newRow("return before departure") << "jou_fin"
                                             << "08/12/2026"
                                             << "08/12/2026";
    // With the French locale the comma makes 2,5 a decimal, which the days field refuses as not
    // whole.
    QTest::newRow("half a day") << "joure"
                                << "2,5"
                                << "entier";
}

// A stored contract of 10 to 13 December, changed in its window: what the window lets the user
// type, the save refuses with a message naming the field, and the file keeps the contract.
void TestContractWindow::windowEntryKeepsTheRules()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, told);
    // The locale is switched so the comma typed in the days row acts as a decimal point. It is put
    // back right after the save, before any check can end the test early with the locale still
    // changed.
    const QLocale before = data::DataSet::displayLocale();
    data::DataSet::setDisplayLocale(QLocale(QStringLiteral("fr_FR")));
    QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"), {{"cod_cont", "26/00002"},
                                                           {"mate", kCar},
                                                           {"cod_cli", kClient},
                                                           {"dat_con", QDate(2026, 12, 10)},
                                                           {"jou_deb", QDate(2026, 12, 10)},
                                                           {"jou_fin", QDate(2026, 12, 13)},
                                                           {"mon_loc", 2500.0},
                                                           {"Tot_loc", 7500.0},
                                                           {"joure", 3},
                                                           {"kelo_dem", 61000.0},
                                                           {"kelo_arr", 0.0}}));
    QVERIFY(openBase());
    rental::ContractWindow *w = changeStored(QStringLiteral("26/00002"));
    QVERIFY(w);
    // An empty text clears the field.
    typeInto(w->editor(column), typed);
    m_prompts.answers = {true};
    w->save();
    data::DataSet::setDisplayLocale(before);
    QStringList texts = m_prompts.texts();
    // Exactly one recorded message contains told. After that, the save is not marked done, and the
    // stored dates, days and mileage are the ones inserted.
    QVERIFY2(texts.filter(told).size() == 1, qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!w->isSaved());
    QCOMPARE(stored("CONTRAT_CLI", "dat_con", "26/00002").toString().left(10),
             QStringLiteral("2026-12-10"));
    QCOMPARE(stored("CONTRAT_CLI", "jou_fin", "26/00002").toString().left(10),
             QStringLiteral("2026-12-13"));
    QCOMPARE(stored("CONTRAT_CLI", "joure", "26/00002").toInt(), 3);
    QCOMPARE(stored("CONTRAT_CLI", "kelo_dem", "26/00002").toDouble(), 61000.0);
    w->close();
}

// A driver picked by mistake is taken off again before the save.
void TestContractWindow::driverCanBeTakenOff()
{
    QVERIFY(openBase());
    rental::ContractWindow *w = openThroughDialog(Side::Private, kClient, kCar);
    QVERIFY(w);
    typeInto(w->editor(QStringLiteral("mon_loc")), QStringLiteral("2500"));
    // Chauffeur shows the driver box, and choosing 001 fills the name field with HAMIDI.
    // SansChauffeur must empty both the choice and the name, so the stored Cod_che ends null
    // rather than 001.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Chauffeur")), Qt::LeftButton);
    auto *driver = child<widgets::LookupCombo>(w, QStringLiteral("ed_cod_che"));
    driver->setKey(QStringLiteral("001"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("che_nom_che"))->text(), QStringLiteral("HAMIDI"));
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("SansChauffeur")), Qt::LeftButton);
    QCOMPARE(driver->currentIndex(), -1);
    QVERIFY(child<QLineEdit>(w, QStringLiteral("che_nom_che"))->text().isEmpty());
    m_prompts.answers = {true};
    QVERIFY(w->save());
    QVERIFY(stored("CONTRAT_CLI", "Cod_che", "26/00001").isNull());
    w->close();
}

void TestContractWindow::failedVehicleWriteLeavesNoContract()
{
    QVERIFY(openBase());
    // Added once the file is open: opening refuses a file that carries a trigger.
    QVERIFY(m_file->exec(QStringLiteral("CREATE TRIGGER no_out BEFORE UPDATE ON vehicule "
                                        "BEGIN SELECT RAISE(ABORT, 'vehicule verrouille'); END")));
    // The trigger aborts every update of vehicule, so the step that takes the vehicle out fails
    // with the trigger's message. No contract row may remain, neither in the file nor in the
    // loaded contrat_cli set: the contract and the vehicle change are stored together or not at
    // all.
    QString error;
    QVERIFY(!saveMayFirst(&error));
    QVERIFY2(error.contains(QStringLiteral("verrouille")), qPrintable(error));
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI")), 0);
    QCOMPARE(m_base->contrat_cli->allRowCount(), 0);
}

// A contract counts as open while kelo_arr is 0 or empty; an arrival mileage marks it returned.
void TestContractWindow::openContractCheck_data()
{
    QTest::addColumn<QVariant>("arrival");
    QTest::addColumn<bool>("open");
    QTest::newRow("arrival 0") << QVariant(0.0) << true;
    QTest::newRow("arrival empty") << QVariant() << true;
    QTest::newRow("returned") << QVariant(43000.0) << false;
}

void TestContractWindow::openContractCheck()
{
    QFETCH(QVariant, arrival);
    QFETCH(bool, open);
    QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"), {{"cod_cont", "26/00009"},
                                                           {"mate", kCar},
                                                           {"cod_cli", kClient},
                                                           {"lie_deb", "ORAN"},
                                                           {"joure", 4},
                                                           {"kelo_arr", arrival}}));
    QVERIFY(openBase());
    QVariantMap row;
    QString error;
    // findOpenContract returns true when the search runs, even when no contract is found, and
    // reports the result through row. The open row also carries the vehicle's mode, CLIO 4. The
    // second call, for a customer with no contract, must empty a row that may still hold the first
    // result.
    QVERIFY(rental::findOpenContract(m_base.get(), kClient, &row, &error));
    QCOMPARE(!row.isEmpty(), open);
    if (open) {
        QCOMPARE(row.value(QStringLiteral("cod_cont")).toString(), QStringLiteral("26/00009"));
        QCOMPARE(row.value(QStringLiteral("mode")).toString(), QStringLiteral("CLIO 4"));
    }
    QVERIFY(rental::findOpenContract(m_base.get(), QStringLiteral("P\\0002"), &row, &error));
    QVERIFY(row.isEmpty());
}

// kOut is out on open contract 26/00009. For a private customer only the dialog named TForm32
// appears, showing that number, and one message follows. createContractFor then returns false
// without opening the new-contract dialog. The same check does not stop a company: TForm40 is
// shown and the call succeeds.
void TestContractWindow::customerWithVehicleOutIsRefused()
{
    QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"), {{"cod_cont", "26/00009"},
                                                           {"mate", kOut},
                                                           {"cod_cli", kClient},
                                                           {"lie_deb", "ORAN"},
                                                           {"kelo_arr", 0.0}}));
    QVERIFY(openBase());
    QStringList shown;
    rental::setModalHandler([&](QDialog *d) {
        shown << d->objectName();
        if (d->objectName() == QLatin1String("TForm32"))
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("cod_cont"))->text(),
                     QStringLiteral("26/00009"));
    });
    QVERIFY(!rental::createContractFor(m_base.get(), Side::Private, kClient, nullptr));
    QCOMPARE(shown, QStringList{QStringLiteral("TForm32")});
    QCOMPARE(m_prompts.texts(), QStringList{QStringLiteral("Client d'eja reserver véhicule  ")});
    // A company may have several vehicles out: the dialog opens.
    shown.clear();
    QVERIFY(rental::createContractFor(m_base.get(), Side::Company, kCompany, nullptr));
    QCOMPARE(shown, QStringList{QStringLiteral("TForm40")});
}

// With no stored contract, the proposal is 26/00001. Start 10 March plus 3 days sets the end to 13
// March. Typing 8 March as the end gives 2 days, counted without sign. Typing 1,5 days is refused
// and leaves the end at 8 March, and that refusal is the only message recorded.
void TestContractWindow::dialogKeepsDaysAndDatesInStep()
{
    QVERIFY(openBase());
    rental::OpeningDialog d(m_base.get(), Side::Private, kClient, nullptr, false);
    d.setToday(kToday);
    QCOMPARE(d.numberBox()->text(), QStringLiteral("26/00001"));
    // Only the vehicles in service and at the agency are offered.
    QCOMPARE(d.vehicleBox()->count(), 2);
    QCOMPARE(d.vehicleBox()->findData(kOut), -1);
    d.show();
    d.startBox()->setDate(QDate(2026, 3, 10));
    typeInto(d.daysBox(), QStringLiteral("3"));
    QCOMPARE(d.endBox()->date(), QDate(2026, 3, 13));
    typeInto(d.endBox(), QStringLiteral("08/03/2026"));
    QCOMPARE(d.daysBox()->text(), QStringLiteral("2"));
    typeInto(d.daysBox(), QStringLiteral("1,5"));
    QCOMPARE(d.endBox()->date(), QDate(2026, 3, 8));
    QCOMPARE(m_prompts.asked.size(), 1);
}

// Vehicle, start, days, end, "Valider": the whole dialog with the keyboard.
void TestContractWindow::dialogByKeyboard()
{
    // The focus starts on the vehicle box, and Return moves it on. Down picks the first vehicle,
    // the start date is typed as the digits 10032026, and 4 days moves the end to 14 March. Return
    // on Valider then creates the window with joure 4 and that vehicle.
    QVERIFY(openBase());
    rental::OpeningDialog d(m_base.get(), Side::Private, kClient, nullptr, false);
    d.setToday(kToday);
    d.show();
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTRY_COMPARE(QApplication::focusWidget(), d.vehicleBox());
    QTest::keyClick(d.vehicleBox(), Qt::Key_Down);
    QTest::keyClick(d.vehicleBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d.startBox());
    QTest::keyClicks(d.startBox(), QStringLiteral("10032026"));
    QTest::keyClick(d.startBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d.daysBox());
    // Select all so that 4 replaces the days already shown.
    d.daysBox()->selectAll();
    QTest::keyClicks(d.daysBox(), QStringLiteral("4"));
    QTest::keyClick(d.daysBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d.endBox());
    QCOMPARE(d.endBox()->date(), QDate(2026, 3, 14));
    QTest::keyClick(d.endBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(&d, QStringLiteral("Valider")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(d.contractWindow());
    QCOMPARE(m_base->CONTRAT_cli_tmp->value(QStringLiteral("joure")).toInt(), 4);
    QCOMPARE(m_base->CONTRAT_cli_tmp->value(QStringLiteral("mate")).toString(),
             d.vehicleBox()->itemData(0).toString());
}

// Each row keeps the vehicle and the start date but varies the number, or the end date as an
// offset in days from today.
void TestContractWindow::dialogRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty number") << QString() << 3 << "Le numéro de contrat est vide.";
    QTest::newRow("number of another contract")
        << "26/00001" << 3
        << "Le numéro de contrat 26/00001 appartient déjà à un autre contrat : choisissez un "
           "autre numéro.";
    QTest::newRow("equal dates") << "26/00002" << 0
                                 << "Il ya une erreur dans la date de reservation";
    QTest::newRow("return before departure")
        << "26/00002" << -2 << "Il ya une erreur dans la date de reservation";
}

void TestContractWindow::dialogRefusals()
{
    QFETCH(QString, number);
    QFETCH(int, days);
    QFETCH(QString, message);
    // 26/00001 exists for kCar2 with kelo_arr 100, so it is returned: the customer has no open
    // contract, yet the number is taken.
    QVERIFY(m_file->insert(
        QStringLiteral("CONTRAT_CLI"),
        {{"cod_cont", "26/00001"}, {"mate", kCar2}, {"cod_cli", kClient}, {"kelo_arr", 100.0}}));
    QVERIFY(openBase());
    widgets::WindowHost host;
    auto *caller = new QWidget;
    host.addWindow(caller);
    rental::OpeningDialog d(m_base.get(), Side::Private, kClient, caller, false);
    d.setToday(kToday);
    d.show();
    d.vehicleBox()->setCurrentIndex(d.vehicleBox()->findData(kCar));
    d.numberBox()->setText(number);
    d.startBox()->setDate(kToday);
    d.endBox()->setDate(kToday.addDays(days));
    // validate is called directly. Each refusal shows one message and leaves everything as it was:
    // the caller is still in the host, there is no window and no work row.
    QVERIFY(!d.validate());
    QCOMPARE(m_prompts.texts(), QStringList{message});
    // Nothing happened: the calling window is still there and no work row was made.
    QCOMPARE(host.windows(), QList<QWidget *>{caller});
    QVERIFY(!d.contractWindow());
    QCOMPARE(m_base->CONTRAT_cli_tmp->recordCount(), 0);
}

// Installing CountingShell gives the contract window a host area. On Valider, the calling window
// is deleted with deleteLater, so posted deferred deletes are sent before checking that the
// QPointer is null. The contract window, TForm10 on the company side, must then be the only window
// in the host. The company work row holds its days in jour.
void TestContractWindow::contractTakesTheCallersPlaceUntilItCloses()
{
    QVERIFY(openBase());
    widgets::WindowHost host;
    host.resize(1200, 800);
    CountingShell shell;
    shell.area = &host;
    widgets::Shell::install(&shell);
    auto *caller = new QWidget;
    host.addWindow(caller);
    QPointer<QWidget> callerAlive(caller);
    rental::OpeningDialog d(m_base.get(), Side::Company, kCompany, caller, true);
    d.setToday(kToday);
    d.vehicleBox()->setCurrentIndex(d.vehicleBox()->findData(kCar2));
    d.startBox()->setDate(kToday);
    d.endBox()->setDate(kToday.addDays(2));
    const bool ok = d.validate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ok);
    QVERIFY(!callerAlive);
    QCOMPARE(host.windows().size(), 1);
    auto *w = qobject_cast<rental::ContractWindow *>(host.windows().first());
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("TForm10"));
    // Centred, not filling the area.
    QVERIFY(w->width() < host.width());
    QCOMPARE(w->geometry().center().x(), host.rect().center().x());
    QCOMPARE(m_base->contrat_soc_tmp->value(QStringLiteral("jour")).toInt(), 2);
    QCOMPARE(m_base->contrat_soc_tmp->value(QStringLiteral("mate")).toString(), kCar2);
    // Closing unsaved: nothing written, the dashboard back and the alert block recounted.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Quitter")), Qt::LeftButton);
    // Deferred deletes are sent again so the closed window is gone. The shell is uninstalled
    // before any check can end the test early while the global still points at this local shell.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    widgets::Shell::install(nullptr);
    QVERIFY(host.windows().isEmpty());
    QCOMPARE(shell.homes, 1);
    QCOMPARE(shell.armed, 1);
    QCOMPARE(m_file->count(QStringLiteral("contrat_soc")), 0);
    QCOMPARE(despoOf(kCar2), 1);
}

void TestContractWindow::conditionsWarnWithoutBlocking()
{
    // Insurance ending the day after the departure; a licence of last year.
    QVERIFY(m_file->exec(QStringLiteral("UPDATE vehicule SET da_fi_as = '2026-03-11 00:00:00'")));
    QVERIFY(m_file->exec(QStringLiteral("UPDATE client SET dat_per = '2025-09-01 00:00:00'")));
    // The file is changed before openBase so the loaded data sees it. With 3 days from 10 March,
    // the return is 13 March, after the insurance end of 11 March, and the licence of 1 September
    // 2025 is less than two years old.
    QVERIFY(openBase());
    rental::ContractWindow *w = openThroughDialog(Side::Private, kClient, kCar);
    QVERIFY(w);
    // One warning is shown when the window opens, naming both dates, and the user can still go on.
    QCOMPARE(m_prompts.asked.size(), 1);
    const QString warning = m_prompts.asked.first().text;
    QVERIFY2(warning.contains(QStringLiteral("11/03/2026")) &&
                 warning.contains(QStringLiteral("01/09/2025")),
             qPrintable(warning));
    typeInto(w->editor(QStringLiteral("mon_loc")), QStringLiteral("2500"));
    m_prompts.answers = {true};
    // The warning does not block: with one yes the save succeeds and one row is stored.
    QVERIFY(w->save());
    QCOMPARE(m_prompts.asked.size(), 3); // the question, then the same warning
    QCOMPARE(m_prompts.asked.at(2).text, warning);
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI")), 1);
}

void TestContractWindow::windowSavesWhatWasTyped()
{
    QVERIFY(openBase());
    rental::ContractWindow *w = openThroughDialog(Side::Private, kClient, kCar);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // A new window shows the proposed number, ORAN as the departure place and the customer's name.
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("N_contrat"))->text(), QStringLiteral("26/00001"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("ed_lie_deb"))->text(), QStringLiteral("ORAN"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("ed_nom"))->text(), QStringLiteral("BENALI"));
    QVERIFY(!w->editor(QStringLiteral("jou_deb"))->isEnabled());

    // Enter walks the fields: departure place, time, destination, return time, amount, mileage.
    QWidget *lieDeb = w->editor(QStringLiteral("lie_deb"));
    lieDeb->setFocus();
    QTest::keyClick(lieDeb, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->editor(QStringLiteral("heu_deb")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->editor(QStringLiteral("lie_fin")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ALGER"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->editor(QStringLiteral("heu_fin")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->editor(QStringLiteral("mon_loc")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2500"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->editor(QStringLiteral("kelo_dem")));
    // Return on the amount commits 2500, and the work row total is already 3 × 2500 = 7500.
    QCOMPARE(m_base->CONTRAT_cli_tmp->value(QStringLiteral("Tot_loc")).toDouble(), 7500.0);

    // An observation typed, then the box hidden: it is kept.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Observation")), Qt::LeftButton);
    QTest::keyClicks(child<QPlainTextEdit>(w, QStringLiteral("ed_oBS")),
                     QStringLiteral("RAYURE AILE AVANT"));
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Observation")), Qt::LeftButton);
    QVERIFY(child<QGroupBox>(w, QStringLiteral("ObservationBox"))->isHidden());

    // A driver picked in the driver box.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Chauffeur")), Qt::LeftButton);
    auto *driver = child<widgets::LookupCombo>(w, QStringLiteral("ed_cod_che"));
    // The list starts with 001 although 007 was inserted first.
    QVERIFY(driver->itemText(0).startsWith(QStringLiteral("001")));
    QVERIFY(driver->itemText(1).startsWith(QStringLiteral("007")));
    driver->setKey(QStringLiteral("001"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("che_nom_che"))->text(), QStringLiteral("HAMIDI"));

    // "Nouveau" opens the driver file over the window.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Nouveau")), Qt::LeftButton);
    QWidget *drivers = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("TForm18") && t->isVisible())
            drivers = t;
    QVERIFY(drivers);
    // The driver file opens as a modal top-level window. It is closed here, and cleanup deletes
    // it.
    QVERIFY(drivers->isModal());
    drivers->close();

    // Refused once, then saved.
    m_prompts.answers = {false, true};
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Enregistrer")), Qt::LeftButton);
    // The no answer stores nothing, puts the focus back on the first field and keeps the Contrat
    // print button disabled. The yes on the second click saves.
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI")), 0);
    QCOMPARE(QApplication::focusWidget(), lieDeb);
    QVERIFY(!child<QToolButton>(w, QStringLiteral("Contrat"))->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Enregistrer")), Qt::LeftButton);
    QVERIFY(w->isSaved());
    QCOMPARE(m_prompts.asked.at(0).text, QStringLiteral("Voulez vous enregsitre des données "));
    QCOMPARE(stored("CONTRAT_CLI", "obs", "26/00001").toString(),
             QStringLiteral("RAYURE AILE AVANT"));
    QCOMPARE(stored("CONTRAT_CLI", "Cod_che", "26/00001").toString(), QStringLiteral("001"));
    QCOMPARE(stored("CONTRAT_CLI", "lie_fin", "26/00001").toString(), QStringLiteral("ALGER"));
    QCOMPARE(stored("CONTRAT_CLI", "Tot_loc", "26/00001").toDouble(), 7500.0);
    // dat_con is stored as text starting with today's date, 2026-03-10, and only that part is
    // compared.
    QCOMPARE(stored("CONTRAT_CLI", "dat_con", "26/00001").toString().left(10),
             QStringLiteral("2026-03-10"));
    // Once the contract is saved, printing is enabled, while saving again and the Depart group are
    // disabled.
    QVERIFY(child<QToolButton>(w, QStringLiteral("Contrat"))->isEnabled());
    QVERIFY(!child<QPushButton>(w, QStringLiteral("Enregistrer"))->isEnabled());
    QVERIFY(!child<QGroupBox>(w, QStringLiteral("Depart"))->isEnabled());
}

// print refuses before the contract is stored: one message and no preview. print's argument
// selects the driver's block, as in rentalRoad.
void TestContractWindow::printBeforeSaveIsRefused()
{
    QVERIFY(openBase());
    rental::ContractWindow *w = openThroughDialog(Side::Company, kCompany, kCar);
    QVERIFY(w);
    int previews = 0;
    reports::setPreviewHandler([&](const reports::PreparedReport &) { ++previews; });
    QVERIFY(!w->print(false));
    QCOMPARE(m_prompts.texts(),
             QStringList{QStringLiteral("Vous devez réserver contrat avant d'imprimer")});
    QCOMPARE(previews, 0);
    // Leaving without saving writes nothing.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Quitter")), Qt::LeftButton);
    QCOMPARE(m_file->count(QStringLiteral("contrat_soc")), 0);
    QCOMPARE(despoOf(kCar), 1);
}

void TestContractWindow::rentalRoad_data()
{
    // driverBlock is passed to print. printed and notPrinted are checked against the joined text
    // of all pages.
    QTest::addColumn<bool>("company");
    QTest::addColumn<bool>("driverBlock"); // printed "avec Chauffeur"
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("printed");    // texts the contract prints
    QTest::addColumn<QStringList>("notPrinted"); // texts it must not print

    // French amounts group thousands with a narrow no-break space, U+202F, while the Arabic rows
    // use a dot.
    const QStringList privateFrench{"CONTRAT DE LOCATION",
                                    "26/00001",
                                    "BENALI",
                                    "KARIM",
                                    "CLIO 4",
                                    kCar,
                                    "HAMIDI",
                                    "RACHID",
                                    "7\u202F500,00",
                                    "ALGER",
                                    "ORAN",
                                    "AUTO ATLAS"};
    const QStringList companyFrench{
        "CONTRAT DE LOCATION", "26/00001", "SARL ATLAS TRAVAUX", "31/00-0123456B",
        "000131012345678",     "CLIO 4",   "7\u202F500,00",      "ALGER"};
    // With a driver chosen, Sans Chauffeur must not print.
    QTest::newRow("private customer with a driver, French")
        << false << true << "FR" << privateFrench << QStringList{"Sans Chauffeur"};
    QTest::newRow("private customer with a driver, Arabic")
        << false << true << "AR"
        << QStringList{"26/00001", "BENALI", "CLIO 4", "HAMIDI", "7.500,00", "ALGER"}
        << QStringList{};
    // No driver is chosen on the company side, so HAMIDI must not print.
    QTest::newRow("company without a driver, French")
        << true << false << "FR" << companyFrench << QStringList{"HAMIDI"};
    QTest::newRow("company without a driver, Arabic")
        << true << false << "AR"
        << QStringList{"26/00001", "SARL ATLAS TRAVAUX", "CLIO 4", "7.500,00", "ALGER"}
        << QStringList{"HAMIDI"};
    // The driver's block of a contract without driver prints empty, without the marker.
    QTest::newRow("company, driver block without a driver")
        << true << true << "FR" << QStringList{"26/00001", "Nom et prénom"}
        << QStringList{"HAMIDI"};
}

// The whole path: the dialog opens the window, destination and amount are typed, and a driver is
// chosen for a private customer only. The save must store 7500 and set despo to 0. Then the
// deposit is entered, the expected texts gain the deposit in the language's own form, and the
// contract is printed once through the preview handler.
void TestContractWindow::rentalRoad()
{
    QFETCH(bool, company);
    QFETCH(bool, driverBlock);
    QFETCH(QString, language);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, notPrinted);
    QVERIFY(openBase());
    // Switches the report language for this row; init puts French back for the next test.
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), language);
    const Side side = company ? Side::Company : Side::Private;
    rental::ContractWindow *w = openThroughDialog(side, company ? kCompany : kClient, kCar);
    QVERIFY(w);
    typeInto(w->editor(QStringLiteral("lie_fin")), QStringLiteral("ALGER"));
    typeInto(w->editor(QStringLiteral("mon_loc")), QStringLiteral("2500"));
    if (!company) {
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Chauffeur")), Qt::LeftButton);
        child<widgets::LookupCombo>(w, QStringLiteral("ed_cod_che"))->setKey(QStringLiteral("001"));
    }
    m_prompts.answers = {true};
    QVERIFY(w->save());
    const QString table = company ? QStringLiteral("contrat_soc") : QStringLiteral("CONTRAT_CLI");
    QCOMPARE(stored(table, "Tot_loc", "26/00001").toDouble(), 7500.0);
    QCOMPARE(despoOf(kCar), 0);
    // The deposit taken once the contract is stored prints on it.
    rental::setMoneyDialogHook([](rental::MoneyEntryDialog *d) {
        qobject_cast<QLineEdit *>(d->editor(QStringLiteral("cau_mon")))
            ->insert(QStringLiteral("30000"));
        qobject_cast<QComboBox *>(d->editor(QStringLiteral("cau_for")))
            ->setCurrentText(QStringLiteral("chèque"));
        // saveEntry decides the result: the hook returns Accepted only when the entry is saved, so
        // a failed save shows up as a missing cau_mon below.
        return d->saveEntry() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    child<QPushButton>(w, QStringLiteral("BtCaution"))->click();
    // Cleared after the click, since the hook would otherwise also serve any later money dialog.
    rental::setMoneyDialogHook({});
    QCOMPARE(stored(table, "cau_mon", "26/00001").toDouble(), 30000.0);
    // Amounts in the document's own form: "30 000,00" in French, "30.000,00" in Arabic.
    printed << (language == QLatin1String("AR") ? QStringLiteral("30.000,00")
                                                : QStringLiteral("30\u202F000,00"))
            << (language == QLatin1String("AR") ? QStringLiteral("صك") : QStringLiteral("chèque"));

    QList<reports::PreparedReport> shown;
    reports::setPreviewHandler([&](const reports::PreparedReport &r) { shown << r; });
    // On failure the recorded messages are printed, since print reports its refusals through them.
    QVERIFY(w->print(driverBlock));
    QVERIFY2(shown.size() == 1, qPrintable(m_prompts.texts().join(QLatin1Char('\n'))));
    // For looking at the pages: AUTELIA_TEST_PDF_DIR keeps the PDF of each contract printed.
    if (qEnvironmentVariableIsSet("AUTELIA_TEST_PDF_DIR"))
        reports::writePdf(
            shown.first(),
            QDir(qEnvironmentVariable("AUTELIA_TEST_PDF_DIR"))
                .filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf")),
            nullptr);
    const QString text = printedTexts(shown.first()).join(QLatin1Char('\n'));
    for (const QString &t : printed)
        QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" missing from:\n") + text));
    for (const QString &t : notPrinted)
        QVERIFY2(!text.contains(t), qPrintable(t));
    // The driver's block or its stand-in, never both.
    const QStringList names = printedNames(shown.first());
    // The report must hold rich1 exactly when the driver's block was asked for. The other block,
    // memo6 for a company or memo3 for a private customer, must be there exactly when it was not.
    QCOMPARE(names.contains(QStringLiteral("rich1")), driverBlock);
    QCOMPARE(names.contains(company ? QStringLiteral("memo6") : QStringLiteral("memo3")),
             !driverBlock);
}

// Amounts use a plain space in the French rows because the text read back is normalized before the
// search.
void TestContractWindow::longestValuesFitAndRead_data()
{
    QTest::addColumn<bool>("company");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("words"); // read back from the PDF's text, in order
    QTest::newRow("private, French")
        << false << "FR"
        << QStringList{"CONTRAT DE LOCATION", "26/00077", "37 500,00", "Sans Chauffeur"};
    QTest::newRow("private, Arabic")
        << false << "AR" << QStringList{"عقد كراء سيارة", "26/00077", "37.500,00", "بدون سائق"};
    QTest::newRow("company, French")
        << true << "FR" << QStringList{"CONTRAT DE LOCATION", "26/00077", "37 500,00"};
    QTest::newRow("company, Arabic")
        << true << "AR" << QStringList{"عقد كراء سيارة", "26/00077", "37.500,00"};
}

// Every text column filled to its size: each word of the first sheet's PDF text lies inside a
// text box, and the words and amounts read back from the PDF.
void TestContractWindow::longestValuesFitAndRead()
{
    // Needs pdftotext on the path and is skipped without it. Every text column of the customer,
    // contract and vehicle tables is filled to its declared size, and the contract is printed from
    // the file. Page 1 of the PDF is then read back twice: as plain text and as word boxes.
    QFETCH(bool, company);
    QFETCH(QString, language);
    QFETCH(QStringList, words);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    // Words of 7 letters and a blank, cut at the column's size.
    auto fill = [](int size) {
        // For size 10, MWXMWXM MWXMWXM is cut to MWXMWXM MW. For size 8 the cut ends on the blank,
        // which the trim drops, leaving 7 letters.
        QString s;
        while (s.size() < size)
            s += QStringLiteral("MWXMWXM ");
        return s.left(size).trimmed();
    };
    QVariantMap values;
    const QString customerTable = company ? QStringLiteral("Societe") : QStringLiteral("client");
    const QString contractTable =
        company ? QStringLiteral("contrat_soc") : QStringLiteral("CONTRAT_CLI");
    const QString code = company ? kCompany : kClient;
    // Other customers are deleted so the only row is the filled one, with the key set below.
    QVERIFY(m_file->exec(QStringLiteral("DELETE FROM ") + customerTable));
    for (const QString &table : {customerTable, contractTable, QStringLiteral("vehicule")}) {
        const data::TableDef *def = data::findTable(table);
        QVariantMap row;
        // Memo columns get 300 characters, Text columns their declared size.
        for (const data::ColumnDef &c : def->columns)
            if (c.type == data::ColumnType::Text || c.type == data::ColumnType::Memo)
                row.insert(c.name, fill(c.type == data::ColumnType::Memo ? 300 : c.size));
        // Key, date, amount and mileage columns are set after the fill so the row links and
        // prices: 12500 a day for 3 days gives 37500.
        if (table == customerTable)
            row.insert(company ? QStringLiteral("cod_soc") : QStringLiteral("cod_cli"), code);
        if (table == contractTable) {
            row.insert(company ? QStringLiteral("cod_soc") : QStringLiteral("cod_cli"), code);
            row.insert(QStringLiteral("cod_cont"), QStringLiteral("26/00077"));
            row.insert(QStringLiteral("mate"), QStringLiteral("99999-199-99"));
            row.insert(QStringLiteral("heu_deb"), QStringLiteral("08:30"));
            // An empty driver code makes the private contract print Sans Chauffeur.
            row.insert(QStringLiteral("Cod_che"), QString());
            row.insert(QStringLiteral("jou_deb"), QDate(2026, 12, 28));
            row.insert(QStringLiteral("jou_fin"), QDate(2026, 12, 31));
            row.insert(QStringLiteral("dat_con"), QDate(2026, 12, 28));
            row.insert(QStringLiteral("mon_loc"), 12500.0);
            row.insert(QStringLiteral("Tot_loc"), 37500.0);
            row.insert(QStringLiteral("joure"), 3);
            row.insert(QStringLiteral("kelo_dem"), 999999.0);
        }
        if (table == QLatin1String("vehicule"))
            row.insert(QStringLiteral("mate"), QStringLiteral("99999-199-99"));
        // Date columns the schema holds get a real date in place of the filler; indexOf is -1 for
        // those a table lacks.
        for (const char *date : {"dat_per", "dat_cart", "dat_pas"})
            if (def->indexOf(QLatin1String(date)) >= 0)
                row.insert(QLatin1String(date), QDate(2019, 12, 31));
        QVERIFY2(m_file->insert(table, row), qPrintable(table));
    }
    QVERIFY(openBase());
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), language);
    QList<reports::PreparedReport> shown;
    reports::setPreviewHandler([&](const reports::PreparedReport &r) { shown << r; });
    // Prints the stored contract without the driver's block; the preview handler catches the one
    // report.
    rental::printStoredContract(m_base.get(), company ? Side::Company : Side::Private,
                                QStringLiteral("26/00077"), false, nullptr);
    QVERIFY2(shown.size() == 1, qPrintable(m_prompts.texts().join(QLatin1Char('\n'))));
    // The contract is one sheet, the general conditions follow.
    QVERIFY(shown.first().pages.size() >= 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("c.pdf"));
    QString error;
    // Written from the same report the preview received.
    QVERIFY2(reports::writePdf(shown.first(), pdf, &error), qPrintable(error));
    if (qEnvironmentVariableIsSet("AUTELIA_KEEP_PDF"))
        QFile::copy(
            pdf, qEnvironmentVariable("AUTELIA_KEEP_PDF") +
                     QStringLiteral("/%1_%2.pdf")
                         .arg(language, company ? QStringLiteral("soc") : QStringLiteral("cli")));

    QProcess text;
    // -layout keeps the page's arrangement, -f 1 -l 1 limits reading to the first page, and -
    // sends the text to standard output. The wait is 30 seconds.
    text.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("1"),
                           QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    // NFKC folds the narrow no-break space U+202F into a plain space and presentation forms of
    // letters into their base letters, so the expected words use plain spaces.
    const QString read =
        QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (const QString &w : words)
        QVERIFY2(read.contains(w), qPrintable(w + QStringLiteral(" not in:\n") + read));

    QProcess boxes;
    // -bbox prints each word as an element with its box in points, which the expression below
    // picks apart.
    boxes.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                            QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    QVERIFY(boxes.waitForFinished(30000));
    const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Converts points to millimetres: 72 points are 25.4 mm, the unit the element rectangles are
    // compared in.
    const double mm = 25.4 / 72;
    int count = 0;
    const reports::PreparedPage &page = shown.first().pages.front();
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QRectF box(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                         QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm));
        ++count;
        bool inside = false;
        for (const reports::PreparedElement &e : page.elements) {
            // A word counts as inside when it lies within a Memo or RichText element across its
            // full width and its vertical centre lies within that element's height, with 0.3 mm of
            // slack on each side.
            const QRectF r = e.rect.adjusted(-0.3, -0.3, 0.3, 0.3);
            if ((e.kind == reports::ElementKind::Memo ||
                 e.kind == reports::ElementKind::RichText) &&
                r.left() <= box.left() && box.right() <= r.right() && r.top() <= box.center().y() &&
                box.center().y() <= r.bottom())
                inside = true;
        }
        QVERIFY2(inside, qPrintable(QStringLiteral("« %1 » at %2,%3 mm is in no box")
                                        .arg(m.captured(5))
                                        .arg(box.x(), 0, 'f', 1)
                                        .arg(box.y(), 0, 'f', 1)));
    }
    // More than 100 words must be found, so an empty or unread page cannot pass the loop above.
    QVERIFY(count > 100);
}

// Widgets are used, so the test needs a full QApplication.
QTEST_MAIN(TestContractWindow)
#include "tst_contractwindow.moc"
