/*
 * Drives the invoice window through its widgets and checks the screen, the data file and the
 * printed report against each other. Each test gets a fresh fixture from init, opens its own
 * window with open(), and has the window dropped in cleanup before the fixture is torn down.
 * enterInvoice clicks the new-invoice button, fills number, date and debtor, then appends and
 * fills one grid line per Line through setLine. After saveInvoice the tests check the file with
 * SQL, the list's row count, the prompts the fixture recorded and the reports caught in bf.shown.
 */
#include "billing_helpers.h"

#include "billing/invoicewindow.h"
#include "data/reportadapter.h"
#include "reports/printing.h"
#include "widgets/datagrid.h"
#include "widgets/editors.h"
#include "widgets/linegrid.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using ui::Prompts;

namespace {

// One grid row as typed. An empty mate or qtt leaves that cell as the model sets it. Price and
// days are always written, as text in the grid's own format such as "4 000" or "2 500,50".
struct Line
{
    QString mate;
    QString qtt, price, days;
};

} // namespace

class TestInvoiceWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printsTotalsAndWords_data();
    void printsTotalsAndWords();
    void enterWalksToTheGrid();
    void refusesMissingData_data();
    void refusesMissingData();
    void amountsUpToWhatTheWordsWrite_data();
    void amountsUpToWhatTheWordsWrite();
    void fractionIsRoundedAndShown();
    void sameNumberJoinsOrSplitsByDate();
    void invoiceBelongsToOneDebtor();
    void debtorIsChosenByCode();
    void failedSaveWritesNothing();
    void detailShowsTheInvoice();

private:
    void open();
    void setLine(int row, const Line &line);
    void enterInvoice(const QString &number, const QDate &date, const QString &debtor,
                      const QList<Line> &lines);
    int listRows() const { return m_window->list()->visibleRowCount(); }

    billingtest::BillingFixture bf;
    // Refers into bf, which is declared first, so the reference binds to an already built fixture.
    testwin::WindowFixture &fx = bf.fx;
    std::unique_ptr<billing::InvoiceWindow> m_window;
};

void TestInvoiceWindow::init()
{
    // A failed setup fails the test here, before any window is built on a missing file.
    QVERIFY(bf.setUp());
}

void TestInvoiceWindow::cleanup()
{
    // The window is destroyed first because it was built on fx.base(), which tearDown releases.
    m_window.reset();
    bf.tearDown();
}

void TestInvoiceWindow::open()
{
    m_window = std::make_unique<billing::InvoiceWindow>(fx.base());
    QCOMPARE(m_window->objectName(), QStringLiteral("TForm38"));
    // show() is false if the window never becomes active; the focus and key checks below need an
    // active window.
    QVERIFY(fx.show(m_window.get()));
}

// Types one line as the user would: picks the vehicle, then each cell through its editor text.
void TestInvoiceWindow::setLine(int row, const Line &line)
{
    // Cells are found by field name rather than column number, so the typed values do not depend
    // on column order.
    widgets::LineModel *model = m_window->lines()->model();
    auto cell = [&](const char *field) {
        return billingtest::lineCell(m_window->lines(), row, field);
    };
    // Skipping empty strings lets a line leave the vehicle or quantity to the model.
    if (!line.mate.isEmpty())
        QVERIFY(model->setData(cell("libe_veh"), line.mate));
    if (!line.qtt.isEmpty())
        QVERIFY(model->setData(cell("qtt"), line.qtt));
    QVERIFY(model->setData(cell("prix_u"), line.price));
    QVERIFY(model->setData(cell("nbr"), line.days));
}

