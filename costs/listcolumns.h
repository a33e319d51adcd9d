#pragma once
// List columns of the cost windows, with their footers.

#include "widgets/datagrid.h"

namespace costs {

inline widgets::GridColumn
listColumn(const QString &field, const QString &caption,
           widgets::GridColumn::Footer footer = widgets::GridColumn::Footer::None,
           const QString &format = QString(), const QString &prefix = QString())
{
    widgets::GridColumn c;
    c.field = field;
    c.caption = caption;
    c.footer = footer;
    c.footerFormat = format;
    c.footerPrefix = prefix;
    return c;
}

} // namespace costs
