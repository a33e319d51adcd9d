/*
 * Tests the fleet alert block, the lists it opens and the main window's recount timer against
 * vehicles written into a temporary data file. init installs a CountingShell, which counts
 * armTimer calls, and a ScriptedPrompts, which records every prompt instead of showing it. Each
 * test writes its rows first, then opens the base, builds an AlertBlock and calls recount with a
 * fixed day. It then checks which alert rows are hidden and what the count labels say. Further
 * tests check that each list window agrees with the block's count, that closing a list or opening
 * one from an image requests exactly one recount, and that a failing count raises only one error.
 */
#include "app/mainwindow.h"
#include "data/base.h"
#include "fixture_helpers.h"
#include "fleet/alertblock.h"
#include "fleet/alertlistwindow.h"
#include "fleet/availabilitywindows.h"
#include "ui/prompts.h"
#include "widgets/shell.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using fleet::Alert;
using ui::ScriptedPrompts;

// Lets Alert serve as a QTest data column and as a QFETCH type.
Q_DECLARE_METATYPE(fleet::Alert)

namespace {

// A fixed day is passed to recount, so the date alerts do not depend on the clock.
const QDate kToday(2026, 6, 15);

// Stands in for the main window: counts how often a window asked for a recount.
class CountingShell : public widgets::Shell
{
public:
    // Counts armTimer calls. init resets it, and each window that closes is expected to add one.
    int armed = 0;
    void showHome() override {}
    void armTimer() override { ++armed; }
    QString languageCode() const override { return QStringLiteral("FR"); }
    // No window host is provided to the windows under test.
    widgets::WindowHost *host() const override { return nullptr; }
    void setDataFileName(const QString &) override {}
    void endProgram() override {}
};

} // namespace

class TestAlertBlock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyFleetHidesEveryRow();
    void rowsFollowTheData();
    void failingRecountShowsOneError();
    void listsAgreeWithTheBlock_data();
    void listsAgreeWithTheBlock();
    void imagesOpenTheirLists_data();
    void imagesOpenTheirLists();
    void availableListLeavesOutVehiclesNotInService();
    void vehiclesOut_data();
    void vehiclesOut();
    void demoShowsEveryRow();
    void timerRecountsTheBlock();

private:
    void addVehicle(const QString &mate, QVariantMap values);
    void openBase();

    // Each test gets a fresh directory, data file and base. Only m_shell lives for the whole run.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testdata::DataFile> m_file;
    std::unique_ptr<data::Base> m_base;
    ScriptedPrompts m_prompts;
    std::unique_ptr<ui::PromptsGuard> m_guard;
    CountingShell m_shell;
};

// The prompts are reset before the guard installs them, so prompts left from a previous test
// cannot leak into asked.
void TestAlertBlock::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<testdata::DataFile>(m_dir->filePath(QStringLiteral("A.kvb")));
    QVERIFY2(m_file->ok(), qPrintable(m_file->error()));
    m_prompts = ScriptedPrompts();
    m_guard = std::make_unique<ui::PromptsGuard>(&m_prompts);
    m_shell.armed = 0;
    // The shell is installed globally, so windows created in the test report their recount
    // requests here.
    widgets::Shell::install(&m_shell);
}

// The shell is uninstalled first, so nothing destroyed afterwards can reach it. The rest is
// released in the reverse order of init.
void TestAlertBlock::cleanup()
{
    widgets::Shell::install(nullptr);
    m_base.reset();
    m_guard.reset();
    m_file.reset();
    m_dir.reset();
}

// despo and choix default to true unless the caller gives them. Tests pass false to put a vehicle
// out (despo) or out of service (choix).
void TestAlertBlock::addVehicle(const QString &mate, QVariantMap values)
{
    values.insert(QStringLiteral("mate"), mate);
    if (!values.contains(QStringLiteral("despo")))
        values.insert(QStringLiteral("despo"), true);
    if (!values.contains(QStringLiteral("choix")))
        values.insert(QStringLiteral("choix"), true);
    QVERIFY2(m_file->insert(QStringLiteral("vehicule"), values), qPrintable(m_file->error()));
}

// Must come after every insert, because the data sets load what the file holds at open time.
void TestAlertBlock::openBase()
{
    m_base = std::make_unique<data::Base>();
    QString error;
    QVERIFY2(m_base->open(m_file->path(), {}, &error), qPrintable(error));
}

