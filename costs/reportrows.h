#pragma once
// Rows handed to a template or shown in a list, copied into an in-memory data set: the report
// engine wants its rows sorted by the group they fall in, and the prints add fields (the
// period's bounds, a label) that no table holds.

#include "data/dataset.h"

#include <QVariantMap>

namespace costs {

// The columns of `table` as the schema declares them, renamed where `renames` says so.
QList<data::ColumnDef> tableColumns(const QString &table,
                                    const QHash<QString, QString> &renames = {});

// A memory data set with these columns, open and empty.
data::DataSet *memoryTable(const QString &name, const QList<data::ColumnDef> &columns,
                           QObject *parent);

// Appends one row; fields not named stay empty, names not in the set are ignored.
void appendRow(data::DataSet *set, const QVariantMap &values);

// The visible rows of `from` as maps of field name to value, in their order.
QList<QVariantMap> visibleRows(const data::DataSet &from);

} // namespace costs
