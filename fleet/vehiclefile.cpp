#include "vehiclefile.h"

#include "data/base.h"
#include "data/contractstate.h"
#include "data/filterexpression.h"
#include "data/transaction.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace fleet {

DeletionNotice &deletionNotice()
{
    static DeletionNotice notice;
    return notice;
}

bool periodIsValid(const QDate &from, const QDate &to)
{
    if (!from.isValid() && !to.isValid())
        return true;
    if (!to.isValid())
        return false; // nothing is earlier than an empty end
    return !from.isValid() || from < to;
}

bool repointRows(data::DataSet *set, const QString &column, const QString &oldValue,
                 const QString &newValue, QString *error)
{
    if (!set->isOpen())
        return true;
    const int field = set->fieldIndex(column);
    // The rows are found by comparing values, exactly (case included), not through a filter
    // text: nothing the registration holds can change what is selected. Going through the
    // whole set unfiltered also spares a filter pass over every row after each change.
    QList<int> rows;
    for (int row = 0, n = set->allRowCount(); row < n; ++row)
        if (set->valueOfRow(row, field).toString() == oldValue)
            rows << row;
    if (rows.isEmpty())
        return true;
    const bool wasFiltered = set->isFiltered();
    const qint64 currentId = set->rowIdAt(set->recNo());
    data::DataSet::Batch batch(set); // one reset at the end, not one per row
    set->setFiltered(false);
    bool ok = true;
    for (int i = 0; ok && i < rows.size(); ++i) {
        set->moveTo(rows.at(i));
        set->edit();
        ok = set->setValue(field, newValue, error) && set->post(error);
        if (!ok)
            set->cancel();
    }
    set->setFiltered(wasFiltered);
    // Back on the row that was current, if it can still be seen.
    for (int pos = 0, n = set->recordCount(); pos < n; ++pos)
        if (set->rowIdAt(pos) == currentId) {
            set->moveTo(pos);
            break;
        }
    return ok;
}

bool sameRegistration(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

int registrationCount(const data::DataSet &vehicles, const QString &mate)
{
    const int field = vehicles.fieldIndex(QStringLiteral("mate"));
    int count = 0;
    for (int row = 0, n = field < 0 ? 0 : vehicles.allRowCount(); row < n; ++row)
        if (sameRegistration(vehicles.valueOfRow(row, field).toString(), mate))
            ++count;
    return count;
}

namespace {

// Another stored vehicle than the row `ownRow` has the registration; read from the file inside
// the saving transaction.
bool takenInFile(const QSqlDatabase &db, const QString &mate, qint64 ownRow, bool *taken,
                 QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    *taken = false;
    if (!q.exec(QStringLiteral("SELECT rowid, mate FROM vehicule"))) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next() && !*taken)
        *taken = q.value(0).toLongLong() != ownRow && sameRegistration(q.value(1).toString(), mate);
    return true;
}

} // namespace

bool saveVehicle(data::Base *base, const QString &oldMate, QString *error)
{
    data::DataSet *v = base->vehicule;
    const QString newMate = v->textValue(QStringLiteral("mate")).trimmed();
    const bool repoint = !oldMate.isEmpty() && oldMate != newMate;
    const qint64 ownRow = v->state() == data::DataSet::State::Insert ? -1 : v->rowIdAt(v->recNo());
    // Posts inside the transaction change the data sets at once; a rollback reads back from
    // the file every data set that took part.
    data::Transaction t(v->database());
    QString why;
    bool ok = t.isActive() || (why = t.error(), false);
    if (ok && newMate.isEmpty())
        ok = false, why = QCoreApplication::translate("fleet", "Entrez le nemuro de voitures");
    bool taken = false;
    ok = ok && takenInFile(v->database(), newMate, ownRow, &taken, &why);
    if (ok && taken)
        ok = false,
        why = QCoreApplication::translate("fleet", "Le nemuro de cette voiture existe déjà");
    // Out exactly when an open contract holds it (under its old registration too, as those
    // contracts follow it); a new vehicle is stored as available. Set in the row itself, so
    // the data set needs no reading again.
    QStringList holders, oldHolders;
    ok = ok && data::openContractsOn(v->database(), newMate, &holders, &why);
    if (ok && repoint)
        ok = data::openContractsOn(v->database(), oldMate, &oldHolders, &why);
    ok =
        ok && v->setValue(QStringLiteral("despo"), holders.isEmpty() && oldHolders.isEmpty(), &why);
    ok = ok && v->setValue(QStringLiteral("mate"), newMate, &why) && v->post(&why);
    if (ok && repoint)
        ok = repointRows(base->contrat_cli, QStringLiteral("mate"), oldMate, newMate, &why) &&
             repointRows(base->contrat_soc, QStringLiteral("mate"), oldMate, newMate, &why) &&
             repointRows(base->Consamation, QStringLiteral("cod_mat"), oldMate, newMate, &why);
    if (ok && t.commit(&why))
        return true;
    t.rollback();
    if (error)
        *error = why;
    return false;
}

bool deleteVehicle(data::Base *base, qint64 rowId, QString *error)
{
    data::DataSet *v = base->vehicule;
    data::Transaction t(v->database());
    QString why;
    bool ok = t.isActive() || (why = t.error(), false);
    QString mate;
    if (ok) {
        QSqlQuery q(v->database());
        q.prepare(QStringLiteral("SELECT mate FROM vehicule WHERE rowid = :id"));
        q.bindValue(QStringLiteral(":id"), rowId);
        ok = q.exec() || (why = q.lastError().text(), false);
        if (ok && q.next())
            mate = q.value(0).toString();
    }
    QStringList open;
    ok = ok && data::openContractsOn(v->database(), mate, &open, &why);
    if (ok && !open.isEmpty())
        ok = false,
        why = QCoreApplication::translate("fleet", "Le véhicule %1 est sorti sur le contrat "
                                                   "N° %2 : enregistrez son retour avant de le "
                                                   "supprimer.")
                  .arg(mate, open.join(QStringLiteral(", ")));
    ok = ok && t.removeRow(v, rowId);
    if (ok && t.commit(&why))
        return true;
    t.rollback();
    if (error)
        *error = why;
    return false;
}

} // namespace fleet
