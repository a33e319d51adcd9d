#pragma once
// The parts the layout engine is made of, apart from the declared aggregates
// (aggregates.h): the cursor on the current sheet, the group tracking, the rows an inline
// SUM() runs over and a band laid out before it is placed.

#include "prepared.h"
#include "reportdata.h"

#include <vector>

namespace reports::layout {

constexpr double kEpsilon = 0.001; // mm

// Where the next band goes on the current sheet.
struct PageCursor
{
    double y = 0;          // top of the next band, mm from the sheet's top
    double bodyTop = 0;    // below the page header
    double bottom = 0;     // above the page footer
    double contentTop = 0; // below the headings reprinted on a new sheet
    bool hasContent = false;

    double room() const { return bottom - y; }
    bool fits(double height) const { return y + height <= bottom + kEpsilon; }
    bool atTop() const { return y <= contentTop + kEpsilon; }
};

// The nested group headers of a data band and where each open group started.
struct GroupTracker
{
    std::vector<const Band *> headers, footers; // footers innermost first
    std::vector<QString> keys;
    std::vector<int> starts;
    int open = 0; // groups whose header is printed and not yet closed

    void reset()
    {
        headers.clear();
        footers.clear();
        keys.clear();
        starts.clear();
        open = 0;
    }
    int count() const { return int(headers.size()); }
    const Band *footerOf(int level) const
    {
        const int i = count() - 1 - level;
        return i >= 0 && i < int(footers.size()) ? footers[i] : nullptr;
    }
};

// The rows an inline SUM() or COUNT() runs over: positions first..end of a data set, through
// an index list for detail rows.
struct RowRange
{
    const ReportDataSet *dataSet = nullptr;
    const std::vector<int> *index = nullptr;
    int first = 0, end = 0;
};

// One band laid out before it is placed: elements relative to the band's top.
struct BuiltBand
{
    double height = 0;
    std::vector<PreparedElement> elements;
    std::vector<const Element *> sources; // the template element of each
};

} // namespace reports::layout
