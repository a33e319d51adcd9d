/*
 * Checks and deletes customers and companies against their contracts. contractsOfParty splits a
 * party's contracts into open numbers and a closed count with one SQL query, and the two message
 * builders turn that result into the refusal and the note. deleteParty repeats the check inside a
 * data::Transaction before removing the contracts, one reservation and the party row.
 */
#include "partydelete.h"

#include "data/base.h"
#include "data/contractstate.h"
#include "data/transaction.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace parties {

namespace {

QString tr(const char *text)
{
    // Messages are looked up under the "parties" translation context.
    return QCoreApplication::translate("parties", text);
}

QString contractTable(Party party)
{
    return party == Party::Private ? QStringLiteral("CONTRAT_CLI") : QStringLiteral("contrat_soc");
}

QString keyColumn(Party party)
{
    return party == Party::Private ? QStringLiteral("cod_cli") : QStringLiteral("cod_soc");
}

} // namespace

bool contractsOfParty(const QSqlDatabase &db, Party party, const QString &code, PartyContracts *out,
                      QString *error)
{
    *out = {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Column 1 is the SQL expression from data::openArrivalSql(), read as true for a contract
    // still open; ORDER BY rowid keeps the open numbers in the order of their rows.
    q.prepare(QStringLiteral("SELECT cod_cont, %1 FROM %2 WHERE %3 = :c ORDER BY rowid")
                  .arg(data::openArrivalSql(), contractTable(party), keyColumn(party)));
    q.bindValue(QStringLiteral(":c"), code);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        if (q.value(1).toBool())
            out->open << q.value(0).toString();
        else
            ++out->closed;
    }
    return true;
}

QString openContractsRefusal(Party party, const QStringList &open)
{
    if (open.isEmpty())
        return {};
    // Two open contracts A and B give "N° A, B" in the message.
    const QString list = open.join(QStringLiteral(", "));
    return party == Party::Private
               ? tr("Ce client a un contrat en cours (N° %1) : enregistrez le retour du véhicule "
                    "avant de le supprimer.")
                     .arg(list)
               : tr("Cette entreprise a un contrat en cours (N° %1) : enregistrez le retour du "
                    "véhicule avant de la supprimer.")
                     .arg(list);
}

QString closedContractsNote(int closed)
{
    if (closed <= 0)
        return {};
    return tr("Contrats clôturés supprimés avec la fiche : %1").arg(closed);
}

bool deleteParty(data::Base *base, Party party, const QString &code, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    data::DataSet *parties = party == Party::Private ? base->client : base->soceite;
    data::DataSet *contracts = party == Party::Private ? base->contrat_cli : base->contrat_soc;
    data::Transaction t(base->database());
    // A transaction that failed to start is reported with its own error before anything is read.
    if (!t.isActive())
        return fail(t.error());
    PartyContracts found;
    QString why;
    if (!contractsOfParty(base->database(), party, code, &found, &why))
        return fail(why);
    // Any open contract stops here, before any removal is queued.
    if (!found.open.isEmpty())
        return fail(openContractsRefusal(party, found.open));
    t.removeWhere(contracts, keyColumn(party), code);
    // Whatever the party, one reservation row matching the code in cod_cli goes.
    t.removeWhere(base->reservation, QStringLiteral("cod_cli"), code, 1);
    t.removeWhere(parties, keyColumn(party), code);
    if (!t.commit(&why))
        return fail(tr("Suppression de « %1 » impossible : %2").arg(code, why));
    return true;
}

} // namespace parties
