#include "render.h"

#include "savefile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace reports {

namespace {

// Text keeps this distance from its box, so framed memos don't touch their frame.
const double kTextPaddingMm = 0.8;

double pxPerMm(const QPaintDevice *device)
{
    return device->logicalDpiY() / 25.4;
}

QFont makeDeviceFont(const TextStyle &s, const QPaintDevice *device)
{
    QFont f(s.family);
    // Under about one device pixel Qt keeps no font engine and builds one for every run of
    // glyphs, seconds a word: such text is unreadable anyway and is set at that size.
    f.setPointSizeF(qMax(s.size, 72.0 / qMax(1, device->logicalDpiY())));
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    // unhinted glyphs keep widths proportional, so a layout measured at one resolution
    // breaks its lines at the same places at every other one
    f.setHintingPreference(QFont::PreferNoHinting);
    return QFont(f, device);
}

// Fonts resolved for a device, by style: a long list asks for the same few thousands of
// times, and resolving one costs more than laying out a short value.
QFont deviceFont(const TextStyle &s, const QPaintDevice *device)
{
    struct Entry
    {
        QString family;
        double size;
        bool bold, italic, underline;
        int dpi;
        QFont font;
    };
    static std::vector<Entry> cache;
    const int dpi = device->logicalDpiY();
    for (const Entry &e : cache) {
        if (e.size == s.size && e.dpi == dpi && e.bold == s.bold && e.italic == s.italic &&
            e.underline == s.underline && e.family == s.family)
            return e.font;
    }
    if (cache.size() >= 64)
        cache.clear();
    cache.push_back(
        {s.family, s.size, s.bold, s.italic, s.underline, dpi, makeDeviceFont(s, device)});
    return cache.back().font;
}

bool isRightToLeft(const QString &text, TextDirection direction)
{
    if (direction == TextDirection::Auto)
        return text.isRightToLeft();
    return direction == TextDirection::Rtl;
}

// Where a line's text sits: the distance from a line's top to its baseline and from one line
// to the next. Some faces declare far more room than their letters take (Noto Sans Arabic
// declares 2.1 em to hold the tallest stacks of marks of every script it covers, where its
// letters with their marks take about 1.5 em): a line is as tall as the face's letters, with
// their marks, really reach, never taller than the face declares.
struct LinePitch
{
    double ascent = 0, pitch = 0; // device pixels
};

LinePitch linePitch(const QFont &font)
{
    static QHash<QString, LinePitch> cache;
    const QFontMetricsF m(font);
    // the same face at another resolution has other metrics
    const QString key = font.key() + QLatin1Char('|') + QString::number(m.ascent());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // tall letters, letters with marks above and below, descenders, in both scripts
    static const QString samples[] = {
        QStringLiteral("ÀÉÎÔÛÇ|()[]gjpqy"),
        QStringLiteral("\u0623\u0625\u0622\u0644\u0651\u0643\u0637\u0638"),
        QStringLiteral("\u0644\u0651\u064E \u0644\u064B \u0623\u064F \u0628\u0650 \u064A\u064D"),
        QStringLiteral("\u062C\u0639\u063A\u064A\u0649\u0642\u0646\u0648\u0631\u0632"),
    };
    double top = 0, bottom = 0;
    for (const QString &sample : samples) {
        const QRectF ink = m.tightBoundingRect(sample);
        top = qMin(top, ink.top());
        bottom = qMax(bottom, ink.bottom());
    }
    // a little air above and below, as the Latin faces' own metrics leave
    const double air = 0.05 * QRawFont::fromFont(font).pixelSize();
    LinePitch p{qMin(m.ascent(), -top + air),
                qMin(m.ascent() + m.descent(), bottom - top + 2 * air)};
    if (p.pitch <= 0 || p.ascent <= 0)
        p = {m.ascent(), m.ascent() + m.descent()};
    if (cache.size() > 256)
        cache.clear();
    cache.insert(key, p);
    return p;
}

// Lays the text out in lines of widthPx, one pitch apart; returns the height used.
double layoutText(QTextLayout &layout, const QString &text, const TextStyle &s, double widthPx)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(t);
    QTextOption option;
    option.setAlignment((s.align & Qt::AlignHorizontal_Mask) | Qt::AlignAbsolute);
    option.setTextDirection(isRightToLeft(text, s.direction) ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(s.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                  : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const LinePitch pitch = linePitch(layout.font());
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPx);
        // the baseline at the pitch's ascent, whatever the fonts of the line declare
        line.setPosition(QPointF(0, y + pitch.ascent - line.ascent()));
        y += pitch.pitch;
    }
    layout.endLayout();
    return y;
}

