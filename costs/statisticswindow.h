#pragma once
// The agency's figures at a glance (TForm4): customers, contracts and takings of each kind,
// vehicles and what they cost, the first vehicle's chain and oil-change counters, and charts
// of revenue against costs over a period, per month and per vehicle.

#include "rules.h"

#include <QWidget>

class QLabel;

namespace data {
class Base;
class DataSet;
} // namespace data

namespace widgets {
class NullableDateEdit;
}

namespace costs {

class FiguresChart;

class StatisticsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StatisticsWindow(data::Base *base, QWidget *parent = nullptr);

    QString figureText(const QString &objectName) const;
    FiguresChart *monthChart() const { return m_months; }
    FiguresChart *vehicleChart() const { return m_vehicles; }
    const PeriodFigures &periodFigures() const { return m_figures; }

public slots:
    void refresh();
    void drawCharts();
    void quit();

private:
    QLabel *figure(const char *name);
    void showCounters();

    data::Base *m_base;
    QHash<QString, QLabel *> m_labels;
    widgets::NullableDateEdit *m_from;
    widgets::NullableDateEdit *m_to;
    FiguresChart *m_months;
    FiguresChart *m_vehicles;
    PeriodFigures m_figures;
};

} // namespace costs
