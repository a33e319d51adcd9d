// The vehicle file, driven through its widgets and checked against the data file.

#include "window_fixture.h"

#include "app/mainwindow.h"
#include "fleet/alertblock.h"
#include "fleet/nextmileagewindow.h"
#include "fleet/vehiclelist.h"
#include "fleet/vehiclewindow.h"
#include "widgets/datagrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using testwin::click;

class TestVehicleWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each case starts from a fresh
    // fixture; a failed setUp stops that case before any row is added.
    void init() { QVERIFY(fx.setUp()); }
    void cleanup()
    {
        // The window, which was built on fx.base(), is destroyed before the fixture is torn down,
        // so it does not outlive the base it reads.
        m_window.reset();
        fx.tearDown();
    }

    void addVehicle();
    void enterChainAndMileageFields();
    void registrationChecks_data();
    void registrationChecks();
    void saveBeforeConfirmationRefused_data();
    void saveBeforeConfirmationRefused();
    void saveAnsweredNoKeepsTheEntry();
    void dateChecks_data();
    void dateChecks();
    void changedRegistrationMovesTheContracts_data();
    void changedRegistrationMovesTheContracts();
    void nextMileageGoesWithTheEntry_data();
    void nextMileageGoesWithTheEntry();
    void deleteLeavesTheContracts();
    void listChoiceColoursAndFooter();
    void alertBlockFollowsTheFile_data();
    void alertBlockFollowsTheFile();

private:
    // A QVERIFY that fails inside a helper like this returns only from the helper, so callers keep
    // going after a failed open; every test adds its rows first and opens the window afterwards.
    void openWindow();
    // Inserts one row by column name into the named table; if the insert fails, the file's own
    // error text becomes the failure message.
    void addRow(const char *table, const QVariantMap &values);
    // "Nouveau" or "Modifier", the registration typed, Enter.
    void startEntry(const char *button, const QString &mate, bool clear = false);
    // Replaces the whole content of a line edit by keystrokes, so any mask or formatting on the
    // box reacts as it would for a user.
    void typeInto(const char *name, const QString &text);
    // Reads one column of the vehicule row whose mate equals the given text, straight from the
    // file rather than from the window's data set, so it shows only what was really written.
    QVariant stored(const QString &column, const QString &mate) const;
    // Buttons are found by object name under the window: cxButton1 starts "Nouveau", cxButton4
    // "Modifier", cxButton2 asks to save, cxButton3 is "Annuler", cxButton5 deletes and cxButton6
    // is "Quitter".
    QPushButton *button(const char *name) const { return testwin::button(m_window.get(), name); }
    QLineEdit *edit(const char *name) const
    {
        return testwin::lineEdit(m_window.get(), QString::fromLatin1(name));
    }
    // The registration box is taken from the window's accessor rather than looked up by name.
    QLineEdit *mate() const { return m_window->registrationBox(); }
    // The vehicule data set of the base; its state and recNo show whether the window is browsing,
    // inserting or editing, and which row is current.
    data::DataSet *vehicles() const { return fx.base()->vehicule; }

    // Owns the database file, the base and the scripted prompts: answers, files and leaves queue
    // the replies the next prompts get, and asked records every message shown, with its text,
    // buttons and kind.
    testwin::WindowFixture fx;
    // Held by pointer so cleanup can destroy the window at a chosen point, before the fixture
    // goes.
    std::unique_ptr<fleet::VehicleWindow> m_window;
};

void TestVehicleWindow::openWindow()
{
    // The base must be open before the window is built on it.
    QVERIFY(fx.openBase());
    m_window = std::make_unique<fleet::VehicleWindow>(fx.base());
    // The object name is checked because the main-window test finds this window by it.
    QCOMPARE(m_window->objectName(), QStringLiteral("TForm6"));
    // A fixed size keeps the grid layout predictable for the later column-width and cell-click
    // checks.
    QVERIFY(fx.show(m_window.get(), QSize(1250, 760)));
}

void TestVehicleWindow::addRow(const char *table, const QVariantMap &values)
{
    // qPrintable turns the error QString into the char pointer QVERIFY2 needs.
    QVERIFY2(fx.file().insert(QLatin1String(table), values), qPrintable(fx.file().error()));
}

void TestVehicleWindow::startEntry(const char *name, const QString &text, bool clear)
{
    // The entry button must move focus to the registration box; if it does not, the helper stops
    // there.
    click(button(name));
    QCOMPARE(QApplication::focusWidget(), mate());
    // Without clear the typed text is added to what the box already holds; after "Modifier" with
    // empty text, Return confirms the current registration unchanged.
    if (clear)
        mate()->clear();
    QTest::keyClicks(mate(), text);
    // Return confirms the registration; the window moves on to the details step only after it, as
    // saveBeforeConfirmationRefused shows.
    QTest::keyClick(mate(), Qt::Key_Return);
}