// The bottom of line i of a layout made by layoutText.
double lineBottom(const QTextLayout &layout, int i)
{
    return (i + 1) * linePitch(layout.font()).pitch;
}

void setupDocument(QTextDocument &doc, const QString &html, const TextStyle &s,
                   const QPaintDevice *device, double widthPx)
{
    doc.documentLayout()->setPaintDevice(const_cast<QPaintDevice *>(device));
    doc.setDocumentMargin(0);
    doc.setDefaultFont(deviceFont(s, device));
    QTextOption option;
    option.setTextDirection(isRightToLeft(html, s.direction) ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment((s.align & Qt::AlignHorizontal_Mask) | Qt::AlignAbsolute);
    doc.setDefaultTextOption(option);
    doc.setHtml(html);
    doc.setTextWidth(widthPx);
}

const QPaintDevice *measureDevice()
{
    // the PDF writer's resolution, so measured heights match printed ones
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(1200 / 0.0254));
        image.setDotsPerMeterY(qRound(1200 / 0.0254));
        return image;
    }();
    return &device;
}

QRectF toPx(const QRectF &mm, double k)
{
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

void paintFrame(QPainter &p, const PreparedElement &e, const QRectF &r, double k)
{
    if (e.fill.isValid())
        p.fillRect(r, e.fill);
    if (!e.frame.sides)
        return;
    QPen pen(e.frame.color, e.frame.width * k, e.frame.style, Qt::SquareCap);
    p.setPen(pen);
    if (e.frame.sides == FrameAll) {
        p.drawRect(r);
        return;
    }
    if (e.frame.sides & FrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (e.frame.sides & FrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (e.frame.sides & FrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (e.frame.sides & FrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

// Vertical offset of a block of the given height inside a space, by the style's alignment.
double alignedTop(const TextStyle &s, double space, double height)
{
    if (s.align & Qt::AlignVCenter)
        return (space - height) / 2;
    if (s.align & Qt::AlignBottom)
        return space - height;
    return 0;
}

// The text as shown: a page count still unknown (the report is being laid out) shows as "…".
QString shownText(const QString &text)
{
    if (!text.contains(QChar(1)))
        return text;
    QString t = text;
    return t.replace(totalPagesPlaceholder(), QString(QChar(0x2026)));
}

bool hasRightToLeft(const QString &text)
{
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL)
            return true;
    }
    return false;
}

// Draws one line of a layout. Right-to-left script is drawn as outlines, and the line's
// characters are written under them, invisible and unshaped (no contextual forms), each
// stretched over the place its glyphs take and marks just after their letter: a PDF's text
// layer then gives back the words as written, shadda and all, for a search or a copy.
void drawLine(QPainter &p, const QTextLayout &layout, const QTextLine &line, const QPointF &origin,
              const QColor &color)
{
    if (!hasRightToLeft(layout.text())) {
        line.draw(&p, origin);
        return;
    }
    QPainterPath outlines;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (int i = 0; i < glyphs.size(); ++i)
            outlines.addPath(raw.pathForGlyph(glyphs.at(i)).translated(positions.at(i)));
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.fillPath(outlines.translated(origin), color);
    const QFont font = layout.font();
    const QFontMetricsF metrics(font);
    if (font.underline()) {
        const double y = origin.y() + line.y() + line.ascent() + metrics.underlinePos();
        p.fillRect(QRectF(origin.x() + line.naturalTextRect().left(), y, line.naturalTextWidth(),
                          metrics.lineWidth()),
                   color);
    }

    const QRawFont raw = QRawFont::fromFont(font);
    const QString text = layout.text();
    const double baseline = origin.y() + line.y() + line.ascent();
    const double sliver = 0.002 * metrics.height();
    double prevLeft = 0, prevRight = 0;
    bool prevRtl = true;
    const int end = line.textStart() + line.textLength();
    for (int i = line.textStart(); i < end; ++i) {
        const int size = text.at(i).isHighSurrogate() && i + 1 < end ? 2 : 1;
        const QString one = text.mid(i, size);
        // where the character's glyphs are, whatever the direction of its neighbours
        double left = 0, right = 0;
        bool found = false;
        for (const QGlyphRun &run : line.glyphRuns(i, size)) {
            const QList<QPointF> positions = run.positions();
            const QList<QPointF> advances =
                run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
            for (int g = 0; g < positions.size(); ++g) {
                const double a = positions.at(g).x(),
                             b = a + (g < advances.size() ? advances.at(g).x() : 0);
                left = found ? qMin(left, a) : a;
                right = found ? qMax(right, b) : b;
                found = true;
            }
        }
        const QChar c = text.at(i);
        const bool mark = c.category() == QChar::Mark_NonSpacing;
        const bool rtl =
            mark ? prevRtl : c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
        const bool sameCluster =
            found && std::abs(left - prevLeft) < sliver && std::abs(right - prevRight) < sliver;
        if (mark) {
            // just after its letter in reading order: it joins that letter
            left = right = rtl ? prevLeft - sliver : prevRight + sliver;
        } else if (!found || sameCluster) {
            // a letter of a ligature's cluster: just after the previous one
            left = rtl ? prevLeft - sliver : prevRight;
            right = left + sliver;
        }
        const QList<quint32> glyphs = raw.glyphIndexesForString(one);
        if (!c.isSpace() && c != QChar::LineSeparator && glyphs.size() == 1 && glyphs.first()) {
            const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
            const double advance = advances.isEmpty() ? 0 : advances.first().x();
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions({QPointF(0, 0)});
            p.save();
            p.translate(origin.x() + left, baseline);
            if (advance > 0)
                p.scale((right - left) / advance, 1);
            p.setPen(Qt::transparent);
            p.drawGlyphRun(QPointF(0, 0), run);
            p.restore();
        }
        if (!mark) {
            prevLeft = left;
            prevRight = right;
            prevRtl = rtl;
        }
        i += size - 1;
    }
    p.restore();
}

void drawLayout(QPainter &p, const QTextLayout &layout, const QPointF &origin, const QColor &color,
                int lines = -1)
{
    const int n = lines < 0 ? layout.lineCount() : qMin(lines, layout.lineCount());
    for (int i = 0; i < n; ++i)
        drawLine(p, layout, layout.lineAt(i), origin, color);
}

void paintMemo(QPainter &p, const PreparedElement &e, const QRectF &box)
{
    if (e.text.isEmpty())
        return;
    const QString text = shownText(e.text);
    const double pad = kTextPaddingMm * pxPerMm(p.device());
    const QRectF r = box.adjusted(pad, pad, -pad, -pad);
    const QFont font = deviceFont(e.style, p.device());
    QTextLayout layout;
    layout.setFont(font);
    const double height = layoutText(layout, text, e.style, r.width());
    p.setPen(e.style.color);
    bool wide = false;
    for (int i = 0; i < layout.lineCount() && !wide; ++i)
        wide = layout.lineAt(i).naturalTextWidth() > box.width() + 0.5;
    if (height <= r.height() + 0.5 && !wide) {
        drawLayout(p, layout, QPointF(r.left(), r.top() + alignedTop(e.style, r.height(), height)),
                   e.style.color);
        return;
    }
    if (height <= box.height() + 0.5 && !wide) {
        // the padding gives way before anything is cut
        drawLayout(p, layout,
                   QPointF(r.left(), box.top() + alignedTop(e.style, box.height(), height)),
                   e.style.color);
        return;
    }
    // Does not fit: the lines that do, the last of them ending with an ellipsis.
    int shown = 0;
    while (shown < layout.lineCount() && lineBottom(layout, shown) <= box.height() + 0.5)
        ++shown;
    shown = qMax(1, shown);
    const double used = lineBottom(layout, shown - 1);
    const QPointF origin(r.left(), box.top() + qMax(0.0, alignedTop(e.style, box.height(), used)));
    drawLayout(p, layout, origin, e.style.color, shown - 1);
    const QTextLine last = layout.lineAt(shown - 1);
    QString rest = layout.text().mid(last.textStart());
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    if (shown == layout.lineCount() && !wide) {
        drawLine(p, layout, last, origin, e.style.color);
        return;
    }
    const QString elided = QFontMetricsF(font).elidedText(rest + QChar(0x2026), Qt::ElideRight,
                                                          r.width(), Qt::TextSingleLine);
    QTextLayout tail;
    tail.setFont(font);
    TextStyle single = e.style;
    single.wordWrap = false;
    layoutText(tail, elided, single, r.width());
    drawLayout(
        p, tail,
        QPointF(origin.x(), origin.y() + lineBottom(layout, shown - 1) - linePitch(font).pitch),
        e.style.color);
}

void paintRich(QPainter &p, const PreparedElement &e, const QRectF &box)
{
    const double pad = kTextPaddingMm * pxPerMm(p.device());
    const QRectF r = box.adjusted(pad, pad, -pad, -pad);
    QTextDocument doc;
    setupDocument(doc, shownText(e.text), e.style, p.device(), r.width());
    p.save();
    p.translate(r.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, e.style.color);
    context.clip = QRectF(0, 0, r.width(), r.height());
    doc.documentLayout()->draw(&p, context);
    p.restore();
}

void paintPicture(QPainter &p, const PreparedElement &e, const QRectF &r)
{
    if (e.image.isNull())
        return;
    QRectF target = r;
    if (e.keepAspect) {
        const QSizeF size = QSizeF(e.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(0, 0), size);
        target.moveCenter(r.center());
    }
    p.drawImage(target, e.image);
}

} // namespace

void paintPage(QPainter &p, const PreparedPage &page)
{
    const double k = pxPerMm(p.device());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PreparedElement &e : page.elements) {
        const QRectF r = toPx(e.rect, k);
        switch (e.kind) {
        case ElementKind::Memo:
            paintFrame(p, e, r, k);
            paintMemo(p, e, r);
            break;
        case ElementKind::RichText:
            paintFrame(p, e, r, k);
            paintRich(p, e, r);
            break;
        case ElementKind::Picture:
            paintFrame(p, e, r, k);
            paintPicture(p, e, r);
            break;
        case ElementKind::Line: {
            QPen pen(e.lineColor, e.lineWidth * k, e.lineStyle,
                     e.lineStyle == Qt::DotLine ? Qt::RoundCap : Qt::SquareCap);
            p.setPen(pen);
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case ElementKind::Shape: {
            p.setPen(QPen(e.lineColor, e.lineWidth * k, e.lineStyle));
            p.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
            if (e.ellipse)
                p.drawEllipse(r);
            else
                p.drawRect(r);
            p.setBrush(Qt::NoBrush);
            break;
        }
        }
    }
    p.restore();
}

QImage renderPageImage(const PreparedPage &page, double zoom)
{
    const double dpi = 96 * zoom;
    const double k = dpi / 25.4;
    QImage image(qMax(1, qRound(page.width * k)), qMax(1, qRound(page.height * k)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page);
    return image;
}

bool writePdf(const PreparedReport &report, const QString &path, QString *error)
{
    // The PDF is made in memory and then saved, so that a write that fails (a full disk) is
    // reported rather than leaving a truncated file behind a success.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Autelia"));
    writer.setTitle(report.title);
    writer.setResolution(1200);
    auto pageSize = [](const PreparedPage &page) {
        return QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    };
    if (!report.pages.empty())
        writer.setPageSize(pageSize(report.pages.front()));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Impossible d'écrire le fichier PDF %1").arg(path);
        return false;
    }
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSize(report.pages[i]));
            writer.newPage();
        }
        paintPage(painter, report.pages[i]);
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("Impossible d'écrire le fichier PDF %1").arg(path);
        return false;
    }
    buffer.close();
    return saveBytes(path, bytes, error);
}

