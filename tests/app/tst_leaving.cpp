// What the user typed survives the seams between windows: a window opened from another gives the
// screen back to its opener, every way out of an open entry asks once and does what the answer
// says, a list of choices that changes does not rewrite the record, and commands act only on a
// row the list shows.

#include "window_fixture.h"

#include "app/mainwindow.h"
#include "costs/expensewindow.h"
#include "rental/contractwindow.h"
#include "rental/openingdialog.h"
#include "rental/searchwindow.h"
#include "widgets/datagrid.h"
#include "widgets/editors.h"
#include "widgets/windowhost.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Drives the main, client, contract, expense and contract-search windows through a shared
// WindowFixture, plus two editor widgets on their own, checking that typed data survives moves
// between windows. Before each test, init writes one vehicle, one client and one agency row
// straight into the fixture's file. After each test, cleanup clears the global modal handler,
// destroys the main window, then deletes every remaining top-level widget and tears the fixture
// down. Tests needing the main window call mainWindow, which opens the base only then. Answers are
// queued on fx.prompts before an action, and fx.prompts.asked is read after it to count the
// questions shown.
const QString kCar = QStringLiteral("00123-115-16");
const QString kClient = QStringLiteral("P\\0001");
const QDate kToday(2026, 3, 10);

// Finds a named descendant of type T. A missing one is reported with its name in the log, so the
// test output shows which lookup failed before the null pointer reaches a QVERIFY or a crash.
template<typename T> T *child(const QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qWarning("no child %s", qPrintable(name));
    return c;
}

// Returns the first visible top-level widget with this object name, or null. Hidden ones are
// skipped, so a window that was closed but not yet deleted does not count as present.
QWidget *topLevel(const QString &objectName)
{
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == objectName && t->isVisible())
            return t;
    return nullptr;
}

// Answers the archiving window that a closing main window opens.
void leaveArchivingWhenItComes()
{
    // A zero-delay shot runs on the next turn of an event loop. When close opens a modal window,
    // that turn is the window's own loop. Whatever modal dialog is active then is rejected, and
    // nothing happens if none is.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
}

} // namespace

// Qt Test class. Each private slot is a test, init and cleanup run around every one of them, and
// each _data slot supplies the rows for the slot of the same name without the suffix.
class TestLeaving : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openerComesBackWithItsTyping();
    void choicesChangingKeepTheRecord();
    void everyWayOutAsks_data();
    void everyWayOutAsks();
    void filteredEmptyListActsOnNothing_data();
    void filteredEmptyListActsOnNothing();
    void clickedThenTypedDateIsKept();
    void digitsAreStoredInOneScript();

private:
    app::MainWindow *mainWindow();
    QWidget *openClientEntry(app::MainWindow *w);

    // Holds the data file, the opened base and the scripted prompts (answers, leaves, asked) that
    // every test reads or sets.
    testwin::WindowFixture fx;
    // Kept as a member rather than on the stack so that cleanup can destroy it first, before
    // sweeping the other top-level widgets.
    std::unique_ptr<app::MainWindow> m_main;
};

void TestLeaving::init()
{
    // The rows go into the file before any base is opened, so each test sees them when it opens
    // the base itself.
    QVERIFY(fx.setUp());
    QVERIFY(fx.file().insert(QStringLiteral("vehicule"), {{"mate", kCar},
                                                          {"mode", "CLIO 4"},
                                                          {"type", "RENAULT"},
                                                          {"choix", true},
                                                          {"despo", true},
                                                          {"c_kelo_act", 42000.0},
                                                          {"da_fi_as", QDate(2030, 1, 1)},
                                                          {"da_fi_sc", QDate(2030, 1, 1)}}));
    QVERIFY(fx.file().insert(QStringLiteral("client"), {{"cod_cli", kClient},
                                                        {"nom", "BENALI"},
                                                        {"prenom", "KARIM"},
                                                        {"dat_per", QDate(2005, 1, 1)}}));
    QVERIFY(fx.file().insert(QStringLiteral("Agence"), {{"nom_com", "AUTO"}, {"WILAYA", "ORAN"}}));
}

