#include "commands.h"

#include "widgets/commands.h"

namespace rental {

void registerOpeningCommands(widgets::CommandTable &table)
{
    Q_UNUSED(table);
}

} // namespace rental
