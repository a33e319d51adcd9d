/*
 * Maps each side to its contract tables and carries out the changes that touch a contract and its
 * vehicle together. recordReturn and deleteContract run their reads and writes inside one
 * data::Transaction. Each failing statement marks it failed, later writes check that it is still
 * active, and the affected data sets are reloaded once it commits. The remaining functions build
 * SQL text: the contract/party/vehicle join, and the period filter whose placeholders periodBinds
 * fills.
 */
#include "road.h"

#include "contractmoney.h"
#include "recordrules.h"

#include "data/base.h"
#include "data/contractstate.h"
#include "data/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace rental {

namespace {

// Null or unparsable text gives nothing, while an empty or blank string counts as 0: "abc" yields
// nothing and "  " yields 0.
std::optional<double> number(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().isEmpty() ? 0 : v.toDouble(&ok);
    if (!ok && !v.toString().trimmed().isEmpty())
        return std::nullopt;
    return d;
}

// A failed statement marks the whole transaction failed with the driver's message, which callers
// read back through t.error().
bool execOrFail(QSqlQuery &q, data::Transaction &t)
{
    if (q.exec())
        return true;
    t.fail(q.lastError().text());
    return false;
}

} // namespace

QString contractTable(Side side)
{
    return side == Side::Private ? QStringLiteral("CONTRAT_CLI") : QStringLiteral("contrat_soc");
}

QString holderColumn(Side side)
{
    return side == Side::Private ? QStringLiteral("cod_cli") : QStringLiteral("cod_soc");
}

data::DataSet *contractSet(data::Base *base, Side side)
{
    return side == Side::Private ? base->contrat_cli : base->contrat_soc;
}

bool isOpenContract(const QVariant &arrival)
{
    return data::isOpenArrival(arrival);
}

QString openContractSql(const QString &qualifier)
{
    return data::openArrivalSql(qualifier);
}

ReturnRefusal checkReturn(const ReturnEntry &entry)
{
    // The test is written as a negation so that a NaN arrival is refused too; an arrival equal to
    // the departure is accepted.
    if (!(entry.arrival > 0))
        return ReturnRefusal::NoArrival;
    if (entry.arrival < entry.departure)
        return ReturnRefusal::BelowDeparture;
    return ReturnRefusal::None;
}

// An open contract adds the whole trip to the vehicle's counter. A returned one adds only the
// change from its stored arrival, so validating a return again does not count the trip twice:
// stored 1500 and new 1550 add 50. An unreadable stored arrival counts as 0.
double counterChange(const ReturnEntry &entry, const QVariant &storedArrival)
{
    if (isOpenContract(storedArrival))
        return entry.arrival - entry.departure;
    return entry.arrival - number(storedArrival).value_or(0);
}

