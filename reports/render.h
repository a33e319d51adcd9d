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

} // namespace reports