void TestLeaving::cleanup()
{
    // The modal handler is global. Clearing it first keeps one test's scripted dialog from
    // answering dialogs in the next test.
    rental::setModalHandler({});
    m_main.reset();
    // Guarded pointers become null when a window deleted earlier in the sweep takes another with
    // it. Deleting a null pointer does nothing, so no widget is deleted twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows << w;
    qDeleteAll(windows);
    fx.tearDown();
}

app::MainWindow *TestLeaving::mainWindow()
{
    // Returns null instead of failing here, so the QVERIFY in the calling test reports the failure
    // at its own line.
    if (!fx.openBase())
        return nullptr;
    m_main = std::make_unique<app::MainWindow>(fx.base());
    if (!fx.show(m_main.get(), QSize(1366, 768)))
        return nullptr;
    return m_main.get();
}

// The client file from its tile, "Nouveau", a name typed: an open entry.
QWidget *TestLeaving::openClientEntry(app::MainWindow *w)
{
    // Menu shows the tiles, and the first tile opens the client file in the host. The object name
    // check makes any other window come back as null.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Menu")), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("dxTileControl1Item1")),
                      Qt::LeftButton);
    QWidget *file = w->host()->activeWindow();
    if (!file || file->objectName() != QLatin1String("TForm25"))
        return nullptr;
    // cxButton1 starts a new record. Typing into ed_nom then leaves the client data set in edit
    // with a name not yet stored, which everyWayOutAsks relies on.
    QTest::mouseClick(testwin::button(file, "cxButton1"), Qt::LeftButton);
    QLineEdit *name = testwin::lineEdit(file, QStringLiteral("ed_nom"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("HADDAD"));
    return file;
}

void TestLeaving::openerComesBackWithItsTyping()
{
    app::MainWindow *w = mainWindow();
    QVERIFY(w);
    // Every modal dialog passes through this handler, but only the opening dialog is filled in. It
    // gets the test car, today as the start and three days later as the end, and is then
    // validated, so contract creation never waits on a user.
    rental::setModalHandler([](QDialog *d) {
        auto *dialog = qobject_cast<rental::OpeningDialog *>(d);
        if (!dialog)
            return;
        dialog->setToday(kToday);
        dialog->vehicleBox()->setCurrentIndex(dialog->vehicleBox()->findData(kCar));
        dialog->startBox()->setDate(kToday);
        dialog->endBox()->setDate(kToday.addDays(3));
        dialog->validate();
    });
    // "Créer Contrat" in the client file, on its one client.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Menu")), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("dxTileControl1Item1")),
                      Qt::LeftButton);
    QWidget *clients = w->host()->activeWindow();
    QVERIFY(clients);
    QTest::mouseClick(testwin::button(clients, "cxButton7"), Qt::LeftButton);
    // cxButton7 replaces the client file with a contract window, and the old window is only
    // deleted later. Deferred deletes are flushed first, so the host's active window is the new
    // contract.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *contract = qobject_cast<rental::ContractWindow *>(w->host()->activeWindow());
    QVERIFY(contract);
    QLineEdit *destination = child<QLineEdit>(contract, QStringLiteral("ed_lie_fin"));
    destination->setFocus();
    QTest::keyClicks(destination, QStringLiteral("ALGER"));

    // "Chauffeur" → "Nouveau": the driver file over the contract; a driver added there.
    QTest::mouseClick(child<QPushButton>(contract, QStringLiteral("Chauffeur")), Qt::LeftButton);
    auto *driver = child<widgets::LookupCombo>(contract, QStringLiteral("ed_cod_che"));
    QVERIFY(driver->key().isNull());
    QTest::mouseClick(child<QPushButton>(contract, QStringLiteral("Nouveau")), Qt::LeftButton);
    QWidget *drivers = topLevel(QStringLiteral("TForm18"));
    QVERIFY(drivers);
    // The driver is appended straight into the base's data set rather than through the form's
    // editors. cxButton4 then leaves the driver file.
    data::DataSet *chauffeur = fx.base()->Chauffeur;
    chauffeur->append();
    QVERIFY(chauffeur->setValue(QStringLiteral("cod_che"), QStringLiteral("001")));
    QVERIFY(chauffeur->setValue(QStringLiteral("nom_che"), QStringLiteral("HAMIDI")));
    QVERIFY(chauffeur->post());
    // The guarded pointer turns null if the driver window is deleted, so the wait accepts either
    // deletion or hiding.
    QPointer<QWidget> driversAlive(drivers);
    QTest::mouseClick(testwin::button(drivers, "cxButton4"), Qt::LeftButton);
    QTRY_VERIFY(!driversAlive || !driversAlive->isVisible());

    // The contract, not the dashboard, with what was typed and no driver chosen for it.
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("Panel3"))->isVisible());
    QCOMPARE(w->host()->activeWindow(), contract);
    QVERIFY(contract->isVisible());
    QCOMPARE(destination->text(), QStringLiteral("ALGER"));
    QVERIFY(driver->key().isNull());
    // The temporary contract row is checked as well as the combo, so that a driver posted in the
    // other window is not written into the open contract either way.
    QVERIFY(fx.base()->CONTRAT_cli_tmp->value(QStringLiteral("Cod_che")).toString().isEmpty());

    // "Créer Contrat" again brings this one back rather than a second one over the same row.
    QVERIFY(!rental::createContractFor(fx.base(), rental::Side::Private, kClient, nullptr));
    QCOMPARE(w->host()->windows().size(), 1);
    QCOMPARE(w->host()->activeWindow(), contract);
    QCOMPARE(destination->text(), QStringLiteral("ALGER"));
}

