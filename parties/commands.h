#pragma once
// The commands of the parties subsystem: the two customer files and the agency identity.

#include "widgets/commands.h"

namespace parties {

void registerCommands(widgets::CommandTable &table);

} // namespace parties
