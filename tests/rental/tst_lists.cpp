/*
 * Drives the contract list, the period list and the balance window against a fixed set of
 * contracts, and checks both their grids and what they print. Each test calls fill, which writes
 * vehicles, customers and contracts through the fixture, then opens the base and registers the
 * Agence data set for reports. init points printing at a preview handler that keeps the last
 * prepared report in m_printed. print runs one click under a given language, and pdfText turns the
 * report into text so each test can look for expected and forbidden strings. cleanup undoes the
 * handler and the registration before the fixture is torn down.
 */
#include "road_fixture.h"

#include "rental/balancewindow.h"
#include "rental/contractlistwindow.h"
#include "rental/periodlistwindow.h"
#include "rental/road.h"

#include "data/reportadapter.h"
#include "reports/printing.h"
#include "reports/render.h"
#include "widgets/datagrid.h"
#include "widgets/editors.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>

using rental::Side;

// Registers Side so it can be a column of the data-driven rows.
Q_DECLARE_METATYPE(rental::Side)

namespace {

// The text of a prepared report as pdftotext reads it from the PDF, or the elements' texts
// joined when pdftotext is missing.
QString pdfText(const reports::PreparedReport &report)
{
    // The PDF exists only for this call. The temporary directory and its file are removed on
    // return, after the text has been read.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    QString error;
    // A failed write returns the error as the text, so every following contains check fails and
    // prints it.
    if (!reports::writePdf(report, pdf, &error))
        return QStringLiteral("PDF: ") + error;
    // For looking at the pages: AUTELIA_TEST_PDF_DIR keeps a copy of each PDF read.
    if (qEnvironmentVariableIsSet("AUTELIA_TEST_PDF_DIR")) {
        // The static counter numbers copies across the whole run, so a later PDF never overwrites
        // an earlier one.
        static int n = 0;
        QFile::copy(pdf, QDir(qEnvironmentVariable("AUTELIA_TEST_PDF_DIR"))
                             .filePath(QStringLiteral("list_%1.pdf").arg(++n)));
    }
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext, the element texts are joined one per line. That checks what was laid out,
    // not what the PDF holds.
    if (tool.isEmpty()) {
        QStringList texts;
        for (const auto &page : report.pages)
            for (const auto &e : page.elements)
                texts << e.text;
        return texts.join(QLatin1Char('\n'));
    }
    QProcess p;
    // -enc UTF-8 fixes the output encoding, and - as the output file sends the text to standard
    // output.
    p.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // Waits up to 30 seconds. Whatever the tool wrote by then is read below, and an empty text
    // makes the callers' checks fail with the text shown.
    p.waitForFinished(30000);
    // NFKC folds compatibility characters, such as Arabic presentation forms and ligatures that
    // pdftotext may emit, into plain letters, so the expected strings compare as typed.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

QPushButton *button(QWidget *w, const char *name)
{
    auto *b = w->findChild<QPushButton *>(QLatin1String(name));
    // qFatal stops the whole run with the button's name, rather than letting a null pointer crash
    // later.
    if (!b)
        qFatal("no button %s", name);
    return b;
}

} // namespace

class TestLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void customerList_data();
    void customerList();
    void deleteFromList();
    void periodMessages_data();
    void periodMessages();
    void periodPrint_data();
    void periodPrint();
    void balances_data();
    void balances();

private:
    void fill();
    void print(const std::function<void()> &action, const QString &language);

    roadtest::Fixture f;
    // Holds the last report sent to preview. It is reset before each print, so a click that prints
    // nothing is caught.
    std::optional<reports::PreparedReport> m_printed;
    // Holds the adapter over the base's Agence data set. fill registers it globally, and it is
    // kept here so cleanup can unregister it.
    std::unique_ptr<data::DataSetReport> m_agence;
};

