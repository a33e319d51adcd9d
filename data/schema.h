#pragma once
// The sixteen tables of a data file: names, column order and types. The column order is the
// field order of the shared data sets, and windows that store a whole row positionally rely on it.

#include <QList>
#include <QString>
#include <QVariant>

class QSqlDatabase;

namespace data {

enum class ColumnType {
    Text,
    Long,
    Short,
    Double,
    Decimal,
    Currency,
    DateTime,
    YesNo,
    Memo,
    Picture
};

struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0; // characters, for Text only
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    int indexOf(const QString &column) const; // case-insensitive, -1 if absent
};

const QList<TableDef> &schemaTables();
const TableDef *findTable(const QString &name); // case-insensitive

// Declared SQL type written into the data file for a column type ("VARCHAR(15)", "CURRENCY"...).
QString sqlTypeName(const ColumnDef &column);
// Base type read back from a declared SQL type; nullopt-like false when the text names none of
// ours.
bool baseTypeFromSql(const QString &declared, ColumnType *type);
QString typeLabel(ColumnType type);

// True when the first bytes of a file are those of a data file (an SQLite 3 database).
bool isDataFileHeader(const QByteArray &firstBytes);

// Creates every table in an empty database. Returns false with a message on failure.
bool createSchema(QSqlDatabase &db, QString *error);

// Checks that every table and column exists with its base type. The message names the table and
// the column at fault.
bool checkSchema(QSqlDatabase &db, QString *error);
bool checkTable(QSqlDatabase &db, const TableDef &table, QString *error);

// SQLite's column affinity for a declared type, by SQLite's own rules.
enum class SqlAffinity { Integer, Text, Blob, Real, Numeric };
SqlAffinity affinityOf(const QString &declared);

// Files of the previous version declared memo, date and picture columns with types of numeric
// affinity (MEMO, DATETIME, LONGBINARY), under which SQLite turns text such as "0012" into the
// number 12. They are accepted, and upgradeSchema rebuilds each such table with our declared
// types in one transaction: every row (with its rowid), every other column, index and trigger
// is kept. Values already turned into numbers become their text ("12"); the lost zeros cannot
// come back. Returns false with a message, the file unchanged, on failure.
bool schemaNeedsUpgrade(QSqlDatabase &db);
bool upgradeSchema(QSqlDatabase &db, QString *error);

// Applies a column's storage rule to a value before it is written: text length, whole numbers
// for decimal(18,0), four decimals for currency, range of short and long. Returns false with a
// clear message (naming the table and column) when the value cannot be stored as it is.
bool coerceValue(const QString &table, const ColumnDef &column, const QVariant &in, QVariant *out,
                 QString *error);

// Converts a stored value back into the Qt type of the column (dates come back as QDateTime,
// yes/no as bool, pictures as QByteArray...).
QVariant fromStorage(ColumnType type, const QVariant &stored);

} // namespace data
