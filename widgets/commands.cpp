/*
 * Reads the command table the main window builds its menu and tiles from: one group's commands
 * sorted by order, with ties kept in registration order, or one command by object name.
 */
#include "commands.h"

#include <algorithm>

namespace widgets {

QList<Command> CommandTable::commands(Command::Group group) const
{
    QList<Command> out;
    for (const Command &c : m_commands)
        if (c.group == group)
            out << c;
    std::stable_sort(out.begin(), out.end(),
                     [](const Command &a, const Command &b) { return a.order < b.order; });
    return out;
}

const Command *CommandTable::find(const QString &objectName) const
{
    for (const Command &c : m_commands)
        if (c.objectName == objectName)
            return &c;
    return nullptr;
}

} // namespace widgets
