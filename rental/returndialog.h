#pragma once
// The return of a rented vehicle (TForm99 for private contracts, TForm100 for company ones):
// arrival mileage, fuel and late amount for the contract picked in the search window. The rules
// live in road.h; the dialog reads the boxes and tells what was refused.

#include "handoff.h"

#include <QDateTime>
#include <QDialog>
#include <QVariant>
#include <optional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace data {
class Base;
}

namespace rental {

class MoneyPanel;
struct ReturnEntry;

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
    // When the vehicle came back (now, unless the user or a test says otherwise).
    void setReturnTime(const QDateTime &when);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void validate();
    void updateDifference();
    // The value of a mileage box, or nothing while its text is not a finished number.
    std::optional<double> read(QLineEdit *box, int decimals) const;
    void warnBelowDeparture();
    // The money of the return: late and refill proposed into "Montant Retard", the total,
    // paid and balance due, and the deposit given back or kept.
    void buildMoney(QFormLayout *form, QVBoxLayout *layout, const ReturnStart &start);
    void proposeLate();
    void showTotal();
    bool settleDepositInto(ReturnEntry *entry);

    data::Base *m_base;
    Side m_side;
    QLineEdit *m_number, *m_departure, *m_arrival, *m_fuel, *m_late, *m_difference;
    QPushButton *m_validate;
    bool m_warning = false;
    MoneyPanel *m_money = nullptr;
    QLineEdit *m_returnDate = nullptr, *m_returnTime = nullptr, *m_lateDetail = nullptr,
              *m_refill = nullptr, *m_total = nullptr, *m_kept = nullptr, *m_keptReason = nullptr;
    bool m_lateTyped = false;
};

} // namespace rental
