#pragma once
// Customer codes: a prefix ("P\" for private customers, "S\" for companies) and a number of at
// least four digits. A new code is the first free one at or after N + 1, N being the number of
// customers, so gaps left below N + 1 by deleted customers are not reused.

#include <QSet>
#include <QString>

namespace data {
class DataSet;
}

namespace parties {

// The code for number n: prefix + n with at least four digits.
QString partyCode(const QString &prefix, int number);

// Allocates the next code. The column holds six characters, so the numbers stop at 9999: past
// that point the first free number from 1 is taken instead, and an empty string means every
// code is in use.
QString allocatePartyCode(const QString &prefix, int rowCount, const QSet<QString> &taken);

// The next code for a new row of `set`, whose codes are in `column`. Reads the rows the data set
// shows without moving its cursor.
QString nextPartyCode(const data::DataSet &set, const QString &column, const QString &prefix);

} // namespace parties
