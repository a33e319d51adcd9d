#pragma once
// The Qt model of one data set: rows are the data set's visible rows, columns are fields chosen
// by name. Grids, combo boxes and completers share it, so a row posted anywhere shows
// everywhere at once.

#include "dataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>

namespace data {

class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString caption;
    };
    // Qt::UserRole gives a cell's value rather than its display text.
    static constexpr int ValueRole = Qt::UserRole;

    explicit DataSetModel(QObject *parent = nullptr);
    DataSetModel(DataSet *dataSet, const QList<Column> &columns, QObject *parent = nullptr);
    void setDataSet(DataSet *dataSet, const QList<Column> &columns);
    DataSet *dataSet() const { return m_dataSet; }
    int fieldOf(int column) const { return m_fieldIndex.value(column, -1); }
    void setRowColor(std::function<QColor(int pos)> color) { m_rowColor = std::move(color); }
    void setCaptions(const QStringList &captions);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QPointer<DataSet> m_dataSet;
    QList<Column> m_columns;
    QList<int> m_fieldIndex;
    std::function<QColor(int)> m_rowColor;
};

} // namespace data