void TestInvoiceWindow::enterInvoice(const QString &number, const QDate &date,
                                     const QString &debtor, const QList<Line> &lines)
{
    // cxButton1 starts a new invoice and opens the entry page, which must happen before the number
    // box takes input.
    QTest::mouseClick(testwin::button(m_window.get(), "cxButton1"), Qt::LeftButton);
    auto *numberBox = testwin::lineEdit(m_window.get(), QStringLiteral("cxMaskEdit1"));
    // Cleared first because "Nouveau" keeps the previous number after a save. The box then shows
    // the typed "032024" as "03/2024", which the printed number confirms.
    numberBox->clear();
    QTest::keyClicks(numberBox, number);
    auto *dateBox = qobject_cast<widgets::NullableDateEdit *>(
        testwin::widget(m_window.get(), QStringLiteral("cxDateEdit1")));
    // An invalid QDate leaves the box empty; the no-date row of refusesMissingData relies on this.
    dateBox->setDate(date);
    // The debtor is selected by code, and the test fails here if no entry carries that code.
    QVERIFY(m_window->chooseDebtor(debtor));
    for (int i = 0; i < lines.size(); ++i) {
        // appendLine adds row i on a grid emptied by the new-invoice click, so the row index
        // passed to setLine matches the new line.
        m_window->lines()->appendLine();
        setLine(i, lines.at(i));
    }
}

void TestInvoiceWindow::printsTotalsAndWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("debtor");
    QTest::addColumn<bool>("withTax");
    QTest::addColumn<QStringList>("expected"); // in the PDF's text
    QTest::addColumn<QString>("page");         // element suffix of the one page printed

    // The lines come to 3 × 2 500 + 2 × 4 000 = 15 500. With 19 % tax that is 2 945, for a total
    // of 18 445, which is also spelled out in words. The page column names which layout element,
    // "Letre1" or "Letre2", must be printed.
    QTest::newRow("FR company, with tax")
        << "FR"
        << "S\\0001" << true
        << QStringList{"15 500,00",
                       "2 945,00",
                       "18 445,00",
                       "TVA 19 %",
                       "SONATRACH DP",
                       "Facture N° : 03/2024",
                       "Le : 05.03.2024",
                       "DIX-HUIT MILLE QUATRE CENTS QUARANTE-CINQ DA",
                       "Location d'un véhicule leger (01234-119-16 CLIO 4)"}
        << "1";
    // Without tax the tax line prints 0,00 and the words spell 15 500 instead of the taxed total.
    QTest::newRow("FR private customer, without tax")
        << "FR"
        << "P\\0002" << false
        << QStringList{"15 500,00", "0,00", "QUINZE MILLE CINQ CENTS DA", "CITE 200 LOGTS SETIF"}
        << "2";
    // The AR rows expect dots as thousand separators, as in "18.445,00", where French uses spaces.
    QTest::newRow("AR company, with tax")
        << "AR"
        << "S\\0001" << true
        << QStringList{"18.445,00", "2.945,00", "فاتورة",
                       "ثمانية عشر ألف وأربعمائة و خمسة وأربعون دينار جزائري"}
        << "1";
    QTest::newRow("AR private customer, without tax")
        << "AR"
        << "P\\0001" << false
        << QStringList{"15.500,00", "خمسة عشر ألف وخمسمائة دينار جزائري", "المدين"} << "2";
}

