#pragma once
// The planning's commands (the board, the reservations) and what it lends the contract road
// and the dashboard.

namespace widgets {
class CommandTable;
}

namespace planning {

void registerCommands(widgets::CommandTable &table);
// The contract road's check of a vehicle's days, and the dashboard's two planning rows; done by
// registerCommands, and by tests that use them without the main window.
void installHooks();

} // namespace planning
