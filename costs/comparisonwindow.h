#pragma once
// A vehicle's costs against its revenue over a period (TForm15): its company and private
// contracts placed by their first day, its running costs, each list with its total, a chart
// per month of the same figures, and the print.

#include "rules.h"

#include <QDialog>

namespace data {
class Base;
class DataSet;
} // namespace data

namespace widgets {
class DataGrid;
class LookupCombo;
class NullableDateEdit;
} // namespace widgets

namespace costs {

class FiguresChart;

class ComparisonWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ComparisonWindow(data::Base *base, QWidget *parent = nullptr);

    // The vehicle compared: the one chosen, else the current row of the shared vehicles.
    QString registration() const;
    Period period() const;
    const Figures &figures() const { return m_figures.total; }
    FiguresChart *chart() const { return m_chart; }

public slots:
    bool search();
    void print();

private:
    data::Base *m_base;
    widgets::LookupCombo *m_vehicle;
    widgets::NullableDateEdit *m_from;
    widgets::NullableDateEdit *m_to;
    data::DataSet *m_costs;
    data::DataSet *m_private;
    data::DataSet *m_company;
    widgets::DataGrid *m_costGrid;
    widgets::DataGrid *m_privateGrid;
    widgets::DataGrid *m_companyGrid;
    FiguresChart *m_chart;
    PeriodFigures m_figures;
};

} // namespace costs
