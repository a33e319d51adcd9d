/*
 * Builds the in-memory tables that the two planning templates read, and sends them to the printer.
 * boardReportData turns the board's chosen rows into one table row per booking, or one free row
 * for a vehicle with no booking. reservationReportData reads the reservation table for a period
 * straight from the database. printBoard and printReservations each build their table and pass it
 * to printDocument with a template name; the table is released when printing returns. When the
 * reading fails, printReservations shows the error and returns false.
 */
#include "printing.h"

#include "board.h"

#include "data/base.h"
#include "reports/reportdata.h"
#include "ui/prompts.h"
#include "widgets/printdocument.h"

#include <QSqlError>
#include <QSqlQuery>

namespace planning {

namespace {

// Translates under the "planning" context, since these free functions have no class whose tr they
// could use.
QString tr(const char *text)
{
    return QCoreApplication::translate("planning", text);
}

} // namespace

std::unique_ptr<reports::MemoryDataSet> boardReportData(const BoardData &data,
                                                        const QVector<int> &rows)
{
    auto out = std::make_unique<reports::MemoryDataSet>(
        QStringLiteral("Planning"),
        QStringList{QStringLiteral("mate"), QStringLiteral("mode"), QStringLiteral("type"),
                    QStringLiteral("genre"), QStringLiteral("numero"), QStringLiteral("client"),
                    QStringLiteral("du"), QStringLiteral("au"), QStringLiteral("montant"),
                    QStringLiteral("periode_du"), QStringLiteral("periode_au")});
    const QDate first = data.first();
    // The last day shown: on a 31-day board starting on the 1st, first.addDays(30) is the 31st. A
    // board of zero days keeps last equal to first rather than the day before it.
    const QDate last = first.addDays(std::max(0, data.days() - 1));
    for (int r : rows) {
        // rows are indexes into data.vehicles(), and the printed rows follow their order.
        const BoardVehicle &v = data.vehicles().at(r);
        auto add = [&](const QString &kind, const Booking *b) {
            // A null booking gives the free row, with number, customer, days and amount left null.
            // The customer column shows the name when there is one and the code otherwise. The
            // amount appears only on a contract.
            out->addRow(
                {v.mate, v.mode, v.type, kind, b ? b->number : QString(),
                 b ? (b->customerName.isEmpty() ? b->customer : b->customerName) : QString(),
                 b ? QVariant(b->from.startOfDay()) : QVariant(),
                 b ? QVariant(b->to.startOfDay()) : QVariant(),
                 b && b->isContract() ? QVariant(b->amount) : QVariant(), first.startOfDay(),
                 last.startOfDay()});
        };
        if (v.bookings.isEmpty())
            add(tr("Libre"), nullptr);
        for (int i : v.bookings)
            add(PlanningBoard::kindName(data.bookings().at(i).kind), &data.bookings().at(i));
    }
    return out;
}

std::unique_ptr<reports::MemoryDataSet>
reservationReportData(const data::Base *base, const QDate &from, const QDate &to, QString *error)
{
    QSqlQuery q(base->database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT r.dat_res, r.dat_fin, r.mate, v.mode, r.cod_cli, "
        "COALESCE(p.nom || ' ' || COALESCE(p.prenom, ''), s.nom_soc, ''), r.obs "
        "FROM reservation r LEFT JOIN vehicule v ON v.mate = r.mate "
        "LEFT JOIN client p ON p.cod_cli = r.cod_cli LEFT JOIN Societe s ON s.cod_soc = r.cod_cli "
        "WHERE r.dat_res >= :m AND r.dat_res < :m1 ORDER BY r.dat_res, r.mate"));
    q.bindValue(QStringLiteral(":m"), from.toString(Qt::ISODate));
    // The upper bound is exclusive, so the day after `to` is bound. With from equal to to, every
    // dat_res of that single day passes, whatever its time.
    q.bindValue(QStringLiteral(":m1"), to.addDays(1).toString(Qt::ISODate));
    if (!q.exec()) {
        if (error)
            *error = tr("Lecture des réservations impossible : %1").arg(q.lastError().text());
        return nullptr;
    }
    auto out = std::make_unique<reports::MemoryDataSet>(
        QStringLiteral("Reservations"),
        QStringList{QStringLiteral("dat_res"), QStringLiteral("dat_fin"), QStringLiteral("jours"),
                    QStringLiteral("mate"), QStringLiteral("mode"), QStringLiteral("cod_cli"),
                    QStringLiteral("client"), QStringLiteral("obs"), QStringLiteral("periode_du"),
                    QStringLiteral("periode_au")});
    while (q.next()) {
        // dayOf reduces each stored value to its day. A missing return day leaves dat_fin and
        // jours null; otherwise jours counts the days from a to b, e.g. 3 from a Monday to the
        // Thursday.
        const QDate a = dayOf(q.value(0)), b = dayOf(q.value(1));
        out->addRow({a.startOfDay(), b.isValid() ? QVariant(b.startOfDay()) : QVariant(),
                     a.isValid() && b.isValid() ? QVariant(a.daysTo(b)) : QVariant(), q.value(2),
                     q.value(3), q.value(4), q.value(5).toString().trimmed(), q.value(6),
                     from.startOfDay(), to.startOfDay()});
    }
    return out;
}

bool printBoard(QWidget *parent, const BoardData &data, const QVector<int> &rows)
{
    // rowsData must outlive printDocument, which receives only its raw pointer.
    const auto rowsData = boardReportData(data, rows);
    return widgets::printDocument(parent, QStringLiteral("Planning.fr3"), reports::Variant(),
                                  {rowsData.get()});
}

bool printReservations(QWidget *parent, const data::Base *base, const QDate &from, const QDate &to)
{
    QString error;
    const auto rows = reservationReportData(base, from, to, &error);
    if (!rows) {
        ui::Prompts::error(parent, error);
        return false;
    }
    return widgets::printDocument(parent, QStringLiteral("liste_reservation.fr3"),
                                  reports::Variant(), {rows.get()});
}

} // namespace planning
