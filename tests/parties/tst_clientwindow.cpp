/*
 * Drives the client entry window through its buttons, line edits and grid, then checks the outcome
 * both in the data file (fx.file()) and in the shared data sets (fx.base()). Each slot starts from
 * a fresh fixture set up in init, seeds rows straight into the file, and only then calls
 * openWindow, because the window is built on the base opened there. Questions go through
 * fx.prompts: a test queues answers before a click, and the asked list records each prompt's kind,
 * title, text, buttons and icon. Data-driven slots take their rows from the matching _data
 * function, and cleanup destroys the window before the fixture is torn down.
 */
#include "parties/clientwindow.h"
#include "parties/partycodes.h"
#include "ui/prompts.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using ui::Prompts;
using ui::ScriptedPrompts;

namespace {

// Focus order in a new entry: the first field gets focus after Nouveau, and each Return moves to
// the next name, as enterChain checks step by step.
const QStringList kChain = {
    "ed_nom",       "ed_prenom",  "ed_dat_nai",  "ed_lie_nai",  "ed_pre_per",  "ed_nom_mer",
    "ed_adre",      "ed_prof",    "ed_tel_mai",  "ed_gsm",      "ed_gsm1",     "ed_gsm2",
    "ed_num_per",   "ed_dat_per", "ed_Dair_per", "ed_Type_per", "ed_num_cart", "ed_dat_cart",
    "ed_dair_cart", "ed_num_pas", "ed_dat_pas",  "ed_dai_pas"};

} // namespace

class TestClientWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void allocatePartyCode_data();
    void allocatePartyCode();
    void newCustomerCode_data();
    void newCustomerCode();
    void states_data();
    void states();
    void saveAnsweredCancelKeepsTheEntry();
    void annulerDrops();
    void changeKeepsTheCode();
    void deletionScope();
    void openContractKeepsTheCustomer();
    void deletionIsAllOrNothing();
    void enterChain();
    void emptyFile();
    void filterRow();
    void rowActedOnIsRowShown_data();
    void rowActedOnIsRowShown();
    void externalCancelEndsTheEntry();

private:
    // Must run after any seeding, since the window reads the base it is given here.
    void openWindow();
    QPushButton *button(const char *name) const;
    QLineEdit *edit(const QString &name) const;
    void addClient(const QString &code, const QString &nom = QString());

    // Owns the test data file, the opened base and the scripted prompts shared by every slot.
    testwin::WindowFixture fx;
    // Reset in cleanup before tearDown, so the window never outlives the base it was built on.
    std::unique_ptr<parties::ClientWindow> m_window;
};

void TestClientWindow::init()
{
    QVERIFY(fx.setUp());
}

void TestClientWindow::cleanup()
{
    // The window goes first, while the base it holds is still alive.
    m_window.reset();
    fx.tearDown();
}

void TestClientWindow::openWindow()
{
    QVERIFY(fx.openBase());
    m_window = std::make_unique<parties::ClientWindow>(fx.base());
    // The window is looked up by this object name, so the test pins it.
    QCOMPARE(m_window->objectName(), QStringLiteral("TForm25"));
    QVERIFY(fx.show(m_window.get()));
}

QPushButton *TestClientWindow::button(const char *name) const
{
    return testwin::button(m_window.get(), name);
}

QLineEdit *TestClientWindow::edit(const QString &name) const
{
    return testwin::lineEdit(m_window.get(), name);
}

// Writes through the file, bypassing the window and its data sets; nom defaults to an empty
// string, and on failure the file's error text is shown.
void TestClientWindow::addClient(const QString &code, const QString &nom)
{
    QVERIFY2(fx.file().insert(QStringLiteral("client"), {{"cod_cli", code}, {"nom", nom}}),
             qPrintable(fx.file().error()));
}

