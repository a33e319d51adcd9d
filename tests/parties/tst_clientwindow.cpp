#include "fixture_helpers.h"
#include "parties/clientwindow.h"
#include "parties/partycodes.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using ui::Prompts;
using ui::ScriptedPrompts;

namespace {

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
    void deletionIsAllOrNothing();
    void enterChain();
    void emptyFile();
    void filterRow();

private:
    void openWindow();
    QPushButton *button(const char *name) const;
    QLineEdit *edit(const QString &name) const;
    void addClient(const QString &code, const QString &nom = QString());

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testdata::DataFile> m_file;
    std::unique_ptr<data::Base> m_base;
    std::unique_ptr<parties::ClientWindow> m_window;
    ScriptedPrompts m_prompts;
    std::unique_ptr<ui::PromptsGuard> m_guard;
};

void TestClientWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<testdata::DataFile>(m_dir->filePath(QStringLiteral("AGENCE.kvb")));
    QVERIFY(m_file->ok());
    m_prompts = ScriptedPrompts();
    m_guard = std::make_unique<ui::PromptsGuard>(&m_prompts);
}

void TestClientWindow::cleanup()
{
    m_window.reset();
    m_base.reset();
    m_guard.reset();
    m_file.reset();
    m_dir.reset();
}

void TestClientWindow::openWindow()
{
    m_base = std::make_unique<data::Base>();
    QString error;
    QVERIFY2(m_base->open(m_file->path(), {}, &error), qPrintable(error));
    m_window = std::make_unique<parties::ClientWindow>(m_base.get());
    QCOMPARE(m_window->objectName(), QStringLiteral("TForm25"));
    m_window->resize(1100, 700);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

QPushButton *TestClientWindow::button(const char *name) const
{
    auto *b = m_window->findChild<QPushButton *>(QString::fromLatin1(name));
    Q_ASSERT(b);
    return b;
}

QLineEdit *TestClientWindow::edit(const QString &name) const
{
    auto *e = m_window->findChild<QLineEdit *>(name);
    Q_ASSERT(e);
    return e;
}

void TestClientWindow::addClient(const QString &code, const QString &nom)
{
    QVERIFY2(m_file->insert(QStringLiteral("client"), {{"cod_cli", code}, {"nom", nom}}),
             qPrintable(m_file->error()));
}

void TestClientWindow::allocatePartyCode_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QString>("expected");

    QList<int> all;
    for (int n = 1; n <= 9999; ++n)
        all << n;
    QList<int> allBut17 = all;
    allBut17.removeOne(17);

    QTest::newRow("empty") << "P\\" << 0 << QList<int>{} << "P\\0001";
    QTest::newRow("gap below N+1 not reused") << "P\\" << 3 << QList<int>{1, 2, 4} << "P\\0005";
    QTest::newRow("N+1 taken") << "P\\" << 2 << QList<int>{2, 3} << "P\\0004";
    QTest::newRow("company prefix") << "S\\" << 1 << QList<int>{1} << "S\\0002";
    QTest::newRow("last number") << "P\\" << 9998 << all.mid(0, 9998) << "P\\9999";
    QTest::newRow("past 9999 a gap is reused")
        << "P\\" << 9998 << allBut17.mid(0, 9998) << "P\\0017";
    QTest::newRow("every code in use") << "P\\" << 9999 << all << QString();
}

void TestClientWindow::allocatePartyCode()
{
    QFETCH(QString, prefix);
    QFETCH(int, rows);
    QFETCH(QList<int>, taken);
    QFETCH(QString, expected);
    QSet<QString> codes;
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
    QCOMPARE(m_window->codeBox()->text(), expected);
    QCOMPARE(m_base->client->state(), data::DataSet::Insert);
    QCOMPARE(QApplication::focusWidget(), edit(QStringLiteral("ed_nom")));
    QTest::keyClicks(edit(QStringLiteral("ed_nom")), QStringLiteral("benali"));
    QTest::keyClicks(edit(QStringLiteral("ed_prenom")), QStringLiteral("amine "));
    QTest::sendKeyEvent(QTest::Click, edit(QStringLiteral("ed_prenom")), Qt::Key_unknown,
                        QStringLiteral("é"), Qt::NoModifier);
    QCOMPARE(edit(QStringLiteral("ed_nom"))->text(), QStringLiteral("BENALI"));

    m_prompts.answers = {true};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.size(), 1);
    QCOMPARE(m_prompts.asked.first().kind, QStringLiteral("ask"));
    QCOMPARE(m_prompts.asked.first().title, QString());
    QCOMPARE(m_prompts.asked.first().text, QStringLiteral("Voulez vous Enregistre des données"));
    QCOMPARE(m_prompts.asked.first().buttons, Prompts::Buttons::OkCancel);

    QCOMPARE(m_file->count(QStringLiteral("client"), QStringLiteral("cod_cli = ?"), {expected}), 1);
    QCOMPARE(
        m_file
            ->scalar(QStringLiteral("SELECT nom || '/' || prenom FROM client WHERE cod_cli = ?"),
                     {expected})
            .toString(),
        QStringLiteral("BENALI/AMINE É"));
    QCOMPARE(m_window->mode(), widgets::EntryWindow::Mode::Browse);
    QVERIFY(m_window->codeBox()->text().isEmpty());
    QCOMPARE(m_base->client->value(QStringLiteral("cod_cli")).toString(), expected);
}

