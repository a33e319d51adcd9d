#pragma once
// Hands a data set to the report engine under a user name. Rows are the data set's visible
// rows (its filter applies), read when the report is built.

#include "dataset.h"
#include "reports/reportdata.h"

namespace data {

class DataSetReport : public reports::ReportDataSet
{
public:
    DataSetReport(const QString &userName, const DataSet *dataSet)
        : m_userName(userName)
        , m_dataSet(dataSet)
    {}
    QString userName() const override { return m_userName; }
    int columnCount() const override { return m_dataSet->fieldCount(); }
    QString columnName(int column) const override { return m_dataSet->field(column).name; }
    int rowCount() const override;
    QVariant value(int row, int column) const override;

private:
    QString m_userName;
    const DataSet *m_dataSet;
};

} // namespace data
