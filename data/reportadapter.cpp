#include "reportadapter.h"

namespace data {

int DataSetReport::rowCount() const
{
    if (!m_dataSet->isOpen())
        return 0;
    // A row being inserted is printed after the stored ones.
    return m_dataSet->recordCount() + (m_dataSet->state() == DataSet::Insert ? 1 : 0);
}

QVariant DataSetReport::value(int row, int column) const
{
    // A row being edited or inserted shows in the report as it stands in the window.
    if (m_dataSet->state() == DataSet::Edit && row == m_dataSet->recNo())
        return m_dataSet->value(column);
    if (m_dataSet->state() == DataSet::Insert && row == m_dataSet->recordCount())
        return m_dataSet->value(column);
    return m_dataSet->valueAt(row, column);
}

} // namespace data