void TestClientWindow::states_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("list");
    QTest::addColumn<bool>("browseButtons");
    QTest::addColumn<bool>("entryButtons");
    QTest::addColumn<QString>("mode");
    QTest::newRow("browsing") << "" << false << true << true << false << "";
    QTest::newRow("new customer") << "cxButton1" << true << false << false << true << "aj";
    QTest::newRow("changing") << "cxButton2" << true << true << false << true << "mo";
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
    QVERIFY(!edit(QStringLiteral("ed_cod_cli"))->isEnabled() || !panel ||
            edit(QStringLiteral("ed_cod_cli"))->isReadOnly());
}

void TestClientWindow::saveAnsweredCancelKeepsTheEntry()
{
    openWindow();
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QTest::keyClicks(edit(QStringLiteral("ed_nom")), QStringLiteral("haddad"));
    m_prompts.answers = {false};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);

    QCOMPARE(m_prompts.asked.size(), 1);
    QCOMPARE(edit(QStringLiteral("ed_nom"))->text(), QStringLiteral("HADDAD"));
    QCOMPARE(m_window->codeBox()->text(), QStringLiteral("P\\0001"));
    QCOMPARE(m_window->modeCode(), QStringLiteral("aj"));
    QCOMPARE(m_base->client->state(), data::DataSet::Insert);
    QVERIFY(button("cxButton4")->isEnabled());
    QCOMPARE(m_file->count(QStringLiteral("client")), 0);

    // The user goes on typing and saves.
    QTest::keyClicks(edit(QStringLiteral("ed_prenom")), QStringLiteral("sara"));
    m_prompts.answers = {true};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    QCOMPARE(m_file->count(QStringLiteral("client"),
                           QStringLiteral("nom = 'HADDAD' AND prenom = 'SARA'")),
             1);
}

void TestClientWindow::annulerDrops()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("A"));
    openWindow();
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QTest::keyClicks(edit(QStringLiteral("ed_nom")), QStringLiteral("x"));
    QTest::mouseClick(button("cxButton5"), Qt::LeftButton);
    QVERIFY(m_prompts.asked.isEmpty());
    QCOMPARE(m_file->count(QStringLiteral("client")), 1);
    QCOMPARE(m_base->client->recordCount(), 1);
    QCOMPARE(m_base->client->state(), data::DataSet::Browse);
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
    const QRect cell = view->visualRect(view->model()->index(1, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_base->client->value(QStringLiteral("cod_cli")).toString(),
             QStringLiteral("P\\0007"));

    QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
    QCOMPARE(m_window->codeBox()->text(), QStringLiteral("P\\0007"));
    QLineEdit *nom = edit(QStringLiteral("ed_nom"));
    nom->selectAll();
    QTest::keyClicks(nom, QStringLiteral("bouzid"));
    m_prompts.answers = {true};
    QTest::mouseClick(button("cxButton4"), Qt::LeftButton);
    QCOMPARE(m_file->scalar(QStringLiteral("SELECT nom FROM client WHERE cod_cli = 'P\\0007'"))
                 .toString(),
             QStringLiteral("BOUZID"));
    QCOMPARE(m_file->count(QStringLiteral("client")), 2);
}

void TestClientWindow::deletionScope()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("GONE"));
    addClient(QStringLiteral("P\\0002"), QStringLiteral("KEPT"));
    for (const char *c : {"26/0001", "26/0002", "26/0003"})
        QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"),
                               {{"cod_cont", c}, {"cod_cli", "P\\0001"}}));
    for (const char *c : {"26/0004", "26/0005"})
        QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"),
                               {{"cod_cont", c}, {"cod_cli", "P\\0002"}}));
    QVERIFY(
        m_file->insert(QStringLiteral("reservation"), {{"mate", "FIRST"}, {"cod_cli", "P\\0001"}}));
    QVERIFY(
        m_file->insert(QStringLiteral("reservation"), {{"mate", "OTHER"}, {"cod_cli", "P\\0002"}}));
    QVERIFY(m_file->insert(QStringLiteral("reservation"),
                           {{"mate", "SECOND"}, {"cod_cli", "P\\0001"}}));
    openWindow();
    QCOMPARE(m_base->client->value(QStringLiteral("cod_cli")).toString(),
             QStringLiteral("P\\0001"));

    m_prompts.answers = {false};
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.last().text, QStringLiteral(" Voulez vous supprimer des données"));
    QCOMPARE(m_file->count(QStringLiteral("client")), 2);

    m_prompts.answers = {true};
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QCOMPARE(m_file->count(QStringLiteral("client")), 1);
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI"), QStringLiteral("cod_cli = 'P\\0001'")),
             0);
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI"), QStringLiteral("cod_cli = 'P\\0002'")),
             2);
    QCOMPARE(m_file->scalar(QStringLiteral("SELECT group_concat(mate, ',') FROM reservation"))
                 .toString(),
             QStringLiteral("OTHER,SECOND"));
    // The shared data sets show the same as the file.
    QCOMPARE(m_base->client->recordCount(), 1);
    QCOMPARE(m_base->contrat_cli->recordCount(), 2);
    QCOMPARE(m_base->reservation->recordCount(), 2);
    QCOMPARE(edit(QStringLiteral("ed_nom"))->text(), QStringLiteral("KEPT"));
}

