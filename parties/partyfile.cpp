/*
 * Gives the customer and company files their delete behaviour: checkDelete consults the contract
 * rules before the question is asked, and deleteCurrent hands the current code to deleteParty.
 */
#include "partyfile.h"

#include "partydelete.h"

#include "ui/prompts.h"

namespace parties {

PartyFileWindow::PartyFileWindow(data::Base *base, data::DataSource *source, Party party,
                                 QWidget *parent)
    : EntryWindow(source, parent)
    , m_base(base)
    , m_party(party)
{}

QString PartyFileWindow::currentCode() const
{
    // The key column follows the party: cod_cli for private customers, cod_soc for companies.
    return dataSet()->textValue(m_party == Party::Private ? QStringLiteral("cod_cli")
                                                          : QStringLiteral("cod_soc"));
}

bool PartyFileWindow::checkDelete(QString *note)
{
    PartyContracts found;
    QString error;
    if (!contractsOfParty(m_base->database(), m_party, currentCode(), &found, &error)) {
        // A failed query refuses the deletion rather than letting it go ahead unchecked.
        ui::Prompts::error(this, error);
        return false;
    }
    if (!found.open.isEmpty()) {
        ui::Prompts::current().message(this, QString(), openContractsRefusal(m_party, found.open),
                                       ui::Prompts::Icon::Warning);
        return false;
    }
    *note = closedContractsNote(found.closed);
    return true;
}

bool PartyFileWindow::deleteCurrent(QString *error)
{
    // deleteParty checks for open contracts again, so a contract opened since checkDelete still
    // blocks the deletion.
    return deleteParty(m_base, m_party, currentCode(), error);
}

} // namespace parties
