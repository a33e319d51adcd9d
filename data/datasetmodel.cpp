/*
 * Adapts a DataSet to a flat Qt table. setDataSet maps each requested column to a field index
 * once, and data() then reads cells through that index by row. The data set's reset and rowChanged
 * signals are forwarded as a model reset and as dataChanged, so attached views refresh without
 * polling. Cell background comes from an optional per-row color callback.
 */
#include "datasetmodel.h"

namespace data {

DataSetModel::DataSetModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

DataSetModel::DataSetModel(DataSet *dataSet, const QList<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent)
{
    setDataSet(dataSet, columns);
}

void DataSetModel::setDataSet(DataSet *dataSet, const QList<Column> &columns)
{
    // The reset brackets the swap so views drop their indexes before the old data set and column
    // map are replaced.
    beginResetModel();
    // Dropping the old data set's connections keeps its signals from resetting or repainting this
    // model after it has moved on.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_columns = columns;
    m_fieldIndex.clear();
    for (const Column &c : columns)
        m_fieldIndex << (dataSet ? dataSet->fieldIndex(c.field) : -1);
    if (dataSet) {
        connect(dataSet, &DataSet::reset, this, [this] {
            beginResetModel();
            endResetModel();
        });
        connect(dataSet, &DataSet::rowChanged, this, [this](int pos) {
            // Positions outside the current row count are ignored rather than turned into indexes.
            if (pos >= 0 && pos < rowCount())
                emit dataChanged(index(pos, 0), index(pos, columnCount() - 1));
        });
    }
    endResetModel();
}

void DataSetModel::setCaptions(const QStringList &captions)
{
    for (int i = 0; i < captions.size() && i < m_columns.size(); ++i)
        m_columns[i].caption = captions.at(i);
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // A closed data set shows no rows even while it is still attached.
    if (parent.isValid() || !m_dataSet || !m_dataSet->isOpen())
        return 0;
    return m_dataSet->recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataSet)
        return QVariant();
    const int field = m_fieldIndex.value(index.column(), -1);
    if (field < 0)
        return QVariant();
    // Display, edit and tooltip roles all return the formatted text; only ValueRole returns the
    // stored value.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_dataSet->displayTextAt(index.row(), field);
    if (role == ValueRole)
        return m_dataSet->valueAt(index.row(), field);
    if (role == Qt::ToolTipRole)
        return m_dataSet->displayTextAt(index.row(), field);
    if (role == Qt::BackgroundRole && m_rowColor) {
        const QColor c = m_rowColor(index.row());
        // An invalid color from the callback leaves the view's default background.
        if (c.isValid())
            return c;
    }
    return QVariant();
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < m_columns.size())
        return m_columns.at(section).caption;
    return QVariant();
}

} // namespace data
