// The list of an entry window: filter boxes over their columns, whole names, a footer that
// says what it counts.

#include "window_fixture.h"

#include "widgets/datagrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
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
    QTest::addColumn<int>("width");
    QTest::newRow("French") << Qt::LeftToRight << 1000;
    QTest::newRow("Arabic") << Qt::RightToLeft << 1000;
    // Columns wider than the grid: the boxes must not be squeezed, and follow the scrolling.
    QTest::newRow("French, narrow") << Qt::LeftToRight << 360;
    QTest::newRow("Arabic, narrow") << Qt::RightToLeft << 360;
}

void TestDataGrid::layout()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, width);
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
    grid.setFixedWidth(width); // as a window's layout gives it, whatever the columns want
    QVERIFY(fx.show(&grid, QSize(width, 400)));

    QTableView *view = grid.view();
    const QFontMetrics fm(view->font());
    // Wide enough for 20 capitals; a longer name is cut in the list.
    QVERIFY2(view->columnWidth(1) >= fm.horizontalAdvance(QString(20, QLatin1Char('N'))),
             qPrintable(QString::number(view->columnWidth(1))));

    // Each filter box sits over its column, as wide as it; a column scrolled out of sight has
    // no box.
    QHeaderView *header = view->horizontalHeader();
    auto check = [&](const char *when) {
        int shown = 0;
        for (int c = 0; c < 3; ++c) {
            QLineEdit *filter = grid.filterEdit(c);
            const QRect cell = view->visualRect(view->model()->index(0, c));
            const bool inSight = cell.intersects(view->viewport()->rect());
            QCOMPARE(filter->isVisible(), inSight);
            if (!inSight)
                continue;
            ++shown;
            const int filterX = filter->mapTo(&grid, QPoint(0, 0)).x();
            const int sectionX = view->viewport()->mapTo(&grid, cell.topLeft()).x();
            QVERIFY2(qAbs(filterX - sectionX) <= 2,
                     qPrintable(QStringLiteral("%1, column %2: filter at %3, column at %4")
                                    .arg(QLatin1String(when))
                                    .arg(c)
                                    .arg(filterX)
                                    .arg(sectionX)));
            QCOMPARE(filter->width(), header->sectionSize(c));
        }
        QVERIFY(shown > 0);
    };
    check("opened");
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    check("scrolled");

    // The footer count has its caption; the value alone is still "01".
    QCOMPARE(grid.footerText(0), QStringLiteral("01"));
    auto *footer = grid.findChild<QLabel *>(QStringLiteral("footer_cod_cli"));
    QVERIFY(footer);
    QCOMPARE(footer->text(), QStringLiteral("Nombre : 01"));
}

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