void TestVehicleWindow::typeInto(const char *name, const QString &text)
{
    QLineEdit *e = edit(name);
    // Mouse focus, select all and Delete empty the box the way a user would, before the new text
    // is typed.
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

QVariant TestVehicleWindow::stored(const QString &column, const QString &mateText) const
{
    // The mate is bound as a parameter, so registrations holding a quote need no escaping; the
    // column is pasted into the query text and must be a plain column name.
    return fx.file().scalar(QStringLiteral("SELECT %1 FROM vehicule WHERE mate = ?").arg(column),
                            {mateText});
}

void TestVehicleWindow::addVehicle()
{
    // A 40 by 20 bitmap is written to the test directory; the scripted file prompt returns it when
    // the photo button asks for a file.
    const QString bmp = fx.dirPath(QStringLiteral("clio.bmp"));
    QVERIFY(testdata::writeFile(bmp, testdata::bmpBytes(40, 20)));
    openWindow();
    // While browsing, the mode label is empty.
    QVERIFY(m_window->modeLabel()->text().isEmpty());

    // A free registration confirmed with Return opens the details step in mode "aj", with the data
    // set inserting, the registration box locked and focus on the chassis number.
    startEntry("cxButton1", QStringLiteral("01234-116-16"));
    QCOMPARE(m_window->step(), fleet::VehicleWindow::Step::Details);
    QCOMPARE(m_window->entryMode(), QStringLiteral("aj"));
    QCOMPARE(m_window->modeLabel()->text(), QStringLiteral("Nouveau"));
    QCOMPARE(vehicles()->state(), data::DataSet::Insert);
    QVERIFY(!mate()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), edit("ed_n_sha"));
    // A new vehicle starts with both due mileages at 0.
    QCOMPARE(edit("ed_c_pro_kelo")->text(), QStringLiteral("0"));
    QCOMPARE(edit("ed_z_pro_kelo")->text(), QStringLiteral("0"));

    QTest::keyClicks(edit("ed_n_sha"), QStringLiteral("VF1AB000123"));
    QTest::keyClicks(edit("ed_mode"), QStringLiteral("CLIO 4"));
    auto *fuel = qobject_cast<QComboBox *>(testwin::widget(m_window.get(), "ed_carb"));
    QVERIFY(fuel);
    fuel->setCurrentText(QStringLiteral("Diesel"));
    typeInto("ed_c_kelo_ini", QStringLiteral("12000"));
    // Typed with a blank as "48 000", it is stored as 48000.0, so the box accepts grouped digits.
    typeInto("ed_c_kelo_act", QStringLiteral("48 000"));
    // Dates are typed as ddMMyyyy digits; "28022027" is stored as a value starting 2027-02-28.
    typeInto("ed_DA_db_as", QStringLiteral("01032026"));
    typeInto("ed_da_fi_as", QStringLiteral("28022027"));
    typeInto("ed_alr_as", QStringLiteral("15"));
    qobject_cast<QCheckBox *>(testwin::widget(m_window.get(), "ed_despo"))->setChecked(true);
    // The next file prompt returns the bitmap, and cxButton9 loads it into the photo.
    fx.prompts.files = {bmp};
    click(button("cxButton9"));
    QVERIFY(m_window->photo()->hasPicture());

    // One queued yes answers the save confirmation, which must be a yes/no question.
    fx.prompts.answers = {true};
    click(button("cxButton2"));
    QCOMPARE(fx.prompts.asked.last().text, QStringLiteral("Voules vous enregsitre des données"));
    QCOMPARE(fx.prompts.asked.last().buttons, ui::Prompts::Buttons::YesNo);

    const QString m = QStringLiteral("01234-116-16");
    QCOMPARE(fx.file().count(QStringLiteral("vehicule")), 1);
    QCOMPARE(stored(QStringLiteral("n_sha"), m).toString(), QStringLiteral("VF1AB000123"));
    QCOMPARE(stored(QStringLiteral("carb"), m).toString(), QStringLiteral("Diesel"));
    QCOMPARE(stored(QStringLiteral("c_kelo_act"), m).toDouble(), 48000.0);
    QCOMPARE(stored(QStringLiteral("c_pro_kelo"), m).toDouble(), 0.0);
    QCOMPARE(stored(QStringLiteral("z_pro_kelo"), m).toDouble(), 0.0);
    // choix is stored as 1 for a new vehicle although its box was never touched.
    QCOMPARE(stored(QStringLiteral("choix"), m).toInt(), 1);
    QCOMPARE(stored(QStringLiteral("despo"), m).toInt(), 1);
    QCOMPARE(stored(QStringLiteral("alr_as"), m).toInt(), 15);
    QVERIFY(stored(QStringLiteral("da_fi_as"), m).toString().startsWith(u"2027-02-28"));
    // The photo is stored as the bitmap's bytes, unchanged.
    QCOMPARE(stored(QStringLiteral("PHOTO"), m).toByteArray(), testdata::bmpBytes(40, 20));

    // Back to browsing, with the list read again.
    QCOMPARE(m_window->step(), fleet::VehicleWindow::Step::Browse);
    QCOMPARE(vehicles()->state(), data::DataSet::Browse);
    QVERIFY(m_window->modeLabel()->text().isEmpty());
    // After the save the details panel is disabled, "Nouveau" is enabled again and the save button
    // is not.
    QVERIFY(!m_window->panel()->isEnabled());
    QVERIFY(button("cxButton1")->isEnabled());
    QVERIFY(!button("cxButton2")->isEnabled());
    // The grid shows the one saved row, so the list was read again after the insert.
    QCOMPARE(m_window->grid()->visibleRowCount(), 1);
}

