/*
 * Registers the vehicle file as one side-menu command, second in order, that opens modally and
 * builds a new VehicleWindow on the given base and parent each time it is run. The command is also
 * marked to remove any embedded window.
 */
#include "commands.h"

#include "vehiclewindow.h"

#include "widgets/commands.h"

#include <QtGlobal>

namespace fleet {

using widgets::Command;

void registerCommands(widgets::CommandTable &table)
{
    Command vehicles;
    vehicles.objectName = QStringLiteral("Panel1Item7");
    vehicles.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Informations des véhicules");
    vehicles.order = 2;
    vehicles.group = Command::Group::SideMenu;
    vehicles.way = Command::Way::Modal;
    // The vehicle file changes what an embedded window may be showing.
    vehicles.removesEmbedded = true;
    vehicles.create = [](data::Base *base, QWidget *parent) -> QWidget * {
        return new VehicleWindow(base, parent);
    };
    table.add(vehicles);
}

} // namespace fleet
