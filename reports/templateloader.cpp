/*
 * Parses an XML report template into a ReportTemplate and runs its visibility script. loadTemplate
 * checks that the path is a regular file within the size limit and reads it. It then hands the
 * bytes to loadTemplateFromData, where a Loader walks the XML with a pull reader and builds pages,
 * bands, elements and aggregates. The Loader checks every attribute and size as it reads. Any
 * problem throws LoadError from fail() carrying a line number, and the single catch turns it into
 * false and *error. runScript then reads begin ... end. blocks of Name.visible:=true|false
 * statements and sets each named element's visibility.
 */
#include "core/paths.h"
#include "reporttemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>

namespace reports {

// These are the same words readElement accepts as tags, so messages name a kind as the template
// writes it.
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
    // Reached only for a value outside the enum.
    return QString();
}

// Returns the first match in page, band and element order. The loader rejects names that differ
// only in case, so in a loaded template at most one element can match.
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

// fail() throws this and only loadTemplateFromData catches it, so parsing can stop from any depth
// without checking return values.
struct LoadError
{
    QString message;
};

class Loader
{
public:
    // folder is the template's own directory. Picture files are resolved against it and must stay
    // inside it.
    Loader(const QByteArray &xml, const QString &path)
        : xml(xml)
        , path(path)
    {
        folder = QFileInfo(path).absolutePath();
    }

    // The first element must be <report>. Each direct child is dispatched by its tag, and the loop
    // stops at </report>.
    void load(ReportTemplate *out)
    {
        out->filePath = path;
        next();
        // When next() finds no element at all, the reader is not on a start element, so an empty
        // or text-only document fails here too.
        if (!xml.isStartElement() || xml.name() != QLatin1String("report"))
            fail(QStringLiteral("l'élément racine doit être <report>"));
        out->title = attr(QStringLiteral("title"));
        // The language is lowercased, so "FR" is accepted. An empty value is allowed and means
        // numbers in the C form.
        out->language = attr(QStringLiteral("lang")).toLower();
        if (!out->language.isEmpty() && out->language != QLatin1String("fr") &&
            out->language != QLatin1String("ar"))
            fail(QStringLiteral("langue inconnue « %1 » (fr ou ar)").arg(out->language));
        while (next()) {
            // Each child reader consumes its own end tag, so the first end element seen at this
            // level is </report>.
            if (xml.isEndElement())
                break;
            const auto tag = xml.name();
            if (tag == QLatin1String("datapage"))
                readDataPage(out);
            else if (tag == QLatin1String("script"))
                out->script = elementText().split(QLatin1Char('\n'));
            else if (tag == QLatin1String("page"))
                out->pages.push_back(readPage());
            else
                fail(QStringLiteral("élément inconnu <%1>").arg(tag));
        }
        // A last check for a reader error that no call above has tested.
        if (xml.hasError())
            failXml();
    }

private:
    QXmlStreamReader xml;
    QString path;
    QString folder;
    // Lowercased names of every element read so far, across all pages. They back the duplicate
    // check, because findElement and the script look names up without regard to case.
    QSet<QString> names;
    // Lowercased aggregate names, which must be unique across the whole template.
    QSet<QString> aggregateNames;

