// The main window's commands come from the command table: the customer tiles open their files
// embedded, and each file's "Quitter" brings the dashboard back.

#include "window_fixture.h"

#include "app/mainwindow.h"
#include "widgets/shell.h"
#include "widgets/windowhost.h"

#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// Checks the main window's commands by driving its widgets. Most tests show a MainWindow on the
// fixture's opened base, click "Menu", then click a tile or side-menu button, and check what the
// window host holds and whether Panel3 and Panel5 are shown. The fixture is set up before every
// test and torn down after it, so no test sees another's windows. A file counts as embedded while
// host()->activeWindow() is non-null, and its cxButton6 must clear it. The side-menu order is read
// from a window built over a data::Base that was never opened.
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(fx.setUp()); }
    void cleanup() { fx.tearDown(); }

    void tileOpensFile_data();
    void tileOpensFile();
    void sideMenuInTheDesignOrder();
    void vehicleFileRemovesTheEmbeddedWindow();

private:
    testwin::WindowFixture fx;
};

// Each row pairs a tile's object name with the object name of the form it must embed;
// tileOpensFile runs once per row.
void TestCommands::tileOpensFile_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("form");
    QTest::newRow("Particulier") << "dxTileControl1Item1"
                                 << "TForm25";
    QTest::newRow("Entreprise") << "dxTileControl1Item7"
                                << "TForm26";
}

void TestCommands::tileOpensFile()
{
    QFETCH(QString, tile);
    QFETCH(QString, form);
    QVERIFY(fx.openBase());
    app::MainWindow w(fx.base());
    QVERIFY(fx.show(&w));
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Menu")), Qt::LeftButton);
    auto *button = w.findChild<QToolButton *>(tile);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget *opened = w.host()->activeWindow();
    QVERIFY(opened);
    QCOMPARE(opened->objectName(), form);
    // While a file is embedded both dashboard panels must be hidden; the last two checks require
    // the same panels to be shown again once cxButton6 is clicked.
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("Panel3"))->isVisible());
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("Panel5"))->isVisible());

    QTest::mouseClick(testwin::button(opened, "cxButton6"), Qt::LeftButton);
    // QTRY_VERIFY polls while events are processed, so the host may drop the window after the
    // click returns rather than during it.
    QTRY_VERIFY(!w.host()->activeWindow());
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("Panel3"))->isVisible());
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("Panel5"))->isVisible());
}

void TestCommands::sideMenuInTheDesignOrder()
{
    // The base is never opened, so the order checked here comes from building the window alone and
    // not from any data.
    data::Base base;
    app::MainWindow w(&base);
    QStringList names;
    const QWidget *side = w.findChild<QWidget *>(QStringLiteral("Panel1"));
    // FindDirectChildrenOnly keeps buttons nested deeper inside Panel1 out of the list, and the
    // list keeps the order in which findChildren returns the buttons.
    for (const QToolButton *b : side->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        names << b->objectName();
    QCOMPARE(names, (QStringList{"Panel1Item2", "Panel1Item7", "Panel1ItemPlanning",
                                 "Panel1ItemReservation", "Panel1Item8", "Panel1Item3",
                                 "Panel1Item16", "Panel1Item15", "Panel1Item18", "Panel1Item17",
                                 "Panel1Item9", "Panel1Item11", "Panel1Item19", "Panel1Item1",
                                 "Panel1Item4", "PanelSoldes", "Panel1Item5",
                                 // then the program's own: help and About
                                 "helpCommand", "Panel1Item20", "aboutCommand"}));
}

// The vehicle file opens in a modal window of its own, after the embedded client file has gone;
// its "Quitter" brings the dashboard back.
void TestCommands::vehicleFileRemovesTheEmbeddedWindow()
{
    QVERIFY(fx.openBase());
    app::MainWindow w(fx.base());
    QVERIFY(fx.show(&w));
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Menu")), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("dxTileControl1Item1")),
                      Qt::LeftButton);
    QVERIFY(w.host()->activeWindow());
    auto *item = w.findChild<QToolButton *>(QStringLiteral("Panel1Item7"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Informations des véhicules"));
    item->click();
    // Checked at once, without QTRY, so the embedded client file must already be gone when click()
    // returns, before the modal vehicle form is shown.
    QVERIFY(!w.host()->activeWindow());
    QWidget *vehicles = w.findChild<QWidget *>(QStringLiteral("TForm6"));
    QVERIFY(vehicles);
    QVERIFY(vehicles->isWindow());
    QVERIFY(vehicles->isModal());
    // QTRY because the modal form becomes visible only once the event loop runs.
    QTRY_VERIFY(vehicles->isVisible());
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("Panel3"))->isVisible());
    // QPointer becomes null when the form is deleted, so the test can wait for its destruction
    // without holding a dangling pointer.
    QPointer<QWidget> gone = vehicles;
    auto *timer = w.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    // Timer1 is stopped by hand, so finding it active at the end proves that closing the vehicle
    // file restarted it.
    timer->stop();
    QTest::mouseClick(testwin::button(vehicles, "cxButton6"), Qt::LeftButton);
    QTRY_VERIFY(!gone);
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("Panel3"))->isVisible());
    QVERIFY(timer->isActive()); // the alert block is counted again
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
