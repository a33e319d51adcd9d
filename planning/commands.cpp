#include "commands.h"

#include "bookingstore.h"

#include "rental/bookinghooks.h"
#include "widgets/commands.h"

namespace planning {

void installHooks()
{
    rental::vehicleHolders() = holders;
}

void registerCommands(widgets::CommandTable &table)
{
    installHooks();
    Q_UNUSED(table);
}

} // namespace planning