// After "Modifier" and Return, focus lands on the chassis number, and each Return passes it to the
// next field of the chain below, thirteen fields ending at ed_alr_sc.
void TestVehicleWindow::enterChainAndMileageFields()
{
    addRow("vehicule", {{"mate", "A-1"}});
    openWindow();
    startEntry("cxButton4", QString());
    QCOMPARE(m_window->entryMode(), QStringLiteral("mo"));
    QCOMPARE(m_window->modeLabel()->text(), QStringLiteral("Modification"));
    const QStringList chain = {"ed_n_sha",    "ed_type",   "ed_mode",     "ed_coul",
                               "ed_forc",     "ed_carb",   "ed_nbr_pla",  "ed_DA_db_as",
                               "ed_da_fi_as", "ed_alr_as", "ed_da_db_sa", "ed_da_fi_sc",
                               "ed_alr_sc"};
    // Return is pressed twelve times; the last field is checked after the loop without a press.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QCOMPARE(QApplication::focusWidget()->objectName(), chain.at(i));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), chain.last());
    // Mileage and alert-distance fields are left out of Tab order but still take focus when
    // clicked.
    for (const char *name : {"ed_c_kelo_ini", "ed_c_kelo_act", "ed_c_nbr_kelo", "ed_ale_che",
                             "ed_z_nbr_kelo", "ed_Ale_vid"}) {
        QWidget *w = testwin::widget(m_window.get(), QString::fromLatin1(name));
        QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), name);
        QVERIFY2(w->focusPolicy() & Qt::ClickFocus, name);
    }
}

void TestVehicleWindow::registrationChecks_data()
{
    // Each row gives the entry button, the text typed after clearing the box, the expected message
    // (empty means no prompt), the box content after Return, and whether the details step opened.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<bool>("details");

    const QString exists = QStringLiteral("Le nemuro de cette voiture existe déjà");
    // An empty registration is refused for a new vehicle as well as for a change.
    QTest::newRow("new, empty") << "cxButton1"
                                << ""
                                << "Entrez le nemuro de voitures"
                                << "" << false;
    QTest::newRow("new, existing") << "cxButton1"
                                   << "B-2" << exists << "" << false;
    // Registrations are told apart without regard to case or blanks around them.
    QTest::newRow("new, other case") << "cxButton1"
                                     << "b-2" << exists << "" << false;
    QTest::newRow("new, trailing blank") << "cxButton1"
                                         << "B-2 " << exists << "" << false;
    // Changing A-1 to "a-1" is accepted, because the match ignores case and the row found is the
    // vehicle's own; the box keeps the case as typed.
    QTest::newRow("change, own in another case") << "cxButton4"
                                                 << "a-1"
                                                 << ""
                                                 << "a-1" << true;
    QTest::newRow("new, free") << "cxButton1"
                               << "C-3"
                               << ""
                               << "C-3" << true;
    QTest::newRow("change, unchanged") << "cxButton4"
                                       << "A-1"
                                       << ""
                                       << "A-1" << true;
    // Taking another vehicle's registration is refused, and the box goes back to the vehicle's
    // own, A-1.
    QTest::newRow("change, another's") << "cxButton4"
                                       << "B-2" << exists << "A-1" << false;
    QTest::newRow("change, free") << "cxButton4"
                                  << "D-4"
                                  << ""
                                  << "D-4" << true;
    QTest::newRow("change, empty") << "cxButton4"
                                   << ""
                                   << "Entrez le nemuro de voitures"
                                   << "" << false;
}