ReturnOutcome recordReturn(data::Base *base, Side side, const ReturnEntry &entry)
{
    ReturnOutcome out;
    // Refused entries return before any transaction or query starts.
    out.refusal = checkReturn(entry);
    if (out.refusal != ReturnRefusal::None)
        return out;
    const QString table = contractTable(side);
    data::Transaction t(base->database());
    QSqlQuery q(base->database());
    // The number is typed text: look it up exactly, and take the vehicle from the contract that
    // is actually written.
    q.prepare(QStringLiteral("SELECT mate, kelo_arr FROM %1 WHERE cod_cont = :co ORDER BY rowid")
                  .arg(table));
    q.bindValue(QStringLiteral(":co"), entry.number);
    if (!execOrFail(q, t)) {
        out.refusal = ReturnRefusal::Failed;
        out.error = t.error();
        return out;
    }
    // Several rows may share a number; the first one by rowid gives the vehicle and the stored
    // arrival.
    if (!q.next()) {
        out.refusal = ReturnRefusal::UnknownNumber;
        return out;
    }
    out.mate = q.value(0).toString();
    out.change = counterChange(entry, q.value(1));
    q.finish();

    QSqlQuery w(base->database());
    w.prepare(QStringLiteral("UPDATE %1 SET kelo_arr = :k1, qtt_gaz = :k2, mont_rota = :k3 "
                             "WHERE cod_cont = :co")
                  .arg(table));
    w.bindValue(QStringLiteral(":k1"), entry.arrival);
    w.bindValue(QStringLiteral(":k2"), qint64(std::llround(entry.fuel)));
    w.bindValue(QStringLiteral(":k3"), entry.late);
    w.bindValue(QStringLiteral(":co"), entry.number);
    // The vehicle's counter and availability change only when the contract update succeeded; a
    // null counter starts from 0.
    if (execOrFail(w, t)) {
        QSqlQuery v(base->database());
        v.prepare(QStringLiteral(
            "UPDATE vehicule SET c_kelo_act = COALESCE(c_kelo_act, 0) + :d WHERE mate = :m"));
        v.bindValue(QStringLiteral(":d"), out.change);
        v.bindValue(QStringLiteral(":m"), out.mate);
        // Back only when no other open contract holds it: re-validating an old return must not
        // free a vehicle out again on a newer contract.
        QString error;
        if (execOrFail(v, t) && !settleVehicle(base->database(), out.mate, &error))
            t.fail(error);
    }
    // The deposit settlement is written only while no earlier step has failed.
    if (entry.deposit && t.isActive())
        writeDepositSettlement(t, side, entry.number, *entry.deposit);
    t.reloadAfterCommit(contractSet(base, side));
    t.reloadAfterCommit(base->vehicule);
    if (!t.commit(&out.error))
        out.refusal = ReturnRefusal::Failed;
    return out;
}

// A failed query reads as no open contract, with the message left in error.
bool hasOpenContract(const QSqlDatabase &db, const QString &mate, QString *error, Side exceptSide,
                     qint64 exceptRowId)
{
    QStringList numbers;
    return data::openContractsOn(db, mate, &numbers, error, contractTable(exceptSide),
                                 exceptRowId) &&
           !numbers.isEmpty();
}

DeleteOutcome deleteContract(data::Base *base, Side side, qint64 rowId)
{
    DeleteOutcome out;
    data::DataSet *set = contractSet(base, side);
    data::Transaction t(base->database());
    QSqlQuery q(base->database());
    q.prepare(QStringLiteral("SELECT mate, kelo_arr, cod_cont FROM %1 WHERE rowid = :id")
                  .arg(contractTable(side)));
    q.bindValue(QStringLiteral(":id"), rowId);
    if (!execOrFail(q, t)) {
        out.error = t.error();
        return out;
    }
    // An unknown row id returns with deleted false and no error.
    if (!q.next())
        return out;
    out.mate = q.value(0).toString();
    const bool wasOpen = isOpenContract(q.value(1));
    const QString number = q.value(2).toString();
    q.finish();
    QSqlQuery before(base->database());
    before.prepare(QStringLiteral("SELECT despo FROM vehicule WHERE mate = :m"));
    before.bindValue(QStringLiteral(":m"), out.mate);
    // The vehicle was out when its despo flag was false; a failed read counts as not out.
    const bool wasOut = execOrFail(before, t) && before.next() && !before.value(0).toBool();
    before.finish();
    // Its payments go with it: a number used again later starts with none.
    removePayments(t, side, number);
    // Deleting an open contract leaves its vehicle as its other open contracts say; an old,
    // returned contract holds nothing, so its vehicle is not touched.
    t.removeRow(set, rowId);
    QString error;
    if (wasOpen && t.isActive() && !settleVehicle(base->database(), out.mate, &error))
        t.fail(error);
    // A freed vehicle is reported only when the deleted contract was open, its vehicle was out,
    // and no open contract holds it now. A failed commit clears the report again.
    out.vehicleFreed =
        wasOpen && wasOut && t.isActive() && !hasOpenContract(base->database(), out.mate, &error);
    t.reloadAfterCommit(base->vehicule);
    if (!t.commit(&out.error)) {
        out.vehicleFreed = false;
        return out;
    }
    out.deleted = true;
    return out;
}

