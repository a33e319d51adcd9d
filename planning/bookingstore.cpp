/*
 * Reads contracts of both customer sides and reservations into Booking values, and writes
 * reservations through the shared reservation data set. readBookings feeds holders, which both
 * answers the contract road's hook and backs checkReservation. postReservation runs that check and
 * the post inside one transaction, and saveReservation fills the data set before handing over to
 * postReservation. Both depend on the data set's editing state: saveReservation refuses while an
 * entry is open and cancels its own entry when it fails, while postReservation leaves a refused
 * entry open.
 */
#include "bookingstore.h"

#include "core/dates.h"
#include "data/base.h"
#include "data/transaction.h"
#include "rental/road.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace planning {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("planning", text);
}

QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

bool moveToRowId(data::DataSet *set, qint64 rowId)
{
    // A linear scan over record positions; false when no record carries the row id, otherwise
    // whatever moveTo returns.
    for (int pos = 0, n = set->recordCount(); pos < n; ++pos)
        if (set->rowIdAt(pos) == rowId)
            return set->moveTo(pos);
    return false;
}

bool isKnown(const QSqlDatabase &db, const QString &sql, const QString &value)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(value);
    // A query that fails to run counts the same as no match, so the value is reported unknown.
    return q.exec() && q.next();
}

} // namespace

bool readBookings(const QSqlDatabase &db, const QDate &from, const QDate &to, const QDate &today,
                  QList<Booking> *out, QString *error, const QString &mate)
{
    out->clear();
    // The clause and its :mate binding are added together, so the placeholders in the text always
    // match the bound values.
    const QString oneVehicle = mate.isEmpty() ? QString() : QStringLiteral(" AND c.mate = :mate");
    struct Side
    {
        rental::Side side;
        const char *sql;
    };
    // Both texts return the same column order, so one loop reads either table; %1 becomes the
    // open-contract expression, read back as column 7.
    const Side sides[] = {
        {rental::Side::Private,
         "SELECT c.rowid, c.cod_cont, c.mate, c.cod_cli, c.jou_deb, c.jou_fin, c.Tot_loc, %1, "
         "COALESCE(p.nom, '') || ' ' || COALESCE(p.prenom, ''), c.obs "
         "FROM CONTRAT_CLI c LEFT JOIN client p ON p.cod_cli = c.cod_cli "},
        {rental::Side::Company,
         "SELECT c.rowid, c.cod_cont, c.mate, c.cod_soc, c.jou_deb, c.jou_fin, c.Tot_loc, %1, "
         "COALESCE(s.nom_soc, ''), c.obs "
         "FROM contrat_soc c LEFT JOIN Societe s ON s.cod_soc = c.cod_soc "},
    };
    for (const Side &side : sides) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const QString open = rental::openContractSql(QStringLiteral("c."));
        // A contract is kept when it starts before `to` (or has no start), and either its planned
        // return is on or after `from`, or it is still open while today is on or after `from`, so
        // an overdue contract shows over the days up to today. The query can keep rows that hold
        // nothing in the span, such as a contract handed back on `from`; callers sort these out
        // with holds().
        q.prepare(QString::fromLatin1(side.sql).arg(open) +
                  QStringLiteral("WHERE (c.jou_deb IS NULL OR c.jou_deb < :to) AND "
                                 "(c.jou_fin >= :from OR (%1 AND :today >= :from))%2")
                      .arg(open, oneVehicle));
        q.bindValue(QStringLiteral(":to"), iso(to));
        q.bindValue(QStringLiteral(":from"), iso(from));
        q.bindValue(QStringLiteral(":today"), iso(today));
        if (!mate.isEmpty())
            q.bindValue(QStringLiteral(":mate"), mate);
        if (!q.exec())
            return fail(error,
                        tr("Lecture des contrats impossible : %1").arg(q.lastError().text()));
        while (q.next()) {
            Booking b;
            b.rowId = q.value(0).toLongLong();
            b.number = q.value(1).toString();
            b.mate = q.value(2).toString();
            b.customer = q.value(3).toString();
            b.from = dayOf(q.value(4));
            b.to = dayOf(q.value(5));
            b.amount = q.value(6).toDouble();
            // The kind is worked out here once, from the open flag and the planned return against
            // the `today` passed in.
            b.kind = contractKind(q.value(7).toBool(), b.to, today);
            b.customerName = q.value(8).toString().trimmed();
            b.observation = q.value(9).toString();
            b.side = side.side;
            out->append(b);
        }
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // When p.nom is null the whole concatenation is null in SQL, so COALESCE moves on to the
    // company name; the WHERE keeps reservations whose end is missing or not after their start,
    // which heldDays treats as one day.
    q.prepare(
        QStringLiteral("SELECT r.rowid, r.mate, r.cod_cli, r.dat_res, r.dat_fin, r.obs, "
                       "COALESCE(p.nom || ' ' || COALESCE(p.prenom, ''), s.nom_soc, '') "
                       "FROM reservation r LEFT JOIN client p ON p.cod_cli = r.cod_cli "
                       "LEFT JOIN Societe s ON s.cod_soc = r.cod_cli "
                       "WHERE r.dat_res < :to AND (r.dat_fin >= :from OR r.dat_fin IS NULL OR "
                       "r.dat_fin <= r.dat_res)%1")
            .arg(mate.isEmpty() ? QString() : QStringLiteral(" AND r.mate = :mate")));
    q.bindValue(QStringLiteral(":to"), iso(to));
    q.bindValue(QStringLiteral(":from"), iso(from));
    if (!mate.isEmpty())
        q.bindValue(QStringLiteral(":mate"), mate);
    if (!q.exec())
        return fail(error,
                    tr("Lecture des réservations impossible : %1").arg(q.lastError().text()));
    while (q.next()) {
        Booking b;
        b.kind = BookingKind::Reservation;
        b.rowId = q.value(0).toLongLong();
        b.mate = q.value(1).toString();
        b.customer = q.value(2).toString();
        b.from = dayOf(q.value(3));
        b.to = dayOf(q.value(4));
        b.observation = q.value(5).toString();
        b.customerName = q.value(6).toString().trimmed();
        // Reservations store both kinds of customer in cod_cli, so the side comes from the code's
        // prefix.
        b.side = sideOfCustomer(b.customer);
        out->append(b);
    }
    return true;
}