void TestAlertBlock::emptyFleetHidesEveryRow()
{
    // Nothing needs attention: thresholds off, documents far ahead, every vehicle at home.
    addVehicle(QStringLiteral("A"), {{QStringLiteral("c_kelo_act"), 90000.0},
                                     {QStringLiteral("c_pro_kelo"), 50000.0},
                                     {QStringLiteral("ale_che"), 0},
                                     {QStringLiteral("z_pro_kelo"), 50000.0},
                                     {QStringLiteral("Ale_vid"), 0},
                                     {QStringLiteral("da_fi_as"), kToday.addDays(100)},
                                     {QStringLiteral("alr_as"), 15}});
    openBase();
    fleet::AlertBlock block(m_base.get());
    QVERIFY(block.recount(kToday));
    for (Alert a : fleet::alertOrder())
        QCOMPARE(block.row(a)->isHidden(), a != Alert::Available);
    // The single vehicle is at home, so Available counts 1.
    QCOMPARE(block.countLabel(Alert::Available)->text(), QStringLiteral("1"));
    QVERIFY(m_prompts.asked.isEmpty());
}

void TestAlertBlock::rowsFollowTheData()
{
    // 50000 minus 49500 leaves 500, which equals the threshold of 500, so the chain alert is
    // raised.
    addVehicle(QStringLiteral("A"), {{QStringLiteral("c_kelo_act"), 49500.0},
                                     {QStringLiteral("c_pro_kelo"), 50000.0},
                                     {QStringLiteral("ale_che"), 500}});
    openBase();
    fleet::AlertBlock block(m_base.get());
    QVERIFY(block.recount(kToday));
    QVERIFY(!block.row(Alert::Chain)->isHidden());
    QCOMPARE(block.countLabel(Alert::Chain)->text(), QStringLiteral("1"));
    QVERIFY(block.row(Alert::Out)->isHidden());

    // The next chain change recorded, the vehicle out: the rows follow at the next recount.
    data::DataSet *v = m_base->vehicule;
    // Editing goes through the data set and posts to the file. The block shows the change only at
    // the next recount.
    v->edit();
    // The next change is now 10000 away, well beyond 500, so the chain row hides.
    QVERIFY(v->setValue(QStringLiteral("c_pro_kelo"), 59500.0));
    QVERIFY(v->setValue(QStringLiteral("despo"), false));
    QVERIFY(v->post());
    QVERIFY(block.recount(kToday));
    QVERIFY(block.row(Alert::Chain)->isHidden());
    QVERIFY(!block.row(Alert::Out)->isHidden());
    // The only vehicle is now out, so Available falls to zero and its row hides.
    QVERIFY(block.row(Alert::Available)->isHidden());
    QCOMPARE(block.countLabel(Alert::Out)->text(), QStringLiteral("1"));
}

void TestAlertBlock::failingRecountShowsOneError()
{
    // The inspection ends on the fixed day with a threshold of 3, and 500 is left before the chain
    // change: both rows show.
    addVehicle(QStringLiteral("A"), {{QStringLiteral("da_fi_sc"), kToday},
                                     {QStringLiteral("alr_sc"), 3},
                                     {QStringLiteral("c_kelo_act"), 49500.0},
                                     {QStringLiteral("c_pro_kelo"), 50000.0},
                                     {QStringLiteral("ale_che"), 500}});
    openBase();
    fleet::AlertBlock block(m_base.get());
    QVERIFY(block.recount(kToday));
    QVERIFY(!block.row(Alert::Inspection)->isHidden());
    QVERIFY(!block.row(Alert::Chain)->isHidden());

    // The insurance count (fifth) fails: one error, the inspection row after it is left alone.
    QVERIFY(m_file->exec(QStringLiteral("ALTER TABLE vehicule DROP COLUMN alr_as")));
    // Setting ale_che to 0 turns the chain alert off, so a hidden chain row after the failed
    // recount proves the chain count ran before the failure.
    QVERIFY(m_file->exec(QStringLiteral("UPDATE vehicule SET ale_che = 0")));
    QVERIFY(!block.recount(kToday));
    QCOMPARE(m_prompts.asked.size(), 1);
    QCOMPARE(m_prompts.asked.first().icon, ui::Prompts::Icon::Error);
    QVERIFY(block.row(Alert::Chain)->isHidden()); // counted before the failure
    QVERIFY(!block.row(Alert::Inspection)->isHidden());
}