void TestVehicleWindow::registrationChecks()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, boxAfter);
    QFETCH(bool, details);
    // Two vehicles; A-1 is read first and is the current row when the window opens.
    addRow("vehicule", {{"mate", "A-1"}, {"mode", "CLIO"}});
    addRow("vehicule", {{"mate", "B-2"}, {"mode", "POLO"}});
    openWindow();
    QCOMPARE(vehicles()->textValue(QStringLiteral("mate")), QStringLiteral("A-1"));
    // Whether the case adds a vehicle is decided by the button name alone.
    const bool adding = button == QLatin1String("cxButton1");
    // clear is set so the typed text replaces whatever registration the box held.
    startEntry(button.toLatin1().constData(), typed, true);

    // An empty expected message means the registration was accepted without any prompt.
    if (message.isEmpty()) {
        QVERIFY(fx.prompts.asked.isEmpty());
    } else {
        QCOMPARE(fx.prompts.asked.size(), 1);
        QCOMPARE(fx.prompts.asked.last().text, message);
    }
    QCOMPARE(mate()->text(), boxAfter);
    QCOMPARE(m_window->step(), details ? fleet::VehicleWindow::Step::Details
                                       : fleet::VehicleWindow::Step::Registration);
    QCOMPARE(m_window->panel()->isEnabled(), details);
    // When the details step does not open, focus stays in the registration box so the user can
    // type again.
    if (!details)
        QCOMPARE(QApplication::focusWidget(), mate());
    if (adding) {
        // No row exists until a registration is accepted; a duplicate shows the vehicle.
        QCOMPARE(vehicles()->state(), details ? data::DataSet::Insert : data::DataSet::Browse);
        // On a duplicate while adding, the data set moves to the matching vehicle, compared
        // trimmed and upper-cased; for example "B-2 " finds B-2.
        if (message.startsWith(u"Le nemuro"))
            QCOMPARE(vehicles()->textValue(QStringLiteral("mate")).toUpper(),
                     typed.trimmed().toUpper());
    } else {
        // The vehicle being changed stays the current row, in edit state.
        QCOMPARE(vehicles()->state(), data::DataSet::Edit);
        // recNo 0 is A-1, the row that was current when "Modifier" was pressed.
        QCOMPARE(vehicles()->recNo(), 0);
    }
    // Whatever the case, the file still holds exactly the two rows; confirming a registration
    // writes nothing.
    QCOMPARE(fx.file().count(QStringLiteral("vehicule")), 2);
}

void TestVehicleWindow::saveBeforeConfirmationRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    // A duplicate nobody has checked yet, or nothing at all.
    QTest::newRow("new") << "cxButton1"
                         << "B-2";
    QTest::newRow("new, empty") << "cxButton1"
                                << "";
    QTest::newRow("change") << "cxButton4"
                            << "B-2";
    QTest::newRow("change, empty") << "cxButton4"
                                   << "";
}

void TestVehicleWindow::saveBeforeConfirmationRefused()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    addRow("vehicule", {{"mate", "A-1"}});
    addRow("vehicule", {{"mate", "B-2"}});
    openWindow();
    // The button is clicked directly and the box filled without Return, so the registration is
    // never confirmed.
    click(testwin::button(m_window.get(), button.toLatin1().constData()));
    mate()->clear();
    QTest::keyClicks(mate(), typed);
    // The save button is already enabled at this step; the refusal comes from the window's own
    // check, not from a disabled button.
    QVERIFY(testwin::button(m_window.get(), "cxButton2")->isEnabled());
    click(testwin::button(m_window.get(), "cxButton2"));
    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(fx.prompts.asked.last().text,
             QStringLiteral("Confirmez d'abord l'immatricule avec la touche Entrée."));
    QCOMPARE(QApplication::focusWidget(), mate());
    QCOMPARE(m_window->step(), fleet::VehicleWindow::Step::Registration);
    // B-2 is still present exactly once and the total is still two, so nothing was written.
    QCOMPARE(fx.file().count(QStringLiteral("vehicule"), QStringLiteral("mate = 'B-2'")), 1);
    QCOMPARE(fx.file().count(QStringLiteral("vehicule")), 2);
    // "Annuler" leaves the file as it was.
    click(testwin::button(m_window.get(), "cxButton3"));
    // After "Annuler" the data set browses again and A-1 still exists, also in the "change" cases
    // where the box had held B-2.
    QCOMPARE(vehicles()->state(), data::DataSet::Browse);
    QCOMPARE(fx.file().count(QStringLiteral("vehicule"), QStringLiteral("mate = 'A-1'")), 1);
}

void TestVehicleWindow::saveAnsweredNoKeepsTheEntry()
{
    addRow("vehicule", {{"mate", "A-1"}, {"mode", "CLIO"}});
    openWindow();
    startEntry("cxButton4", QString());
    typeInto("ed_mode", QStringLiteral("MEGANE"));
    // A queued no answers the save confirmation.
    fx.prompts.answers = {false};
    click(button("cxButton2"));
    // After the no, focus goes to ed_type, the step stays at details, the typed model is kept in
    // its box and the file still holds CLIO.
    QCOMPARE(QApplication::focusWidget(), edit("ed_type"));
    QCOMPARE(m_window->step(), fleet::VehicleWindow::Step::Details);
    QCOMPARE(edit("ed_mode")->text(), QStringLiteral("MEGANE"));
    QCOMPARE(stored(QStringLiteral("mode"), QStringLiteral("A-1")).toString(),
             QStringLiteral("CLIO"));
}

void TestVehicleWindow::dateChecks_data()
{
    // Each row names the pair of date boxes, the digits typed into each and whether the save goes
    // through.
    QTest::addColumn<QString>("first");  // the start date box
    QTest::addColumn<QString>("second"); // the end date box
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("accepted");

    // The end must be strictly later than the start when a start is given; an end alone or no
    // dates at all pass, equal dates are refused.
    const struct
    {
        const char *name, *from, *to;
        bool accepted;
    } cases[] = {
        {"both empty", "", "", true},
        {"start only", "01032026", "", false},
        {"end only", "", "01032026", true},
        {"equal", "01032026", "01032026", false},
        {"in order", "01032026", "02032026", true},
        {"reversed", "02032026", "01032026", false},
    };
    // Every case runs for both pairs, insurance and inspection, giving twelve rows named with %s.
    for (const auto &c : cases) {
        QTest::addRow("insurance, %s", c.name) << "ed_DA_db_as"
                                               << "ed_da_fi_as" << c.from << c.to << c.accepted;
        QTest::addRow("inspection, %s", c.name) << "ed_da_db_sa"
                                                << "ed_da_fi_sc" << c.from << c.to << c.accepted;
    }
}

