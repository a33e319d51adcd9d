#pragma once
// An editable grid of lines over a data set (an invoice's lines, a pro-forma's lines): cells
// are typed in place and every finished cell posts its line. Enter walks the cells that take
// input and, past the last line, starts a new one on its first cell; Ctrl+Delete removes the
// current line without a question. A footer shows the sums of the columns that ask for one.

#include "core/money.h"
#include "data/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <functional>

class QLabel;

namespace widgets {

struct LineColumn
{
    enum class Kind {
        Text,
        Count,  // whole number; a fraction is rounded half away from zero
        Money,  // amount typed the local way, two decimals at most
        Choice, // picked from a list; `choose` writes the line
        Shown   // computed or looked up: shown, never focused
    };
    QString field;
    QString caption;
    Kind kind = Kind::Text;
    bool wholeUnits = false; // Money kept as whole numbers
    bool footerSum = false;
    int width = 0;
    // Choice: the entries (label, key), the field holding a line's key, and what choosing
    // does to the line.
    std::function<QList<QPair<QString, QVariant>>()> choices;
    QString keyField;
    std::function<bool(data::DataSet *set, const QVariant &key, QString *error)> choose;
};

class LineModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 1;
    explicit LineModel(QObject *parent = nullptr);
    void setDataSet(data::DataSet *set, const QList<LineColumn> &columns);
    data::DataSet *dataSet() const { return m_set; }
    const LineColumn &column(int c) const { return m_columns.at(c); }
    // The row being appended, not yet posted, or -1.
    int pendingRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Text for typed columns, the key for a choice. Posts the line; false after telling the
    // user when the value cannot be stored.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void linePosted();

private:
    void sync();
    QVariant cellValue(int row, int field) const;
    QPointer<data::DataSet> m_set;
    QList<LineColumn> m_columns;
    QList<int> m_fields;
    int m_rows = 0;
};

class LineView : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;
    // Moves to the next cell that takes input, starting a new line past the last one.
    void moveNext();
    void appendLine();
    // Rows of a list that only edits cells in place: no line is added or removed.
    void setLinesFixed(bool fixed) { m_fixed = fixed; }
    bool linesFixed() const { return m_fixed; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    LineModel *lineModel() const;
    int firstInputColumn() const;
    bool m_fixed = false;
};

class LineGrid : public QWidget
{
    Q_OBJECT
public:
    explicit LineGrid(QWidget *parent = nullptr);
    void setDataSet(data::DataSet *set, const QList<LineColumn> &columns);
    LineView *view() const { return m_view; }
    LineModel *model() const { return m_model; }
    // Starts a new line and puts the focus on its first cell.
    void appendLine();
    void removeCurrentLine();
    void setLinesFixed(bool fixed) { m_view->setLinesFixed(fixed); }
    // Sum of a footer column over the posted lines, and as shown.
    core::Money sum(int column) const;
    QString footerText(int column) const;

signals:
    void linePosted();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateFooter();
    LineModel *m_model;
    LineView *m_view;
    QWidget *m_footer;
    QList<QLabel *> m_footerLabels;
    QPoint m_keep{-1, -1};
};

} // namespace widgets
