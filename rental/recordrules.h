#pragma once
// The rules that keep the agency's records true whatever the order of actions, written once and
// called by the store functions inside their transaction:
// - a vehicle is out exactly when an open contract holds it, and one open contract at most
//   holds a vehicle;
// - a contract holds its date, departure, days, daily amount and starting mileage, its return
//   is not before its departure, and its days are whole.

#include "handoff.h"

#include "data/contractstate.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace rental {

// The vehicle's availability follows its open contracts: data::settleVehicle (contractstate.h).
using data::settleVehicle;
using data::vehicleHeldSql;

// The numbers of the open contracts, of either side, that hold the vehicle; the row
// `exceptRowId` of `exceptSide` left aside (the contract being changed).
bool openContractsOn(const QSqlDatabase &db, const QString &mate, QStringList *numbers,
                     QString *error, Side exceptSide = Side::Private, qint64 exceptRowId = -1);

// A contract's values as the store writes them (stored column names: dat_con, jou_deb,
// jou_fin, joure, mon_loc, kelo_dem). Empty when they may be stored, otherwise the message,
// naming the field; `field` receives the column at fault.
QString contractValuesFault(const QVariantMap &values, QString *field = nullptr);

} // namespace rental