double measureTextHeight(const QString &text, const TextStyle &style, double widthMm)
{
    const QPaintDevice *device = measureDevice();
    const double k = pxPerMm(device);
    QTextLayout layout;
    layout.setFont(deviceFont(style, device));
    return layoutText(layout, text, style, (widthMm - 2 * kTextPaddingMm) * k) / k +
           2 * kTextPaddingMm;
}

namespace {

QString fontKey(const TextStyle &s)
{
    return s.family + QLatin1Char('|') + QString::number(s.size) + QLatin1Char('|') +
           QLatin1Char(s.bold ? 'b' : '-') + QLatin1Char(s.italic ? 'i' : '-');
}

// Advances of Latin characters by font, so that a short Latin value can be known to fit
// without laying it out: most memos of a long list are short one-line values.
struct Advances
{
    QFontMetricsF metrics;
    double lineHeight;
    QHash<ushort, double> width;
};

Advances &advancesFor(const TextStyle &style)
{
    static QHash<QString, std::shared_ptr<Advances>> cache;
    const QString key = fontKey(style);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QFont f = deviceFont(style, measureDevice());
        QFontMetricsF m(f);
        it = cache.insert(key, std::make_shared<Advances>(
                                   Advances{m, linePitch(f).pitch, QHash<ushort, double>()}));
    }
    return **it;
}

