/*
 * Moves contract data between each side's work table, the stored contract tables, the vehicle
 * table and the printed contract. A contract first enters the work table through prepareWorkRow
 * (new) or copyToWorkRow (change); both empty the table and record, in a per-side static slot,
 * which reservation the contract takes over. While the user edits, followWorkRow keeps the days,
 * return date and total in step. saveContract then checks and writes everything in one transaction
 * and clears that slot on commit. Lookups by value go through allRowCount and valueOfRow, so a
 * data set's filter never hides a row, and report data is read straight from SQL and converted
 * from storage form.
 */
#include "contractstore.h"

#include "bookinghooks.h"
#include "recordrules.h"
#include "road.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "data/base.h"
#include "data/schema.h"
#include "data/transaction.h"
#include "reports/reportdata.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace rental {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("rental", text);
}

// Lifts a data set's filter while a write must reach any of its rows; puts it back after.
class AllRows
{
public:
    // Remembers whether the set was filtered before lifting the filter, so the destructor restores
    // the earlier state, also on an early return.
    explicit AllRows(data::DataSet *set)
        : m_set(set)
        , m_filtered(set->isFiltered())
    {
        m_set->setFiltered(false);
    }
    ~AllRows() { m_set->setFiltered(m_filtered); }

private:
    data::DataSet *m_set;
    bool m_filtered;
};

int storedRowIndex(const data::DataSet *set, const QString &field, const QVariant &value)
{
    // Returns -1 both when the field does not exist and when no row matches. Values are compared
    // as text, so an integer 5 matches a stored "5"; the first matching row wins.
    const int f = set->fieldIndex(field);
    if (f < 0)
        return -1;
    const QString wanted = value.toString();
    for (int r = 0, n = set->allRowCount(); r < n; ++r)
        if (set->valueOfRow(r, f).toString() == wanted)
            return r;
    return -1;
}

// Stops at the first field that fails, leaving the earlier ones already set; the caller cancels
// the row. QVariantMap iterates in key order, so fields are set in the order of their names, not
// in the order they were written.
bool setAll(data::DataSet *set, const QVariantMap &values, QString *error)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!set->setValue(it.key(), it.value(), error))
            return false;
    return true;
}

// Moves the cursor to the row whose field equals the value exactly (the filter is lifted).
bool locateExact(data::DataSet *set, const QString &field, const QString &value)
{
    // The second check refuses a row the locate landed on whose text differs from the value.
    if (!set->locate(field, value))
        return false;
    return set->value(field).toString() == value;
}

QString sqlName(const QString &table, const QString &column)
{
    return table + QLatin1Char('.') + column;
}

// names and types run parallel to the query's columns; each value is converted from its storage
// form by its declared type.
std::unique_ptr<reports::MemoryDataSet> readRows(QSqlQuery &q, const QString &userName,
                                                 const QStringList &names,
                                                 const QList<data::ColumnType> &types)
{
    auto out = std::make_unique<reports::MemoryDataSet>(userName, names);
    while (q.next()) {
        QVector<QVariant> row;
        row.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            row << data::fromStorage(types.at(i), q.value(i));
        out->addRow(row);
    }
    return out;
}

qint64 &reservationOfWork(Side side)
{
    // One slot per side, index 0 private and 1 company, living for the whole program; a reference
    // is returned so callers can assign it.
    static qint64 reservations[2] = {0, 0};
    return reservations[side == Side::Private ? 0 : 1];
}

} // namespace

qint64 workReservation(Side side)
{
    return reservationOfWork(side);
}

const SideNames &sideNames(Side side)
{
    // Built once, on first use, and shared by every later call.
    static const SideNames privateNames{QStringLiteral("CONTRAT_CLI"), QStringLiteral("client"),
                                        QStringLiteral("cod_cli"),     QStringLiteral("joure"),
                                        QStringLiteral("Tot_loc"),     QStringLiteral("oBS"),
                                        QStringLiteral("Contrat.fr3"), QStringLiteral("Cont")};
    static const SideNames companyNames{
        QStringLiteral("contrat_soc"),     QStringLiteral("Societe"),
        QStringLiteral("cod_soc"),         QStringLiteral("jour"),
        QStringLiteral("tot_loc"),         QStringLiteral("obs"),
        QStringLiteral("Contrat_soc.fr3"), QStringLiteral("Contrat")};
    return side == Side::Private ? privateNames : companyNames;
}

