#pragma once

#include "prepared.h"
#include "reportdata.h"
#include "reporttemplate.h"

namespace reports {

struct PrepareOptions
{
    QDate printDate = QDate::currentDate(); // what [Date] prints
};

// Lays the template's visible printed pages out over the data sets (plus the global ones).
// Runs nothing of the template's script: callers run runScript() first when they want it.
bool prepareReport(const ReportTemplate &report, const QList<const ReportDataSet *> &dataSets,
                   PreparedReport *out, QString *error,
                   const PrepareOptions &options = PrepareOptions());

} // namespace reports
