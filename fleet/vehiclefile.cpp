#include "vehiclefile.h"

#include "data/base.h"
#include "data/filterexpression.h"
#include "data/transaction.h"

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

bool saveVehicle(data::Base *base, const QString &oldMate, QString *error)
{
    data::DataSet *v = base->vehicule;
    const QString newMate = v->textValue(QStringLiteral("mate"));
    const bool repoint = !oldMate.isEmpty() && oldMate != newMate;
    // Posts inside the transaction change the data sets at once; a rollback reads back from
    // the file every data set that took part.
    data::Transaction t(v->database());
    QString why;
    bool ok = t.isActive() || (why = t.error(), false);
    ok = ok && v->post(&why);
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

} // namespace fleet
