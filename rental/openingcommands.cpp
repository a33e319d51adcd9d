#include "commands.h"

#include "openingdialog.h"

#include "parties/contractactions.h"
#include "widgets/commands.h"

namespace rental {

void registerOpeningCommands(widgets::CommandTable &table)
{
    Q_UNUSED(table);
    // "Créer Contrat" of the client and company files.
    parties::contractActions(parties::Party::Private).create = [](QWidget *file, data::Base *base,
                                                                  const QString &code) {
        createContractFor(base, Side::Private, code, file);
    };
    parties::contractActions(parties::Party::Company).create = [](QWidget *file, data::Base *base,
                                                                  const QString &code) {
        createContractFor(base, Side::Company, code, file);
    };
}

} // namespace rental
