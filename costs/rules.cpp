/*
 * Implements the cost rules as free functions over data sets and SQL: expense numbering, filter
 * text, expense-kind checks, the comparison figures and the statistics. readPeriodFigures runs
 * readEntries once per Source and hands the three entry lists to figuresByMonth and
 * figuresByVehicle. It then totals the months and attaches vehicle labels from a second query.
 * Every period becomes a half-open range that ends the day after Period::to. readStatistics runs
 * its nine single-value queries one after another and stops at the first failure.
 */
#include "rules.h"

#include "core/dates.h"
#include "data/dataset.h"
#include "data/filterexpression.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace costs {

// Scans allRowCount rows, so rows hidden by the list's filter still count. For example, numbers 3,
// 7 and 5 give 8. An empty or non-numeric value reads as 0. The value is kept as qint64 while
// scanning and narrowed to int only at the end.
int nextExpenseNumber(const data::DataSet &charge)
{
    const int field = charge.fieldIndex(QStringLiteral("NUM_CHA"));
    qint64 highest = 0;
    for (int r = 0, n = charge.allRowCount(); r < n; ++r)
        highest = qMax(highest, charge.valueOfRow(r, field).toLongLong());
    return int(highest + 1);
}

// A one-day period (from equal to to) selects from the start of that day up to the start of the
// next day, which is excluded.
QString periodFilter(const QString &column, const Period &period)
{
    // The day after the last one, excluded: a cost entered at 14:00 on the last day counts.
    return QStringLiteral("%1 >= %2 and %1 < %3")
        .arg(column, data::dateLiteral(period.from), data::dateLiteral(period.to.addDays(1)));
}

// The registration goes through quoteLiteral. The date part is exactly the text periodFilter
// builds, joined with "and".
QString vehiclePeriodFilter(const QString &vehicleColumn, const QString &registration,
                            const QString &dateColumn, const Period &period)
{
    return QStringLiteral("%1 = %2 and %3")
        .arg(vehicleColumn, data::quoteLiteral(registration), periodFilter(dateColumn, period));
}

// Text that is blank after trimming is refused without a message. A rename is also refused when
// the set has no row to rename. Duplicates are counted over allRowCount, so rows hidden by a
// filter are checked too.
bool saveExpenseKind(data::DataSet *kinds, const QString &text, bool adding, QString *error)
{
    const QString kind = text.trimmed();
    if (kind.isEmpty() || (!adding && kinds->isEmpty()))
        return false;
    auto same = [&kind](const QVariant &v) {
        return v.toString().trimmed().compare(kind, Qt::CaseInsensitive) == 0;
    };
    const int field = kinds->fieldIndex(QStringLiteral("charge"));
    int matches = 0;
    for (int row = 0, n = kinds->allRowCount(); row < n; ++row)
        matches += same(kinds->valueOfRow(row, field)) ? 1 : 0;
    // The row being renamed may keep its own name with another case.
    if (!adding && same(kinds->value(field)))
        --matches;
    // Renaming a row "Fuel" to "FUEL" finds one match, its own row, which the step above removes,
    // leaving 0, so the rename passes. Renaming it to a name that another row holds leaves 1 and
    // is refused.
    if (matches > 0) {
        if (error)
            *error =
                QCoreApplication::translate("costs", "La charge « %1 » existe déjà.").arg(kind);
        return false;
    }
    if (adding)
        kinds->append();
    else
        kinds->edit();
    // If setValue or post fails, cancel drops the pending append or edit, so the set does not stay
    // in an editing state after a refusal.
    if (kinds->setValue(field, kind, error) && kinds->post(error))
        return true;
    kinds->cancel();
    return false;
}

