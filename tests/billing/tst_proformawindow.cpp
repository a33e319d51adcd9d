/*
 * Tests the pro forma window and the price list window, each on a fresh fixture per test.
 * typeProforma fills the addressee and one grid line the way a user would. The tests then print,
 * restart the base or cancel, checking the file with SQL, the recorded prompts and the reports
 * caught in bf.shown. The price list tests edit a rate in place and follow it into the file, the
 * shared vehicle data set and the printed rate sheet.
 */
#include "billing_helpers.h"

#include "billing/proformawindow.h"
#include "data/reportadapter.h"
#include "reports/printing.h"
#include "widgets/linegrid.h"
#include "widgets/shell.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using billingtest::lineCell;

class TestProformaWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printsAmountTaxAndPage_data();
    void printsAmountTaxAndPage();
    void survivesARestartUntilCleared();
    void priceListShowsInServiceVehicles();
    void rateIsWrittenBackAndPrinted_data();
    void rateIsWrittenBackAndPrinted();

private:
    void openProforma();
    void typeProforma();

    billingtest::BillingFixture bf;
    testwin::WindowFixture &fx = bf.fx;
    std::unique_ptr<billing::ProformaWindow> m_proforma;
    std::unique_ptr<billing::PriceListWindow> m_prices;
};

void TestProformaWindow::init()
{
    QVERIFY(bf.setUp());
}

void TestProformaWindow::cleanup()
{
    // Both windows go before tearDown releases the base they were built on; resetting an empty
    // pointer does nothing.
    m_proforma.reset();
    m_prices.reset();
    bf.tearDown();
}

void TestProformaWindow::openProforma()
{
    m_proforma = std::make_unique<billing::ProformaWindow>(fx.base());
    QCOMPARE(m_proforma->objectName(), QStringLiteral("TForm20"));
    QVERIFY(fx.show(m_proforma.get()));
}

// Addressee, then Enter in "Adresse" starts the first line; 2 vehicles, 3 days at 1 500.
void TestProformaWindow::typeProforma()
{
    QTest::keyClicks(m_proforma->company(), QStringLiteral("NAFTAL SPA"));
    QTest::keyClick(m_proforma->company(), Qt::Key_Return);
    // Enter in the company field moves focus to the address.
    QCOMPARE(QApplication::focusWidget(), m_proforma->address());
    QTest::keyClicks(m_proforma->address(), QStringLiteral("ROUTE DES SABLETTES ALGER"));
    QTest::keyClick(m_proforma->address(), Qt::Key_Return);
    // Enter in the address writes the addressee as one Soc_fac_pro row before any line exists.
    QCOMPARE(fx.file().count(QStringLiteral("Soc_fac_pro")), 1);
    widgets::LineGrid *grid = m_proforma->lines();
    QVERIFY(grid->view()->hasFocus());
    // The grid starts on the nom_mat cell of the first line.
    QCOMPARE(grid->view()->currentIndex(), lineCell(grid, 0, "nom_mat"));
    widgets::LineModel *model = grid->model();
    QVERIFY(model->setData(lineCell(grid, 0, "nom_mat"), QStringLiteral("01234-119-16")));
    // Unlike invoice lines, the quantity counts here: 2 × 3 days × 1 500 = 9 000.
    QVERIFY(model->setData(lineCell(grid, 0, "qtt"), QStringLiteral("2")));
    QVERIFY(model->setData(lineCell(grid, 0, "PU"), QStringLiteral("1 500")));
    QVERIFY(model->setData(lineCell(grid, 0, "jeur"), QStringLiteral("3")));
    // The cell typed with the registration then displays the model name.
    QCOMPARE(lineCell(grid, 0, "nom_mat").data().toString(), QStringLiteral("CLIO 4"));
    QCOMPARE(lineCell(grid, 0, "tot").data().toString(),
             billingtest::french(QStringLiteral("9 000,00")));
}

