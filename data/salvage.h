#pragma once
// Salvage of a damaged data file. The file's pages are read directly, without SQLite, so that
// neither a damaged header, a damaged table list nor a damaged page in the middle of a table
// stops the reading: every table page that still holds together gives back its rows, and what
// could not be read is counted. The rows go into a new data file with the full schema. The
// damaged file is only read, never changed.

#include <QList>
#include <QString>

#include <functional>

namespace data {

struct SalvagedTable
{
    QString name;
    int saved = 0;      // rows written into the new file
    int lost = 0;       // rows known to be lost: cells of damaged pages that could not be read
    int incomplete = 0; // rows saved without a value that sat on a damaged overflow page
    int duplicates = 0; // rows found twice under the same key: the first is kept
    int badPages = 0;   // pages of the table that could not be read (their rows are not counted)
};

struct SalvageResult
{
    bool ok = false;
    QString error;
    QList<SalvagedTable> tables; // in the schema's order
    int unplacedRows = 0;        // rows found on pages no table could be told for
    QString report() const;      // one line per table, for the user
};

// Whether a file that SQLite does not take for a data file (its header damaged) still holds pages
// of one, so that a salvage is worth offering.
bool holdsDataPages(const QString &path);

// Reads `damaged` and writes what it still holds into `target` (which must not exist).
// `progress` is told the pages read so far and the file's page count; every loop is bounded by
// that count, so the salvage ends whatever the damage.
SalvageResult salvageDataFile(const QString &damaged, const QString &target,
                              const std::function<void(qint64, qint64)> &progress = {});

} // namespace data
