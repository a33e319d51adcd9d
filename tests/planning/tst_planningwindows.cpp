/*
 * Drives the planning board, reservation window, opening dialog, vehicle window, alert block and
 * printed reports against a data file prepared in init, with days offset from the real current
 * date. init writes three vehicles, a customer, a company and one contract that keeps the car from
 * day 2 to day 5. Each test adds its reservations before opening the base, so the windows read
 * them when they load. Prompts are answered from a script and read back afterwards, while report
 * previews and modal dialogs are caught by handlers that a test sets just before an action and
 * clears just after. Cleanup deletes any reservation windows still open, then the board, then
 * tears down the fixture.
 */
#include "data/reportadapter.h"
#include "fleet/alertblock.h"
#include "fleet/vehiclewindow.h"
#include "planning/board.h"
#include "planning/commands.h"
#include "planning/planningwindow.h"
#include "planning/printing.h"
#include "planning/reservationwindow.h"
#include "rental/openingdialog.h"
#include "reports/printing.h"
#include "reports/render.h"
#include "widgets/datagrid.h"
#include "widgets/editors.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using planning::PlanningBoard;
using planning::PlanningWindow;
using planning::ReservationWindow;

namespace {

// The board lists these vehicles in the order car, van, SUV, so board data indexes 0, 1 and 2
// stand for them in the tests below.
const QString kCar = QStringLiteral("00123-115-16");
const QString kVan = QStringLiteral("00456-116-16");
const QString kSuv = QStringLiteral("00789-117-16");
const QString kClient = QStringLiteral("P\\0001");
const QString kCompany = QStringLiteral("S\\0001");

QDate today()
{
    return QDate::currentDate();
}

// Formats a date the way the windows show and accept it, dd/MM/yyyy; typed(2) is the date two days
// from now.
QString typed(int days)
{
    return today().addDays(days).toString(QStringLiteral("dd/MM/yyyy"));
}

// Selecting all and pressing Delete empties any previous date before typing; Tab then moves focus
// out of the box before the next action.
void typeDate(QWidget *window, const char *name, int days)
{
    auto *box = qobject_cast<QLineEdit *>(testwin::widget(window, QString::fromLatin1(name)));
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed(days));
    QTest::keyClick(box, Qt::Key_Tab);
}

// Reservation windows opened by the board are top-level widgets; the first visible one is
// returned, or null when none is open.
ReservationWindow *openReservationWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<ReservationWindow *>(w); r && r->isVisible())
            return r;
    return nullptr;
}

} // namespace

class TestPlanningWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void reservationWindowRefusesAnOverlapAndSaves();
    void reservationWindowChangesAndCancels();
    void boardFilters_data();
    void boardFilters();
    void boardDragMakesAReservation();
    void boardDragOverABookingIsRefused();
    void boardDoubleClickOpensTheReservation();
    void boardRunsRightToLeftInArabic();
    void openingDialogOffersFreeVehicles();
    void reservationWindowOpensTheFilledDialog();
    void alertRowsCountOverdueAndToday();
    void vehicleDeletionNamesReservationsAhead();
    void printsInBothLanguages_data();
    void printsInBothLanguages();

private:
    bool vehicle(const QString &mate, const QString &type, const QString &model);
    bool contract(const QString &number, const QString &mate, int from, int to);
    bool reservation(const QString &mate, const QString &who, int from, int to);
    PlanningWindow *board();

    testwin::WindowFixture m_fx;
    std::unique_ptr<PlanningWindow> m_board;
};

void TestPlanningWindows::init()
{
    QVERIFY(m_fx.setUp());
    planning::installHooks();
    QVERIFY(vehicle(kCar, QStringLiteral("BERLINE"), QStringLiteral("RENAULT SYMBOL")));
    QVERIFY(vehicle(kVan, QStringLiteral("UTILITAIRE"), QStringLiteral("RENAULT KANGOO")));
    QVERIFY(vehicle(kSuv, QStringLiteral("SUV"), QStringLiteral("DACIA DUSTER")));
    QVERIFY(m_fx.file().insert(QStringLiteral("client"),
                               {{QStringLiteral("cod_cli"), kClient},
                                {QStringLiteral("nom"), QStringLiteral("MEZIANE")},
                                {QStringLiteral("prenom"), QStringLiteral("AHMED")}}));
    QVERIFY(m_fx.file().insert(QStringLiteral("Societe"),
                               {{QStringLiteral("cod_soc"), kCompany},
                                {QStringLiteral("nom_soc"), QStringLiteral("SONATRACH")}}));
    // The car is out from the day after tomorrow for three days.
    QVERIFY(contract(QStringLiteral("26/00001"), kCar, 2, 5));
}

