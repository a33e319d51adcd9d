#pragma once
// The fleet's alert rules: vehicles out and available, chain and oil changes due by mileage,
// insurance and inspection running out by date. Each rule is stated twice, side by side: as a
// plain function over one vehicle's values, and as the SQL condition over `vehicule` that the
// alert block counts with and the alert lists select with. The block and the lists share the
// condition text, so a count and its list cannot disagree; the tests run both forms over the
// same cases.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace fleet {

enum class Alert { Out, Available, Chain, Oil, Insurance, Inspection };

// The block's rows in the order they are counted.
const QList<Alert> &alertOrder();

// --- Rules over one vehicle (empty values are null QVariants) ------------------------------

// Out on a contract: `despo` false (an empty flag counts as false, as the file's yes/no does).
bool isOut(const QVariant &despo);
// Chain or oil change due: threshold above 0 and due mileage minus current mileage at most the
// threshold. Past due (a negative remainder) is listed too; any empty input never is.
bool mileageDue(const QVariant &current, const QVariant &due, const QVariant &threshold);
// Calendar days from `today` to the date `end` (0 on its last day, negative once passed), or
// nothing when `end` is empty.
std::optional<int> daysRemaining(const QVariant &end, const QDate &today);
// Insurance or inspection running out: days remaining at most the threshold (days).
bool documentDue(const QVariant &end, const QVariant &threshold, const QDate &today);
// A contract is open (its vehicle not back) while the arrival mileage is not above the
// departure mileage; an empty mileage never makes it open.
bool isOpenContract(const QVariant &arrival, const QVariant &departure);

// --- The same rules as SQL -------------------------------------------------------------------

// Condition over one row of `vehicule`; the date rules read the parameter ":today".
QString alertCondition(Alert alert);
bool alertUsesToday(Alert alert);
// Condition over a row of CONTRAT_CLI or contrat_soc.
QString openContractCondition();

// Runs the alert's count. Returns false with the engine's message when the query fails.
bool countAlert(const QSqlDatabase &db, Alert alert, const QDate &today, int *count,
                QString *error);

// One vehicle of a list.
struct VehicleRow
{
    qint64 id = 0; // rowid in `vehicule`, to fetch the photo
    QString mate, type, mode, coul;
    bool despo = false;
    QVariant aleChe, aleVid;
    std::optional<int> days; // insurance or inspection lists: days remaining
};

// The vehicles meeting the alert, in the table's order. `inServiceOnly` adds `choix` true (the
// list of vehicles available for rent).
bool listAlert(const QSqlDatabase &db, Alert alert, const QDate &today, QList<VehicleRow> *rows,
               QString *error, bool inServiceOnly = false);

// The picture of one vehicle (empty when it has none or the row is gone).
QByteArray vehiclePhoto(const QSqlDatabase &db, qint64 id);

} // namespace fleet