// 3 days at 2 500 and 2 days at 4 000; a quantity of 3 changes nothing.
void TestInvoiceWindow::printsTotalsAndWords()
{
    QFETCH(QString, language);
    QFETCH(QString, debtor);
    QFETCH(bool, withTax);
    QFETCH(QStringList, expected);
    QFETCH(QString, page);
    // Chooses the report language before the window exists; reports the window shows are collected
    // in bf.shown.
    bf.printIn(language);
    // Held by reference, so it sees the report added when the menu action fires later.
    const QList<reports::PreparedReport> &shown = bf.shown;
    open();
    enterInvoice(QStringLiteral("032024"), QDate(2024, 3, 5), debtor,
                 {{QStringLiteral("01234-119-16"), QStringLiteral("3"), QStringLiteral("2500"),
                   QStringLiteral("3")},
                  {QStringLiteral("05678-120-16"), QString(), QStringLiteral("4 000"),
                   QStringLiteral("2")}});
    // Footer of column 5 is the grid's sum before saving: 7 500 + 8 000. This shows the quantity
    // of 3 on the first line is not multiplied in.
    QCOMPARE(m_window->lines()->footerText(5), billingtest::french(QStringLiteral("15 500,00")));
    QVERIFY(m_window->saveInvoice());
    QVERIFY2(fx.prompts.asked.isEmpty(), qPrintable(fx.prompts.texts().join(u'\n')));
    // Each grid line is its own Facture row, so one invoice with two lines gives 2 rows whose
    // totals add up to 15 500.
    QCOMPARE(fx.file().count(QStringLiteral("Facture")), 2);
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT SUM(total) FROM Facture")).toLongLong(),
             15500);
    // The quantity is still stored, even though it does not enter the amount.
    QCOMPARE(fx.file()
                 .scalar(QStringLiteral("SELECT qtt FROM Facture WHERE mate = ?"),
                         {QStringLiteral("01234-119-16")})
                 .toInt(),
             3);
    // The list groups the two rows into one invoice.
    QCOMPARE(listRows(), 1);

    // The menu entry picked decides between the taxed and the untaxed report.
    auto *menuAction = m_window->findChild<QAction *>(withTax ? QStringLiteral("FactureavecTVA1")
                                                              : QStringLiteral("FacturesansTVA1"));
    QVERIFY(menuAction);
    menuAction->trigger();
    QVERIFY2(fx.prompts.asked.isEmpty(), qPrintable(fx.prompts.texts().join(u'\n')));
    QCOMPARE(shown.size(), 1);
    // Only the layout for this kind of customer is printed.
    const QStringList names = billingtest::elementNames(shown.first());
    QVERIFY(names.contains(QStringLiteral("Letre") + page));
    // The other page's element must be absent: "1" pairs with "2" and "2" with "1".
    QVERIFY(!names.contains(QStringLiteral("Letre") + (page == QLatin1String("1") ? "2" : "1")));

    // A null result means the text tool is missing and the test is skipped. An empty result means
    // every expected text was found; anything else names what did not match.
    const QString wrong = billingtest::pdfMismatch(shown.first(), expected);
    if (wrong.isNull())
        QSKIP("pdftotext is not installed");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestInvoiceWindow::enterWalksToTheGrid()
{
    open();
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("cxPageControl1"));
    // Before a new invoice the entry page is disabled. The new button swaps which page is enabled,
    // switches to it and puts focus on the number box.
    QVERIFY(!tabs->isTabEnabled(1));
    QTest::mouseClick(testwin::button(m_window.get(), "cxButton1"), Qt::LeftButton);
    QVERIFY(!tabs->isTabEnabled(0));
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cxMaskEdit1"));
    // Save (cxButton5) stays disabled until a line is posted.
    QVERIFY(!testwin::button(m_window.get(), "cxButton5")->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cxDateEdit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QWidget *debtor = QApplication::focusWidget();
    // An editable combo box gives focus to its inner line edit, so either the box or its child is
    // accepted.
    QVERIFY(debtor == m_window->debtorBox() || debtor->parentWidget() == m_window->debtorBox());
    QTest::keyClick(debtor, Qt::Key_Return);
    // A new line is started on its first cell that takes input: the vehicle.
    widgets::LineView *view = m_window->lines()->view();
    QVERIFY(view->hasFocus());
    // Enter in the debtor box appends the first line, so the grid holds one row with column 1
    // current.
    QCOMPARE(m_window->lines()->model()->rowCount(), 1);
    QCOMPARE(view->currentIndex().column(), 1);
    // Enter walks the cells; "Montant" is never one of them.
    for (int column : {2, 3, 4}) {
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(view->currentIndex().column(), column);
    }
    // Enter on the last input column, 4, comes back to column 1.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(view->currentIndex().column(), 1);
    // Typing a cell posts the line, which enables saving.
    // The first key opens the cell's editor, which takes the rest.
    QTest::keyClick(view, Qt::Key_S);
    // After "Sym" is typed, the editor resolves to the vehicle whose registration is checked
    // below. Enter then commits it and moves on to column 2.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ym"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its value over once the event loop runs.
    QTRY_COMPARE(m_window->lineSet()->recordCount(), 1);
    // The line set stores the registration under mat_veh, while the grid field typed is libe_veh.
    QCOMPARE(m_window->lineSet()->valueAt(0, QStringLiteral("mat_veh")).toString(),
             QStringLiteral("05678-120-16"));
    QCOMPARE(view->currentIndex().column(), 2);
    QVERIFY(testwin::button(m_window.get(), "cxButton5")->isEnabled());
    // "Annulle" goes back to the list and writes nothing.
    QTest::mouseClick(testwin::button(m_window.get(), "cxButton6"), Qt::LeftButton);
    QCOMPARE(tabs->currentIndex(), 0);
    // Zero rows shows that posting a line into the grid does not write it to the file.
    QCOMPARE(fx.file().count(QStringLiteral("Facture")), 0);
}