// True when the text is surely one line narrower than widthPx; false when unsure.
bool surelyFitsOneLine(const QString &text, const TextStyle &style, double widthPx, double heightPx)
{
    if (text.size() > 200)
        return false;
    Advances &a = advancesFor(style);
    if (a.lineHeight > heightPx)
        return false;
    double sum = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 0x0250 || c.unicode() < 0x20)
            return false; // shaping, line breaks: lay it out
        auto it = a.width.find(c.unicode());
        if (it == a.width.end())
            it = a.width.insert(c.unicode(), a.metrics.horizontalAdvance(c));
        sum += *it;
    }
    return sum * 1.03 <= widthPx;
}

} // namespace

bool textFits(const QString &text, const TextStyle &style, const QSizeF &boxMm)
{
    if (text.isEmpty())
        return true;
    const QPaintDevice *device = measureDevice();
    const double k = pxPerMm(device);
    const double innerWidth = (boxMm.width() - 2 * kTextPaddingMm) * k;
    if (surelyFitsOneLine(text, style, innerWidth, boxMm.height() * k))
        return true;
    QTextLayout layout;
    layout.setFont(deviceFont(style, device));
    const double height = layoutText(layout, text, style, innerWidth);
    if (height > boxMm.height() * k + 0.5)
        return false;
    for (int i = 0; i < layout.lineCount(); ++i) {
        if (layout.lineAt(i).naturalTextWidth() > boxMm.width() * k + 0.5)
            return false;
    }
    return true;
}

