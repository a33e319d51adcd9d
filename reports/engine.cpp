#include "engine.h"

#include "namecheck.h"
#include "render.h"

#include <QFile>
#include <QHash>

namespace reports {

namespace {

struct LayoutError
{
    QString message;
};

class Engine : public EvalContext
{
public:
    Engine(const ReportTemplate &t, const QList<const ReportDataSet *> &data,
           const PrepareOptions &options, PreparedReport *out)
        : t(t), data(data), options(options), out(out)
    {
    }

    void run()
    {
        out->title = t.title;
        for (const Page &page : t.pages) {
            if (page.visible)
                runPage(page);
        }
        const QString placeholder = totalPagesPlaceholder();
        const QString total = QString::number(out->pages.size());
        for (PreparedPage &p : out->pages) {
            for (PreparedElement &e : p.elements) {
                if (e.text.contains(placeholder))
                    e.text.replace(placeholder, total);
            }
        }
    }

    // EvalContext
    QVariant field(const QString &dataSet, const QString &name) override
    {
        const QString key = dataSet.toLower() + QLatin1Char('\x1f') + name.toLower();
        auto it = fields.find(key);
        if (it == fields.end()) {
            const ReportDataSet *ds = findDataSet(data, dataSet);
            it = fields.insert(key, {ds, ds ? ds->columnIndex(name) : -1});
        }
        return valueAt(it->first, it->second);
    }

    QVariant boundField(const Expr &e) override
    {
        return e.boundSet ? valueAt(e.boundSet, e.boundColumn) : field(e.dataSet, e.text);
    }

    // The current row's value of a data set: the band's row for the data band's set, else the
    // first row.
    QVariant valueAt(const ReportDataSet *ds, int column) const
    {
        if (!ds || column < 0)
            return QVariant();
        const int r = (ds == master && row >= 0) ? row : 0;
        if (r >= ds->rowCount())
            return QVariant();
        return ds->value(r, column);
    }

    QVariant special(Expr::Op op) override
    {
        switch (op) {
        case Expr::LineNo:
            return lineNo;
        case Expr::RowNo:
            return row + 1;
        case Expr::PageNo:
            return int(out->pages.size());
        case Expr::TotalPages:
            return totalPagesPlaceholder();
        case Expr::PrintDate:
            return options.printDate;
        default:
            return QVariant();
        }
    }

    QVariant aggregate(const Expr &e) override
    {
        if (e.op == Expr::Count)
            return qMax(0, rangeEnd - rangeFirst);
        const int saved = row;
        double sum = 0;
        for (row = rangeFirst; row < rangeEnd; ++row) {
            const QVariant v = evaluate(*e.a, *this);
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok)
                sum += d;
        }
        row = saved;
        return sum;
    }

private:
    const ReportTemplate &t;
    QList<const ReportDataSet *> data;
    PrepareOptions options;
    PreparedReport *out;

    QHash<QString, QPair<const ReportDataSet *, int>> fields;
    QHash<QByteArray, QImage> fieldImages;
    QHash<QString, QImage> fileImages;

    const Page *page = nullptr;
    const ReportDataSet *master = nullptr;
    int row = -1;
    int lineNo = 0;
    int rangeFirst = 0, rangeEnd = 0; // rows that SUM and COUNT run over
    double y = 0, bodyTop = 0, bottomLimit = 0;
    int pageFirstRow = -1, pageEndRow = -1;
    const Band *pageHeader = nullptr, *pageFooter = nullptr, *dataHeader = nullptr;
    std::vector<const Band *> groupHeaders, groupFooters;
    int openGroups = 0; // group headers printed and not yet closed
    bool inData = false;

    void setRange(int first, int end)
    {
        rangeFirst = first;
        rangeEnd = end;
    }

