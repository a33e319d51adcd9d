/*
 * Keeps one ContractActions per party in function-level statics and wires a file's contract
 * buttons to them.
 */
#include "contractactions.h"

#include "data/dataset.h"

#include <QPushButton>

namespace parties {

ContractActions &contractActions(Party party)
{
    static ContractActions privateActions;
    static ContractActions companyActions;
    // Every file of one party shares the same instance, so actions filled in once serve all of
    // them for the rest of the run.
    return party == Party::Private ? privateActions : companyActions;
}

void connectContractButtons(QPushButton *create, QPushButton *list, QWidget *file, data::Base *base,
                            data::DataSet *customers, Party party, const QString &codeColumn,
                            bool listWhenEmpty)
{
    auto wire = [=](QPushButton *button, ContractActions::Action ContractActions::*action,
                    bool evenWhenEmpty) {
        QObject::connect(button, &QPushButton::clicked, file, [=] {
            // The action is read at click time, so one filled in after the buttons were wired is
            // still used.
            const ContractActions::Action &run = contractActions(party).*action;
            if (!run || (customers->isEmpty() && !evenWhenEmpty))
                return;
            run(file, base,
                customers->isEmpty() ? QString() : customers->value(codeColumn).toString());
        });
    };
    wire(create, &ContractActions::create, false);
    wire(list, &ContractActions::list, listWhenEmpty);
}

} // namespace parties
