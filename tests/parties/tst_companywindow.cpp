// The company file, through its widgets, checked against the data file.

#include "window_fixture.h"

#include "parties/companywindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using testwin::click;

class TestCompanyWindow : public QObject
{
    Q_OBJECT

private slots:
    // A fresh fixture for each slot; the window is built later in openWindow.
    void init() { QVERIFY(fx.setUp()); }
    void cleanup()
    {
        // The window is destroyed before tearDown removes the base it was built on.
        m_window.reset();
        fx.tearDown();
    }

    void newCompany_data();
    void newCompany();
    void saveAnsweredCancelDrops();
    void enterChainLoopsBackToNif();
    void emptyFile();
    void deletion();
    void deletionIsAllOrNothing();
    void textLimits();

private:
    // Must run after seeding, since the window reads the base opened here.
    void openWindow();
    void addCompany(const char *code, const char *name);
    QPushButton *button(const char *name) const { return testwin::button(m_window.get(), name); }
    QLineEdit *edit(const char *name) const
    {
        return testwin::lineEdit(m_window.get(), QString::fromLatin1(name));
    }

    testwin::WindowFixture fx;
    std::unique_ptr<parties::CompanyWindow> m_window;
};

void TestCompanyWindow::openWindow()
{
    QVERIFY(fx.openBase());
    m_window = std::make_unique<parties::CompanyWindow>(fx.base());
    QCOMPARE(m_window->objectName(), QStringLiteral("TForm26"));
    QVERIFY(fx.show(m_window.get()));
}

void TestCompanyWindow::addCompany(const char *code, const char *name)
{
    // Writes straight to the Societe table, bypassing the window and its data sets.
    QVERIFY(fx.file().insert(QStringLiteral("Societe"), {{"cod_soc", code}, {"nom_soc", name}}));
}

void TestCompanyWindow::newCompany_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty file") << QStringList{} << "S\\0001";
    // Company codes use the same allocation as clients under the S prefix: three rows with 4 taken
    // make N+1 = 4 busy, so 5 comes next.
    QTest::newRow("S0001 S0002 S0004") << QStringList{"S\\0001", "S\\0002", "S\\0004"} << "S\\0005";
}

void TestCompanyWindow::newCompany()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, expected);
    for (const QString &c : codes)
        QVERIFY(fx.file().insert(QStringLiteral("Societe"), {{"cod_soc", c}}));
    openWindow();
    click(button("cxButton1"));
    QCOMPARE(m_window->codeBox()->text(), expected);
    QCOMPARE(m_window->modeCode(), QStringLiteral("aj"));
    QCOMPARE(QApplication::focusWidget(), edit("ed_nom_soc"));
    QTest::keyClicks(edit("ed_nom_soc"), QStringLiteral("sarl atlas"));
    QTest::keyClicks(edit("ed_RC"), QStringLiteral("16b0123"));
    QTest::keyClicks(edit("ed_mat_soc"), QStringLiteral("099916000123456"));
    fx.prompts.answers = {true};
    click(button("cxButton4"));
    QCOMPARE(fx.prompts.asked.size(), 1);
    // The wording differs from the client window's question by a lower-case "enregistre".
    QCOMPARE(fx.prompts.asked.first().text, QStringLiteral("Voulez vous enregistre des données"));
    QCOMPARE(fx.prompts.asked.first().icon, ui::Prompts::Icon::None);
    QCOMPARE(
        fx.file()
            .scalar(QStringLiteral("SELECT nom_soc || '|' || RC || '|' || mat_soc FROM Societe "
                                   "WHERE cod_soc = ?"),
                    {expected})
            .toString(),
        QStringLiteral("SARL ATLAS|16b0123|099916000123456")); // RC keeps its case
    QCOMPARE(m_window->modeCode(), QString());
    QVERIFY(m_window->codeBox()->text().isEmpty());
}

// Unlike the client file, Cancel to the save question throws the entry away.
void TestCompanyWindow::saveAnsweredCancelDrops()
{
    addCompany("S\\0001", "ATLAS");
    openWindow();
    // Modifier on the only row fills the code box with its code.
    click(button("cxButton2"));
    QCOMPARE(m_window->codeBox()->text(), QStringLiteral("S\\0001"));
    edit("ed_nom_soc")->selectAll();
    QTest::keyClicks(edit("ed_nom_soc"), QStringLiteral("autre"));
    // Cancel here ends the change: the window returns to browsing and ed_nom_soc shows the stored
    // name again.
    fx.prompts.answers = {false};
    click(button("cxButton4"));
    QCOMPARE(m_window->modeCode(), QString());
    QCOMPARE(edit("ed_nom_soc")->text(), QStringLiteral("ATLAS"));
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT nom_soc FROM Societe")).toString(),
             QStringLiteral("ATLAS"));
    QVERIFY(button("cxButton1")->isEnabled());
}