void TestPlanningWindows::cleanup()
{
    // Deleting one window deletes its pop-ups, which are top-level widgets too.
    QList<QPointer<QWidget>> windows;
    // Pointers are gathered before deleting so the list is not walked while windows are being
    // destroyed; a QPointer becomes null once its pop-up has gone with its parent, and deleting
    // null does nothing.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<ReservationWindow *>(w))
            windows << w;
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
    // The board goes after the pop-ups, and everything goes before teardown.
    m_board.reset();
    m_fx.tearDown();
}

bool TestPlanningWindows::vehicle(const QString &mate, const QString &type, const QString &model)
{
    return m_fx.file().insert(QStringLiteral("vehicule"), {{QStringLiteral("mate"), mate},
                                                           {QStringLiteral("type"), type},
                                                           {QStringLiteral("mode"), model},
                                                           {QStringLiteral("choix"), true},
                                                           {QStringLiteral("despo"), true}});
}

bool TestPlanningWindows::contract(const QString &number, const QString &mate, int from, int to)
{
    return m_fx.file().insert(QStringLiteral("CONTRAT_CLI"),
                              {{QStringLiteral("cod_cont"), number},
                               {QStringLiteral("mate"), mate},
                               {QStringLiteral("cod_cli"), kClient},
                               {QStringLiteral("jou_deb"), today().addDays(from).startOfDay()},
                               {QStringLiteral("jou_fin"), today().addDays(to).startOfDay()},
                               {QStringLiteral("Tot_loc"), 7500},
                               {QStringLiteral("kelo_dem"), 1000},
                               {QStringLiteral("kelo_arr"), 0}});
}

bool TestPlanningWindows::reservation(const QString &mate, const QString &who, int from, int to)
{
    return m_fx.file().insert(QStringLiteral("reservation"),
                              {{QStringLiteral("mate"), mate},
                               {QStringLiteral("cod_cli"), who},
                               {QStringLiteral("dat_res"), today().addDays(from).startOfDay()},
                               {QStringLiteral("dat_fin"), today().addDays(to).startOfDay()}});
}

// Builds a board pinned to today and showing the month from today, at 1300 by 600; it returns null
// when the board cannot be shown, which every caller checks with QVERIFY.
PlanningWindow *TestPlanningWindows::board()
{
    m_board = std::make_unique<PlanningWindow>(m_fx.base());
    m_board->setToday(today());
    m_board->showPeriod(today(), PlanningWindow::Span::Month);
    if (!testwin::WindowFixture::show(m_board.get(), QSize(1300, 600)))
        return nullptr;
    return m_board.get();
}

