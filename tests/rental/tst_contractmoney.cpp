/*
 * Drives the rental money screens over the fixture's data file: deposit and payments entered from
 * a contract window, the settlement shown and written when a vehicle comes back, invoicing from
 * the contract search window, and the question asked for a refused customer. Each test runs once
 * per Side through data rows; init gives it a fresh file, and cleanup clears the money dialog hook
 * and tears the fixture down. Money dialogs are answered through a hook fed by answerDialogs and
 * other questions through the scripted prompts. Results are checked on screen and by reading the
 * file back.
 */
#include "road_fixture.h"

#include "rental/contractmoney.h"
#include "rental/contractstore.h"
#include "rental/contractwindow.h"
#include "rental/moneydialogs.h"
#include "rental/refusal.h"
#include "rental/returndialog.h"
#include "rental/road.h"
#include "rental/searchwindow.h"

#include "app/language.h"
#include "parties/clientwindow.h"
#include "parties/companywindow.h"
#include "widgets/datagrid.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using rental::Side;

// Lets Side be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(rental::Side)

namespace {

// Stops the whole run with qFatal when the named widget is missing, so callers never get null
// back.
template<typename T> T *child(const QWidget *w, const QString &name)
{
    auto *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no %s in %s", qPrintable(name), qPrintable(w->objectName()));
    return c;
}

// A combo box takes the text as its current text; any other editor is handled as a line edit.
void type(QWidget *editor, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setCurrentText(text);
        return;
    }
    auto *line = qobject_cast<QLineEdit *>(editor);
    // As typed: insert() tells the box's listeners that the user edited it.
    line->selectAll();
    line->insert(text);
}

// For looking at the windows: with AUTELIA_TEST_PNG_DIR set, the window is shown and saved as
// a picture, in the language of AUTELIA_TEST_LANGUAGE (FR unless AR).
void lookAt(QWidget *window, const QString &name)
{
    if (!qEnvironmentVariableIsSet("AUTELIA_TEST_PNG_DIR"))
        return;
    // At least 700 by 300 so that small dialogs still show their fields. Events are processed so
    // the window is laid out and painted before grab().
    window->resize(window->sizeHint().expandedTo(QSize(700, 300)));
    window->show();
    QCoreApplication::processEvents();
    window->grab().save(
        QDir(qEnvironmentVariable("AUTELIA_TEST_PNG_DIR")).filePath(name + QStringLiteral(".png")));
}

QString table(Side side)
{
    return side == Side::Company ? QStringLiteral("contrat_soc") : QStringLiteral("CONTRAT_CLI");
}

} // namespace

class TestContractMoney : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Switches language once, before any window is built, and only when the environment asks
        // for Arabic.
        if (qEnvironmentVariable("AUTELIA_TEST_LANGUAGE") == QLatin1String("AR"))
            app::applyLanguage(QStringLiteral(AUTELIA_DIST_DIR), QStringLiteral("AR"));
    }
    void init() { QVERIFY(f.setUp()); }
    void cleanup()
    {
        // The hook set by answerDialogs outlives the test; clearing it keeps leftover entries from
        // answering the dialogs of the next test.
        rental::setMoneyDialogHook({});
        f.tearDown();
    }

    void paymentsFromContractWindow_data();
    void paymentsFromContractWindow();
    void returnSettlement_data();
    void returnSettlement();
    void invoiceFromSearch_data();
    void invoiceFromSearch();
    void refusedCustomer_data();
    void refusedCustomer();

private:
    // One contract 26/00001 of 7 500 (3 days at 2 500, back planned 04/05/2026 at 18:00), its
    // vehicle out; an agency with 1 grace hour and fuel at 45,62 a litre.
    void fill(Side side);
    // Both codes match the rows that fill() writes with client() and company(), so the contract's
    // holder exists on either side.
    QString holder(Side side) const
    {
        return side == Side::Company ? QStringLiteral("S\\0001") : QStringLiteral("P\\0001");
    }
    // Answers the next money dialogs in turn: each entry types its values, then saves.
    void answerDialogs(const QList<QList<QPair<QString, QString>>> &entries);

    roadtest::Fixture f;
};

void TestContractMoney::fill(Side side)
{
    // The vehicle is written as unavailable, with the 45 000 counter that matches the contract's
    // departure.
    QVERIFY(f.vehicle(QStringLiteral("111-16"), 45000, false));
    QVERIFY(f.client(QStringLiteral("P\\0001"), QStringLiteral("BENALI"), QStringLiteral("SAMIR")));
    QVERIFY(f.company(QStringLiteral("S\\0001"), QStringLiteral("SONATRACH")));
    QVERIFY(f.contract(side == Side::Company,
                       {QStringLiteral("26/00001"), QStringLiteral("111-16"), holder(side)}));
    QVERIFY(f.file->insert(QStringLiteral("Agence"),
                           {{"nom_com", "AUTELIA"}, {"heu_gra", 1}, {"pri_lit", 45.62}}));
    // Last, so that the module sees every row written above.
    QVERIFY(f.openBase());
}