void TestVehicleWindow::dateChecks()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, accepted);
    addRow("vehicule", {{"mate", "A-1"}, {"mode", "CLIO"}});
    openWindow();
    startEntry("cxButton4", QString());
    // The model is changed too, so whether the save was written can be read from the mode column.
    typeInto("ed_mode", QStringLiteral("MEGANE"));
    typeInto(first.toLatin1().constData(), from);
    typeInto(second.toLatin1().constData(), to);
    // The save confirmation comes first; the date check runs after the yes, so a refused pair adds
    // a second message and an accepted one leaves a single prompt.
    fx.prompts.answers = {true};
    click(button("cxButton2"));
    const QString saved = stored(QStringLiteral("mode"), QStringLiteral("A-1")).toString();
    if (accepted) {
        QCOMPARE(fx.prompts.asked.size(), 1);
        QCOMPARE(saved, QStringLiteral("MEGANE"));
        QCOMPARE(m_window->step(), fleet::VehicleWindow::Step::Browse);
    } else {
        QCOMPARE(fx.prompts.asked.size(), 2);
        QCOMPARE(fx.prompts.asked.last().text,
                 QStringLiteral("Date de fin est inférieure à la date de début"));
        QCOMPARE(saved, QStringLiteral("CLIO"));
        QCOMPARE(m_window->step(), fleet::VehicleWindow::Step::Details);
        // After a refused pair, focus returns to the start date box.
        QCOMPARE(QApplication::focusWidget()->objectName(), first);
        QString kept = edit(second.toLatin1().constData())->text();
        // Every non-digit is removed from the end box before the comparison, so only the digits
        // typed are compared.
        kept.removeIf([](QChar c) { return !c.isDigit(); });
        QCOMPARE(kept, to); // what was typed stays
    }
}

void TestVehicleWindow::changedRegistrationMovesTheContracts_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The rows cover a quote in the new registration and a quote in the old one.
    QTest::newRow("plain") << "12345-116-16"
                           << "54321-120-31";
    QTest::newRow("quote in the new") << "12345-116-16"
                                      << "O'NEIL-01";
    QTest::newRow("quote in the old") << "D'ARTAGNAN"
                                      << "D-ARTAGNAN";
}

void TestVehicleWindow::changedRegistrationMovesTheContracts()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    addRow("vehicule", {{"mate", from}, {"mode", "CLIO"}});
    addRow("vehicule", {{"mate", "OTHER"}, {"mode", "POLO"}});
    // Client and company contracts, a consumption record and an invoice all name the old
    // registration; one more client contract names OTHER and must not move.
    addRow("CONTRAT_CLI", {{"cod_cont", "26/00001"}, {"mate", from}});
    addRow("CONTRAT_CLI", {{"cod_cont", "26/00002"}, {"mate", "OTHER"}});
    addRow("contrat_soc", {{"cod_cont", "26/00003"}, {"mate", from}});
    addRow("Voiture_consomation", {{"cod_mat", from}, {"typ_con", "VIDANGE"}});
    addRow("Facture", {{"cod_fac", "0001/26"}, {"mate", from}});
    openWindow();
    QCOMPARE(vehicles()->textValue(QStringLiteral("mate")), from);
    // The box is cleared and the new registration typed; Return confirms it and opens the details
    // step.
    startEntry("cxButton4", to, true);
    QCOMPARE(m_window->step(), fleet::VehicleWindow::Step::Details);
    fx.prompts.answers = {true};
    click(button("cxButton2"));

    // Counts the rows of a table whose column equals m, bound as a parameter so registrations with
    // a quote need no escaping.
    auto naming = [this](const char *table, const char *column, const QString &m) {
        return fx.file().count(QLatin1String(table), QLatin1String(column) + QStringLiteral(" = ?"),
                               {m});
    };
    // The vehicle now carries only the new registration, and so do the contracts and the
    // consumption record that named the old one.
    QCOMPARE(naming("vehicule", "mate", to), 1);
    QCOMPARE(naming("vehicule", "mate", from), 0);
    QCOMPARE(naming("CONTRAT_CLI", "mate", to), 1);
    // The contract of the other vehicle is left alone.
    QCOMPARE(naming("CONTRAT_CLI", "mate", QStringLiteral("OTHER")), 1);
    QCOMPARE(naming("contrat_soc", "mate", to), 1);
    QCOMPARE(naming("Voiture_consomation", "cod_mat", to), 1);
    QCOMPARE(naming("Facture", "mate", from), 1); // invoices keep what they billed
    // choix stays 1 after the rename.
    QCOMPARE(stored(QStringLiteral("choix"), to).toInt(), 1);
    // After the save the registration box is empty.
    QVERIFY(mate()->text().isEmpty());
}

