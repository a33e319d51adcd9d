#pragma once
// Read-only list over a data set: a filter row above the columns whose conditions apply as the
// user types, footer counts and sums with display formats, and optional row colours. The grid
// follows the data set's cursor and moves it when the user picks a row.

#include "data/dataset.h"
#include "data/datasetmodel.h"

#include <QColor>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QWidget>
#include <functional>

class QTableView;
class QLineEdit;
class QLabel;
class QHBoxLayout;
class QAction;

namespace widgets {

struct ExportTable;

struct GridColumn
{
    enum class Footer { None, Count, Sum };
    QString field;
    QString caption;
    Footer footer = Footer::None;
    QString footerFormat; // "00", "0.00", "#,##0.00"; a prefix may stand before it in footerPrefix
    QString footerPrefix;
    int width = 0;
};

class FilterRowProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setColumnFilter(int column, const QString &text);
    QString columnFilter(int column) const { return m_filters.value(column); }
    bool hasFilters() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QHash<int, QString> m_filters;
};

class DataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;
    void setDataSet(data::DataSet *dataSet, const QList<GridColumn> &columns);
    void setFilterRowVisible(bool visible);
    void setRowColor(std::function<QColor(int pos)> color);
    void setColumnCaptions(const QStringList &captions);
    data::DataSetModel *model() const { return m_model; }

    QTableView *view() const { return m_view; }
    QLineEdit *filterEdit(int column) const { return m_filterEdits.value(column); }
    QString footerText(int column) const;
    // The rows and columns as shown (filter row applied, columns in their shown order), with
    // the captions of the interface language.
    struct ExportTable exportTable() const;
    // Asks for a file name and writes the list there; false when cancelled or failed (the
    // failure is told).
    bool exportToFile(bool excel);
    int visibleRowCount() const;
    // Data-set position of a visible grid row, -1 when out of range.
    int positionOfRow(int gridRow) const;
    void selectPosition(int pos);
    // Sorting by a header click; -1 gives back the data set's order. The current row stays
    // the row the user highlighted.
    void sortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);
    int sortColumn() const;
    // True when the row at this data-set position passes the filter row.
    bool isPositionVisible(int pos) const;
    // The data-set position of the row a command acts on: the current row when the list shows
    // it, -1 when the list shows no row (the filter row left none) or the current row is
    // filtered out. Commands of a list act on this row only, never on one the user cannot see.
    int actedPosition() const;

signals:
    void rowActivated(int pos);
    // The filter row changed which rows are shown (and maybe the row acted on).
    void shownRowsChanged();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void syncFromDataSet();
    void enableSorting();
    void addFindShortcut();
    void updateFooter();
    int columnWidth(const GridColumn &column) const;
    void layoutStrips();
    void onGridRowChanged();
    void showContextMenu(const QPoint &pos);

    data::DataSetModel *m_model;
    QList<GridColumn> m_columns;
    FilterRowProxy *m_proxy;
    QTableView *m_view;
    QWidget *m_filterStrip;
    QWidget *m_footerStrip;
    QList<QLineEdit *> m_filterEdits;
    QList<QLabel *> m_footerLabels;
    QHash<int, QString> m_footerValues;
    QAction *m_exportCsv;
    QAction *m_exportExcel;
    bool m_syncing = false;
};

} // namespace widgets
