#include "render.h"

#include "savefile.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextLayout>

namespace reports {

namespace {

// Text keeps this distance from its box, so framed memos don't touch their frame.
const double kTextPaddingMm = 0.8;

double pxPerMm(const QPaintDevice *device)
{
    return device->logicalDpiY() / 25.4;
}

QFont deviceFont(const TextStyle &s, const QPaintDevice *device)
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

void paintMemo(QPainter &p, const PreparedElement &e, const QRectF &box)
{
    if (e.text.isEmpty())
        return;
    const double pad = kTextPaddingMm * pxPerMm(p.device());
    const QRectF r = box.adjusted(pad, pad, -pad, -pad);
    QTextLayout layout;
    layout.setFont(deviceFont(e.style, p.device()));
    const double height = layoutText(layout, e.text, e.style, r.width());
    double top = r.top();
    if (e.style.align & Qt::AlignVCenter)
        top += (r.height() - height) / 2;
    else if (e.style.align & Qt::AlignBottom)
        top += r.height() - height;
    p.setPen(e.style.color);
    layout.draw(&p, QPointF(r.left(), top));
}

void paintRich(QPainter &p, const PreparedElement &e, const QRectF &box)
{
    const double pad = kTextPaddingMm * pxPerMm(p.device());
    const QRectF r = box.adjusted(pad, pad, -pad, -pad);
    QTextDocument doc;
    setupDocument(doc, e.text, e.style, p.device(), r.width());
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

double measureRichTextHeight(const QString &html, const TextStyle &style, double widthMm)
{
    const QPaintDevice *device = measureDevice();
    const double k = pxPerMm(device);
    QTextDocument doc;
    setupDocument(doc, html, style, device, (widthMm - 2 * kTextPaddingMm) * k);
    return doc.size().height() / k + 2 * kTextPaddingMm;
}

} // namespace reports
