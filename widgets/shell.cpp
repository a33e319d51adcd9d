/*
 * Keeps the installed Shell in a file-local pointer; current returns null until install runs.
 */
#include "shell.h"

namespace widgets {

namespace {
Shell *g_shell = nullptr;
}

Shell *Shell::current()
{
    return g_shell;
}

void Shell::install(Shell *shell)
{
    g_shell = shell;
}

} // namespace widgets
