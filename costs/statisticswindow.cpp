/*
 * Builds a window of agency figures: boxes of labelled values in a grid, a period picker and two
 * chart tabs. Each value label is made through figure(), which registers it in m_labels under its
 * object name, and showCounters(), refresh() and figureText() then reach labels only by that name,
 * so every name they use must match a row made in the constructor. refresh() reads the totals with
 * readStatistics, writes counts with no decimals and amounts with two, then reloads the counters
 * and redraws the charts. drawCharts() alone reads the per-month and per-vehicle figures of the
 * chosen dates into m_figures, which both charts and periodFigures() share.
 */
#include "statisticswindow.h"

#include "charts.h"
#include "data/base.h"
#include "data/formats.h"
#include "ui/prompts.h"
#include "widgets/editors.h"
#include "widgets/shell.h"
#include "widgets/windowhost.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace costs {

namespace {

struct Line
{
    const char *name;
    const char *caption;
};

} // namespace

StatisticsWindow::StatisticsWindow(data::Base *base, QWidget *parent)
    : QWidget(parent)
    , m_base(base)
    , m_from(new widgets::NullableDateEdit(this))
    , m_to(new widgets::NullableDateEdit(this))
    , m_months(new FiguresChart(this))
    , m_vehicles(new FiguresChart(this))
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(tr("Statistqiue"));

    auto *top = new QHBoxLayout;
    auto *filterButton = new QPushButton(tr("Filter"), this);
    filterButton->setObjectName(QStringLiteral("cxButton1"));
    filterButton->setToolTip(tr("Calculer les statistiques de la période choisie"));
    auto *quitButton = new QPushButton(tr("Quitter"), this);
    quitButton->setObjectName(QStringLiteral("cxButton2"));
    for (QPushButton *b : {filterButton, quitButton}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(34);
    }
    top->addWidget(filterButton);
    top->addStretch(1);
    top->addWidget(quitButton);

    // Each row's value label comes from figure(), so it is registered under its name as soon as it
    // is placed in the box.
    auto makeBox = [this](const char *name, const QString &title,
                          const QList<QPair<const char *, QString>> &lines) {
        auto *b = new QGroupBox(title, this);
        b->setObjectName(QString::fromLatin1(name));
        auto *form = new QFormLayout(b);
        for (const auto &[label, caption] : lines)
            form->addRow(caption, figure(label));
        return b;
    };
    // Two columns of three boxes: customers, companies and totals on the left; chain, oil change
    // and vehicles on the right.
    auto *grid = new QGridLayout;
    grid->addWidget(makeBox("cxGroupBox1", tr("Clients  Parteculiers :"),
                            {{"nbClients", tr("Nombre de Clients :")},
                             {"nbContratsCli", tr("Nombre de contrats ( Parteculiers ) :")},
                             {"caisseCli", tr("Caisse totale  contrat parteculier :")}}),
                    0, 0);
    grid->addWidget(makeBox("cxGroupBox2", tr("Entreprises :"),
                            {{"nbSocietes", tr("Nombre d'entreprisess :")},
                             {"nbContratsSoc", tr("Nombre de contrats ( Entreprises ) :")},
                             {"caisseSoc", tr("Caisse totale  contrat entreprise :")}}),
                    1, 0);
    grid->addWidget(makeBox("cxGroupBox3", tr("Total :"),
                            {{"totalClients", tr("Total clients :")},
                             {"totalContrats", tr("Total contrats :")},
                             {"totalCaisse", tr("Total caisse :")}}),
                    2, 0);
    grid->addWidget(makeBox("cxGroupBox4", tr("Chaine :"),
                            {{"c_kelo_act", tr("kilométrage actuel :")},
                             {"c_pro_kelo", tr("Prochaine kilométrage :")}}),
                    0, 1);
    grid->addWidget(makeBox("cxGroupBox5", tr("Vidange :"),
                            {{"z_kelo_act", tr("kilométrage actuel :")},
                             {"z_pro_kelo", tr("Prochaine kilométrage :")}}),
                    1, 1);
    grid->addWidget(makeBox("cxGroupBox6", tr("Véhicules :"),
                            {{"nbVehiculesActuel", tr("Nombre des véhicules Actuel :")},
                             {"nbVehicules", tr("Nombre des véhicules total :")},
                             {"consommation", tr("Consommation totale :")}}),
                    2, 1);

    // Charts over a period: this year so far unless the user says otherwise.
    auto *period = new QHBoxLayout;
    m_from->setObjectName(QStringLiteral("chartFrom"));
    m_to->setObjectName(QStringLiteral("chartTo"));
    const QDate today = QDate::currentDate();
    // The period runs from 1 January of the current year to today, so the charts start with the
    // year so far.
    m_from->setDate(QDate(today.year(), 1, 1));
    m_to->setDate(today);
    for (widgets::NullableDateEdit *d : {m_from, m_to})
        d->setMinimumWidth(130);
    auto *fromLabel = new QLabel(tr("Du"), this);
    fromLabel->setBuddy(m_from);
    auto *toLabel = new QLabel(tr("Au"), this);
    toLabel->setBuddy(m_to);
    auto *drawButton = new QPushButton(tr("Afficher les graphiques"), this);
    drawButton->setObjectName(QStringLiteral("drawCharts"));
    drawButton->setAutoDefault(false);
    // The casts give the initializer list a single element type; labels, date editors and a button
    // would not deduce one on their own.
    for (QWidget *w : {static_cast<QWidget *>(fromLabel), static_cast<QWidget *>(m_from),
                       static_cast<QWidget *>(toLabel), static_cast<QWidget *>(m_to),
                       static_cast<QWidget *>(drawButton)})
        period->addWidget(w);
    period->addStretch(1);
    auto *charts = new QTabWidget(this);
    charts->setObjectName(QStringLiteral("charts"));
    m_months->setObjectName(QStringLiteral("monthChart"));
    m_vehicles->setObjectName(QStringLiteral("vehicleChart"));
    charts->addTab(m_months, tr("Par mois"));
    charts->addTab(m_vehicles, tr("Par véhicule"));

    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(grid);
    v->addLayout(period);
    // The stretch factor gives the chart tabs all the spare height; the figure boxes keep their
    // natural size.
    v->addWidget(charts, 1);

    connect(filterButton, &QPushButton::clicked, this, &StatisticsWindow::refresh);
    connect(drawButton, &QPushButton::clicked, this, &StatisticsWindow::drawCharts);
    connect(quitButton, &QPushButton::clicked, this, &StatisticsWindow::quit);
    // Counters and charts are filled at once, but the totals boxes stay empty until refresh()
    // runs.
    showCounters();
    drawCharts();
}

