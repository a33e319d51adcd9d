// The driver file, through its widgets, checked against the data file.

#include "window_fixture.h"

#include "parties/driverwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using testwin::click;

// Drives the driver window through its buttons, keys and line edits, then checks the dataset
// state, the prompts asked and the rows left in the data file. Each slot opens its own window on a
// freshly prepared file, so no test depends on another's rows.
class TestDriverWindow : public QObject
{
    Q_OBJECT

private slots:
    // QVERIFY returns from init on failure, which makes Qt Test fail the slot that was about to
    // run instead of running it on a broken setup.
    void init() { QVERIFY(fx.setUp()); }
    void cleanup()
    {
        // The window is destroyed before teardown, because it was built on the base that teardown
        // releases.
        m_window.reset();
        fx.tearDown();
    }

    void numberIsThreeDigitsAndUnique();
    void numberOnOpening();
    void states();
    void saveAnsweredCancelKeepsTheEntry();
    void datesKeptAsText();
    void changeKeepsTheNumber();
    void deleteEmptyFileDoesNothing();
    void deleteLeavesContracts();
    void escapeAbandons();

private:
    void openWindow();
    void newDriver(const QString &number);
    QPushButton *button(const char *name) const { return testwin::button(m_window.get(), name); }
    QLineEdit *edit(const char *name) const
    {
        return testwin::lineEdit(m_window.get(), QString::fromLatin1(name));
    }
    // The number box is reached through the window's accessor, not by object name like the other
    // edits.
    QLineEdit *number() const { return m_window->numberBox(); }

    testwin::WindowFixture fx;
    // Empty until openWindow runs, reset in cleanup; tests that never open the window leave it
    // null.
    std::unique_ptr<parties::DriverWindow> m_window;
};

void TestDriverWindow::openWindow()
{
    QVERIFY(fx.openBase());
    m_window = std::make_unique<parties::DriverWindow>(fx.base());
    QCOMPARE(m_window->objectName(), QStringLiteral("TForm18"));
    QVERIFY(fx.show(m_window.get()));
}

// cxButton1 must leave focus in the number box, or the typed digits would go elsewhere; Return
// then submits the number, and callers check whether it was accepted or refused.
void TestDriverWindow::newDriver(const QString &digits)
{
    click(button("cxButton1"));
    QCOMPARE(QApplication::focusWidget(), number());
    QTest::keyClicks(number(), digits);
    QTest::keyClick(number(), Qt::Key_Return);
}

void TestDriverWindow::numberIsThreeDigitsAndUnique()
{
    openWindow();
    newDriver(QStringLiteral("7"));
    // A single digit is padded on the left to three: 7 becomes 007.
    QCOMPARE(number()->text(), QStringLiteral("007"));
    // Once a number is accepted, the box locks, the dataset is inserting and focus moves on to the
    // name.
    QVERIFY(!number()->isEnabled());
    QCOMPARE(fx.base()->Chauffeur->state(), data::DataSet::Insert);
    QCOMPARE(QApplication::focusWidget(), edit("ed_nom_che"));
    QTest::keyClicks(edit("ed_nom_che"), QStringLiteral("Saidi"));
    // The save prompt is answered yes, so cxButton5 writes the row.
    fx.prompts.answers = {true};
    click(button("cxButton5"));
    QCOMPARE(fx.prompts.asked.last().text, QStringLiteral("Voulez vous enregsitre des donnneés "));
    QCOMPARE(fx.file()
                 .scalar(QStringLiteral("SELECT cod_che || '|' || nom_che FROM Chauffeur"))
                 .toString(),
             QStringLiteral("007|Saidi")); // case as typed

    // The same number again is refused before any row exists.
    newDriver(QStringLiteral("7"));
    // The duplicate is refused at Return: the box is cleared and keeps focus, the dataset falls
    // back to browsing, and the file still holds the single 007 row.
    QCOMPARE(fx.prompts.asked.last().text, QStringLiteral("Ce chiffre existe déjà"));
    QVERIFY(number()->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), number());
    QCOMPARE(fx.base()->Chauffeur->state(), data::DataSet::Browse);
    QCOMPARE(fx.file().count(QStringLiteral("Chauffeur")), 1);
    // Arabic-Indic digits are the same number.
    QTest::sendKeyEvent(QTest::Click, number(), Qt::Key_unknown, QStringLiteral("٧"),
                        Qt::NoModifier);
    QTest::keyClick(number(), Qt::Key_Return);
    // Three prompts so far: the save confirmation, the first refusal and this second refusal for
    // the Arabic-Indic seven.
    QCOMPARE(fx.prompts.asked.size(), 3);
    QCOMPARE(fx.prompts.asked.last().text, QStringLiteral("Ce chiffre existe déjà"));
}

