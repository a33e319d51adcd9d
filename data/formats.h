#pragma once
// The program's one number formatter and short date live in core/; these names stay for the
// lists and editors that already call them.
#include "core/dates.h"
#include "core/numbers.h"

namespace data {

using core::formatNumber;

inline QString shortDateFormat(const QLocale & = QLocale())
{
    return core::shortDateFormat();
}

} // namespace data