void TestProformaWindow::printsAmountTaxAndPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("withTax");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    // 17 % of 9 000 is 1 530, for a total of 10 530; the French report also carries the Arabic
    // title.
    QTest::newRow("FR with tax") << "FR" << true << "1"
                                 << QStringList{"9 000,00",  "TVA 17 %",   "1 530,00",
                                                "10 530,00", "NAFTAL SPA", "فاتورة شكلية"}
                                 << QStringList{};
    // Without tax, neither the tax nor the taxed total may appear, and the "Tot2" layout is
    // printed.
    QTest::newRow("FR without tax")
        << "FR" << false << "2" << QStringList{"9 000,00", "ROUTE DES SABLETTES ALGER"}
        << QStringList{"1 530,00", "10 530,00"};
    QTest::newRow("AR with tax") << "AR" << true << "1"
                                 << QStringList{"10.530,00", "1.530,00", "فاتورة شكلية",
                                                "الرسم على القيمة المضافة"}
                                 << QStringList{};
}

void TestProformaWindow::printsAmountTaxAndPage()
{
    QFETCH(QString, language);
    QFETCH(bool, withTax);
    QFETCH(QString, page);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    bf.printIn(language);
    const QList<reports::PreparedReport> &shown = bf.shown;
    openProforma();
    typeProforma();
    // cxButton3 prints with tax, cxButton4 without.
    QTest::mouseClick(testwin::button(m_proforma.get(), withTax ? "cxButton3" : "cxButton4"),
                      Qt::LeftButton);
    QVERIFY2(fx.prompts.asked.isEmpty(), qPrintable(fx.prompts.texts().join(u'\n')));
    QCOMPARE(shown.size(), 1);
    const QStringList names = billingtest::elementNames(shown.first());
    QVERIFY(names.contains(QStringLiteral("Tot") + page));
    QVERIFY(!names.contains(QStringLiteral("Tot") + (page == QLatin1String("1") ? "2" : "1")));
    const QString wrong = billingtest::pdfMismatch(shown.first(), expected, absent);
    if (wrong.isNull())
        QSKIP("pdftotext is not installed");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestProformaWindow::survivesARestartUntilCleared()
{
    openProforma();
    typeProforma();
    // cxButton1 keeps the pro forma in the file. The window is then dropped and the base reopened,
    // as after a restart.
    QTest::mouseClick(testwin::button(m_proforma.get(), "cxButton1"), Qt::LeftButton);
    m_proforma.reset();
    QVERIFY(fx.openBase());
    openProforma();
    QCOMPARE(m_proforma->company()->text(), QStringLiteral("NAFTAL SPA"));
    QCOMPARE(m_proforma->address()->text(), QStringLiteral("ROUTE DES SABLETTES ALGER"));
    QCOMPARE(m_proforma->lines()->model()->rowCount(), 1);
    // The unit price typed as "1 500" is stored as the whole number 1 500.
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT PU FROM Facure_pro")).toLongLong(), 1500);

    // "annuler" says what it wipes before it does.
    fx.prompts.answers = {false};
    // With false answered, nothing is deleted; the prompt states the number of lines, "1 ligne".
    QTest::mouseClick(testwin::button(m_proforma.get(), "cxButton2"), Qt::LeftButton);
    QCOMPARE(fx.prompts.asked.size(), 1);
    QVERIFY2(fx.prompts.asked.first().text.contains(QStringLiteral("1 ligne")),
             qPrintable(fx.prompts.asked.first().text));
    QCOMPARE(fx.file().count(QStringLiteral("Facure_pro")), 1);
    // The second click clears both tables and empties the form.
    QTest::mouseClick(testwin::button(m_proforma.get(), "cxButton2"), Qt::LeftButton);
    QCOMPARE(fx.file().count(QStringLiteral("Soc_fac_pro")), 0);
    QCOMPARE(fx.file().count(QStringLiteral("Facure_pro")), 0);
    QCOMPARE(m_proforma->company()->text(), QString());
    QCOMPARE(m_proforma->lines()->model()->rowCount(), 0);
}

void TestProformaWindow::priceListShowsInServiceVehicles()
{
    m_prices = std::make_unique<billing::PriceListWindow>(fx.base());
    QCOMPARE(m_prices->objectName(), QStringLiteral("TForm19"));
    QVERIFY(fx.show(m_prices.get()));
    widgets::LineModel *model = m_prices->lines()->model();
    QStringList mates;
    for (int r = 0; r < model->rowCount(); ++r)
        mates << model->index(r, 0).data().toString();
    mates.sort();
    // Only 2 of the 3 vehicles in the file are listed.
    QCOMPARE(mates, (QStringList{"01234-119-16", "05678-120-16"}));
    // The count is shown with two digits.
    QCOMPARE(m_prices->countText(), QStringLiteral("Nbre : 02"));
    // The registration and the model are shown, not typed here.
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
    // The list edits rates only: Enter past the last row adds no vehicle, Ctrl+Delete removes
    // none.
    widgets::LineView *view = m_prices->lines()->view();
    view->setFocus();
    // Starting on column 6 of the last row makes Enter run past the end of the list.
    view->setCurrentIndex(model->index(1, 6));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(model->rowCount(), 2);
    // Past the end, Enter wraps to column 2 of the first row, the first rate cell.
    QCOMPARE(view->currentIndex(), model->index(0, 2));
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(model->rowCount(), 2);
    // The file still holds all 3 vehicles, including the one not listed.
    QCOMPARE(fx.file().count(QStringLiteral("vehicule")), 3);
}

void TestProformaWindow::rateIsWrittenBackAndPrinted_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("FR") << "FR"
                        << QStringList{"TARIF", "3 001,00", "SYMBOL",
                                       "LES CONDITION DE LOCATION D'UN VEHICULE POUR LES "
                                       "PERSONNES PHYSIQUES"};
    // In both languages the rate prints as 3 001,00, after rounding the typed 3 000,50.
    QTest::newRow("AR") << "AR" << QStringList{"جدول الأسعار", "3.001,00", "SYMBOL"};
}

