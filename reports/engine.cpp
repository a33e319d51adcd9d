/*
 * Lays out a report template against its data sets into prepared sheets. prepareReport builds the
 * totals data set, binds names, then runs an Engine over each visible page: title, master rows
 * with their groups and detail rows, data footer, summary, with page headers and footers around
 * each sheet. Bands are built into elements, placed at a cursor, and split or moved to a new sheet
 * when they do not fit. The Engine is also the context expressions evaluate against, so its
 * current row, detail row and row range decide what fields and aggregates read. Layout errors and
 * cancellation unwind as exceptions that prepareReport turns into an error text and an empty
 * result.
 */
#include "engine.h"

#include "aggregates.h"
#include "layoutparts.h"
#include "namecheck.h"
#include "render.h"

#include <QHash>

#include <cmath>

namespace reports {

namespace {

using namespace layout;

// Thrown when the template names a data set or field the data lacks; prepareReport prefixes the
// message with the template path.
struct LayoutError
{
    QString message;
};

// Thrown when the pageFinished callback returns false, to abandon the whole layout.
struct Cancelled
{
};

// Any non-empty format that is not a date format counts as a number format.
bool isNumberFormat(const QString &format)
{
    return !format.isEmpty() && !isDateFormat(format);
}

bool isDataBand(BandType t)
{
    return t == BandType::MasterData || t == BandType::DetailData;
}

// Headings do not make a sheet worth keeping: a group that starts a new sheet goes on the
// first one when only these stand on it.
bool isHeading(BandType t)
{
    return t == BandType::ReportTitle || t == BandType::PageHeader || t == BandType::DataHeader ||
           t == BandType::PageFooter;
}

// One Engine lays out one report. Its members track the position in the data and on the sheet as
// layout proceeds.
class Engine : public EvalContext
{
public:
    Engine(const ReportTemplate &t, const QList<const ReportDataSet *> &data,
           AggregateValues &totals, const PrepareOptions &options, PreparedReport *out)
        : t(t)
        , data(data)
        , totals(totals)
        , options(options)
        , out(out)
        , locale(documentLocale(t.language))
    {}

    // Pages run in template order onto one list of sheets. Total pages are filled in last, because
    // the count is only known then.
    void run()
    {
        out->title = t.title;
        for (const Page &page : t.pages) {
            if (page.visible)
                runPage(page);
        }
        fillTotalPages();
    }

    // EvalContext
    QVariant field(const QString &dataSet, const QString &name) override
    {
        // Lookups are cached under the lower-cased set and field names joined by a control
        // character. A missing set or column is cached as -1 and reads as null.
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
        // Expressions bound when the template was checked carry their set and column, which skips
        // the name lookup.
        return e.boundSet ? valueAt(e.boundSet, e.boundColumn) : field(e.dataSet, e.text);
    }

    // The current row's value of a data set: the band's row for the data bands' sets, else
    // the first row.
    QVariant valueAt(const ReportDataSet *ds, int column) const
    {
        if (!ds || column < 0)
            return QVariant();
        // Any set other than the current master and detail always reads row 0, the Totaux set for
        // one. A row past the set's end reads as null.
        int r = 0;
        if (ds == master && row >= 0)
            r = row;
        else if (ds == detail && detailRow >= 0)
            r = detailRow;
        if (r >= ds->rowCount())
            return QVariant();
        return ds->value(r, column);
    }

    QVariant special(Expr::Op op) override
    {
        switch (op) {
        case Expr::LineNo:
            // Inside a detail band, both numbers count detail lines. Elsewhere LineNo restarts in
            // each group, while RowNo is the master row plus one.
            return inDetail ? detailLineNo : lineNo;
        case Expr::RowNo:
            return inDetail ? detailLineNo : row + 1;
        case Expr::PageNo:
            // The sheet being filled is the last one pushed, so the count is its number.
            return int(out->pages.size());
        case Expr::TotalPages:
            // Only a placeholder is known here; place records the elements holding it, and
            // fillTotalPages swaps in the final count.
            return totalPagesPlaceholder();
        case Expr::PrintDate:
            return options.printDate;
        default:
            return QVariant();
        }
    }

    QLocale numberLocale() const override { return locale; }