    // Qt's own XML messages are English: the reader's error kind is put in French instead.
    [[noreturn]] void failXml()
    {
        QString what;
        switch (xml.error()) {
        case QXmlStreamReader::PrematureEndOfDocumentError:
            what = QStringLiteral("fin du fichier avant la fermeture des éléments ouverts");
            break;
        case QXmlStreamReader::UnexpectedElementError:
            what = QStringLiteral("élément inattendu : seul du texte est permis ici");
            break;
        default:
            what = QStringLiteral("XML mal formé");
            break;
        }
        // The message carries the reader's column. fail() adds the line.
        fail(QStringLiteral("%1 (colonne %2)").arg(what).arg(xml.columnNumber()));
    }
    [[noreturn]] void fail(const QString &message, qint64 line = -1)
    {
        // A negative line means the reader's current line. Callers pass a saved line when the
        // reader has already moved past the element's start tag.
        throw LoadError{
            QStringLiteral("ligne %1 : %2").arg(line < 0 ? xml.lineNumber() : line).arg(message)};
    }
    // next start or end element; false at end of document
    bool next()
    {
        // Text, comments and other tokens are skipped, so only start and end tags reach the
        // callers.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.hasError())
                failXml();
            if (xml.isStartElement() || xml.isEndElement())
                return true;
        }
        return false;
    }
    QString elementText()
    {
        // readElementText consumes the content up to and including the end tag. A child element
        // inside makes it set an error, which is reported here.
        const QString text = xml.readElementText();
        if (xml.hasError())
            failXml();
        return text;
    }
    void skipElement()
    {
        xml.skipCurrentElement();
        if (xml.hasError())
            failXml();
    }
    // A missing attribute reads as an empty string. This is why optional values are tested with
    // has() first.
    QString attr(const QString &name) const { return xml.attributes().value(name).toString(); }
    bool has(const QString &name) const { return xml.attributes().hasAttribute(name); }
    double number(const QString &name, double fallback)
    {
        if (!has(name))
            return fallback;
        bool ok = false;
        const double v = attr(name).toDouble(&ok); // C locale: "." decimals whatever the system
        // A non-finite result is refused, so the range checks later only ever see real numbers.
        if (!ok || !std::isfinite(v))
            fail(QStringLiteral("nombre invalide pour %1 : « %2 »").arg(name, attr(name)));
        return v;
    }
    // Accepts true, false, 1 or 0 in any case. Any other value fails instead of falling back to
    // the default.
    bool boolean(const QString &name, bool fallback)
    {
        if (!has(name))
            return fallback;
        const QString v = attr(name).toLower();
        if (v == QLatin1String("true") || v == QLatin1String("1"))
            return true;
        if (v == QLatin1String("false") || v == QLatin1String("0"))
            return false;
        // fail() never returns, so no return statement follows.
        fail(QStringLiteral("booléen invalide pour %1 : « %2 »").arg(name, attr(name)));
    }
    // The numbers may be separated by blanks or semicolons, so "10 10;10 10" gives four. A missing
    // attribute gives none, which fails the count test.
    QList<double> numbers(const QString &name, int count)
    {
        const QStringList parts =
            attr(name).split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
        QList<double> out;
        for (const QString &p : parts) {
            bool ok = false;
            out << p.toDouble(&ok);
            if (!ok || !std::isfinite(out.back()))
                fail(QStringLiteral("nombre invalide dans %1 : « %2 »").arg(name, p));
        }
        if (out.size() != count)
            fail(QStringLiteral("%1 attend %2 nombres : « %3 »")
                     .arg(name)
                     .arg(count)
                     .arg(attr(name)));
        return out;
    }
    QColor color(const QString &name, const QColor &fallback)
    {
        if (!has(name))
            return fallback;
        // Accepts the forms QColor::fromString understands, such as "#rrggbb" or a color name.
        // Anything else fails.
        const QColor c = QColor::fromString(attr(name));
        if (!c.isValid())
            fail(QStringLiteral("couleur invalide : « %1 »").arg(attr(name)));
        return c;
    }
    Qt::PenStyle penStyle(const QString &name)
    {
        // An empty value means solid, so a missing attribute needs no has() check.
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
        // parseExpression fills error with its own message.
        if (!e)
            fail(error);
        return e;
    }

    // Sizes a template may declare. A page larger than this would make the preview and the
    // PDF writer ask for absurd amounts of memory; nothing the agency prints comes near it.
    static constexpr double kMaxPaperMm = 1200; // A0's long side is 1189 mm
    // Upper bound in points for any font size.
    static constexpr double kMaxFontPt = 400;
    // Upper bound in millimetres for frame and line widths.
    static constexpr double kMaxPenMm = 50;

    void checkRange(const QString &what, double v, double min, double max, int line)
    {
        // The test is written as a negated range, so NaN also fails it.
        if (!(v >= min && v <= max))
            fail(QStringLiteral("%1 hors limites : %2 (de %3 à %4)")
                     .arg(what, QString::number(v), QString::number(min), QString::number(max)),
                 line);
    }

    void checkPageRanges(const Page &page, int line)
    {
        // The raw width and height are tested before orientation matters, since landscape only
        // swaps them.
        if (!(page.width > 0 && page.width <= kMaxPaperMm && page.height > 0 &&
              page.height <= kMaxPaperMm))
            fail(QStringLiteral("format de page hors limites : %1 x %2 mm (au plus %3 mm)")
                     .arg(QString::number(page.width), QString::number(page.height),
                          QString::number(kMaxPaperMm)),
                 line);
        for (double m : {page.marginLeft, page.marginTop, page.marginRight, page.marginBottom})
            checkRange(QStringLiteral("marge"), m, 0, kMaxPaperMm, line);
        // Margins are compared with the paper as oriented. In landscape A4 the width is 297 mm, so
        // left and right of 290 fit, but top and bottom of 210 leave nothing of the 210 mm height.
        if (page.marginLeft + page.marginRight >= page.paperWidth() ||
            page.marginTop + page.marginBottom >= page.paperHeight())
            fail(QStringLiteral("les marges ne laissent aucune place sur la page"), line);
    }

    void checkBandRanges(const Band &band)
    {
        // A height of zero is accepted.
        checkRange(QStringLiteral("hauteur de bande"), band.height, 0, kMaxPaperMm, band.line);
    }

    void checkElementRanges(const Element &e)
    {
        const QString name = QStringLiteral("« %1 »").arg(e.name);
        // Positions may be negative, down to -1200 mm, relative to the band.
        checkRange(QStringLiteral("position de %1").arg(name), e.rect.x(), -kMaxPaperMm,
                   kMaxPaperMm, e.line);
        checkRange(QStringLiteral("position de %1").arg(name), e.rect.y(), -kMaxPaperMm,
                   kMaxPaperMm, e.line);
        // a line runs from (x, y) to (x + w, y + h), in any direction
        const double minSize = e.kind == ElementKind::Line ? -kMaxPaperMm : 0;
        checkRange(QStringLiteral("largeur de %1").arg(name), e.rect.width(), minSize, kMaxPaperMm,
                   e.line);
        checkRange(QStringLiteral("hauteur de %1").arg(name), e.rect.height(), minSize, kMaxPaperMm,
                   e.line);
        // A size of 0 would pass the range below, so it is refused separately.
        if (e.style.size <= 0)
            fail(QStringLiteral("taille de police de %1 hors limites : %2 (plus de 0, au plus %3)")
                     .arg(name, QString::number(e.style.size), QString::number(kMaxFontPt)),
                 e.line);
        checkRange(QStringLiteral("taille de police de %1").arg(name), e.style.size, 0, kMaxFontPt,
                   e.line);
        checkRange(QStringLiteral("épaisseur du cadre de %1").arg(name), e.frame.width, 0,
                   kMaxPenMm, e.line);
        checkRange(QStringLiteral("épaisseur du trait de %1").arg(name), e.lineWidth, 0, kMaxPenMm,
                   e.line);
    }

    // Pictures live beside the template: a regular file in its folder (or below), of a
    // logo's size. A device, a pipe or a path out of the folder is refused.
    void checkPictureFile(const QString &path, const QString &written)
    {
        // The limit is 16 MiB.
        constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;
        const QFileInfo info(path);
        // Both paths are canonical, so links and ".." are resolved before the prefix test.
        // canonicalFilePath is empty for a path that does not exist, which also fails the test.
        const QString base = QFileInfo(folder).canonicalFilePath();
        const QString canonical = info.canonicalFilePath();
        // The added slash stops a sibling folder sharing a prefix. With base /t/modeles, the path
        // /t/modeles2/x.png is refused.
        if (base.isEmpty() || !canonical.startsWith(base + QLatin1Char('/')))
            fail(QStringLiteral("image hors du dossier du modèle : %1").arg(written));
        if (!QFileInfo(canonical).isFile())
            fail(QStringLiteral("image qui n'est pas un fichier ordinaire : %1").arg(written));
        if (info.size() > kMaxPictureBytes)
            fail(QStringLiteral("image trop volumineuse : %1 (au plus %2 octets)")
                     .arg(written)
                     .arg(kMaxPictureBytes));
    }

    // Only the data set names are kept. Anything inside each <dataset> is skipped.
    void readDataPage(ReportTemplate *out)
    {
        while (next()) {
            if (xml.isEndElement())
                return;
            if (xml.name() != QLatin1String("dataset"))
                fail(QStringLiteral(
                    "seules des déclarations <dataset> vont sur la page de données"));
            if (attr(QStringLiteral("name")).trimmed().isEmpty())
                fail(QStringLiteral("<dataset> sans nom"));
            // The name is stored as written. The trim only serves the emptiness test.
            out->dataSetNames << attr(QStringLiteral("name"));
            skipElement();
        }
    }

    Page readPage()
    {
        Page page;
        // The line is saved before the bands are read, so the page-level checks at the end point
        // at the <page> tag.
        const int line = int(xml.lineNumber());
        page.name = attr(QStringLiteral("name"));
        // With no paper or A4 the default 210 x 297 stays, and A5 gives 148 x 210. Explicit width
        // and height attributes then override either.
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
        // A page may hold at most one master band and one detail band. A detail band requires a
        // master band on the same page.
        int masters = 0, details = 0;
        for (const Band &b : page.bands) {
            masters += b.type == BandType::MasterData;
            details += b.type == BandType::DetailData;
        }
        if (masters > 1 || details > 1)
            fail(QStringLiteral("une page porte au plus une bande de données et une de détail"));
        if (details && !masters)
            fail(QStringLiteral("une bande de détail suit une bande de données (masterdata)"));
        // The line passed is the <page> tag's line.
        checkPageRanges(page, line);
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
            {QStringLiteral("detailheader"), BandType::DetailHeader},
            {QStringLiteral("detaildata"), BandType::DetailData},
            {QStringLiteral("detailfooter"), BandType::DetailFooter},
            {QStringLiteral("groupfooter"), BandType::GroupFooter},
            {QStringLiteral("datafooter"), BandType::DataFooter},
            {QStringLiteral("summary"), BandType::Summary},
            {QStringLiteral("pagefooter"), BandType::PageFooter},
        };
        Band band;
        band.line = int(xml.lineNumber());
        // The type is matched lowercased, so type="MasterData" works. The error quotes the
        // attribute as written.
        const QString type = attr(QStringLiteral("type")).toLower();
        bool known = false;
        for (const auto &t : types) {
            if (t.first == type) {
                band.type = t.second;
                known = true;
            }
        }
        if (!known)
            fail(
                QStringLiteral("type de bande inconnu : « %1 »").arg(attr(QStringLiteral("type"))));
        band.name = attr(QStringLiteral("name"));
        band.height = number(QStringLiteral("height"), 0);
        band.visible = boolean(QStringLiteral("visible"), true);
        band.reprintOnNewPage = boolean(QStringLiteral("reprint"), false);
        band.startNewPage = boolean(QStringLiteral("newpage"), false);
        band.onFirstSheet = boolean(QStringLiteral("firstsheet"), true);
        // Both kinds of data band must name their data set.
        if (band.type == BandType::MasterData || band.type == BandType::DetailData) {
            band.dataSet = attr(QStringLiteral("dataset"));
            if (band.dataSet.isEmpty())
                fail(
                    QStringLiteral("la bande de données doit nommer son jeu de données (dataset)"));
        }
        if (band.type == BandType::DetailData)
            readDetailKeys(band);
        if (band.type == BandType::GroupHeader) {
            if (!has(QStringLiteral("condition")))
                fail(QStringLiteral("l'en-tête de groupe doit porter une condition"));
            // The condition is parsed now, so a bad expression fails the load at this line.
            band.condition = expression(attr(QStringLiteral("condition")));
        }
        while (next()) {
            if (xml.isEndElement())
                break;
            // Any child other than <aggregate> is read as an element, and readElement rejects
            // unknown tags.
            if (xml.name() == QLatin1String("aggregate"))
                band.aggregates.push_back(readAggregate(band));
            else
                band.elements.push_back(readElement());
        }
        checkBandRanges(band);
        return band;
    }

    void readDetailKeys(Band &band)
    {
        band.keyField = attr(QStringLiteral("keyfield"));
        band.masterField = attr(QStringLiteral("masterfield"));
        // The two fields must be given both or neither.
        if (band.keyField.isEmpty() != band.masterField.isEmpty())
            fail(QStringLiteral("la bande de détail porte keyfield et masterfield ensemble"));
    }

    // <aggregate name="Total" func="sum" expr='L."montant"' reset="group"/>
    AggregateDef readAggregate(const Band &band)
    {
        AggregateDef a;
        a.line = int(xml.lineNumber());
        // Aggregates belong only to master and detail data bands.
        if (band.type != BandType::MasterData && band.type != BandType::DetailData)
            fail(QStringLiteral("<aggregate> ne va que dans une bande de données"));
        a.name = attr(QStringLiteral("name"));
        if (a.name.isEmpty())
            fail(QStringLiteral("<aggregate> sans nom"));
        // Aggregate names must be unique across the template, compared lowercased.
        if (aggregateNames.contains(a.name.toLower()))
            fail(QStringLiteral("nom de total en double : « %1 »").arg(a.name));
        aggregateNames.insert(a.name.toLower());
        static const QList<QPair<QString, AggregateDef::Func>> funcs = {
            {QStringLiteral("sum"), AggregateDef::Sum},
            {QStringLiteral("count"), AggregateDef::Count},
            {QStringLiteral("avg"), AggregateDef::Avg},
            {QStringLiteral("min"), AggregateDef::Min},
            {QStringLiteral("max"), AggregateDef::Max}};
        static const QList<QPair<QString, AggregateDef::Reset>> resets = {
            {QStringLiteral("report"), AggregateDef::Report},
            {QStringLiteral("page"), AggregateDef::Page},
            {QStringLiteral("group"), AggregateDef::Group},
            {QStringLiteral("master"), AggregateDef::Master}};
        const QString func = attr(QStringLiteral("func")).toLower();
        const QString reset = attr(QStringLiteral("reset")).toLower();
        bool known = false;
        for (const auto &f : funcs) {
            if (f.first == func) {
                a.func = f.second;
                known = true;
            }
        }
        if (!known)
            fail(QStringLiteral("fonction de total inconnue : « %1 » (sum, count, avg, min, max)")
                     .arg(attr(QStringLiteral("func"))));
        // A missing reset is accepted and keeps the default, Report. An unknown value still fails.
        known = reset.isEmpty();
        for (const auto &r : resets) {
            if (r.first == reset) {
                a.reset = r.second;
                known = true;
            }
        }
        if (!known)
            fail(QStringLiteral("remise à zéro inconnue : « %1 » (report, page, group, master)")
                     .arg(attr(QStringLiteral("reset"))));
        // reset="master" is accepted only on a detail data band.
        if (a.reset == AggregateDef::Master && band.type != BandType::DetailData)
            fail(QStringLiteral("reset=\"master\" ne va que dans une bande de détail"));
        // Count needs no expression but may take one, which is then parsed. Every other function
        // must have one.
        if (a.func != AggregateDef::Count || has(QStringLiteral("expr"))) {
            if (!has(QStringLiteral("expr")))
                fail(QStringLiteral("le total « %1 » doit porter une expression (expr)")
                         .arg(a.name));
            a.expr = expression(attr(QStringLiteral("expr")));
        }
        // Any content inside <aggregate> is skipped.
        xml.skipCurrentElement();
        return a;
    }

    // overflow="grow|shrink|clip" (cangrow="true" is grow) and minsize for shrink
    void readOverflow(Element &e)
    {
        // cangrow="true" sets Grow, but an overflow attribute read next wins. For example,
        // cangrow="true" overflow="clip" gives Clip.
        if (boolean(QStringLiteral("cangrow"), false))
            e.overflow = TextOverflow::Grow;
        const QString v = attr(QStringLiteral("overflow")).toLower();
        if (v == QLatin1String("grow"))
            e.overflow = TextOverflow::Grow;
        else if (v == QLatin1String("shrink"))
            e.overflow = TextOverflow::Shrink;
        else if (v == QLatin1String("clip"))
            e.overflow = TextOverflow::Clip;
        else if (!v.isEmpty())
            fail(QStringLiteral("débordement inconnu : « %1 » (grow, shrink, clip)").arg(v));
        // 0 stands for the engine's default. Values from 0 to 500 points are accepted.
        e.minSize = number(QStringLiteral("minsize"), 0);
        if (!(e.minSize >= 0 && e.minSize <= 500))
            fail(QStringLiteral("minsize hors limites : « %1 »")
                     .arg(attr(QStringLiteral("minsize"))));
    }

    void readTextStyle(TextStyle &s)
    {
        if (has(QStringLiteral("font")))
            s.family = attr(QStringLiteral("font"));
        s.size = number(QStringLiteral("size"), s.size);
        // Style words are found as substrings, in any order or separator, so "bold italic" sets
        // both. No style attribute clears all three.
        const QString style = attr(QStringLiteral("style")).toLower();
        s.bold = style.contains(QLatin1String("bold"));
        s.italic = style.contains(QLatin1String("italic"));
        s.underline = style.contains(QLatin1String("underline"));
        s.color = color(QStringLiteral("color"), s.color);
        // The horizontal and vertical alignments are read separately and combined. For example,
        // align="right" valign="bottom" gives AlignRight | AlignBottom.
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
        // Sides may be separated by blanks, commas or bars. "left|top" sets FrameLeft | FrameTop,
        // which is 3, and "none" adds nothing. The bits are ORed onto the starting value.
        const QStringList sides =
            attr(QStringLiteral("frame"))
                .toLower()
                .split(QRegularExpression(QStringLiteral("[\\s,|]+")), Qt::SkipEmptyParts);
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
        // The line is saved so the range checks at the end point at the element's tag.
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
        // The name is checked against every element read so far in the template, not just this
        // band.
        if (names.contains(e.name.toLower()))
            fail(QStringLiteral("nom d'élément en double : « %1 »").arg(e.name));
        names.insert(e.name.toLower());
        // rect is required. A missing attribute yields no numbers and fails.
        const QList<double> r = numbers(QStringLiteral("rect"), 4);
        e.rect = QRectF(r[0], r[1], r[2], r[3]);
        e.visible = boolean(QStringLiteral("visible"), true);
        e.format = attr(QStringLiteral("format"));
        if (!isValidFormat(e.format))
            fail(QStringLiteral("format d'affichage inconnu : « %1 »").arg(e.format));
        // Overflow, text style and frame are read for every kind, so their attributes are checked
        // on pictures, lines and shapes too.
        readOverflow(e);
        readTextStyle(e.style);
        readFrame(e.frame);
        e.fill = color(QStringLiteral("fill"), QColor());
        switch (e.kind) {
        case ElementKind::Picture: {
            e.keepAspect = boolean(QStringLiteral("keepaspect"), true);
            if (has(QStringLiteral("field")))
                e.pictureField = expression(attr(QStringLiteral("field")));
            if (has(QStringLiteral("file"))) {
                // The file is resolved against the template's folder. An empty result is reported
                // as not found.
                e.pictureFile =
                    core::resolvePathCaseInsensitive(folder, attr(QStringLiteral("file")));
                if (e.pictureFile.isEmpty())
                    fail(
                        QStringLiteral("image introuvable : %1").arg(attr(QStringLiteral("file"))));
                checkPictureFile(e.pictureFile, attr(QStringLiteral("file")));
            }
            // Pictures have no text, so their content is skipped.
            skipElement();
            break;
        }
        case ElementKind::Line:
        case ElementKind::Shape:
            // Any kind other than "ellipse", or none at all, leaves ellipse false.
            e.ellipse = attr(QStringLiteral("kind")).toLower() == QLatin1String("ellipse");
            e.lineWidth = number(QStringLiteral("width"), e.lineWidth);
            e.lineStyle = penStyle(QStringLiteral("linestyle"));
            e.lineColor = color(QStringLiteral("linecolor"), e.lineColor);
            skipElement();
            break;
        default: {
            // The line is saved before readElementText moves the reader to the end tag, so text
            // errors point at the element's opening line.
            const int line = e.line;
            e.text = elementText();
            QString error;
            e.parts = parseText(e.text, &error);
            if (!error.isEmpty())
                fail(error, line);
            break;
        }
        }
        // Range checks run once every attribute is read, with the element's own line.
        checkElementRanges(e);
        return e;
    }
};