void TestAlertBlock::listsAgreeWithTheBlock_data()
{
    QTest::addColumn<Alert>("alert");
    QTest::newRow("chain") << Alert::Chain;
    QTest::newRow("oil") << Alert::Oil;
    QTest::newRow("insurance") << Alert::Insurance;
    QTest::newRow("inspection") << Alert::Inspection;
}

void TestAlertBlock::listsAgreeWithTheBlock()
{
    QFETCH(Alert, alert);
    // Across the twelve vehicles, the distance left to the chain change runs from 1000 down to
    // -100 in steps of 100. Oil is off for every third vehicle. Insurance ends 4 days before to 7
    // days after the fixed day. Only odd vehicles have an inspection date, i days ahead.
    for (int i = 0; i < 12; ++i)
        addVehicle(QStringLiteral("V%1").arg(i),
                   {{QStringLiteral("c_kelo_act"), 49000.0 + i * 100},
                    {QStringLiteral("c_pro_kelo"), 50000.0},
                    {QStringLiteral("ale_che"), 500},
                    {QStringLiteral("z_pro_kelo"), 49800.0},
                    {QStringLiteral("Ale_vid"), i % 3 ? 200 : 0},
                    {QStringLiteral("da_fi_as"), kToday.addDays(i - 4)},
                    {QStringLiteral("alr_as"), 2},
                    {QStringLiteral("da_fi_sc"), i % 2 ? QVariant(kToday.addDays(i)) : QVariant()},
                    {QStringLiteral("alr_sc"), 6}});
    openBase();
    fleet::AlertBlock block(m_base.get());
    QVERIFY(block.recount(kToday));
    const QString counted = block.countLabel(alert)->text();
    // Requiring a count strictly between 0 and 12 means each alert splits the fleet, so agreement
    // with the list is not trivially all or nothing.
    QVERIFY(counted.toInt() > 0 && counted.toInt() < 12);

    // The list is built for the day the block counted on, so both use the same day.
    fleet::AlertListWindow list(m_base.get(), alert, block.countedOn());
    QCOMPARE(QString::number(list.rows()->recordCount()), counted);
    // The footer shows the count padded to two digits: a count of 7 reads "07".
    QCOMPARE(list.grid()->footerText(0), counted.rightJustified(2, QLatin1Char('0')));
    QCOMPARE(list.grid()->view()->model()->rowCount(), counted.toInt());
    // The days left (or the alert) stand beside the registration, in sight on a small screen.
    const QString second = list.grid()->view()->model()->headerData(1, Qt::Horizontal).toString();
    QCOMPARE(second, alert == Alert::Chain ? QStringLiteral("Alerte (Chaine)")
                     : alert == Alert::Oil ? QStringLiteral("Alerte (Vidnage)")
                                           : QStringLiteral("Nbr Jour resté"));
    if (fleet::alertUsesToday(alert)) {
        // The days column holds the days remaining, each within the threshold.
        const int threshold = alert == Alert::Insurance ? 2 : 6;
        for (int pos = 0; pos < list.rows()->recordCount(); ++pos) {
            const QVariant days = list.rows()->valueAt(pos, list.rows()->fieldIndex("jours"));
            QVERIFY(!days.isNull());
            QVERIFY(days.toInt() <= threshold);
        }
    }
    // Closing the list asks the shell for exactly one recount.
    list.show();
    list.close();
    QCOMPARE(m_shell.armed, 1);
}

void TestAlertBlock::imagesOpenTheirLists_data()
{
    QTest::addColumn<Alert>("alert");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("form");
    // Each alert's image and the list form it opens, both identified by object name.
    QTest::newRow("out") << Alert::Out << "Imgae_Desp"
                         << "TForm29";
    QTest::newRow("available") << Alert::Available << "cxImage7"
                               << "TForm30";
    QTest::newRow("oil") << Alert::Oil << "cxImage9"
                         << "TForm36";
    QTest::newRow("insurance") << Alert::Insurance << "cxImage10"
                               << "TForm33";
    QTest::newRow("inspection") << Alert::Inspection << "cxImage11"
                                << "TForm34";
    QTest::newRow("chain") << Alert::Chain << "cxImage8"
                           << "TForm31";
}