// The label is owned by the window; inserting under an existing name would replace the earlier
// label in the hash.
QLabel *StatisticsWindow::figure(const char *name)
{
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_labels.insert(label->objectName(), label);
    return label;
}

// Returns an empty text for a name no label was registered under, because value() gives a null
// pointer for an unknown key.
QString StatisticsWindow::figureText(const QString &objectName) const
{
    const QLabel *label = m_labels.value(objectName);
    return label ? label->text() : QString();
}

// If the query fails or the vehicle table is empty, `found` is false and all four labels are
// cleared.
void StatisticsWindow::showCounters()
{
    // The first vehicle of the table: the window offers no choice of vehicle.
    QSqlQuery q(m_base->database());
    q.setForwardOnly(true);
    const bool found =
        q.exec(QStringLiteral("SELECT c_kelo_act, c_pro_kelo, z_kelo_act, z_pro_kelo FROM vehicule "
                              "ORDER BY rowid")) &&
        q.next();
    const QLocale loc = data::DataSet::displayLocale();
    const char *names[] = {"c_kelo_act", "c_pro_kelo", "z_kelo_act", "z_pro_kelo"};
    // Index i serves both names[i] and the column order of the SELECT, so the two lists must stay
    // in the same order.
    for (int i = 0; i < 4; ++i) {
        const QVariant v = found ? q.value(i) : QVariant();
        m_labels.value(QString::fromLatin1(names[i]))
            ->setText(v.isNull() ? QString()
                                 : data::formatNumber(v.toDouble(), QStringLiteral("0"), loc));
    }
}

// On a read failure the error is shown and every label and chart keeps its previous content.
void StatisticsWindow::refresh()
{
    Statistics s;
    QString error;
    if (!readStatistics(m_base->database(), &s, &error)) {
        ui::Prompts::error(this, error);
        return;
    }
    const QLocale loc = data::DataSet::displayLocale();
    // Counts are converted to double only to share data::formatNumber with the amounts.
    auto count = [&](const char *name, qint64 value) {
        m_labels.value(QString::fromLatin1(name))
            ->setText(data::formatNumber(double(value), QStringLiteral("0"), loc));
    };
    // An empty optional gives an empty label, so a missing amount is not shown as 0.00.
    auto money = [&](const char *name, std::optional<double> value) {
        m_labels.value(QString::fromLatin1(name))
            ->setText(value ? data::formatNumber(*value, QStringLiteral("0.00"), loc) : QString());
    };
    count("nbClients", s.clients);
    count("nbContratsCli", s.privateContracts);
    money("caisseCli", s.privateTakings);
    count("nbSocietes", s.companies);
    count("nbContratsSoc", s.companyContracts);
    money("caisseSoc", s.companyTakings);
    count("nbVehiculesActuel", s.vehiclesInService);
    count("nbVehicules", s.vehicles);
    money("consommation", s.runningCosts);
    // The totals come from Statistics itself rather than from the labels' texts, so no formatted
    // text is read back.
    count("totalClients", s.totalCustomers());
    count("totalContrats", s.totalContracts());
    money("totalCaisse", s.totalTakings());
    // One press of Filter thus also rereads the first vehicle's counters and redraws the charts
    // for the dates shown.
    showCounters();
    drawCharts();
}

// When Period judges the two dates invalid, it returns silently and m_figures and the charts keep
// their earlier content.
void StatisticsWindow::drawCharts()
{
    const Period p{m_from->date(), m_to->date()};
    if (!p.isValid())
        return;
    QString error;
    if (!readPeriodFigures(m_base->database(), p, QString(), &m_figures, &error)) {
        ui::Prompts::error(this, error);
        return;
    }
    // The figures are kept in m_figures, so periodFigures() returns exactly what the charts were
    // given.
    m_months->setMonths(m_figures.months);
    m_vehicles->setVehicles(m_figures.vehicles);
}

// The home view is shown first; a hosted window is then removed by its host, a free-standing one
// is closed.
void StatisticsWindow::quit()
{
    widgets::shellShowHome();
    if (widgets::WindowHost *host = widgets::WindowHost::hostOf(this))
        host->removeWindow(this);
    else
        close();
}

} // namespace costs