void TestClientWindow::allocatePartyCode_data()
{
    // rows is the row count handed to the allocator as N, and taken lists the numbers already in
    // use under the prefix.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QString>("expected");

    // Every four-digit number, 1 to 9999.
    QList<int> all;
    for (int n = 1; n <= 9999; ++n)
        all << n;
    QList<int> allBut17 = all;
    // The same range with 17 left free.
    allBut17.removeOne(17);

    QTest::newRow("empty") << "P\\" << 0 << QList<int>{} << "P\\0001";
    // N is 3, so N+1 is 4, which is taken; the next try is 5, and the free 3 below is never looked
    // at.
    QTest::newRow("gap below N+1 not reused") << "P\\" << 3 << QList<int>{1, 2, 4} << "P\\0005";
    // N is 2, so 3 is tried first; it is taken, so 4 comes next.
    QTest::newRow("N+1 taken") << "P\\" << 2 << QList<int>{2, 3} << "P\\0004";
    QTest::newRow("company prefix") << "S\\" << 1 << QList<int>{1} << "S\\0002";
    // Numbers 1 to 9998 are taken, and N+1 gives 9999.
    QTest::newRow("last number") << "P\\" << 9998 << all.mid(0, 9998) << "P\\9999";
    // mid(0, 9998) keeps the whole list, 1 to 16 and 18 to 9999; N+1 is 9999, which is taken, and
    // 10000 does not fit four digits, so the lowest free number, 17, comes back.
    QTest::newRow("past 9999 a gap is reused")
        << "P\\" << 9998 << allBut17.mid(0, 9998) << "P\\0017";
    // With no number free, the allocator returns an empty string rather than a code.
    QTest::newRow("every code in use") << "P\\" << 9999 << all << QString();
}

void TestClientWindow::allocatePartyCode()
{
    QFETCH(QString, prefix);
    QFETCH(int, rows);
    QFETCH(QList<int>, taken);
    QFETCH(QString, expected);
    QSet<QString> codes;
    // Codes are built with partyCode, so the set uses the same format the allocator compares
    // against.
    for (int n : taken)
        codes.insert(parties::partyCode(prefix, n));
    const QString code = parties::allocatePartyCode(prefix, rows, codes);
    QCOMPARE(code, expected);
    QVERIFY(code.size() <= 6); // the column holds six characters
}

void TestClientWindow::newCustomerCode_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("expected");
    // The expected code follows the allocatePartyCode rule with N as the number of seeded clients:
    // three rows with 1, 2 and 4 taken give 5, and two rows with 3 taken give 4.
    QTest::newRow("empty file") << QStringList{} << "P\\0001";
    QTest::newRow("P0001 P0002 P0004") << QStringList{"P\\0001", "P\\0002", "P\\0004"} << "P\\0005";
    QTest::newRow("P0002 P0003") << QStringList{"P\\0002", "P\\0003"} << "P\\0004";
    // Codes compare exactly: another letter case is another code.
    QTest::newRow("lower case is another code") << QStringList{"p\\0002"} << "P\\0002";
}

// "Nouveau" proposes the code, and the confirmed save stores the row with it.
void TestClientWindow::newCustomerCode()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, expected);
    for (const QString &c : codes)
        addClient(c);
    openWindow();

    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    // With an empty file, no code is taken and the number 1 is proposed.
    QCOMPARE(m_window->codeBox()->text(), expected);
    // Nouveau puts the shared client data set into Insert, not only the window.
    QCOMPARE(fx.base()->client->state(), data::DataSet::Insert);
    QCOMPARE(QApplication::focusWidget(), edit(QStringLiteral("ed_nom")));
    QTest::keyClicks(edit(QStringLiteral("ed_nom")), QStringLiteral("benali"));
    QTest::keyClicks(edit(QStringLiteral("ed_prenom")), QStringLiteral("amine "));
    // A non-ASCII character is sent as event text with no key code, to show that upper-casing also
    // covers it (É in the stored prenom).
    QTest::sendKeyEvent(QTest::Click, edit(QStringLiteral("ed_prenom")), Qt::Key_unknown,
                        QStringLiteral("é"), Qt::NoModifier);
    // ed_nom upper-cases as it is typed, before any save.
    QCOMPARE(edit(QStringLiteral("ed_nom"))->text(), QStringLiteral("BENALI"));

    // One Ok answer is queued for the save question, which must be the only prompt.
    fx.prompts.answers = {true};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(fx.prompts.asked.first().kind, QStringLiteral("ask"));
    QCOMPARE(fx.prompts.asked.first().title, QString());
    QCOMPARE(fx.prompts.asked.first().text, QStringLiteral("Voulez vous Enregistre des données"));
    QCOMPARE(fx.prompts.asked.first().buttons, ui::Prompts::Buttons::OkCancel);

    QCOMPARE(fx.file().count(QStringLiteral("client"), QStringLiteral("cod_cli = ?"), {expected}),
             1);
    QCOMPARE(
        fx.file()
            .scalar(QStringLiteral("SELECT nom || '/' || prenom FROM client WHERE cod_cli = ?"),
                    {expected})
            .toString(),
        QStringLiteral("BENALI/AMINE É"));
    // After the save, the window is back to browsing with the code box cleared, while the data set
    // stays on the row just stored.
    QCOMPARE(m_window->mode(), widgets::EntryWindow::Mode::Browse);
    QVERIFY(m_window->codeBox()->text().isEmpty());
    QCOMPARE(fx.base()->client->value(QStringLiteral("cod_cli")).toString(), expected);
}