// One statement: Name.visible:=true|false
const QRegularExpression &statementPattern()
{
    // The pattern is anchored at both ends and ignores case. "Logo . VISIBLE := False" matches,
    // with Logo captured as the name and False as the value. The name must start with a letter or
    // an underscore.
    static const QRegularExpression re(
        QStringLiteral(
            "^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\.\\s*visible\\s*:=\\s*(true|false)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

bool loadTemplateFromData(const QByteArray &xml, const QString &filePath, ReportTemplate *out,
                          QString *error)
{
    *out = ReportTemplate();
    try {
        // The Loader is a temporary. Its name sets are fresh for each load.
        Loader(xml, filePath).load(out);
    } catch (const LoadError &e) {
        *error = QStringLiteral("Modèle %1 invalide, %2")
                     .arg(QDir::toNativeSeparators(filePath), e.message);
        return false;
    }
    return true;
}

namespace {

// Templates are a few dozen kilobytes; the logos live in files beside them.
constexpr qint64 kMaxTemplateBytes = 8 * 1024 * 1024;
// The limit applies to the script as a whole, counted by checkScriptSize.
constexpr qsizetype kMaxScriptChars = 64 * 1024;

// A template must be a regular file of sensible size: a device or a pipe would never end.
bool checkTemplateFile(const QString &filePath, QString *error)
{
    const QFileInfo info(filePath);
    const QString native = QDir::toNativeSeparators(filePath);
    if (!info.exists()) {
        *error = QStringLiteral("Modèle introuvable : %1").arg(native);
        return false;
    }
    // A directory, device or pipe is refused before any read.
    if (!info.isFile()) {
        *error = QStringLiteral("Modèle %1 : ce n'est pas un fichier ordinaire").arg(native);
        return false;
    }
    if (info.size() > kMaxTemplateBytes) {
        *error = QStringLiteral("Modèle %1 trop volumineux : %2 octets (au plus %3)")
                     .arg(native)
                     .arg(info.size())
                     .arg(kMaxTemplateBytes);
        return false;
    }
    return true;
}

bool checkScriptSize(const ReportTemplate &report, QString *error)
{
    qsizetype chars = 0;
    for (const QString &line : report.script)
        chars += line.size() + 1;
    if (chars <= kMaxScriptChars)
        return true;
    *error = QStringLiteral("Script du modèle %1 trop long : %2 caractères (au plus %3)")
                 .arg(QDir::toNativeSeparators(report.filePath))
                 .arg(chars)
                 .arg(kMaxScriptChars);
    return false;
}

} // namespace

bool loadTemplate(const QString &filePath, ReportTemplate *out, QString *error)
{
    if (!checkTemplateFile(filePath, error))
        return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Modèle illisible : %1").arg(QDir::toNativeSeparators(filePath));
        return false;
    }
    // read no more than allowed even if the file grew since it was checked
    const QByteArray bytes = file.read(kMaxTemplateBytes + 1);
    // Reading one byte past the limit separates a file exactly at the limit, which is accepted,
    // from a larger one.
    if (bytes.size() > kMaxTemplateBytes) {
        *error = QStringLiteral("Modèle %1 trop volumineux (au plus %2 octets)")
                     .arg(QDir::toNativeSeparators(filePath))
                     .arg(kMaxTemplateBytes);
        return false;
    }
    return loadTemplateFromData(bytes, filePath, out, error);
}

bool runScript(ReportTemplate &report, QString *error)
{
    if (!checkScriptSize(report, error))
        return false;
    // Statements may span lines, so the script is read as a whole and each statement is
    // traced back to the line it starts on for the message.
    int lineNo = 0;
    // inBlock carries over from one line to the next, so a block may open on one line and close on
    // a later one.
    bool inBlock = false;
    // Read by position along each line, never by copying what is left, so that a long line
    // of statements costs its length and no more.
    const auto anchored = QRegularExpression::AnchorAtOffsetMatchOption;
    for (const QString &line : report.script) {
        ++lineNo;
        // Messages quote at most the first 200 characters of the trimmed line.
        auto bad = [&](const QString &why) {
            *error = QStringLiteral("Script du modèle %1, ligne %2 illisible : « %3 » (%4)")
                         .arg(QDir::toNativeSeparators(report.filePath))
                         .arg(lineNo)
                         .arg(line.trimmed().left(200), why);
            return false;
        };
        qsizetype pos = 0;
        const qsizetype size = line.size();
        auto skipBlanks = [&] {
            while (pos < size && line.at(pos).isSpace())
                ++pos;
        };
        // Leading blanks are skipped, so a blank line leaves the loop at once.
        skipBlanks();
        while (pos < size) {
            if (!inBlock) {
                // begin\b needs a word boundary, so "beginx" fails. A statement may follow "begin"
                // on the same line.
                static const QRegularExpression begin(QStringLiteral("begin\\b"),
                                                      QRegularExpression::CaseInsensitiveOption);
                const auto m = begin.match(line, pos, QRegularExpression::NormalMatch, anchored);
                if (!m.hasMatch())
                    return bad(QStringLiteral("« begin » attendu"));
                inBlock = true;
                pos = m.capturedEnd();
                skipBlanks();
                continue;
            }
            // end takes an optional dot. The check on the next character stops a name like endDate
            // from being read as end.
            static const QRegularExpression end(QStringLiteral("end\\s*\\.?"),
                                                QRegularExpression::CaseInsensitiveOption);
            const auto m = end.match(line, pos, QRegularExpression::NormalMatch, anchored);
            if (m.hasMatch() &&
                (m.capturedEnd() == size || !line.at(m.capturedEnd()).isLetterOrNumber())) {
                inBlock = false;
                pos = m.capturedEnd();
                skipBlanks();
                continue;
            }
            // A statement runs to the next semicolon on this line, or to the line's end when there
            // is none.
            const qsizetype semi = line.indexOf(QLatin1Char(';'), pos);
            const qsizetype stop = semi < 0 ? size : semi;
            QString statement = line.mid(pos, stop - pos);
            pos = semi < 0 ? size : semi + 1;
            skipBlanks();
            // Empty pieces, such as those from ";;", are skipped.
            if (statement.trimmed().isEmpty())
                continue;
            // "end" may close the block without a semicolon before it
            static const QRegularExpression endTail(QStringLiteral("\\s+end\\s*\\.?\\s*$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            // "A.visible:=false end." is split into the statement and a closing end.
            const auto t = endTail.match(statement);
            const bool closes = t.hasMatch();
            if (closes)
                statement.truncate(t.capturedStart());
            const auto st = statementPattern().match(statement);
            if (!st.hasMatch())
                return bad(QStringLiteral("instruction attendue : Nom.visible:=true|false;"));
            // The name is looked up across the whole template without regard to case.
            Element *element = report.findElement(st.captured(1));
            if (!element) {
                *error =
                    QStringLiteral("Script du modèle %1, ligne %2 : aucun élément nommé « %3 »")
                        .arg(QDir::toNativeSeparators(report.filePath))
                        .arg(lineNo)
                        .arg(st.captured(1));
                return false;
            }
            // Only "true", in any case, makes the element visible. The pattern already limits the
            // value to true or false.
            element->visible =
                st.captured(2).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            // The block closes after the statement is applied. Any further text on the line must
            // then start with a new begin.
            if (closes)
                inBlock = false;
        }
    }
    // A script with no blocks, even an empty one, passes. A block still open at the end fails.
    if (inBlock) {
        *error = QStringLiteral("Script du modèle %1 : « end. » manquant")
                     .arg(QDir::toNativeSeparators(report.filePath));
        return false;
    }
    return true;
}

} // namespace reports
