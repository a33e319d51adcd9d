#pragma once
// The contract's data road: the work row the opening dialog prepares, the save that writes the
// contract and marks its vehicle out in one transaction, the open-contract check of a private
// customer, and the data a printed contract reads.

#include "contractrules.h"
#include "handoff.h"

#include <QVariantMap>
#include <memory>

namespace data {
class Base;
class DataSet;
} // namespace data

namespace reports {
class MemoryDataSet;
}

namespace rental {

// What differs between the private and the company road.
struct SideNames
{
    QString contractTable; // CONTRAT_CLI / contrat_soc
    QString customerTable; // client / Societe
    QString customerKey;   // cod_cli / cod_soc
    QString workDays;      // joure / jour: the work row's number of days
    QString workTotal;     // Tot_loc / tot_loc
    QString workObservation;
    QString templateName; // Contrat.fr3 / Contrat_soc.fr3
    QString reportName;   // Cont / Contrat
};
const SideNames &sideNames(Side side);
data::DataSet *contractsOf(data::Base *base, Side side);
data::DataSet *workOf(data::Base *base, Side side);

// Every contract number stored in the table, whatever the data set's filter.
QStringList storedNumbers(const data::DataSet *contracts);
bool isStoredNumber(const data::DataSet *contracts, const QString &number);

// The vehicles offered for a new contract: in service and at the agency. Registration and
// model, in the table's order.
QList<QPair<QString, QString>> offeredVehicles(const data::DataSet *vehicule);
// A stored row of a data set by exact value, filter or not, as name -> value; empty if none.
QVariantMap storedRow(const data::DataSet *set, const QString &field, const QVariant &value);

// A private customer's contract whose vehicle has not come back (arrival mileage 0 or empty),
// joined with its vehicle; empty when there is none.
bool findOpenContract(const data::Base *base, const QString &customerCode, QVariantMap *row,
                      QString *error);

// Empties the work table and leaves the new contract's one row in it.
struct Opening
{
    QString customerCode;
    QString mate;
    QDateTime departure, back;
    int days = 0;
    QDate today;
    qint64 reservation = 0; // the reservation this contract takes over, removed on saving
};
bool prepareWorkRow(data::Base *base, Side side, const Opening &opening, QString *error);
// The reservation the work row's new contract takes over (0: none).
qint64 workReservation(Side side);
// Copies a stored contract into the work table, to change it.
bool copyToWorkRow(data::Base *base, Side side, const QString &number, QString *error);

// Keeps the work row's days, return date and total in step (see contractrules.h): `changed`
// names the field the user just changed (jou_deb, jou_fin, the days field or mon_loc).
void followWorkRow(data::DataSet *work, Side side, const QString &changed);

// Writes the work row as the contract `number`. A new contract (changing false) is refused
// when the number is already stored; a changed one replaces its stored row, keeping the return
// data of a contract already returned and leaving its vehicle where it is. An open contract is
// refused when another booking holds its vehicle over its days (bookinghooks.h). The contract,
// the vehicle and the removal of the reservation it takes over are one transaction.
bool saveContract(data::Base *base, Side side, const QString &number, bool changing,
                  QString *error);

// The facts the agency's conditions look at, for the work row.
ConditionFacts conditionFacts(const data::Base *base, Side side);

// The printed contract's data: the contract joined with its customer and its vehicle, columns
// present in two tables named with their table ("contrat_cli.mate"); and its driver.
std::unique_ptr<reports::MemoryDataSet> contractReportData(const data::Base *base, Side side,
                                                           const QString &number, QString *error);
std::unique_ptr<reports::MemoryDataSet> driverReportData(const data::Base *base,
                                                         const QString &driverCode, QString *error);
// The script line that keeps one of the two driver blocks.
QString driverScript(Side side, bool withDriver);

} // namespace rental
