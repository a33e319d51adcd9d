/*
 * Builds and allocates party codes of the form prefix plus four digits, checked against the set of
 * codes already in use.
 */
#include "partycodes.h"

#include "data/dataset.h"

namespace parties {

QString partyCode(const QString &prefix, int number)
{
    return prefix + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

QString allocatePartyCode(const QString &prefix, int rowCount, const QSet<QString> &taken)
{
    constexpr int maxNumber = 9999;
    // Starts just past the row count: with 5 rows and P\0006 taken, the result is P\0007.
    for (int n = rowCount + 1; n <= maxNumber; ++n) {
        const QString code = partyCode(prefix, n);
        if (!taken.contains(code))
            return code;
    }
    // A code past 9999 would not fit the column; reuse a gap rather than cut the code.
    for (int n = 1; n <= qMin(rowCount, maxNumber); ++n) {
        const QString code = partyCode(prefix, n);
        if (!taken.contains(code))
            return code;
    }
    return QString();
}

QString nextPartyCode(const data::DataSet &set, const QString &column, const QString &prefix)
{
    const int field = set.fieldIndex(column);
    QSet<QString> taken;
    taken.reserve(set.recordCount());
    for (int pos = 0, n = set.recordCount(); pos < n; ++pos)
        taken.insert(set.valueAt(pos, field).toString());
    return allocatePartyCode(prefix, set.recordCount(), taken);
}

} // namespace parties
