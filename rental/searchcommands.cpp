#include "commands.h"

#include "widgets/commands.h"

namespace rental {

void registerSearchCommands(widgets::CommandTable &table)
{
    Q_UNUSED(table);
}

} // namespace rental