QHash<QString, QString> holders(data::Base *base, const rental::BookingRequest &r)
{
    QHash<QString, QString> out;
    QList<Booking> bookings;
    QString error;
    if (!readBookings(base->database(), r.from, r.to, r.today, &bookings, &error, r.mate)) {
        // A failed read is reported as a holder of the asked vehicle with the error as its text,
        // so the caller sees the vehicle as not free rather than free.
        out.insert(r.mate, error);
        return out;
    }
    for (const Booking &b : std::as_const(bookings)) {
        // Skips the contract being changed: same side and number, and only when a number is given,
        // so an empty number never skips unnumbered contracts.
        if (b.isContract() && b.side == r.side && b.number == r.exceptContract &&
            !r.exceptContract.isEmpty())
            continue;
        if (!b.isContract() && b.rowId == r.exceptReservation)
            continue;
        if (!holds(b, r.from, r.to, r.today))
            continue;
        // operator[] creates the vehicle's entry on first use; later holders of the same vehicle
        // are appended on new lines.
        QString &line = out[b.mate];
        if (!line.isEmpty())
            line += QLatin1Char('\n');
        line += describe(b);
    }
    return out;
}

bool readReservation(const data::Base *base, qint64 rowId, Reservation *out)
{
    QSqlQuery q(base->database());
    q.prepare(QStringLiteral(
        "SELECT mate, cod_cli, dat_res, dat_fin, obs FROM reservation WHERE rowid = :id"));
    q.bindValue(QStringLiteral(":id"), rowId);
    if (!q.exec() || !q.next())
        return false;
    out->rowId = rowId;
    out->mate = q.value(0).toString();
    out->customer = q.value(1).toString();
    out->from = dayOf(q.value(2));
    out->to = dayOf(q.value(3));
    out->observation = q.value(4).toString();
    return true;
}

bool checkReservation(data::Base *base, const Reservation &r, const QDate &today, QString *error)
{
    const QSqlDatabase db = base->database();
    if (r.mate.trimmed().isEmpty())
        return fail(error, tr("Choisissez le véhicule de la réservation."));
    // The checks run in this order, so the first missing or unknown item is the message the user
    // gets.
    if (!isKnown(db, QStringLiteral("SELECT 1 FROM vehicule WHERE mate = ?"), r.mate))
        return fail(error, tr("Le véhicule %1 n'existe pas.").arg(r.mate));
    if (r.customer.trimmed().isEmpty())
        return fail(error, tr("Choisissez le client de la réservation."));
    // Which table the code is checked against follows its "S\" prefix.
    const bool company = sideOfCustomer(r.customer) == rental::Side::Company;
    if (!isKnown(db,
                 company ? QStringLiteral("SELECT 1 FROM Societe WHERE cod_soc = ?")
                         : QStringLiteral("SELECT 1 FROM client WHERE cod_cli = ?"),
                 r.customer))
        return fail(error, tr("Le client %1 n'existe pas.").arg(r.customer));
    if (!r.from.isValid() || !r.to.isValid())
        return fail(error, tr("Donnez les dates de début et de fin de la réservation."));
    if (r.to <= r.from)
        return fail(error, tr("La fin de la réservation doit suivre son début."));
    rental::BookingRequest request;
    request.mate = r.mate;
    request.from = r.from;
    request.to = r.to;
    request.today = today;
    // The reservation's own row id is excluded, so an edited reservation does not collide with its
    // stored version; a new one passes 0.
    request.exceptReservation = r.rowId;
    const QHash<QString, QString> held = holders(base, request);
    if (!held.isEmpty())
        return fail(error, heldMessage(r.mate, r.from, r.to, held.cbegin().value()));
    return true;
}