// On opening, the number box already takes a number, with the list and bar still enabled.
void TestDriverWindow::numberOnOpening()
{
    openWindow();
    QVERIFY(number()->isEnabled());
    QVERIFY(button("cxButton1")->isEnabled());
    // cxButton6 is off while no entry is under way.
    QVERIFY(!button("cxButton6")->isEnabled());
    QVERIFY(!m_window->panel()->isEnabled());
    number()->setFocus();
    QTest::keyClicks(number(), QStringLiteral("12"));
    QTest::keyClick(number(), Qt::Key_Return);
    // Typing a number straight in starts an insert without cxButton1: the panel opens while the
    // bar and grid lock.
    QCOMPARE(fx.base()->Chauffeur->state(), data::DataSet::Insert);
    QVERIFY(m_window->panel()->isEnabled());
    QVERIFY(!button("cxButton1")->isEnabled());
    QVERIFY(!m_window->grid()->isEnabled());
}

void TestDriverWindow::states()
{
    openWindow();
    click(button("cxButton1"));
    // Number being typed: bar and list off, panel off, Annuler on.
    for (const char *b : {"cxButton1", "cxButton2", "cxButton3", "cxButton4"})
        QVERIFY2(!button(b)->isEnabled(), b);
    QVERIFY(!m_window->grid()->isEnabled());
    QVERIFY(!m_window->panel()->isEnabled());
    QVERIFY(button("cxButton6")->isEnabled());
    // cxButton6 abandons the entry and returns the window to browsing.
    click(button("cxButton6"));
    // Browsing after Annuler: the number box is off.
    QVERIFY(!number()->isEnabled());
    QVERIFY(button("cxButton1")->isEnabled());
    QVERIFY(!button("cxButton6")->isEnabled());
    QVERIFY(m_window->grid()->isEnabled());
}

void TestDriverWindow::saveAnsweredCancelKeepsTheEntry()
{
    openWindow();
    newDriver(QStringLiteral("3"));
    QTest::keyClicks(edit("ed_nom_che"), QStringLiteral("X"));
    // Answering no keeps the insert and the typed name but writes nothing; the second save,
    // answered yes, stores the row under 003.
    fx.prompts.answers = {false};
    click(button("cxButton5"));
    QCOMPARE(fx.base()->Chauffeur->state(), data::DataSet::Insert);
    QCOMPARE(edit("ed_nom_che")->text(), QStringLiteral("X"));
    QCOMPARE(fx.file().count(QStringLiteral("Chauffeur")), 0);
    fx.prompts.answers = {true};
    click(button("cxButton5"));
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT cod_che FROM Chauffeur")).toString(),
             QStringLiteral("003"));
}