data::DataSet *contractsOf(data::Base *base, Side side)
{
    return side == Side::Private ? base->contrat_cli : base->contrat_soc;
}

data::DataSet *workOf(data::Base *base, Side side)
{
    return side == Side::Private ? base->CONTRAT_cli_tmp : base->contrat_soc_tmp;
}

QStringList storedNumbers(const data::DataSet *contracts)
{
    QStringList out;
    // An empty list when the table has no cod_cont field.
    const int f = contracts->fieldIndex(QStringLiteral("cod_cont"));
    if (f < 0)
        return out;
    const int n = contracts->allRowCount();
    out.reserve(n);
    for (int r = 0; r < n; ++r)
        out << contracts->valueOfRow(r, f).toString();
    return out;
}

bool isStoredNumber(const data::DataSet *contracts, const QString &number)
{
    return storedRowIndex(contracts, QStringLiteral("cod_cont"), number) >= 0;
}

QList<QPair<QString, QString>> offeredVehicles(const data::DataSet *vehicule)
{
    QList<QPair<QString, QString>> out;
    const int mate = vehicule->fieldIndex(QStringLiteral("mate"));
    const int mode = vehicule->fieldIndex(QStringLiteral("mode"));
    const int choix = vehicule->fieldIndex(QStringLiteral("choix"));
    const int despo = vehicule->fieldIndex(QStringLiteral("despo"));
    for (int r = 0, n = vehicule->allRowCount(); r < n; ++r) {
        // A vehicle is offered only when both choix and despo read true, and never with an empty
        // registration.
        if (!vehicule->valueOfRow(r, choix).toBool() || !vehicule->valueOfRow(r, despo).toBool())
            continue;
        const QString m = vehicule->valueOfRow(r, mate).toString();
        if (!m.isEmpty())
            out.append({m, vehicule->valueOfRow(r, mode).toString()});
    }
    return out;
}

QVariantMap storedRow(const data::DataSet *set, const QString &field, const QVariant &value)
{
    QVariantMap out;
    const int r = storedRowIndex(set, field, value);
    if (r < 0)
        return out;
    // Only fields of kind Data are copied, so the map holds the stored columns and nothing else
    // the data set carries.
    for (int f = 0; f < set->fieldCount(); ++f)
        if (set->field(f).kind == data::FieldKind::Data)
            out.insert(set->field(f).name, set->valueOfRow(r, f));
    return out;
}

bool findOpenContract(const data::Base *base, const QString &customerCode, QVariantMap *row,
                      QString *error)
{
    // openContractSql builds the open condition with the c. prefix; ORDER BY rowid with LIMIT 1
    // keeps the earliest such contract.
    QSqlQuery q(base->database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT c.cod_cont, c.mate, c.lie_deb, c.jou_deb, c.joure, "
                             "c.lie_fin, c.jou_fin, v.mode, v.PHOTO "
                             "FROM CONTRAT_CLI c JOIN vehicule v ON c.mate = v.mate "
                             "WHERE c.cod_cli = :c AND %1 ORDER BY c.rowid LIMIT 1")
                  .arg(openContractSql(QStringLiteral("c."))));
    q.bindValue(QStringLiteral(":c"), customerCode);
    if (!q.exec()) {
        if (error)
            *error = tr("Lecture des contrats impossible : %1").arg(q.lastError().text());
        return false;
    }
    // Cleared only once the query has run, so on failure the caller's map is untouched; when no
    // contract is open it stays empty and the result is still true.
    row->clear();
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row->insert(rec.fieldName(i), q.value(i));
        // The two dates come back in storage form and are turned into date-times here.
        for (const char *date : {"jou_deb", "jou_fin"})
            row->insert(QLatin1String(date), data::fromStorage(data::ColumnType::DateTime,
                                                               row->value(QLatin1String(date))));
    }
    return true;
}

