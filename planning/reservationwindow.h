#pragma once
// The reservations: a list beside an entry panel (customer of either kind, vehicle, first and
// last day, observation), on the form kit. Saving checks that the vehicle is free over the days
// and names what holds it otherwise; "Créer Contrat" turns the reservation into a contract.

#include "widgets/entrywindow.h"

#include <QDate>

namespace planning {

class ReservationWindow : public widgets::EntryWindow
{
    Q_OBJECT
public:
    explicit ReservationWindow(data::Base *base, QWidget *parent = nullptr);

    void setToday(const QDate &today) { m_today = today; }
    // Puts the list on a reservation; false when it is gone.
    bool showReservation(qint64 rowId);
    // Puts the list on the first reservation starting that day.
    bool showFirstStarting(const QDate &day);
    // A new reservation with its vehicle and days given (a drag over the board).
    void startWith(const QString &mate, const QDate &from, const QDate &to);

    void saveReservation();
    void createContract();
    void leave();

    // A window of its own, modal, deleted on closing: how the menu and the board open it.
    static ReservationWindow *open(data::Base *base, QWidget *parent);

private:
    data::Base *m_base;
    data::DataSet *m_customers;
    QDate m_today;
};

} // namespace planning
