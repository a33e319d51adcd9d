#include "vehiclefile.h"

#include "data/base.h"
#include "data/filterexpression.h"
#include "data/transaction.h"

namespace fleet {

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
    const QString previousFilter = set->filter();
    const bool wasFiltered = set->isFiltered();
    set->setFiltered(false);
    // The filter compares text without regard to case; only exact matches are re-pointed.
    bool ok = set->setFilter(column + QStringLiteral(" =") + data::quoteLiteral(oldValue), error);
    if (ok) {
        set->setFiltered(true);
        int pos = 0;
        while (ok && pos < set->recordCount()) {
            set->moveTo(pos);
            if (set->value(column).toString() != oldValue) {
                ++pos;
                continue;
            }
            set->edit();
            ok = set->setValue(column, newValue, error) && set->post(error);
            if (!ok)
                set->cancel();
            // A re-pointed row leaves the filter: the next one moves up to `pos`.
        }
    }
    set->setFiltered(false);
    set->setFilter(previousFilter);
    set->setFiltered(wasFiltered);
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
