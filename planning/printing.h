#pragma once
// The planning's prints: the board for the period shown (each vehicle shown with what holds it,
// "Planning.fr3") and the reservations of a period ("liste_reservation.fr3"), in the interface
// language's template folder.

#include "boarddata.h"

#include <memory>

class QWidget;

namespace data {
class Base;
}

namespace reports {
class MemoryDataSet;
}

namespace planning {

// One row per booking of each shown vehicle in the period, a row marked free for a vehicle
// without any, in the board's order; every row carries the period's bounds.
std::unique_ptr<reports::MemoryDataSet> boardReportData(const BoardData &data,
                                                        const QVector<int> &rows);
// The reservations starting in [from, to] (both days), by first day, with vehicle and customer.
std::unique_ptr<reports::MemoryDataSet>
reservationReportData(const data::Base *base, const QDate &from, const QDate &to, QString *error);

bool printBoard(QWidget *parent, const BoardData &data, const QVector<int> &rows);
bool printReservations(QWidget *parent, const data::Base *base, const QDate &from, const QDate &to);

} // namespace planning