void TestPlanningWindows::reservationWindowRefusesAnOverlapAndSaves()
{
    QVERIFY(m_fx.openBase());
    ReservationWindow w(m_fx.base());
    QVERIFY(testwin::WindowFixture::show(&w));
    // cxButton1 starts a new reservation, putting the window in mode aj.
    testwin::click(testwin::button(&w, "cxButton1"));
    QCOMPARE(w.modeCode(), QStringLiteral("aj"));
    auto *customer = w.findChild<widgets::LookupCombo *>(QStringLiteral("ed_cod_cli"));
    auto *vehicle = w.findChild<widgets::LookupCombo *>(QStringLiteral("ed_mate"));
    QVERIFY(customer && vehicle);
    customer->setKey(kCompany);
    vehicle->setKey(kCar);
    // Days 0 to 3 share day 2 with the contract that starts then.
    typeDate(&w, "ed_dat_res", 0);
    typeDate(&w, "ed_dat_fin", 3); // one day over the contract
    auto *obs = w.fieldEditor(QStringLiteral("ed_obs"));
    QVERIFY(obs);
    obs->setFocus();
    QTest::keyClicks(obs, QStringLiteral("SIÈGE BÉBÉ"));
    // cxButton4 saves: the refusal names the contract and nothing is written.
    testwin::click(testwin::button(&w, "cxButton4"));
    QVERIFY2(m_fx.prompts.texts().join(QLatin1Char('|')).contains(QStringLiteral("26/00001")),
             qPrintable(m_fx.prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(m_fx.file().count(QStringLiteral("reservation")), 0);
    QCOMPARE(w.modeCode(), QStringLiteral("aj")); // what was typed is still there

    typeDate(&w, "ed_dat_fin", 2); // back the day the contract starts
    testwin::click(testwin::button(&w, "cxButton4"));
    QCOMPARE(w.modeCode(), QString());
    // The stored row is matched field by field: dates as ISO text at midnight, and the observation
    // by LIKE on its accented part.
    QCOMPARE(m_fx.file().count(
                 QStringLiteral("reservation"),
                 QStringLiteral("mate = ? AND cod_cli = ? AND dat_res = ? AND "
                                "dat_fin = ? AND obs LIKE ?"),
                 {kCar, kCompany, today().toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
                  today().addDays(2).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
                  QStringLiteral("%BÉBÉ%")}),
             1);
}

void TestPlanningWindows::reservationWindowChangesAndCancels()
{
    // The van is reserved over [1,4) by the customer and over [6,9) by the company.
    QVERIFY(reservation(kVan, kClient, 1, 4));
    QVERIFY(reservation(kVan, kCompany, 6, 9));
    QVERIFY(m_fx.openBase());
    ReservationWindow w(m_fx.base());
    QVERIFY(testwin::WindowFixture::show(&w));
    // The first row is the customer's: after the later delete only the company's reservation
    // remains.
    QVERIFY(w.showReservation(m_fx.base()->reservation->rowIdAt(0)));
    testwin::click(testwin::button(&w, "cxButton2"));
    QCOMPARE(w.modeCode(), QStringLiteral("mo"));
    typeDate(&w, "ed_dat_fin", 7); // into the other reservation
    testwin::click(testwin::button(&w, "cxButton4"));
    QVERIFY(m_fx.prompts.texts().join(QLatin1Char('|')).contains(QStringLiteral("SONATRACH")));
    // Ending at day 6, the day the company's reservation starts, is accepted.
    typeDate(&w, "ed_dat_fin", 6);
    testwin::click(testwin::button(&w, "cxButton4"));
    QCOMPARE(w.modeCode(), QString());
    QCOMPARE(m_fx.file().count(QStringLiteral("reservation"), QStringLiteral("dat_fin LIKE ?"),
                               {today().addDays(6).toString(Qt::ISODate) + QLatin1Char('%')}),
             1);

    // cxButton3 deletes the shown reservation once the prompt is answered yes.
    m_fx.prompts.answers = {true};
    testwin::click(testwin::button(&w, "cxButton3"));
    QCOMPARE(m_fx.file().count(QStringLiteral("reservation")), 1);
    QCOMPARE(
        m_fx.file().count(QStringLiteral("reservation"), QStringLiteral("cod_cli = ?"), {kCompany}),
        1);
}

void TestPlanningWindows::boardFilters_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("freeOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");

    // In every row the van is reserved by the company over [6,9) and the car has the contract
    // [2,5).
    QTest::newRow("all") << QString() << false << QString() << QStringList{kCar, kVan, kSuv};
    QTest::newRow("type") << QStringLiteral("SUV") << false << QString() << QStringList{kSuv};
    // Only the SUV has neither the contract nor the reservation, so it alone is listed as free.
    QTest::newRow("free only") << QString() << true << QString() << QStringList{kSuv};
    // The search matches a holder's name regardless of case: "sonat" finds the van reserved by
    // SONATRACH.
    QTest::newRow("customer name")
        << QString() << false << QStringLiteral("sonat") << QStringList{kVan};
    // The search also matches registrations: 117 appears only in the SUV's.
    QTest::newRow("registration") << QString() << false << QStringLiteral("117")
                                  << QStringList{kSuv};
}

void TestPlanningWindows::boardFilters()
{
    QFETCH(QString, type);
    QFETCH(bool, freeOnly);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    QVERIFY(reservation(kVan, kCompany, 6, 9));
    QVERIFY(m_fx.openBase());
    PlanningWindow *w = board();
    QVERIFY(w);
    auto *types = w->findChild<QComboBox *>(QStringLiteral("cb_type"));
    // An empty type leaves the combo on its current entry.
    if (!type.isEmpty())
        types->setCurrentIndex(types->findText(type));
    w->findChild<QCheckBox *>(QStringLiteral("ck_free"))->setChecked(freeOnly);
    // With empty text nothing is typed, and the search stays unfiltered.
    QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("ed_search")), text);
    QStringList mates;
    // rows() gives, in display order, the board data indexes of the vehicles shown.
    for (int r : w->board()->rows())
        mates << w->boardData().vehicles().at(r).mate;
    QCOMPARE(mates, shown);
}

