/*
 * Adds three side-menu commands to the command table: the expense list as a modal window of its
 * own, and the running costs and statistics windows embedded in the main window. Each command
 * starts as a copy of the one before, so the group, and for statistics the embedded way, carry
 * over and only what differs is set.
 */
#include "commands.h"

#include "expensewindow.h"
#include "runningcostswindow.h"
#include "statisticswindow.h"
#include "widgets/commands.h"

#include <QtGlobal>

namespace costs {

using widgets::Command;

void registerCommands(widgets::CommandTable &table)
{
    Command expenses;
    expenses.objectName = QStringLiteral("Panel1Item1");
    // The caption is only marked for translation in the app::MainWindow context; it is not
    // translated here.
    expenses.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Liste des Charges");
    expenses.order = 12;
    expenses.group = Command::Group::SideMenu;
    expenses.way = Command::Way::Modal;
    expenses.create = [](data::Base *base, QWidget *parent) -> QWidget * {
        // A window of its own over the main window, not a part of it.
        auto *w = new ExpenseWindow(base, parent);
        w->setWindowFlag(Qt::Window);
        w->resize(1180, 680);
        return w;
    };
    table.add(expenses);

    Command running = expenses;
    running.objectName = QStringLiteral("Panel1Item8");
    running.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Consommation des véhicules");
    running.order = 3;
    running.way = Command::Way::Embedded;
    running.create = [](data::Base *base, QWidget *) -> QWidget * {
        return new RunningCostsWindow(base);
    };
    table.add(running);

    Command statistics = running;
    statistics.objectName = QStringLiteral("Panel1Item3");
    statistics.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Statistiques");
    statistics.order = 4;
    statistics.create = [](data::Base *base, QWidget *) -> QWidget * {
        return new StatisticsWindow(base);
    };
    table.add(statistics);
}

} // namespace costs
