#pragma once
// Revenue against costs as bar charts (Qt Charts): per month over a period, or per vehicle with
// the best margin first. The bars are drawn from the same figures the windows show beside
// them. Texts follow the interface language; in right-to-left layout the categories run from
// the right. A chart can be saved as PNG and printed.

#include "rules.h"

#include <QWidget>

class QPushButton;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QBarSet;
QT_END_NAMESPACE

namespace costs {

class FiguresChart : public QWidget
{
    Q_OBJECT
public:
    explicit FiguresChart(QWidget *parent = nullptr);

    void setMonths(const QList<MonthFigures> &months);
    void setVehicles(const QList<VehicleFigures> &vehicles);

    // What is drawn, in the order of the categories as drawn.
    QStringList categories() const { return m_categories; }
    QList<double> revenueBars() const;
    QList<double> costBars() const;
    QChartView *view() const { return m_view; }

    // Asks for a file name; false when cancelled or failed (told).
    bool savePng();
    void print();

protected:
    void changeEvent(QEvent *event) override;

private:
    void draw(const QStringList &categories, const QList<double> &revenue,
              const QList<double> &costs, const QString &title);
    void redraw();

    QChartView *m_view;
    QChart *m_chart;
    QBarSet *m_revenue = nullptr;
    QBarSet *m_costs = nullptr;
    QStringList m_categories;
    // What was last set, drawn again when the direction or the language changes.
    QList<MonthFigures> m_months;
    QList<VehicleFigures> m_vehicles;
    bool m_byVehicle = false;
};

} // namespace costs
