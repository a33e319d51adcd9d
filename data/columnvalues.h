#pragma once
// A value on its way into and out of a column named by table and column, for statements of
// one's own: the column's storage rule (schema.h coerceValue / fromStorage) by name.

#include <QString>
#include <QVariant>

namespace data {

// The value as the column keeps it; unchanged when the column is unknown or the value cannot
// be stored (the statement then reports it).
QVariant storedValue(const QString &table, const QString &column, const QVariant &value);
// A stored value back in the column's Qt type (dates as QDateTime...).
QVariant readValue(const QString &table, const QString &column, const QVariant &stored);

} // namespace data
