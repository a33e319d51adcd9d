/*
 * Passes the template, variant and data sets to reports::printReport, shows its error message in
 * the program's error box when it fails, and returns whether printing succeeded.
 */
#include "printdocument.h"

#include "ui/prompts.h"

namespace widgets {

bool printDocument(QWidget *parent, const QString &templateName, const reports::Variant &variant,
                   const QList<const reports::ReportDataSet *> &data)
{
    const reports::PrintResult r = reports::printReport(templateName, variant, data, parent);
    if (!r.ok)
        ui::Prompts::error(parent, r.error);
    return r.ok;
}

} // namespace widgets
