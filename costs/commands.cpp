#include "commands.h"

#include "widgets/commands.h"

namespace costs {

void registerCommands(widgets::CommandTable &table)
{
    Q_UNUSED(table);
}

} // namespace costs