void TestClientWindow::states_data()
{
    QTest::addColumn<QString>("action");
    // panel and list tell whether the entry panel and the grid are enabled; browseButtons covers
    // Nouveau, Modifier, Supprimer and cxButton6, and entryButtons covers Enregistrer and Annuler.
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("list");
    QTest::addColumn<bool>("browseButtons");
    QTest::addColumn<bool>("entryButtons");
    QTest::addColumn<QString>("mode");
    QTest::newRow("browsing") << "" << false << true << true << false << "";
    // Mode codes: "aj" while adding, "mo" while changing, empty while browsing.
    QTest::newRow("new customer") << "cxButton1" << true << false << false << true << "aj";
    // The list is locked while a record is open, so the highlighted row stays the one acted on.
    QTest::newRow("changing") << "cxButton2" << true << false << false << true << "mo";
    QTest::newRow("back after Annuler") << "cxButton5" << false << true << true << false << "";
}

void TestClientWindow::states()
{
    QFETCH(QString, action);
    QFETCH(bool, panel);
    QFETCH(bool, list);
    QFETCH(bool, browseButtons);
    QFETCH(bool, entryButtons);
    QFETCH(QString, mode);
    addClient(QStringLiteral("P\\0001"), QStringLiteral("A"));
    openWindow();
    // Annuler only means something during an entry, so this row opens a new customer first.
    if (action == QLatin1String("cxButton5"))
        QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    if (!action.isEmpty())
        QTest::mouseClick(button(action.toLatin1().constData()), Qt::LeftButton);

    QCOMPARE(m_window->panel()->isEnabled(), panel);
    QCOMPARE(m_window->grid()->isEnabled(), list);
    for (const char *b : {"cxButton1", "cxButton2", "cxButton3", "cxButton6"})
        QVERIFY2(button(b)->isEnabled() == browseButtons, b);
    for (const char *b : {"cxButton4", "cxButton5"})
        QVERIFY2(button(b)->isEnabled() == entryButtons, b);
    QCOMPARE(m_window->modeCode(), mode);
    // Whatever the state, the code field can never be edited: it is disabled, inside a disabled
    // panel, or read-only.
    QVERIFY(!edit(QStringLiteral("ed_cod_cli"))->isEnabled() || !panel ||
            edit(QStringLiteral("ed_cod_cli"))->isReadOnly());
}

void TestClientWindow::saveAnsweredCancelKeepsTheEntry()
{
    openWindow();
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QTest::keyClicks(edit(QStringLiteral("ed_nom")), QStringLiteral("haddad"));
    // Cancel to the save question writes nothing, and the entry stays open with its text, code and
    // Insert state.
    fx.prompts.answers = {false};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);

    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(edit(QStringLiteral("ed_nom"))->text(), QStringLiteral("HADDAD"));
    QCOMPARE(m_window->codeBox()->text(), QStringLiteral("P\\0001"));
    QCOMPARE(m_window->modeCode(), QStringLiteral("aj"));
    QCOMPARE(fx.base()->client->state(), data::DataSet::Insert);
    QVERIFY(button("cxButton4")->isEnabled());
    // Nothing reaches the file while the question was refused.
    QCOMPARE(fx.file().count(QStringLiteral("client")), 0);

    // The user goes on typing and saves.
    QTest::keyClicks(edit(QStringLiteral("ed_prenom")), QStringLiteral("sara"));
    fx.prompts.answers = {true};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    // The second Ok stores one row that holds both the earlier and the later typing, upper-cased.
    QCOMPARE(fx.file().count(QStringLiteral("client"),
                             QStringLiteral("nom = 'HADDAD' AND prenom = 'SARA'")),
             1);
}

