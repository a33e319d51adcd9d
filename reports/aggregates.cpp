/*
 * Keeps running totals for the aggregates declared on the template's bands and publishes them as a
 * one-row data set, one column per aggregate in page, band and declaration order. The constructor
 * builds one item per aggregate, and add feeds a band's current row into that band's items only.
 * reset clears items by scope, and value turns an item's sum, extreme and count into the result.
 * save and restore copy every value and count, so a caller can undo an add.
 */
#include "aggregates.h"

namespace reports {

namespace {

// Strings are trimmed before parsing, and byte arrays and dates are refused outright so they never
// count as numbers. For example, " 12.5 " gives 12.5 and true, while an empty string gives false.
bool toDouble(const QVariant &v, double *out)
{
    if (v.isNull() || !v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        *out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return false;
    default: {
        bool ok = false;
        *out = v.toDouble(&ok);
        return ok;
    }
    }
}

} // namespace

// Each item points into the template's pages, bands and aggregates, so the template must outlive
// this object and keep those containers unchanged.
AggregateValues::AggregateValues(const ReportTemplate &report)
{
    for (const Page &page : report.pages) {
        for (const Band &band : page.bands) {
            for (const AggregateDef &def : band.aggregates)
                m_items.push_back({&def, &band});
        }
    }
}

QString AggregateValues::columnName(int column) const
{
    return column >= 0 && column < columnCount() ? m_items[column].def->name : QString();
}

// Only row 0 exists. Avg, Min and Max stay null until something has been counted, so an empty
// group prints blank rather than 0. For example, a value of 30 with a count of 4 gives an Avg of
// 7.5.
QVariant AggregateValues::value(int row, int column) const
{
    if (row != 0 || column < 0 || column >= columnCount())
        return QVariant();
    const Item &item = m_items[column];
    switch (item.def->func) {
    case AggregateDef::Count:
        return item.count;
    case AggregateDef::Sum:
        return item.value;
    case AggregateDef::Avg:
        return item.count ? QVariant(item.value / double(item.count)) : QVariant();
    case AggregateDef::Min:
    case AggregateDef::Max:
        return item.count ? QVariant(item.value) : QVariant();
    }
    return QVariant();
}

void AggregateValues::add(const Band &band, EvalContext &context)
{
    for (Item &item : m_items) {
        // Only the aggregates declared on the band being printed take this row.
        if (item.band != &band)
            continue;
        if (!item.def->expr) { // COUNT of rows
            ++item.count;
            continue;
        }
        const QVariant v = evaluate(*item.def->expr, context);
        // A Count with an expression counts only the rows where it yields a non-null, valid value.
        if (item.def->func == AggregateDef::Count) {
            item.count += !v.isNull() && v.isValid();
            continue;
        }
        double d = 0;
        if (!toDouble(v, &d))
            continue; // empty values count for nothing, as in the lists' footer sums
        // The first counted value seeds the item whatever the function, so Min and Max never
        // compare against the reset value 0. For example, Min over 5 then 3 stores 5, then 3.
        if (item.count == 0 || item.def->func == AggregateDef::Sum ||
            item.def->func == AggregateDef::Avg)
            item.value = item.count == 0 ? d : item.value + d;
        else if (item.def->func == AggregateDef::Min)
            item.value = qMin(item.value, d);
        else
            item.value = qMax(item.value, d);
        ++item.count;
    }
}

// With a null band, every item of that scope is cleared; otherwise only the items the given band
// declares are cleared.
void AggregateValues::reset(AggregateDef::Reset scope, const Band *band)
{
    for (Item &item : m_items) {
        if (item.def->reset == scope && (!band || item.band == band)) {
            item.value = 0;
            item.count = 0;
        }
    }
}

AggregateValues::State AggregateValues::save() const
{
    State s;
    for (const Item &item : m_items) {
        s.values.push_back(item.value);
        s.counts.push_back(item.count);
    }
    return s;
}

// Entries are paired by position, so the state must come from save on this same object.
void AggregateValues::restore(const State &state)
{
    for (size_t i = 0; i < m_items.size() && i < state.values.size(); ++i) {
        m_items[i].value = state.values[i];
        m_items[i].count = state.counts[i];
    }
}

} // namespace reports