bool prepareWorkRow(data::Base *base, Side side, const Opening &opening, QString *error)
{
    data::DataSet *work = workOf(base, side);
    const SideNames &names = sideNames(side);
    // Opening the work table empties it.
    reservationOfWork(side) = opening.reservation;
    if (!work->open(base->database(), error))
        return false;
    // Empty when the registration is not stored, in which case the start mileage is set empty.
    const QVariantMap vehicle = storedRow(base->vehicule, QStringLiteral("mate"), opening.mate);
    work->append();
    const bool ok =
        setAll(work,
               {{names.customerKey, opening.customerCode},
                {QStringLiteral("mate"), opening.mate},
                {QStringLiteral("jou_deb"), opening.departure},
                {QStringLiteral("jou_fin"), opening.back},
                {QStringLiteral("dat_con"), QDateTime(opening.today, QTime(0, 0))},
                {names.workDays, opening.days},
                {QStringLiteral("kelo_dem"), vehicle.value(QStringLiteral("c_kelo_act"))}},
               error) &&
        work->post(error);
    // Cancelling drops the half-filled row, so a failure leaves the work table empty.
    if (!ok)
        work->cancel();
    return ok;
}

bool copyToWorkRow(data::Base *base, Side side, const QString &number, QString *error)
{
    const QVariantMap stored =
        storedRow(contractsOf(base, side), QStringLiteral("cod_cont"), number);
    if (stored.isEmpty()) {
        if (error)
            *error = tr("Le contrat N° %1 n'existe plus.").arg(number);
        return false;
    }
    data::DataSet *work = workOf(base, side);
    const SideNames &names = sideNames(side);
    // Opening the work table empties it.
    reservationOfWork(side) = 0;
    if (!work->open(base->database(), error))
        return false;
    work->append();
    QVariantMap values;
    // Columns spelled alike in the stored and work tables. The rest are mapped below, because the
    // stored Tot_loc, Cod_che, obs and joure go to the side's own work names.
    for (const char *c : {"cod_cont", "mate", "lie_deb", "lie_fin", "jou_deb", "jou_fin", "heu_deb",
                          "heu_fin", "mon_loc", "dat_con", "kelo_dem", "kelo_arr"})
        values.insert(QLatin1String(c), stored.value(QLatin1String(c)));
    values.insert(names.customerKey, stored.value(names.customerKey));
    values.insert(names.workTotal, stored.value(QStringLiteral("Tot_loc")));
    values.insert(QStringLiteral("cod_che"), stored.value(QStringLiteral("Cod_che")));
    values.insert(names.workObservation, stored.value(QStringLiteral("obs")));
    values.insert(names.workDays, stored.value(QStringLiteral("joure")));
    const bool ok = setAll(work, values, error) && work->post(error);
    if (!ok)
        work->cancel();
    return ok;
}

void followWorkRow(data::DataSet *work, Side side, const QString &changed)
{
    const SideNames &names = sideNames(side);
    if (work->isEmpty())
        return;
    // The row is left in edit mode; posting it is up to the caller.
    if (!work->isEditing())
        work->edit();
    const QDateTime from = work->value(QStringLiteral("jou_deb")).toDateTime();
    // The days field is matched without case, because the sides spell it joure and jour. A
    // departure of 1 March 09:00 with 3 days sets the return to 4 March 09:00.
    if (changed.compare(names.workDays, Qt::CaseInsensitive) == 0) {
        const QVariant days = work->value(names.workDays);
        if (!days.isNull() && from.isValid())
            work->setValue(QStringLiteral("jou_fin"), returnDateFor(from, days.toInt()));
    } else if (changed == QLatin1String("jou_fin") || changed == QLatin1String("jou_deb")) {
        // The days follow the dates in both directions, so the days shown and the total agree.
        if (const auto d = wholeDays(from, work->value(QStringLiteral("jou_fin")).toDateTime()))
            work->setValue(names.workDays, *d);
    }
    // The total is recomputed whatever changed, mon_loc included. Days come from the dates when
    // both are valid, else from the days field, else 0; 3 days at 50 gives 150.
    const QVariant days = work->value(names.workDays);
    const QVariant amount = work->value(QStringLiteral("mon_loc"));
    const auto d = wholeDays(from, work->value(QStringLiteral("jou_fin")).toDateTime());
    const int n = d ? *d : (days.isNull() ? 0 : days.toInt());
    work->setValue(names.workTotal, rentalTotal(n, amount.isNull() ? 0.0 : amount.toDouble()));
}

