#pragma once
// The return of a rented vehicle (TForm99 for private contracts, TForm100 for company ones):
// arrival mileage, fuel and late amount for the contract picked in the search window. The rules
// live in road.h; the dialog reads the boxes and tells what was refused.

#include "handoff.h"

#include <QDialog>
#include <QVariant>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace data {
class Base;
}

namespace rental {

// The contract's values the search window hands in.
struct ReturnStart
{
    QString number;
    QVariant departure, arrival, fuel, late;
};

class ReturnDialog : public QDialog
{
    Q_OBJECT
public:
    ReturnDialog(data::Base *base, Side side, const ReturnStart &start, QWidget *parent = nullptr);
    // The number in the box, which the search window selects again after the dialog.
    QString number() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void validate();
    void updateDifference();
    // The value of a mileage box, or nothing while its text is not a finished number.
    std::optional<double> read(QLineEdit *box, int decimals) const;
    void warnBelowDeparture();

    data::Base *m_base;
    Side m_side;
    QLineEdit *m_number, *m_departure, *m_arrival, *m_fuel, *m_late, *m_difference;
    QPushButton *m_validate;
    bool m_warning = false;
};

} // namespace rental
