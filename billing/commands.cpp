#include "commands.h"

#include "widgets/commands.h"

namespace billing {

void registerCommands(widgets::CommandTable &table)
{
    Q_UNUSED(table);
}

} // namespace billing