void TestInvoiceWindow::refusesMissingData_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("debtor");
    // Each row breaks one of number, date and debtor; "03" fills only part of the number. All four
    // expect the same refusal message.
    QTest::newRow("no number") << "" << QDate(2024, 3, 5) << "S\\0001";
    QTest::newRow("half a number") << "03" << QDate(2024, 3, 5) << "S\\0001";
    QTest::newRow("no date") << "032024" << QDate() << "S\\0001";
    QTest::newRow("no debtor") << "032024" << QDate(2024, 3, 5) << "";
}

void TestInvoiceWindow::refusesMissingData()
{
    QFETCH(QString, number);
    QFETCH(QDate, date);
    QFETCH(QString, debtor);
    open();
    // A valid debtor is always chosen, because enterInvoice fails the test on an unknown code. The
    // no-debtor row then clears the box to index -1.
    enterInvoice(
        number, date, QStringLiteral("S\\0001"),
        {{QStringLiteral("01234-119-16"), QString(), QStringLiteral("2500"), QStringLiteral("3")}});
    if (debtor.isEmpty())
        m_window->debtorBox()->setCurrentIndex(-1);
    QVERIFY(!m_window->saveInvoice());
    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(fx.prompts.asked.first().title, QStringLiteral("Message"));
    QCOMPARE(fx.prompts.asked.first().text,
             QStringLiteral("Saiise le Némero Facture et Date Facture et Doir"));
    QCOMPARE(fx.prompts.asked.first().icon, Prompts::Icon::Error);
    // On refusal, focus goes back to the number box whichever field was missing.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cxMaskEdit1"));
    QCOMPARE(fx.file().count(QStringLiteral("Facture")), 0);
    // What was typed stays.
    QCOMPARE(m_window->lineSet()->recordCount(), 1);
}

void TestInvoiceWindow::amountsUpToWhatTheWordsWrite_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QStringList>("words"); // in the PDF's text; none: the save is refused
    // 949 379 379 378,43 DA with the tax
    QTest::newRow("hundreds of milliards, words whole")
        << "797797797797" << QStringList{"NEUF CENTS QUARANTE-NEUF MILLIARDS", "DA et 43 Centimes"};
    // 840 336 134 454 × 1,19 = 1 000 000 000 000,26, just over 999 999 999 999,99, so this row
    // expects the save to be refused.
    QTest::newRow("a thousand milliards with the tax") << "840336134454" << QStringList();
}

