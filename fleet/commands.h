#pragma once
// The fleet's commands: the vehicle file.

namespace widgets {
class CommandTable;
}

namespace fleet {

void registerCommands(widgets::CommandTable &table);

} // namespace fleet
