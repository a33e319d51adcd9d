#pragma once
// The two tax rates of the agency's documents. They differ on purpose: invoices carry 19 %,
// the pro-forma 17 %. Windows and templates print the rate from here.

#include "core/money.h"

namespace billing {

inline constexpr core::TaxRate kInvoiceTax{19};
inline constexpr core::TaxRate kProformaTax{17};

} // namespace billing
