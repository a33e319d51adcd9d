#pragma once
// The planning window: the board with its period (a date and a week, a month or a quarter),
// its filters (type, make, free vehicles only, a text on registration or customer), a legend,
// and the ways out of it: a double click opens a contract or a reservation, a drag over free
// days starts a reservation, "Imprimer" prints the period shown.

#include "board.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace data {
class Base;
}

namespace widgets {
class NullableDateEdit;
}

namespace planning {

class PlanningWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Span { Week, Month, Quarter };

    explicit PlanningWindow(data::Base *base, QWidget *parent = nullptr);

    void setToday(const QDate &today);
    void showPeriod(const QDate &first, Span span);
    QDate firstDay() const { return m_first; }
    int dayCount() const;
    PlanningBoard *board() const { return m_board; }
    const BoardData &boardData() const { return m_data; }

    void reload();
    void applyFilters();
    void openBooking(int booking);
    void reserveDays(int row, const QDate &from, const QDate &to);
    void print();
    void quit();

private:
    void fillChoices();
    void step(int direction);

    data::Base *m_base;
    QDate m_today;
    QDate m_first;
    Span m_span = Span::Month;
    BoardData m_data;
    PlanningBoard *m_board;
    widgets::NullableDateEdit *m_from;
    QComboBox *m_spanBox;
    QComboBox *m_type;
    QComboBox *m_make;
    QCheckBox *m_free;
    QLineEdit *m_search;
    QTimer *m_reload;
};

} // namespace planning
