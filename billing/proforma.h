#pragma once
// The stored pro-forma invoice (its addressee in `Soc_fac_pro`, its lines in `Facure_pro`):
// clearing it and the data its template prints.

#include "core/money.h"
#include "reports/reportdata.h"

namespace data {
class Base;
}

namespace billing {

// Removes the addressee and every line, together: either all go or nothing does.
bool clearProforma(data::Base *base, QString *error);

struct ProformaPrint
{
    reports::MemoryDataSet lines;     // "base.Facure_pro": the lines, their tax and the totals
    reports::MemoryDataSet addressee; // "fac_so_m": Nom_soc, Adr
    core::Money total, tax, totalWithTax;
};
void prepareProformaPrint(const data::Base &base, bool withTax, ProformaPrint *out);

} // namespace billing
