/*
 * Looks up the column by table and column name in the schema and applies its storage rule; when
 * the table or column is not found, or coercion fails, the value passes through unchanged.
 */
#include "columnvalues.h"

#include "schema.h"

namespace data {

QVariant storedValue(const QString &table, const QString &column, const QVariant &value)
{
    const TableDef *t = findTable(table);
    const int i = t ? t->indexOf(column) : -1;
    QVariant out;
    QString error;
    if (i < 0 || !coerceValue(t->name, t->columns.at(i), value, &out, &error))
        return value;
    return out;
}

QVariant readValue(const QString &table, const QString &column, const QVariant &stored)
{
    const TableDef *t = findTable(table);
    const int i = t ? t->indexOf(column) : -1;
    return i < 0 ? stored : fromStorage(t->columns.at(i).type, stored);
}

} // namespace data