void TestLeaving::choicesChangingKeepTheRecord()
{
    // Two kinds go into the lookup table and one expense of kind LOYER goes into the file, all
    // before the base is opened.
    for (const char *kind : {"LOYER", "CARBURANT"})
        QVERIFY(fx.file().insert(QStringLiteral("Tbale_charg"), {{"charge", kind}}));
    QVERIFY(fx.file().insert(QStringLiteral("Charge"),
                             {{"NUM_CHA", 3}, {"CHARGE", "LOYER"}, {"MONTANT", 1200.0}}));
    QVERIFY(fx.openBase());
    costs::ExpenseWindow w(fx.base());
    QVERIFY(fx.show(&w));
    data::DataSet *charge = fx.base()->Charge;
    // Locating expense 3 makes the window show it, so the kind combo holds the key LOYER.
    QVERIFY(charge->locate(QStringLiteral("NUM_CHA"), 3));
    auto *kindBox = child<widgets::LookupCombo>(&w, QStringLiteral("ed_CHARGE"));
    QCOMPARE(kindBox->key().toString(), QStringLiteral("LOYER"));

    // "..." : a kind added, then the expense's own kind deleted.
    costs::ExpenseKindsWindow kinds(fx.base(), &w);
    kinds.show();
    QLineEdit *entry = child<QLineEdit>(&kinds, QStringLiteral("ed_charge"));
    entry->setText(QStringLiteral("ASSURANCE"));
    QTest::mouseClick(child<QPushButton>(&kinds, QStringLiteral("addKind")), Qt::LeftButton);
    // The kind to remove is chosen by locating it in the table, and the queued answer true
    // confirms the removal. The count of 2 is the two seeded kinds, plus ASSURANCE, minus LOYER.
    QVERIFY(fx.base()->Tbale_charg->locate(QStringLiteral("charge"), QStringLiteral("LOYER")));
    fx.prompts.answers = {true};
    QTest::mouseClick(child<QPushButton>(&kinds, QStringLiteral("removeKind")), Qt::LeftButton);
    QCOMPARE(fx.file().count(QStringLiteral("Tbale_charg")), 2);
    QTest::mouseClick(child<QPushButton>(&kinds, QStringLiteral("closeKinds")), Qt::LeftButton);

    // The expense is still browsed, still of its kind, shown as it is though no longer listed.
    QCOMPARE(charge->state(), data::DataSet::Browse);
    QCOMPARE(charge->value(QStringLiteral("CHARGE")).toString(), QStringLiteral("LOYER"));
    QCOMPARE(kindBox->key().toString(), QStringLiteral("LOYER"));
    QCOMPARE(kindBox->placeholderText(), QStringLiteral("LOYER"));
    QCOMPARE(fx.file().count(QStringLiteral("Charge"), QStringLiteral("NUM_CHA = 3 AND "
                                                                      "CHARGE = 'LOYER'")),
             1);
}

