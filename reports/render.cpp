#include "render.h"

#include "savefile.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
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
    f.setPointSizeF(s.size);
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

// Lays the text out in lines of widthPx; returns the height used.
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
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPx);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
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
        layout.draw(&p, QPointF(r.left(), r.top() + alignedTop(e.style, r.height(), height)));
        return;
    }
    if (height <= box.height() + 0.5 && !wide) {
        // the padding gives way before anything is cut
        layout.draw(&p, QPointF(r.left(), box.top() + alignedTop(e.style, box.height(), height)));
        return;
    }
    // Does not fit: the lines that do, the last of them ending with an ellipsis.
    int shown = 0;
    while (shown < layout.lineCount() &&
           layout.lineAt(shown).y() + layout.lineAt(shown).height() <= box.height() + 0.5)
        ++shown;
    shown = qMax(1, shown);
    const double used = layout.lineAt(shown - 1).y() + layout.lineAt(shown - 1).height();
    const QPointF origin(r.left(), box.top() + qMax(0.0, alignedTop(e.style, box.height(), used)));
    for (int i = 0; i < shown - 1; ++i)
        layout.lineAt(i).draw(&p, origin);
    const QTextLine last = layout.lineAt(shown - 1);
    QString rest = layout.text().mid(last.textStart());
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    if (shown == layout.lineCount() && !wide) {
        last.draw(&p, origin);
        return;
    }
    const QString elided = QFontMetricsF(font).elidedText(rest + QChar(0x2026), Qt::ElideRight,
                                                          r.width(), Qt::TextSingleLine);
    QTextLayout tail;
    tail.setFont(font);
    TextStyle single = e.style;
    single.wordWrap = false;
    layoutText(tail, elided, single, r.width());
    tail.draw(&p, QPointF(origin.x(), origin.y() + last.y()));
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
                                   Advances{m, m.ascent() + m.descent(), QHash<ushort, double>()}));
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
        const QTextLine line = layout.lineAt(i);
        if (line.y() + line.height() > room + 0.5)
            break;
        used = line.y() + line.height();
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
