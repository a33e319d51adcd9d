#pragma once
// What the planning adds to the contract road: whether a vehicle is free over a contract's
// days. The planning sits above this library, so it fills the hook in when it registers its
// commands; while it is not set every vehicle is free, as before the planning existed.

#include "handoff.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>

namespace data {
class Base;
}

namespace rental {

struct BookingRequest
{
    QString mate;   // empty: every vehicle
    QDate from, to; // the days [from, to): departure day up to the return day, excluded
    QDate today;
    Side side = Side::Private;
    QString exceptContract;       // the contract being changed
    qint64 exceptReservation = 0; // the reservation being turned into this contract
};

// For each vehicle kept over those days, what keeps it (one line each); a free vehicle is not
// in the answer. A failed reading answers for the asked vehicle (or "") with the error, so
// nothing is taken for free that was not read.
using VehicleHolders = std::function<QHash<QString, QString>(data::Base *, const BookingRequest &)>;
VehicleHolders &vehicleHolders();
// The hook's answer, empty while it is not set.
QHash<QString, QString> holdersOf(data::Base *base, const BookingRequest &request);

// A new contract made from a reservation: the opening dialog comes up with these, and saving
// the contract removes the reservation in the same transaction.
struct Reserved
{
    qint64 reservation = 0; // row id in `reservation`
    QString mate;
    QDate from, to;
};

} // namespace rental
