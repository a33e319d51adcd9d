/*
 * Implements the alert rules twice: as predicates over one vehicle's values and as SQL conditions
 * over `vehicule`. These conditions are then run to count or list the matching vehicles. Small
 * helpers normalise empty values, numbers and dates, so the predicates treat null and blank text
 * alike. run() prepares every query and binds :today only for the two date rules; countAlert and
 * listAlert share it and its error text.
 */
#include "alerts.h"

#include "data/sqldialect.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace fleet {

namespace {

// Null, or text that is blank after trimming, counts as empty; a number 0 does not.
bool isEmpty(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// Empty or non-numeric input gives nothing, so the callers' checks fail instead of reading it as
// 0.
std::optional<double> number(const QVariant &v)
{
    if (isEmpty(v))
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Accepts a QDate, a QDateTime (its date part), or text whose first ten characters form an ISO
// date; anything else gives an invalid date.
QDate dateOf(const QVariant &v)
{
    if (isEmpty(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Stored form: yyyy-MM-dd HH:mm:ss
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// %1 is the due mileage column and %2 the threshold: with due 15000, current 14200 and threshold
// 1000, 800 <= 1000 matches; a threshold of 0 never matches, as in mileageDue.
QString mileageCondition(const char *due, const char *threshold)
{
    return QStringLiteral("(%2 > 0 AND %1 - c_kelo_act <= %2)")
        .arg(QLatin1String(due), QLatin1String(threshold));
}

// Compares the days from :today to the end column with the threshold column: 10 days left against
// a threshold of 15 matches.
QString documentCondition(const char *end, const char *threshold)
{
    return QStringLiteral("(%1 <= %2)")
        .arg(data::sqlDaysFrom(QStringLiteral(":today"), QLatin1String(end)),
             QLatin1String(threshold));
}

QString failure(const QSqlQuery &q)
{
    return QCoreApplication::translate("fleet", "Lecture des véhicules impossible : %1")
        .arg(q.lastError().text());
}

// Forward-only because each result is read once, in order. :today is bound as yyyy-MM-dd text, and
// only for the alerts whose condition uses it. A prepare or exec failure fills error through
// failure().
bool run(QSqlQuery &q, const QString &sql, Alert alert, const QDate &today, QString *error)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        if (error)
            *error = failure(q);
        return false;
    }
    if (alertUsesToday(alert))
        q.bindValue(QStringLiteral(":today"), today.toString(Qt::ISODate));
    if (!q.exec()) {
        if (error)
            *error = failure(q);
        return false;
    }
    return true;
}

} // namespace

// Counting order, which differs from the block's display order: chain is counted before oil here
// but shown last.
const QList<Alert> &alertOrder()
{
    static const QList<Alert> order = {Alert::Out, Alert::Available, Alert::Chain,
                                       Alert::Oil, Alert::Insurance, Alert::Inspection};
    return order;
}

// A null or blank flag counts as out, as does any value toBool reads as false.
bool isOut(const QVariant &despo)
{
    return isEmpty(despo) || !despo.toBool();
}

bool mileageDue(const QVariant &current, const QVariant &due, const QVariant &threshold)
{
    const auto c = number(current), d = number(due), t = number(threshold);
    // All three values must be numbers and the threshold positive: current 20500, due 20000 and
    // threshold 500 give -500 <= 500, so the change is due.
    return c && d && t && *t > 0 && *d - *c <= *t;
}

std::optional<int> daysRemaining(const QVariant &end, const QDate &today)
{
    const QDate d = dateOf(end);
    if (!d.isValid() || !today.isValid())
        return std::nullopt;
    // daysTo counts calendar days, so an end one day after today gives 1.
    return int(today.daysTo(d));
}

bool documentDue(const QVariant &end, const QVariant &threshold, const QDate &today)
{
    const auto days = daysRemaining(end, today);
    const auto t = number(threshold);
    // With a threshold of 0 the document is due on its last day and after; 3 days left against a
    // threshold of 7 is due.
    return days && t && *days <= *t;
}

bool isOpenContract(const QVariant &arrival, const QVariant &departure)
{
    const auto a = number(arrival), d = number(departure);
    // Equal arrival and departure mileage still counts as open.
    return a && d && *a <= *d;
}

QString alertCondition(Alert alert)
{
    switch (alert) {
    case Alert::Out:
        // COALESCE makes a NULL flag count as out, as isOut does, while NULL <> 0 keeps such rows
        // out of Available, so none is counted in both.
        return QStringLiteral("(COALESCE(despo, 0) = 0)");
    case Alert::Available:
        return QStringLiteral("(despo <> 0)");
    case Alert::Chain:
        return mileageCondition("c_pro_kelo", "ale_che");
    case Alert::Oil:
        return mileageCondition("z_pro_kelo", "Ale_vid");
    case Alert::Insurance:
        return documentCondition("da_fi_as", "alr_as");
    case Alert::Inspection:
        return documentCondition("da_fi_sc", "alr_sc");
    }
    // Reached only for a value outside the enum, and matches no row.
    return QStringLiteral("(1 = 0)");
}

bool alertUsesToday(Alert alert)
{
    return alert == Alert::Insurance || alert == Alert::Inspection;
}

QString openContractCondition()
{
    return QStringLiteral("(kelo_arr <= kelo_dem)");
}

bool countAlert(const QSqlDatabase &db, Alert alert, const QDate &today, int *count, QString *error)
{
    QSqlQuery q(db);
    if (!run(q, QStringLiteral("SELECT COUNT(*) FROM vehicule WHERE ") + alertCondition(alert),
             alert, today, error))
        return false;
    // COUNT(*) yields one row, so getting none is treated as a failure.
    if (!q.next()) {
        if (error)
            *error = failure(q);
        return false;
    }
    *count = q.value(0).toInt();
    return true;
}

bool listAlert(const QSqlDatabase &db, Alert alert, const QDate &today, QList<VehicleRow> *rows,
               QString *error, bool inServiceOnly)
{
    rows->clear();
    QString sql = QStringLiteral("SELECT rowid, mate, type, mode, coul, despo, ale_che, Ale_vid, "
                                 "da_fi_as, da_fi_sc FROM vehicule WHERE ") +
                  alertCondition(alert);
    // A NULL choix fails `<> 0` and is left out.
    if (inServiceOnly)
        sql += QStringLiteral(" AND choix <> 0");
    sql += QStringLiteral(" ORDER BY rowid");
    QSqlQuery q(db);
    if (!run(q, sql, alert, today, error))
        return false;
    while (q.next()) {
        VehicleRow r;
        r.id = q.value(0).toLongLong();
        r.mate = q.value(1).toString();
        r.type = q.value(2).toString();
        r.mode = q.value(3).toString();
        r.coul = q.value(4).toString();
        // The row stores availability, the opposite of isOut.
        r.despo = !isOut(q.value(5));
        r.aleChe = q.value(6);
        r.aleVid = q.value(7);
        // Only the two document lists fill days; the other lists leave it empty.
        if (alert == Alert::Insurance)
            r.days = daysRemaining(q.value(8), today);
        else if (alert == Alert::Inspection)
            r.days = daysRemaining(q.value(9), today);
        rows->append(r);
    }
    // A read error ends the loop the same way the end of results does, and lastError tells the two
    // apart.
    if (q.lastError().isValid()) {
        if (error)
            *error = failure(q);
        return false;
    }
    return true;
}

// A query failure and a missing row both give an empty array, the same as a vehicle without a
// photo.
QByteArray vehiclePhoto(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT PHOTO FROM vehicule WHERE rowid = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toByteArray();
}

} // namespace fleet
