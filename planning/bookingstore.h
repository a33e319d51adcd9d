#pragma once
// The planning's data road: the bookings read from the file over a span of days, the save and
// cancel of a reservation (each one transaction that checks the vehicle is free first), and
// the answer to "what keeps this vehicle over these days" that the contract road asks.

#include "bookings.h"

#include "rental/bookinghooks.h"

#include <QHash>
#include <QSqlDatabase>

namespace data {
class Base;
}

namespace planning {

// The contracts of both sides and the reservations that touch the days [from, to), for one
// vehicle or (mate empty) every vehicle, each with its customer's name. An open contract whose
// return day has passed touches every day up to today.
bool readBookings(const QSqlDatabase &db, const QDate &from, const QDate &to, const QDate &today,
                  QList<Booking> *out, QString *error, const QString &mate = QString());

// The answer of the contract road's hook (rental::vehicleHolders).
QHash<QString, QString> holders(data::Base *base, const rental::BookingRequest &request);

struct Reservation
{
    qint64 rowId = 0; // 0 for a new one
    QString mate;
    QString customer;
    QDate from, to;
    QString observation;
};
bool readReservation(const data::Base *base, qint64 rowId, Reservation *out);

// Checks a reservation before it is written: vehicle and customer known, the end after the
// start, and no other booking holding the vehicle over its days (the message names them).
// Runs on the connection as it is, so inside a transaction it sees what the transaction wrote.
bool checkReservation(data::Base *base, const Reservation &r, const QDate &today, QString *error);

// Posts the reservation being entered in the shared data set (base->reservation, in insert or
// edit state) after checkReservation, in one transaction. On a refusal the entry stays open.
bool postReservation(data::Base *base, const QDate &today, QString *error);
// Writes a reservation (new when rowId is 0) through the shared data set, as postReservation.
bool saveReservation(data::Base *base, const Reservation &r, const QDate &today, QString *error,
                     qint64 *rowId = nullptr);
bool cancelReservation(data::Base *base, qint64 rowId, QString *error);

// "The vehicle is not free from ... to ...:" and what holds it, one line each.
QString heldMessage(const QString &mate, const QDate &from, const QDate &to, const QString &lines);

// The reservations of a vehicle that end after today, in date order.
bool futureReservations(const QSqlDatabase &db, const QString &mate, const QDate &today,
                        QList<Booking> *out, QString *error);

} // namespace planning
