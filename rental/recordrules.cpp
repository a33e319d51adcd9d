/*
 * Checks a contract's values before the store writes them, and finds a vehicle's open contracts by
 * handing the side's table to the data layer. Validation reads the map by stored column name and
 * stops at the first fault, in a fixed order: required fields, then dates, then the day count,
 * then the two amounts.
 */
#include "recordrules.h"

#include "road.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <QCoreApplication>
#include <cmath>

namespace rental {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("rental", text);
}

// A value counts as missing when it is null or a string of only spaces; a number zero is not
// blank.
bool blank(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// Accepts a stored date-time, a date (taken at midnight), ISO text, or "yyyy-MM-dd HH:mm:ss" text;
// blank or other input gives an invalid value, which the callers report.
QDateTime dateOf(const QVariant &v)
{
    if (blank(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QDateTime iso = QDateTime::fromString(v.toString(), Qt::ISODate);
    if (iso.isValid())
        return iso;
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

bool openContractsOn(const QSqlDatabase &db, const QString &mate, QStringList *numbers,
                     QString *error, Side exceptSide, qint64 exceptRowId)
{
    return data::openContractsOn(db, mate, numbers, error, contractTable(exceptSide), exceptRowId);
}

QString contractValuesFault(const QVariantMap &values, QString *field)
{
    auto fault = [field](const char *column, const QString &message) {
        if (field)
            *field = QLatin1String(column);
        return message;
    };
    const struct
    {
        const char *column;
        const char *name;
    } required[] = {
        {"dat_con", QT_TRANSLATE_NOOP("rental", "Date du contrat")},
        {"jou_deb", QT_TRANSLATE_NOOP("rental", "Date de départ")},
        {"joure", QT_TRANSLATE_NOOP("rental", "Nombre de jours")},
        {"mon_loc", QT_TRANSLATE_NOOP("rental", "Montant de location")},
        {"kelo_dem", QT_TRANSLATE_NOOP("rental", "Kilométrage de départ")},
    };
    for (const auto &r : required) {
        const QVariant v = values.value(QLatin1String(r.column));
        // The names in the table are only marked for translation, so they are translated here,
        // where the message is built.
        if (blank(v))
            return fault(r.column, tr("Le champ « %1 » est obligatoire : le contrat n'est pas "
                                      "enregistré.")
                                       .arg(tr(r.name)));
    }
    const QDateTime from = dateOf(values.value(QStringLiteral("jou_deb")));
    const QDateTime to = dateOf(values.value(QStringLiteral("jou_fin")));
    if (!dateOf(values.value(QStringLiteral("dat_con"))).isValid())
        return fault("dat_con",
                     tr("Le champ « %1 » n'est pas une date.").arg(tr("Date du contrat")));
    if (!from.isValid())
        return fault("jou_deb",
                     tr("Le champ « %1 » n'est pas une date.").arg(tr("Date de départ")));
    // A missing or unreadable return date is allowed; a readable one is refused only when its day
    // is before the departure day, since times of day are not compared.
    if (to.isValid() && to.date() < from.date())
        return fault(
            "jou_fin",
            tr("La date de retour (%1) est antérieure à la date de départ (%2).")
                .arg(core::formatShortDate(to.date()), core::formatShortDate(from.date())));
    double days = 0;
    const QVariant d = values.value(QStringLiteral("joure"));
    // Days must be whole and at least 1: "2.5" fails because its floor, 2, differs from it, and
    // "0" fails the lower bound.
    if (!core::toNumber(d, &days) || days != std::floor(days) || days < 1)
        return fault("joure",
                     tr("Le champ « %1 » attend un nombre entier de jours, au moins 1 : « %2 ».")
                         .arg(tr("Nombre de jours"), d.toString()));
    // Entries 3 and 4 of the table are the rental amount and the starting mileage; either may be
    // zero, but not negative or non-numeric.
    for (const auto &r : {required[3], required[4]}) {
        double n = 0;
        const QVariant v = values.value(QLatin1String(r.column));
        if (!core::toNumber(v, &n) || n < 0)
            return fault(r.column, tr("Le champ « %1 » attend un nombre positif : « %2 ».")
                                       .arg(tr(r.name), v.toString()));
    }
    return {};
}

} // namespace rental
