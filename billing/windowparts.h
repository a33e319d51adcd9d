/*
 * Builds the buttons and grid columns the billing windows share, with their common defaults.
 */
#pragma once
// Small pieces the billing windows share.

#include "widgets/linegrid.h"

#include <QPushButton>

namespace billing {

inline QPushButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Not auto-default, so Enter in a dialog field does not click the button.
    b->setAutoDefault(false);
    b->setMinimumHeight(32);
    return b;
}

inline widgets::LineColumn lineColumn(const char *field, const QString &caption,
                                      widgets::LineColumn::Kind kind, int width = 110)
{
    // Members not set here keep LineColumn's defaults; callers set keyField, choices, wholeUnits
    // and footerSum afterwards.
    widgets::LineColumn c;
    c.field = QLatin1String(field);
    c.caption = caption;
    c.kind = kind;
    c.width = width;
    return c;
}

} // namespace billing