bool saveContract(data::Base *base, Side side, const QString &number, bool changing, QString *error)
{
    const SideNames &names = sideNames(side);
    data::DataSet *work = workOf(base, side);
    data::DataSet *contracts = contractsOf(base, side);
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (number.trimmed().isEmpty())
        return fail(tr("Le numéro de contrat est vide."));
    if (work->isEmpty())
        return fail(tr("Aucun contrat en cours de saisie."));
    QString why;
    // A pending edit is posted first, so the values read below are the user's last ones.
    if (work->isEditing() && !work->post(&why))
        return fail(why);

    const QVariantMap stored = storedRow(contracts, QStringLiteral("cod_cont"), number);
    // A changed contract may keep its own number; a new one may not reuse any stored number.
    if (!stored.isEmpty() && !changing)
        return fail(tr("Le numéro de contrat %1 appartient déjà à un autre contrat : "
                       "choisissez un autre numéro.")
                        .arg(number));
    // True only for a stored contract whose arrival mileage isOpenContract does not take as open;
    // such a contract skips the availability checks below.
    const bool returned =
        !stored.isEmpty() && !isOpenContract(stored.value(QStringLiteral("kelo_arr")));

    const QDateTime from = work->value(QStringLiteral("jou_deb")).toDateTime();
    const QDateTime to = work->value(QStringLiteral("jou_fin")).toDateTime();
    const QVariant amount = work->value(QStringLiteral("mon_loc"));
    const auto whole = wholeDays(from, to);
    // Days come from the dates when both are valid, otherwise from the days field, and the stored
    // total uses that same count.
    const int days = whole ? *whole : work->value(names.workDays).toInt();
    const QString mate = work->textValue(QStringLiteral("mate"));

    QVariantMap values{
        {QStringLiteral("cod_cont"), number},
        {QStringLiteral("mate"), mate},
        {names.customerKey, work->value(names.customerKey)},
        {QStringLiteral("lie_deb"), work->value(QStringLiteral("lie_deb"))},
        {QStringLiteral("lie_fin"), work->value(QStringLiteral("lie_fin"))},
        {QStringLiteral("jou_deb"), work->value(QStringLiteral("jou_deb"))},
        {QStringLiteral("jou_fin"), work->value(QStringLiteral("jou_fin"))},
        {QStringLiteral("heu_deb"), work->value(QStringLiteral("heu_deb"))},
        {QStringLiteral("heu_fin"), work->value(QStringLiteral("heu_fin"))},
        {QStringLiteral("mon_loc"), amount},
        {QStringLiteral("Tot_loc"), rentalTotal(days, amount.isNull() ? 0.0 : amount.toDouble())},
        {QStringLiteral("dat_con"), work->value(QStringLiteral("dat_con"))},
        {QStringLiteral("Cod_che"), work->value(QStringLiteral("cod_che"))},
        {QStringLiteral("obs"), work->value(names.workObservation)},
        {QStringLiteral("kelo_dem"), work->value(QStringLiteral("kelo_dem"))},
        {QStringLiteral("joure"), days},
    };
    // Only a new contract starts its return data at 0. A changed one has no such keys in values,
    // so setAll leaves its stored return data as it was.
    if (stored.isEmpty()) {
        values.insert(QStringLiteral("kelo_arr"), 0);
        values.insert(QStringLiteral("qtt_gaz"), 0);
        values.insert(QStringLiteral("mont_rota"), 0);
    }
    // A blank driver code is no driver.
    if (values.value(QStringLiteral("Cod_che")).toString().trimmed().isEmpty())
        values.insert(QStringLiteral("Cod_che"), QVariant());
    // Without valid dates, the days field is stored as it stands, an empty value included, rather
    // than the 0 used for the total.
    if (!whole)
        values.insert(QStringLiteral("joure"), work->value(names.workDays));
    // Checked before any transaction opens, so a refused value writes nothing.
    const QString fault = contractValuesFault(values);
    if (!fault.isEmpty())
        return fail(fault);

    data::Transaction t(base->database());
    if (!t.isActive())
        return fail(t.error());
    const QSqlDatabase db = base->database();
    const QString oldMate = stored.value(QStringLiteral("mate")).toString();
    bool ok = true;
    if (!returned) {
        // One open contract at most holds a vehicle: a vehicle already out cannot be rented again.
        qint64 ownRow = -1;
        if (!stored.isEmpty()) {
            QSqlQuery r(db);
            r.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE cod_cont = :n ORDER BY rowid")
                          .arg(names.contractTable));
            r.bindValue(QStringLiteral(":n"), number);
            // The comma expression records the error text and yields false.
            ok = r.exec() || (why = r.lastError().text(), false);
            if (ok && r.next())
                ownRow = r.value(0).toLongLong();
        }
        QStringList holders;
        ok = ok && openContractsOn(db, mate, &holders, &why, side, ownRow);
        if (ok && !holders.isEmpty())
            ok = false, why = tr("Le véhicule %1 est déjà sorti sur le contrat N° %2 : il ne peut "
                                 "pas être loué une seconde fois.")
                                  .arg(mate, holders.join(QStringLiteral(", ")));
        if (ok) {
            // Checked inside the transaction, against what the file holds now.
            BookingRequest r{mate,
                             from.date(),
                             to.date(),
                             QDate::currentDate(),
                             side,
                             changing ? number : QString(),
                             changing ? 0 : workReservation(side)};
            const QHash<QString, QString> held = holdersOf(base, r);
            if (!held.isEmpty())
                ok = false, why = tr("Le véhicule %1 n'est pas libre sur ces dates :\n%2")
                                      .arg(mate, held.cbegin().value());
        }
    }
    // Only a new contract removes its reservation, and it does so inside the same transaction, so
    // a failed save keeps the reservation.
    if (ok && !changing && workReservation(side) > 0)
        ok = t.removeRow(base->reservation, workReservation(side)) || (why = t.error(), false);
    if (ok) {
        // The filter is lifted only for this block, so locate can reach a row the filter hides.
        AllRows all(contracts);
        if (stored.isEmpty())
            contracts->append();
        else if (locateExact(contracts, QStringLiteral("cod_cont"), number))
            contracts->edit();
        else
            ok = false, why = tr("Le contrat N° %1 est introuvable.").arg(number);
        ok = ok && setAll(contracts, values, &why) && contracts->post(&why);
        if (!ok)
            contracts->cancel();
    }
    // The vehicle of the contract and, when the contract changed vehicle, the one it left.
    ok = ok && settleVehicle(db, mate, &why);
    if (ok && !oldMate.isEmpty() && oldMate != mate)
        ok = settleVehicle(db, oldMate, &why);
    t.reloadAfterCommit(base->vehicule);
    // On success, the work row gets the stored days and total, and the reservation slot is cleared
    // so that a later save cannot remove the reservation again.
    if (ok && t.commit(&why)) {
        // The work row shows what was stored.
        work->edit();
        work->setValue(names.workDays, values.value(QStringLiteral("joure")));
        work->setValue(names.workTotal, values.value(QStringLiteral("Tot_loc")));
        work->post();
        reservationOfWork(side) = 0;
        return true;
    }
    // Any failure after the transaction opened undoes every write, the reservation removal
    // included.
    t.rollback();
    return fail(why);
}

