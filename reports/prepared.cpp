#include "prepared.h"

#include <QDataStream>
#include <QTextStream>

namespace reports {

namespace {

const quint32 kMagic = 0x41545052; // "ATPR"
const quint16 kVersion = 1;

QDataStream &operator<<(QDataStream &s, const TextStyle &t)
{
    return s << t.family << t.size << t.bold << t.italic << t.underline << t.color
             << int(t.align) << int(t.direction) << t.wordWrap;
}

QDataStream &operator>>(QDataStream &s, TextStyle &t)
{
    int align = 0, direction = 0;
    s >> t.family >> t.size >> t.bold >> t.italic >> t.underline >> t.color >> align >>
        direction >> t.wordWrap;
    t.align = Qt::Alignment(align);
    t.direction = TextDirection(direction);
    return s;
}

QString fixed(double v)
{
    return QString::number(v, 'f', 1);
}

} // namespace

bool PreparedReport::save(QIODevice *device) const
{
    QDataStream s(device);
    s.setVersion(QDataStream::Qt_6_4);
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
    return s.status() == QDataStream::Ok;
}

bool PreparedReport::load(QIODevice *device, QString *error)
{
    QDataStream s(device);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    s >> magic >> version;
    if (magic != kMagic) {
        *error = QStringLiteral("Ce fichier n'est pas un état préparé.");
        return false;
    }
    if (version > kVersion) {
        *error = QStringLiteral("État préparé d'une version plus récente (%1).").arg(version);
        return false;
    }
    PreparedReport r;
    quint32 pageCount = 0;
    s >> r.title >> pageCount;
    for (quint32 i = 0; i < pageCount && s.status() == QDataStream::Ok; ++i) {
        PreparedPage p;
        quint32 count = 0;
        s >> p.width >> p.height >> count;
        for (quint32 j = 0; j < count && s.status() == QDataStream::Ok; ++j) {
            PreparedElement e;
            int kind = 0, frameStyle = 0, lineStyle = 0;
            s >> kind >> e.name >> e.rect >> e.text >> e.image >> e.style >> e.frame.sides >>
                e.frame.width >> e.frame.color >> frameStyle >> e.fill >> e.keepAspect >>
                e.ellipse >> e.lineWidth >> lineStyle >> e.lineColor;
            e.kind = ElementKind(kind);
            e.frame.style = Qt::PenStyle(frameStyle);
            e.lineStyle = Qt::PenStyle(lineStyle);
            p.elements.push_back(std::move(e));
        }
        r.pages.push_back(std::move(p));
    }
    quint32 outlineCount = 0;
    s >> outlineCount;
    for (quint32 i = 0; i < outlineCount && s.status() == QDataStream::Ok; ++i) {
        OutlineEntry o;
        s >> o.text >> o.level >> o.page >> o.y;
        r.outline.push_back(o);
    }
    if (s.status() != QDataStream::Ok) {
        *error = QStringLiteral("État préparé tronqué ou illisible.");
        return false;
    }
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
            if (e.kind == ElementKind::Picture)
                text = e.image.isNull() ? QStringLiteral("<no image>")
                                        : QStringLiteral("<image %1x%2>")
                                              .arg(e.image.width())
                                              .arg(e.image.height());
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
