// "Vérifier le dossier" over a data folder built with one of each defect an older file or an
// older version may hold.
#include "road_fixture.h"

#include "data/dataset.h"
#include "rental/foldercheck.h"
#include "rental/foldercheckwindow.h"
#include "reports/prepared.h"
#include "reports/printing.h"
#include "widgets/datagrid.h"

#include <QLabel>
#include <QPushButton>

// Runs the folder check on a data folder seeded with one defect of each kind, then checks its
// findings, its repair and the window that shows both. init writes the raw rows through the
// fixture's file and opens the base last. check calls rental::checkFolder on that base's database,
// and repairFolder and FolderCheckWindow work on the same base, so a repair shows in every later
// check. init and cleanup run around every test function and every data row, so each one starts
// from a fresh folder.
Q_DECLARE_METATYPE(rental::Finding::Kind)

using rental::Finding;

class TestFolderCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { f.tearDown(); }

    void findsEachDefect_data();
    void findsEachDefect();
    void repairsWhatHasOneRepair();
    void windowListsAndRepairs();
    void printsInBothLanguages_data();
    void printsInBothLanguages();

private:
    // Returns one pass's findings. If checkFolder fails, its error goes to the log and the list is
    // returned as checkFolder left it, so a failure shows as a count mismatch with its reason
    // printed beside it.
    QList<Finding> check()
    {
        QList<Finding> out;
        QString error;
        if (!rental::checkFolder(f.base->database(), &out, &error))
            qWarning("%s", qPrintable(error));
        return out;
    }
    // Reads a vehicle's despo column from the file. The repair test shows 1 for available and 0
    // for out: V1 goes to 1 and V3 goes to 0.
    int despo(const char *mate) const
    {
        return f.vehicleValue(QLatin1String(mate), QStringLiteral("despo")).toInt();
    }

    roadtest::Fixture f;
};

// One defect each: V1 out with no contract; V3 available while 26/00003 holds it; V4 held by
// two open contracts; 26/00005 without date; 26/00006 back before it left; 26/00007 of a
// customer gone; 26/00008 on a vehicle gone; invoice 000/001 for two debtors. V5 and the
// rest are sound.
void TestFolderCheck::init()
{
    QVERIFY(f.setUp());
    QVERIFY(f.vehicle(QStringLiteral("V1"), 1000, false));
    QVERIFY(f.vehicle(QStringLiteral("V3"), 3000, true));
    QVERIFY(f.vehicle(QStringLiteral("V4"), 4000, false));
    QVERIFY(f.vehicle(QStringLiteral("V5"), 5000, true));
    // The doubled backslash in the source yields one, so the stored keys are P\0001 and S\0001.
    const QString p = QStringLiteral("P\\0001");
    const QString s = QStringLiteral("S\\0001");
    QVERIFY(f.client(p, QStringLiteral("BENALI"), QStringLiteral("SAMI")));
    QVERIFY(f.company(s, QStringLiteral("SONATRACH")));
    QVERIFY(f.contract(false, {QStringLiteral("26/00003"), QStringLiteral("V3"), p}));
    QVERIFY(f.contract(false, {QStringLiteral("26/00041"), QStringLiteral("V4"), p}));
    // The second contract on V4 is a company one, so the two open contracts sit on different sides
    // and the check must still count both against the one vehicle.
    QVERIFY(f.contract(true, {QStringLiteral("26/00042"), QStringLiteral("V4"), s}));
    roadtest::Contract undated{QStringLiteral("26/00005"), QStringLiteral("V5"), p, 100, 200};
    // An empty signedOn leaves 26/00005 with no signing date.
    undated.signedOn = QString();
    QVERIFY(f.contract(false, undated));
    QVERIFY(f.contract(false, {QStringLiteral("26/00006"), QStringLiteral("V5"), p, 100, 200}));
    // jou_fin is rewritten with SQL after the fixture has inserted 26/00006, which gives the row
    // an end date the fixture would not have written itself.
    QVERIFY(f.file->exec(QStringLiteral(
        "UPDATE CONTRAT_CLI SET jou_fin = '2026-04-28 00:00:00' WHERE cod_cont = '26/00006'")));
    // P\0009 is never created, so 26/00007 points at no customer.
    QVERIFY(f.contract(false, {QStringLiteral("26/00007"), QStringLiteral("V5"),
                               QStringLiteral("P\\0009"), 100, 200}));
    // No vehicle GONE is ever created.
    QVERIFY(f.contract(false, {QStringLiteral("26/00008"), QStringLiteral("GONE"), p, 100, 200}));
    // Two invoice rows share number 000/001 under different cod_soc. The finding's subject joins
    // the number with date_fac as dd/MM/yyyy, which gives 000/001 01/06/2026.
    for (const QString &debtor : {p, s})
        QVERIFY(f.file->insert(QStringLiteral("Facture"),
                               {{QStringLiteral("cod_fac"), QStringLiteral("000/001")},
                                {QStringLiteral("date_fac"), QStringLiteral("2026-06-01 00:00:00")},
                                {QStringLiteral("cod_soc"), debtor},
                                {QStringLiteral("mate"), QStringLiteral("V5")}}));
    // 000/002 has a single debtor and is not reported; otherwise the total would not be 8.
    QVERIFY(f.file->insert(QStringLiteral("Facture"),
                           {{QStringLiteral("cod_fac"), QStringLiteral("000/002")},
                            {QStringLiteral("date_fac"), QStringLiteral("2026-06-01 00:00:00")},
                            {QStringLiteral("cod_soc"), p}}));
    QVERIFY(f.openBase());
}

