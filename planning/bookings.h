#pragma once
// What keeps a vehicle over time, as plain rules: a reservation, or a contract (open, overdue or
// returned), each over whole days. Today's date is always passed in.
//
// The day rule: a booking runs from its first day up to its hand-back day, that day excluded
// (a contract's planned return, a reservation's end). The vehicle comes back in the morning of
// the hand-back day and may leave again that day, so a reservation ending the day a contract
// starts, or starting the day a contract ends, does not overlap it; one shared day more does.
// What is past does not count: a returned contract keeps nothing (its vehicle is back), an open
// contract whose return day has passed keeps its vehicle until today included, and two bookings
// overlap only over days from today on, so history never blocks a change.

#include "rental/handoff.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace planning {

enum class BookingKind { Reservation, OpenContract, OverdueContract, ReturnedContract };

struct Booking
{
    BookingKind kind = BookingKind::Reservation;
    QString mate;
    QDate from;       // first day
    QDate to;         // hand-back day
    QString customer; // cod_cli or cod_soc
    QString customerName;
    QString number; // contracts
    rental::Side side = rental::Side::Private;
    qint64 rowId = 0;  // the row in its table
    double amount = 0; // a contract's total
    QString observation;

    bool isContract() const { return kind != BookingKind::Reservation; }
};

// A contract's kind: returned once it holds an arrival mileage; an open one is overdue when its
// planned return day is before today.
BookingKind contractKind(bool open, const QDate &plannedReturn, const QDate &today);

// The days [first, end) a booking keeps its vehicle; empty for a returned contract.
struct Days
{
    QDate first, end;
    bool isEmpty() const { return !first.isValid() || !end.isValid() || first >= end; }
};
Days heldDays(const Booking &booking, const QDate &today);

// True when the booking keeps its vehicle on a day of [from, to) that is not before today.
bool holds(const Booking &booking, const QDate &from, const QDate &to, const QDate &today);
// The bookings that hold over [from, to) (one vehicle's bookings are passed in).
QList<Booking> conflicts(const QList<Booking> &bookings, const QDate &from, const QDate &to,
                         const QDate &today);

// A reservation or rental period: two dates, the end after the start.
bool isValidPeriod(const QDate &from, const QDate &to);

// "Réservation de MEZIANE AHMED du 12/03/2026 au 15/03/2026", "Contrat 26/00012 de ..."; in
// the interface language.
QString describe(const Booking &booking);

// The day of a stored date-time ("yyyy-MM-dd HH:mm:ss" text, or a date value); null if none.
QDate dayOf(const QVariant &stored);

// Customer codes of companies start with "S\"; every other code is a private customer's.
rental::Side sideOfCustomer(const QString &code);

} // namespace planning
