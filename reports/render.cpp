#include "render.h"

#include "savefile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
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
    // No optional ligatures ("fi", "ff") in Latin faces: a search or a copy of the PDF finds
    // "fin" as typed. Qt leaves them out of letter-spaced text. (An Arabic face keeps its
    // shaping whole: spacing changes its widths.)
    if (!s.family.contains(QLatin1String("Arab"), Qt::CaseInsensitive))
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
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

// The raw font of a device font, made once: making one reads the whole face.
QRawFont rawFontOf(const QFont &font)
{
    static QHash<QString, QRawFont> cache;
    const QString key =
        font.key() + QLatin1Char('|') + QString::number(QFontMetricsF(font).ascent());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 64)
        cache.clear();
    return *cache.insert(key, QRawFont::fromFont(font));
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
    const double air = 0.05 * rawFontOf(font).pixelSize();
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

// Draws one line of a layout. Marks of right-to-left script (shadda, vowels) are drawn as
// outlines, and written again beneath, invisible, just after their letter in reading order: a
// PDF's text layer then gives back each mark with its own letter (a text extractor orders a
// mark drawn over its letter by where it sits, and gives it to the neighbour).
void drawLine(QPainter &p, const QTextLayout &layout, const QTextLine &line, const QPointF &origin,
              const QColor &color)
{
    const QString text = layout.text();
    const int start = line.textStart(), end = start + line.textLength();
    bool marks = false;
    for (int i = start; i < end && !marks; ++i)
        marks = text.at(i).category() == QChar::Mark_NonSpacing && text.at(i).unicode() >= 0x0590;
    if (!marks) {
        line.draw(&p, origin);
        return;
    }
    p.save();
    QPainterPath outlines;
    for (QGlyphRun run : line.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        QList<quint32> kept;
        QList<QPointF> keptAt;
        for (int g = 0; g < glyphs.size(); ++g) {
            if (g < advances.size() && advances.at(g).x() == 0 && glyphs.at(g))
                outlines.addPath(raw.pathForGlyph(glyphs.at(g)).translated(positions.at(g)));
            else {
                kept << glyphs.at(g);
                keptAt << positions.at(g);
            }
        }
        run.setGlyphIndexes(kept);
        run.setPositions(keptAt);
        p.setPen(color);
        p.drawGlyphRun(origin, run);
    }
    p.setPen(Qt::NoPen);
    p.fillPath(outlines.translated(origin), color);

    const QRawFont raw = rawFontOf(layout.font());
    const double baseline = origin.y() + line.y() + line.ascent();
    const double sliver = 0.002 * QFontMetricsF(layout.font()).height();
    for (int i = start + 1; i < end; ++i) {
        const QChar c = text.at(i);
        if (c.category() != QChar::Mark_NonSpacing)
            continue;
        int base = i - 1;
        while (base > start && text.at(base).category() == QChar::Mark_NonSpacing)
            --base;
        double left = 0, right = 0;
        bool found = false;
        for (const QGlyphRun &run : line.glyphRuns(base, 1)) {
            const QList<QPointF> positions = run.positions();
            const QList<QPointF> advances =
                run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
            for (int g = 0; g < positions.size() && g < advances.size(); ++g) {
                if (advances.at(g).x() == 0)
                    continue;
                const double a = positions.at(g).x(), b = a + advances.at(g).x();
                left = found ? qMin(left, a) : a;
                right = found ? qMax(right, b) : b;
                found = true;
            }
        }
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(c));
        if (!found || glyphs.size() != 1 || !glyphs.first())
            continue;
        const QChar::Direction d = text.at(base).direction();
        const bool rtl = d == QChar::DirR || d == QChar::DirAL;
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions({QPointF(0, 0)});
        p.setPen(Qt::transparent);
        p.drawGlyphRun(QPointF(origin.x() + (rtl ? left - sliver : right + sliver), baseline), run);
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

// Rewrites one character map (the text of a ToUnicode stream): every glyph given a
// presentation form is given the letters it stands for. Empty when nothing changes.
QByteArray lettersForForms(const QByteArray &cmap)
{
    const int open = cmap.indexOf("endcodespacerange\n");
    const int close = cmap.indexOf("endcmap");
    if (open < 0 || close < 0)
        return QByteArray();
    const int bodyStart = open + int(qstrlen("endcodespacerange\n"));
    const QByteArray body = cmap.mid(bodyStart, close - bodyStart);
    auto hex = [](const QByteArray &h) { return h.toUInt(nullptr, 16); };
    auto text = [](const QByteArray &h) {
        QString s;
        for (int i = 0; i + 4 <= h.size(); i += 4)
            s += QChar(char16_t(h.mid(i, 4).toUInt(nullptr, 16)));
        return s;
    };
    std::vector<std::pair<uint, QString>> map;
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
    static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]*)>"));
    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]*)>"));
    bool inRange = false;
    for (const QByteArray &raw : body.split('\n')) {
        const QString l = QString::fromLatin1(raw);
        if (l.endsWith(QLatin1String("beginbfrange")) || l.endsWith(QLatin1String("beginbfchar"))) {
            inRange = l.endsWith(QLatin1String("beginbfrange"));
            continue;
        }
        if (inRange) {
            const auto m = range.match(l);
            if (!m.hasMatch())
                continue;
            const uint from = hex(m.captured(1).toLatin1()), to = hex(m.captured(2).toLatin1());
            const QString dst = m.captured(3);
            if (dst.startsWith(QLatin1Char('['))) {
                uint g = from;
                for (auto it = item.globalMatch(dst); it.hasNext() && g <= to; ++g)
                    map.push_back({g, text(it.next().captured(1).toLatin1())});
            } else {
                QString first = text(dst.mid(1, dst.size() - 2).toLatin1());
                for (uint g = from; g <= to && !first.isEmpty(); ++g) {
                    map.push_back({g, first});
                    first.back() = QChar(char16_t(first.back().unicode() + 1));
                }
            }
        } else {
            const auto m = single.match(l);
            if (m.hasMatch())
                map.push_back({hex(m.captured(1).toLatin1()), text(m.captured(2).toLatin1())});
        }
    }
    bool changed = false;
    for (auto &entry : map) {
        const QString letters = entry.second.normalized(QString::NormalizationForm_KC);
        bool form = false;
        for (const QChar c : entry.second)
            form = form || (c.unicode() >= 0xFB50 && c.unicode() <= 0xFDFF) ||
                   (c.unicode() >= 0xFE70 && c.unicode() <= 0xFEFF);
        if (form && letters != entry.second) {
            // A reader turns a right-to-left line around character by character, the letters
            // of one glyph too: a ligature's letters are written the other way round.
            entry.second = letters;
            std::reverse(entry.second.begin(), entry.second.end());
            changed = true;
        }
    }
    if (!changed)
        return QByteArray();
    QByteArray out = cmap.left(bodyStart);
    for (size_t i = 0; i < map.size(); i += 100) {
        const size_t n = qMin<size_t>(100, map.size() - i);
        out += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k) {
            QByteArray dst;
            for (const QChar c : map[k].second)
                dst += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
            out += "<" + QByteArray::number(map[k].first, 16).rightJustified(4, '0').toUpper() +
                   "> <" + dst + ">\n";
        }
        out += "endbfchar\n";
    }
    return out + cmap.mid(close);
}