namespace {

// Table and column names of one Source, as Latin-1 text that readEntries splices into its SQL.
struct SourceColumns
{
    const char *table;
    const char *vehicle;
    const char *date;
    const char *amount;
};

// CompanyContracts breaks out of the switch to reach the final return. Any value outside the first
// two cases therefore gets the company contract columns.
SourceColumns columnsOf(Source source)
{
    switch (source) {
    case Source::RunningCosts:
        return {"Voiture_consomation", "cod_mat", "dat_con", "pri_con"};
    case Source::PrivateContracts:
        return {"CONTRAT_CLI", "mate", "jou_deb", "Tot_loc"};
    case Source::CompanyContracts:
        break;
    }
    return {"contrat_soc", "mate", "jou_deb", "Tot_loc"};
}

QString isoDay(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// A QDate or QDateTime variant is used directly. Text is parsed as a stored date-time and only its
// date is kept. Unparseable text gives an invalid QDate, and such an entry is then left out of
// figuresByMonth but still counted in figuresByVehicle.
QDate storedDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (const auto key = core::parseStoredDateTime(value.toString()))
        return core::dateTimeFromKey(*key).date();
    return QDate();
}

// Always returns false, so callers can write `return failed(q, error)`.
bool failed(const QSqlQuery &q, QString *error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

// Folds any day onto the first of its month, the key that figuresByMonth uses for each month.
QDate monthOf(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

} // namespace

bool readEntries(const QSqlDatabase &db, Source source, const Period &period,
                 const QString &registration, QList<Entry> *entries, QString *error)
{
    // Only the period bounds and the registration go in as bound values. Table and column names
    // are fixed strings from columnsOf.
    const SourceColumns c = columnsOf(source);
    // Dates are stored as yyyy-MM-dd HH:mm:ss text: the first day compares from its start and
    // the day after the last one is excluded, so every time of the last day counts.
    QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 >= :from AND %2 < :until")
                      .arg(QLatin1String(c.vehicle), QLatin1String(c.date), QLatin1String(c.amount),
                           QLatin1String(c.table));
    // An empty registration adds no vehicle condition, so every vehicle's rows are read.
    if (!registration.isEmpty())
        sql += QStringLiteral(" AND %1 = :vehicle").arg(QLatin1String(c.vehicle));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return failed(q, error);
    q.bindValue(QStringLiteral(":from"), isoDay(period.from));
    // The bound values are ISO yyyy-MM-dd text, which compares correctly against the stored
    // "yyyy-MM-dd HH:mm:ss" text. A period ending on the 31st binds the 1st of the next month as
    // the excluded upper bound.
    q.bindValue(QStringLiteral(":until"), isoDay(period.to.addDays(1)));
    if (!registration.isEmpty())
        q.bindValue(QStringLiteral(":vehicle"), registration);
    if (!q.exec())
        return failed(q, error);
    // The caller's list is cleared only after the query has run, so a failed query leaves it
    // untouched.
    entries->clear();
    while (q.next())
        entries->append({q.value(0).toString(), storedDate(q.value(1)), q.value(2).toDouble()});
    return true;
}

QList<MonthFigures> figuresByMonth(const QList<Entry> &privateContracts,
                                   const QList<Entry> &companyContracts, const QList<Entry> &costs,
                                   const Period &period)
{
    QList<MonthFigures> months;
    // An empty date or a reversed period gives no months at all, not an error.
    if (!period.isValid() || period.to < period.from)
        return months;
    QHash<QDate, int> index;
    // Starts on the first of the month of `from` and adds one entry per month up to the month
    // holding `to`. A period from the 15th of one month to the 3rd of the month after next yields
    // three months.
    for (QDate m = monthOf(period.from); m <= period.to; m = m.addMonths(1)) {
        index.insert(m, int(months.size()));
        months.append({m, {}});
    }
    // The member pointer picks which of the three totals an entry list feeds. An entry whose month
    // is not in the index (outside the period, or undated) is dropped.
    auto add = [&](const QList<Entry> &entries, double Figures::*member) {
        for (const Entry &e : entries) {
            const auto it = index.constFind(monthOf(e.date));
            if (it != index.cend())
                months[*it].figures.*member += e.amount;
        }
    };
    add(privateContracts, &Figures::privateRevenue);
    add(companyContracts, &Figures::companyRevenue);
    add(costs, &Figures::costs);
    return months;
}

QList<VehicleFigures> figuresByVehicle(const QList<Entry> &privateContracts,
                                       const QList<Entry> &companyContracts,
                                       const QList<Entry> &costs)
{
    QList<VehicleFigures> vehicles;
    QHash<QString, int> index;
    // Vehicles are created in the order they are first met: private contracts, then company
    // contracts, then costs. Entries are not checked against a period here, because readEntries
    // has already limited them.
    auto add = [&](const QList<Entry> &entries, double Figures::*member) {
        for (const Entry &e : entries) {
            auto it = index.constFind(e.registration);
            if (it == index.cend()) {
                it = index.insert(e.registration, int(vehicles.size()));
                vehicles.append({e.registration, QString(), {}});
            }
            vehicles[*it].figures.*member += e.amount;
        }
    };
    add(privateContracts, &Figures::privateRevenue);
    add(companyContracts, &Figures::companyRevenue);
    add(costs, &Figures::costs);
    // Higher margin comes first, and equal margins fall back to registration order. A vehicle with
    // revenue 500 and costs 200 (margin 300) precedes one with revenue 100 and no costs (margin
    // 100).
    std::stable_sort(vehicles.begin(), vehicles.end(),
                     [](const VehicleFigures &a, const VehicleFigures &b) {
                         const double ma = a.figures.difference();
                         const double mb = b.figures.difference();
                         return ma != mb ? ma > mb : a.registration < b.registration;
                     });
    return vehicles;
}

// The total is built from the months, so an entry that figuresByMonth dropped is missing here as
// well.
Figures totalOf(const QList<MonthFigures> &months)
{
    Figures t;
    for (const MonthFigures &m : months) {
        t.privateRevenue += m.figures.privateRevenue;
        t.companyRevenue += m.figures.companyRevenue;
        t.costs += m.figures.costs;
    }
    return t;
}

bool readPeriodFigures(const QSqlDatabase &db, const Period &period, const QString &registration,
                       PeriodFigures *out, QString *error)
{
    QList<Entry> priv, comp, cost;
    // The reads run in order and the first failure stops the rest, leaving its message in `error`.
    if (!readEntries(db, Source::PrivateContracts, period, registration, &priv, error) ||
        !readEntries(db, Source::CompanyContracts, period, registration, &comp, error) ||
        !readEntries(db, Source::RunningCosts, period, registration, &cost, error))
        return false;
    // `out` is written only after all three reads succeed. If the label query below fails, the
    // figures are already filled but the result is false.
    out->months = figuresByMonth(priv, comp, cost, period);
    out->vehicles = figuresByVehicle(priv, comp, cost);
    out->total = totalOf(out->months);

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT mate, mode FROM vehicule")))
        return failed(q, error);
    // A vehicle with no row in `vehicule` keeps an empty label.
    QHash<QString, QString> labels;
    while (q.next())
        labels.insert(q.value(0).toString(), q.value(1).toString());
    for (VehicleFigures &v : out->vehicles)
        v.label = labels.value(v.registration);
    return true;
}

bool readStatistics(const QSqlDatabase &db, Statistics *out, QString *error)
{
    struct Figure
    {
        const char *sql;
        qint64 *count;
        std::optional<double> *sum;
    };
    // Each query fills exactly one target, either a count or a sum, and the loop decides which by
    // checking whether `count` is set.
    const Figure figures[] = {
        {"SELECT COUNT(cod_cli) FROM client", &out->clients, nullptr},
        {"SELECT COUNT(cod_cont) FROM contrat_cli", &out->privateContracts, nullptr},
        {"SELECT SUM(Tot_loc) FROM CONTRAT_CLI", nullptr, &out->privateTakings},
        {"SELECT COUNT(cod_soc) FROM societe", &out->companies, nullptr},
        {"SELECT COUNT(cod_cont) FROM contrat_soc", &out->companyContracts, nullptr},
        {"SELECT SUM(Tot_loc) FROM contrat_soc", nullptr, &out->companyTakings},
        {"SELECT COUNT(mate) FROM vehicule WHERE choix <> 0", &out->vehiclesInService, nullptr},
        {"SELECT COUNT(mate) FROM vehicule", &out->vehicles, nullptr},
        {"SELECT SUM(pri_con) FROM Voiture_consomation", nullptr, &out->runningCosts},
    };
    for (const Figure &f : figures) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // A query that runs but returns no row is treated as a failure too.
        if (!q.exec(QString::fromLatin1(f.sql)) || !q.next())
            return failed(q, error);
        const QVariant v = q.value(0);
        if (f.count)
            *f.count = v.toLongLong();
        else
            *f.sum = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }
    return true;
}

} // namespace costs
