#pragma once
// The dashboard's two planning rows: contracts overdue (planned return day passed, vehicle not
// back) and reservations starting today. Each condition is written once, as SQL, and both the
// count and the list behind it select with it, so they cannot disagree.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

class QWidget;

namespace data {
class Base;
}

namespace planning {

// Over a row of CONTRAT_CLI or contrat_soc named `c`; reads ":today".
QString overdueCondition();
// Over a row of `reservation` named `r`; reads ":today" and ":tomorrow".
QString startingTodayCondition();
QVariantMap alertBinds(const QDate &today);

bool countOverdue(const QSqlDatabase &db, const QDate &today, int *count, QString *error);
bool countStartingToday(const QSqlDatabase &db, const QDate &today, int *count, QString *error);
// The list of overdue contracts, both sides, by planned return.
QString overdueListSql();

// Adds the two rows to the dashboard's alert block.
void registerAlerts();

// The overdue contracts, read-only, modal.
void showOverdueList(data::Base *base, const QDate &today, QWidget *parent);

} // namespace planning