// Qt names each contextual form of an Arabic letter in a PDF's character maps by its
// presentation-form code point (U+FE8E for a final alef), so a search or a copy would give
// those rather than the letters typed. The maps are rewritten with the letters, and the
// cross-reference table follows the bytes that moved.
QByteArray withLettersForForms(const QByteArray &pdf)
{
    struct Edit
    {
        qsizetype at, length; // the stream's bytes
        QByteArray bytes;
        qsizetype lengthAt, lengthSize; // the number after /Length
    };
    std::vector<Edit> edits;
    for (qsizetype pos = pdf.indexOf("stream\n/CIDInit"); pos >= 0;
         pos = pdf.indexOf("stream\n/CIDInit", pos + 1)) {
        const qsizetype start = pos + 7;
        const qsizetype stop = pdf.indexOf("endstream", start);
        const qsizetype dict = pdf.lastIndexOf("/Length ", pos);
        if (stop < 0 || dict < 0)
            break;
        const QByteArray rewritten = lettersForForms(pdf.mid(start, stop - start));
        if (rewritten.isEmpty())
            continue;
        qsizetype numberEnd = dict + 8;
        while (numberEnd < pdf.size() && isdigit(uchar(pdf.at(numberEnd))))
            ++numberEnd;
        edits.push_back({start, stop - start, rewritten, dict + 8, numberEnd - dict - 8});
    }
    if (edits.empty())
        return pdf;
    QByteArray out;
    std::vector<std::pair<qsizetype, qsizetype>> shifts; // from this old offset on, by
    qsizetype from = 0, shift = 0;
    for (const Edit &e : edits) {
        const QByteArray newLength = QByteArray::number(qlonglong(e.bytes.size()));
        out += pdf.mid(from, e.lengthAt - from) + newLength;
        shift += newLength.size() - e.lengthSize;
        out += pdf.mid(e.lengthAt + e.lengthSize, e.at - e.lengthAt - e.lengthSize) + e.bytes;
        shift += e.bytes.size() - e.length;
        from = e.at + e.length;
        shifts.push_back({from, shift});
    }
    out += pdf.mid(from);
    auto moved = [&](qsizetype old) {
        qsizetype by = 0;
        for (const auto &s : shifts)
            if (old >= s.first)
                by = s.second;
        return old + by;
    };
    // the table: "xref\n0 N\n" then N lines of 20 bytes "oooooooooo ggggg n \n"
    const qsizetype oldXref = pdf.lastIndexOf("\nxref\n") + 1;
    qsizetype table = out.lastIndexOf("\nxref\n") + 1;
    if (oldXref <= 0 || table <= 0)
        return pdf;
    qsizetype line = out.indexOf('\n', out.indexOf('\n', table) + 1) + 1;
    while (line + 20 <= out.size() && (out.at(line + 17) == 'n' || out.at(line + 17) == 'f')) {
        if (out.at(line + 17) == 'n') {
            const qsizetype old = out.mid(line, 10).toLongLong();
            out.replace(line, 10,
                        QByteArray::number(qlonglong(moved(old))).rightJustified(10, '0'));
        }
        line += 20;
    }
    const qsizetype startxref = out.lastIndexOf("startxref\n");
    if (startxref >= 0) {
        const qsizetype numberAt = startxref + 10;
        const qsizetype numberEnd = out.indexOf('\n', numberAt);
        out.replace(numberAt, numberEnd - numberAt,
                    QByteArray::number(qlonglong(moved(oldXref))) + ' ');
    }
    return out;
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
            *error = QCoreApplication::translate("reports", "Impossible d'écrire le fichier PDF %1")
                         .arg(path);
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
            *error = QCoreApplication::translate("reports", "Impossible d'écrire le fichier PDF %1")
                         .arg(path);
        return false;
    }
    buffer.close();
    return saveBytes(path, withLettersForForms(bytes), error);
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