void TestLists::init()
{
    QVERIFY(f.setUp());
    m_printed.reset();
    // Reports go to this handler instead of a preview window, which copies the prepared report.
    reports::setPreviewHandler([this](const reports::PreparedReport &r) { m_printed = r; });
}

void TestLists::cleanup()
{
    reports::setPreviewHandler({});
    // Only tests that called fill registered the adapter. It is unregistered and freed before
    // tearDown, while the base it reads still exists.
    if (m_agence)
        reports::unregisterGlobalDataSet(m_agence.get());
    m_agence.reset();
    f.tearDown();
}

// A private customer with three contracts (3000, 4500 and 1500; 500 late on the second), a
// company with two, and another customer's contract.
void TestLists::fill()
{
    QVERIFY(f.vehicle(QStringLiteral("111-16"), 45000, false, QStringLiteral("CLIO")));
    QVERIFY(f.vehicle(QStringLiteral("222-16"), 30000, true, QStringLiteral("POLO")));
    QVERIFY(f.client(QStringLiteral("P\\0001"), QStringLiteral("BENALI"), QStringLiteral("SAMIR")));
    QVERIFY(f.client(QStringLiteral("P\\0002"), QStringLiteral("HADDAD"), QStringLiteral("NORA")));
    QVERIFY(f.company(QStringLiteral("S\\0001"), QStringLiteral("SONATRACH")));
    // Builds one contract from the fixture's defaults and overrides total, lateness, arrival and
    // signing time. Arrival 0 marks the contract open, as deleteFromList relies on for 26/00003.
    auto add = [this](bool company, const char *n, const char *mate, const char *holder,
                      double total, qint64 late, QVariant arrival, const char *signedOn) {
        roadtest::Contract c{QString::fromLatin1(n), QString::fromLatin1(mate),
                             QString::fromLatin1(holder)};
        c.total = total;
        c.late = late;
        c.arrival = arrival;
        c.signedOn = QString::fromLatin1(signedOn);
        QVERIFY(f.contract(company, c));
    };
    // P\0001: 3000 + 4500 + 1500 = 9000 over three contracts, plus 500 late on 26/00002, gives
    // 9500 in all.
    add(false, "26/00001", "222-16", "P\\0001", 3000, 0, 45300, "2026-03-02 09:00:00");
    add(false, "26/00002", "222-16", "P\\0001", 4500, 500, 45800, "2026-03-10 09:00:00");
    add(false, "26/00003", "111-16", "P\\0001", 1500, 0, 0, "2026-03-31 17:45:00");
    // P\0002's 26/00004 is signed at midnight on 1 April, just past the end of March.
    add(false, "26/00004", "222-16", "P\\0002", 9900, 0, 46000, "2026-04-01 00:00:00");
    // S\0001: 12000 + 6000 = 18000 over two contracts, plus 1000 late, gives 19000. 26/00006 is
    // signed on 28 February, before March.
    add(true, "26/00005", "111-16", "S\\0001", 12000, 1000, 47000, "2026-03-15 08:00:00");
    add(true, "26/00006", "222-16", "S\\0001", 6000, 0, 46500, "2026-02-28 23:00:00");
    QVERIFY(f.openBase());
    // The main window publishes the agency for every print.
    m_agence = std::make_unique<data::DataSetReport>(QStringLiteral("Agence"), f.base->Agence);
    reports::registerGlobalDataSet(m_agence.get());
}

void TestLists::print(const std::function<void()> &action, const QString &language)
{
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), language);
    // Cleared so that the has_value check below proves this action printed, not an earlier one.
    m_printed.reset();
    action();
    // If nothing printed, the messages the window showed instead become the failure text.
    QVERIFY2(m_printed.has_value(), qPrintable(f.prompts.texts().join(QLatin1Char('\n'))));
}

