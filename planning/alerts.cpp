/*
 * Counts and lists the dashboard's two planning alerts, overdue contracts and reservations
 * starting today, and registers both with fleet::AlertBlock. The local count helper runs a query
 * that returns one number, binding from alertBinds only the placeholders that the query text
 * names. countOverdue and countStartingToday wrap overdueCondition and startingTodayCondition in
 * such a query. showOverdueList reuses overdueCondition through overdueListSql to fill a modal
 * grid. registerAlerts passes each count to the alert block together with the action that opens
 * its details.
 */
#include "alerts.h"

#include "reservationwindow.h"

#include "data/base.h"
#include "fleet/alertblock.h"
#include "rental/road.h"
#include "ui/prompts.h"
#include "widgets/datagrid.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace planning {

namespace {

// Runs `sql`, whose first row must carry the number in its first column. The whole bind map comes
// from alertBinds, but a placeholder is bound only if the text contains it, so one map serves a
// query reading :today alone as well as one reading both dates.
bool count(const QSqlDatabase &db, const QString &sql, const QDate &today, int *n, QString *error)
{
    QSqlQuery q(db);
    q.prepare(sql);
    const QVariantMap binds = alertBinds(today);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        if (sql.contains(it.key()))
            q.bindValue(it.key(), it.value());
    // A failed query and a query that returns no row are both failures; `*n` is then left
    // untouched, and `error` is filled only when the caller passed one.
    if (!q.exec() || !q.next()) {
        if (error)
            *error = QCoreApplication::translate("planning", "Lecture impossible : %1")
                         .arg(q.lastError().text());
        return false;
    }
    *n = q.value(0).toInt();
    return true;
}

} // namespace

// Uses the shared open-contract test on alias `c` and adds a planned return day strictly before
// today's date. A contract due back today itself does not match, so it becomes overdue only from
// the next day.
QString overdueCondition()
{
    return rental::openContractSql(QStringLiteral("c.")) +
           QStringLiteral(" AND c.jou_fin IS NOT NULL AND c.jou_fin < :today");
}

// A half-open range from today up to tomorrow, so a start at any hour of today matches and a start
// on tomorrow does not.
QString startingTodayCondition()
{
    return QStringLiteral("r.dat_res >= :today AND r.dat_res < :tomorrow");
}

// Both dates are ISO text, and :tomorrow comes from addDays(1), so it crosses month and year ends
// correctly.
QVariantMap alertBinds(const QDate &today)
{
    return {{QStringLiteral(":today"), today.toString(Qt::ISODate)},
            {QStringLiteral(":tomorrow"), today.addDays(1).toString(Qt::ISODate)}};
}

// %1 is placed into both subqueries; each aliases its table as `c`, so the one condition fits both
// contract tables, and the two counts are added into a single row.
bool countOverdue(const QSqlDatabase &db, const QDate &today, int *n, QString *error)
{
    return count(db,
                 QStringLiteral("SELECT (SELECT COUNT(*) FROM CONTRAT_CLI c WHERE %1) + "
                                "(SELECT COUNT(*) FROM contrat_soc c WHERE %1)")
                     .arg(overdueCondition()),
                 today, n, error);
}

bool countStartingToday(const QSqlDatabase &db, const QDate &today, int *n, QString *error)
{
    return count(
        db,
        QStringLiteral("SELECT COUNT(*) FROM reservation r WHERE %1").arg(startingTodayCondition()),
        today, n, error);
}

// The first column turns rowid into a key that is distinct across the UNION: rowid 5 gives 10 for
// a customer contract and 11 for a company contract. Names fall back to empty text when the join
// finds no match. The result is ordered by planned return (column 7), then by contract number.
QString overdueListSql()
{
    return QStringLiteral(
               "SELECT c.rowid * 2, c.cod_cont, c.mate, c.cod_cli, "
               "TRIM(COALESCE(p.nom, '') || ' ' || COALESCE(p.prenom, '')), c.jou_deb, c.jou_fin "
               "FROM CONTRAT_CLI c LEFT JOIN client p ON p.cod_cli = c.cod_cli WHERE %1 "
               "UNION ALL SELECT c.rowid * 2 + 1, c.cod_cont, c.mate, c.cod_soc, "
               "COALESCE(s.nom_soc, ''), c.jou_deb, c.jou_fin "
               "FROM contrat_soc c LEFT JOIN Societe s ON s.cod_soc = c.cod_soc WHERE %1 "
               "ORDER BY 7, 2")
        .arg(overdueCondition());
}