void TestVehicleWindow::nextMileageGoesWithTheEntry_data()
{
    QTest::addColumn<QString>("button");
    // Button cxButton7 computes the next chain change and cxButton8 the next oil change; each row
    // names the column it fills and how the entry ends.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("expected");
    // The saved figure 58000 is the current 48000 plus the chain interval 10000; when abandoned,
    // the stored 50000 stays.
    QTest::newRow("chain, saved") << "cxButton7"
                                  << "c_pro_kelo"
                                  << "save" << 58000.0;
    QTest::newRow("chain, abandoned") << "cxButton7"
                                      << "c_pro_kelo"
                                      << "abandon" << 50000.0;
    // For oil, 48000 plus the interval 5000 gives 53000; when abandoned, the stored 40000 stays.
    QTest::newRow("oil, saved") << "cxButton8"
                                << "z_pro_kelo"
                                << "save" << 53000.0;
    QTest::newRow("oil, abandoned") << "cxButton8"
                                    << "z_pro_kelo"
                                    << "abandon" << 40000.0;
    // "Quitter" with the entry open asks once; the answer decides.
    QTest::newRow("chain, quit and save") << "cxButton7"
                                          << "c_pro_kelo"
                                          << "quit-save" << 58000.0;
    QTest::newRow("chain, quit without saving") << "cxButton7"
                                                << "c_pro_kelo"
                                                << "quit-discard" << 50000.0;
}

// What "Valider" puts into the open entry is what its save stores, whatever the display showed
// when the entry began; "Annuler" drops it with the rest of the entry.
void TestVehicleWindow::nextMileageGoesWithTheEntry()
{
    QFETCH(QString, button);
    QFETCH(QString, column);
    QFETCH(QString, end);
    QFETCH(double, expected);
    addRow("vehicule", {{"mate", "A-1"},
                        {"c_kelo_act", 48000.0},
                        {"c_nbr_kelo", 10000.0},
                        {"c_pro_kelo", 50000.0},
                        {"z_nbr_kelo", 5000.0},
                        {"z_pro_kelo", 40000.0}});
    openWindow();
    startEntry("cxButton4", QString());
    QCOMPARE(edit("ed_c_pro_kelo")->text(), QStringLiteral("50000"));
    bool driven = false;
    // The mileage window is modal, so the click below blocks; the zero-delay timer runs inside its
    // event loop, presses Calculer, Valider and then Annuler to close it, and driven proves this
    // ran before the click returned.
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<fleet::NextMileageWindow *>(QApplication::activeModalWidget());
        // A QVERIFY that fails here returns only from the lambda, leaving driven false, which the
        // check after the click then reports.
        QVERIFY(w);
        click(testwin::button(w, "Calculer"));
        QVERIFY(testwin::button(w, "Valider")->isEnabled());
        click(testwin::button(w, "Valider"));
        click(testwin::button(w, "Annuler"));
        driven = true;
    });
    click(testwin::button(m_window.get(), button.toLatin1().constData()));
    QVERIFY(driven);
    const QString display = QStringLiteral("ed_") + column;
    // The display now shows the computed figure: 58000 for the chain, 53000 for oil.
    QCOMPARE(edit(display.toLatin1().constData())->text(),
             QString::number(column == QLatin1String("c_pro_kelo") ? 58000 : 53000));
    // Nothing is written before the vehicle is saved.
    QCOMPARE(stored(column, QStringLiteral("A-1")).toDouble(),
             column == QLatin1String("c_pro_kelo") ? 50000.0 : 40000.0);
    if (end == QLatin1String("save")) {
        fx.prompts.answers = {true};
        click(testwin::button(m_window.get(), "cxButton2"));
    } else if (end == QLatin1String("abandon")) {
        click(testwin::button(m_window.get(), "cxButton3"));
    } else {
        // The queued leave answer decides the quit prompt: Save writes the entry, Discard drops
        // it.
        fx.prompts.leaves = {end == QLatin1String("quit-save") ? ui::Prompts::Leave::Save
                                                               : ui::Prompts::Leave::Discard};
        click(testwin::button(m_window.get(), "cxButton6"));
        // The last prompt must be the leave question raised by "Quitter".
        QCOMPARE(fx.prompts.asked.last().kind, QStringLiteral("leave"));
        QCOMPARE(stored(column, QStringLiteral("A-1")).toDouble(), expected);
        // The quit cases end here, before the Browse and data-set checks made for save and
        // abandon.
        return;
    }
    QCOMPARE(m_window->step(), fleet::VehicleWindow::Step::Browse);
    QCOMPARE(stored(column, QStringLiteral("A-1")).toDouble(), expected);
    // After save or abandon the data set holds the same figure as the file.
    QCOMPARE(vehicles()->value(column).toDouble(), expected);
}