QString heldMessage(const QString &mate, const QDate &from, const QDate &to, const QString &lines)
{
    return tr("Le véhicule %1 n'est pas libre du %2 au %3 :\n%4")
        .arg(mate, core::formatShortDate(from), core::formatShortDate(to), lines);
}

bool postReservation(data::Base *base, const QDate &today, QString *error)
{
    data::DataSet *set = base->reservation;
    if (!set->isEditing())
        return fail(error, tr("Aucune réservation en cours de saisie."));
    Reservation r;
    // Only in edit state does the current record have a row id to exclude; insert state uses 0.
    r.rowId = set->state() == data::DataSet::Edit ? set->rowIdAt(set->recNo()) : 0;
    r.mate = set->textValue(QStringLiteral("mate"));
    r.customer = set->textValue(QStringLiteral("cod_cli"));
    r.from = dayOf(set->value(QStringLiteral("dat_res")));
    r.to = dayOf(set->value(QStringLiteral("dat_fin")));
    data::Transaction t(set->database());
    QString why;
    // The comma expression stores the transaction's error and yields false, so a transaction that
    // could not start stops every later step.
    bool ok = t.isActive() || (why = t.error(), false);
    // Checked inside the transaction, so nothing written between the check and the post.
    ok = ok && checkReservation(base, r, today, &why);
    // Days only: a reservation starts and ends on a day.
    ok = ok && set->setValue(QStringLiteral("dat_res"), r.from.startOfDay(), &why) &&
         set->setValue(QStringLiteral("dat_fin"), r.to.startOfDay(), &why);
    ok = ok && set->post(&why);
    if (ok && t.commit(&why))
        return true;
    // Reached on any refusal or a failed commit; the entry is not cancelled here.
    t.rollback();
    return fail(error, why);
}

bool saveReservation(data::Base *base, const Reservation &r, const QDate &today, QString *error,
                     qint64 *rowId)
{
    data::DataSet *set = base->reservation;
    if (set->isEditing())
        return fail(error, tr("Une réservation est déjà en cours de saisie."));
    // The row is looked for among every row, whatever a window's filter, which comes back after.
    const bool filtered = set->isFiltered();
    set->setFiltered(false);
    QString why;
    bool ok = true;
    if (r.rowId == 0)
        set->append();
    else if (moveToRowId(set, r.rowId))
        set->edit();
    else
        ok = false, why = tr("Cette réservation n'existe plus.");
    // The fields are written only after append or edit succeeded; the first setValue that fails
    // stops the chain and leaves its reason in `why`.
    ok = ok && set->setValue(QStringLiteral("mate"), r.mate, &why) &&
         set->setValue(QStringLiteral("cod_cli"), r.customer, &why) &&
         set->setValue(QStringLiteral("dat_res"), r.from.startOfDay(), &why) &&
         set->setValue(QStringLiteral("dat_fin"), r.to.startOfDay(), &why) &&
         set->setValue(QStringLiteral("obs"), r.observation, &why) &&
         postReservation(base, today, &why);
    // Unlike postReservation, a failed save cancels its own entry, so the shared data set is not
    // left in editing state.
    if (!ok && set->isEditing())
        set->cancel();
    if (ok && rowId)
        *rowId = set->rowIdAt(set->recNo());
    set->setFiltered(filtered);
    // Returns true on success; otherwise fail stores the reason and returns false.
    return ok || fail(error, why);
}

bool cancelReservation(data::Base *base, qint64 rowId, QString *error)
{
    data::Transaction t(base->database());
    QString why;
    if (t.isActive() && t.removeRow(base->reservation, rowId) && t.commit(&why))
        return true;
    // A commit's reason takes precedence; otherwise the transaction's own error is reported.
    return fail(error, why.isEmpty() ? t.error() : why);
}

bool futureReservations(const QSqlDatabase &db, const QString &mate, const QDate &today,
                        QList<Booking> *out, QString *error)
{
    QList<Booking> all;
    // Every reservation of the vehicle that ends after today (far future included).
    if (!readBookings(db, today.addDays(1), QDate(9999, 12, 31), today, &all, error, mate))
        return false;
    out->clear();
    for (const Booking &b : std::as_const(all))
        if (!b.isContract())
            out->append(b);
    // Sorted by first day, since the rows come back in table order.
    std::sort(out->begin(), out->end(),
              [](const Booking &a, const Booking &b) { return a.from < b.from; });
    return true;
}

} // namespace planning