// Up to 999 999 999 999,99 DA with tax the invoice prints its words whole, over lines; beyond,
// the save says why and writes nothing.
void TestInvoiceWindow::amountsUpToWhatTheWordsWrite()
{
    QFETCH(QString, price);
    QFETCH(QStringList, words);
    bf.printIn(QStringLiteral("FR"));
    open();
    enterInvoice(QStringLiteral("032024"), QDate(2024, 3, 5), QStringLiteral("S\\0001"),
                 {{QStringLiteral("01234-119-16"), QString(), price, QStringLiteral("1")}});
    // An empty word list selects the refusal branch: exactly one prompt mentioning "en lettres"
    // and no row written.
    if (words.isEmpty()) {
        QVERIFY(!m_window->saveInvoice());
        QCOMPARE(fx.prompts.asked.size(), 1);
        QVERIFY2(fx.prompts.asked.first().text.contains(QStringLiteral("en lettres")),
                 qPrintable(fx.prompts.asked.first().text));
        QCOMPARE(fx.file().count(QStringLiteral("Facture")), 0);
        return;
    }
    QVERIFY(m_window->saveInvoice());
    QVERIFY2(fx.prompts.asked.isEmpty(), qPrintable(fx.prompts.texts().join(u'\n')));
    // The taxed report is printed because the limit applies to the amount with tax.
    m_window->findChild<QAction *>(QStringLiteral("FactureavecTVA1"))->trigger();
    QCOMPARE(bf.shown.size(), 1);
    const QString wrong = billingtest::pdfMismatch(bf.shown.first(), words);
    if (wrong.isNull())
        QSKIP("pdftotext is not installed");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Unit price and line amount are whole numbers in the file: the grid shows what is stored.
void TestInvoiceWindow::fractionIsRoundedAndShown()
{
    open();
    enterInvoice(QStringLiteral("042024"), QDate(2024, 4, 1), QStringLiteral("S\\0001"),
                 {{QStringLiteral("01234-119-16"), QString(), QStringLiteral("2 500,50"),
                   QStringLiteral("3")}});
    widgets::LineModel *model = m_window->lines()->model();
    // 2 500,50 is rounded to a whole 2 501 before the amount is taken: 3 × 2 501 = 7 503, not 7
    // 501,50.
    const QString shownPrice = model->index(0, 3).data().toString();
    QCOMPARE(shownPrice, billingtest::french(QStringLiteral("2 501,00")));
    QCOMPARE(model->index(0, 5).data().toString(), billingtest::french(QStringLiteral("7 503,00")));
    QVERIFY(m_window->saveInvoice());
    // The file keeps the same whole numbers the grid shows.
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT PU FROM Facture")).toLongLong(), 2501);
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT total FROM Facture")).toLongLong(), 7503);
    // After the save, "Nouveau" keeps number, date and debtor and empties the grid.
    QTest::mouseClick(testwin::button(m_window.get(), "cxButton1"), Qt::LeftButton);
    // The kept number reads back with its slash, "04/2024" for the typed "042024".
    QCOMPARE(testwin::lineEdit(m_window.get(), QStringLiteral("cxMaskEdit1"))->text(),
             QStringLiteral("04/2024"));
    QCOMPARE(m_window->debtorBox()->currentData().toString(), QStringLiteral("S\\0001"));
    QCOMPARE(model->rowCount(), 0);
}

void TestInvoiceWindow::sameNumberJoinsOrSplitsByDate()
{
    open();
    // Each line is 2 × 1 000 = 2 000.
    const Line line{QStringLiteral("01234-119-16"), QString(), QStringLiteral("1000"),
                    QStringLiteral("2")};
    enterInvoice(QStringLiteral("052024"), QDate(2024, 5, 1), QStringLiteral("P\\0001"), {line});
    QVERIFY(m_window->saveInvoice());
    enterInvoice(QStringLiteral("052024"), QDate(2024, 5, 1), QStringLiteral("P\\0001"), {line});
    QVERIFY(m_window->saveInvoice());
    // The same number and date join, so two saves give one list row. Its footer is 2 000 + 2 000 =
    // 4 000; only the last 8 characters are compared.
    QCOMPARE(listRows(), 1);
    QCOMPARE(m_window->list()->footerText(2).right(8),
             billingtest::french(QStringLiteral("4 000,00")));
    enterInvoice(QStringLiteral("052024"), QDate(2024, 5, 2), QStringLiteral("P\\0001"), {line});
    QVERIFY(m_window->saveInvoice());
    // The same number on another date makes a second invoice.
    QCOMPARE(listRows(), 2);

    // Deleting the first asks, and takes only its own lines.
    testwin::clickRow(m_window->list(), 0);
    // clickRow selects by position; the first row holds the 1 May invoice.
    QCOMPARE(m_window->currentInvoice().date, QDate(2024, 5, 1));
    // The scripted answer false declines the delete prompt, so all 3 rows stay.
    fx.prompts.answers = {false};
    QTest::mouseClick(testwin::button(m_window.get(), "cxButton2"), Qt::LeftButton);
    QCOMPARE(fx.file().count(QStringLiteral("Facture")), 3);
    fx.prompts.answers = {true};
    QTest::mouseClick(testwin::button(m_window.get(), "cxButton2"), Qt::LeftButton);
    QCOMPARE(fx.prompts.asked.last().title, QStringLiteral("Attention "));
    QCOMPARE(fx.prompts.asked.last().text, QStringLiteral("Voulez vous cette supprimer facture"));
    QCOMPARE(fx.prompts.asked.last().buttons, Prompts::Buttons::OkCancel);
    // Accepting removes the 2 rows of 1 May and keeps the 2 May row, in the file, the list and the
    // shared Facture data set alike.
    QCOMPARE(fx.file().count(QStringLiteral("Facture")), 1);
    QCOMPARE(listRows(), 1);
    QCOMPARE(m_window->currentInvoice().date, QDate(2024, 5, 2));
    QCOMPARE(fx.base()->Facture->recordCount(), 1);
}

// A number and date already used: another debtor is refused; the same debtor is asked before
// lines are added.
void TestInvoiceWindow::invoiceBelongsToOneDebtor()
{
    open();
    const Line line{QStringLiteral("01234-119-16"), QString(), QStringLiteral("1000"),
                    QStringLiteral("2")};
    enterInvoice(QStringLiteral("072024"), QDate(2024, 7, 1), QStringLiteral("P\\0001"), {line});
    QVERIFY(m_window->saveInvoice());
    enterInvoice(QStringLiteral("072024"), QDate(2024, 7, 1), QStringLiteral("S\\0001"), {line});
    // Another debtor on an existing number and date is refused with a plain message that names the
    // debtor already on it.
    QVERIFY(!m_window->saveInvoice());
    QCOMPARE(fx.prompts.asked.last().kind, QStringLiteral("message"));
    QVERIFY2(fx.prompts.asked.last().text.contains(QStringLiteral("P\\0001")),
             qPrintable(fx.prompts.asked.last().text));
    QCOMPARE(fx.file().count(QStringLiteral("Facture")), 1);

    // Switching to the owning debtor turns the refusal into a question, answered from the script.
    QVERIFY(m_window->chooseDebtor(QStringLiteral("P\\0001")));
    fx.prompts.answers = {false};
    QVERIFY(!m_window->saveInvoice());
    QCOMPARE(fx.prompts.asked.last().kind, QStringLiteral("ask"));
    QCOMPARE(fx.file().count(QStringLiteral("Facture")), 1);
    fx.prompts.answers = {true};
    QVERIFY(m_window->saveInvoice());
    // Once accepted, the new line joins the invoice: 2 rows under that code, still one list row.
    QCOMPARE(fx.file().count(QStringLiteral("Facture"), QStringLiteral("cod_soc = 'P\\0001'")), 2);
    QCOMPARE(listRows(), 1);
}

// Two customers share a name: each can be invoiced, as the list shows their codes.
void TestInvoiceWindow::debtorIsChosenByCode()
{
    open();
    QComboBox *box = m_window->debtorBox();
    QStringList entries;
    // Entries read name then code, so two equal names stay apart.
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    QVERIFY2(entries.contains(QStringLiteral("BENALI AHMED  P\\0001")),
             qPrintable(entries.join(u'|')));
    QVERIFY(entries.contains(QStringLiteral("BENALI AHMED  P\\0002")));
    QVERIFY(entries.contains(QStringLiteral("SONATRACH DP  S\\0001")));
    enterInvoice(
        QStringLiteral("062024"), QDate(2024, 6, 1), QStringLiteral("P\\0002"),
        {{QStringLiteral("01234-119-16"), QString(), QStringLiteral("100"), QStringLiteral("1")}});
    QVERIFY(m_window->saveInvoice());
    // The stored code is the one picked, not another entry with the same name.
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT cod_soc FROM Facture")).toString(),
             QStringLiteral("P\\0002"));
}

