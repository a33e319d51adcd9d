/*
 * Writes and reads the saved prepared-report format and produces the plain-text dump that tests
 * compare. save streams a header, then each page with its elements, then the outline, in a fixed
 * field order that load must read back in exactly the same order. load reads into a local
 * PreparedReport and checks every count, size, enum and colour kind as it goes, throwing Invalid
 * on the first bad value. Only when the whole stream has been read cleanly does load replace
 * *this, so a refused file leaves the current report untouched.
 */
#include "prepared.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileDevice>
#include <QTextStream>

#include <cmath>

namespace reports {

namespace {

const quint32 kMagic = 0x41545052; // "ATPR"
const quint16 kVersion = 1;

// The field order here must match load, which reads these fields one by one so it can check the
// colour, alignment and direction.
QDataStream &operator<<(QDataStream &s, const TextStyle &t)
{
    return s << t.family << t.size << t.bold << t.italic << t.underline << t.color << int(t.align)
             << int(t.direction) << t.wordWrap;
}

QString fixed(double v)
{
    return QString::number(v, 'f', 1);
}

} // namespace

bool PreparedReport::save(QIODevice *device) const
{
    QDataStream s(device);
    // Pinned stream version: the byte layout of QRectF, QImage, QColor and the other Qt types
    // depends on it, and load sets the same version.
    s.setVersion(QDataStream::Qt_6_4);
    // Each list is preceded by its count as a quint32, so load can check the count against its
    // limit before reading any item.
    s << kMagic << kVersion << title << quint32(pages.size());
    for (const PreparedPage &p : pages) {
        s << p.width << p.height << quint32(p.elements.size());
        for (const PreparedElement &e : p.elements) {
            s << int(e.kind) << e.name << e.rect << e.text << e.image << e.style << e.frame.sides
              << e.frame.width << e.frame.color << int(e.frame.style) << e.fill << e.keepAspect
              << e.ellipse << e.lineWidth << int(e.lineStyle) << e.lineColor;
        }
    }
    s << quint32(outline.size());
    for (const OutlineEntry &o : outline)
        s << o.text << o.level << o.page << o.y;
    // A failed write on the device shows up as a non-Ok stream status.
    return s.status() == QDataStream::Ok;
}

namespace {

// What a saved prepared report may hold. The file comes from outside: every size and style is
// checked before the preview paints or allocates anything for it.
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;
// A count above its limit is refused before its loop starts, so a forged count cannot make load
// loop or allocate that many items.
constexpr quint32 kMaxPages = 50000;
constexpr quint32 kMaxElementsPerPage = 100000;
constexpr quint32 kMaxOutline = 1000000;
constexpr double kMaxPaperMm = 1200; // as for templates
constexpr double kMaxFontPt = 400;
constexpr double kMaxPenMm = 50;

struct Invalid
{
    QString what;
};

void checkRange(const char *what, double v, double min, double max)
{
    // Written as a negated range test, so NaN, which fails every comparison, is refused too.
    if (!(v >= min && v <= max))
        throw Invalid{QStringLiteral("%1 hors limites (%2)")
                          .arg(QString::fromUtf8(what), QString::number(v))};
}

Qt::PenStyle penStyle(int v)
{
    // Only solid, dashed and dotted lines are accepted; any other stored value, NoPen included, is
    // refused.
    switch (v) {
    case Qt::SolidLine:
    case Qt::DashLine:
    case Qt::DotLine:
        return Qt::PenStyle(v);
    default:
        throw Invalid{QStringLiteral("style de trait inconnu (%1)").arg(v)};
    }
}

// Qt's own reader stores whatever colour kind the bytes name, even one that does not exist, and
// every later use of the colour is then undefined: read the fields, check the kind, and hand
// only sound bytes to Qt.
struct CheckedColor
{
    QColor &color;
};

QDataStream &operator>>(QDataStream &s, CheckedColor in)
{
    qint8 kind = 0;
    quint16 a = 0, r = 0, g = 0, b = 0, pad = 0;
    // Reads the fields in the order QDataStream writes a QColor: a signed spec byte, alpha, red,
    // green, blue and a padding word.
    s >> kind >> a >> r >> g >> b >> pad;
    // On a short read the colour is left as it was, and the caller sees the bad status.
    if (s.status() != QDataStream::Ok)
        return s;
    if (kind < QColor::Invalid || kind > QColor::ExtendedRgb)
        throw Invalid{QStringLiteral("couleur de type inconnu (%1)").arg(kind)};
    // The checked fields are written back out and Qt's own reader builds the colour from them, so
    // a valid colour comes out exactly as Qt would read it.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(s.version());
    out << kind << a << r << g << b << pad;
    QDataStream back(bytes);
    back.setVersion(s.version());
    back >> in.color;
    return s;
}

void checkElement(PreparedElement &e, int kind, int align, int direction, int frameStyle,
                  int lineStyle)
{
    if (kind < int(ElementKind::Memo) || kind > int(ElementKind::Shape))
        throw Invalid{QStringLiteral("type d'élément inconnu (%1)").arg(kind)};
    e.kind = ElementKind(kind);
    checkRange("position", e.rect.x(), -kMaxPaperMm, kMaxPaperMm);
    checkRange("position", e.rect.y(), -kMaxPaperMm, kMaxPaperMm);
    // Only lines may have a negative width or height, down to -1200 mm; every other element needs
    // a size of zero or more.
    const double minSize = e.kind == ElementKind::Line ? -kMaxPaperMm : 0;
    checkRange("largeur d'élément", e.rect.width(), minSize, kMaxPaperMm);
    // grown memos may run past one sheet's height before they are split
    checkRange("hauteur d'élément", e.rect.height(), minSize, 100 * kMaxPaperMm);
    // Checked separately because checkRange below accepts 0; this test refuses zero and NaN sizes,
    // and checkRange then caps the size at 400 pt.
    if (!(e.style.size > 0))
        throw Invalid{QStringLiteral("taille de police hors limites (%1)").arg(e.style.size)};
    checkRange("taille de police", e.style.size, 0, kMaxFontPt);
    // Any bit outside the horizontal and vertical alignment masks is refused.
    const int knownAlign = int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    if ((align & ~knownAlign) != 0)
        throw Invalid{QStringLiteral("alignement inconnu (%1)").arg(align)};
    e.style.align = Qt::Alignment(align);
    if (direction < int(TextDirection::Ltr) || direction > int(TextDirection::Auto))
        throw Invalid{QStringLiteral("sens d'écriture inconnu (%1)").arg(direction)};
    e.style.direction = TextDirection(direction);
    // The frame sides must lie between 0 and FrameAll.
    if (e.frame.sides < 0 || e.frame.sides > FrameAll)
        throw Invalid{QStringLiteral("côtés de cadre inconnus (%1)").arg(e.frame.sides)};
    checkRange("épaisseur de cadre", e.frame.width, 0, kMaxPenMm);
    checkRange("épaisseur de trait", e.lineWidth, 0, kMaxPenMm);
    e.frame.style = penStyle(frameStyle);
    e.lineStyle = penStyle(lineStyle);
}

} // namespace

bool PreparedReport::load(QIODevice *device, QString *error)
{
    // The file name, when the device is a file, is used only in the messages.
    const auto *file = qobject_cast<const QFileDevice *>(device);
    const QString name = file ? QDir::toNativeSeparators(file->fileName()) : QString();
    auto refuse = [&](const QString &why) {
        *error = name.isEmpty() ? QStringLiteral("État préparé illisible : %1.").arg(why)
                                : QStringLiteral("État préparé %1 illisible : %2.").arg(name, why);
        return false;
    };
    // A sequential device has no reliable size, so the byte limit is checked only for
    // random-access devices.
    if (!device->isSequential() && device->size() > kMaxFileBytes)
        return refuse(QStringLiteral("fichier trop volumineux (%1 octets, au plus %2)")
                          .arg(device->size())
                          .arg(kMaxFileBytes));
    QDataStream s(device);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    s >> magic >> version;
    // A wrong magic number gets its own translated message instead of the generic "unreadable"
    // one.
    if (magic != kMagic) {
        *error =
            name.isEmpty()
                ? QCoreApplication::translate("reports", "Ce fichier n'est pas un état préparé.")
                : QCoreApplication::translate("reports", "Le fichier %1 n'est pas un état préparé.")
                      .arg(name);
        return false;
    }
    // A newer file is refused with its version number; version 0 is refused as unknown just below.
    if (version > kVersion) {
        *error =
            QCoreApplication::translate("reports", "État préparé d'une version plus récente (%1).")
                .arg(version);
        return false;
    }
    if (version < 1)
        return refuse(QStringLiteral("version %1 inconnue").arg(version));
    // Reading goes into this local report, so *this changes only on success.
    PreparedReport r;
    try {
        quint32 pageCount = 0;
        s >> r.title >> pageCount;
        if (pageCount > kMaxPages)
            throw Invalid{
                QStringLiteral("%1 pages annoncées (au plus %2)").arg(pageCount).arg(kMaxPages)};
        // Each loop also stops on a bad stream status; the truncation is then reported after the
        // try block.
        for (quint32 i = 0; i < pageCount && s.status() == QDataStream::Ok; ++i) {
            PreparedPage p;
            quint32 count = 0;
            s >> p.width >> p.height >> count;
            if (s.status() != QDataStream::Ok)
                break;
            // Written as a negated test, so NaN widths and heights are refused as well as zero,
            // negative and oversized ones.
            if (!(p.width > 0 && p.width <= kMaxPaperMm && p.height > 0 && p.height <= kMaxPaperMm))
                throw Invalid{QStringLiteral("format de la page %1 hors limites (%2 x %3 mm)")
                                  .arg(i + 1)
                                  .arg(p.width)
                                  .arg(p.height)};
            if (count > kMaxElementsPerPage)
                throw Invalid{
                    QStringLiteral("%1 éléments annoncés sur la page %2").arg(count).arg(i + 1)};
            for (quint32 j = 0; j < count && s.status() == QDataStream::Ok; ++j) {
                PreparedElement e;
                int kind = 0, align = 0, direction = 0, frameStyle = 0, lineStyle = 0;
                // Same field order as save. The enums are read into ints first and converted only
                // after checkElement has checked them.
                s >> kind >> e.name >> e.rect >> e.text >> e.image >> e.style.family >>
                    e.style.size >> e.style.bold >> e.style.italic >> e.style.underline >>
                    CheckedColor{e.style.color} >> align >> direction >> e.style.wordWrap >>
                    e.frame.sides >> e.frame.width >> CheckedColor{e.frame.color} >> frameStyle >>
                    CheckedColor{e.fill} >> e.keepAspect >> e.ellipse >> e.lineWidth >> lineStyle >>
                    CheckedColor{e.lineColor};
                if (s.status() != QDataStream::Ok)
                    break;
                checkElement(e, kind, align, direction, frameStyle, lineStyle);
                p.elements.push_back(std::move(e));
            }
            r.pages.push_back(std::move(p));
        }
        quint32 outlineCount = 0;
        s >> outlineCount;
        if (outlineCount > kMaxOutline)
            throw Invalid{QStringLiteral("%1 entrées de sommaire annoncées").arg(outlineCount)};
        for (quint32 i = 0; i < outlineCount && s.status() == QDataStream::Ok; ++i) {
            OutlineEntry o;
            s >> o.text >> o.level >> o.page >> o.y;
            if (s.status() != QDataStream::Ok)
                break;
            // An entry must point at a page already read; with 3 pages, for example, page must be
            // 0 to 2. The level is capped at 1000 and y must be finite.
            if (o.level < 0 || o.level > 1000 || o.page < 0 || o.page >= int(r.pages.size()) ||
                !std::isfinite(o.y))
                throw Invalid{QStringLiteral("entrée de sommaire %1 invalide").arg(i + 1)};
            r.outline.push_back(o);
        }
    } catch (const Invalid &invalid) {
        return refuse(invalid.what);
    }
    // Any early break in the loops ends here, so a short file is refused as truncated instead of
    // being loaded in part.
    if (s.status() != QDataStream::Ok)
        return refuse(QStringLiteral("fichier tronqué"));
    *this = std::move(r);
    return true;
}

QString dumpPreparedReport(const PreparedReport &report)
{
    QString out;
    QTextStream ts(&out);
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const PreparedPage &page = report.pages[p];
        ts << "page " << p + 1 << " " << fixed(page.width) << "x" << fixed(page.height) << "\n";
        for (const PreparedElement &e : page.elements) {
            QString text = e.text;
            // Pictures list their pixel size, or a no-image marker, in place of text.
            if (e.kind == ElementKind::Picture)
                text = e.image.isNull() ? QStringLiteral("<no image>")
                                        : QStringLiteral("<image %1x%2>")
                                              .arg(e.image.width())
                                              .arg(e.image.height());
            // Backslashes are doubled before newlines become \n, so a literal backslash followed
            // by n in the text stays distinct from a line break.
            text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
            text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
            ts << p + 1 << " " << elementKindName(e.kind) << " " << e.name << " "
               << fixed(e.rect.x()) << " " << fixed(e.rect.y()) << " " << fixed(e.rect.width())
               << " " << fixed(e.rect.height()) << " | " << text << "\n";
        }
    }
    return out;
}

} // namespace reports