void TestFolderCheck::findsEachDefect_data()
{
    QTest::addColumn<Finding::Kind>("kind");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("repairable");
    QTest::newRow("out without contract") << Finding::OutWithoutContract << "V1" << true;
    QTest::newRow("available but held") << Finding::AvailableButHeld << "V3" << true;
    QTest::newRow("two open contracts") << Finding::TwoOpenContracts << "V4" << false;
    QTest::newRow("without date") << Finding::ContractWithoutDate << "26/00005" << false;
    QTest::newRow("dates out of order") << Finding::DatesOutOfOrder << "26/00006" << false;
    QTest::newRow("customer gone") << Finding::MissingCustomer << "26/00007" << false;
    QTest::newRow("vehicle gone") << Finding::MissingVehicle << "26/00008" << false;
    QTest::newRow("two debtors") << Finding::InvoiceTwoDebtors << "000/001 01/06/2026" << false;
}

void TestFolderCheck::findsEachDefect()
{
    QFETCH(Finding::Kind, kind);
    QFETCH(QString, subject);
    QFETCH(bool, repairable);
    QList<Finding> ofKind;
    // Each row asks for exactly one finding of its kind, so a defect reported twice fails here
    // even if the total count still matched.
    for (const Finding &x : check())
        if (x.kind == kind)
            ofKind << x;
    QCOMPARE(ofKind.size(), 1);
    QCOMPARE(ofKind.first().subject, subject);
    QCOMPARE(ofKind.first().repairable, repairable);
    QVERIFY(!ofKind.first().detail.isEmpty());
}

void TestFolderCheck::repairsWhatHasOneRepair()
{
    // There are eight findings, one per defect. Only V1's and V3's have a single repair, so
    // repairFolder reports 2 repairs.
    QCOMPARE(check().size(), 8);
    QString error;
    QCOMPARE(rental::repairFolder(f.base.get(), &error), 2);
    QCOMPARE(despo("V1"), 1);
    QCOMPARE(despo("V3"), 0);
    // V4 stays out and V5 stays available, because two open contracts and the contract defects
    // carry no repair.
    QCOMPARE(despo("V4"), 0);
    QCOMPARE(despo("V5"), 1);
    // The shared vehicle data set reads the repair.
    const int pos = f.base->vehicule->find(QStringLiteral("mate"), QStringLiteral("V3"));
    QCOMPARE(f.base->vehicule->valueAt(pos, QStringLiteral("despo")).toBool(), false);
    const QList<Finding> left = check();
    QCOMPARE(left.size(), 6);
    for (const Finding &x : left)
        QVERIFY(!x.repairable);
    // Nothing more to repair.
    QCOMPARE(rental::repairFolder(f.base.get(), &error), 0);
}

void TestFolderCheck::windowListsAndRepairs()
{
    // The window runs the check when it is built. Its grid holds the same 8 findings, and the
    // summary label counts them along with the repairable ones.
    rental::FolderCheckWindow w(f.base.get());
    QCOMPARE(w.objectName(), QStringLiteral("VerifDossier"));
    auto *grid = w.findChild<widgets::DataGrid *>(QStringLiteral("cxGrid1"));
    QVERIFY(grid);
    QCOMPARE(grid->visibleRowCount(), 8);
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Resume"))->text(),
             QStringLiteral("Anomalies trouvées : 8, dont réparables : 2."));
    auto *repair = w.findChild<QPushButton *>(QStringLiteral("Reparer"));
    // The first click is answered no, so nothing changes and V1 keeps despo 0.
    f.prompts.answers = {false};
    repair->click();
    QCOMPARE(despo("V1"), 0);
    f.prompts.answers = {true};
    repair->click();
    // The confirmation names the count of 2. It is second to last because the window shows one
    // more prompt after repairing.
    QVERIFY(f.prompts.asked.at(f.prompts.asked.size() - 2).text.contains(QStringLiteral("2")));
    QCOMPARE(despo("V1"), 1);
    QCOMPARE(despo("V3"), 0);
    // The grid is refilled after the repair and drops to the 6 unrepairable findings. The button
    // goes off because nothing repairable remains.
    QCOMPARE(grid->visibleRowCount(), 6);
    QVERIFY(!repair->isEnabled());
    // The list leaves the program as every grid does.
    const QString csv = f.dir->filePath(QStringLiteral("verification.csv"));
    // The file dialog answers with this path. The exported CSV carries the Anomalie heading and
    // the subjects.
    f.prompts.files = {csv};
    w.findChild<QPushButton *>(QStringLiteral("Exporter"))->click();
    QFile out(csv);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    QVERIFY2(text.contains(QStringLiteral("26/00008")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Anomalie")));
}

void TestFolderCheck::printsInBothLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::newRow("FR") << "FR"
                        << "Anomalie";
    QTest::newRow("AR") << "AR"
                        << "الخلل";
}

void TestFolderCheck::printsInBothLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, heading);
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), language);
    QStringList texts;
    // The handler receives the report that would go to preview, and collects every element's text
    // from every page.
    reports::setPreviewHandler([&](const reports::PreparedReport &r) {
        for (const reports::PreparedPage &page : r.pages)
            for (const reports::PreparedElement &e : page.elements)
                texts << e.text;
    });
    rental::FolderCheckWindow w(f.base.get());
    w.findChild<QPushButton *>(QStringLiteral("Imprimer"))->click();
    // The handler is cleared right after the click, because it captures the local texts and must
    // not outlive them.
    reports::setPreviewHandler({});
    // No prompt means the print went through with no message. On failure, the messages shown
    // become the failure text.
    QVERIFY2(f.prompts.asked.isEmpty(), qPrintable(f.prompts.texts().join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(heading), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("26/00008")));
    QVERIFY(texts.contains(QStringLiteral("000/001 01/06/2026")));
}

QTEST_MAIN(TestFolderCheck)
#include "tst_foldercheck.moc"
