#include "core/paths.h"
#include "reporttemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace reports {

QString elementKindName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Memo:
        return QStringLiteral("memo");
    case ElementKind::RichText:
        return QStringLiteral("rich");
    case ElementKind::Picture:
        return QStringLiteral("picture");
    case ElementKind::Line:
        return QStringLiteral("line");
    case ElementKind::Shape:
        return QStringLiteral("shape");
    }
    return QString();
}

Element *ReportTemplate::findElement(const QString &name)
{
    for (Page &page : pages) {
        for (Band &band : page.bands) {
            for (Element &e : band.elements) {
                if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &e;
            }
        }
    }
    return nullptr;
}

namespace {

struct LoadError
{
    QString message;
};

class Loader
{
public:
    Loader(const QByteArray &xml, const QString &path) : xml(xml), path(path)
    {
        folder = QFileInfo(path).absolutePath();
    }

    void load(ReportTemplate *out)
    {
        out->filePath = path;
        next();
        if (!xml.isStartElement() || xml.name() != QLatin1String("report"))
            fail(QStringLiteral("l'élément racine doit être <report>"));
        out->title = attr(QStringLiteral("title"));
        while (next()) {
            if (xml.isEndElement())
                break;
            const auto tag = xml.name();
            if (tag == QLatin1String("datapage"))
                readDataPage(out);
            else if (tag == QLatin1String("script"))
                out->script = xml.readElementText().split(QLatin1Char('\n'));
            else if (tag == QLatin1String("page"))
                out->pages.push_back(readPage());
            else
                fail(QStringLiteral("élément inconnu <%1>").arg(tag));
        }
        if (xml.hasError())
            fail(xml.errorString());
    }

private:
    QXmlStreamReader xml;
    QString path;
    QString folder;
    QSet<QString> names;

