#pragma once
// Deleting a customer or a company: never while one of its contracts is open (its vehicle would
// stay out with no contract), and otherwise together with its closed contracts and its first
// reservation, in one transaction.

#include "contractactions.h"

#include <QSqlDatabase>
#include <QStringList>

namespace parties {

struct PartyContracts
{
    QStringList open; // numbers of the contracts whose vehicle is not back
    int closed = 0;
};

bool contractsOfParty(const QSqlDatabase &db, Party party, const QString &code, PartyContracts *out,
                      QString *error);

// The message that refuses the deletion, naming the open contracts; empty when there is none.
QString openContractsRefusal(Party party, const QStringList &open);
// The line the delete question adds when closed contracts go with the record; empty when none.
QString closedContractsNote(int closed);

// Deletes the customer (or company) with this code, its contracts and its first reservation.
// Refused, with the message above, when a contract of it is open; the check is made again
// inside the transaction.
bool deleteParty(data::Base *base, Party party, const QString &code, QString *error);

} // namespace parties