void TestClientWindow::annulerDrops()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("A"));
    openWindow();
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QTest::keyClicks(edit(QStringLiteral("ed_nom")), QStringLiteral("x"));
    // Annuler asks no question and drops the insert.
    QTest::mouseClick(button("cxButton5"), Qt::LeftButton);
    QVERIFY(fx.prompts.asked.isEmpty());
    QCOMPARE(fx.file().count(QStringLiteral("client")), 1);
    // The data set keeps only the seeded row, and ed_nom shows it again.
    QCOMPARE(fx.base()->client->recordCount(), 1);
    QCOMPARE(fx.base()->client->state(), data::DataSet::Browse);
    QVERIFY(m_window->codeBox()->text().isEmpty());
    QCOMPARE(edit(QStringLiteral("ed_nom"))->text(), QStringLiteral("A")); // the current row again
}

void TestClientWindow::changeKeepsTheCode()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("A"));
    addClient(QStringLiteral("P\\0007"), QStringLiteral("B"));
    openWindow();
    // Picking a row in the list makes it the current customer.
    QTableView *view = m_window->grid()->view();
    // Row 1 of the list is P\\0007; clicking column 1 of that row selects it.
    const QRect cell = view->visualRect(view->model()->index(1, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(fx.base()->client->value(QStringLiteral("cod_cli")).toString(),
             QStringLiteral("P\\0007"));

    QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
    QCOMPARE(m_window->codeBox()->text(), QStringLiteral("P\\0007"));
    QLineEdit *nom = edit(QStringLiteral("ed_nom"));
    // selectAll makes the typed text replace the old name instead of adding to it.
    nom->selectAll();
    QTest::keyClicks(nom, QStringLiteral("bouzid"));
    fx.prompts.answers = {true};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    QCOMPARE(fx.file()
                 .scalar(QStringLiteral("SELECT nom FROM client WHERE cod_cli = 'P\\0007'"))
                 .toString(),
             QStringLiteral("BOUZID"));
    // The count stays at two: Modifier updates the row under its own code and never adds one.
    QCOMPARE(fx.file().count(QStringLiteral("client")), 2);
}

void TestClientWindow::deletionScope()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("GONE"));
    addClient(QStringLiteral("P\\0002"), QStringLiteral("KEPT"));
    // P\\0001 has three contracts and P\\0002 has two; the nonzero kelo_arr marks them as closed,
    // so they may go with the customer.
    for (const char *c : {"26/0001", "26/0002", "26/0003"})
        QVERIFY(fx.file().insert(QStringLiteral("CONTRAT_CLI"),
                                 {{"cod_cont", c}, {"cod_cli", "P\\0001"}, {"kelo_arr", 45500}}));
    for (const char *c : {"26/0004", "26/0005"})
        QVERIFY(fx.file().insert(QStringLiteral("CONTRAT_CLI"),
                                 {{"cod_cont", c}, {"cod_cli", "P\\0002"}, {"kelo_arr", 45500}}));
    QVERIFY(fx.file().insert(QStringLiteral("reservation"),
                             {{"mate", "FIRST"}, {"cod_cli", "P\\0001"}}));
    QVERIFY(fx.file().insert(QStringLiteral("reservation"),
                             {{"mate", "OTHER"}, {"cod_cli", "P\\0002"}}));
    QVERIFY(fx.file().insert(QStringLiteral("reservation"),
                             {{"mate", "SECOND"}, {"cod_cli", "P\\0001"}}));
    openWindow();
    // The window opens on the first row, so Supprimer acts on P\\0001.
    QCOMPARE(fx.base()->client->value(QStringLiteral("cod_cli")).toString(),
             QStringLiteral("P\\0001"));

    // The first answer refuses the deletion, so the question can be read while nothing changes.
    fx.prompts.answers = {false};
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    // The question names the customer it deletes and how many closed contracts go with it.
    QCOMPARE(fx.prompts.asked.last().text,
             QStringLiteral(" Voulez vous supprimer des données\nP\\0001 GONE\n"
                            "Contrats clôturés supprimés avec la fiche : 3"));
    // Icon::None: the question carries no warning icon.
    QCOMPARE(fx.prompts.asked.last().icon, ui::Prompts::Icon::None);
    QCOMPARE(fx.file().count(QStringLiteral("client")), 2);

    fx.prompts.answers = {true};
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QCOMPARE(fx.file().count(QStringLiteral("client")), 1);
    // Only the deleted customer's three contracts go, and P\\0002's two stay.
    QCOMPARE(fx.file().count(QStringLiteral("CONTRAT_CLI"), QStringLiteral("cod_cli = 'P\\0001'")),
             0);
    QCOMPARE(fx.file().count(QStringLiteral("CONTRAT_CLI"), QStringLiteral("cod_cli = 'P\\0002'")),
             2);
    // The reservations are read back as one comma-joined list: FIRST has gone, while P\\0001's
    // SECOND and P\\0002's OTHER are still there.
    QCOMPARE(fx.file()
                 .scalar(QStringLiteral("SELECT group_concat(mate, ',') FROM reservation"))
                 .toString(),
             QStringLiteral("OTHER,SECOND"));
    // The shared data sets show the same as the file.
    QCOMPARE(fx.base()->client->recordCount(), 1);
    QCOMPARE(fx.base()->contrat_cli->recordCount(), 2);
    QCOMPARE(fx.base()->reservation->recordCount(), 2);
    // After the deletion, the window shows the remaining customer.
    QCOMPARE(edit(QStringLiteral("ed_nom"))->text(), QStringLiteral("KEPT"));
}