    [[noreturn]] void fail(const QString &message, qint64 line = -1)
    {
        throw LoadError{QStringLiteral("ligne %1 : %2")
                            .arg(line < 0 ? xml.lineNumber() : line)
                            .arg(message)};
    }
    // next start or end element; false at end of document
    bool next()
    {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.hasError())
                fail(xml.errorString());
            if (xml.isStartElement() || xml.isEndElement())
                return true;
        }
        return false;
    }
    QString attr(const QString &name) const { return xml.attributes().value(name).toString(); }
    bool has(const QString &name) const { return xml.attributes().hasAttribute(name); }
    double number(const QString &name, double fallback)
    {
        if (!has(name))
            return fallback;
        bool ok = false;
        const double v = attr(name).toDouble(&ok); // C locale: "." decimals whatever the system
        if (!ok)
            fail(QStringLiteral("nombre invalide pour %1 : « %2 »").arg(name, attr(name)));
        return v;
    }
    bool boolean(const QString &name, bool fallback)
    {
        if (!has(name))
            return fallback;
        const QString v = attr(name).toLower();
        if (v == QLatin1String("true") || v == QLatin1String("1"))
            return true;
        if (v == QLatin1String("false") || v == QLatin1String("0"))
            return false;
        fail(QStringLiteral("booléen invalide pour %1 : « %2 »").arg(name, attr(name)));
    }
    QList<double> numbers(const QString &name, int count)
    {
        const QStringList parts = attr(name).split(QRegularExpression(QStringLiteral("[\\s;]+")),
                                                   Qt::SkipEmptyParts);
        QList<double> out;
        for (const QString &p : parts) {
            bool ok = false;
            out << p.toDouble(&ok);
            if (!ok)
                break;
        }
        if (out.size() != count)
            fail(QStringLiteral("%1 attend %2 nombres : « %3 »").arg(name).arg(count).arg(attr(name)));
        return out;
    }
    QColor color(const QString &name, const QColor &fallback)
    {
        if (!has(name))
            return fallback;
        const QColor c = QColor::fromString(attr(name));
        if (!c.isValid())
            fail(QStringLiteral("couleur invalide : « %1 »").arg(attr(name)));
        return c;
    }
    Qt::PenStyle penStyle(const QString &name)
    {
        const QString v = attr(name).toLower();
        if (v.isEmpty() || v == QLatin1String("solid"))
            return Qt::SolidLine;
        if (v == QLatin1String("dot"))
            return Qt::DotLine;
        if (v == QLatin1String("dash"))
            return Qt::DashLine;
        fail(QStringLiteral("style de trait inconnu : « %1 »").arg(v));
    }
    ExprPtr expression(const QString &text)
    {
        QString error;
        ExprPtr e = parseExpression(text, &error);
        if (!e)
            fail(error);
        return e;
    }

    void readDataPage(ReportTemplate *out)
    {
        while (next()) {
            if (xml.isEndElement())
                return;
            if (xml.name() != QLatin1String("dataset"))
                fail(QStringLiteral("seules des déclarations <dataset> vont sur la page de données"));
            out->dataSetNames << attr(QStringLiteral("name"));
            xml.skipCurrentElement();
        }
    }

    Page readPage()
    {
        Page page;
        page.name = attr(QStringLiteral("name"));
        const QString paper = attr(QStringLiteral("paper")).toUpper();
        if (paper == QLatin1String("A5")) {
            page.width = 148;
            page.height = 210;
        } else if (!paper.isEmpty() && paper != QLatin1String("A4")) {
            fail(QStringLiteral("format de papier inconnu : « %1 »").arg(paper));
        }
        page.width = number(QStringLiteral("width"), page.width);
        page.height = number(QStringLiteral("height"), page.height);
        const QString orientation = attr(QStringLiteral("orientation")).toLower();
        if (orientation == QLatin1String("landscape"))
            page.landscape = true;
        else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
            fail(QStringLiteral("orientation inconnue : « %1 »").arg(orientation));
        if (has(QStringLiteral("margins"))) {
            const QList<double> m = numbers(QStringLiteral("margins"), 4);
            page.marginLeft = m[0];
            page.marginTop = m[1];
            page.marginRight = m[2];
            page.marginBottom = m[3];
        }
        page.visible = boolean(QStringLiteral("visible"), true);
        while (next()) {
            if (xml.isEndElement())
                break;
            if (xml.name() != QLatin1String("band"))
                fail(QStringLiteral("élément inconnu <%1> dans une page").arg(xml.name()));
            page.bands.push_back(readBand());
        }
        int masters = 0;
        for (const Band &b : page.bands)
            masters += b.type == BandType::MasterData;
        if (masters > 1)
            fail(QStringLiteral("une page porte au plus une bande de données"));
        return page;
    }

    Band readBand()
    {
        static const QList<QPair<QString, BandType>> types = {
            {QStringLiteral("reporttitle"), BandType::ReportTitle},
            {QStringLiteral("pageheader"), BandType::PageHeader},
            {QStringLiteral("dataheader"), BandType::DataHeader},
            {QStringLiteral("groupheader"), BandType::GroupHeader},
            {QStringLiteral("masterdata"), BandType::MasterData},
            {QStringLiteral("groupfooter"), BandType::GroupFooter},
            {QStringLiteral("datafooter"), BandType::DataFooter},
            {QStringLiteral("summary"), BandType::Summary},
            {QStringLiteral("pagefooter"), BandType::PageFooter},
        };
        Band band;
        band.line = int(xml.lineNumber());
        const QString type = attr(QStringLiteral("type")).toLower();
        bool known = false;
        for (const auto &t : types) {
            if (t.first == type) {
                band.type = t.second;
                known = true;
            }
        }
        if (!known)
            fail(QStringLiteral("type de bande inconnu : « %1 »").arg(attr(QStringLiteral("type"))));
        band.name = attr(QStringLiteral("name"));
        band.height = number(QStringLiteral("height"), 0);
        band.visible = boolean(QStringLiteral("visible"), true);
        band.reprintOnNewPage = boolean(QStringLiteral("reprint"), false);
        band.startNewPage = boolean(QStringLiteral("newpage"), false);
        if (band.type == BandType::MasterData) {
            band.dataSet = attr(QStringLiteral("dataset"));
            if (band.dataSet.isEmpty())
                fail(QStringLiteral("la bande de données doit nommer son jeu de données (dataset)"));
        }
        if (band.type == BandType::GroupHeader) {
            if (!has(QStringLiteral("condition")))
                fail(QStringLiteral("l'en-tête de groupe doit porter une condition"));
            band.condition = expression(attr(QStringLiteral("condition")));
        }
        while (next()) {
            if (xml.isEndElement())
                break;
            band.elements.push_back(readElement());
        }
        return band;
    }

    void readTextStyle(TextStyle &s)
    {
        if (has(QStringLiteral("font")))
            s.family = attr(QStringLiteral("font"));
        s.size = number(QStringLiteral("size"), s.size);
        const QString style = attr(QStringLiteral("style")).toLower();
        s.bold = style.contains(QLatin1String("bold"));
        s.italic = style.contains(QLatin1String("italic"));
        s.underline = style.contains(QLatin1String("underline"));
        s.color = color(QStringLiteral("color"), s.color);
        Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
        const QString align = attr(QStringLiteral("align")).toLower();
        if (align == QLatin1String("center"))
            h = Qt::AlignHCenter;
        else if (align == QLatin1String("right"))
            h = Qt::AlignRight;
        else if (align == QLatin1String("justify"))
            h = Qt::AlignJustify;
        else if (!align.isEmpty() && align != QLatin1String("left"))
            fail(QStringLiteral("alignement inconnu : « %1 »").arg(align));
        const QString valign = attr(QStringLiteral("valign")).toLower();
        if (valign == QLatin1String("center"))
            v = Qt::AlignVCenter;
        else if (valign == QLatin1String("bottom"))
            v = Qt::AlignBottom;
        else if (!valign.isEmpty() && valign != QLatin1String("top"))
            fail(QStringLiteral("alignement vertical inconnu : « %1 »").arg(valign));
        s.align = h | v;
        const QString dir = attr(QStringLiteral("dir")).toLower();
        if (dir == QLatin1String("ltr"))
            s.direction = TextDirection::Ltr;
        else if (dir == QLatin1String("rtl"))
            s.direction = TextDirection::Rtl;
        else if (dir.isEmpty() || dir == QLatin1String("auto"))
            s.direction = TextDirection::Auto;
        else
            fail(QStringLiteral("direction inconnue : « %1 »").arg(dir));
        s.wordWrap = boolean(QStringLiteral("wrap"), true);
    }

    void readFrame(FrameStyle &f)
    {
        const QStringList sides = attr(QStringLiteral("frame")).toLower().split(
            QRegularExpression(QStringLiteral("[\\s,|]+")), Qt::SkipEmptyParts);
        for (const QString &side : sides) {
            if (side == QLatin1String("all"))
                f.sides |= FrameAll;
            else if (side == QLatin1String("left"))
                f.sides |= FrameLeft;
            else if (side == QLatin1String("top"))
                f.sides |= FrameTop;
            else if (side == QLatin1String("right"))
                f.sides |= FrameRight;
            else if (side == QLatin1String("bottom"))
                f.sides |= FrameBottom;
            else if (side != QLatin1String("none"))
                fail(QStringLiteral("côté de cadre inconnu : « %1 »").arg(side));
        }
        f.width = number(QStringLiteral("framewidth"), f.width);
        f.color = color(QStringLiteral("framecolor"), f.color);
        f.style = penStyle(QStringLiteral("framestyle"));
    }

    Element readElement()
    {
        Element e;
        e.line = int(xml.lineNumber());
        const auto tag = xml.name();
        if (tag == QLatin1String("memo"))
            e.kind = ElementKind::Memo;
        else if (tag == QLatin1String("rich"))
            e.kind = ElementKind::RichText;
        else if (tag == QLatin1String("picture"))
            e.kind = ElementKind::Picture;
        else if (tag == QLatin1String("line"))
            e.kind = ElementKind::Line;
        else if (tag == QLatin1String("shape"))
            e.kind = ElementKind::Shape;
        else
            fail(QStringLiteral("élément inconnu <%1>").arg(tag));
        e.name = attr(QStringLiteral("name"));
        if (e.name.isEmpty())
            fail(QStringLiteral("élément <%1> sans nom").arg(tag));
        if (names.contains(e.name.toLower()))
            fail(QStringLiteral("nom d'élément en double : « %1 »").arg(e.name));
        names.insert(e.name.toLower());
        const QList<double> r = numbers(QStringLiteral("rect"), 4);
        e.rect = QRectF(r[0], r[1], r[2], r[3]);
        e.visible = boolean(QStringLiteral("visible"), true);
        e.format = attr(QStringLiteral("format"));
        if (!isValidFormat(e.format))
            fail(QStringLiteral("format d'affichage inconnu : « %1 »").arg(e.format));
        e.canGrow = boolean(QStringLiteral("cangrow"), false);
        readTextStyle(e.style);
        readFrame(e.frame);
        e.fill = color(QStringLiteral("fill"), QColor());
        switch (e.kind) {
        case ElementKind::Picture: {
            e.keepAspect = boolean(QStringLiteral("keepaspect"), true);
            if (has(QStringLiteral("field")))
                e.pictureField = expression(attr(QStringLiteral("field")));
            if (has(QStringLiteral("file"))) {
                e.pictureFile = core::resolvePathCaseInsensitive(folder, attr(QStringLiteral("file")));
                if (e.pictureFile.isEmpty())
                    fail(QStringLiteral("image introuvable : %1").arg(attr(QStringLiteral("file"))));
            }
            xml.skipCurrentElement();
            break;
        }
        case ElementKind::Line:
        case ElementKind::Shape:
            e.ellipse = attr(QStringLiteral("kind")).toLower() == QLatin1String("ellipse");
            e.lineWidth = number(QStringLiteral("width"), e.lineWidth);
            e.lineStyle = penStyle(QStringLiteral("linestyle"));
            e.lineColor = color(QStringLiteral("linecolor"), e.lineColor);
            xml.skipCurrentElement();
            break;
        default: {
            const int line = e.line;
            e.text = xml.readElementText();
            QString error;
            e.parts = parseText(e.text, &error);
            if (!error.isEmpty())
                fail(error, line);
            break;
        }
        }
        return e;
    }
};

