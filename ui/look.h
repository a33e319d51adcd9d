#pragma once
// One look for every window: the Fusion style, one small style sheet and one icon theme,
// applied once at start-up before the first window is built.

#include <QString>

namespace ui {

// The icon theme the program draws its icons from (Debian's breeze-icon-theme).
inline QString iconThemeName()
{
    return QStringLiteral("breeze");
}

// Sets the style, the style sheet and the icon theme on the running application. An `icons`
// folder in the program folder is searched before the system's themes, so a machine without
// the theme installed can carry it beside the program.
void applyLook(const QString &programFolder);

// The application style sheet as shipped.
QString styleSheet();

} // namespace ui