// The two dates are entered as dates and kept as their text; an impossible one is refused.
void TestDriverWindow::datesKeptAsText()
{
    openWindow();
    newDriver(QStringLiteral("1"));
    QLineEdit *birth = edit("ed_dat_che");
    birth->setFocus();
    // 31/02/1980 is not a real date, so the save is stopped before any confirmation.
    QTest::keyClicks(birth, QStringLiteral("31021980"));
    fx.prompts.answers = {true};
    click(button("cxButton5"));
    // Only one prompt was asked, and it names the birth date field rather than asking to save.
    QCOMPARE(fx.prompts.asked.size(), 1);
    QVERIFY2(fx.prompts.asked.first().text.contains(QStringLiteral("« Date de naissance »")),
             qPrintable(fx.prompts.asked.first().text));
    QCOMPARE(fx.file().count(QStringLiteral("Chauffeur")), 0);
    // Selecting all makes the new digits replace the refused date instead of being appended to it.
    birth->selectAll();
    QTest::keyClicks(birth, QStringLiteral("03041980"));
    // The today button is looked up inside the second date editor and fills it with the current
    // date.
    QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("ed_dat_per_che"))
                          ->findChild<QWidget *>(QStringLiteral("todayButton")),
                      Qt::LeftButton);
    click(button("cxButton5"));
    // Both dates are stored as dd/MM/yyyy text, the second one being today's.
    QCOMPARE(fx.file()
                 .scalar(QStringLiteral("SELECT dat_che || '|' || dat_per_che FROM Chauffeur"))
                 .toString(),
             QStringLiteral("03/04/1980|") +
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TestDriverWindow::changeKeepsTheNumber()
{
    // The row is written to the file before the window opens, so the window loads it.
    QVERIFY(fx.file().insert(QStringLiteral("Chauffeur"), {{"cod_che", "005"}, {"nom_che", "A"}}));
    openWindow();
    // cxButton2 edits the current row: the number is shown but focus goes straight to the name.
    click(button("cxButton2"));
    QCOMPARE(number()->text(), QStringLiteral("005"));
    QCOMPARE(QApplication::focusWidget(), edit("ed_nom_che"));
    edit("ed_nom_che")->selectAll();
    QTest::keyClicks(edit("ed_nom_che"), QStringLiteral("B"));
    fx.prompts.answers = {true};
    click(button("cxButton5"));
    QCOMPARE(
        fx.file().scalar(QStringLiteral("SELECT cod_che || nom_che FROM Chauffeur")).toString(),
        QStringLiteral("005B"));
    // Still one row, so the change updated 005 in place instead of adding a new row.
    QCOMPARE(fx.file().count(QStringLiteral("Chauffeur")), 1);
}

void TestDriverWindow::deleteEmptyFileDoesNothing()
{
    openWindow();
    // With no rows, cxButton3 asks nothing, and cxButton2 leaves the window without a mode code.
    click(button("cxButton3"));
    QVERIFY(fx.prompts.asked.isEmpty());
    click(button("cxButton2"));
    QCOMPARE(m_window->modeCode(), QString());
}

void TestDriverWindow::deleteLeavesContracts()
{
    QVERIFY(fx.file().insert(QStringLiteral("Chauffeur"), {{"cod_che", "001"}, {"nom_che", "A"}}));
    // A contract names driver 001 through its Cod_che field.
    QVERIFY(fx.file().insert(QStringLiteral("CONTRAT_CLI"),
                             {{"cod_cont", "26/00001"}, {"Cod_che", "001"}}));
    openWindow();
    fx.prompts.answers = {true};
    click(button("cxButton3"));
    // The confirmation names the code and the name, separated by a line break.
    QCOMPARE(fx.prompts.asked.last().text,
             QStringLiteral("Voulez vous supprimer chouffeur\n001 A"));
    QCOMPARE(fx.file().count(QStringLiteral("Chauffeur")), 0);
    // The contract row is untouched and still names driver 001 after the driver row is gone.
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT Cod_che FROM CONTRAT_CLI")).toString(),
             QStringLiteral("001"));
}

void TestDriverWindow::escapeAbandons()
{
    openWindow();
    click(button("cxButton1"));
    QTest::keyClicks(number(), QStringLiteral("4"));
    // Escape in the number box abandons like cxButton6: the box is cleared and locked, the bar is
    // back and nothing is stored.
    QTest::keyClick(number(), Qt::Key_Escape);
    QVERIFY(number()->text().isEmpty());
    QVERIFY(!number()->isEnabled());
    QVERIFY(button("cxButton1")->isEnabled());
    QCOMPARE(fx.file().count(QStringLiteral("Chauffeur")), 0);
}

QTEST_MAIN(TestDriverWindow)
#include "tst_driverwindow.moc"
