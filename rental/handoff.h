#pragma once
// What the search and list windows ask of the contract windows: open the new-contract dialog
// for a customer, reopen a stored contract to change it, and print a stored contract.

#include <QString>

class QWidget;

namespace data {
class Base;
}

namespace rental {

enum class Side { Private, Company };

// Opens the new-contract dialog for a customer. `fromSearch` is the dialog's search mode: the
// calling window then is a search window, removed from the window area when a contract starts.
void openNewContract(data::Base *base, Side side, const QString &customerCode, QWidget *caller,
                     bool fromSearch);

// Copies a stored contract into the work row and shows the contract window to change it. The
// calling window leaves the window area.
void changeStoredContract(data::Base *base, Side side, const QString &number, QWidget *caller);

// Prints a stored contract, with or without the driver's block, in the interface language.
void printStoredContract(data::Base *base, Side side, const QString &number, bool withDriver,
                         QWidget *parent);

} // namespace rental