// A customer whose vehicle is on the road stays, with its contracts: the message names the
// open contract and nothing is asked.
void TestClientWindow::openContractKeepsTheCustomer()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("ON THE ROAD"));
    // despo false marks V1 as out; the check at the end shows that refusing the deletion leaves it
    // that way.
    QVERIFY(fx.file().insert(QStringLiteral("vehicule"), {{"mate", "V1"}, {"despo", false}}));
    QVERIFY(fx.file().insert(
        QStringLiteral("CONTRAT_CLI"),
        {{"cod_cont", "26/00001"}, {"cod_cli", "P\\0001"}, {"mate", "V1"}, {"kelo_arr", 45500}}));
    // This contract has kelo_arr 0 and is the open one the message must name; the first, with
    // kelo_arr 45500, is closed and must not appear.
    QVERIFY(fx.file().insert(
        QStringLiteral("CONTRAT_CLI"),
        {{"cod_cont", "26/00002"}, {"cod_cli", "P\\0001"}, {"mate", "V1"}, {"kelo_arr", 0}}));
    openWindow();
    // The queued Ok is never used: the only prompt is a plain message, so no question is asked.
    fx.prompts.answers = {true};
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(fx.prompts.asked.last().kind, QStringLiteral("message"));
    QVERIFY2(fx.prompts.asked.last().text.contains(QStringLiteral("26/00002")),
             qPrintable(fx.prompts.asked.last().text));
    QVERIFY(!fx.prompts.asked.last().text.contains(QStringLiteral("26/00001")));
    QCOMPARE(fx.file().count(QStringLiteral("client")), 1);
    QCOMPARE(fx.file().count(QStringLiteral("CONTRAT_CLI")), 2);
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT despo FROM vehicule")).toInt(), 0);
}

void TestClientWindow::deletionIsAllOrNothing()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("A"));
    for (const char *c : {"26/0001", "26/0002"})
        QVERIFY(fx.file().insert(QStringLiteral("CONTRAT_CLI"),
                                 {{"cod_cont", c}, {"cod_cli", "P\\0001"}, {"kelo_arr", 45500}}));
    QVERIFY(
        fx.file().insert(QStringLiteral("reservation"), {{"mate", "R"}, {"cod_cli", "P\\0001"}}));
    // The last of the deletions fails.
    openWindow();
    // Added once the file is open: opening refuses a file that carries a trigger.
    QVERIFY(fx.file().exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON client BEGIN "
                                          "SELECT RAISE(ABORT, 'refus'); END")));

    fx.prompts.answers = {true};
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    // Two prompts: the question, then an error message carrying the trigger's text.
    QCOMPARE(fx.prompts.asked.size(), 2);
    QCOMPARE(fx.prompts.asked.last().kind, QStringLiteral("message"));
    QCOMPARE(fx.prompts.asked.last().icon, ui::Prompts::Icon::Error);
    QVERIFY2(fx.prompts.asked.last().text.contains(QStringLiteral("refus")),
             qPrintable(fx.prompts.asked.last().text));
    // Every earlier deletion is rolled back, so the file and the data sets keep all rows.
    QCOMPARE(fx.file().count(QStringLiteral("client")), 1);
    QCOMPARE(fx.file().count(QStringLiteral("CONTRAT_CLI")), 2);
    QCOMPARE(fx.file().count(QStringLiteral("reservation")), 1);
    QCOMPARE(fx.base()->client->recordCount(), 1);
    QCOMPARE(fx.base()->contrat_cli->recordCount(), 2);
    QCOMPARE(fx.base()->reservation->recordCount(), 1);
}

