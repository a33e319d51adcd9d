#pragma once
// Customers the agency refuses: a new contract for one shows the reason and asks first.

#include "handoff.h"

#include <QString>

class QSqlDatabase;
class QWidget;

namespace data {
class Base;
}

namespace rental {

// The reason a customer (client or company) is marked refused, or nothing when it is not.
bool refusalOf(const QSqlDatabase &db, Side side, const QString &customerCode, QString *reason);

// True when a contract may be opened: the customer is not refused, or the user, told the
// reason, goes on.
bool confirmRefusedCustomer(data::Base *base, Side side, const QString &customerCode,
                            QWidget *parent);

} // namespace rental