// A write refused half-way leaves no line of the invoice in the file.
void TestInvoiceWindow::failedSaveWritesNothing()
{
    QVERIFY(fx.openBase());
    // Added once the file is open: opening refuses a file that carries a trigger.
    QVERIFY(fx.file().exec(QStringLiteral("CREATE TRIGGER second_line BEFORE INSERT ON Facture "
                                          "WHEN (SELECT COUNT(*) FROM Facture) >= 1 BEGIN SELECT "
                                          "RAISE(ABORT, 'disque plein'); END")));
    // The trigger lets the first insert through and aborts the second, because by then the table
    // holds one row.
    open();
    enterInvoice(
        QStringLiteral("072024"), QDate(2024, 7, 1), QStringLiteral("S\\0001"),
        {{QStringLiteral("01234-119-16"), QString(), QStringLiteral("100"), QStringLiteral("1")},
         {QStringLiteral("05678-120-16"), QString(), QStringLiteral("200"), QStringLiteral("1")}});
    QVERIFY(!m_window->saveInvoice());
    QCOMPARE(fx.prompts.asked.size(), 1);
    QVERIFY(fx.prompts.asked.first().text.contains(QStringLiteral("disque plein")));
    // Zero rows means the first line, which the trigger let through, was undone together with the
    // failed second one.
    QCOMPARE(fx.file().count(QStringLiteral("Facture")), 0);
    // The in-memory Facture set holds no row either.
    QCOMPARE(fx.base()->Facture->recordCount(), 0);
    // The lines are still there to save again once the cause is gone.
    QCOMPARE(m_window->lineSet()->recordCount(), 2);
}

