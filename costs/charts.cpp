/*
 * Draws revenue against costs as a chart of two bar sets in a QChartView, with buttons under it to
 * save the view as PNG or print it. setMonths and setVehicles store their figures, record which of
 * the two was set last and call redraw. redraw turns the stored figures into category labels and
 * two value lists, then draw rebuilds series and axes from scratch. Because the last input is
 * kept, changeEvent can redraw when the language or layout direction changes. categories,
 * revenueBars and costBars read back what draw last put on the chart.
 */
#include "charts.h"

#include "ui/prompts.h"
#include "widgets/shortcuts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLegend>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace costs {

FiguresChart::FiguresChart(QWidget *parent)
    : QWidget(parent)
    , m_view(new QChartView(this))
    , m_chart(new QChart)
{
    setObjectName(QStringLiteral("chart"));
    // setChart gives the view ownership of the chart, which was created without a parent.
    m_view->setChart(m_chart);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumHeight(240);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    // Without animation the bars stand at their final height as soon as draw returns, which is
    // what grab in savePng captures.
    m_chart->setAnimationOptions(QChart::NoAnimation);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_view, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *save = new QPushButton(tr("Enregistrer l'image"), this);
    save->setObjectName(QStringLiteral("saveChart"));
    auto *printButton = new QPushButton(tr("Imprimer le graphique"), this);
    printButton->setObjectName(QStringLiteral("printChart"));
    widgets::giveShortcut(printButton, QKeySequence::Print);
    widgets::giveShortcut(save, QKeySequence::Save);
    for (QPushButton *b : {save, printButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &FiguresChart::savePng);
    connect(printButton, &QPushButton::clicked, this, &FiguresChart::print);
}

void FiguresChart::setMonths(const QList<MonthFigures> &months)
{
    m_months = months;
    m_byVehicle = false;
    redraw();
}

void FiguresChart::setVehicles(const QList<VehicleFigures> &vehicles)
{
    m_vehicles = vehicles;
    m_byVehicle = true;
    redraw();
}

void FiguresChart::redraw()
{
    QStringList categories;
    QList<double> revenue, costs;
    const QLocale loc;
    // A vehicle category is its label over its registration on two lines, or the registration
    // alone when the label is empty; a month category is the locale's short month name followed by
    // the year.
    if (m_byVehicle) {
        for (const VehicleFigures &v : std::as_const(m_vehicles)) {
            categories << (v.label.isEmpty() ? v.registration
                                             : v.label + QLatin1Char('\n') + v.registration);
            revenue << v.figures.revenue();
            costs << v.figures.costs;
        }
        draw(categories, revenue, costs, tr("Revenus et consommations par véhicule"));
    } else {
        for (const MonthFigures &m : std::as_const(m_months)) {
            categories << loc.monthName(m.month.month(), QLocale::ShortFormat) + QLatin1Char(' ') +
                              QString::number(m.month.year());
            revenue << m.figures.revenue();
            costs << m.figures.costs;
        }
        draw(categories, revenue, costs, tr("Revenus et consommations par mois"));
    }
}

void FiguresChart::draw(const QStringList &categories, const QList<double> &revenue,
                        const QList<double> &costs, const QString &title)
{
    // Each draw starts from an empty chart: the old series go with their bar sets, and the old
    // axes are taken off so new ones do not pile up beside them.
    m_chart->removeAllSeries();
    for (QAbstractAxis *axis : m_chart->axes())
        m_chart->removeAxis(axis);
    // Right to left, the first category stands on the right.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_categories = categories;
    // The caller's lists are copied before any reversal; labels and both value lists are reversed
    // together so each bar keeps its label, e.g. categories A, B, C become C, B, A and A ends on
    // the right.
    QList<double> r = revenue, c = costs;
    if (rtl) {
        std::reverse(m_categories.begin(), m_categories.end());
        std::reverse(r.begin(), r.end());
        std::reverse(c.begin(), c.end());
    }
    m_revenue = new QBarSet(tr("Chiffre d'affaires"));
    m_costs = new QBarSet(tr("Consommations"));
    m_revenue->setColor(QColor(0x2e, 0x7d, 0x32));
    m_costs->setColor(QColor(0xc6, 0x28, 0x28));
    for (double x : std::as_const(r))
        m_revenue->append(x);
    for (double x : std::as_const(c))
        m_costs->append(x);
    auto *series = new QBarSeries;
    series->append(m_revenue);
    series->append(m_costs);
    m_chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(m_categories);
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    // The top of the value axis is the highest bar plus 10%: a highest bar of 5000 gives 0 to
    // 5500; with no bars or all zeros the axis runs 0 to 1 so it still has a span.
    double top = 0;
    for (double v : r + c)
        top = qMax(top, v);
    y->setRange(0, top > 0 ? top * 1.1 : 1);
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, rtl ? Qt::AlignRight : Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    m_chart->setTitle(title);
}

// Empty until the first draw, since m_revenue stays null until then.
QList<double> FiguresChart::revenueBars() const
{
    QList<double> values;
    for (int i = 0; m_revenue && i < m_revenue->count(); ++i)
        values << m_revenue->at(i);
    return values;
}

QList<double> FiguresChart::costBars() const
{
    QList<double> values;
    for (int i = 0; m_costs && i < m_costs->count(); ++i)
        values << m_costs->at(i);
    return values;
}

// Proposes graphique.png in the user's Pictures folder; a name without a png suffix gets one
// appended, so "bilan" becomes "bilan.png" while "bilan.PNG" is kept, and the image is the view
// grabbed at its current screen size.
bool FiguresChart::savePng()
{
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                               .filePath(tr("graphique") + QStringLiteral(".png"));
    QString path = ui::Prompts::current().saveFile(this, tr("Enregistrer l'image"), folder,
                                                   tr("Image PNG (*.png)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".png");
    const QPixmap picture = m_view->grab();
    if (picture.isNull() || !picture.save(path, "PNG")) {
        ui::Prompts::error(this, tr("Impossible d'écrire le fichier %1").arg(path));
        return false;
    }
    return true;
}

// Cancelling the dialog prints nothing; otherwise the view's viewport is rendered into the
// printable area of a landscape page, measured in pixels at the printer's resolution.
void FiguresChart::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    m_view->render(&painter, printer.pageLayout().paintRectPixels(printer.resolution()),
                   m_view->viewport()->rect());
}

// The base handler runs first; redraw then rebuilds from the stored figures, so titles pick up the
// new translation and the categories their new order.
void FiguresChart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LanguageChange)
        redraw();
}

} // namespace costs