void TestLists::customerList_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QStringList>("printed");
    // P\0001 has three contracts, so the footer shows count 03 and sum 9000.00 without lateness.
    // The print adds the 500 late for a general total of 9 500,00, with French group spaces and a
    // decimal comma.
    QTest::newRow("customer, French")
        << Side::Private << "FR"
        << "P\\0001"
        << "03"
        << "9000.00"
        << QStringList{
               "Liste des Contrats", "BENALI SAMIR", "26/00002",      "04/05/2026", "4 500,00",
               "9 000,00",           "500,00",       "Total Géneral", "9 500,00"};
    // The Arabic print groups thousands with a dot, giving 9.500,00.
    QTest::newRow("customer, Arabic")
        << Side::Private << "AR"
        << "P\\0001"
        << "03"
        << "9000.00"
        << QStringList{"قائمة العقود", "المجموع العام", "BENALI SAMIR", "9.500,00", "26/00003"};
    // The company's own contracts, with its name where the customer's stands.
    QTest::newRow("company, French")
        << Side::Company << "FR"
        << "S\\0001"
        << "02"
        << "18000.00"
        << QStringList{"SONATRACH", "26/00005", "26/00006", "18 000,00", "1 000,00", "19 000,00"};
}

void TestLists::customerList()
{
    QFETCH(Side, side);
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(QString, count);
    QFETCH(QString, sum);
    QFETCH(QStringList, printed);
    fill();
    // The data set behind the window. Its unfiltered count is kept to prove the window leaves the
    // set as it found it.
    data::DataSet *set = rental::contractSet(f.base.get(), side);
    const int all = set->recordCount();
    {
        rental::ContractListWindow window(f.base.get(), side, code);
        QCOMPARE(window.objectName(),
                 side == Side::Company ? QStringLiteral("TForm17") : QStringLiteral("TForm16"));
        // Column 4's footer counts rows with two digits, and column 0's sums the totals.
        QCOMPARE(window.grid()->footerText(4), count);
        // The sum is shown in the interface language's decimal sign.
        QCOMPARE(window.grid()->footerText(0).replace(QLatin1Char(','), QLatin1Char('.')), sum);
        print([&] { button(&window, "BtImprimer")->click(); }, language);
        const QString text = pdfText(*m_printed);
        for (const QString &words : printed)
            QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" not in:\n") + text));
        // P\0002's contract appears in neither P\0001's list nor the company's.
        QVERIFY(!text.contains(QStringLiteral("26/00004")));
        // The search row narrows the list and the footer follows.
        window.grid()->filterEdit(4)->setText(side == Side::Company ? QStringLiteral("26/00005")
                                                                    : QStringLiteral("26/00002"));
        // Filtering column 4 on one contract number leaves 1 of the 3 private or 2 company rows.
        QCOMPARE(window.grid()->visibleRowCount(), 1);
        // Closing through BtQuitter lifts the restriction, which is checked below while the window
        // object still exists.
        button(&window, "BtQuitter")->click();
        // Closed: the restriction is gone.
        QVERIFY(!set->isFiltered());
        QCOMPARE(set->recordCount(), all);
    }
    // Destroying the window leaves the count unchanged.
    QCOMPARE(set->recordCount(), all);
}

// The list's delete follows the search window's rule: the vehicle of an open contract comes back
// unless it is out on another contract.
void TestLists::deleteFromList()
{
    fill();
    rental::ContractListWindow window(f.base.get(), Side::Private, QStringLiteral("P\\0001"));
    data::DataSet *set = f.base->contrat_cli;
    // locate makes 26/00003 the current record, which is the one BtSupprimer deletes.
    QVERIFY(set->locate(QStringLiteral("cod_cont"), QStringLiteral("26/00003")));
    // The first prompt is declined. CONTRAT_CLI keeps its four private contracts, 26/00001 to
    // 26/00004, since the company's live elsewhere, and the current record stays on 26/00003.
    f.prompts.answers = {false};
    button(&window, "BtSupprimer")->click();
    QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI")), 4);
    QCOMPARE(f.prompts.asked.last().text, QStringLiteral(" Voulez vous supprimer contrat"));
    QVERIFY(set->locate(QStringLiteral("cod_cont"), QStringLiteral("26/00003")));
    f.prompts.answers = {true};
    button(&window, "BtSupprimer")->click();
    // One row goes from the table, leaving 3. The window's set, restricted to P\0001, goes from 3
    // to 2.
    QCOMPARE(f.file->count(QStringLiteral("CONTRAT_CLI")), 3);
    QCOMPARE(set->recordCount(), 2);
    // 26/00003 was 111-16's only open contract (the company's 26/00005 is returned).
    QCOMPARE(f.vehicleValue(QStringLiteral("111-16"), QStringLiteral("despo")).toBool(), true);
}

