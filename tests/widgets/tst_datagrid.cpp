// The list of an entry window: filter boxes over their columns, whole names, a footer that
// says what it counts.

#include "window_fixture.h"

#include "widgets/datagrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

class TestDataGrid : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(fx.setUp()); }
    void cleanup() { fx.tearDown(); }
    void layout_data();
    void layout();

private:
    testwin::WindowFixture fx;
};

void TestDataGrid::layout_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("French") << Qt::LeftToRight;
    QTest::newRow("Arabic") << Qt::RightToLeft;
}

void TestDataGrid::layout()
{
    QFETCH(Qt::LayoutDirection, direction);
    const QString longName = QStringLiteral("BOUMEDIENE ABDELKADER BENSALAH"); // 30 characters
    QVERIFY(
        fx.file().insert(QStringLiteral("client"), {{"cod_cli", "P\\0001"}, {"nom", longName}}));
    QVERIFY(fx.openBase());
    widgets::DataGrid grid;
    grid.setLayoutDirection(direction);
    grid.setDataSet(fx.base()->client, {{QStringLiteral("cod_cli"), QStringLiteral("Numéro Client"),
                                         widgets::GridColumn::Footer::Count},
                                        {QStringLiteral("nom"), QStringLiteral("Nom")},
                                        {QStringLiteral("prenom"), QStringLiteral("Prénom")}});
    QVERIFY(fx.show(&grid, QSize(1000, 400)));

    QTableView *view = grid.view();
    const QFontMetrics fm(view->font());
    QVERIFY2(view->columnWidth(1) > fm.horizontalAdvance(longName),
             qPrintable(QString::number(view->columnWidth(1))));

    // Each filter box sits over its column.
    QHeaderView *header = view->horizontalHeader();
    for (int c = 0; c < 3; ++c) {
        QLineEdit *filter = grid.filterEdit(c);
        const QPoint filterLeft = filter->mapTo(&grid, QPoint(0, 0));
        const QRect cell = view->visualRect(view->model()->index(0, c));
        const int sectionX = view->viewport()->mapTo(&grid, cell.topLeft()).x();
        QVERIFY2(qAbs(filterLeft.x() - sectionX) <= 2,
                 qPrintable(QStringLiteral("column %1: filter at %2, column at %3")
                                .arg(c)
                                .arg(filterLeft.x())
                                .arg(sectionX)));
        QCOMPARE(filter->width(), header->sectionSize(c));
    }

    // The footer count has its caption; the value alone is still "01".
    QCOMPARE(grid.footerText(0), QStringLiteral("01"));
    auto *footer = grid.findChild<QLabel *>(QStringLiteral("footer_cod_cli"));
    QVERIFY(footer);
    QCOMPARE(footer->text(), QStringLiteral("Nombre : 01"));
}

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
