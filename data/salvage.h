#pragma once
// Salvage of a damaged data file: what SQLite's recovery can still read is written into a new
// data file with the full schema. The damaged file is never opened in place: the recovery works
// on a copy, so the damaged file stays exactly as it was.

#include <QList>
#include <QPair>
#include <QString>

namespace data {

struct SalvageResult
{
    bool ok = false;
    QString error;
    QList<QPair<QString, int>> rows; // table, rows salvaged, in the schema's order
    int unplacedRows = 0;            // rows the recovery could not tie to a table
    QString report() const;          // one line per table, for the user
};

// The sqlite3 command-line shell: beside the program first, then on the PATH. Empty when absent.
QString findSqliteShell(const QString &programFolder);

// Recovers `damaged` into `target` (which must not exist) with the shell's ".recover".
SalvageResult salvageDataFile(const QString &damaged, const QString &target,
                              const QString &sqliteShell);

} // namespace data