void TestAlertBlock::imagesOpenTheirLists()
{
    QFETCH(Alert, alert);
    QFETCH(QString, image);
    QFETCH(QString, form);
    // A vehicle with only the defaults is enough for every image to open its list.
    addVehicle(QStringLiteral("A"), {});
    openBase();
    fleet::AlertBlock block(m_base.get());
    QCOMPARE(block.image(alert)->objectName(), image);
    QString opened;
    // The zero-delay shot runs inside the modal loop that the click starts. It records the modal
    // window's name and closes it, so click returns.
    QTimer::singleShot(0, this, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            opened = w->objectName();
            w->close();
        }
    });
    block.image(alert)->click();
    QCOMPARE(opened, form);
    QCOMPARE(m_shell.armed, 1);
}

void TestAlertBlock::availableListLeavesOutVehiclesNotInService()
{
    addVehicle(QStringLiteral("A"), {});
    addVehicle(QStringLiteral("B"), {{QStringLiteral("choix"), false}});
    addVehicle(QStringLiteral("C"), {{QStringLiteral("despo"), false}});
    openBase();
    fleet::AlertBlock block(m_base.get());
    QVERIFY(block.recount(kToday));
    // Available counts every vehicle with despo true, A and B, whatever their choix value.
    QCOMPARE(block.countLabel(Alert::Available)->text(), QStringLiteral("2"));
    fleet::AvailableWindow w(m_base.get());
    // The list also drops B, whose choix is false, leaving only A and a footer of "01".
    QCOMPARE(w.rows()->recordCount(), 1);
    QCOMPARE(w.currentMate(), QStringLiteral("A"));
    QCOMPARE(w.grid()->footerText(0), QStringLiteral("01"));
}

void TestAlertBlock::vehiclesOut_data()
{
    // The contracts column chooses the rows written: "cli" writes one open client contract, "soc"
    // one open company contract, "returned" none beyond the old one, and "two" two open client
    // contracts.
    QTest::addColumn<QString>("contracts"); // which contracts the vehicle has
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("company");

    QTest::newRow("private contract") << "cli"
                                      << "26/00007"
                                      << "BENALI"
                                      << "";
    // the company by its name, its legal form after it: two SARL stay apart
    QTest::newRow("company contract") << "soc"
                                      << "26/00008"
                                      << ""
                                      << "ATLAS TRAVAUX (SARL)";
    // When no single open contract is found, the window shows placeholder values instead of one of
    // the contracts.
    QTest::newRow("returned, flag still out") << "returned"
                                              << "00000000"
                                              << ""
                                              << "";
    QTest::newRow("two open private contracts") << "two"
                                                << "00000000"
                                                << ""
                                                << "";
}

