#pragma once
// The sixteen tables of a data file: names, column order and types. The column order is the
// field order of the shared data sets, and windows that store a whole row positionally rely on it.

#include <QList>
#include <QString>
#include <QStringList>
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

// The structure's version, kept in the file's `PRAGMA user_version` (0 reads as 1: every file
// written before the version was kept). Tables and columns added after version 1 carry the version
// that added them; opening an older file adds them (upgradeSchema), so older files keep opening.
// A file of a newer version than this program's is refused rather than written by a program that
// does not know its rules.
constexpr int kSchemaVersion = 2;

struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;  // characters, for Text only
    int since = 1; // the structure version that added the column
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    int since = 1;                            // the structure version that added the table
    int indexOf(const QString &column) const; // case-insensitive, -1 if absent
};

// An index the program keeps on a table: created with the table, and added to older files.
struct IndexDef
{
    QString name;
    QString table;
    QStringList columns;
};

const QList<TableDef> &schemaTables();
const QList<IndexDef> &schemaIndexes();
const TableDef *findTable(const QString &name); // case-insensitive

// Declared SQL type written into the data file for a column type ("VARCHAR(15)", "CURRENCY"...).
QString sqlTypeName(const ColumnDef &column);
// Base type read back from a declared SQL type; nullopt-like false when the text names none of
// ours.
bool baseTypeFromSql(const QString &declared, ColumnType *type);
QString typeLabel(ColumnType type);

// True when the first bytes of a file are those of a data file (an SQLite 3 database).
bool isDataFileHeader(const QByteArray &firstBytes);

// Creates every table and index in an empty database and stamps the structure version. Returns
// false with a message on failure.
bool createSchema(QSqlDatabase &db, QString *error);

// The structure version stamped in a file (1 for files that predate the stamp), -1 when unreadable.
int fileSchemaVersion(const QSqlDatabase &db);

// Checks that every table and column exists with its base type; tables and columns added after
// version 1 may be missing (upgradeSchema adds them). The message names the table and the column
// at fault, or says that the file comes from a newer version of the program.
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
// come back. The same transaction adds the tables, columns and indexes of later versions that
// the file lacks, and stamps kSchemaVersion. Returns false with a message, the file unchanged, on
// failure.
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
