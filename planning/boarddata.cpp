/*
 * Loads one window of planning data, then answers the board's filter queries over it. load
 * replaces all state: it reads every vehicle ordered by registration, then the bookings that
 * readBookings returns for the days from `first` up to `first + days`. The bookings are sorted by
 * start and each vehicle keeps the indexes of its own. rows, types, makes and isFree all read only
 * what the last load kept.
 */
#include "boarddata.h"

#include "bookingstore.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace planning {

bool BoardData::load(const QSqlDatabase &db, const QDate &first, int days, const QDate &today,
                     QString *error)
{
    // The old state is dropped before any read. If the vehicle query fails everything is empty; if
    // reading bookings fails, the vehicles are kept and no bookings are.
    m_first = first;
    m_days = days;
    m_today = today;
    m_vehicles.clear();
    m_bookings.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT mate, mode, type, choix FROM vehicule ORDER BY mate"))) {
        if (error)
            *error =
                QCoreApplication::translate("planning", "Lecture des véhicules impossible : %1")
                    .arg(q.lastError().text());
        return false;
    }
    QHash<QString, int> rowOf;
    while (q.next()) {
        BoardVehicle v;
        v.mate = q.value(0).toString();
        // Empty registrations are skipped, and for a duplicate only the first row is kept, so each
        // registration maps to exactly one row.
        if (v.mate.isEmpty() || rowOf.contains(v.mate))
            continue;
        v.mode = q.value(1).toString();
        v.type = q.value(2).toString();
        // The make is the first space-separated word of the model; an empty model gives an empty
        // make, which the filters then ignore.
        v.make = v.mode.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        v.inService = q.value(3).toBool();
        rowOf.insert(v.mate, int(m_vehicles.size()));
        m_vehicles.append(v);
    }
    QList<Booking> read;
    if (!readBookings(db, first, first.addDays(days), today, &read, error))
        return false;
    // Sorting by start puts each vehicle's list in start order, the order in which the board
    // paints the bars and hit-tests them in reverse; std::sort may leave bookings with the same
    // start in any order.
    std::sort(read.begin(), read.end(),
              [](const Booking &a, const Booking &b) { return a.from < b.from; });
    m_bookings.reserve(read.size());
    for (const Booking &b : std::as_const(read)) {
        const int row = rowOf.value(b.mate, -1);
        if (row < 0)
            continue; // a booking of a vehicle no longer in the file has no row to sit in
        // The index is taken before the append, so it is exactly the new booking's position.
        m_vehicles[row].bookings.append(int(m_bookings.size()));
        m_bookings.append(b);
    }
    return true;
}

namespace {

// The distinct non-empty values of one of the vehicles' texts, sorted: a filter's choices.
QStringList choices(const QVector<BoardVehicle> &vehicles, QString BoardVehicle::*member)
{
    // The pointer to a member chooses which of the vehicle's texts is collected.
    QSet<QString> seen;
    for (const BoardVehicle &v : vehicles)
        if (!(v.*member).isEmpty())
            seen.insert(v.*member);
    QStringList out(seen.cbegin(), seen.cend());
    out.sort();
    return out;
}

} // namespace

QStringList BoardData::types() const
{
    return choices(m_vehicles, &BoardVehicle::type);
}

QStringList BoardData::makes() const
{
    return choices(m_vehicles, &BoardVehicle::make);
}

bool BoardData::isFree(const BoardVehicle &v) const
{
    // A vehicle is free when none of its bookings holds it, by `holds`, at any point in the loaded
    // window.
    for (int i : v.bookings)
        if (holds(m_bookings.at(i), m_first, m_first.addDays(m_days), m_today))
            return false;
    return true;
}

QVector<int> BoardData::rows(const BoardFilter &f) const
{
    QVector<int> out;
    out.reserve(m_vehicles.size());
    // Each filter left empty or unset lets every vehicle through; the ones that are set must all
    // match.
    const QString text = f.text.trimmed();
    for (int r = 0; r < m_vehicles.size(); ++r) {
        const BoardVehicle &v = m_vehicles.at(r);
        if (!f.type.isEmpty() && v.type != f.type)
            continue;
        if (!f.make.isEmpty() && v.make != f.make)
            continue;
        // A vehicle out of service is never shown as free.
        if (f.freeOnly && (!v.inService || !isFree(v)))
            continue;
        // The trimmed text matches case-insensitively either the registration or, failing that,
        // any of the vehicle's bookings by customer code or name.
        if (!text.isEmpty() && !v.mate.contains(text, Qt::CaseInsensitive)) {
            bool found = false;
            for (int i : v.bookings) {
                const Booking &b = m_bookings.at(i);
                if (b.customerName.contains(text, Qt::CaseInsensitive) ||
                    b.customer.contains(text, Qt::CaseInsensitive)) {
                    found = true;
                    break;
                }
            }
            if (!found)
                continue;
        }
        // The indexes are returned in vehicle order, the rows setData then shows.
        out.append(r);
    }
    return out;
}

} // namespace planning
