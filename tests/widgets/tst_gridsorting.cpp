// Lists sort by a header click on the cells' values (amounts and dates as such), and the row
// the user highlighted stays the current row of the list and of its data set.

#include "window_fixture.h"

#include "widgets/datagrid.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

class TestGridSorting : public QObject
{
    Q_OBJECT

private slots:
    // Texts sort as a French reader expects: "électricité" among the e's.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init();
    void cleanup() { fx.tearDown(); }
    void sortsOnValues_data();
    void sortsOnValues();
    void keepsTheHighlightedRow();

private:
    // NUM_CHA of the rows in the order shown.
    QList<int> shownOrder(widgets::DataGrid &grid) const;
    void clickHeader(widgets::DataGrid &grid, int column) const;

    testwin::WindowFixture fx;
};

void TestGridSorting::init()
{
    QVERIFY(fx.setUp());
    // Chosen so that text order and value order differ in every column.
    struct Row
    {
        int number;
        const char *kind;
        QDate date;
        double amount;
    };
    const Row rows[] = {{1, "loyer", QDate(2026, 1, 2), 9},
                        {2, "Assurance", QDate(2026, 2, 1), 10},
                        {3, "électricité", QDate(2025, 12, 31), 100},
                        {4, "eau", QDate(2026, 1, 10), 2.5}};
    for (const Row &r : rows)
        QVERIFY(fx.file().insert(QStringLiteral("Charge"), {{"NUM_CHA", r.number},
                                                            {"CHARGE", QString::fromUtf8(r.kind)},
                                                            {"DAT_charg", r.date},
                                                            {"MONTANT", r.amount}}));
    QVERIFY(fx.openBase());
}

QList<int> TestGridSorting::shownOrder(widgets::DataGrid &grid) const
{
    QList<int> order;
    for (int row = 0; row < grid.visibleRowCount(); ++row)
        order << fx.base()
                     ->Charge->valueAt(grid.positionOfRow(row), QStringLiteral("NUM_CHA"))
                     .toInt();
    return order;
}

void TestGridSorting::clickHeader(widgets::DataGrid &grid, int column) const
{
    QHeaderView *header = grid.view()->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

void TestGridSorting::sortsOnValues_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("amounts as numbers") << 3 << 1 << QList<int>{4, 1, 2, 3};
    QTest::newRow("amounts, second click reverses") << 3 << 2 << QList<int>{3, 2, 1, 4};
    QTest::newRow("dates as dates") << 2 << 1 << QList<int>{3, 1, 4, 2};
    QTest::newRow("texts without regard to case or accents") << 1 << 1 << QList<int>{2, 4, 3, 1};
    QTest::newRow("whole numbers") << 0 << 2 << QList<int>{4, 3, 2, 1};
}

void TestGridSorting::sortsOnValues()
{
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QList<int>, expected);

    widgets::DataGrid grid;
    grid.setDataSet(fx.base()->Charge, {{QStringLiteral("NUM_CHA"), QStringLiteral("N°")},
                                        {QStringLiteral("CHARGE"), QStringLiteral("Charge")},
                                        {QStringLiteral("DAT_charg"), QStringLiteral("Date")},
                                        {QStringLiteral("MONTANT"), QStringLiteral("Montant")}});
    QVERIFY(fx.show(&grid, QSize(800, 300)));
    // Until a header is clicked the list keeps the data set's order.
    QCOMPARE(shownOrder(grid), (QList<int>{1, 2, 3, 4}));
    for (int i = 0; i < clicks; ++i)
        clickHeader(grid, column);
    QCOMPARE(grid.sortColumn(), column);
    QCOMPARE(shownOrder(grid), expected);
}

void TestGridSorting::keepsTheHighlightedRow()
{
    widgets::DataGrid grid;
    grid.setDataSet(fx.base()->Charge, {{QStringLiteral("NUM_CHA"), QStringLiteral("N°")},
                                        {QStringLiteral("MONTANT"), QStringLiteral("Montant")}});
    QVERIFY(fx.show(&grid, QSize(600, 300)));
    data::DataSet *charges = fx.base()->Charge;
    testwin::clickRow(&grid, 1); // expense 2
    QCOMPARE(charges->value(QStringLiteral("NUM_CHA")).toInt(), 2);

    clickHeader(grid, 1);
    clickHeader(grid, 1); // amounts, largest first: 3, 2, 1, 4
    QCOMPARE(shownOrder(grid), (QList<int>{3, 2, 1, 4}));
    QCOMPARE(charges->value(QStringLiteral("NUM_CHA")).toInt(), 2);
    QCOMPARE(grid.view()->currentIndex().row(), 1);
    QCOMPARE(grid.positionOfRow(grid.view()->currentIndex().row()), charges->recNo());

    // A row picked in the sorted list is the row the data set moves to.
    testwin::clickRow(&grid, 0);
    QCOMPARE(charges->value(QStringLiteral("NUM_CHA")).toInt(), 3);
    // The cursor moved elsewhere (a search, a saved record) is shown where it sorts.
    charges->moveTo(grid.positionOfRow(3));
    QCOMPARE(grid.view()->currentIndex().row(), 3);
    QCOMPARE(charges->value(QStringLiteral("NUM_CHA")).toInt(), 4);
}

QTEST_MAIN(TestGridSorting)
#include "tst_gridsorting.moc"