void TestContractMoney::answerDialogs(const QList<QList<QPair<QString, QString>>> &entries)
{
    // Shared, so every copy of the lambda takes from one queue and each dialog uses up the next
    // entry. Once the queue is empty, further dialogs are rejected unanswered; a saveEntry that
    // fails also gives Rejected. In paymentsFromContractWindow the first entry answers the deposit
    // button, and the next three answer three clicks on the payment button.
    auto queue = std::make_shared<QList<QList<QPair<QString, QString>>>>(entries);
    rental::setMoneyDialogHook([queue](rental::MoneyEntryDialog *dialog) {
        if (queue->isEmpty())
            return int(QDialog::Rejected);
        const auto entry = queue->takeFirst();
        for (const auto &[column, text] : entry)
            type(dialog->editor(column), text);
        return dialog->saveEntry() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
}

void TestContractMoney::paymentsFromContractWindow_data()
{
    QTest::addColumn<Side>("side");
    QTest::newRow("private") << Side::Private;
    QTest::newRow("company") << Side::Company;
}

// A stored contract reopened in its window: the deposit and two payments are entered there,
// a refund beyond what was paid is refused, and the panel follows the file.
void TestContractMoney::paymentsFromContractWindow()
{
    QFETCH(Side, side);
    fill(side);
    QString error;
    QVERIFY2(rental::copyToWorkRow(f.base.get(), side, QStringLiteral("26/00001"), &error),
             qPrintable(error));
    rental::ContractWindow window(f.base.get(), side, QStringLiteral("26/00001"), true);
    auto *panel = child<rental::MoneyPanel>(&window, QStringLiteral("MoneyPanel"));
    // Pins the panel's date so its figures don't depend on the day the test runs; due starts at
    // the full 7 500, as nothing is paid yet.
    panel->setToday(QDate(2026, 5, 2));
    QCOMPARE(child<QLineEdit>(&window, QStringLiteral("MoneyDue"))->text(),
             QStringLiteral("7,500.00"));

    answerDialogs({{{"cau_mon", "30000"}, {"cau_for", "chèque"}, {"gaz_dep", "40"}},
                   {{"mon_pai", "2000.50"}, {"mod_pai", "espèces"}},
                   {{"mon_pai", "3000"}, {"mod_pai", "chèque"}, {"ref_pai", "CHQ 0042"}},
                   {{"mon_pai", "6000"}, {"mod_pai", "remboursement"}}});
    // Uses only the first queued entry: a deposit of 30 000 by cheque with 40 as gaz_dep, read
    // back from the contract row and shown with its form in MoneyDeposit.
    child<QPushButton>(&window, QStringLiteral("BtCaution"))->click();
    lookAt(&window, QStringLiteral("contract_") + QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(f.contractValue(side == Side::Company, "26/00001", "cau_mon").toDouble(), 30000.0);
    QCOMPARE(f.contractValue(side == Side::Company, "26/00001", "cau_for").toString(),
             QStringLiteral("chèque"));
    QCOMPARE(f.contractValue(side == Side::Company, "26/00001", "gaz_dep").toInt(), 40);
    QCOMPARE(child<QLineEdit>(&window, QStringLiteral("MoneyDeposit"))->text(),
             QStringLiteral("30,000.00 (chèque)"));

    auto pay = child<QPushButton>(&window, QStringLiteral("BtPaiement"));
    // Two clicks take the next two entries, 2 000,50 cash and 3 000 by cheque with its reference.
    // Both rows carry this side's code and sum to 5 000,50, so the panel shows 7 500 − 5 000,50 =
    // 2 499,50 due.
    pay->click();
    pay->click();
    QCOMPARE(f.file->count(QStringLiteral("Paiement"),
                           QStringLiteral("cod_cont = '26/00001' AND "
                                          "cote = ?"),
                           {rental::sideCode(side)}),
             2);
    QCOMPARE(f.file->scalar(QStringLiteral("SELECT SUM(mon_pai) FROM Paiement")).toDouble(),
             5000.5);
    QCOMPARE(f.file
                 ->scalar(QStringLiteral("SELECT ref_pai FROM Paiement WHERE mod_pai = "
                                         "'chèque'"))
                 .toString(),
             QStringLiteral("CHQ 0042"));
    QCOMPARE(child<QLineEdit>(&window, QStringLiteral("MoneyPaid"))->text(),
             QStringLiteral("5,000.50"));
    QCOMPARE(child<QLineEdit>(&window, QStringLiteral("MoneyDue"))->text(),
             QStringLiteral("2,499.50"));

    // 6 000 back when 5 000,50 was paid: refused, nothing written.
    pay->click();
    // The last scripted prompt must be the refusal text, and the table still holds its two rows.
    QCOMPARE(f.prompts.asked.last().text,
             rental::paymentRefusalText(rental::PaymentRefusal::RefundAboveNet));
    QCOMPARE(f.file->count(QStringLiteral("Paiement")), 2);

    // Deleting the contract takes its payments along.
    data::DataSet *contracts = rental::contractSet(f.base.get(), side);
    // Row 0 is the only contract of this side; the Paiement count falls from 2 to 0.
    QVERIFY(rental::deleteContract(f.base.get(), side, contracts->rowIdAt(0)).deleted);
    QCOMPARE(f.file->count(QStringLiteral("Paiement")), 0);
}

void TestContractMoney::returnSettlement_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("ownLate"); // typed by the user in "Montant Retard", or ""
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<qint64>("storedLate"); // -1: nothing written
    QTest::addColumn<double>("givenBack");
    // Back 05/05 21:30 for 04/05 18:00: 1 day and 3 h 30 past the grace hour, 4 started hours
    // at 2 500 a day = 2 916,67; 15 litres missing at 45,62 = 684,30; 3 600,97 → 3 601.
    QTest::newRow("private, kept in part") << Side::Private << ""
                                           << "3601"
                                           << "retard" << qint64(3601) << 26399.0;
    // An empty kept amount gives the whole 30 000 deposit back, and the computed 3 601 late amount
    // is still stored.
    QTest::newRow("company, all given back") << Side::Company << ""
                                             << ""
                                             << "" << qint64(3601) << 30000.0;
    // The user's 1 000 replaces the computed 3 601 in what is stored; kept 0 gives back the whole
    // deposit.
    QTest::newRow("the user's own late amount stays") << Side::Private << "1000"
                                                      << "0"
                                                      << "" << qint64(1000) << 30000.0;
    // These two rows expect the dialog rejected and nothing written: a kept amount with no reason,
    // and 30 000,01 kept out of a 30 000 deposit.
    QTest::newRow("kept without reason writes nothing") << Side::Private << ""
                                                        << "500"
                                                        << "" << qint64(-1) << 0.0;
    QTest::newRow("kept above the deposit writes nothing") << Side::Company << ""
                                                           << "30000.01"
                                                           << "dégâts" << qint64(-1) << 0.0;
}

void TestContractMoney::returnSettlement()
{
    QFETCH(Side, side);
    QFETCH(QString, ownLate);
    QFETCH(QString, kept);
    QFETCH(QString, reason);
    QFETCH(qint64, storedLate);
    QFETCH(double, givenBack);
    const bool company = side == Side::Company;
    // Built by hand instead of fill(): the contract also needs a 30 000 cash deposit with 40 as
    // gaz_dep, plus a 5 000 payment already made.
    QVERIFY(f.vehicle(QStringLiteral("111-16"), 45000, false));
    QVERIFY(f.client(QStringLiteral("P\\0001"), QStringLiteral("BENALI"), QStringLiteral("SAMIR")));
    QVERIFY(f.company(QStringLiteral("S\\0001"), QStringLiteral("SONATRACH")));
    QVERIFY(
        f.contract(company, {QStringLiteral("26/00001"), QStringLiteral("111-16"), holder(side)}));
    // No WHERE clause is needed, since the side's table holds only this contract.
    QVERIFY(f.file->exec(QStringLiteral("UPDATE %1 SET cau_mon = 30000, cau_for = 'espèces', "
                                        "gaz_dep = 40")
                             .arg(table(side))));
    QVERIFY(f.file->insert(QStringLiteral("Agence"), {{"heu_gra", 1}, {"pri_lit", 45.62}}));
    QVERIFY(f.file->insert(QStringLiteral("Paiement"), {{"dat_pai", "2026-05-01 00:00:00"},
                                                        {"cod_cont", "26/00001"},
                                                        {"cote", rental::sideCode(side)},
                                                        {"mon_pai", 5000},
                                                        {"mod_pai", "espèces"}}));
    QVERIFY(f.openBase());

    rental::ReturnStart start{QStringLiteral("26/00001"), 45000, 0, 0, 0};
    rental::ReturnDialog dialog(f.base.get(), side, start);
    type(child<QLineEdit>(&dialog, QStringLiteral("ed_kelo_arr")), QStringLiteral("45730"));
    // 25 against the 40 noted at departure leaves the 15 litres missing in the worked example.
    type(child<QLineEdit>(&dialog, QStringLiteral("ed_qtt_gaz")), QStringLiteral("25"));
    if (!ownLate.isEmpty())
        type(child<QLineEdit>(&dialog, QStringLiteral("ed_mont_rota")), ownLate);
    // A fixed return time, so the late amount follows the worked example and not the clock.
    dialog.setReturnTime(QDateTime(QDate(2026, 5, 5), QTime(21, 30)));
    lookAt(&dialog, QStringLiteral("return_") + QString::fromLatin1(QTest::currentDataTag()));
    // Everything is on screen before "Valider".
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("ed_retard"))->text(),
             QStringLiteral("1 j 4 h : 2,916.67"));
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("ed_complement"))->text(),
             QStringLiteral("684.30"));
    // The late amount shown is the computed 3 601 unless the user typed one. The total is 7 500 +
    // late, for example 11 101, and due is that total less the 5 000 paid, 2 500 + late, for
    // example 6 101.
    const qint64 late = ownLate.isEmpty() ? 3601 : ownLate.toLongLong();
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("ed_mont_rota"))->text(),
             QString::number(late));
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("ed_total"))->text(),
             core::Money::fromUnits(7500 + late).toString());
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("MoneyDue"))->text(),
             core::Money::fromUnits(2500 + late).toString());
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("MoneyDeposit"))->text(),
             QStringLiteral("30,000.00 (espèces)"));

    type(child<QLineEdit>(&dialog, QStringLiteral("ed_cau_gar")), kept);
    type(child<QLineEdit>(&dialog, QStringLiteral("ed_cau_mot")), reason);
    child<QPushButton>(&dialog, QStringLiteral("BtValider"))->click();

    const QVariant arrival = f.contractValue(company, "26/00001", "kelo_arr");
    // Rejected rows: the arrival counter is still the fixture's 0, no cau_rnd is written and at
    // least one prompt was shown.
    if (storedLate < 0) {
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(arrival.toDouble(), 0.0);
        QVERIFY(f.contractValue(company, "26/00001", "cau_rnd").isNull());
        QVERIFY(!f.prompts.asked.isEmpty());
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(arrival.toDouble(), 45730.0);
    QCOMPARE(f.contractValue(company, "26/00001", "mont_rota").toLongLong(), storedLate);
    QCOMPARE(f.contractValue(company, "26/00001", "cau_rnd").toDouble(), givenBack);
    // Given back and kept add up to the 30 000 deposit, for example 26 399 + 3 601 in the first
    // row.
    QCOMPARE(f.contractValue(company, "26/00001", "cau_gar").toDouble(), 30000.0 - givenBack);
    QCOMPARE(f.contractValue(company, "26/00001", "cau_mot").toString(), reason);
}

