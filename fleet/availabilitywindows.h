#pragma once
// Where the fleet stands: the vehicles available for rent (TForm30) and the vehicles out on a
// contract with, for the focused one, its contract and the customer or company holding it
// (TForm29). Both are read-only and recount the alert block when they close.

#include "vehiclelist.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace fleet {

class AvailableWindow : public VehicleListDialog
{
    Q_OBJECT
public:
    explicit AvailableWindow(data::Base *base, QWidget *parent = nullptr);
};

// The open contract a vehicle is out on, and who holds it.
struct OpenContract
{
    bool company = false;
    QString number;             // cod_cont
    QVariant made, first, last; // dat_con, jou_deb, jou_fin
    QVariant days;              // joure
    QString holder;             // cod_cli or cod_soc
};

// The one open contract of a vehicle: the private contracts first, then the company ones.
// Empty when the vehicle has no open contract or more than one where it looks.
std::optional<OpenContract> findOpenContract(const QSqlDatabase &db, const QString &mate,
                                             QString *error = nullptr);

class VehiclesOutWindow : public VehicleListDialog
{
    Q_OBJECT
public:
    explicit VehiclesOutWindow(data::Base *base, QWidget *parent = nullptr);
    // The displayed value of a field of the right-hand panel, by its objectName.
    QString shown(const QString &name) const;

protected:
    void vehicleChanged() override;

private:
    QLineEdit *addField(QGroupBox *box, const QString &name, const QString &caption);
    void showPlaceholders();
    void showClient(const QString &code);
    void showCompany(const QString &code);

    QList<QLineEdit *> m_contractFields, m_clientFields, m_companyFields;
};

} // namespace fleet
