/*
 * Drives the contract search window, and the windows it opens, as a user would, with clicks,
 * double-clicks and key presses. It then checks the grid, the detail panel, the messages shown and
 * what reached the data file. Questions and messages go through the fixture's prompts: `answers`
 * supplies the replies, and `texts()` and `asked` record what was shown. The return dialog is
 * modal, so doubleClickAndDrive finds it from a timer while the dialog's own loop runs and hands
 * it to the test. The longest test follows one contract from the list through its return, the
 * period lists and its deletion.
 */
#include "road_fixture.h"

#include "rental/contractstore.h"

#include "data/reportadapter.h"

#include "rental/contractlistwindow.h"
#include "rental/periodlistwindow.h"
#include "rental/returndialog.h"
#include "rental/road.h"
#include "rental/searchwindow.h"

#include "reports/printing.h"
#include "widgets/datagrid.h"
#include "widgets/windowhost.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using rental::Side;

// Lets Side be a data-table column.
Q_DECLARE_METATYPE(rental::Side)

namespace {

// Finds a child by object name. A missing one ends the whole run with a message naming it, rather
// than letting the test go on with a null pointer.
template<typename T> T *child(QWidget *w, const char *name)
{
    auto *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no %s in %s", name, qPrintable(w->objectName()));
    return c;
}

// Background of the row's first cell; an invalid QColor() means the row has no colour of its own.
QColor rowColour(widgets::DataGrid *grid, int row)
{
    return grid->view()->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

class TestSearchWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    void listAndDetail_data();
    void listAndDetail();
    void returnByDoubleClick_data();
    void returnByDoubleClick();
    void revalidatedOldReturnKeepsTheVehicleOut();
    void deleteContract();
    void emptyList_data();
    void emptyList();
    void road_data();
    void road();
    void startsFromPickedContract_data();
    void startsFromPickedContract();

private:
    void fill(bool company);
    // Double-clicks the grid row and drives the return dialog with `drive` once it shows.
    void doubleClickAndDrive(rental::ContractSearchWindow &window, int row,
                             const std::function<void(rental::ReturnDialog *)> &drive);

    roadtest::Fixture f;
};

// Three contracts of one customer: 26/00002 open (111-16, with driver 001), 26/00001
// returned (222-16), and 26/00003 whose vehicle is gone (not listed).
void TestSearchWindow::fill(bool company)
{
    // 111-16 is out (false) with 45000 on its counter; 222-16 is at the agency with 30000.
    QVERIFY(f.vehicle(QStringLiteral("111-16"), 45000, false, QStringLiteral("CLIO")));
    QVERIFY(f.vehicle(QStringLiteral("222-16"), 30000, true, QStringLiteral("POLO")));
    QVERIFY(f.client(QStringLiteral("P\\0001"), QStringLiteral("BENALI"), QStringLiteral("SAMIR")));
    QVERIFY(f.company(QStringLiteral("S\\0001"), QStringLiteral("SONATRACH")));
    // Driver 001 is written straight into its table because the open contract names it.
    QVERIFY(f.file->insert(QStringLiteral("Chauffeur"), {{"cod_che", "001"},
                                                         {"nom_che", "KACI"},
                                                         {"pre_che", "MOHAMED"},
                                                         {"num_per_che", "123456"}}));
    const QString holder = company ? QStringLiteral("S\\0001") : QStringLiteral("P\\0001");
    roadtest::Contract open{QStringLiteral("26/00002"), QStringLiteral("111-16"), holder};
    open.driver = QStringLiteral("001");
    QVERIFY(f.contract(company, open));
    QVERIFY(f.contract(
        company, {QStringLiteral("26/00001"), QStringLiteral("222-16"), holder, 29000, 30000}));
    QVERIFY(f.contract(company, {QStringLiteral("26/00003"), QStringLiteral("GONE"), holder}));
    // Opened once every row is in the file.
    QVERIFY(f.openBase());
}

void TestSearchWindow::doubleClickAndDrive(rental::ContractSearchWindow &window, int row,
                                           const std::function<void(rental::ReturnDialog *)> &drive)
{
    // The dialog runs its own event loop: look for it from a timer until it shows.
    bool driven = false;
    QTimer poll;
    // `driven` makes drive run only once even if another timeout arrives before the timer stops.
    // It also tells the caller that the dialog did show.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<rental::ReturnDialog *>(QApplication::activeModalWidget());
        if (!dialog || driven)
            return;
        driven = true;
        poll.stop();
        // drive may close the dialog itself. If it did not, the dialog is rejected so its exec
        // returns and the double-click below can come back.
        drive(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    // Polls every 10 ms, and the timer keeps firing inside the dialog's nested event loop.
    poll.start(10);
    QTableView *view = window.grid()->view();
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    // A click first selects the row. The double-click then opens the dialog and blocks until the
    // dialog closes.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    // Fails when no return dialog ever became the active modal widget.
    QVERIFY(driven);
}

// The two sides write the count footer with different spacing, and the count has two digits.
void TestSearchWindow::listAndDetail_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("footer");
    QTest::newRow("private") << Side::Private << "Nbr :  02";
    QTest::newRow("company") << Side::Company << "Nbr  : 02";
}

void TestSearchWindow::listAndDetail()
{
    QFETCH(Side, side);
    QFETCH(QString, footer);
    const bool company = side == Side::Company;
    fill(company);
    rental::ContractSearchWindow window(f.base.get(), side);
    // Each side's window keeps its own object name.
    QCOMPARE(window.objectName(), company ? QStringLiteral("TForm11") : QStringLiteral("TForm7"));
    widgets::DataGrid *grid = window.grid();
    // Two rows, because 26/00003 is left out.
    QCOMPARE(grid->visibleRowCount(), 2);
    QCOMPARE(child<QLabel>(grid, "footer_cod_cont")->text(), footer);
    // Sorted by number; the open one orange, the returned one plain.
    QCOMPARE(grid->view()->model()->index(0, 0).data().toString(), QStringLiteral("26/00001"));
    QCOMPARE(rowColour(grid, 0), QColor());
    QCOMPARE(rowColour(grid, 1), QColor(255, 128, 0));

    // The detail panel and the driver follow the row.
    grid->selectPosition(1);
    QCOMPARE(window.shown(QStringLiteral("dt_cod_cont")), QStringLiteral("26/00002"));
    QCOMPARE(window.shown(QStringLiteral("dt_vehicule.mate")), QStringLiteral("111-16"));
    QCOMPARE(window.shown(QStringLiteral("dt_nom_che")), QStringLiteral("KACI"));
    // The shown total carries U+200E marks, which are removed before comparing with the plain
    // text.
    QCOMPARE(window.shown(QStringLiteral("dt_total")).remove(QChar(0x200E)),
             QStringLiteral("7500.00  دج"));
    // A company shows its RC field where a private customer shows the surname.
    QCOMPARE(window.shown(company ? QStringLiteral("dt_RC") : QStringLiteral("dt_nom")),
             company ? QStringLiteral("16B0012345") : QStringLiteral("BENALI"));
    grid->selectPosition(0);
    // 26/00001 has no driver, so the driver name is cleared when its row is picked.
    QCOMPARE(window.shown(QStringLiteral("dt_nom_che")), QString());

    // The search row narrows the list and the count follows.
    grid->filterEdit(0)->setText(QStringLiteral("00002"));
    QCOMPARE(grid->visibleRowCount(), 1);
    // The footer keeps its side's spacing and only the last two digits change: 02 becomes 01.
    QCOMPARE(child<QLabel>(grid, "footer_cod_cont")->text(), footer.left(footer.size() - 2) + "01");
}

void TestSearchWindow::returnByDoubleClick_data()
{
    QTest::addColumn<Side>("side");
    QTest::newRow("private") << Side::Private;
    QTest::newRow("company") << Side::Company;
}

// The return from the list: refused below the departure, then recorded; the list shows the
// contract returned and selected again.
void TestSearchWindow::returnByDoubleClick()
{
    QFETCH(Side, side);
    const bool company = side == Side::Company;
    fill(company);
    rental::ContractSearchWindow window(f.base.get(), side);
    // Shown at a real size, so the grid lays out its rows and visualRect can find the cell.
    window.resize(1100, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    doubleClickAndDrive(window, 1, [&](rental::ReturnDialog *d) {
        // The dialog opens on the picked contract: its number, the departure 45000 and no arrival
        // yet (0).
        QCOMPARE(d->objectName(), company ? QStringLiteral("TForm100") : QStringLiteral("TForm99"));
        QCOMPARE(child<QLineEdit>(d, "ed_cod_cont")->text(), QStringLiteral("26/00002"));
        QCOMPARE(child<QLineEdit>(d, "ed_kelo_dem")->text(), QStringLiteral("45000"));
        auto *arrival = child<QLineEdit>(d, "ed_kelo_arr");
        QCOMPARE(arrival->text(), QStringLiteral("0"));
        // Validating with no arrival only shows a message.
        child<QPushButton>(d, "BtValider")->click();
        QCOMPARE(f.prompts.texts().last(), QStringLiteral("Saiser le Kilométrage Arriver......"));
        arrival->setText(QStringLiteral("44990"));
        // The difference is recomputed as the arrival is typed: 44990 − 45000 = −10.
        QCOMPARE(child<QLineEdit>(d, "ed_deference")->text(), QStringLiteral("-10"));
        child<QPushButton>(d, "BtValider")->click();
        QCOMPARE(f.prompts.texts().last(),
                 QStringLiteral("Kilométrage arrivé < Kilométrage Demarage"));
        // When the arrival is below the departure the return is refused, and the dialog stays open
        // for another try.
        QVERIFY(d->isVisible());
        arrival->setText(QStringLiteral("45730"));
        QCOMPARE(child<QLineEdit>(d, "ed_deference")->text(), QStringLiteral("730"));
        child<QLineEdit>(d, "ed_qtt_gaz")->setText(QStringLiteral("20"));
        child<QLineEdit>(d, "ed_mont_rota")->setFocus();
        child<QLineEdit>(d, "ed_mont_rota")->setText(QStringLiteral("500"));
        // Return in the last field validates and closes the dialog.
        QTest::keyClick(child<QLineEdit>(d, "ed_mont_rota"), Qt::Key_Return);
        QVERIFY(!d->isVisible());
    });
    // The file holds the return, and the counter moved by 730 to 45730; the vehicle is at the
    // agency again.
    QCOMPARE(
        f.contractValue(company, QStringLiteral("26/00002"), QStringLiteral("kelo_arr")).toDouble(),
        45730.0);
    QCOMPARE(
        f.contractValue(company, QStringLiteral("26/00002"), QStringLiteral("mont_rota")).toInt(),
        500);
    QCOMPARE(f.vehicleValue(QStringLiteral("111-16"), QStringLiteral("c_kelo_act")).toDouble(),
             45730.0);
    QCOMPARE(f.vehicleValue(QStringLiteral("111-16"), QStringLiteral("despo")).toBool(), true);
    // The window selects the returned contract again, now without colour.
    QCOMPARE(window.shown(QStringLiteral("dt_cod_cont")), QStringLiteral("26/00002"));
    QCOMPARE(rowColour(window.grid(), 1), QColor());

    // Opened again and validated as it stands: the counter does not move a second time.
    doubleClickAndDrive(window, 1, [&](rental::ReturnDialog *d) {
        // The stored arrival is shown, and validating it unchanged leaves the counter where it is.
        QCOMPARE(child<QLineEdit>(d, "ed_kelo_arr")->text(), QStringLiteral("45730"));
        child<QPushButton>(d, "BtValider")->click();
    });
    QCOMPARE(f.vehicleValue(QStringLiteral("111-16"), QStringLiteral("c_kelo_act")).toDouble(),
             45730.0);

    // A number typed over that matches no contract changes nothing.
    doubleClickAndDrive(window, 0, [&](rental::ReturnDialog *d) {
        child<QLineEdit>(d, "ed_cod_cont")->setText(QStringLiteral("26/09999"));
        child<QLineEdit>(d, "ed_kelo_arr")->setText(QStringLiteral("31000"));
        child<QPushButton>(d, "BtValider")->click();
        // Nothing matched, so the dialog stays open and doubleClickAndDrive rejects it.
        QVERIFY(d->isVisible());
    });
    QVERIFY(f.prompts.texts().last().contains(QStringLiteral("26/09999")));
    // 222-16's counter and 26/00001's arrival both keep their 30000.
    QCOMPARE(f.vehicleValue(QStringLiteral("222-16"), QStringLiteral("c_kelo_act")).toDouble(),
             30000.0);
    QCOMPARE(
        f.contractValue(company, QStringLiteral("26/00001"), QStringLiteral("kelo_arr")).toDouble(),
        30000.0);
}

// 222-16 came back on 26/00001 and left again on 26/00004: validating the old return again
// (as it stands) leaves it out, and it is not offered for a new contract.
void TestSearchWindow::revalidatedOldReturnKeepsTheVehicleOut()
{
    // 222-16 is out on the open 26/00004 after coming back on 26/00001.
    QVERIFY(f.vehicle(QStringLiteral("222-16"), 30000, false, QStringLiteral("POLO")));
    QVERIFY(f.client(QStringLiteral("P\\0001"), QStringLiteral("BENALI"), QStringLiteral("SAMIR")));
    const QString holder = QStringLiteral("P\\0001");
    QVERIFY(f.contract(
        false, {QStringLiteral("26/00001"), QStringLiteral("222-16"), holder, 29000, 30000}));
    QVERIFY(
        f.contract(false, {QStringLiteral("26/00004"), QStringLiteral("222-16"), holder, 30000}));
    QVERIFY(f.openBase());
    rental::ContractSearchWindow window(f.base.get(), Side::Private);
    window.resize(1100, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The row is found by what the detail panel shows, not by assuming the sort order.
    int row = -1;
    QTableView *view = window.grid()->view();
    for (int r = 0; r < view->model()->rowCount() && row < 0; ++r) {
        view->selectRow(r);
        if (window.shown(QStringLiteral("dt_cod_cont")) == QLatin1String("26/00001"))
            row = r;
    }
    QVERIFY(row >= 0);
    doubleClickAndDrive(window, row, [&](rental::ReturnDialog *d) {
        QCOMPARE(child<QLineEdit>(d, "ed_cod_cont")->text(), QStringLiteral("26/00001"));
        QCOMPARE(child<QLineEdit>(d, "ed_kelo_arr")->text(), QStringLiteral("30000"));
        child<QPushButton>(d, "BtValider")->click();
        QVERIFY(!d->isVisible());
    });
    // Still out because the open 26/00004 holds it, and no vehicle is offered.
    QCOMPARE(f.vehicleValue(QStringLiteral("222-16"), QStringLiteral("despo")).toInt(), 0);
    QVERIFY(rental::offeredVehicles(f.base->vehicule).isEmpty());
}

// Delete asks first, and `answers` supplies the reply to the question.
void TestSearchWindow::deleteContract()
{
    fill(false);
    rental::ContractSearchWindow window(f.base.get(), Side::Private);
    // Row 1 is the open 26/00002.
    window.grid()->selectPosition(1);
    f.prompts.answers = {false};
    child<QPushButton>(&window, "BtSupprimer")->click();
    // The question names the contract it deletes.
    QVERIFY(f.prompts.asked.last().text.startsWith(QStringLiteral("Voulez vous cette supprimer "
                                                                  "contrat\n26/00002")));
    // Answered no, so all three rows remain, 26/00003 included.
    QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI")), 3);
    f.prompts.answers = {true};
    child<QPushButton>(&window, "BtSupprimer")->click();
    // Answered yes: the row leaves the file, the grid and the loaded set, and 111-16 becomes
    // available because the contract was open.
    QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI")), 2);
    QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI"), QStringLiteral("cod_cont = '26/00002'")),
             0);
    QCOMPARE(window.grid()->visibleRowCount(), 1);
    QCOMPARE(f.base->contrat_cli->recordCount(), 2);
    QCOMPARE(f.vehicleValue(QStringLiteral("111-16"), QStringLiteral("despo")).toBool(), true);
    // The returned contract of a vehicle at the agency: deleted, the vehicle untouched.
    f.file->exec(QStringLiteral("UPDATE vehicule SET despo = 0 WHERE mate = '222-16'"));
    // Deletes the remaining returned 26/00001 after 222-16's despo was set to 0 in the file. The
    // grid empties and the flag stays 0.
    child<QPushButton>(&window, "BtSupprimer")->click();
    QCOMPARE(window.grid()->visibleRowCount(), 0);
    QCOMPARE(f.vehicleValue(QStringLiteral("222-16"), QStringLiteral("despo")).toBool(), false);
}

// Each command on an empty list shows one message, worded for its side and its command.
void TestSearchWindow::emptyList_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("delete") << Side::Private << "BtSupprimer"
                            << "Pas de enregistrement pour la suppression";
    QTest::newRow("company delete") << Side::Company << "BtSupprimer"
                                    << "Il n'ya pas d'enregistrement pour la suppression";
    QTest::newRow("change") << Side::Private << "BtModifier"
                            << "N'a pas d'un contrat enregistré des informations afin de changer";
    QTest::newRow("company change")
        << Side::Company << "BtModifier"
        << "Na pas dun contrat enregistré des informations afin de changer";
    QTest::newRow("reprint") << Side::Private << "ContratAvecChauffeur"
                             << "Il n'existe pas de contrat pour l'impression";
    QTest::newRow("company reprint") << Side::Company << "ContratSansChauffeur"
                                     << "Vous devez réserver contrat avant d'imprimer";
    QTest::newRow("new from stored")
        << Side::Company << "BtExploitation"
        << "Non enregistré un contrat pour l'exploitation de ses informations";
}

void TestSearchWindow::emptyList()
{
    QFETCH(Side, side);
    QFETCH(QString, command);
    QFETCH(QString, message);
    // An opened base with no rows at all.
    QVERIFY(f.openBase());
    rental::ContractSearchWindow window(f.base.get(), side);
    // A command is either a button or an action in the BtContrat menu, found by object name.
    if (auto *b = window.findChild<QPushButton *>(command))
        b->click();
    else
        child<QToolButton>(&window, "BtContrat")->menu()->findChild<QAction *>(command)->trigger();
    // Exactly one message was shown, and it is the expected one.
    QCOMPARE(f.prompts.texts(), QStringList{message});
}

void TestSearchWindow::road_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("driver");
    // The private run carries driver 001 and the company run none, so the company's detail shows
    // no driver name.
    QTest::newRow("private customer with a driver") << Side::Private << "001";
    QTest::newRow("company without one") << Side::Company << "";
}