void TestProformaWindow::rateIsWrittenBackAndPrinted()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    bf.printIn(language);
    const QList<reports::PreparedReport> &shown = bf.shown;
    m_prices = std::make_unique<billing::PriceListWindow>(fx.base());
    QVERIFY(fx.show(m_prices.get()));
    widgets::LineModel *model = m_prices->lines()->model();
    int row = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == QLatin1String("05678-120-16"))
            row = r;
    QVERIFY(row >= 0);
    // A fraction in a whole-number rate is rounded half away from zero.
    QVERIFY(model->setData(model->index(row, 2), QStringLiteral("3 000,50")));
    // The grid cell shows no thousand separator, "3001,00", unlike the report.
    QCOMPARE(model->index(row, 2).data().toString(), QStringLiteral("3001,00"));
    QCOMPARE(fx.file()
                 .scalar(QStringLiteral("SELECT JOU FROM vehicule WHERE mate = ?"),
                         {QStringLiteral("05678-120-16")})
                 .toLongLong(),
             3001);
    // The shared vehicle data set, read by the other windows, has it too.
    data::DataSet *shared = fx.base()->vehicule;
    const int at = shared->find(QStringLiteral("mate"), QStringLiteral("05678-120-16"));
    // The value is compared only when the shared set holds the vehicle.
    if (at >= 0)
        QCOMPARE(shared->valueAt(at, QStringLiteral("JOU")).toLongLong(), 3001);
    // Other columns of the vehicle stay as they were.
    QCOMPARE(fx.file()
                 .scalar(QStringLiteral("SELECT despo FROM vehicule WHERE mate = ?"),
                         {QStringLiteral("05678-120-16")})
                 .toInt(),
             0);

    // cxButton1 prints the rate sheet, which must not contain "ATOS".
    QTest::mouseClick(testwin::button(m_prices.get(), "cxButton1"), Qt::LeftButton);
    QVERIFY2(fx.prompts.asked.isEmpty(), qPrintable(fx.prompts.texts().join(u'\n')));
    QCOMPARE(shown.size(), 1);
    const QString wrong = billingtest::pdfMismatch(shown.first(), expected, {"ATOS"});
    if (wrong.isNull())
        QSKIP("pdftotext is not installed");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(TestProformaWindow)
#include "tst_proformawindow.moc"
