#pragma once
// The rental road's commands, and the contract actions of the customer and company files.

namespace widgets {
class CommandTable;
}

namespace rental {

void registerCommands(widgets::CommandTable &table);

// The two halves, each in its own file: opening and entering contracts, and finding, returning
// and listing them.
void registerOpeningCommands(widgets::CommandTable &table);
void registerSearchCommands(widgets::CommandTable &table);

} // namespace rental
