#pragma once

#include "prepared.h"

class QPainter;

namespace reports {

// Paints a prepared page with its top-left corner at the painter's origin. Millimetres are
// mapped through the painting device's resolution, so the same call serves PDF, printer and
// preview images.
void paintPage(QPainter &painter, const PreparedPage &page);

// The page as an image at the given zoom (1.0 = 96 dots per inch).
QImage renderPageImage(const PreparedPage &page, double zoom);

// Writes every page to a PDF file with its fonts embedded.
bool writePdf(const PreparedReport &report, const QString &path, QString *error = nullptr);

// Height in mm that a memo's text (or a rich text's HTML) needs at the given width.
double measureTextHeight(const QString &text, const TextStyle &style, double widthMm);
double measureRichTextHeight(const QString &html, const TextStyle &style, double widthMm);

// Whether a memo's text fits its box (mm): no line wider than the box, all lines within its
// height. The painter draws text that does not fit cut at the box, ending with an ellipsis.
bool textFits(const QString &text, const TextStyle &style, const QSizeF &boxMm);

// The largest point size, from style.size down to minSize, at which the text fits the box;
// minSize when it fits at none.
double shrinkToFit(const QString &text, const TextStyle &style, const QSizeF &boxMm,
                   double minSize);

// Where a memo's text, laid out at the box width, can be cut so that its first part fits
// maxHeightMm (padding included): the position in text of the first line that does not fit
// (0 when not even one line does, text.size() when all do). *headHeightMm receives the
// height of the first part.
int splitTextAt(const QString &text, const TextStyle &style, double widthMm, double maxHeightMm,
                double *headHeightMm);

} // namespace reports
