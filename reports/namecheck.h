#pragma once

#include "reportdata.h"
#include "reporttemplate.h"

namespace reports {

// Resolves every name the template's visible pages use, once, before the first row: data sets
// (declared, of data bands, of fields), fields and functions. Field and function nodes keep what
// they resolved to, so evaluation looks nothing up. A name that matches nothing, a function
// given the wrong number of arguments or a refused literal argument stops the print: the
// message names the template, the element (or band), the expression and the name.
bool bindTemplateNames(const ReportTemplate &report, const QList<const ReportDataSet *> &dataSets,
                       QString *error);

} // namespace reports
