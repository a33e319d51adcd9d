#pragma once

#include "reporttemplate.h"

#include <QIODevice>
#include <QImage>

#include <vector>

namespace reports {

// One element as printed: final text, position on its page.
struct PreparedElement
{
    ElementKind kind = ElementKind::Memo;
    QString name;
    QRectF rect;  // mm from the page's top-left corner
    QString text; // memo text, or HTML for rich text
    QImage image; // picture
    TextStyle style;
    FrameStyle frame;
    QColor fill;
    bool keepAspect = true;
    bool ellipse = false;
    double lineWidth = 0.2;
    Qt::PenStyle lineStyle = Qt::SolidLine;
    QColor lineColor = Qt::black;
};

struct PreparedPage
{
    double width = 210, height = 297; // mm
    std::vector<PreparedElement> elements;
};

struct OutlineEntry
{
    QString text;
    int level = 0; // 0: page, 1..: group nesting
    int page = 0;  // 0-based
    double y = 0;  // mm
};

struct PreparedReport
{
    QString title;
    std::vector<PreparedPage> pages;
    std::vector<OutlineEntry> outline;

    // Our own file format for saved prepared reports (versioned QDataStream).
    bool save(QIODevice *device) const;
    bool load(QIODevice *device, QString *error);
};

// Plain-text listing: one line per element with its page, kind, name, position and size
// in mm (1 decimal) and final text (newlines written as \n). Golden tests compare it.
QString dumpPreparedReport(const PreparedReport &report);

} // namespace reports
