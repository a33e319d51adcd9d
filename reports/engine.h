#pragma once

#include "prepared.h"
#include "reportdata.h"
#include "reporttemplate.h"

#include <functional>

namespace reports {

struct PrepareOptions
{
    QDate printDate = QDate::currentDate(); // what [Date] prints
    // Called each time a sheet is complete, with the number of complete sheets; the sheets
    // are then final but for [TotalPages#]. Returning false stops the preparation.
    std::function<bool(int pages)> pageFinished;
};

// Lays the template's visible printed pages out over the data sets (plus the global ones).
// Runs nothing of the template's script: callers run runScript() first when they want it.
// Declared aggregates are read through the data set "Totaux" (see AggregateValues).
bool prepareReport(const ReportTemplate &report, const QList<const ReportDataSet *> &dataSets,
                   PreparedReport *out, QString *error,
                   const PrepareOptions &options = PrepareOptions());

} // namespace reports