JoinedQuery joinedContracts(Side side, const QStringList &partyColumns,
                            const QStringList &vehicleColumns, const QString &condition,
                            const QString &orderBy)
{
    const QString contract = contractTable(side);
    const QString party =
        side == Side::Private ? QStringLiteral("client") : QStringLiteral("Societe");
    const QString key = holderColumn(side);
    // The three tables, and every named party or vehicle column, must exist in the definitions,
    // since the indexOf results are used unchecked.
    const data::TableDef *contractDef = data::findTable(contract);
    const data::TableDef *partyDef = data::findTable(party);
    const data::TableDef *vehicleDef = data::findTable(QStringLiteral("vehicule"));
    struct Pick
    {
        const data::TableDef *table;
        data::ColumnDef column;
    };
    QList<Pick> picks;
    for (const data::ColumnDef &c : contractDef->columns)
        picks.append({contractDef, c});
    for (const QString &name : partyColumns)
        picks.append({partyDef, partyDef->columns.at(partyDef->indexOf(name))});
    for (const QString &name : vehicleColumns)
        picks.append({vehicleDef, vehicleDef->columns.at(vehicleDef->indexOf(name))});

    JoinedQuery out;
    // The row id comes first and has no entry in columns, so the select list has one more item
    // than out.columns.
    QStringList select{contract + QStringLiteral(".rowid")};
    for (const Pick &p : std::as_const(picks)) {
        bool shared = false;
        // A column whose name also exists in another of the three tables is reported as its
        // table's name in lower case plus the column. The contract's mate is therefore always
        // qualified, because vehicule has a mate too.
        for (const data::TableDef *other : {contractDef, partyDef, vehicleDef})
            shared = shared || (other != p.table && other->indexOf(p.column.name) >= 0);
        data::ColumnDef c = p.column;
        if (shared)
            c.name = p.table->name.toLower() + QLatin1Char('.') + c.name;
        out.columns.append(c);
        select << p.table->name + QLatin1Char('.') + p.column.name;
    }
    // Joins contract to party on the holder code and to vehicle on mate. The condition and the
    // ORDER BY are appended only when given.
    out.sql = QStringLiteral("SELECT %1 FROM %2, %3, vehicule WHERE %2.%4 = %3.%4 "
                             "AND vehicule.mate = %2.mate%5%6")
                  .arg(select.join(QLatin1String(", ")), contract, party, key,
                       condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition,
                       orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderBy);
    return out;
}

QString periodCondition(Side side, bool oneVehicle)
{
    // Dates are stored as "yyyy-MM-dd HH:mm:ss" text: from the first day's date up to, not
    // including, the day after the last keeps every hour of both days.
    const QString t = contractTable(side);
    // The placeholders :m, :m1 and :p are filled by periodBinds, which must be given a vehicle
    // exactly when oneVehicle is true.
    return QStringLiteral("%1.dat_con >= :m AND %1.dat_con < :m1%2")
        .arg(t, oneVehicle ? QStringLiteral(" AND %1.mate = :p").arg(t) : QString());
}

QVariantMap periodBinds(const QDate &from, const QDate &to, const QString &mate)
{
    QVariantMap b;
    b.insert(QStringLiteral(":m"), from.toString(Qt::ISODate));
    // For a period from D to D, dat_con must be at or after D and before D plus one day, so
    // contracts at any hour of D match.
    b.insert(QStringLiteral(":m1"), to.addDays(1).toString(Qt::ISODate));
    // A null mate leaves :p unbound; an empty but non-null string is still bound.
    if (!mate.isNull())
        b.insert(QStringLiteral(":p"), mate);
    return b;
}

} // namespace rental