void TestVehicleWindow::deleteLeavesTheContracts()
{
    addRow("vehicule", {{"mate", "A-1"}, {"mode", "CLIO"}});
    addRow("CONTRAT_CLI", {{"cod_cont", "26/00001"}, {"mate", "A-1"}});
    addRow("Voiture_consomation", {{"cod_mat", "A-1"}});
    openWindow();
    // On the road (its contract open): refused, naming the contract.
    fx.prompts.answers = {true};
    click(button("cxButton5"));
    QVERIFY2(fx.prompts.asked.last().text.contains(QStringLiteral("26/00001")),
             qPrintable(fx.prompts.asked.last().text));
    QCOMPARE(fx.file().count(QStringLiteral("vehicule")), 1);
    // Giving the contract a return mileage closes it, which lets the next delete go on to its
    // question.
    QVERIFY(fx.file().exec(QStringLiteral("UPDATE CONTRAT_CLI SET kelo_arr = 45500")));

    // A no to the yes/no question keeps the vehicle.
    fx.prompts.answers = {false};
    click(button("cxButton5"));
    QCOMPARE(fx.prompts.asked.last().buttons, ui::Prompts::Buttons::YesNo);
    QVERIFY(fx.prompts.asked.last().text.startsWith(u"Voules vous supprimer de cette voiture"));
    QCOMPARE(fx.file().count(QStringLiteral("vehicule")), 1);

    // A yes removes the vehicle only; its contract and consumption record stay in the file.
    fx.prompts.answers = {true};
    click(button("cxButton5"));
    QCOMPARE(fx.prompts.asked.last().text, QStringLiteral("Nous avons enregistré avec succès"));
    QCOMPARE(fx.file().count(QStringLiteral("vehicule")), 0);
    QCOMPARE(fx.file().count(QStringLiteral("CONTRAT_CLI")), 1);
    QCOMPARE(fx.file().count(QStringLiteral("Voiture_consomation")), 1);
    // On an empty file "Supprimer" and "Modifier" do nothing.
    const int asked = fx.prompts.asked.size();
    // With no vehicle left, neither button raises a prompt nor leaves the browse step.
    click(button("cxButton5"));
    click(button("cxButton4"));
    QCOMPARE(fx.prompts.asked.size(), asked);
    QCOMPARE(m_window->step(), fleet::VehicleWindow::Step::Browse);
}

void TestVehicleWindow::listChoiceColoursAndFooter()
{
    // A-1 is available with fuel GPL; B-2 is not available and has no fuel.
    addRow("vehicule",
           {{"mate", "A-1"}, {"mode", "CLIO"}, {"despo", true}, {"choix", true}, {"carb", "GPL"}});
    addRow("vehicule", {{"mate", "B-2"}, {"mode", "POLO"}, {"despo", false}, {"choix", true}});
    openWindow();
    // A fuel outside the drop-down's list is still shown, and not carried to the next vehicle.
    auto *fuel = qobject_cast<QComboBox *>(testwin::widget(m_window.get(), "ed_carb"));
    // GPL is not among the drop-down's items, yet it is shown for A-1.
    QCOMPARE(fuel->currentText(), QStringLiteral("GPL"));
    widgets::DataGrid *list = m_window->grid();
    // The footer count is padded to two digits: two rows give "02".
    QCOMPARE(list->footerText(2), QStringLiteral("02"));
    QCOMPARE(testwin::widget(list, QStringLiteral("footer_mode"))->property("text").toString(),
             QStringLiteral("Nbre = 02"));
    QTableView *view = list->view();
    // Every cell of the row for B-2, which is not available, is orange, and no cell of A-1's row
    // is.
    const QColor orange(255, 128, 0);
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        QVERIFY(view->model()->index(0, c).data(Qt::BackgroundRole).value<QColor>() != orange);
        QCOMPARE(view->model()->index(1, c).data(Qt::BackgroundRole).value<QColor>(), orange);
    }

    // The registration comes first: it names the car.
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("N° de serie"));
    // The first column is at least as wide as a registration shaped 00000-000-00 in the view's
    // font.
    QVERIFY(view->visualRect(view->model()->index(0, 0)).width() >=
            view->fontMetrics().horizontalAdvance(QStringLiteral("00000-000-00")));
    // A click on the tick box of "Choix" stores the change; a click beside it only picks.
    const QRect cell = view->visualRect(view->model()->index(1, 1));
    // A click on the cell's centre hits the tick box: B-2's choix goes from 1 to 0 and B-2 becomes
    // current; a second click sets it back to 1.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(stored(QStringLiteral("choix"), QStringLiteral("B-2")).toInt(), 0);
    QCOMPARE(mate()->text(), QStringLiteral("B-2"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(stored(QStringLiteral("choix"), QStringLiteral("B-2")).toInt(), 1);
    const QRect first = view->visualRect(view->model()->index(0, 1));
    // A point 2 pixels inside the top-left corner misses the tick box, so A-1 becomes current
    // while its choix stays 1.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.topLeft() + QPoint(2, 2));
    QCOMPARE(mate()->text(), QStringLiteral("A-1"));
    QCOMPARE(stored(QStringLiteral("choix"), QStringLiteral("A-1")).toInt(), 1);

    // The navigator walks the list.
    click(button("NavNext"));
    QCOMPARE(vehicles()->recNo(), 1);
    // Moving to B-2, which has no fuel, empties the drop-down instead of keeping GPL.
    QCOMPARE(fuel->currentText(), QString());
    // With only two rows, the page moves land on the first and the last row.
    click(button("NavPriorPage"));
    QCOMPARE(vehicles()->recNo(), 0);
    click(button("NavNextPage"));
    QCOMPARE(vehicles()->recNo(), 1);
    click(button("NavPrior"));
    QCOMPARE(vehicles()->recNo(), 0);
}

void TestVehicleWindow::alertBlockFollowsTheFile_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // Each row gives the field to retype, the text, the alert row to watch and whether it is
    // visible before and after the save.
    QTest::addColumn<fleet::Alert>("alert");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    // soon is 10 days ahead, inside the 15-day insurance warning; later is a year ahead, beyond
    // the 15-day inspection warning.
    const QString soon = QDate::currentDate().addDays(10).toString(QStringLiteral("ddMMyyyy"));
    const QString later = QDate::currentDate().addYears(1).toString(QStringLiteral("ddMMyyyy"));
    // Typing 49500 leaves 500 to the chain change at 50000, under the 1000 warning, so the row is
    // expected to appear; at 40000, with 10000 left, it is hidden.
    QTest::newRow("driven close to the chain change")
        << "ed_c_kelo_act"
        << "49500" << fleet::Alert::Chain << false << true;
    // With 500 left before the oil change at 40500, under the 1000 warning, the row shows; a
    // warning distance of 0 is expected to hide it.
    QTest::newRow("oil change recorded") << "ed_Ale_vid"
                                         << "0" << fleet::Alert::Oil << true << false;
    QTest::newRow("insurance ending soon")
        << "ed_da_fi_as" << soon << fleet::Alert::Insurance << false << true;
    QTest::newRow("inspection renewed")
        << "ed_da_fi_sc" << later << fleet::Alert::Inspection << true << false;
}