void TestClientWindow::deletionIsAllOrNothing()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("A"));
    for (const char *c : {"26/0001", "26/0002"})
        QVERIFY(m_file->insert(QStringLiteral("CONTRAT_CLI"),
                               {{"cod_cont", c}, {"cod_cli", "P\\0001"}}));
    QVERIFY(m_file->insert(QStringLiteral("reservation"), {{"mate", "R"}, {"cod_cli", "P\\0001"}}));
    // The last of the deletions fails.
    QVERIFY(m_file->exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON client BEGIN "
                                        "SELECT RAISE(ABORT, 'refus'); END")));
    openWindow();

    m_prompts.answers = {true};
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.size(), 2);
    QCOMPARE(m_prompts.asked.last().kind, QStringLiteral("message"));
    QCOMPARE(m_prompts.asked.last().icon, Prompts::Icon::Error);
    QVERIFY2(m_prompts.asked.last().text.contains(QStringLiteral("refus")),
             qPrintable(m_prompts.asked.last().text));
    QCOMPARE(m_file->count(QStringLiteral("client")), 1);
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI")), 2);
    QCOMPARE(m_file->count(QStringLiteral("reservation")), 1);
    QCOMPARE(m_base->client->recordCount(), 1);
    QCOMPARE(m_base->contrat_cli->recordCount(), 2);
    QCOMPARE(m_base->reservation->recordCount(), 1);
}

void TestClientWindow::enterChain()
{
    openWindow();
    QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget()->objectName(), kChain.first());
    for (int i = 1; i < kChain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), kChain.at(i));
    }
    // Enter in the last field does nothing: no save, no question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), kChain.last());
    QVERIFY(m_prompts.asked.isEmpty());
    QCOMPARE(m_window->modeCode(), QStringLiteral("aj"));
}

void TestClientWindow::emptyFile()
{
    openWindow();
    QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
    QCOMPARE(m_window->modeCode(), QString());
    QVERIFY(!m_window->panel()->isEnabled());
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QVERIFY(m_prompts.asked.isEmpty());
    QCOMPARE(m_base->client->state(), data::DataSet::Browse);
    QCOMPARE(m_window->grid()->footerText(0), QStringLiteral("00"));
}

void TestClientWindow::filterRow()
{
    addClient(QStringLiteral("P\\0001"), QStringLiteral("BENALI"));
    addClient(QStringLiteral("P\\0002"), QStringLiteral("HADDAD"));
    addClient(QStringLiteral("P\\0003"), QStringLiteral("BENSALAH"));
    openWindow();
    widgets::DataGrid *grid = m_window->grid();
    QCOMPARE(grid->footerText(0), QStringLiteral("03"));
    QVERIFY(m_base->client->locate(QStringLiteral("nom"), QStringLiteral("HADDAD")));

    QTest::keyClicks(grid->filterEdit(1), QStringLiteral("ben"));
    QCOMPARE(grid->visibleRowCount(), 2);
    QCOMPARE(grid->footerText(0), QStringLiteral("02"));
    // The current customer is one the user can see.
    const QString current = m_base->client->value(QStringLiteral("nom")).toString();
    QVERIFY2(current.startsWith(QStringLiteral("BEN")), qPrintable(current));

    QTest::keyClicks(grid->filterEdit(0), QStringLiteral("'"));
    QCOMPARE(grid->visibleRowCount(), 0);
    QCOMPARE(grid->footerText(0), QStringLiteral("00"));
    // With every row filtered out, no hidden customer can be changed or deleted.
    QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
    QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
    QVERIFY(m_prompts.asked.isEmpty());
    QCOMPARE(m_window->modeCode(), QString());
    QCOMPARE(m_base->client->recordCount(), 3);
    grid->filterEdit(0)->clear();
    grid->filterEdit(1)->clear();
    QCOMPARE(grid->visibleRowCount(), 3);
}

QTEST_MAIN(TestClientWindow)
#include "tst_clientwindow.moc"
