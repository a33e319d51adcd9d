#include "handoff.h"

namespace rental {

void openNewContract(data::Base *, Side, const QString &, QWidget *, bool) {}

void changeStoredContract(data::Base *, Side, const QString &, QWidget *) {}

void printStoredContract(data::Base *, Side, const QString &, bool, QWidget *) {}

} // namespace rental
