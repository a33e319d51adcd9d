#pragma once
// Writes whole rows into one table with a prepared INSERT, each value through the column's
// storage rule, as the program itself stores it. Used by the generators of data files.

#include "schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace data {

class RowWriter
{
public:
    // Rows hold the table's columns in schema order, or only `columns` in the order given.
    RowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns = {});

    bool isValid() const { return m_ok; }
    QString error() const { return m_error; }
    // Values are positional, one per column of the writer; a row may stop before the columns
    // added by later structure versions, which are then left empty.
    bool insert(const QVariantList &values);

private:
    const TableDef *m_def = nullptr;
    QList<int> m_columns; // positions in the table definition
    QSqlQuery m_query;
    bool m_ok = false;
    QString m_error;
};

} // namespace data