void TestLists::periodMessages_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<QString>("message");
    // Each of these stops the print with a single message: no dates and no vehicle, a vehicle
    // alone, or either date alone.
    QTest::newRow("nothing") << QDate() << QDate() << false << "Aucan de donnee de rechercher ";
    QTest::newRow("vehicle only") << QDate() << QDate() << true << "Choixz date rechercher ";
    QTest::newRow("from only") << QDate(2026, 3, 1) << QDate() << false
                               << "Saisissez les deux dates de la période : « Du » et « Au ».";
    QTest::newRow("to only") << QDate() << QDate(2026, 3, 31) << true
                             << "Saisissez les deux dates de la période : « Du » et « Au ».";
}

void TestLists::periodMessages()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, vehicle);
    QFETCH(QString, message);
    fill();
    rental::PeriodListWindow window(f.base.get());
    auto *d1 = window.findChild<widgets::NullableDateEdit *>(QStringLiteral("cxDateEdit1"));
    auto *d2 = window.findChild<widgets::NullableDateEdit *>(QStringLiteral("cxDateEdit2"));
    QVERIFY(d1 && d2);
    if (from.isValid())
        d1->setDate(from);
    if (to.isValid())
        d2->setDate(to);
    if (vehicle)
        window.findChild<widgets::LookupCombo *>(QStringLiteral("cxLookupComboBox1"))
            ->setKey(QStringLiteral("111-16"));
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), QStringLiteral("FR"));
    button(&window, "BtImprimer")->click();
    // Nothing reaches the preview handler, and the only prompt is the error.
    QVERIFY(!m_printed);
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked.first().text, message);
    QCOMPARE(f.prompts.asked.first().title, QStringLiteral(" Message errore"));
}

// Whole fleet: the private total is 3000 + 4500 + 1500 + 500 late = 9 500,00. The company has only
// 26/00005, at 12000 + 1000 late = 13 000,00. 26/00003, signed at 17:45 on 31 March, counts, so
// the end date covers that whole day, while 26/00004 at midnight on 1 April does not.
void TestLists::periodPrint_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("mate");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("absent");
    // March: 26/00001..3 (the last one signed on the 31st in the evening) and 26/00005; not
    // 26/00004 (1 April, midnight) nor 26/00006 (28 February).
    QTest::newRow("whole fleet") << "FR" << QString()
                                 << QStringList{"Du 01/03/2026",
                                                "Au 31/03/2026",
                                                "Liste des Contrats particulier",
                                                "26/00001",
                                                "26/00003",
                                                "BENALI SAMIR",
                                                "Liste des Contrats Socite",
                                                "SONATRACH",
                                                "26/00005",
                                                "Total Contrat particulier",
                                                "9 500,00",
                                                "Total Contrat Societe",
                                                "13 000,00"}
                                 << QStringList{"26/00004", "26/00006", "Véhicule :"};
    // For 111-16 alone, the list holds the private 26/00003 at 1 500,00 and the company's 26/00005
    // at 13 000,00.
    QTest::newRow("one vehicle") << "FR"
                                 << "111-16"
                                 << QStringList{"Véhicule : 111-16", "CLIO",     "26/00003",
                                                "26/00005",          "1 500,00", "13 000,00"}
                                 << QStringList{"26/00001", "26/00002", "26/00004"};
    // The Arabic print keeps the same totals, with a dot for grouping and dates in dd/MM/yyyy.
    QTest::newRow("Arabic") << "AR" << QString()
                            << QStringList{"قائمة عقود الخواص", "قائمة عقود المؤسسات",
                                           "مجموع عقود الخواص", "9.500,00",
                                           "13.000,00",         "SONATRACH",
                                           "01/03/2026"}
                            << QStringList{"26/00004"};
}