double shrinkToFit(const QString &text, const TextStyle &style, const QSizeF &boxMm, double minSize)
{
    if (minSize >= style.size || textFits(text, style, boxMm))
        return style.size;
    TextStyle s = style;
    s.size = minSize;
    if (!textFits(text, s, boxMm))
        return minSize;
    // quarter points between a size that fits and one that does not
    double low = minSize, high = style.size;
    while (high - low > 0.25) {
        s.size = std::floor((low + high) * 2) / 4;
        if (s.size <= low)
            break;
        if (textFits(text, s, boxMm))
            low = s.size;
        else
            high = s.size;
    }
    return low;
}

int splitTextAt(const QString &text, const TextStyle &style, double widthMm, double maxHeightMm,
                double *headHeightMm)
{
    const QPaintDevice *device = measureDevice();
    const double k = pxPerMm(device);
    QTextLayout layout;
    layout.setFont(deviceFont(style, device));
    layoutText(layout, text, style, (widthMm - 2 * kTextPaddingMm) * k);
    const double room = (maxHeightMm - 2 * kTextPaddingMm) * k;
    double used = 0;
    int i = 0;
    for (; i < layout.lineCount(); ++i) {
        if (lineBottom(layout, i) > room + 0.5)
            break;
        used = lineBottom(layout, i);
    }
    *headHeightMm = used / k + 2 * kTextPaddingMm;
    return i == layout.lineCount() ? int(text.size()) : layout.lineAt(i).textStart();
}

double measureRichTextHeight(const QString &html, const TextStyle &style, double widthMm)
{
    const QPaintDevice *device = measureDevice();
    const double k = pxPerMm(device);
    QTextDocument doc;
    setupDocument(doc, html, style, device, (widthMm - 2 * kTextPaddingMm) * k);
    return doc.size().height() / k + 2 * kTextPaddingMm;
}

} // namespace reports