// The dialog lives on the stack, and the data set, grid and button are parented to it, so all of
// them are freed when the function returns.
void showOverdueList(data::Base *base, const QDate &today, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TFormRetards"));
    dialog.setWindowTitle(QCoreApplication::translate("planning", "Contrats en retard"));
    auto *set = new data::DataSet(QStringLiteral("retards"), &dialog);
    set->setMemoryFields({{QStringLiteral("cod_cont"), data::ColumnType::Text, 8},
                          {QStringLiteral("mate"), data::ColumnType::Text, 15},
                          {QStringLiteral("cod_cli"), data::ColumnType::Text, 6},
                          {QStringLiteral("nom"), data::ColumnType::Text, 100},
                          {QStringLiteral("jou_deb"), data::ColumnType::DateTime},
                          {QStringLiteral("jou_fin"), data::ColumnType::DateTime}});
    // The list SQL reads only :today, so :tomorrow is removed before the binds are passed to the
    // data set.
    QVariantMap binds = alertBinds(today);
    binds.remove(QStringLiteral(":tomorrow"));
    set->setQuery(overdueListSql(), binds);
    QString error;
    // When the read fails, the error is shown and the dialog is never opened.
    if (!set->open(base->database(), &error)) {
        ui::Prompts::error(parent, error);
        return;
    }
    auto *grid = new widgets::DataGrid(&dialog);
    grid->setObjectName(QStringLiteral("list"));
    auto tr = [](const char *text) { return QCoreApplication::translate("planning", text); };
    // The Footer::Count flag on the contract-number column gives the grid a row count at its foot.
    grid->setDataSet(set, {{QStringLiteral("cod_cont"), tr("Numéro Contrat"),
                            widgets::GridColumn::Footer::Count},
                           {QStringLiteral("mate"), tr("Immatricule")},
                           {QStringLiteral("cod_cli"), tr("Client")},
                           {QStringLiteral("nom"), tr("Nom")},
                           {QStringLiteral("jou_deb"), tr("Date départ")},
                           {QStringLiteral("jou_fin"), tr("Date retour prévue")}});
    auto *quit = new QPushButton(tr("Quitter"), &dialog);
    quit->setObjectName(QStringLiteral("bt_quit"));
    QObject::connect(quit, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto *v = new QVBoxLayout(&dialog);
    v->addWidget(grid, 1);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(quit);
    v->addLayout(h);
    dialog.resize(820, 420);
    // Blocks until the user quits, so the function returns only after the dialog is closed.
    dialog.exec();
}

void registerAlerts()
{
    // In the order the block shows them, below its six rows.
    fleet::AlertBlock::addExtra({QStringLiteral("PanelRetard"), QStringLiteral("ImageRetard"),
                                 QStringLiteral("LabelRetard"),
                                 QStringLiteral("appointment-missed"), "planning",
                                 QT_TRANSLATE_NOOP("planning", "Nombre de contrats en retard : "),
                                 countOverdue, showOverdueList});
    fleet::AlertBlock::addExtra(
        {QStringLiteral("PanelReservation"), QStringLiteral("ImageReservation"),
         QStringLiteral("LabelReservation"), QStringLiteral("view-calendar-day"), "planning",
         QT_TRANSLATE_NOOP("planning", "Réservations qui commencent aujourd'hui : "),
         countStartingToday, [](data::Base *base, const QDate &today, QWidget *parent) {
             // The reservation window is given the alert's date as its own today, then asked to
             // show the first reservation starting on that day.
             ReservationWindow *w = ReservationWindow::open(base, parent);
             w->setToday(today);
             w->showFirstStarting(today);
         }});
}

} // namespace planning
