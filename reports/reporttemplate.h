#pragma once

#include "expression.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace reports {

enum class ElementKind { Memo, RichText, Picture, Line, Shape };
QString elementKindName(ElementKind kind); // "memo", "rich", "picture", "line", "shape"

enum class TextDirection { Ltr, Rtl, Auto };

struct TextStyle
{
    QString family = QStringLiteral("DejaVu Sans");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    TextDirection direction = TextDirection::Auto;
    bool wordWrap = true;
};

enum FrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct FrameStyle
{
    int sides = 0;
    double width = 0.2; // mm
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
};

// What a memo does with text that does not fit its box. None of them draws outside the box.
enum class TextOverflow {
    Shrink, // smaller font, down to minSize; then clip
    Grow,   // taller box, pushing the band down (and across sheets)
    Clip    // cut at the box, the last line ending with an ellipsis
};

struct Element
{
    ElementKind kind = ElementKind::Memo;
    QString name;
    QRectF rect; // mm, relative to the band
    bool visible = true;
    int line = 0; // line in the template file
    // memo: text with [expressions]; rich: HTML with [expressions]
    QString text;
    std::vector<TextPart> parts;
    QString format;
    TextOverflow overflow = TextOverflow::Shrink;
    double minSize = 0; // points, for Shrink; 0: the engine's default
    TextStyle style;
    FrameStyle frame;
    QColor fill; // invalid: no fill
    // picture
    ExprPtr pictureField;
    QString pictureFile; // absolute path, resolved at load
    bool keepAspect = true;
    // line and shape
    bool ellipse = false;
    double lineWidth = 0.2; // mm
    Qt::PenStyle lineStyle = Qt::SolidLine;
    QColor lineColor = Qt::black;
};

enum class BandType {
    ReportTitle,
    PageHeader,
    DataHeader,
    GroupHeader,
    MasterData,
    DetailHeader,
    DetailData,
    DetailFooter,
    GroupFooter,
    DataFooter,
    Summary,
    PageFooter
};

// A value accumulated over the rows of a data band, read by name as a field of the
// reserved data set "Totaux": [Totaux."SousTotal"].
struct AggregateDef
{
    enum Func { Sum, Count, Avg, Min, Max } func = Sum;
    enum Reset { Report, Page, Group, Master } reset = Report;
    QString name;
    ExprPtr expr; // null for Count
    int line = 0;
};

struct Band
{
    BandType type = BandType::MasterData;
    QString name;
    double height = 0; // mm
    bool visible = true;
    QString dataSet; // master and detail data
    // detail data: its rows are those whose keyField equals the master row's masterField
    QString keyField, masterField;
    ExprPtr condition;             // group header
    bool reprintOnNewPage = false; // data and group headers
    bool startNewPage = false;     // group header: each group on a new page
    bool onFirstSheet = true;      // page header: false leaves it to the continuation sheets
    std::vector<Element> elements;
    std::vector<AggregateDef> aggregates; // data bands: accumulated once per row printed
    int line = 0;
};

struct Page
{
    QString name;
    double width = 210, height = 297; // mm, portrait size before orientation
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    bool visible = true;
    std::vector<Band> bands;

    double paperWidth() const { return landscape ? height : width; }
    double paperHeight() const { return landscape ? width : height; }
};

struct ReportTemplate
{
    QString filePath;
    QString title;
    // The document's language ("fr", "ar"): numbers are written as the interface writes them
    // in it. Empty: pictures in the C form ("1,234.50").
    QString language;
    QStringList dataSetNames; // declared on the data page
    QStringList script;       // lines of begin ... end. blocks
    std::vector<Page> pages;  // printed pages: pages[0] is page 1

    // Element by name, without regard to case; null when absent.
    Element *findElement(const QString &name);
};

// Loads a template file; on failure returns false and sets *error naming the file and,
// where known, the line.
bool loadTemplate(const QString &filePath, ReportTemplate *out, QString *error);
bool loadTemplateFromData(const QByteArray &xml, const QString &filePath, ReportTemplate *out,
                          QString *error);

// Runs the template's script: begin ... end. blocks of Name.visible:=true|false; statements.
bool runScript(ReportTemplate &report, QString *error);

} // namespace reports
