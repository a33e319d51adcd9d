/*
 * Builds in-memory data sets from the schema's column lists and moves rows into and out of them as
 * name-to-value maps. tableColumns gives the columns for memoryTable, appendRow fills the new set
 * one row at a time, and visibleRows reads any set back as maps.
 */
#include "reportrows.h"

#include "data/schema.h"

namespace costs {

QList<data::ColumnDef> tableColumns(const QString &table, const QHash<QString, QString> &renames)
{
    QList<data::ColumnDef> columns;
    // An unknown table gives an empty column list rather than an error.
    if (const data::TableDef *t = data::findTable(table)) {
        columns = t->columns;
        for (data::ColumnDef &c : columns)
            c.name = renames.value(c.name, c.name);
    }
    return columns;
}

data::DataSet *memoryTable(const QString &name, const QList<data::ColumnDef> &columns,
                           QObject *parent)
{
    auto *set = new data::DataSet(name, parent);
    set->setMemoryFields(columns);
    set->open(QSqlDatabase());
    return set;
}

void appendRow(data::DataSet *set, const QVariantMap &values)
{
    set->append();
    // A null value is skipped, so its field stays empty. A key the set lacks (fieldIndex below 0)
    // is dropped.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (set->fieldIndex(it.key()) >= 0 && !it.value().isNull())
            set->setValue(it.key(), it.value());
    set->post();
}

QList<QVariantMap> visibleRows(const data::DataSet &from)
{
    QList<QVariantMap> rows;
    // recordCount and valueAt walk only the rows the set currently shows, so a filter on `from`
    // limits the result.
    for (int pos = 0, n = from.recordCount(); pos < n; ++pos) {
        QVariantMap row;
        for (int f = 0; f < from.fieldCount(); ++f)
            row.insert(from.field(f).name, from.valueAt(pos, f));
        rows << row;
    }
    return rows;
}

} // namespace costs
