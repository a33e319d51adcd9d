#include "contractactions.h"

namespace parties {

ContractActions &contractActions(Party party)
{
    static ContractActions privateActions;
    static ContractActions companyActions;
    return party == Party::Private ? privateActions : companyActions;
}

} // namespace parties