void TestCompanyWindow::enterChainLoopsBackToNif()
{
    openWindow();
    click(button("cxButton1"));
    // Return order from the first field; after ed_FAX, Return goes back to ed_nif rather than
    // stopping.
    const QStringList chain = {"ed_nom_soc", "ed_res_soc", "ed_adr_soc", "ed_RC",
                               "ed_mat_soc", "ed_nif",     "ed_TEL",     "ed_FAX"};
    QCOMPARE(QApplication::focusWidget()->objectName(), chain.first());
    for (int i = 1; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain.at(i));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ed_nif"));
    // Tab still walks the fields.
    QVERIFY(edit("ed_TEL")->focusPolicy() & Qt::TabFocus);
}

void TestCompanyWindow::emptyFile()
{
    openWindow();
    // On an empty file, neither Modifier nor Supprimer asks a question or enters a mode.
    click(button("cxButton2"));
    click(button("cxButton3"));
    QVERIFY(fx.prompts.asked.isEmpty());
    QCOMPARE(m_window->modeCode(), QString());
    QCOMPARE(m_window->grid()->footerText(0), QStringLiteral("00"));
}

void TestCompanyWindow::deletion()
{
    addCompany("S\\0001", "GONE");
    addCompany("S\\0002", "KEPT");
    // S\\0001's two contracts have a nonzero kelo_arr and are counted as closed in the question.
    for (const char *c : {"26/00001", "26/00002"})
        QVERIFY(fx.file().insert(QStringLiteral("contrat_soc"),
                                 {{"cod_cont", c}, {"cod_soc", "S\\0001"}, {"kelo_arr", 45500}}));
    QVERIFY(fx.file().insert(QStringLiteral("contrat_soc"),
                             {{"cod_cont", "26/00003"}, {"cod_soc", "S\\0002"}}));
    // A CONTRAT_CLI row under the company's code, to show that only contrat_soc is cleared.
    QVERIFY(fx.file().insert(QStringLiteral("CONTRAT_CLI"),
                             {{"cod_cont", "26/00004"}, {"cod_cli", "S\\0001"}}));
    // Two reservations under the company's code; afterwards only SECOND is still there.
    for (const char *m : {"FIRST", "SECOND"})
        QVERIFY(
            fx.file().insert(QStringLiteral("reservation"), {{"mate", m}, {"cod_cli", "S\\0001"}}));
    openWindow();
    fx.prompts.answers = {true};
    click(button("cxButton3"));
    // This text has a space before the first line break, unlike the client window's question.
    QCOMPARE(fx.prompts.asked.first().text,
             QStringLiteral(" Voulez vous supprimer des données \nS\\0001 GONE\n"
                            "Contrats clôturés supprimés avec la fiche : 2"));
    QCOMPARE(fx.file().count(QStringLiteral("Societe")), 1);
    QCOMPARE(fx.file().count(QStringLiteral("contrat_soc"), QStringLiteral("cod_soc = 'S\\0001'")),
             0);
    QCOMPARE(fx.file().count(QStringLiteral("contrat_soc")), 1);
    QCOMPARE(fx.file().count(QStringLiteral("CONTRAT_CLI")), 1); // another table, untouched
    QCOMPARE(
        fx.file().scalar(QStringLiteral("SELECT group_concat(mate) FROM reservation")).toString(),
        QStringLiteral("SECOND"));
    // The shared data sets are checked along with the file.
    QCOMPARE(fx.base()->soceite->recordCount(), 1);
    QCOMPARE(fx.base()->contrat_soc->recordCount(), 1);
    QCOMPARE(fx.base()->reservation->recordCount(), 1);
    QCOMPARE(edit("ed_nom_soc")->text(), QStringLiteral("KEPT"));
}

void TestCompanyWindow::deletionIsAllOrNothing()
{
    addCompany("S\\0001", "A");
    QVERIFY(
        fx.file().insert(QStringLiteral("contrat_soc"),
                         {{"cod_cont", "26/00001"}, {"cod_soc", "S\\0001"}, {"kelo_arr", 45500}}));
    openWindow();
    // Added once the file is open: opening refuses a file that carries a trigger.
    QVERIFY(fx.file().exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON Societe BEGIN "
                                          "SELECT RAISE(ABORT, 'refus'); END")));
    fx.prompts.answers = {true};
    click(button("cxButton3"));
    // The failure is shown as an error message carrying the trigger's text.
    QCOMPARE(fx.prompts.asked.last().icon, ui::Prompts::Icon::Error);
    QVERIFY(fx.prompts.asked.last().text.contains(QStringLiteral("refus")));
    QCOMPARE(fx.file().count(QStringLiteral("contrat_soc")), 1);
    QCOMPARE(fx.base()->contrat_soc->recordCount(), 1);
    QCOMPARE(fx.base()->soceite->recordCount(), 1);
}

// The entry boxes hold what the window allows, below what the columns hold.
void TestCompanyWindow::textLimits()
{
    openWindow();
    // These limits cap what the entry boxes accept.
    QCOMPARE(edit("ed_RC")->maxLength(), 12);
    QCOMPARE(edit("ed_mat_soc")->maxLength(), 15);
    QCOMPARE(edit("ed_nif")->maxLength(), 15);
    QCOMPARE(edit("ed_adr_soc")->maxLength(), 60);
}

QTEST_MAIN(TestCompanyWindow)
#include "tst_companywindow.moc"