// Nine rows: each of the three ways out crossed with the three answers. Save stores the name and
// leaves, Discard leaves without storing, and Cancel stores nothing and keeps the entry open and
// in edit.
void TestLeaving::everyWayOutAsks_data()
{
    using Leave = ui::Prompts::Leave;
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("stays");
    for (const char *way : {"escape", "command", "close"}) {
        QTest::addRow("%s save", way) << way << int(Leave::Save) << true << false;
        QTest::addRow("%s discard", way) << way << int(Leave::Discard) << false << false;
        QTest::addRow("%s cancel", way) << way << int(Leave::Cancel) << false << true;
    }
}

void TestLeaving::everyWayOutAsks()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(bool, stored);
    QFETCH(bool, stays);
    app::MainWindow *w = mainWindow();
    QVERIFY(w);
    QWidget *file = openClientEntry(w);
    QVERIFY(file);
    QPointer<QWidget> fileAlive(file);
    // One scripted answer to the leave question. The count of asked questions below then proves
    // the question was put exactly once.
    fx.prompts.leaves = {ui::Prompts::Leave(answer)};

    if (way == QLatin1String("escape")) {
        // Focus is still in ed_nom from the typing, so Escape goes to the entry itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (way == QLatin1String("command")) {
        // Another file from the side menu takes the place of the open one.
        w->runCommand(QStringLiteral("Panel1Item7"));
    } else {
        // On Cancel the main window stays open, so no archiving window is expected and no shot is
        // queued that could answer a later modal.
        if (!stays)
            leaveArchivingWhenItComes();
        w->close();
    }
    // Deferred deletes are flushed so that fileAlive is null when leaving really deleted the entry
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(fx.prompts.asked.first().kind, QStringLiteral("leave"));
    QCOMPARE(fx.file().count(QStringLiteral("client"), QStringLiteral("nom = 'HADDAD'")),
             stored ? 1 : 0);
    if (stays) {
        QVERIFY(fileAlive);
        QCOMPARE(w->host()->activeWindow(), file);
        QCOMPARE(testwin::lineEdit(file, QStringLiteral("ed_nom"))->text(),
                 QStringLiteral("HADDAD"));
        QVERIFY(fx.base()->client->isEditing());
    } else {
        QVERIFY(!fx.base()->client->isEditing());
    }
}

void TestLeaving::filteredEmptyListActsOnNothing_data()
{
    QTest::addColumn<bool>("company");
    QTest::newRow("private") << false;
    QTest::newRow("company") << true;
}