    QVariant aggregate(const Expr &e) override
    {
        // Count gives the size of the current range; for example, range 2..5 gives 3. Other
        // aggregates sum the expression over the range.
        if (e.op == Expr::Count)
            return qMax(0, range.end - range.first);
        // The master or detail row is moved through the range according to the range's set, then
        // put back, so fields in the expression read each row in turn.
        int &current = range.dataSet && range.dataSet == detail ? detailRow : row;
        const int saved = current;
        double sum = 0;
        for (int i = range.first; i < range.end; ++i) {
            current = range.index ? (*range.index)[i] : i;
            const QVariant v = evaluate(*e.a, *this);
            bool ok = false;
            const double d = v.toDouble(&ok);
            // Values that do not convert to a number add nothing.
            if (ok)
                sum += d;
        }
        current = saved;
        return sum;
    }

private:
    const ReportTemplate &t;
    QList<const ReportDataSet *> data;
    AggregateValues &totals;
    PrepareOptions options;
    PreparedReport *out;
    QLocale locale;

    // Field lookups by lower-cased name, see field.
    QHash<QString, QPair<const ReportDataSet *, int>> fields;
    QHash<QByteArray, QImage> fieldImages;
    QHash<QString, QImage> fileImages;
    // Whether an element's text mentions TotalPages#, filled while bands are built and read when
    // they are placed.
    QHash<const Element *, bool> showsTotalPages;
    struct PendingTotal
    {
        int page, element;
        QString format;
    };
    // Sheet and element positions whose text still holds the total-pages placeholder.
    std::vector<PendingTotal> pendingTotals;

    const Page *page = nullptr;
    size_t firstSheet = 0; // the printed page's first sheet
    PageCursor cursor;
    GroupTracker groups;
    const Band *pageHeader = nullptr, *pageFooter = nullptr, *dataHeader = nullptr;
    // True between the data header and the data footer, so a new sheet reprints the data header
    // and open group headers.
    bool inData = false;

    const ReportDataSet *master = nullptr;
    int row = -1;
    int lineNo = 0;
    int pageFirstRow = -1, pageEndRow = -1; // master rows on the current sheet
    // The rows that aggregate functions span, set before each band prints.
    RowRange range;

    const ReportDataSet *detail = nullptr;
    int detailRow = -1;
    int detailLineNo = 0;
    bool inDetail = false;
    QHash<QString, std::vector<int>> detailIndex; // detail rows by key
    int detailKeyColumn = -1, masterKeyColumn = -1;

    void setRange(int first, int end, const ReportDataSet *ds = nullptr,
                  const std::vector<int> *index = nullptr)
    {
        // With no set given, the range covers the master set.
        range = {ds ? ds : master, index, first, end};
    }

    // ---- page structure -------------------------------------------------------------

    void runPage(const Page &p)
    {
        page = &p;
        firstSheet = out->pages.size();
        // Each template page starts with no data, no groups and line numbers at zero.
        master = detail = nullptr;
        row = detailRow = -1;
        lineNo = 0;
        pageHeader = pageFooter = dataHeader = nullptr;
        groups.reset();
        const Band *title = nullptr, *masterBand = nullptr, *dataFooter = nullptr,
                   *summary = nullptr;
        DetailBands details;
        // For single bands, the last visible one of each type wins. Group headers and footers
        // collect in template order, each index being one nesting level.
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
                groups.headers.push_back(&b);
                break;
            case BandType::GroupFooter:
                groups.footers.push_back(&b);
                break;
            case BandType::MasterData:
                masterBand = &b;
                break;
            case BandType::DetailHeader:
                details.header = &b;
                break;
            case BandType::DetailData:
                details.data = &b;
                break;
            case BandType::DetailFooter:
                details.footer = &b;
                break;
            }
        }
        int rows = 0;
        if (masterBand) {
            master = requireDataSet(*masterBand);
            rows = master->rowCount();
        }
        // Detail bands are only used under a master band.
        if (details.data && masterBand)
            indexDetail(*details.data, *masterBand);
        // The title and the summary see the whole master range, so their aggregates cover every
        // row.
        setRange(0, rows);
        startPage();
        if (title)
            printBand(*title);
        if (masterBand && rows > 0)
            runData(*masterBand, details, dataFooter, rows);
        // With row at -1, fields in the summary read the master's first row.
        row = -1;
        setRange(0, rows);
        if (summary)
            printBand(*summary);
        finishPage();
    }

