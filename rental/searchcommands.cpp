/*
 * Fills the shared command table with the rental search and list commands, then sets the list
 * action that the private and company party screens use. The two search tiles differ only in
 * object name, group and the side they pass to ContractSearchWindow. The accounting, folder check
 * and balances entries are modal windows built with the caller's parent.
 */
#include "commands.h"

#include "balancewindow.h"
#include "contractlistwindow.h"
#include "foldercheckwindow.h"
#include "periodlistwindow.h"
#include "searchwindow.h"

#include "parties/contractactions.h"
#include "widgets/commands.h"

#include <QtGlobal>

namespace rental {

using widgets::Command;

void registerSearchCommands(widgets::CommandTable &table)
{
    Command search;
    search.objectName = QStringLiteral("dxTileControl1Item2");
    search.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Recherche Contrat");
    search.order = 2;
    search.group = Command::Group::PrivateTiles;
    search.way = Command::Way::Embedded;
    search.create = [](data::Base *base, QWidget *) -> QWidget * {
        return new ContractSearchWindow(base, Side::Private);
    };
    table.add(search);

    // The copy keeps the caption, order and embedded way of the private tile, so only the fields
    // that differ are set again. It is taken after search was added, so nothing changed on it
    // reaches the first tile.
    Command companySearch = search;
    companySearch.objectName = QStringLiteral("dxTileControl1Item8");
    companySearch.group = Command::Group::CompanyTiles;
    companySearch.create = [](data::Base *base, QWidget *) -> QWidget * {
        return new ContractSearchWindow(base, Side::Company);
    };
    table.add(companySearch);

    Command lists;
    lists.objectName = QStringLiteral("Panel1Item4");
    lists.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Comptabilité");
    lists.order = 13;
    lists.group = Command::Group::SideMenu;
    lists.way = Command::Way::Modal;
    lists.create = [](data::Base *base, QWidget *parent) -> QWidget * {
        return new PeriodListWindow(base, parent);
    };
    table.add(lists);

    Command check;
    check.objectName = QStringLiteral("Panel1Item20");
    check.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Vérifier le dossier");
    check.order = 15;
    check.group = Command::Group::SideMenu;
    check.way = Command::Way::Modal;
    check.create = [](data::Base *base, QWidget *parent) -> QWidget * {
        return new FolderCheckWindow(base, parent);
    };
    table.add(check);

    // Contracts with money still due, and a customer's statement.
    Command balances;
    balances.objectName = QStringLiteral("PanelSoldes");
    balances.caption = QT_TRANSLATE_NOOP("app::MainWindow", "Soldes clients");
    balances.order = 13;
    balances.group = Command::Group::SideMenu;
    balances.way = Command::Way::Modal;
    balances.create = [](data::Base *base, QWidget *parent) -> QWidget * {
        return new BalanceWindow(base, parent);
    };
    table.add(balances);

    // Builds one callable per side, each capturing its own side by value. The party screens call
    // it with their window, the base and a customer code; it runs a modal ContractListWindow on
    // the stack and returns only when that list is closed.
    auto listOf = [](Side side) {
        return [side](QWidget *file, data::Base *base, const QString &code) {
            ContractListWindow window(base, side, code, file);
            window.exec();
        };
    };
    // This assigns rather than adds, replacing whatever list action the party actions held; it
    // takes effect only once registerSearchCommands has run.
    parties::contractActions(parties::Party::Private).list = listOf(Side::Private);
    parties::contractActions(parties::Party::Company).list = listOf(Side::Company);
}

} // namespace rental