void TestAlertBlock::vehiclesOut()
{
    QFETCH(QString, contracts);
    QFETCH(QString, number);
    QFETCH(QString, client);
    QFETCH(QString, company);

    addVehicle(QStringLiteral("OUT'1"), {{QStringLiteral("despo"), false},
                                         {QStringLiteral("mode"), QStringLiteral("CLIO")}});
    // HOME is at home, so it must stay out of the list.
    addVehicle(QStringLiteral("HOME"), {});
    QVERIFY(m_file->insert(QStringLiteral("client"),
                           {{QStringLiteral("cod_cli"), QStringLiteral("P\\0001")},
                            {QStringLiteral("nom"), QStringLiteral("BENALI")}}));
    QVERIFY(m_file->insert(QStringLiteral("Societe"),
                           {{QStringLiteral("cod_soc"), QStringLiteral("S\\0001")},
                            {QStringLiteral("res_soc"), QStringLiteral("SARL")},
                            {QStringLiteral("nom_soc"), QStringLiteral("ATLAS TRAVAUX")}}));
    // An arrival reading of 0.0 marks a contract still open. The returned contract gets 52600.
    auto contract = [&](const QString &table, const QString &num, const char *holder,
                        const QString &code, double arrival) {
        QVERIFY(m_file->insert(table, {{QStringLiteral("cod_cont"), num},
                                       {QStringLiteral("mate"), QStringLiteral("OUT'1")},
                                       {QLatin1String(holder), code},
                                       {QStringLiteral("dat_con"), kToday},
                                       {QStringLiteral("jou_deb"), kToday},
                                       {QStringLiteral("jou_fin"), kToday.addDays(3)},
                                       {QStringLiteral("joure"), 3},
                                       {QStringLiteral("kelo_dem"), 52000.0},
                                       {QStringLiteral("kelo_arr"), arrival}}));
    };
    // An older, returned contract is always there: it must never be taken for the open one.
    contract(QStringLiteral("CONTRAT_CLI"), QStringLiteral("25/00001"), "cod_cli",
             QStringLiteral("P\\0001"), 52600.0);
    if (contracts == QLatin1String("cli") || contracts == QLatin1String("two"))
        contract(QStringLiteral("CONTRAT_CLI"), QStringLiteral("26/00007"), "cod_cli",
                 QStringLiteral("P\\0001"), 0.0);
    // With two open contracts, neither is picked, and the window falls back to placeholders.
    if (contracts == QLatin1String("two"))
        contract(QStringLiteral("CONTRAT_CLI"), QStringLiteral("26/00009"), "cod_cli",
                 QStringLiteral("P\\0001"), 0.0);
    if (contracts == QLatin1String("soc"))
        contract(QStringLiteral("contrat_soc"), QStringLiteral("26/00008"), "cod_soc",
                 QStringLiteral("S\\0001"), 0.0);
    openBase();

    fleet::VehiclesOutWindow w(m_base.get());
    QCOMPARE(w.rows()->recordCount(), 1);
    QCOMPARE(w.currentMate(), QStringLiteral("OUT'1"));
    QCOMPARE(w.shown(QStringLiteral("cod_cont")), number);
    QCOMPARE(w.shown(QStringLiteral("nom")), client);
    QCOMPARE(w.shown(QStringLiteral("res_soc")), company);
    if (number == QLatin1String("00000000")) {
        // The placeholders are "000" days and a zero date in dd/MM/yyyy form.
        QCOMPARE(w.shown(QStringLiteral("joure")), QStringLiteral("000"));
        QCOMPARE(w.shown(QStringLiteral("jou_deb")), QStringLiteral("00/00/0000"));
    } else {
        QCOMPARE(w.shown(QStringLiteral("joure")), QStringLiteral("3"));
        QCOMPARE(w.shown(QStringLiteral("jou_fin")), kToday.addDays(3).toString("dd/MM/yyyy"));
    }
}

void TestAlertBlock::demoShowsEveryRow()
{
    const QString demo = m_dir->filePath(QStringLiteral("DEMO.kvb"));
    // The demo file is copied into the temporary directory, so the test never opens the shipped
    // copy.
    QVERIFY(QFile::copy(QStringLiteral(AUTELIA_DIST_DIR "/Data/DEMO.kvb"), demo));
    data::Base base;
    QString error;
    QVERIFY2(base.open(demo, {}, &error), qPrintable(error));
    fleet::AlertBlock block(&base);
    // The demo is written with the day it is built; its date alerts stay due from then on.
    for (const QDate &day : {QDate::currentDate(), QDate::currentDate().addDays(60)}) {
        QVERIFY(block.recount(day));
        for (Alert a : fleet::alertOrder())
            QVERIFY2(!block.row(a)->isHidden(), qPrintable(block.row(a)->objectName()));
    }
}

void TestAlertBlock::timerRecountsTheBlock()
{
    addVehicle(QStringLiteral("A"), {{QStringLiteral("despo"), false}});
    openBase();
    app::MainWindow w(m_base.get());
    // The block is found by its object name inside the main window.
    auto *block = w.findChild<fleet::AlertBlock *>(QStringLiteral("Panel16"));
    QVERIFY(block);
    // The vehicle is out, yet the row is still hidden: the block has not been counted yet.
    QVERIFY(block->row(Alert::Out)->isHidden());
    w.armTimer();
    // The armed timer fires a recount, which shows the Out row, and the timer then stops.
    QTRY_VERIFY(!block->row(Alert::Out)->isHidden());
    QVERIFY(!w.timer()->isActive());

    // A count that fails: one error box, and the timer stays off.
    QVERIFY(m_file->exec(QStringLiteral("ALTER TABLE vehicule DROP COLUMN alr_sc")));
    w.armTimer();
    QTRY_COMPARE(m_prompts.asked.size(), 1);
    // Waiting longer confirms the failed count neither retries nor raises a second error.
    QTest::qWait(800);
    QCOMPARE(m_prompts.asked.size(), 1);
    QVERIFY(!w.timer()->isActive());
}

QTEST_MAIN(TestAlertBlock)
#include "tst_alertblock.moc"