    const ReportDataSet *requireDataSet(const Band &b)
    {
        const ReportDataSet *ds = findDataSet(data, b.dataSet);
        if (!ds)
            throw LayoutError{QStringLiteral("ligne %1 : aucune donnée nommée « %2 »")
                                  .arg(b.line)
                                  .arg(b.dataSet)};
        return ds;
    }

    int requireColumn(const ReportDataSet *ds, const QString &name, const Band &b)
    {
        // A missing column aborts layout with the band's template line in the message.
        const int c = ds->columnIndex(name);
        if (c < 0)
            throw LayoutError{QStringLiteral("ligne %1 : aucun champ « %2 » dans « %3 »")
                                  .arg(b.line)
                                  .arg(name, ds->userName())};
        return c;
    }

    void startPage()
    {
        PreparedPage p;
        p.width = page->paperWidth();
        p.height = page->paperHeight();
        out->pages.push_back(std::move(p));
        cursor.y = page->marginTop;
        // The body stops above the page footer's height, so rows never run under the footer.
        cursor.bottom =
            page->paperHeight() - page->marginBottom - (pageFooter ? pageFooter->height : 0);
        cursor.hasContent = false;
        pageFirstRow = pageEndRow = -1;
        // Page-scope aggregates restart on each sheet.
        totals.reset(AggregateDef::Page);
        // On the page's first sheet, the header prints only when onFirstSheet is set; later sheets
        // always get it.
        if (pageHeader && (pageHeader->onFirstSheet || out->pages.size() > firstSheet + 1))
            printBand(*pageHeader);
        // bodyTop marks where body content begins; splittable compares a band with the room from
        // there down.
        cursor.bodyTop = cursor.contentTop = cursor.y;
        if (inData) {
            if (dataHeader && dataHeader->reprintOnNewPage)
                printBand(*dataHeader);
            // Open group headers are reprinted without marking the sheet as having content.
            for (int level = 0; level < groups.open; ++level) {
                if (groups.headers[level]->reprintOnNewPage)
                    printBand(*groups.headers[level], false);
            }
        }
        // contentTop lies below any reprinted headings.
        cursor.contentTop = cursor.y;
    }

