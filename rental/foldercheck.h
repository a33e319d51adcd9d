#pragma once
// The check of a whole data folder against the rules the store functions keep at every save:
// what older files or older versions may have left behind. Plain functions over the connection,
// so that the window, a restoration and a salvage can all call them.

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace data {
class Base;
}

namespace rental {

struct Finding
{
    enum Kind {
        OutWithoutContract,  // vehicle counted out (or with no availability) and no open contract
        AvailableButHeld,    // vehicle counted available while an open contract holds it
        TwoOpenContracts,    // more than one open contract on one vehicle
        ContractWithoutDate, // no contract date or no departure date
        DatesOutOfOrder,     // return before departure
        MissingCustomer,     // a row names a customer or company that is not stored
        MissingVehicle,      // a row names a vehicle that is not stored
        InvoiceTwoDebtors,   // one invoice number and date with several debtors
    };
    Kind kind;
    QString subject; // the contract, vehicle or invoice concerned
    QString detail;
    bool repairable = false;
};

// Every finding, in the order of the kinds above.
bool checkFolder(const QSqlDatabase &db, QList<Finding> *findings, QString *error);
// The kind as the check window names it, in the interface language.
QString findingKindText(Finding::Kind kind);

// Repairs what has one sound repair (a vehicle's availability set from its open contracts), in
// one transaction; the data sets read the file again after it. Returns the rows repaired, or -1.
int repairFolder(data::Base *base, QString *error);

} // namespace rental