    void runPage(const Page &p)
    {
        page = &p;
        master = nullptr;
        row = -1;
        lineNo = 0;
        pageHeader = pageFooter = dataHeader = nullptr;
        groupHeaders.clear();
        groupFooters.clear();
        const Band *title = nullptr, *masterBand = nullptr, *dataFooter = nullptr,
                   *summary = nullptr;
        for (const Band &b : p.bands) {
            if (!b.visible)
                continue;
            switch (b.type) {
            case BandType::ReportTitle:
                title = &b;
                break;
            case BandType::PageHeader:
                pageHeader = &b;
                break;
            case BandType::PageFooter:
                pageFooter = &b;
                break;
            case BandType::DataHeader:
                dataHeader = &b;
                break;
            case BandType::DataFooter:
                dataFooter = &b;
                break;
            case BandType::Summary:
                summary = &b;
                break;
            case BandType::GroupHeader:
                groupHeaders.push_back(&b);
                break;
            case BandType::GroupFooter:
                groupFooters.push_back(&b);
                break;
            case BandType::MasterData:
                masterBand = &b;
                break;
            }
        }
        int rows = 0;
        if (masterBand) {
            master = findDataSet(data, masterBand->dataSet);
            if (!master)
                throw LayoutError{QStringLiteral("ligne %1 : aucune donnée nommée « %2 »")
                                      .arg(masterBand->line)
                                      .arg(masterBand->dataSet)};
            rows = master->rowCount();
        }
        setRange(0, rows);
        startPage();
        if (title)
            printBand(*title);
        if (masterBand && rows > 0)
            runData(*masterBand, dataFooter, rows);
        row = -1;
        setRange(0, rows);
        if (summary)
            printBand(*summary);
        finishPage();
    }

    // A group's value for the current row, compared as text.
    QString groupKey(const Band &b)
    {
        return formatValue(evaluate(*b.condition, *this), QString());
    }

    void closeGroups(int downTo, const std::vector<int> &starts, int end)
    {
        const int n = int(groupHeaders.size());
        for (int level = openGroups - 1; level >= downTo; --level) {
            // footers are listed innermost first
            const int footer = n - 1 - level;
            if (footer >= 0 && footer < int(groupFooters.size())) {
                const int saved = row;
                row = end - 1;
                setRange(starts[level], end);
                printBand(*groupFooters[footer]);
                row = saved;
            }
        }
        openGroups = downTo;
    }

    void runData(const Band &masterBand, const Band *dataFooter, int rows)
    {
        const int n = int(groupHeaders.size());
        std::vector<QString> keys(n);
        std::vector<int> starts(n, 0);
        inData = true;
        row = 0;
        setRange(0, rows);
        if (dataHeader)
            printBand(*dataHeader);
        for (row = 0; row < rows; ++row) {
            int changed = n;
            for (int level = 0; level < n; ++level) {
                const QString key = groupKey(*groupHeaders[level]);
                if (row == 0 || key != keys[level]) {
                    changed = qMin(changed, level);
                }
                keys[level] = key;
            }
            if (row > 0 && changed < n)
                closeGroups(changed, starts, row);
            for (int level = openGroups; level < n; ++level) {
                starts[level] = row;
                setRange(row, rows);
                const Band &header = *groupHeaders[level];
                // a group header never stays alone at the foot of a page
                const bool orphan = y + header.height + masterBand.height > bottomLimit + 0.001;
                if ((header.startNewPage || orphan) && y > bodyTop + 0.001)
                    newPage();
                printBand(header);
                out->outline.push_back({keys[level], level + 1, int(out->pages.size()) - 1,
                                        lastBandTop});
                lineNo = 0;
                openGroups = level + 1;
            }
            ++lineNo;
            setRange(row, row + 1);
            printBand(masterBand);
        }
        closeGroups(0, starts, rows);
        inData = false;
        row = rows - 1;
        setRange(0, rows);
        if (dataFooter)
            printBand(*dataFooter);
    }

    void startPage()
    {
        PreparedPage p;
        p.width = page->paperWidth();
        p.height = page->paperHeight();
        out->pages.push_back(std::move(p));
        y = page->marginTop;
        bottomLimit = page->paperHeight() - page->marginBottom -
                      (pageFooter ? pageFooter->height : 0);
        pageFirstRow = pageEndRow = -1;
        if (pageHeader)
            printBand(*pageHeader);
        bodyTop = y;
        if (inData) {
            if (dataHeader && dataHeader->reprintOnNewPage)
                printBand(*dataHeader);
            for (int level = 0; level < openGroups; ++level) {
                if (groupHeaders[level]->reprintOnNewPage)
                    printBand(*groupHeaders[level]);
            }
        }
    }

