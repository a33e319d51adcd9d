#pragma once
// The rules of the cost windows as plain functions: expense numbers, period filters built from
// dates, the figures of the statistics and the amounts that the comparison and the charts add
// up. Windows and tests call the same functions, so a list, a figure and a chart bar agree.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace data {
class DataSet;
}

namespace costs {

// One more than the highest expense number of the whole table, whatever the list's filter:
// 1 for an empty table; a number freed by deleting the highest is given again.
int nextExpenseNumber(const data::DataSet &charge);

// Writes an expense kind (Tbale_charg.charge), trimmed: a new one (`adding`) or the current
// row renamed. A kind already in the list, without regard to case or blanks around it, is
// refused with a message naming it.
bool saveExpenseKind(data::DataSet *kinds, const QString &text, bool adding, QString *error);

// A period of whole days, both ends included.
struct Period
{
    QDate from;
    QDate to;
    bool isValid() const { return from.isValid() && to.isValid(); }
};

// A data-set filter selecting `column` within the period. It is built from the dates, never
// from the text of a date box (an Arabic short date carries direction marks), and it takes
// every time of day of the last day.
QString periodFilter(const QString &column, const Period &period);
// The same for a filter that also selects one vehicle by its registration (quoted).
QString vehiclePeriodFilter(const QString &vehicleColumn, const QString &registration,
                            const QString &dateColumn, const Period &period);

// The amounts that place a vehicle's costs and revenue in a period: running costs by
// `dat_con`, contracts by their first day `jou_deb`, whatever their last day.
enum class Source { RunningCosts, PrivateContracts, CompanyContracts };
struct Entry
{
    QString registration;
    QDate date;
    double amount = 0;
};
// Rows of one source in the period; all vehicles when `registration` is empty. False with the
// engine's message when the query fails.
bool readEntries(const QSqlDatabase &db, Source source, const Period &period,
                 const QString &registration, QList<Entry> *entries, QString *error = nullptr);

struct Figures
{
    double privateRevenue = 0;
    double companyRevenue = 0;
    double costs = 0;
    double revenue() const { return privateRevenue + companyRevenue; }
    // What the vehicle (or the agency) earned over what it cost.
    double difference() const { return revenue() - costs; }
};

struct MonthFigures
{
    QDate month; // first day of the month
    Figures figures;
};
struct VehicleFigures
{
    QString registration;
    QString label;
    Figures figures;
};

// Revenue and costs per month, every month of the period included (empty ones too).
QList<MonthFigures> figuresByMonth(const QList<Entry> &privateContracts,
                                   const QList<Entry> &companyContracts, const QList<Entry> &costs,
                                   const Period &period);
// Revenue and costs per vehicle, the best margin first; vehicles with neither are left out.
QList<VehicleFigures> figuresByVehicle(const QList<Entry> &privateContracts,
                                       const QList<Entry> &companyContracts,
                                       const QList<Entry> &costs);
Figures totalOf(const QList<MonthFigures> &months);

// Reads the three sources and builds both breakdowns.
struct PeriodFigures
{
    QList<MonthFigures> months;
    QList<VehicleFigures> vehicles;
    Figures total;
};
bool readPeriodFigures(const QSqlDatabase &db, const Period &period, const QString &registration,
                       PeriodFigures *out, QString *error = nullptr);

// The statistics window's nine figures. A sum over no row is empty (shown empty); the three
// totals count an empty figure as 0.
struct Statistics
{
    qint64 clients = 0;
    qint64 privateContracts = 0;
    std::optional<double> privateTakings;
    qint64 companies = 0;
    qint64 companyContracts = 0;
    std::optional<double> companyTakings;
    qint64 vehiclesInService = 0;
    qint64 vehicles = 0;
    std::optional<double> runningCosts;

    qint64 totalCustomers() const { return clients + companies; }
    qint64 totalContracts() const { return privateContracts + companyContracts; }
    double totalTakings() const { return privateTakings.value_or(0) + companyTakings.value_or(0); }
};
bool readStatistics(const QSqlDatabase &db, Statistics *out, QString *error = nullptr);

} // namespace costs
