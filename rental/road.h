#pragma once
// The rules that returns, deletes and the contract lists share, as plain functions over the data
// module: when a contract is open, what a return may write and by how much it moves the
// vehicle's counter, when a delete gives the vehicle back, and which contracts a period holds.

#include "handoff.h"
#include "moneyrules.h"

#include "data/schema.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class QSqlDatabase;

namespace data {
class Base;
class DataSet;
} // namespace data

namespace rental {

// The stored contracts of one side: table, customer column, and the shared data set.
QString contractTable(Side side);
QString holderColumn(Side side);
data::DataSet *contractSet(data::Base *base, Side side);

// A contract is open (its vehicle not back) while its arrival mileage is 0 or empty.
bool isOpenContract(const QVariant &arrival);
// The same rule as SQL, over the columns of `qualifier` ("CONTRAT_CLI.") or unqualified.
QString openContractSql(const QString &qualifier = QString());

// What the return dialog hands in.
struct ReturnEntry
{
    QString number;       // cod_cont typed in the dialog
    double departure = 0; // the dialog's departure mileage (may correct the stored one)
    double arrival = 0;
    double fuel = 0; // up to two decimals; the column keeps whole litres
    qint64 late = 0; // mont_rota
    // The deposit given back and kept, written with the return when the dialog settles it.
    std::optional<DepositSettlement> deposit;
};

enum class ReturnRefusal {
    None,
    NoArrival,      // arrival 0 or below
    BelowDeparture, // would take distance off the vehicle's counter
    UnknownNumber,  // no stored contract has the typed number
    Failed          // the data file refused a write
};

// The checks that need no data file.
ReturnRefusal checkReturn(const ReturnEntry &entry);
// How far the vehicle's counter moves: the whole distance for a first return, only the change
// of the arrival mileage when the contract already holds one (a repeated or corrected return).
double counterChange(const ReturnEntry &entry, const QVariant &storedArrival);

struct ReturnOutcome
{
    ReturnRefusal refusal = ReturnRefusal::None;
    QString mate;      // the vehicle of the returned contract
    double change = 0; // added to its c_kelo_act
    QString error;     // the engine's text when a write failed
};

// Writes the return: arrival, fuel and late amount into the contract with the typed number,
// the counter change and availability into that contract's vehicle, in one transaction. The
// contract and vehicle data sets read the file again after the commit.
ReturnOutcome recordReturn(data::Base *base, Side side, const ReturnEntry &entry);

struct DeleteOutcome
{
    bool deleted = false;      // false also when the row was no longer there
    bool vehicleFreed = false; // despo set to true
    QString mate;
    QString error;
};

// True when the vehicle is out on a contract of either side, the row `exceptRowId` of
// `exceptSide` left aside.
bool hasOpenContract(const QSqlDatabase &db, const QString &mate, QString *error,
                     Side exceptSide = Side::Private, qint64 exceptRowId = -1);

// Deletes the stored contract with this row id. Its vehicle becomes available only when the
// contract was still open and no other open contract holds the vehicle: deleting an old,
// returned contract never frees a vehicle that is out again. One transaction.
DeleteOutcome deleteContract(data::Base *base, Side side, qint64 rowId);

// A query over the contracts of one side joined with their customer and vehicle, and the
// columns it gives after the contract's row id: every contract column, then the named columns
// of the customer and of the vehicle. A column present in two of the tables carries its table's
// name ("contrat_cli.mate", "vehicule.mate"). A contract whose customer or vehicle is gone is
// not listed.
struct JoinedQuery
{
    QString sql;
    QList<data::ColumnDef> columns;
};
JoinedQuery joinedContracts(Side side, const QStringList &partyColumns,
                            const QStringList &vehicleColumns, const QString &condition,
                            const QString &orderBy);

// The condition of the period lists over the contract date dat_con, both days included
// whatever the time of day; `oneVehicle` adds the vehicle (:p).
QString periodCondition(Side side, bool oneVehicle);
QVariantMap periodBinds(const QDate &from, const QDate &to, const QString &mate = QString());

} // namespace rental