// One statement: Name.visible:=true|false
const QRegularExpression &statementPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\.\\s*visible\\s*:=\\s*(true|false)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

bool loadTemplateFromData(const QByteArray &xml, const QString &filePath, ReportTemplate *out,
                          QString *error)
{
    *out = ReportTemplate();
    try {
        Loader(xml, filePath).load(out);
    } catch (const LoadError &e) {
        *error = QStringLiteral("Modèle %1 invalide, %2").arg(QDir::toNativeSeparators(filePath), e.message);
        return false;
    }
    return true;
}

bool loadTemplate(const QString &filePath, ReportTemplate *out, QString *error)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Modèle introuvable : %1").arg(QDir::toNativeSeparators(filePath));
        return false;
    }
    return loadTemplateFromData(file.readAll(), filePath, out, error);
}

bool runScript(ReportTemplate &report, QString *error)
{
    // Statements may span lines, so the script is read as a whole and each statement is
    // traced back to the line it starts on for the message.
    int lineNo = 0;
    bool inBlock = false;
    for (const QString &rawLine : report.script) {
        ++lineNo;
        QString rest = rawLine.trimmed();
        auto bad = [&](const QString &why) {
            *error = QStringLiteral("Script du modèle %1, ligne %2 illisible : « %3 » (%4)")
                         .arg(QDir::toNativeSeparators(report.filePath))
                         .arg(lineNo)
                         .arg(rawLine.trimmed(), why);
            return false;
        };
        while (!rest.isEmpty()) {
            if (!inBlock) {
                static const QRegularExpression begin(QStringLiteral("^begin\\b"),
                                                      QRegularExpression::CaseInsensitiveOption);
                const auto m = begin.match(rest);
                if (!m.hasMatch())
                    return bad(QStringLiteral("« begin » attendu"));
                inBlock = true;
                rest = rest.mid(m.capturedLength()).trimmed();
                continue;
            }
            static const QRegularExpression end(QStringLiteral("^end\\s*\\.?"),
                                                QRegularExpression::CaseInsensitiveOption);
            const auto m = end.match(rest);
            if (m.hasMatch() && (m.capturedLength() == rest.size() ||
                                 !rest.at(m.capturedLength()).isLetterOrNumber())) {
                inBlock = false;
                rest = rest.mid(m.capturedLength()).trimmed();
                continue;
            }
            const int semi = int(rest.indexOf(QLatin1Char(';')));
            const QString statement = semi < 0 ? rest : rest.left(semi);
            rest = semi < 0 ? QString() : rest.mid(semi + 1).trimmed();
            if (statement.trimmed().isEmpty())
                continue;
            // "end" may close the block without a semicolon before it
            QString stmt = statement;
            QString tail;
            static const QRegularExpression endTail(QStringLiteral("\\s+end\\s*\\.?\\s*$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            const auto t = endTail.match(stmt);
            if (t.hasMatch()) {
                tail = t.captured(0).trimmed();
                stmt = stmt.left(t.capturedStart());
            }
            const auto s = statementPattern().match(stmt);
            if (!s.hasMatch())
                return bad(QStringLiteral("instruction attendue : Nom.visible:=true|false;"));
            Element *element = report.findElement(s.captured(1));
            if (!element) {
                *error = QStringLiteral("Script du modèle %1, ligne %2 : aucun élément nommé « %3 »")
                             .arg(QDir::toNativeSeparators(report.filePath))
                             .arg(lineNo)
                             .arg(s.captured(1));
                return false;
            }
            element->visible = s.captured(2).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            if (!tail.isEmpty())
                rest = tail + QLatin1Char(' ') + rest;
        }
    }
    if (inBlock) {
        *error = QStringLiteral("Script du modèle %1 : « end. » manquant")
                     .arg(QDir::toNativeSeparators(report.filePath));
        return false;
    }
    return true;
}

} // namespace reports
