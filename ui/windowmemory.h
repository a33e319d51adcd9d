#pragma once
// Windows open where and as large as the user left them: the size and place of every
// top-level window with an objectName are kept in QSettings under "windows/<objectName>",
// written when it hides and given back the first time it shows. Installed once by main();
// the main window keeps its own (it also keeps being maximised).

#include <QString>

class QWidget;

namespace ui {

void rememberWindowPlaces();

// The same for one window, by hand (tests, windows shown before the filter is installed).
void restoreWindowPlace(QWidget *window);
void saveWindowPlace(const QWidget *window);

// Last folders the user chose, by purpose ("export", "archive", "logo"...); `fallback` when none
// was kept or it no longer exists.
QString lastFolder(const QString &purpose, const QString &fallback);
void setLastFolder(const QString &purpose, const QString &folder);

} // namespace ui