void TestPlanningWindows::boardDragMakesAReservation()
{
    QVERIFY(m_fx.openBase());
    PlanningWindow *w = board();
    QVERIFY(w);
    PlanningBoard *b = w->board();
    QWidget *view = b->viewport();
    // indexOf turns data index 2 into the display row where it is drawn.
    const int row = int(w->board()->rows().indexOf(2)); // the SUV, by name order
    QCOMPARE(w->boardData().vehicles().at(b->rows().at(row)).mate, kSuv);
    // Pressing on day 3 and releasing on day 5 opens a reservation window in mode aj for those
    // days; it still needs a customer before saving.
    QTest::mousePress(view, Qt::LeftButton, {}, b->cellCentre(row, 3));
    QTest::mouseMove(view, b->cellCentre(row, 5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, b->cellCentre(row, 5));
    ReservationWindow *r = openReservationWindow();
    QVERIFY(r);
    QCOMPARE(r->modeCode(), QStringLiteral("aj"));
    r->findChild<widgets::LookupCombo *>(QStringLiteral("ed_cod_cli"))->setKey(kClient);
    testwin::click(testwin::button(r, "cxButton4"));
    // The reservation is stored as [3,5), the release day becoming its end.
    QCOMPARE(m_fx.file().count(QStringLiteral("reservation"),
                               QStringLiteral("mate = ? AND dat_res LIKE ? AND dat_fin LIKE ?"),
                               {kSuv, today().addDays(3).toString(Qt::ISODate) + QLatin1Char('%'),
                                today().addDays(5).toString(Qt::ISODate) + QLatin1Char('%')}),
             1);
    // The board shows it at once: a bar over the days between.
    QTRY_VERIFY(b->bookingAt(b->cellCentre(row, 4)) >= 0);
    // bookingAt gives a booking index, or -1 over an empty cell, as the right-to-left test shows.
    const int shown = b->bookingAt(b->cellCentre(row, 4));
    QVERIFY(b->toolTipFor(shown).contains(QStringLiteral("MEZIANE AHMED")));
}

void TestPlanningWindows::boardDragOverABookingIsRefused()
{
    QVERIFY(m_fx.openBase());
    PlanningWindow *w = board();
    QVERIFY(w);
    PlanningBoard *b = w->board();
    const int row = int(b->rows().indexOf(0)); // the car, out from day 2 to day 5
    // The drag from day 0 to day 4 crosses the contract [2,5): no window opens and the prompt
    // names the contract.
    QTest::mousePress(b->viewport(), Qt::LeftButton, {}, b->cellCentre(row, 0));
    QTest::mouseMove(b->viewport(), b->cellCentre(row, 4));
    QTest::mouseRelease(b->viewport(), Qt::LeftButton, {}, b->cellCentre(row, 4));
    QVERIFY(!openReservationWindow());
    QVERIFY(m_fx.prompts.texts().join(QLatin1Char('|')).contains(QStringLiteral("26/00001")));
    // The contract's tooltip: customer, dates, amount.
    const QString tip = b->toolTipFor(b->bookingAt(b->cellCentre(row, 3)));
    // The amount is checked only by the digit 7, which the 7500 total contains.
    QVERIFY2(tip.contains(QStringLiteral("MEZIANE AHMED")) && tip.contains(typed(2)) &&
                 tip.contains(typed(5)) && tip.contains(QStringLiteral("7")),
             qPrintable(tip));
}

void TestPlanningWindows::boardDoubleClickOpensTheReservation()
{
    QVERIFY(reservation(kVan, kClient, 1, 3));
    QVERIFY(reservation(kVan, kCompany, 6, 9));
    QVERIFY(m_fx.openBase());
    PlanningWindow *w = board();
    QVERIFY(w);
    PlanningBoard *b = w->board();
    // This is the van's row; day 7 lies in the company's [6,9) reservation, so the window opens on
    // that one.
    const int row = int(b->rows().indexOf(1));
    QTest::mouseDClick(b->viewport(), Qt::LeftButton, {}, b->cellCentre(row, 7));
    ReservationWindow *r = openReservationWindow();
    QVERIFY(r);
    QCOMPARE(r->dataSet()->textValue(QStringLiteral("cod_cli")), kCompany);
}

void TestPlanningWindows::boardRunsRightToLeftInArabic()
{
    QVERIFY(m_fx.openBase());
    PlanningWindow *w = board();
    QVERIFY(w);
    // The direction is switched after the board is shown, and the cell positions below follow it.
    w->setLayoutDirection(Qt::RightToLeft);
    PlanningBoard *b = w->board();
    // From right to left, day 0 sits to the right of day 1 and within 40 pixels of the label
    // column at the right edge.
    QVERIFY(b->cellCentre(0, 0).x() > b->cellCentre(0, 1).x());
    QVERIFY(b->cellCentre(0, 0).x() > b->viewport()->width() - PlanningBoard::kLabels - 40);
    const int row = int(b->rows().indexOf(0));
    // Hit tests follow the mirrored layout: day 3 is inside the contract, day 0 is empty, and
    // dayAt gives back 3.
    QVERIFY(b->bookingAt(b->cellCentre(row, 3)) >= 0);
    QCOMPARE(b->bookingAt(b->cellCentre(row, 0)), -1);
    QCOMPARE(b->dayAt(b->cellCentre(row, 3)), 3);
}

void TestPlanningWindows::openingDialogOffersFreeVehicles()
{
    QVERIFY(reservation(kVan, kCompany, 1, 4));
    QVERIFY(m_fx.openBase());
    rental::OpeningDialog d(m_fx.base(), rental::Side::Private, kClient, nullptr, false);
    d.setToday(today());
    // Reads the registrations from the item data of the vehicle box, in the order they are listed.
    auto offered = [&d] {
        QStringList mates;
        for (int i = 0; i < d.vehicleBox()->count(); ++i)
            mates << d.vehicleBox()->itemData(i).toString();
        return mates;
    };
    // Today alone: the van is reserved from tomorrow, the car goes out the day after.
    QCOMPARE(offered(), (QStringList{kCar, kVan, kSuv}));
    d.startBox()->setDate(today());
    d.endBox()->setDate(today().addDays(3));
    // Over [0,3) the car, out from day 2, and the van, reserved from day 1, are both held; the
    // held label names both bookings.
    QCOMPARE(offered(), QStringList{kSuv});
    QVERIFY(d.heldLabel()->text().contains(QStringLiteral("26/00001")));
    QVERIFY(d.heldLabel()->text().contains(QStringLiteral("Réservation de SONATRACH")));
    d.endBox()->setDate(today().addDays(1)); // back the day the van's reservation starts
    QCOMPARE(offered(), (QStringList{kCar, kVan, kSuv}));
    QVERIFY(d.heldLabel()->isHidden());

    // Taking the van's reservation over: the van is offered and picked over its days.
    rental::OpeningDialog taking(m_fx.base(), rental::Side::Company, kCompany, nullptr, false);
    taking.setToday(today());
    // Taking over the van's own reservation offers the van and selects it, and the days box shows
    // 3 for [1,4).
    taking.takeOver(
        {m_fx.base()->reservation->rowIdAt(0), kVan, today().addDays(1), today().addDays(4)});
    QCOMPARE(taking.vehicleBox()->currentData().toString(), kVan);
    QCOMPARE(taking.daysBox()->text(), QStringLiteral("3"));
}

void TestPlanningWindows::reservationWindowOpensTheFilledDialog()
{
    QVERIFY(reservation(kSuv, kCompany, 1, 5));
    QVERIFY(m_fx.openBase());
    ReservationWindow w(m_fx.base());
    QVERIFY(testwin::WindowFixture::show(&w));
    QString vehicle, start, days, end, company;
    // The handler receives the dialog opened by cxButton7 and records its fields; it is cleared
    // right after the click so later tests do not inherit it.
    rental::setModalHandler([&](QDialog *d) {
        auto *opening = qobject_cast<rental::OpeningDialog *>(d);
        QVERIFY(opening);
        vehicle = opening->vehicleBox()->currentData().toString();
        start = opening->startBox()->text();
        days = opening->daysBox()->text();
        end = opening->endBox()->text();
        company = d->objectName();
    });
    testwin::click(testwin::button(&w, "cxButton7"));
    rental::setModalHandler({});
    QCOMPARE(company, QStringLiteral("TForm40"));
    QCOMPARE(vehicle, kSuv);
    QCOMPARE(start, typed(1));
    QCOMPARE(end, typed(5));
    // The reservation [1,5) fills the start, the end and 4 days.
    QCOMPARE(days, QStringLiteral("4"));
    // Nothing validated: the reservation stays, and so does the window.
    QCOMPARE(m_fx.file().count(QStringLiteral("reservation")), 1);
    QVERIFY(w.isVisible());
}

void TestPlanningWindows::alertRowsCountOverdueAndToday()
{
    QVERIFY(contract(QStringLiteral("26/00002"), kVan, -5, -1)); // overdue
    QVERIFY(contract(QStringLiteral("26/00003"), kSuv, -5, 0));  // back today: not yet late
    QVERIFY(reservation(kSuv, kCompany, 0, 2));
    QVERIFY(reservation(kVan, kClient, 1, 2));
    QVERIFY(m_fx.openBase());
    fleet::AlertBlock block(m_fx.base());
    // recount takes the day to count for, so the same rows are counted as of today, tomorrow and
    // five days on.
    QVERIFY(block.recount(today()));
    QVERIFY(!block.extraRow(QStringLiteral("PanelRetard"))->isHidden());
    // Today there is one overdue contract, the one that ended yesterday, and one reservation
    // starting today.
    QCOMPARE(block.extraCount(QStringLiteral("PanelRetard"))->text(), QStringLiteral("1"));
    QCOMPARE(block.extraCount(QStringLiteral("PanelReservation"))->text(), QStringLiteral("1"));
    // Tomorrow the second contract is late too, and the other reservation starts.
    QVERIFY(block.recount(today().addDays(1)));
    QCOMPARE(block.extraCount(QStringLiteral("PanelRetard"))->text(), QStringLiteral("2"));
    QCOMPARE(block.extraCount(QStringLiteral("PanelReservation"))->text(), QStringLiteral("1"));
    QVERIFY(block.recount(today().addDays(5)));
    // Five days on, no reservation starts that day, so its row is hidden.
    QVERIFY(block.extraRow(QStringLiteral("PanelReservation"))->isHidden());
}

void TestPlanningWindows::vehicleDeletionNamesReservationsAhead()
{
    QVERIFY(reservation(kSuv, kCompany, 3, 6));
    QVERIFY(reservation(kSuv, kClient, -9, -6)); // past: not named
    QVERIFY(m_fx.openBase());
    fleet::VehicleWindow w(m_fx.base());
    QVERIFY(testwin::WindowFixture::show(&w, QSize(1300, 740)));
    // Row 2 of the grid is the SUV, as the next line checks.
    testwin::clickRow(w.grid(), 2);
    QCOMPARE(w.dataSet()->textValue(QStringLiteral("mate")), kSuv);
    // The first delete, answered no, asks one question naming the reservation ahead by holder and
    // start day but not the past one, and deletes nothing.
    m_fx.prompts.answers = {false};
    testwin::click(testwin::button(&w, "cxButton5"));
    QCOMPARE(m_fx.prompts.asked.size(), 1);
    const QString asked = m_fx.prompts.texts().join(QLatin1Char('|'));
    QVERIFY2(asked.contains(QStringLiteral("Réservation de SONATRACH du %1").arg(typed(3))),
             qPrintable(asked));
    QVERIFY(!asked.contains(QStringLiteral("MEZIANE")));
    QCOMPARE(m_fx.file().count(QStringLiteral("vehicule")), 3);

    // Fresh prompts with two yes answers carry the delete through: the vehicle goes while both
    // reservations stay.
    m_fx.prompts = ui::ScriptedPrompts();
    m_fx.prompts.answers = {true, true};
    testwin::click(testwin::button(&w, "cxButton5"));
    QCOMPARE(m_fx.file().count(QStringLiteral("vehicule"), QStringLiteral("mate = ?"), {kSuv}), 0);
    QCOMPARE(m_fx.file().count(QStringLiteral("reservation")), 2); // they stay, as said
}

void TestPlanningWindows::printsInBothLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("board");
    QTest::addColumn<QStringList>("printed");
    // Each row lists texts that must all appear in the single previewed report.
    QTest::newRow("board FR") << "FR" << true
                              << QStringList{QStringLiteral("Planning des véhicules"), kCar,
                                             QStringLiteral("Contrat en cours"),
                                             QStringLiteral("SONATRACH"), typed(5)};
    QTest::newRow("board AR") << "AR" << true
                              << QStringList{QStringLiteral("مخطط السيارات"), kSuv,
                                             QStringLiteral("SONATRACH")};
    QTest::newRow("reservations FR")
        << "FR" << false
        << QStringList{QStringLiteral("Liste des réservations"), QStringLiteral("SONATRACH"),
                       typed(6), typed(9), QStringLiteral("RENAULT KANGOO")};
    QTest::newRow("reservations AR")
        << "AR" << false << QStringList{QStringLiteral("قائمة الحجوزات"), typed(6), kVan};
}

