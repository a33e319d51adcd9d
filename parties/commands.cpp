/*
 * Registers the three commands of the parties subsystem in a CommandTable: the agency identity as
 * a modal side-menu entry and the two customer files as embedded tiles, each with a factory that
 * builds its window when the command runs.
 */
#include "commands.h"

#include "agencywindow.h"
#include "clientwindow.h"
#include "companywindow.h"

#include <QtGlobal>

namespace parties {

using widgets::Command;

void registerCommands(widgets::CommandTable &table)
{
    Command agency;
    agency.objectName = QStringLiteral("Panel1Item2");
    // QT_TRANSLATE_NOOP only marks the text; it is translated later under the app::MainWindow
    // context.
    agency.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Informations de l'agence");
    agency.order = 1;
    agency.group = Command::Group::SideMenu;
    agency.way = Command::Way::Modal;
    agency.create = [](data::Base *base, QWidget *parent) -> QWidget * {
        return new AgencyWindow(base, parent);
    };
    table.add(agency);

    Command clients;
    clients.objectName = QStringLiteral("dxTileControl1Item1");
    clients.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Particulier");
    clients.subtitle = QT_TRANSLATE_NOOP("app::MainWindow", "Client particulier");
    clients.order = 1;
    clients.group = Command::Group::PrivateTiles;
    clients.way = Command::Way::Embedded;
    clients.largeTile = true;
    clients.clearsFirst = true;
    // The tile windows are created without a parent, unlike the agency dialog, which takes the
    // given one.
    clients.create = [](data::Base *base, QWidget *) -> QWidget * {
        return new ClientWindow(base);
    };
    table.add(clients);

    // Starting from a copy keeps order, way, largeTile and clearsFirst the same as the client
    // tile; only the fields set below differ.
    Command companies = clients;
    companies.objectName = QStringLiteral("dxTileControl1Item7");
    companies.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Entreprise");
    companies.subtitle = QT_TRANSLATE_NOOP("app::MainWindow", "Client Entreprise");
    companies.group = Command::Group::CompanyTiles;
    companies.create = [](data::Base *base, QWidget *) -> QWidget * {
        return new CompanyWindow(base);
    };
    table.add(companies);
}

} // namespace parties
