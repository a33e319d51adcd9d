/*
 * Carries out the three requests the search and list windows make of the contract side: opening
 * the new-contract dialog, reopening a stored contract in a contract window, and printing a stored
 * contract. The first two return at once when raiseOpenContract(side) returns true, so in that
 * case nothing new is opened from here. Printing reads the contract's report data first and stops
 * with a message when it is missing or empty.
 */
#include "handoff.h"

#include "contractstore.h"
#include "contractwindow.h"
#include "openingdialog.h"

#include "data/base.h"
#include "reports/reportdata.h"
#include "ui/prompts.h"
#include "widgets/printdocument.h"
#include "widgets/windowhost.h"

#include <QCoreApplication>

namespace rental {

void openNewContract(data::Base *base, Side side, const QString &customerCode, QWidget *caller,
                     bool fromSearch)
{
    if (raiseOpenContract(side))
        return;
    // The dialog's parent is the caller's top-level window, or none when there is no caller; the
    // dialog lives on the stack for the whole modal run.
    OpeningDialog dialog(base, side, customerCode, caller, fromSearch,
                         caller ? caller->window() : nullptr);
    runModal(&dialog);
}

void changeStoredContract(data::Base *base, Side side, const QString &number, QWidget *caller)
{
    if (raiseOpenContract(side))
        return;
    QString error;
    // The stored contract must reach the work row before the window is built. On failure the
    // caller stays where it is and no window is shown.
    if (!copyToWorkRow(base, side, number, &error)) {
        ui::Prompts::error(caller, error);
        return;
    }
    // The caller leaves its window host only after the copy succeeded; a caller that is not in any
    // host stays.
    if (caller)
        if (widgets::WindowHost *host = widgets::WindowHost::hostOf(caller))
            host->removeWindow(caller);
    showContractWindow(new ContractWindow(base, side, number, true));
}

void printStoredContract(data::Base *base, Side side, const QString &number, bool withDriver,
                         QWidget *parent)
{
    QString error;
    const auto contract = contractReportData(base, side, number, &error);
    if (!contract) {
        ui::Prompts::error(parent, error);
        return;
    }
    // An empty result is not treated as an error. The contract, its customer or its vehicle is
    // gone, and the user is told so instead of getting a print.
    if (contract->rowCount() == 0) {
        ui::Prompts::current().message(
            parent, QString(),
            QCoreApplication::translate("rental", "Le contrat N° %1 ne peut être imprimé : il "
                                                  "n'existe plus, ou son client ou son véhicule "
                                                  "manque.")
                .arg(number),
            ui::Prompts::Icon::Warning);
        return;
    }
    // Without the driver's block the driver is not read: the block is hidden.
    const QString driver =
        withDriver ? contract->value(0, contract->columnIndex(QStringLiteral("Cod_che"))).toString()
                   : QString();
    // With withDriver false the driver code is empty, but driverReportData is still called, so the
    // print always gets its second data set.
    const auto cheff = driverReportData(base, driver, &error);
    if (!cheff) {
        ui::Prompts::error(parent, error);
        return;
    }
    widgets::printDocument(parent, sideNames(side).templateName,
                           reports::Variant::script(driverScript(side, withDriver)),
                           {contract.get(), cheff.get()});
}

} // namespace rental
