/*
 * Registers the rental commands by calling the opening and search registrations.
 */
#include "commands.h"

namespace rental {

void registerCommands(widgets::CommandTable &table)
{
    registerOpeningCommands(table);
    registerSearchCommands(table);
}

} // namespace rental