ConditionFacts conditionFacts(const data::Base *base, Side side)
{
    const SideNames &names = sideNames(side);
    // Vehicle facts come from the vehicle with the work row's registration; a missing vehicle
    // leaves the fields empty, and conditionWarnings ignores empty values.
    const data::DataSet *work =
        side == Side::Private ? base->CONTRAT_cli_tmp : base->contrat_soc_tmp;
    ConditionFacts f;
    const QVariantMap v =
        storedRow(base->vehicule, QStringLiteral("mate"), work->value(QStringLiteral("mate")));
    f.insuranceEnd = v.value(QStringLiteral("da_fi_as"));
    f.inspectionEnd = v.value(QStringLiteral("da_fi_sc"));
    f.mileage = v.value(QStringLiteral("c_kelo_act"));
    f.nextOilChange = v.value(QStringLiteral("z_pro_kelo"));
    f.nextChainChange = v.value(QStringLiteral("c_pro_kelo"));
    f.plannedReturn = work->value(QStringLiteral("jou_fin"));
    f.privateCustomer = side == Side::Private;
    // Licence and birth date are read only for private customers; company facts leave them empty.
    if (f.privateCustomer) {
        const QVariantMap c =
            storedRow(base->client, names.customerKey, work->value(names.customerKey));
        f.licenceIssued = c.value(QStringLiteral("dat_per"));
        f.birthDate = c.value(QStringLiteral("dat_nai"));
    }
    return f;
}

