#pragma once
// The next-mileage windows: next chain change (TForm8) and next oil change (TForm14). They add
// the interval to the current mileage of the current vehicle and store the result as the
// mileage at which the next change is due.
//
// While the vehicle window holds an entry (a new or changed vehicle), "Valider" puts the result
// into that entry, which the vehicle window's save then stores with everything else and its
// checks; nothing is posted on its own, so a half-typed vehicle is never written. With no
// entry open, "Valider" stores the result in the vehicle row at once. "Annuler" closes the
// window and leaves any entry of the vehicle window as it is.

#include <QDialog>
#include <QVariant>

class QLineEdit;
class QPushButton;

namespace data {
class DataSet;
}

namespace fleet {

class NextMileageWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Counter { Chain, Oil };

    // `shown` is the next mileage the vehicle window displays; "Valider" is enabled only by a
    // result that differs from it.
    NextMileageWindow(data::DataSet *vehicule, Counter counter, const QVariant &shown,
                      QWidget *parent = nullptr);

    QString dueColumn() const; // c_pro_kelo or z_pro_kelo
    QLineEdit *resultEdit() const { return m_result; }

    void calculate();
    bool validate();

signals:
    // The result was stored (into the entry, or into the row).
    void validated(double next);

private:
    data::DataSet *m_vehicule;
    Counter m_counter;
    QVariant m_remembered;
    QVariant m_sum;
    QLineEdit *m_current;
    QLineEdit *m_interval;
    QLineEdit *m_result;
    QPushButton *m_calculate;
    QPushButton *m_validate;
    QPushButton *m_cancel;
};

// The mileage shown as a whole number, "" when empty.
QString mileageText(const QVariant &value);

} // namespace fleet
