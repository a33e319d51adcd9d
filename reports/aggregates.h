#pragma once

#include "reportdata.h"
#include "reporttemplate.h"

#include <vector>

namespace reports {

// The template's declared aggregates (<aggregate> in data bands) and their running values.
// Published to expressions as the one-row data set "Totaux", one column per aggregate, so
// that a memo reads one as [Totaux."SousTotal"] and names are checked like any field.
class AggregateValues : public ReportDataSet
{
public:
    explicit AggregateValues(const ReportTemplate &report);

    static QString dataSetName() { return QStringLiteral("Totaux"); }

    QString userName() const override { return dataSetName(); }
    int columnCount() const override { return int(m_items.size()); }
    QString columnName(int column) const override;
    int rowCount() const override { return 1; }
    QVariant value(int row, int column) const override;

    bool isEmpty() const { return m_items.empty(); }
    // Adds the current row to the aggregates the band declares.
    void add(const Band &band, EvalContext &context);
    // Starts again every aggregate of that reset scope (Master: those of the given band only).
    void reset(AggregateDef::Reset scope, const Band *band = nullptr);

    struct State
    {
        std::vector<double> values;
        std::vector<qint64> counts;
    };
    State save() const;
    void restore(const State &state);

private:
    struct Item
    {
        const AggregateDef *def;
        const Band *band;
        double value = 0; // sum, minimum or maximum
        qint64 count = 0;
    };
    std::vector<Item> m_items;
};

} // namespace reports