// In the running program: the vehicle file, opened from the side menu, changes a vehicle; when
// it closes the alert block is counted again and the row appears or goes.
void TestVehicleWindow::alertBlockFollowsTheFile()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(fleet::Alert, alert);
    QFETCH(bool, before);
    QFETCH(bool, after);
    const QDate today = QDate::currentDate();
    // Chain and insurance alerts start hidden: 10000 km are left and the insurance ends in 100
    // days; oil and inspection start shown: 500 km are left and the inspection ended 3 days ago.
    addRow("vehicule", {{"mate", "A-1"},
                        {"despo", true},
                        {"choix", true},
                        {"c_kelo_act", 40000.0},
                        {"c_pro_kelo", 50000.0},
                        {"ale_che", 1000},
                        {"z_pro_kelo", 40500.0},
                        {"Ale_vid", 1000},
                        {"da_fi_as", today.addDays(100).toString(Qt::ISODate) + " 00:00:00"},
                        {"alr_as", 15},
                        {"da_fi_sc", today.addDays(-3).toString(Qt::ISODate) + " 00:00:00"},
                        {"alr_sc", 15}});
    QVERIFY(fx.openBase());
    // The full main window is built on the same base, with its own alert block.
    app::MainWindow w(fx.base());
    QVERIFY(fx.show(&w));
    fleet::AlertBlock *block = w.alertBlock();
    // The block must count successfully before its rows are checked.
    QVERIFY(block->recount());
    QCOMPARE(block->row(alert)->isVisibleTo(block), before);

    // Panel1Item7 is the side-menu button that opens the vehicle window, found under the main
    // window by its object name TForm6.
    w.findChild<QToolButton *>(QStringLiteral("Panel1Item7"))->click();
    auto *vehicles = w.findChild<fleet::VehicleWindow *>(QStringLiteral("TForm6"));
    QVERIFY(vehicles);
    // QTRY_VERIFY waits, since the window may become active only after events are processed.
    QTRY_VERIFY(vehicles->isActiveWindow());
    click(testwin::button(vehicles, "cxButton4"));
    // Return with the box unchanged confirms A-1 and opens the details step.
    QTest::keyClick(vehicles->registrationBox(), Qt::Key_Return);
    auto *box = testwin::lineEdit(vehicles, field);
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed);
    fx.prompts.answers = {true};
    click(testwin::button(vehicles, "cxButton2"));
    // Only the save confirmation was asked, so no date or other message stopped the save.
    QCOMPARE(fx.prompts.asked.size(), 1);
    // "Quitter" closes the vehicle window; the block counts again then, and QTRY_COMPARE waits for
    // the row to follow.
    click(testwin::button(vehicles, "cxButton6"));
    QTRY_COMPARE(block->row(alert)->isVisibleTo(block), after);
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot; the moc
// include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestVehicleWindow)
#include "tst_vehiclewindow.moc"
