#pragma once
// Windows print through here: the report engine's entry point, with its failures shown in the
// program's error box.

#include "reports/printing.h"

namespace widgets {

bool printDocument(QWidget *parent, const QString &templateName, const reports::Variant &variant,
                   const QList<const reports::ReportDataSet *> &data = {});

} // namespace widgets
