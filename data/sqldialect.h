#pragma once
// The few expressions of the engine's own SQL dialect that queries outside data/ need. Keep
// them here, so that moving the data to another engine touches one file.

#include <QString>

namespace data {

// Whole calendar days from the date named by the parameter `param` (":today", bound as
// yyyy-MM-dd) to the date held in `dateColumn` (stored as yyyy-MM-dd HH:mm:ss text): positive
// while the column's date lies ahead, NULL when the column is empty or not a date.
inline QString sqlDaysFrom(const QString &param, const QString &dateColumn)
{
    return QStringLiteral("CAST(julianday(date(%1)) - julianday(%2) AS INTEGER)")
        .arg(dateColumn, param);
}

} // namespace data