void TestClientWindow::enterChain()
{
    openWindow();
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    // Nouveau puts focus on the first field of the chain.
    QCOMPARE(QApplication::focusWidget()->objectName(), kChain.first());
    for (int i = 1; i < kChain.size(); ++i) {
        // Return is sent to whichever widget has focus, so a break in the chain fails at the step
        // where it occurs.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), kChain.at(i));
    }
    // Enter in the last field does nothing: no save, no question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), kChain.last());
    QVERIFY(fx.prompts.asked.isEmpty());
    QCOMPARE(m_window->modeCode(), QStringLiteral("aj"));
}

void TestClientWindow::emptyFile()
{
    openWindow();
    // With no rows, Modifier does not enter change mode and the panel stays disabled.
    QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
    QCOMPARE(m_window->modeCode(), QString());
    QVERIFY(!m_window->panel()->isEnabled());
    // Supprimer on an empty file asks nothing and leaves the data set browsing.
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QVERIFY(fx.prompts.asked.isEmpty());
    QCOMPARE(fx.base()->client->state(), data::DataSet::Browse);
    // Footer cell 0 shows the row count with two digits, so zero reads "00".
    QCOMPARE(m_window->grid()->footerText(0), QStringLiteral("00"));
}

void TestClientWindow::filterRow()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("BENALI"));
    addClient(QStringLiteral("P\\0002"), QStringLiteral("HADDAD"));
    addClient(QStringLiteral("P\\0003"), QStringLiteral("BENSALAH"));
    openWindow();
    widgets::DataGrid *grid = m_window->grid();
    // Three rows give "03", and the current customer is then moved to HADDAD, which the filter
    // below hides.
    QCOMPARE(grid->footerText(0), QStringLiteral("03"));
    QVERIFY(fx.base()->client->locate(QStringLiteral("nom"), QStringLiteral("HADDAD")));

    // Filtering column 1 on "ben" leaves BENALI and BENSALAH, and the footer follows the visible
    // count.
    QTest::keyClicks(grid->filterEdit(1), QStringLiteral("ben"));
    QCOMPARE(grid->visibleRowCount(), 2);
    QCOMPARE(grid->footerText(0), QStringLiteral("02"));
    // The current customer is one the user can see.
    const QString current = fx.base()->client->value(QStringLiteral("nom")).toString();
    QVERIFY2(current.startsWith(QStringLiteral("BEN")), qPrintable(current));

    // No code contains a quote, so the filter on column 0 leaves no row and the footer reads "00".
    QTest::keyClicks(grid->filterEdit(0), QStringLiteral("'"));
    QCOMPARE(grid->visibleRowCount(), 0);
    QCOMPARE(grid->footerText(0), QStringLiteral("00"));
    // With every row filtered out, no hidden customer can be changed or deleted.
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
    QVERIFY(fx.prompts.asked.isEmpty());
    QCOMPARE(m_window->modeCode(), QString());
    // All three customers are still in the data set; the filter only hides rows.
    QCOMPARE(fx.base()->client->recordCount(), 3);
    grid->filterEdit(0)->clear();
    grid->filterEdit(1)->clear();
    QCOMPARE(grid->visibleRowCount(), 3);
}

void TestClientWindow::rowActedOnIsRowShown_data()
{
    // Each row ends the change one way before the later Supprimer.
    QTest::addColumn<QString>("ending"); // how the change ends before "Supprimer"
    QTest::newRow("Annuler") << "cxButton5";
    QTest::newRow("Enregistrer") << "cxButton4";
}

