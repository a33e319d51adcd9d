#include "commands.h"

#include "widgets/commands.h"

namespace fleet {

void registerCommands(widgets::CommandTable &table)
{
    Q_UNUSED(table);
}

} // namespace fleet
