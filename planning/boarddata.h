#pragma once
// What the planning board shows, without widgets: the vehicles as rows and the bookings of the
// shown days, read from the file in two queries; the filters that pick the rows.

#include "bookings.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

namespace planning {

struct BoardVehicle
{
    QString mate, mode, type;
    QString make; // first word of the model
    bool inService = true;
    QVector<int> bookings; // into BoardData::bookings, by first day
};

struct BoardFilter
{
    QString type; // empty: every type
    QString make;
    bool freeOnly = false; // vehicles in service that nothing holds over the shown days
    QString text;          // part of the registration or of a customer's name or code
};

class BoardData
{
public:
    // Reads the vehicles and the bookings that touch the `days` days from `first`.
    bool load(const QSqlDatabase &db, const QDate &first, int days, const QDate &today,
              QString *error);

    QDate first() const { return m_first; }
    int days() const { return m_days; }
    QDate today() const { return m_today; }
    const QVector<BoardVehicle> &vehicles() const { return m_vehicles; }
    const QVector<Booking> &bookings() const { return m_bookings; }
    QStringList types() const;
    QStringList makes() const;

    // The rows the filter keeps, as indexes into vehicles().
    QVector<int> rows(const BoardFilter &filter) const;
    // True when no booking of the vehicle holds one of the shown days.
    bool isFree(const BoardVehicle &v) const;

private:
    QDate m_first, m_today;
    int m_days = 0;
    QVector<BoardVehicle> m_vehicles;
    QVector<Booking> m_bookings;
};

} // namespace planning
