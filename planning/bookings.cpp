/*
 * Implements the day rules declared with Booking: a contract's kind from its open flag and planned
 * return, the half-open span of days a booking keeps its vehicle, and whether that span meets a
 * period from today on. heldDays is the base that holds and conflicts build on. describe, dayOf
 * and sideOfCustomer turn stored values into text, days and sides for the readers of the file.
 */
#include "bookings.h"

#include "core/dates.h"

#include <algorithm>

namespace planning {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("planning", text);
}

} // namespace

BookingKind contractKind(bool open, const QDate &plannedReturn, const QDate &today)
{
    // A closed contract counts as returned whatever its dates, so its planned return is not even
    // looked at.
    if (!open)
        return BookingKind::ReturnedContract;
    if (plannedReturn.isValid() && plannedReturn < today)
        return BookingKind::OverdueContract;
    return BookingKind::OpenContract;
}

Days heldDays(const Booking &b, const QDate &today)
{
    switch (b.kind) {
    case BookingKind::ReturnedContract:
        return {};
    case BookingKind::Reservation: {
        if (!b.from.isValid())
            return {};
        // An old row whose end does not follow its start still keeps its first day.
        const QDate end = b.to.isValid() && b.to > b.from ? b.to : b.from.addDays(1);
        return {b.from, end};
    }
    case BookingKind::OpenContract:
    case BookingKind::OverdueContract:
        break;
    }
    // The vehicle is out: from the first day (today when unknown) until it is back, and at least
    // until today included whatever the planned return said.
    const QDate first = b.from.isValid() ? b.from : today;
    // Worked case: a contract from the 1st with planned return the 5th, still open on the 10th,
    // gives end 5th, then max with the 11th, so [1st, 11th) and today stays held.
    QDate end = b.to.isValid() && b.to > first ? b.to : first.addDays(1);
    end = std::max(end, today.addDays(1));
    return {first, end};
}

bool holds(const Booking &b, const QDate &from, const QDate &to, const QDate &today)
{
    if (!isValidPeriod(from, to))
        return false;
    const Days d = heldDays(b, today);
    if (d.isEmpty())
        return false;
    // Clamping the low end to today drops past days. Booking [1st, 11th), period [5th, 20th),
    // today the 10th: lo is the 10th, hi the 11th, so it holds. With today the 11th, lo equals hi
    // and it does not.
    const QDate lo = std::max({d.first, from, today});
    const QDate hi = std::min(d.end, to);
    return lo < hi;
}

QList<Booking> conflicts(const QList<Booking> &bookings, const QDate &from, const QDate &to,
                         const QDate &today)
{
    QList<Booking> out;
    for (const Booking &b : bookings)
        if (holds(b, from, to, today))
            out << b;
    return out;
}

bool isValidPeriod(const QDate &from, const QDate &to)
{
    return from.isValid() && to.isValid() && from < to;
}

QString describe(const Booking &b)
{
    // A blank name falls back to the customer code, so the line always names someone.
    const QString who = b.customerName.trimmed().isEmpty() ? b.customer : b.customerName.trimmed();
    const QString from = core::formatShortDate(b.from);
    const QString to = core::formatShortDate(b.to);
    switch (b.kind) {
    case BookingKind::Reservation:
        return tr("Réservation de %1 du %2 au %3").arg(who, from, to);
    case BookingKind::OverdueContract:
        return tr("Contrat %1 de %2 du %3 au %4, véhicule pas encore rendu")
            .arg(b.number, who, from, to);
    case BookingKind::OpenContract:
    case BookingKind::ReturnedContract:
        break;
    }
    return tr("Contrat %1 de %2 du %3 au %4").arg(b.number, who, from, to);
}

QDate dayOf(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().date();
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    // Text values keep their first ten characters, the "yyyy-MM-dd" part; text that does not parse
    // gives a null date.
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

rental::Side sideOfCustomer(const QString &code)
{
    // The prefix test ignores case, so "s\" marks a company too.
    return code.startsWith(QLatin1String("S\\"), Qt::CaseInsensitive) ? rental::Side::Company
                                                                      : rental::Side::Private;
}

} // namespace planning
