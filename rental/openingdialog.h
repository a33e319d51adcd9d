#pragma once
// The new-contract dialogs (TForm13 for private customers, TForm40 for companies): the number
// proposal, an available vehicle and the rental period; "Valider" fills the work row and hands
// over to the contract window. And TForm32, the open contract that keeps a private customer
// from renting a second vehicle.

#include "bookinghooks.h"
#include "handoff.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QVariantMap>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace data {
class Base;
}

namespace widgets {
class NullableDateEdit;
class PictureBox;
class EnterChain;
} // namespace widgets

namespace rental {

class OpeningDialog : public QDialog
{
    Q_OBJECT
public:
    // `caller` leaves the window area once a contract starts; `fromSearch` is the search mode.
    OpeningDialog(data::Base *base, Side side, const QString &customerCode, QWidget *caller,
                  bool fromSearch, QWidget *parent = nullptr);

    // A contract made from a reservation: its vehicle and dates come filled, and saving the
    // contract removes the reservation.
    void takeOver(const Reserved &reserved);
    // The vehicles in service and at the agency that the chosen days leave free are offered;
    // the label says what keeps each of the others.
    void offerFreeVehicles();
    QLabel *heldLabel() const { return m_held; }

    // Tests set the date the dialog takes for today.
    void setToday(const QDate &today);
    QDate today() const { return m_today; }

    QLineEdit *numberBox() const { return m_number; }
    QComboBox *vehicleBox() const { return m_vehicle; }
    widgets::NullableDateEdit *startBox() const { return m_start; }
    QLineEdit *daysBox() const { return m_days; }
    widgets::NullableDateEdit *endBox() const { return m_end; }
    bool fromSearch() const { return m_fromSearch; }

    // The contract window made by "Valider" (it is in the window area, or shown on its own).
    QWidget *contractWindow() const { return m_contract; }

    void propose();
    bool validate();
    void daysChanged();
    void endChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void vehiclePicked();
    QString pickedMate() const;

    data::Base *m_base;
    Side m_side;
    QString m_customer;
    QPointer<QWidget> m_caller;
    bool m_fromSearch;
    QDate m_today;
    QLineEdit *m_number;
    QComboBox *m_vehicle;
    QLineEdit *m_mate;
    widgets::PictureBox *m_photo;
    widgets::NullableDateEdit *m_start;
    QLineEdit *m_days;
    widgets::NullableDateEdit *m_end;
    QPushButton *m_validate;
    QPushButton *m_quit;
    QPointer<QWidget> m_contract;
    QLabel *m_held;
    Reserved m_reserved;
    QPair<QDate, QDate> m_offeredFor; // the days the vehicles offered were read for
};

// The open contract of a private customer, read-only.
class OpenContractWindow : public QDialog
{
    Q_OBJECT
public:
    explicit OpenContractWindow(const QVariantMap &contract, QWidget *parent = nullptr);
};

// "Créer Contrat" of the client file: refuses a customer who still has a vehicle out (telling
// so and showing that contract), otherwise opens the dialog. Returns true when it opened.
// With `reserved`, the dialog takes the reservation over.
bool createContractFor(data::Base *base, Side side, const QString &customerCode, QWidget *caller,
                       const Reserved &reserved = {});

// Test seam: called with each window the opening road shows modally instead of exec().
void setModalHandler(std::function<void(QDialog *)> handler);
void runModal(QDialog *dialog);

} // namespace rental