// After the contract was saved: found open in the search window, returned from it, counted in
// the period of its signature with its late amount, then deleted from the customer's list.
void TestSearchWindow::road()
{
    QFETCH(Side, side);
    QFETCH(QString, driver);
    const bool company = side == Side::Company;
    QVERIFY(f.vehicle(QStringLiteral("111-16"), 45000, false, QStringLiteral("CLIO")));
    QVERIFY(f.client(QStringLiteral("P\\0001"), QStringLiteral("BENALI"), QStringLiteral("SAMIR")));
    QVERIFY(f.company(QStringLiteral("S\\0001"), QStringLiteral("SONATRACH")));
    QVERIFY(f.file->insert(QStringLiteral("Chauffeur"),
                           {{"cod_che", "001"}, {"nom_che", "KACI"}, {"pre_che", "MOHAMED"}}));
    const QString holder = company ? QStringLiteral("S\\0001") : QStringLiteral("P\\0001");
    roadtest::Contract c{QStringLiteral("26/00042"), QStringLiteral("111-16"), holder};
    c.driver = driver;
    // Signed on 1 May at 10:00, inside the one-day period queried below.
    c.signedOn = QStringLiteral("2026-05-01 10:00:00");
    QVERIFY(f.contract(company, c));
    QVERIFY(f.openBase());

    {
        // Kept in a block so this window is destroyed before the period lists and the contract
        // list open.
        rental::ContractSearchWindow window(f.base.get(), side);
        window.resize(1100, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Orange while the contract is open.
        QCOMPARE(rowColour(window.grid(), 0), QColor(255, 128, 0));
        QCOMPARE(window.shown(QStringLiteral("dt_nom_che")),
                 driver.isEmpty() ? QString() : QStringLiteral("KACI"));
        // Arrival 45730 with 20 of fuel and 500 late, validated with the button.
        doubleClickAndDrive(window, 0, [&](rental::ReturnDialog *d) {
            child<QLineEdit>(d, "ed_kelo_arr")->setText(QStringLiteral("45730"));
            child<QLineEdit>(d, "ed_qtt_gaz")->setText(QStringLiteral("20"));
            child<QLineEdit>(d, "ed_mont_rota")->setText(QStringLiteral("500"));
            child<QPushButton>(d, "BtValider")->click();
        });
        // No colour once the contract is returned.
        QCOMPARE(rowColour(window.grid(), 0), QColor());
    }
    QCOMPARE(f.vehicleValue(QStringLiteral("111-16"), QStringLiteral("c_kelo_act")).toDouble(),
             45730.0);
    QVERIFY(f.vehicleValue(QStringLiteral("111-16"), QStringLiteral("despo")).toBool());

    rental::PeriodListWindow lists(f.base.get());
    QString error;
    // A period of the single day 1 May includes the contract signed at 10:00.
    QVERIFY2(lists.runQueries(QDate(2026, 5, 1), QDate(2026, 5, 1), QString(), &error),
             qPrintable(error));
    data::DataSet *listed = company ? lists.companyRows() : lists.privateRows();
    QCOMPARE(listed->recordCount(), 1);
    QCOMPARE(listed->valueAt(0, QStringLiteral("mont_rota")).toInt(), 500);
    // Only the side's own list holds the contract, and the other list is empty.
    QCOMPARE((company ? lists.privateRows() : lists.companyRows())->recordCount(), 0);

    {
        // The customer's own contract list, for this holder only; the delete question is answered
        // yes.
        rental::ContractListWindow list(f.base.get(), side, holder);
        f.prompts.answers = {true};
        child<QPushButton>(&list, "BtSupprimer")->click();
    }
    QCOMPARE(f.file->count(company ? QStringLiteral("contrat_soc") : QStringLiteral("CONTRAT_CLI")),
             0);
    rental::ContractSearchWindow after(f.base.get(), side);
    QCOMPARE(after.grid()->visibleRowCount(), 0);
    // The vehicle freed by the return stays available after its returned contract is deleted.
    QVERIFY(f.vehicleValue(QStringLiteral("111-16"), QStringLiteral("despo")).toBool());
}

void TestSearchWindow::startsFromPickedContract_data()
{
    QTest::addColumn<Side>("side");
    QTest::newRow("private") << Side::Private;
    QTest::newRow("company") << Side::Company;
}

// "Modifier" and the reprint hand the picked contract's number to the contract windows;
// "Modifier" takes the search window out of the window area.
void TestSearchWindow::startsFromPickedContract()
{
    QFETCH(Side, side);
    const bool company = side == Side::Company;
    fill(company);
    // Reports are read from the source tree with the FR setting.
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), QStringLiteral("FR"));
    std::optional<reports::PreparedReport> printed;
    // The preview handler captures the prepared report instead of showing it. Both the handler and
    // the Agence data set are reset right after printing, so neither stays registered.
    reports::setPreviewHandler([&](const reports::PreparedReport &r) { printed = r; });
    const data::DataSetReport agence(QStringLiteral("Agence"), f.base->Agence);
    reports::registerGlobalDataSet(&agence);

    widgets::WindowHost host;
    auto *window = new rental::ContractSearchWindow(f.base.get(), side);
    host.addWindow(window);
    // Row 1 is the open 26/00002.
    window->grid()->selectPosition(1);
    child<QToolButton>(window, "BtContrat")
        ->menu()
        ->findChild<QAction *>(QStringLiteral("ContratAvecChauffeur"))
        ->trigger();
    reports::setPreviewHandler({});
    reports::unregisterGlobalDataSet(&agence);
    // On failure, the messages shown explain why nothing was printed.
    QVERIFY2(printed.has_value(), qPrintable(f.prompts.texts().join(QLatin1Char('\n'))));
    // The picked contract's number must appear somewhere on the printed pages.
    bool numbered = false;
    for (const auto &page : printed->pages)
        for (const auto &e : page.elements)
            numbered = numbered || e.text.contains(QStringLiteral("26/00002"));
    QVERIFY(numbered);

    // The QPointer turns null once the window is deleted, and QTRY_VERIFY waits for a deferred
    // deletion.
    QPointer<QWidget> watched(window);
    child<QPushButton>(window, "BtModifier")->click();
    QTRY_VERIFY(watched.isNull());
    data::DataSet *work = company ? f.base->contrat_soc_tmp : f.base->CONTRAT_cli_tmp;
    // The contract window starts from the work row, which holds the picked contract.
    QCOMPARE(work->value(QStringLiteral("cod_cont")).toString(), QStringLiteral("26/00002"));
    // The contract window opened by Modifier, named per side, is closed so it does not outlive the
    // test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(company ? "TForm10" : "TForm5"))
            w->close();
}

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
