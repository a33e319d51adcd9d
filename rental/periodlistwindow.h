#pragma once
// "Comptabilité" (TForm27): the private and company contracts signed in a period, for the whole
// fleet or one vehicle, printed together as one list.

#include <QDate>
#include <QDialog>

namespace data {
class Base;
class DataSet;
} // namespace data

namespace widgets {
class LookupCombo;
class NullableDateEdit;
} // namespace widgets

namespace rental {

class PeriodListWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PeriodListWindow(data::Base *base, QWidget *parent = nullptr);

    // Runs the two queries for the period (and vehicle, when `mate` is not empty) into the
    // report data sets; false with the engine's message.
    bool runQueries(const QDate &from, const QDate &to, const QString &mate, QString *error);
    data::DataSet *privateRows() const { return m_private; }
    data::DataSet *companyRows() const { return m_company; }

    // The SQL of one side's period list, for measuring it against the plain engine.
    static QString periodSql(bool company, bool oneVehicle);

protected:
    void done(int result) override;

private:
    void print();

    data::Base *m_base;
    data::DataSet *m_vehicles, *m_private, *m_company;
    widgets::NullableDateEdit *m_from, *m_to;
    widgets::LookupCombo *m_vehicle;
    QDate m_periodFrom, m_periodTo;
};

} // namespace rental
