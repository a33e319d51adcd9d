#include "vehiclefile.h"

#include "data/base.h"
#include "data/filterexpression.h"

#include <QSqlError>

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
    QSqlDatabase db = v->database();
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QString why;
    bool ok = v->post(&why);
    const bool posted = ok;
    if (ok && repoint)
        ok = repointRows(base->contrat_cli, QStringLiteral("mate"), oldMate, newMate, &why) &&
             repointRows(base->contrat_soc, QStringLiteral("mate"), oldMate, newMate, &why) &&
             repointRows(base->Consamation, QStringLiteral("cod_mat"), oldMate, newMate, &why);
    if (ok && !db.commit()) {
        why = db.lastError().text();
        ok = false;
    }
    if (ok)
        return true;
    db.rollback();
    // Memory went ahead of the file: read back what the file holds. A post that failed left
    // the entry pending, so the user keeps it.
    if (posted) {
        v->refresh();
        if (repoint) {
            base->contrat_cli->refresh();
            base->contrat_soc->refresh();
            base->Consamation->refresh();
        }
    }
    if (error)
        *error = why;
    return false;
}

} // namespace fleet
