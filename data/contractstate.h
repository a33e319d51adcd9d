#pragma once
// When a stored contract is open (its vehicle not back), stated once for every folder that
// reads contracts: the rental road, the customer files that may not delete a customer on the
// road, and the check of a data folder.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace data {

// Open while the arrival mileage is 0 or empty (blank text in older files).
bool isOpenArrival(const QVariant &arrival);
// The same rule as SQL over the columns of `qualifier` ("c.") or unqualified.
QString openArrivalSql(const QString &qualifier = QString());

// True (SQL) when an open contract of either side holds the vehicle of `vehicule.mate`.
QString vehicleHeldSql();

// A vehicle is out exactly when an open contract holds it. Sets its availability so: every
// write that opens, closes, deletes or moves a contract, or saves a vehicle, calls it for each
// registration it touched, inside its transaction.
bool settleVehicle(const QSqlDatabase &db, const QString &mate, QString *error);

// The numbers of the open contracts, private then company, that hold the vehicle; the row
// `exceptRowId` of `exceptTable` left aside (a contract being changed).
bool openContractsOn(const QSqlDatabase &db, const QString &mate, QStringList *numbers,
                     QString *error, const QString &exceptTable = QString(),
                     qint64 exceptRowId = -1);

} // namespace data
