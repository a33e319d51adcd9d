/*
 * Hooks contract opening into the client and company files: each file's "Créer Contrat" action
 * first asks confirmRefusedCustomer about the customer and, only when that returns true, hands the
 * customer code to createContractFor for the matching side.
 */
#include "commands.h"

#include "openingdialog.h"
#include "refusal.h"

#include "parties/contractactions.h"
#include "widgets/commands.h"

namespace rental {

void registerOpeningCommands(widgets::CommandTable &table)
{
    Q_UNUSED(table);
    // "Créer Contrat" of the client and company files.
    parties::contractActions(parties::Party::Private).create = [](QWidget *file, data::Base *base,
                                                                  const QString &code) {
        // The file widget is passed on as caller, so its window parents any prompt that
        // createContractFor shows.
        if (confirmRefusedCustomer(base, Side::Private, code, file))
            createContractFor(base, Side::Private, code, file);
    };
    parties::contractActions(parties::Party::Company).create = [](QWidget *file, data::Base *base,
                                                                  const QString &code) {
        if (confirmRefusedCustomer(base, Side::Company, code, file))
            createContractFor(base, Side::Company, code, file);
    };
}

} // namespace rental