void TestContractMoney::invoiceFromSearch_data()
{
    QTest::addColumn<Side>("side");
    QTest::newRow("private") << Side::Private;
    QTest::newRow("company") << Side::Company;
}

// "Facture" makes one invoice line from the picked contract and marks it; a second time only
// says by which invoice, and a number of the wrong shape writes nothing.
void TestContractMoney::invoiceFromSearch()
{
    QFETCH(Side, side);
    fill(side);
    // An earlier invoice of the same year under another holder, so the next number proposed is
    // 26/0008.
    QVERIFY(f.file->insert(QStringLiteral("Facture"), {{"cod_fac", "26/0007"},
                                                       {"date_fac", "2026-01-02 00:00:00"},
                                                       {"cod_soc", "P\\0009"},
                                                       {"mate", "111-16"},
                                                       {"total", 100}}));
    rental::ContractSearchWindow window(f.base.get(), side);
    // Fixed day for the search window, which lists the single contract.
    window.setToday(QDate(2026, 5, 6));
    QCOMPARE(window.grid()->visibleRowCount(), 1);
    auto *invoice = child<QPushButton>(&window, QStringLiteral("BtFacture"));

    // Inputs are used in turn: after the first click, with 2026/8 of the wrong shape, Facture
    // still holds its one row; 26/0008 is what the second click ends up writing.
    f.prompts.inputs = {QStringLiteral("2026/8"), QStringLiteral("26/0008")};
    invoice->click();
    QCOMPARE(f.file->count(QStringLiteral("Facture")), 1);
    // The number proposed follows the year's last invoice.
    QCOMPARE(rental::proposeInvoiceCode(f.base->database(), QDate(2026, 5, 6)),
             QStringLiteral("26/0008"));
    invoice->click();
    // After the second click, the prompt before the last one is the number input.
    QCOMPARE(f.prompts.asked.at(f.prompts.asked.size() - 2).kind, QStringLiteral("input"));
    QCOMPARE(f.file->count(QStringLiteral("Facture"), QStringLiteral("cod_fac = '26/0008'")), 1);
    const auto value = [&](const char *column) {
        return f.file->scalar(
            QStringLiteral("SELECT %1 FROM Facture WHERE cod_fac = '26/0008'").arg(column));
    };
    // The invoice line copies the contract: vehicle, holder, unit price 2 500, 3 days and total 7
    // 500; the contract is then marked with fac_cod 26/0008.
    QCOMPARE(value("mate").toString(), QStringLiteral("111-16"));
    QCOMPARE(value("cod_soc").toString(), holder(side));
    QCOMPARE(value("PU").toLongLong(), qint64(2500));
    QCOMPARE(value("jeur").toLongLong(), qint64(3));
    QCOMPARE(value("total").toLongLong(), qint64(7500));
    QCOMPARE(f.contractValue(side == Side::Company, "26/00001", "fac_cod").toString(),
             QStringLiteral("26/0008"));

    // A third click asks exactly one question, the message naming the invoice and its day, and
    // adds no row.
    const int asked = f.prompts.asked.size();
    invoice->click();
    QCOMPARE(f.prompts.asked.size(), asked + 1);
    QCOMPARE(f.prompts.asked.last().text,
             rental::invoicedByText(QStringLiteral("26/00001"), QStringLiteral("26/0008"),
                                    QDate(2026, 5, 6)));
    QCOMPARE(f.file->count(QStringLiteral("Facture")), 2);
    // Nor from another window that still shows it uninvoiced.
    QString message;
    // Called directly with the fresh number 26/0009, invoiceContract still returns AlreadyInvoiced
    // and writes nothing.
    QCOMPARE(rental::invoiceContract(f.base.get(), side, QStringLiteral("26/00001"),
                                     {QStringLiteral("26/0009"), QDate(2026, 5, 6)}, &message),
             rental::ContractInvoiceResult::AlreadyInvoiced);
    QCOMPARE(f.file->count(QStringLiteral("Facture")), 2);
}