void TestLists::periodPrint()
{
    QFETCH(QString, language);
    QFETCH(QString, mate);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, absent);
    fill();
    rental::PeriodListWindow window(f.base.get());
    // Both bounds cover the whole of March. An empty mate leaves the vehicle unchosen.
    window.findChild<widgets::NullableDateEdit *>(QStringLiteral("cxDateEdit1"))
        ->setDate(QDate(2026, 3, 1));
    window.findChild<widgets::NullableDateEdit *>(QStringLiteral("cxDateEdit2"))
        ->setDate(QDate(2026, 3, 31));
    if (!mate.isEmpty())
        window.findChild<widgets::LookupCombo *>(QStringLiteral("cxLookupComboBox1"))->setKey(mate);
    print([&] { button(&window, "BtImprimer")->click(); }, language);
    const QString text = pdfText(*m_printed);
    for (const QString &words : printed)
        QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" not in:\n") + text));
    for (const QString &words : absent)
        QVERIFY2(!text.contains(words), qPrintable(words + QStringLiteral(" in:\n") + text));
}

void TestLists::balances_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("statement");
    // Unlike the contract lists, amounts here use a comma for thousands and a dot for decimals in
    // both languages.
    QTest::newRow("French") << "FR" << QStringList{"Soldes clients", "01/03/2026", "31/03/2026",
                                                   "26/00002",       "3,500.00",   "26/00003",
                                                   "1,500.00",       "SONATRACH",  "12,500.00"}
                            << QStringList{"Relevé de compte client", "BENALI SAMIR", "Paiement",
                                           "Remboursement",           "chèque CHQ 9", "10,000.00",
                                           "Reste à payer",           "5,000.00 DA"};
    QTest::newRow("Arabic") << "AR"
                            << QStringList{"أرصدة الزبائن", "المتبقي", "26/00002", "3,500.00",
                                           "12,500.00"}
                            << QStringList{"كشف حساب الزبون", "BENALI SAMIR", "الرصيد", "10,000.00",
                                           "5,000.00"};
}