    void finishPage()
    {
        if (!pageFooter)
            return;
        const int savedFirst = rangeFirst, savedEnd = rangeEnd;
        if (pageFirstRow >= 0)
            setRange(pageFirstRow, pageEndRow);
        else
            setRange(0, 0);
        y = page->paperHeight() - page->marginBottom - pageFooter->height;
        place(*pageFooter, build(*pageFooter).second);
        setRange(savedFirst, savedEnd);
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    double lastBandTop = 0;

    void printBand(const Band &b)
    {
        auto built = build(b);
        const bool fixed = b.type == BandType::PageHeader || b.type == BandType::PageFooter;
        if (!fixed && y > bodyTop + 0.001 && y + built.first > bottomLimit + 0.001) {
            newPage();
            built = build(b); // Page# and friends changed with the page
        }
        place(b, std::move(built.second));
        y += built.first;
        if (b.type == BandType::MasterData) {
            if (pageFirstRow < 0)
                pageFirstRow = row;
            pageEndRow = row + 1;
        }
    }

    void place(const Band &b, std::vector<PreparedElement> elements)
    {
        lastBandTop = y;
        PreparedPage &p = out->pages.back();
        for (PreparedElement &e : elements) {
            e.rect.translate(page->marginLeft, y);
            p.elements.push_back(std::move(e));
        }
    }

    QString text(const Element &e)
    {
        QString s;
        for (const TextPart &part : e.parts) {
            if (!part.expr) {
                s += part.literal;
                continue;
            }
            QString value = formatValue(evaluate(*part.expr, *this), e.format);
            if (e.kind == ElementKind::RichText)
                value = value.toHtmlEscaped();
            else if (e.style.direction == TextDirection::Rtl && !value.isEmpty())
                // data such as "021-23-45-67" keeps its own order inside Arabic text
                value = QChar(0x2068) + value + QChar(0x2069);
            s += value;
        }
        return s;
    }

    QImage picture(const Element &e)
    {
        if (e.pictureField) {
            const QVariant v = evaluate(*e.pictureField, *this);
            const QByteArray bytes = v.toByteArray();
            if (!bytes.isEmpty()) {
                auto it = fieldImages.find(bytes);
                if (it == fieldImages.end())
                    it = fieldImages.insert(bytes, QImage::fromData(bytes));
                if (!it->isNull())
                    return *it;
            }
        }
        if (!e.pictureFile.isEmpty()) {
            auto it = fileImages.find(e.pictureFile);
            if (it == fileImages.end())
                it = fileImages.insert(e.pictureFile, QImage(e.pictureFile));
            return *it;
        }
        return QImage();
    }

    // The band's final elements (relative to the band) and its height.
    std::pair<double, std::vector<PreparedElement>> build(const Band &b)
    {
        std::vector<PreparedElement> elements;
        elements.reserve(b.elements.size());
        double height = b.height;
        for (const Element &e : b.elements) {
            if (!e.visible)
                continue;
            PreparedElement p;
            p.kind = e.kind;
            p.name = e.name;
            p.rect = e.rect;
            p.style = e.style;
            p.frame = e.frame;
            p.fill = e.fill;
            p.keepAspect = e.keepAspect;
            p.ellipse = e.ellipse;
            p.lineWidth = e.lineWidth;
            p.lineStyle = e.lineStyle;
            p.lineColor = e.lineColor;
            if (e.kind == ElementKind::Memo || e.kind == ElementKind::RichText) {
                p.text = text(e);
                if (e.canGrow) {
                    const double need = e.kind == ElementKind::Memo
                                            ? measureTextHeight(p.text, e.style, e.rect.width())
                                            : measureRichTextHeight(p.text, e.style, e.rect.width());
                    if (need > p.rect.height())
                        p.rect.setHeight(need);
                }
            } else if (e.kind == ElementKind::Picture) {
                p.image = picture(e);
            }
            height = qMax(height, p.rect.bottom());
            elements.push_back(std::move(p));
        }
        return {height, std::move(elements)};
    }
};

} // namespace

bool prepareReport(const ReportTemplate &report, const QList<const ReportDataSet *> &dataSets,
                   PreparedReport *out, QString *error, const PrepareOptions &options)
{
    *out = PreparedReport();
    const QList<const ReportDataSet *> all = withGlobalDataSets(dataSets);
    if (!bindTemplateNames(report, all, error))
        return false;
    try {
        Engine(report, all, options, out).run();
    } catch (const LayoutError &e) {
        *error = QStringLiteral("Modèle %1, %2").arg(report.filePath, e.message);
        *out = PreparedReport();
        return false;
    } catch (const ExpressionError &e) {
        *error = QStringLiteral("Modèle %1, %2").arg(report.filePath, e.message);
        *out = PreparedReport();
        return false;
    }
    return true;
}

} // namespace reports
