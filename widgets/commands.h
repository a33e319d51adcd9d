#pragma once
// The main window's commands as a table: each subsystem registers the commands that open its
// windows (objectName, caption, group, what the command hides and how the window is shown),
// and the main window builds its side menu and tiles from the table. A new window needs one
// entry here, not a new method and include in the main window.

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace data {
class Base;
}

namespace widgets {

struct Command
{
    enum class Group { SideMenu, PrivateTiles, CompanyTiles };
    enum class Way {
        Modal,    // the window is shown as a modal dialog
        Embedded, // the window goes into the main window's window host, filling it
        Run       // no window: `run` does the work (printing, an action of the main window)
    };
    enum Hide { Nothing = 0, BottomStrip = 1, SideMenu = 2, Dashboard = 4, All = 7 };

    QString objectName;
    int order = 0; // place in its group: side-menu items and tiles keep the design's order
    // Source texts, translated in the context "app::MainWindow" when the menu is built.
    const char *caption = nullptr;
    const char *subtitle = nullptr;
    Group group = Group::SideMenu;
    Way way = Way::Modal;
    int hides = All;
    bool largeTile = false;
    QColor colour;
    bool clearsFirst = false;     // the two customer files start from a clean client row
    bool removesEmbedded = false; // the active embedded window goes first
    std::function<QWidget *(data::Base *base, QWidget *parent)> create;
    std::function<void(QWidget *mainWindow)> run;
};

class CommandTable
{
public:
    void add(const Command &command) { m_commands << command; }
    // The commands of one group, in their order.
    QList<Command> commands(Command::Group group) const;
    const Command *find(const QString &objectName) const;

private:
    QList<Command> m_commands;
};

} // namespace widgets