// March's contracts with money due, both sides: 26/00001 is paid, 26/00002 owes 5 000 − 2 000
// + a 500 refund, 26/00003 owes all; the company's 26/00005 is paid beyond, its own 26/00002
// not at all. The list prints and exports as shown, and the statement of the private
// 26/00002's customer sums every contract of that customer.
void TestLists::balances()
{
    QFETCH(QString, language);
    QFETCH(QStringList, list);
    QFETCH(QStringList, statement);
    fill();
    // Writes one Paiement row dated 20 March. Its side, cli or soc, decides which side's contract
    // of that number the payment counts for.
    const auto pay = [&](const char *number, const char *side, double amount, const char *mode,
                         const char *reference = "") {
        QVERIFY(f.file->insert(QStringLiteral("Paiement"), {{"dat_pai", "2026-03-20 00:00:00"},
                                                            {"cod_cont", number},
                                                            {"cote", side},
                                                            {"mon_pai", amount},
                                                            {"mod_pai", mode},
                                                            {"ref_pai", reference}}));
    };
    pay("26/00001", "cli", 3000, "espèces");
    pay("26/00002", "cli", 2000, "chèque", "CHQ 9");
    // A remboursement adds to what is owed. 26/00002 owes 4500 + 500 late = 5000; less 2000 by
    // cheque plus the 500 refund, that leaves 3500.
    pay("26/00002", "cli", 500, "remboursement");
    // 13500 against 26/00005's 12000 + 1000 late leaves nothing owed, so 26/00005 drops from the
    // list.
    pay("26/00005", "soc", 13500, "virement");
    // A company payment under a private contract's number counts for nothing here.
    pay("26/00003", "soc", 1500, "espèces");
    // The company's own 26/00002, unpaid: the same number on the other side.
    roadtest::Contract other{QStringLiteral("26/00002"), QStringLiteral("111-16"),
                             QStringLiteral("S\\0001")};
    other.signedOn = QStringLiteral("2026-03-05 10:00:00");
    // Inserted after the payments. With no soc payment under its number, it owes its whole amount
    // and is listed under SONATRACH.
    QVERIFY(f.contract(true, other));

    rental::BalanceWindow window(f.base.get());
    window.findChild<widgets::NullableDateEdit *>(QStringLiteral("ed_du"))
        ->setDate(QDate(2026, 3, 1));
    window.findChild<widgets::NullableDateEdit *>(QStringLiteral("ed_au"))
        ->setDate(QDate(2026, 3, 31));
    // Nothing is computed until BtAfficher is clicked, after both bounds are set.
    button(&window, "BtAfficher")->click();
    // There are three rows: the company's 26/00002 first, then the private 26/00002 at 3500, then
    // 26/00003 at its full 1500.
    QCOMPARE(window.grid()->visibleRowCount(), 3);
    QCOMPARE(window.rows()->valueAt(0, QStringLiteral("nom")).toString(),
             QStringLiteral("SONATRACH"));
    QCOMPARE(window.rows()->valueAt(0, QStringLiteral("reste")).toDouble(), 7500.0);
    QCOMPARE(window.rows()->valueAt(1, QStringLiteral("cod_cont")).toString(),
             QStringLiteral("26/00002"));
    QCOMPARE(window.rows()->valueAt(1, QStringLiteral("reste")).toDouble(), 3500.0);
    QCOMPARE(window.rows()->valueAt(2, QStringLiteral("reste")).toDouble(), 1500.0);

    print([&] { button(&window, "BtImprimer")->click(); }, language);
    QString text = pdfText(*m_printed);
    for (const QString &words : list)
        QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" not in:\n") + text));
    // None of these is listed: 26/00001 nets 0, 26/00004 and 26/00006 fall outside March, and
    // 26/00005 is overpaid.
    for (const char *paid : {"26/00001", "26/00004", "26/00005", "26/00006"})
        QVERIFY2(!text.contains(QLatin1String(paid)), paid);

    const QString csv = f.dir->filePath(QStringLiteral("soldes.csv"));
    f.prompts.files = {csv};
    // The path comes from prompts.files. The CSV holds the raw 3500, without the print's grouping.
    QVERIFY(window.grid()->exportToFile(false));
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QString rows = QString::fromUtf8(exported.readAll());
    QVERIFY2(rows.contains(QStringLiteral("26/00002")) && rows.contains(QStringLiteral("3500")),
             qPrintable(rows));

    // The private 26/00002: its customer's statement, not the company's.
    window.rows()->moveTo(1);
    // The statement follows current row 1, the private 26/00002. Its debits are 3000 + 5000 + 1500
    // + the 500 refund = 10,000.00, and its payments are 3000 + 2000 = 5000, leaving 5,000.00.
    print([&] { button(&window, "BtReleve")->click(); }, language);
    text = pdfText(*m_printed);
    for (const QString &words : statement)
        QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" not in:\n") + text));
    // 26/00004 belongs to P\0002 and SONATRACH is the company, so neither belongs on this
    // customer's statement.
    QVERIFY2(!text.contains(QStringLiteral("26/00004")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("SONATRACH")), qPrintable(text));
}

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
