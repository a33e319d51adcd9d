/*
 * Registers three commands in the given table: two side-menu entries and one company tile, each
 * carrying a caption, a sort order, the way its window is shown, and a factory that builds that
 * window from the data base.
 */
#include "commands.h"

#include "invoicewindow.h"
#include "proformawindow.h"

#include "widgets/commands.h"

#include <QtGlobal>

namespace billing {

using widgets::Command;

void registerCommands(widgets::CommandTable &table)
{
    Command proforma;
    proforma.objectName = QStringLiteral("Panel1Item9");
    // QT_TRANSLATE_NOOP only marks the caption for translation under the app::MainWindow context;
    // the translation itself happens wherever the caption is later shown.
    proforma.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Facture proforma");
    proforma.order = 9;
    proforma.group = Command::Group::SideMenu;
    proforma.way = Command::Way::Modal;
    proforma.create = [](data::Base *base, QWidget *parent) -> QWidget * {
        return new ProformaWindow(base, parent);
    };
    table.add(proforma);

    Command prices;
    prices.objectName = QStringLiteral("Panel1Item11");
    prices.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Barème des prix");
    prices.order = 10;
    prices.group = Command::Group::SideMenu;
    prices.way = Command::Way::Embedded;
    // Embedded: the parent argument is ignored and the window is built without one.
    prices.create = [](data::Base *base, QWidget *) -> QWidget * {
        return new PriceListWindow(base);
    };
    table.add(prices);

    Command invoices;
    invoices.objectName = QStringLiteral("dxTileControl1Item6");
    invoices.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Facture");
    invoices.order = 3;
    invoices.group = Command::Group::CompanyTiles;
    invoices.way = Command::Way::Modal;
    invoices.create = [](data::Base *base, QWidget *parent) -> QWidget * {
        return new InvoiceWindow(base, parent);
    };
    table.add(invoices);
}

} // namespace billing
