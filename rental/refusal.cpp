/*
 * Looks up whether a client or a company is marked refused and, when it is, shows the reason and
 * asks the user before a contract is opened for it.
 */
#include "refusal.h"

#include "data/base.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace rental {

bool refusalOf(const QSqlDatabase &db, Side side, const QString &customerCode, QString *reason)
{
    QSqlQuery q(db);
    q.prepare(side == Side::Private
                  ? QStringLiteral("SELECT refus, mot_ref FROM client WHERE cod_cli = :c")
                  : QStringLiteral("SELECT refus, mot_ref FROM Societe WHERE cod_soc = :c"));
    q.bindValue(QStringLiteral(":c"), customerCode);
    // A failed query, an unknown code and a false flag all read as not refused, so the contract
    // may go ahead.
    if (!q.exec() || !q.next() || !q.value(0).toBool())
        return false;
    *reason = q.value(1).toString().trimmed();
    return true;
}

bool confirmRefusedCustomer(data::Base *base, Side side, const QString &customerCode,
                            QWidget *parent)
{
    QString reason;
    // Without a base there is nothing to check, and opening is allowed.
    if (!base || !refusalOf(base->database(), side, customerCode, &reason))
        return true;
    if (reason.isEmpty())
        reason = QCoreApplication::translate("rental::Refusal", "aucun motif noté");
    const QString text =
        QCoreApplication::translate("rental::Refusal", "Ce client est refusé par l'agence : %1\n"
                                                       "Voulez vous quand même ouvrir un contrat ?")
            .arg(reason);
    return ui::Prompts::current().ask(parent, QString(), text, ui::Prompts::Buttons::YesNo,
                                      ui::Prompts::Icon::Warning);
}

} // namespace rental