void TestLeaving::filteredEmptyListActsOnNothing()
{
    QFETCH(bool, company);
    // The company row is inserted in both cases, while the contract goes into the table of the
    // side under test with the matching client or company code.
    QVERIFY(
        fx.file().insert(QStringLiteral("Societe"),
                         {{"cod_soc", "E\\0001"}, {"nom_soc", "SARL ATLAS"}, {"res_soc", "SARL"}}));
    const QString table = company ? QStringLiteral("contrat_soc") : QStringLiteral("CONTRAT_CLI");
    QVERIFY(fx.file().insert(
        table, {{"cod_cont", "26/00001"},
                {"mate", kCar},
                {company ? "cod_soc" : "cod_cli", company ? QStringLiteral("E\\0001") : kClient},
                {"jou_deb", QDate(2026, 3, 1)},
                {"jou_fin", QDate(2026, 3, 4)},
                {"dat_con", QDate(2026, 3, 1)},
                {"Tot_loc", 7500.0},
                {"kelo_dem", 42000.0}}));
    QVERIFY(fx.openBase());
    rental::ContractSearchWindow w(fx.base(),
                                   company ? rental::Side::Company : rental::Side::Private);
    QVERIFY(fx.show(&w));
    auto *grid = child<widgets::DataGrid>(&w, QStringLiteral("cxGrid1"));
    // One visible row and a filled total are the baseline before filtering.
    QCOMPARE(grid->visibleRowCount(), 1);
    QVERIFY(!child<QLineEdit>(&w, QStringLiteral("dt_total"))->text().isEmpty());

    // A contract number that no row matches empties the grid. An acted position of -1 means no row
    // is the target of commands, and the total is cleared with it.
    grid->filterEdit(0)->setText(QStringLiteral("99/99999"));
    QCOMPARE(grid->visibleRowCount(), 0);
    QCOMPARE(grid->actedPosition(), -1);
    QVERIFY(child<QLineEdit>(&w, QStringLiteral("dt_total"))->text().isEmpty());

    // Each command on the empty list must only show one message. The table still holds its one row
    // afterwards, and the operation window whose name depends on the side never opens.
    for (const char *name : {"BtSupprimer", "BtModifier", "BtExploitation"}) {
        fx.prompts.asked.clear();
        QTest::mouseClick(testwin::button(&w, name), Qt::LeftButton);
        QCOMPARE(fx.prompts.asked.size(), 1);
        QCOMPARE(fx.prompts.asked.first().kind, QStringLiteral("message"));
    }
    QCOMPARE(fx.file().count(table), 1);
    QVERIFY(topLevel(company ? QStringLiteral("TForm10") : QStringLiteral("TForm5")) == nullptr);

    // Shown again, the delete question names the contract it deletes.
    grid->filterEdit(0)->clear();
    fx.prompts.asked.clear();
    fx.prompts.answers = {false};
    QTest::mouseClick(testwin::button(&w, "BtSupprimer"), Qt::LeftButton);
    QCOMPARE(fx.prompts.asked.size(), 1);
    QVERIFY2(fx.prompts.asked.first().text.contains(QStringLiteral("26/00001")),
             qPrintable(fx.prompts.asked.first().text));
    QCOMPARE(fx.file().count(table), 1);
}

void TestLeaving::clickedThenTypedDateIsKept()
{
    widgets::NullableDateEdit box;
    box.resize(200, 30);
    QVERIFY(testwin::WindowFixture::show(&box, QSize(200, 30)));
    // A click well past the first blank, as a user clicks into an empty box.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 40, box.height() / 2));
    QTRY_COMPARE(box.cursorPosition(), 0);
    // Eight digits fill the day, the month and the year in turn.
    QTest::keyClicks(&box, QStringLiteral("31122026"));
    QCOMPARE(box.date(), QDate(2026, 12, 31));
}

void TestLeaving::digitsAreStoredInOneScript()
{
    app::MainWindow *w = mainWindow();
    QVERIFY(w);
    QWidget *file = openClientEntry(w);
    QVERIFY(file);
    QLineEdit *phone = testwin::lineEdit(file, QStringLiteral("ed_gsm"));
    phone->setFocus();
    // As an Arabic keyboard delivers them: through the input method.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("\u0660\u0665\u0665\u0661\u0662\u0663\u0664\u0665"
                                         "\u0666\u0667"));
    QApplication::sendEvent(phone, &typed);
    QTest::mouseClick(testwin::button(file, "cxButton4"), Qt::LeftButton);
    QCOMPARE(fx.file().count(QStringLiteral("client"), QStringLiteral("gsm = '0551234567'")), 1);
}

QTEST_MAIN(TestLeaving)
#include "tst_leaving.moc"