void TestContractMoney::refusedCustomer_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("private, not refused") << Side::Private << false << false << true;
    QTest::newRow("private, refused, the user stops") << Side::Private << true << false << false;
    QTest::newRow("company, refused, the user goes on") << Side::Company << true << true << true;
}

// The refusal is kept in the customer's file; a new contract shows its reason and asks.
void TestContractMoney::refusedCustomer()
{
    QFETCH(Side, side);
    QFETCH(bool, refused);
    QFETCH(bool, answer);
    QFETCH(bool, opens);
    fill(side);
    // The customer window for the side is checked for both boxes and then passed as the parent to
    // confirmRefusedCustomer.
    std::unique_ptr<QWidget> file;
    if (side == Side::Private)
        file = std::make_unique<parties::ClientWindow>(f.base.get());
    else
        file = std::make_unique<parties::CompanyWindow>(f.base.get());
    // The file shows both boxes, the reason only for a refused customer.
    QVERIFY(file->findChild<QWidget *>(QStringLiteral("ed_refus")));
    QVERIFY(file->findChild<QWidget *>(QStringLiteral("ed_mot_ref")));
    if (refused) {
        // Marks the first and only client or company row as refused, with a reason, and posts it
        // through the data module.
        data::DataSet *set = side == Side::Private ? f.base->client : f.base->soceite;
        set->first();
        set->edit();
        QVERIFY(set->setValue(QStringLiteral("refus"), true));
        QVERIFY(set->setValue(QStringLiteral("mot_ref"), QStringLiteral("chèque impayé")));
        QVERIFY(set->post());
    }
    // One scripted answer, used only when the customer is refused; a customer not refused opens
    // with no question asked.
    f.prompts.answers = {answer};
    QCOMPARE(rental::confirmRefusedCustomer(f.base.get(), side, holder(side), file.get()), opens);
    QCOMPARE(f.prompts.asked.size(), refused ? 1 : 0);
    // The question must quote the stored reason; the failure message prints the whole text.
    if (refused)
        QVERIFY2(f.prompts.asked.first().text.contains(QStringLiteral("chèque impayé")),
                 qPrintable(f.prompts.asked.first().text));
}

// Q_OBJECT in a .cpp file needs its moc output included below.
QTEST_MAIN(TestContractMoney)
#include "tst_contractmoney.moc"
