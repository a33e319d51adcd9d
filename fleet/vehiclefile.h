#pragma once
// The rules of the vehicle file that do not need its window: the check of a validity period,
// and the save of a vehicle whose registration may have changed, with every contract and
// running cost of the old registration pointed at the new one.

#include <QDate>
#include <QString>
#include <functional>

namespace data {
class Base;
class DataSet;
} // namespace data

namespace fleet {

// A period is acceptable when both ends are empty, or when its start is strictly earlier than
// its end, an empty date counting as earlier than every date: an empty start with an end
// passes; a start without an end, or equal ends, does not.
bool periodIsValid(const QDate &from, const QDate &to);

// Points the rows of `set` whose `column` holds exactly `oldValue` (case included) at
// `newValue`, row by row through the data set, whatever its filter; the filter and the current
// row are kept.
bool repointRows(data::DataSet *set, const QString &column, const QString &oldValue,
                 const QString &newValue, QString *error);

// Registrations are told apart without regard to blanks around them or to case: "16-123 ab "
// is "16-123 AB".
bool sameRegistration(const QString &a, const QString &b);
// How many stored vehicles have this registration, in that sense.
int registrationCount(const data::DataSet &vehicles, const QString &mate);

// Posts the pending row of `base->vehicule` and, when the registration changed from `oldMate`
// (change mode; empty for a new vehicle), re-points the private and company contracts and the
// running costs, all in one transaction: on an error nothing is written and the data sets that
// took part are read again from the file. Invoice lines, pro-forma lines and reservations keep the
// old value. The registration is stored trimmed and refused when another vehicle has it; the
// vehicle's availability is set by its open contracts (a new vehicle is available).
bool saveVehicle(data::Base *base, const QString &oldMate, QString *error);

// What a vehicle's deletion leaves behind that the user must hear of first (the planning's
// reservations still to come, one line each); empty when nothing. The planning fills it in when
// it registers its commands; unset, nothing is asked.
using DeletionNotice = std::function<QString(data::Base *base, const QString &mate)>;
DeletionNotice &deletionNotice();
// Deletes the stored vehicle with this row id; refused while an open contract holds it. Its
// closed contracts, costs and invoice lines keep its registration.
bool deleteVehicle(data::Base *base, qint64 rowId, QString *error);

} // namespace fleet
