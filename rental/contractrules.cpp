/*
 * Pure contract rules with no data access: the next contract number from the stored ones and
 * today's year, whole-day counts and return dates on wall-clock time, the rental total, and the
 * agency's condition warnings. Loosely typed file values pass through readDate and numberOf, so a
 * value that cannot be read yields no warning rather than an error. conditionWarnings collects the
 * reasons in a fixed order, and conditionMessage turns them into translated lines.
 */
#include "contractrules.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace rental {

namespace {

// One day in milliseconds, the unit wholeDays divides the gap between two keys by.
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

// A finite number from a file value, or nothing; NaN and infinities are dropped here, so no
// comparison below ever sees them.
std::optional<double> numberOf(const QVariant &v)
{
    double d = 0;
    return core::toNumber(v, &d) && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("rental", text);
}

} // namespace

QString yearPrefix(const QDate &today)
{
    // Zero-padded to two digits: 2026 gives "26", 2005 gives "05".
    return QStringLiteral("%1").arg(today.year() % 100, 2, 10, QLatin1Char('0'));
}

QString proposeNumber(const QStringList &storedNumbers, const QDate &today)
{
    const QString head = yearPrefix(today) + QLatin1Char('/');
    // A set, so a number stored twice counts only once in the starting point below.
    QSet<QString> thisYear;
    for (const QString &n : storedNumbers)
        if (n.startsWith(head))
            thisYear.insert(n);
    auto numberOf = [&head](int s) {
        return head + QStringLiteral("%1").arg(s, 5, 10, QLatin1Char('0'));
    };
    if (thisYear.isEmpty())
        return numberOf(1);
    // The search starts at the count of this year's numbers, not one past it. With 26/00001 and
    // 26/00003 stored the count is 2, and 26/00002 is free, so it is proposed. With 26/00002 and
    // 26/00003 stored, 2 and 3 are taken and 26/00004 is proposed.
    for (int s = int(thisYear.size()); s <= 99999; ++s)
        if (!thisYear.contains(numberOf(s)))
            return numberOf(s);
    // Past 99999 the number no longer fits: the lowest one still free, if any.
    for (int s = 1; s < int(thisYear.size()) && s <= 99999; ++s)
        if (!thisYear.contains(numberOf(s)))
            return numberOf(s);
    // Every candidate tried is in use.
    return QString();
}

bool isWellFormedNumber(const QString &number)
{
    static const QRegularExpression form(QStringLiteral("^\\d\\d/\\d{5}$"));
    return form.match(number).hasMatch();
}

std::optional<int> wholeDays(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    // Wall-clock keys, so that a change of summer time never takes an hour off a day.
    const qint64 a = core::dateTimeKey(from.date(), from.time());
    const qint64 b = core::dateTimeKey(to.date(), to.time());
    // The absolute gap is truncated to whole days, in either order: 1 March 10:00 to 3 March 09:00
    // is 47 hours, so 1 day.
    return int(std::llabs(b - a) / kDayMs);
}

QDateTime returnDateFor(const QDateTime &departure, int days)
{
    if (!departure.isValid())
        return {};
    // The departure's time of day is kept on the new date, so 3 days after 1 March 09:00 is 4
    // March 09:00; a negative count goes back.
    return QDateTime(departure.date().addDays(days), departure.time());
}

double rentalTotal(int days, double dailyAmount)
{
    // The sign of the days is dropped: -3 days at 40 gives 120.
    return std::abs(days) * dailyAmount;
}

QDate readDate(const QVariant &value)
{
    // Typed values are used as they are. Anything else goes through its trimmed text, first as a
    // stored date-time, then as a short typed date, else an invalid date.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (const auto key = core::parseStoredDateTime(text))
        return core::dateTimeFromKey(*key).date();
    const core::ParsedDate typed = core::parseShortDate(text);
    return typed.ok() ? typed.date : QDate();
}

QList<ConditionWarning> conditionWarnings(const ConditionFacts &facts, const QDate &today)
{
    QList<ConditionWarning> out;
    const QDate back = readDate(facts.plannedReturn);
    // Document dates matter only against a readable planned return; a document ending on the
    // return day itself or later gives no warning.
    if (back.isValid()) {
        const QDate insurance = readDate(facts.insuranceEnd);
        if (insurance.isValid() && insurance < back)
            out.append({ConditionWarning::Insurance, insurance});
        const QDate inspection = readDate(facts.inspectionEnd);
        if (inspection.isValid() && inspection < back)
            out.append({ConditionWarning::Inspection, inspection});
    }
    if (const auto now = numberOf(facts.mileage)) {
        const auto oil = numberOf(facts.nextOilChange);
        // A due mileage of 0 or less is skipped; otherwise reaching it exactly already counts, so
        // mileage 15000 with oil due at 15000 warns.
        if (oil && *oil > 0 && *now >= *oil)
            out.append({ConditionWarning::OilChange, QDate(), *oil});
        const auto chain = numberOf(facts.nextChainChange);
        if (chain && *chain > 0 && *now >= *chain)
            out.append({ConditionWarning::ChainChange, QDate(), *chain});
    }
    // Someone born 10 June 2001 is warned about up to 9 June 2026, and no longer on 10 June 2026,
    // when born.addYears(25) is no longer after today.
    if (facts.privateCustomer && today.isValid()) {
        const QDate licence = readDate(facts.licenceIssued);
        if (licence.isValid() && today < licence.addYears(2))
            out.append({ConditionWarning::RecentLicence, licence});
        const QDate born = readDate(facts.birthDate);
        if (born.isValid() && today < born.addYears(25))
            out.append({ConditionWarning::YoungDriver, born});
    }
    return out;
}

QString conditionMessage(const QList<ConditionWarning> &warnings)
{
    QStringList lines;
    for (const ConditionWarning &w : warnings) {
        const QString date = core::formatShortDate(w.date);
        const QString km = core::formatNumber(w.mileage, QStringLiteral("0"), QLocale());
        switch (w.kind) {
        case ConditionWarning::Insurance:
            lines << tr("L'assurance du véhicule se termine le %1, avant la date de retour.")
                         .arg(date);
            break;
        case ConditionWarning::Inspection:
            lines << tr("Le contrôle technique du véhicule se termine le %1, avant la date de "
                        "retour.")
                         .arg(date);
            break;
        case ConditionWarning::OilChange:
            lines << tr("La vidange du véhicule est due depuis %1 km.").arg(km);
            break;
        case ConditionWarning::ChainChange:
            lines << tr("Le changement de chaîne du véhicule est dû depuis %1 km.").arg(km);
            break;
        case ConditionWarning::RecentLicence:
            lines
                << tr("Le permis du client a été délivré le %1, il y a moins de 2 ans.").arg(date);
            break;
        case ConditionWarning::YoungDriver:
            lines << tr("Le client, né le %1, a moins de 25 ans.").arg(date);
            break;
        }
    }
    // No warning gives an empty string rather than a lone heading.
    if (lines.isEmpty())
        return QString();
    return tr("Conditions de l'agence :") + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

} // namespace rental
