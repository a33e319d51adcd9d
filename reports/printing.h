#pragma once

#include "reportjob.h"

#include <functional>

class QWidget;

namespace reports {

// Set by the application at start-up: where the template folders live and which one to use.
void setEnvironment(const QString &programFolder, const QString &languageCode);

struct PrintResult
{
    bool ok = true;
    QString error;
};

// The program's one printing entry point: loads the template of the interface language,
// applies the variant, lays it out over the handed data (and the global data sets) and shows
// the preview modally. Shows no message: a failure comes back in the result.
PrintResult printReport(const QString &templateName, const Variant &variant,
                        const QList<const ReportDataSet *> &data, QWidget *parent = nullptr);

// Test seam: replaces the preview. When set, printReport hands it the prepared report
// instead of showing the window.
using PreviewHandler = std::function<void(const PreparedReport &)>;
void setPreviewHandler(PreviewHandler handler); // an empty function restores the real preview

} // namespace reports
