#pragma once
// The rules of a new contract, as plain functions: the number proposal, the days and dates kept
// in step, the total, and the agency's own conditions (documents, maintenance, young drivers)
// that warn without blocking. Today's date is always passed in.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace rental {

// The two-digit year that starts every contract number of that year ("26" in 2026), the same
// whatever the interface language or the system's date format.
QString yearPrefix(const QDate &today);

// The number proposed for a new contract, given every number stored in the contract table:
// the search starts at the count of this year's numbers ("26/00001" when there is none) and
// takes the first one not in use. Empty when the five digits are used up.
QString proposeNumber(const QStringList &storedNumbers, const QDate &today);

// "yy/nnnnn": what the 8-character column holds and the proposal makes.
bool isWellFormedNumber(const QString &number);

// Whole days between two date-times, without sign; nothing when either is missing.
std::optional<int> wholeDays(const QDateTime &from, const QDateTime &to);
// The return date for a number of days after the departure.
QDateTime returnDateFor(const QDateTime &departure, int days);
// Days times the daily amount; an empty amount counts as 0.
double rentalTotal(int days, double dailyAmount);

// What the agency's conditions look at.
struct ConditionFacts
{
    QVariant insuranceEnd;    // vehicule.da_fi_as
    QVariant inspectionEnd;   // vehicule.da_fi_sc
    QVariant mileage;         // vehicule.c_kelo_act
    QVariant nextOilChange;   // vehicule.z_pro_kelo
    QVariant nextChainChange; // vehicule.c_pro_kelo
    QVariant plannedReturn;   // contract's jou_fin
    bool privateCustomer = false;
    QVariant licenceIssued; // client.dat_per
    QVariant birthDate;     // client.dat_nai (free text in the file)
};

struct ConditionWarning
{
    enum Kind { Insurance, Inspection, OilChange, ChainChange, RecentLicence, YoungDriver };
    Kind kind;
    QDate date;         // the document's end, the licence's issue, the birth date
    double mileage = 0; // the due mileage, for the maintenance reasons
};

// The reasons to warn. A date or mileage that cannot be read is never a reason; a due mileage
// of 0 is one that was never computed.
QList<ConditionWarning> conditionWarnings(const ConditionFacts &facts, const QDate &today);
// One line per reason, each naming its date (or mileage), in the interface language.
QString conditionMessage(const QList<ConditionWarning> &warnings);

// A date read from a file value: a date, a stored date-time, or text written dd/mm/yyyy.
QDate readDate(const QVariant &value);

} // namespace rental
