#pragma once
// The cost commands: expenses, running costs, costs against revenue and statistics.

namespace widgets {
class CommandTable;
}

namespace costs {

void registerCommands(widgets::CommandTable &table);

} // namespace costs