void TestInvoiceWindow::detailShowsTheInvoice()
{
    open();
    enterInvoice(
        QStringLiteral("082024"), QDate(2024, 8, 1), QStringLiteral("P\\0002"),
        {{QStringLiteral("01234-119-16"), QStringLiteral("1"), QStringLiteral("2500"),
          QStringLiteral("3")},
         {QStringLiteral("05678-120-16"), QString(), QStringLiteral("4000"), QStringLiteral("2")}});
    QVERIFY(m_window->saveInvoice());
    // The detail window is built from the invoice just saved, read back through currentInvoice().
    billing::InvoiceDetailWindow detail(fx.base(), m_window->currentInvoice());
    QCOMPARE(detail.objectName(), QStringLiteral("TFdeta_fact"));
    QCOMPARE(detail.debtorName(), QStringLiteral("BENALI AHMED"));
    // The same two lines as in printsTotalsAndWords: 3 × 2 500 + 2 × 4 000 = 15 500, with the
    // quantity of 1 left out.
    QCOMPARE(detail.grid()->visibleRowCount(), 2);
    QVERIFY(
        detail.grid()->footerText(5).endsWith(billingtest::french(QStringLiteral("15 500,00"))));
    // Column 1 shows the vehicle's model name rather than the registration typed.
    QCOMPARE(detail.grid()->model()->index(0, 1).data().toString(), QStringLiteral("CLIO 4"));
}

// QTEST_MAIN creates the application object the widgets need and runs each private slot as a test.
QTEST_MAIN(TestInvoiceWindow)
#include "tst_invoicewindow.moc"
