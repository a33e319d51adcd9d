/*
 * Wires the planning into the rest of the application. installHooks fills function slots owned by
 * the rental and fleet code: the check of what holds a vehicle, and a notice shown before a
 * vehicle is deleted. registerCommands installs those hooks, then adds a side-menu entry and a
 * tile that embed the board, and a modal reservations window.
 */
#include "commands.h"

#include "alerts.h"
#include "bookingstore.h"
#include "planningwindow.h"
#include "reservationwindow.h"

#include "data/base.h"
#include "fleet/vehiclefile.h"
#include "rental/bookinghooks.h"
#include "widgets/commands.h"

#include <QtGlobal>

namespace planning {

using widgets::Command;

void installHooks()
{
    rental::vehicleHolders() = holders;
    registerAlerts();
    // The notice lists the vehicle's future reservations one per line; an empty string means none.
    fleet::deletionNotice() = [](data::Base *base, const QString &mate) {
        QList<Booking> ahead;
        QString error;
        if (!futureReservations(base->database(), mate, QDate::currentDate(), &ahead, &error))
            return error; // unread is not the same as none: ask anyway
        QStringList lines;
        for (const Booking &b : std::as_const(ahead))
            lines << describe(b);
        return lines.join(QLatin1Char('\n'));
    };
}

void registerCommands(widgets::CommandTable &table)
{
    installHooks();

    Command board;
    board.objectName = QStringLiteral("Panel1ItemPlanning");
    board.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Planning");
    board.order = 2;
    board.group = Command::Group::SideMenu;
    board.way = Command::Way::Embedded;
    board.removesEmbedded = true;
    board.create = [](data::Base *base, QWidget *) -> QWidget * {
        return new PlanningWindow(base);
    };
    table.add(board);

    // The tile copies the board command, so it shares its create function and embedded way; only
    // its name, subtitle, order, group and colour differ.
    Command tile = board;
    tile.objectName = QStringLiteral("dxTileControl1ItemPlanning");
    tile.subtitle = QT_TRANSLATE_NOOP("app::MainWindow", "Réservations et disponibilités");
    tile.order = 3;
    tile.group = Command::Group::PrivateTiles;
    tile.colour = QColor(0x2f, 0x80, 0xc9);
    table.add(tile);

    Command reservations;
    reservations.objectName = QStringLiteral("Panel1ItemReservation");
    reservations.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Réservations");
    reservations.order = 2;
    reservations.group = Command::Group::SideMenu;
    reservations.way = Command::Way::Modal;
    reservations.create = [](data::Base *base, QWidget *parent) -> QWidget * {
        auto *w = new ReservationWindow(base, parent);
        // The window flag makes it a separate top-level window even though it has a parent.
        w->setWindowFlag(Qt::Window);
        w->resize(1100, 620);
        return w;
    };
    table.add(reservations);
}

} // namespace planning
