#pragma once
// The billing commands: invoices, pro-forma invoices and the price list.

namespace widgets {
class CommandTable;
}

namespace billing {

void registerCommands(widgets::CommandTable &table);

} // namespace billing
