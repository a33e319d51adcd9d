#pragma once
// Rules of the private-customer file that do not need a window.

#include "data/base.h"

namespace parties {

// Deletes the current customer of base.client together with all of its contracts and its first
// reservation, in one transaction: either everything goes or nothing does.
bool deleteClientWithContracts(data::Base &base, QString *error);

// The next free customer code, or an empty string when all are taken.
QString nextClientCode(const data::DataSet &clients);

} // namespace parties