// Modifier on P\0007, a click on P\0008, Annuler or Enregistrer, then Supprimer: the customer
// deleted (and changed) is the one the list highlights.
void TestClientWindow::rowActedOnIsRowShown()
{
    QFETCH(QString, ending);
    addClient(QStringLiteral("P\\0007"), QStringLiteral("SEPT"));
    addClient(QStringLiteral("P\\0008"), QStringLiteral("HUIT"));
    QVERIFY(fx.file().insert(QStringLiteral("CONTRAT_CLI"),
                             {{"cod_cont", "26/00001"}, {"cod_cli", "P\\0007"}}));
    openWindow();
    widgets::DataGrid *grid = m_window->grid();
    // Row 0 is P\\0007, which Modifier then opens.
    testwin::clickRow(grid, 0);
    QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
    QLineEdit *nom = edit(QStringLiteral("ed_nom"));
    nom->selectAll();
    QTest::keyClicks(nom, QStringLiteral("change"));
    // The list is locked during the change, so this click must not move the highlight or the
    // current row.
    testwin::clickRow(grid, 1); // the user tries to pick P\0008 during the change

    // Returns the first column (the code) of the single selected row, or an empty string when zero
    // or several rows are selected.
    auto highlighted = [&] {
        const QModelIndexList rows = grid->view()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().data().toString() : QString();
    };
    QCOMPARE(highlighted(), QStringLiteral("P\\0007"));
    QCOMPARE(fx.base()->client->value(QStringLiteral("cod_cli")).toString(),
             QStringLiteral("P\\0007"));

    fx.prompts.answers = {true};
    QTest::mouseClick(button(ending.toLatin1().constData()), Qt::LeftButton);
    // Enregistrer stores the upper-cased typing, and Annuler leaves the old name.
    const QString saved =
        ending == QLatin1String("cxButton4") ? QStringLiteral("CHANGE") : QStringLiteral("SEPT");
    QCOMPARE(fx.file()
                 .scalar(QStringLiteral("SELECT nom FROM client WHERE cod_cli = 'P\\0007'"))
                 .toString(),
             saved);
    QCOMPARE(fx.file()
                 .scalar(QStringLiteral("SELECT nom FROM client WHERE cod_cli = 'P\\0008'"))
                 .toString(),
             QStringLiteral("HUIT"));

    // Now the list is free again: pick P\0008 and delete it.
    testwin::clickRow(grid, 1);
    QCOMPARE(highlighted(), QStringLiteral("P\\0008"));
    fx.prompts.answers = {true};
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    // The question ends with the code and name of the highlighted customer, so it is P\\0008 that
    // goes.
    QVERIFY(fx.prompts.asked.last().text.endsWith(QStringLiteral("P\\0008 HUIT")));
    QCOMPARE(fx.file().count(QStringLiteral("client"), QStringLiteral("cod_cli = 'P\\0008'")), 0);
    QCOMPARE(fx.file().count(QStringLiteral("client"), QStringLiteral("cod_cli = 'P\\0007'")), 1);
    // Only P\\0007's contract is left, as P\\0008 had none.
    QCOMPARE(fx.file().count(QStringLiteral("CONTRAT_CLI")), 1);
    // After the deletion, the highlight and the current row both move to the customer that is
    // left.
    QCOMPARE(highlighted(), QStringLiteral("P\\0007"));
    QCOMPARE(fx.base()->client->value(QStringLiteral("cod_cli")).toString(),
             QStringLiteral("P\\0007"));
}

// The window's mode is the data set's state: a change cancelled elsewhere (the main window's
// clearr) returns the window to browsing.
void TestClientWindow::externalCancelEndsTheEntry()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("A"));
    openWindow();
    QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
    QCOMPARE(m_window->modeCode(), QStringLiteral("mo"));
    // The cancel goes straight to the data set, not through the window's buttons.
    fx.base()->client->cancel();
    QCOMPARE(m_window->modeCode(), QString());
    QVERIFY(!m_window->panel()->isEnabled());
    QVERIFY(m_window->grid()->isEnabled());
    QVERIFY(button("cxButton1")->isEnabled());
    QVERIFY(!button("cxButton4")->isEnabled());
}

QTEST_MAIN(TestClientWindow)
#include "tst_clientwindow.moc"
