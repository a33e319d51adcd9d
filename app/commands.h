#pragma once
// The main window's own commands: data folders, quitting, the blank contract forms and the
// interface language.

#include "widgets/commands.h"

namespace app {

void registerShellCommands(widgets::CommandTable &table);

} // namespace app