void TestPlanningWindows::printsInBothLanguages()
{
    QFETCH(QString, language);
    QFETCH(bool, board);
    QFETCH(QStringList, printed);
    QVERIFY(reservation(kVan, kCompany, 6, 9));
    QVERIFY(reservation(kVan, kClient, 40, 42)); // outside the month printed
    QVERIFY(m_fx.openBase());
    // The report environment is set for the row's language, and the agency dataset is registered
    // as a global source until the print is done.
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), language);
    data::DataSetReport agency(QStringLiteral("Agence"), m_fx.base()->Agence);
    reports::registerGlobalDataSet(&agency);
    QList<reports::PreparedReport> shown;
    // Collects each prepared report passed to preview; the handler is cleared right after the
    // print.
    reports::setPreviewHandler([&](const reports::PreparedReport &r) { shown << r; });
    if (board) {
        PlanningWindow *w = this->board();
        QVERIFY(w);
        testwin::click(testwin::button(w, "bt_print"));
    } else {
        // Prints the reservations for the 30 days from today, with no parent widget.
        QVERIFY(planning::printReservations(nullptr, m_fx.base(), today(), today().addDays(30)));
    }
    reports::setPreviewHandler({});
    reports::unregisterGlobalDataSet(&agency);
    // Printing must not raise any prompt; if one appears, its text is shown in the failure.
    QVERIFY2(m_fx.prompts.asked.isEmpty(), qPrintable(m_fx.prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(shown.size(), 1);
    QStringList texts;
    // The element texts of every page are joined so each expected text can be searched for.
    for (const reports::PreparedPage &page : shown.first().pages)
        for (const reports::PreparedElement &e : page.elements)
            texts << e.text;
    const QString all = texts.join(QLatin1Char('\n'));
    for (const QString &t : printed)
        QVERIFY2(all.contains(t), qPrintable(t + QStringLiteral(" not in:\n") + all));
    // The reservation at day 40 lies outside the 30 days printed and must not appear.
    if (!board)
        QVERIFY(!all.contains(typed(40)));
}

QTEST_MAIN(TestPlanningWindows)
#include "tst_planningwindows.moc"