    void finishPage()
    {
        if (pageFooter) {
            const RowRange saved = range;
            // Aggregates in the page footer span the master rows placed on this sheet. With none
            // placed, the range is empty and Count gives 0.
            if (pageFirstRow >= 0)
                setRange(pageFirstRow, pageEndRow);
            else
                setRange(0, 0);
            // The footer goes at a fixed spot at the sheet's foot, wherever the cursor stands.
            cursor.y = page->paperHeight() - page->marginBottom - pageFooter->height;
            place(build(*pageFooter));
            range = saved;
        }
        // The callback gets the number of sheets so far; false abandons the layout.
        if (options.pageFinished && !options.pageFinished(int(out->pages.size())))
            throw Cancelled{};
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // ---- data, groups and details -----------------------------------------------------

    struct DetailBands
    {
        const Band *header = nullptr, *data = nullptr, *footer = nullptr;
    };

    void indexDetail(const Band &detailBand, const Band &masterBand)
    {
        detail = requireDataSet(detailBand);
        detailIndex.clear();
        detailKeyColumn = masterKeyColumn = -1;
        // Without a key field, every detail row goes under each master row.
        if (detailBand.keyField.isEmpty())
            return;
        detailKeyColumn = requireColumn(detail, detailBand.keyField, detailBand);
        masterKeyColumn = requireColumn(master, detailBand.masterField, masterBand);
        for (int r = 0; r < detail->rowCount(); ++r)
            detailIndex[formatValue(detail->value(r, detailKeyColumn), QString())].push_back(r);
    }

    // A group's value for the current row, compared as text.
    QString groupKey(const Band &b)
    {
        return formatValue(evaluate(*b.condition, *this), QString());
    }

    void closeGroups(int downTo, int end)
    {
        // Groups close innermost first. Each footer sees the group's last row and a range from the
        // group's start; for example, a group that started at row 4 and closes at 7 prints with
        // row 6 and range 4..7.
        for (int level = groups.open - 1; level >= downTo; --level) {
            if (const Band *footer = groups.footerOf(level)) {
                const int saved = row;
                row = end - 1;
                setRange(groups.starts[level], end);
                printBand(*footer);
                row = saved;
            }
        }
        groups.open = downTo;
    }

    void openGroups(const Band &masterBand, int rows)
    {
        // Opens every level from the first closed one inward. The range runs from the group's
        // start to the last master row, since the group's end is not known yet.
        for (int level = groups.open; level < groups.count(); ++level) {
            groups.starts[level] = row;
            setRange(row, rows);
            const Band &header = *groups.headers[level];
            // a group header never stays alone at the foot of a sheet
            const bool orphan = !cursor.fits(header.height + masterBand.height);
            // startNewPage breaks only when the sheet already has content, so a group at the top
            // of a fresh sheet leaves no blank sheet.
            if ((header.startNewPage && cursor.hasContent) || (orphan && !cursor.atTop()))
                newPage();
            // Group aggregates restart before each group header prints.
            totals.reset(AggregateDef::Group);
            printBand(header);
            // The outline entry records the key, a 1-based level, the sheet index and the header's
            // top on that sheet.
            out->outline.push_back(
                {groups.keys[level], level + 1, int(out->pages.size()) - 1, lastBandTop});
            // Line numbers restart in each group.
            lineNo = 0;
            groups.open = level + 1;
        }
    }

    void runData(const Band &masterBand, const DetailBands &details, const Band *dataFooter,
                 int rows)
    {
        const int n = groups.count();
        groups.keys.assign(n, QString());
        groups.starts.assign(n, 0);
        inData = true;
        row = 0;
        setRange(0, rows);
        if (dataHeader)
            printBand(*dataHeader);
        for (row = 0; row < rows; ++row) {
            // changed becomes the outermost level whose key differs, and every level inside it
            // closes and reopens too. On row 0 every level opens.
            int changed = n;
            for (int level = 0; level < n; ++level) {
                const QString key = groupKey(*groups.headers[level]);
                if (row == 0 || key != groups.keys[level])
                    changed = qMin(changed, level);
                groups.keys[level] = key;
            }
            if (row > 0 && changed < n)
                closeGroups(changed, row);
            openGroups(masterBand, rows);
            ++lineNo;
            setRange(row, row + 1);
            printBand(masterBand);
            if (details.data)
                runDetail(details);
        }
        closeGroups(0, rows);
        inData = false;
        // The data footer sees the last row and the full range.
        row = rows - 1;
        setRange(0, rows);
        if (dataFooter)
            printBand(*dataFooter);
    }

    void runDetail(const DetailBands &details)
    {
        // none serves when no detail row matches the master key; all lists every detail row when
        // there is no key.
        static const std::vector<int> none;
        std::vector<int> all;
        const std::vector<int> *rows = &none;
        if (masterKeyColumn >= 0) {
            const auto it =
                detailIndex.constFind(formatValue(master->value(row, masterKeyColumn), QString()));
            if (it != detailIndex.constEnd())
                rows = &*it;
        } else {
            all.resize(detail->rowCount());
            for (int i = 0; i < int(all.size()); ++i)
                all[i] = i;
            rows = &all;
        }
        if (rows->empty())
            return;
        const int count = int(rows->size());
        const RowRange saved = range;
        inDetail = true;
        // Master-scope aggregates of the detail band restart under each master row.
        totals.reset(AggregateDef::Master, details.data);
        // The detail header reads the first matching detail row, and the footer the last.
        detailRow = rows->front();
        setRange(0, count, detail, rows);
        if (details.header)
            printBand(*details.header);
        detailLineNo = 0;
        for (int i = 0; i < count; ++i) {
            detailRow = (*rows)[i];
            ++detailLineNo;
            setRange(i, i + 1, detail, rows);
            printBand(*details.data);
        }
        detailRow = rows->back();
        setRange(0, count, detail, rows);
        if (details.footer)
            printBand(*details.footer);
        inDetail = false;
        detailRow = -1;
        // The master range is put back for whatever prints next under this master row.
        range = saved;
    }

    // ---- bands ----------------------------------------------------------------------

    double lastBandTop = 0;

    void printBand(const Band &b, bool content = true)
    {
        // Page headers and footers are never moved to another sheet or split.
        const bool fixed = b.type == BandType::PageHeader || b.type == BandType::PageFooter;
        const bool accumulates = isDataBand(b.type) && !b.aggregates.empty();
        AggregateValues::State before;
        if (accumulates) {
            // The state is saved before adding so the row can be taken back out if the band moves
            // to the next sheet.
            before = totals.save();
            totals.add(b, *this);
        }
        BuiltBand built = build(b);
        // A band that does not fit moves to a new sheet, unless the sheet is still empty or the
        // band can be cut here and leave something behind.
        if (!fixed && !cursor.fits(built.height) && !cursor.atTop() &&
            !(splittable(built) && canSplitHere(built))) {
            if (accumulates) {
                // the sheet's footer must not count a row it does not show
                totals.restore(before);
                newPage();
                totals.add(b, *this);
            } else {
                newPage();
            }
            // Built again after the move, because Page# and friends changed with the sheet.
            built = build(b); // Page# and friends changed with the sheet
        }
        while (!fixed && !cursor.fits(built.height)) {
            BuiltBand rest = split(built, cursor.room());
            // Nothing of the band fits on this sheet, so all of it moves to the next one.
            if (built.elements.empty() && !cursor.atTop()) {
                built = std::move(rest);
                newPage();
                continue;
            }
            // Even an empty sheet holds none of it, so it is clipped.
            if (built.elements.empty()) {
                // taller than a whole sheet and nothing to cut at: clip to the sheet
                built = std::move(rest);
                clipTo(built, cursor.room());
                break;
            }
            place(std::move(built));
            markContent(b, content);
            newPage();
            built = std::move(rest);
        }
        place(std::move(built));
        markContent(b, content);
        if (b.type == BandType::MasterData) {
            // Records the master rows on this sheet for the page footer's range.
            if (pageFirstRow < 0)
                pageFirstRow = row;
            pageEndRow = row + 1;
        }
    }

    void markContent(const Band &b, bool content)
    {
        if (content && !isHeading(b.type))
            cursor.hasContent = true;
    }

    void place(BuiltBand built)
    {
        // The outline reads lastBandTop for a group header's position.
        lastBandTop = cursor.y;
        PreparedPage &p = out->pages.back();
        for (size_t i = 0; i < built.elements.size(); ++i) {
            PreparedElement &e = built.elements[i];
            // Element rectangles are relative to the band; the left margin and the cursor make
            // them sheet coordinates.
            e.rect.translate(page->marginLeft, cursor.y);
            // The index is the element's position before it is pushed, which fillTotalPages uses
            // later.
            if (showsTotalPages.value(built.sources[i]))
                pendingTotals.push_back(
                    {int(out->pages.size()) - 1, int(p.elements.size()), built.sources[i]->format});
            p.elements.push_back(std::move(e));
        }
        cursor.y += built.height;
    }

    void fillTotalPages()
    {
        const QString placeholder = totalPagesPlaceholder();
        const qlonglong total = qlonglong(out->pages.size());
        for (const PendingTotal &pending : pendingTotals) {
            QString &text = out->pages[pending.page].elements[pending.element].text;
            // Each placeholder is replaced with the count in the element's own format; for
            // example, with 12 sheets it becomes 12 as that format writes it.
            text.replace(placeholder, formatValue(total, pending.format, locale));
        }
    }

    // ---- splitting across sheets -------------------------------------------------------

    static bool growsText(const PreparedElement &e, const Element *source)
    {
        return e.kind == ElementKind::Memo && source->overflow == TextOverflow::Grow &&
               !e.text.isEmpty();
    }

    bool splittable(const BuiltBand &built) const
    {
        // A band taller than the body of any sheet must be cut, even when it has nothing meant to
        // grow.
        if (built.height > cursor.bottom - cursor.bodyTop + kEpsilon)
            return true; // kept together, but no sheet holds it
        for (size_t i = 0; i < built.elements.size(); ++i) {
            if (growsText(built.elements[i], built.sources[i]))
                return true;
        }
        return false;
    }

    // Worth cutting here rather than starting a new sheet: at least one line stays.
    bool canSplitHere(const BuiltBand &built) const
    {
        // The split is tried on a copy to see whether anything would stay on this sheet.
        BuiltBand copy = built;
        split(copy, cursor.room());
        for (const PreparedElement &e : copy.elements) {
            if (e.kind == ElementKind::Memo || e.kind == ElementKind::RichText ||
                e.kind == ElementKind::Picture)
                return true;
        }
        return false;
    }

    // Cuts the band at height `at`: `built` keeps what goes on this sheet, the rest is
    // returned, moved up to start at 0. Growing memos are cut between lines; boxes and
    // frames are cut in two; other elements go whole to the side they start on when they
    // fit there.
    BuiltBand split(BuiltBand &built, double at) const
    {
        BuiltBand head, rest;
        auto add = [](BuiltBand &to, PreparedElement e, const Element *source) {
            to.height = qMax(to.height, e.rect.bottom());
            to.elements.push_back(std::move(e));
            to.sources.push_back(source);
        };
        for (size_t i = 0; i < built.elements.size(); ++i) {
            PreparedElement &e = built.elements[i];
            const Element *source = built.sources[i];
            // Elements wholly above the cut stay; those wholly below move up by the cut height.
            if (e.rect.bottom() <= at + kEpsilon) {
                add(head, std::move(e), source);
                continue;
            }
            if (e.rect.top() >= at - kEpsilon) {
                e.rect.translate(0, -at);
                add(rest, std::move(e), source);
                continue;
            }
            if (growsText(e, source)) {
                double headHeight = 0;
                const int cut =
                    splitTextAt(e.text, e.style, e.rect.width(), at - e.rect.top(), &headHeight);
                // When every line fits, only the element's box crosses the cut, so the box is
                // shortened.
                if (cut >= e.text.size()) { // every line fits: only its box crosses the cut
                    e.rect.setBottom(at);
                    add(head, std::move(e), source);
                    continue;
                }
                PreparedElement tail = e;
                tail.text = e.text.mid(cut);
                tail.rect.moveTop(0);
                tail.rect.setHeight(measureTextHeight(tail.text, tail.style, tail.rect.width()));
                // When the cut is 0, no line fits and the whole text goes to the next part.
                if (cut > 0) {
                    e.text.truncate(cut);
                    if (e.text.endsWith(QLatin1Char('\n')))
                        e.text.chop(1);
                    e.rect.setHeight(headHeight);
                    add(head, std::move(e), source);
                }
                add(rest, std::move(tail), source);
                continue;
            }
            // Shapes, lines and empty framed memos are cut in two at the cut line.
            const bool box = e.kind == ElementKind::Shape || e.kind == ElementKind::Line ||
                             (e.kind == ElementKind::Memo && e.text.isEmpty());
            if (box) {
                PreparedElement lower = e;
                lower.rect.setTop(0);
                lower.rect.setHeight(e.rect.bottom() - at);
                e.rect.setBottom(at);
                add(head, std::move(e), source);
                add(rest, std::move(lower), source);
                continue;
            }
            // Other elements that cross the cut go whole to the top of the next part.
            e.rect.moveTop(0);
            add(rest, std::move(e), source);
        }
        built = std::move(head);
        return rest;
    }

    static void clipTo(BuiltBand &built, double height)
    {
        for (PreparedElement &e : built.elements) {
            // Elements are cut at the given height but never given a negative height.
            if (e.rect.bottom() > height)
                e.rect.setBottom(qMax(e.rect.top(), height));
        }
        built.height = qMin(built.height, height);
    }

    // ---- elements ---------------------------------------------------------------------

    QString text(const Element &e)
    {
        QString s;
        for (const TextPart &part : e.parts) {
            if (!part.expr) {
                s += part.literal;
                continue;
            }
            QString value = formatValue(evaluate(*part.expr, *this), e.format, locale);
            // Rich text values are HTML-escaped so data shows as text, not markup. In
            // right-to-left text, each value is wrapped in isolate marks.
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
        // Images from field bytes are cached by their bytes. Undecodable bytes fall back to the
        // picture file.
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
            // A file image is cached by path and returned even when it failed to load.
            return *it;
        }
        return QImage();
    }

    bool mentionsTotalPages(const Element &e)
    {
        // Cached per element, so each element's text is searched only once.
        auto it = showsTotalPages.find(&e);
        if (it == showsTotalPages.end())
            it = showsTotalPages.insert(
                &e, e.text.contains(QLatin1String("totalpages#"), Qt::CaseInsensitive));
        return *it;
    }

    // The font size a shrinking memo falls to at most: half its size, never below 4 points.
    static double minimumSize(const Element &e)
    {
        // An explicit minimum is capped at the style size; otherwise half the size with a floor of
        // 4. For example, 10 points gives 5, and 6 points gives 4.
        return e.minSize > 0 ? qMin(e.minSize, e.style.size) : qMax(4.0, e.style.size / 2);
    }

    void fitText(const Element &e, PreparedElement &p)
    {
        if (p.text.isEmpty())
            return;
        // Rich text only grows; it never shrinks.
        if (e.kind == ElementKind::RichText) {
            if (e.overflow == TextOverflow::Grow)
                p.rect.setHeight(
                    qMax(p.rect.height(), measureRichTextHeight(p.text, e.style, e.rect.width())));
            return;
        }
        switch (e.overflow) {
        case TextOverflow::Grow:
            // A growing memo only ever gets taller, never shorter than its designed box.
            if (!textFits(p.text, p.style, p.rect.size()))
                p.rect.setHeight(
                    qMax(p.rect.height(), measureTextHeight(p.text, p.style, p.rect.width())));
            break;
        case TextOverflow::Shrink:
            p.style.size = shrinkToFit(p.text, p.style, p.rect.size(), minimumSize(e));
            break;
        case TextOverflow::Clip:
            break; // the painter cuts it
        }
    }

    // A row that grew for one long text keeps its cells level: the boxes, frames and
    // shapes that reached the band's foot reach its new foot.
    static void stretchCells(BuiltBand &built, double bandHeight)
    {
        for (size_t i = 0; i < built.elements.size(); ++i) {
            PreparedElement &e = built.elements[i];
            const Element &source = *built.sources[i];
            const bool cell = e.kind == ElementKind::Shape ||
                              (e.kind == ElementKind::Memo && (e.frame.sides || e.fill.isValid()));
            // Only elements whose designed bottom touches the band's designed foot, within
            // kEpsilon times 100, are stretched.
            if (cell && std::abs(source.rect.bottom() - bandHeight) < kEpsilon * 100 &&
                e.rect.bottom() < built.height)
                e.rect.setBottom(built.height);
        }
    }

    BuiltBand build(const Band &b)
    {
        BuiltBand built;
        built.elements.reserve(b.elements.size());
        built.sources.reserve(b.elements.size());
        built.height = b.height;
        for (const Element &e : b.elements) {
            if (!e.visible)
                continue;
            PreparedElement p;
            p.kind = e.kind;
            p.name = e.name;
            p.rect = e.rect;
            p.style = e.style;
            // an amount is never cut over two lines: it shrinks instead
            if (isNumberFormat(e.format))
                p.style.wordWrap = false;
            p.frame = e.frame;
            p.fill = e.fill;
            p.keepAspect = e.keepAspect;
            p.ellipse = e.ellipse;
            p.lineWidth = e.lineWidth;
            p.lineStyle = e.lineStyle;
            p.lineColor = e.lineColor;
            if (e.kind == ElementKind::Memo || e.kind == ElementKind::RichText) {
                p.text = text(e);
                fitText(e, p);
                // Called to fill the showsTotalPages cache before place reads it.
                mentionsTotalPages(e);
            } else if (e.kind == ElementKind::Picture) {
                p.image = picture(e);
            }
            // The band grows to hold its tallest element.
            built.height = qMax(built.height, p.rect.bottom());
            built.elements.push_back(std::move(p));
            built.sources.push_back(&e);
        }
        if (built.height > b.height + kEpsilon)
            stretchCells(built, b.height);
        return built;
    }
};

} // namespace

bool prepareReport(const ReportTemplate &report, const QList<const ReportDataSet *> &dataSets,
                   PreparedReport *out, QString *error, const PrepareOptions &options)
{
    *out = PreparedReport();
    // The totals set joins the data only when the template declares aggregates, and goes first in
    // the list.
    AggregateValues totals(report);
    QList<const ReportDataSet *> all = withGlobalDataSets(dataSets);
    if (!totals.isEmpty())
        all.prepend(&totals);
    // Names are bound before layout; on failure bindTemplateNames has filled the error.
    if (!bindTemplateNames(report, all, error))
        return false;
    try {
        Engine(report, all, totals, options, out).run();
    } catch (const LayoutError &e) {
        *error = QStringLiteral("Modèle %1, %2").arg(report.filePath, e.message);
        *out = PreparedReport();
        return false;
    } catch (const ExpressionError &e) {
        *error = QStringLiteral("Modèle %1, %2").arg(report.filePath, e.message);
        *out = PreparedReport();
        return false;
    } catch (const Cancelled &) {
        *error = QStringLiteral("Préparation interrompue");
        *out = PreparedReport();
        return false;
    }
    return true;
}

} // namespace reports