std::unique_ptr<reports::MemoryDataSet> contractReportData(const data::Base *base, Side side,
                                                           const QString &number, QString *error)
{
    const SideNames &n = sideNames(side);
    // Table names as the printed contract's fields carry them.
    const QString contractName =
        side == Side::Private ? QStringLiteral("contrat_cli") : QStringLiteral("contrat_soc");
    const QList<QPair<QString, const data::TableDef *>> tables{
        {n.customerTable, data::findTable(n.customerTable)},
        {contractName, data::findTable(n.contractTable)},
        {QStringLiteral("vehicule"), data::findTable(QStringLiteral("vehicule"))}};
    QStringList select, names;
    QList<data::ColumnType> types;
    // Each column is selected under its quoted name. It is named bare when only one of the three
    // tables has it, and as alias.name when several do, so the contract's mate becomes
    // contrat_cli.mate next to vehicule.mate.
    for (const auto &[alias, def] : tables) {
        for (const data::ColumnDef &c : def->columns) {
            int holders = 0;
            for (const auto &other : tables)
                holders += other.second->indexOf(c.name) >= 0 ? 1 : 0;
            select << sqlName(alias, QLatin1Char('"') + c.name + QLatin1Char('"'));
            names << (holders > 1 ? sqlName(alias, c.name) : c.name);
            types << c.type;
        }
    }
    QSqlQuery q(base->database());
    q.setForwardOnly(true);
    // The contract table is aliased by its lowercase name so that the qualified names match the
    // printed contract's fields. Customer and contract join on the customer key, and contract and
    // vehicle on mate.
    q.prepare(QStringLiteral("SELECT %1 FROM %2 %3, %4 %5, vehicule vehicule "
                             "WHERE %5.cod_cont = :p AND %3.%6 = %5.%6 AND %5.mate = vehicule.mate")
                  .arg(select.join(QLatin1String(", ")), n.customerTable, tables.at(0).first,
                       n.contractTable, contractName, n.customerKey));
    q.bindValue(QStringLiteral(":p"), number);
    // A failed query gives nullptr; a number that matches nothing gives an empty data set.
    if (!q.exec()) {
        if (error)
            *error = tr("Lecture du contrat impossible : %1").arg(q.lastError().text());
        return nullptr;
    }
    return readRows(q, n.reportName, names, types);
}

std::unique_ptr<reports::MemoryDataSet> driverReportData(const data::Base *base,
                                                         const QString &driverCode, QString *error)
{
    const data::TableDef *def = data::findTable(QStringLiteral("Chauffeur"));
    QStringList select, names;
    QList<data::ColumnType> types;
    // Every column of Chauffeur, in its defined order, under its own name.
    for (const data::ColumnDef &c : def->columns) {
        select << QLatin1Char('"') + c.name + QLatin1Char('"');
        names << c.name;
        types << c.type;
    }
    QSqlQuery q(base->database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM Chauffeur WHERE cod_che = :p")
                  .arg(select.join(QLatin1String(", "))));
    q.bindValue(QStringLiteral(":p"), driverCode);
    if (!q.exec()) {
        if (error)
            *error = tr("Lecture du chauffeur impossible : %1").arg(q.lastError().text());
        return nullptr;
    }
    return readRows(q, QStringLiteral("Cheff"), names, types);
}

QString driverScript(Side side, bool withDriver)
{
    // Without a driver the script hides Rich1; with one it hides memo3 on the private contract and
    // memo6 on the company one.
    if (!withDriver)
        return QStringLiteral("begin Rich1.visible:=false; end.");
    return side == Side::Private ? QStringLiteral("begin memo3.visible:=false;end.")
                                 : QStringLiteral("begin memo6.visible:=false; end.");
}

} // namespace rental
