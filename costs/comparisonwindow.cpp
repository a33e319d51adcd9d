/*
 * Shows one vehicle's running costs and its company and private contract revenue over a period, in
 * three grids with totals, and a chart per month of the same period. The window keeps three data
 * sets of its own, opened showing nothing by ownTable; search refilters them from the chosen
 * vehicle and dates, then reads the period figures and hands their months to the chart. print
 * calls search first, so the printed lists match the current inputs, then copies the costs into a
 * memory table carrying the period and vehicle name for the report.
 */
#include "comparisonwindow.h"

#include "charts.h"
#include "core/dates.h"
#include "data/base.h"
#include "data/reportadapter.h"
#include "listcolumns.h"
#include "reportrows.h"
#include "ui/prompts.h"
#include "widgets/datagrid.h"
#include "widgets/editors.h"
#include "widgets/enterchain.h"
#include "widgets/printdocument.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <memory>

namespace costs {

using widgets::GridColumn;

namespace {

// Opens a new data set on the table rather than using a shared one, filtered with 1 = 0 so no row
// shows until the first search.
data::DataSet *ownTable(const QString &name, const QString &table, const QSqlDatabase &db,
                        QObject *parent)
{
    auto *set = new data::DataSet(name, parent);
    set->setTable(table);
    set->open(db);
    set->setFilter(QStringLiteral("1 = 0"));
    set->setFiltered(true);
    return set;
}

QGroupBox *box(QWidget *parent, const char *name, const QString &caption, QWidget *content)
{
    auto *b = new QGroupBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    auto *v = new QVBoxLayout(b);
    v->addWidget(content);
    return b;
}

} // namespace

ComparisonWindow::ComparisonWindow(data::Base *base, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_vehicle(new widgets::LookupCombo(this))
    , m_from(new widgets::NullableDateEdit(this))
    , m_to(new widgets::NullableDateEdit(this))
    , m_costs(ownTable(QStringLiteral("Conso"), QStringLiteral("Voiture_consomation"),
                       base->database(), this))
    , m_private(
          ownTable(QStringLiteral("cli"), QStringLiteral("CONTRAT_CLI"), base->database(), this))
    , m_company(
          ownTable(QStringLiteral("soc"), QStringLiteral("contrat_soc"), base->database(), this))
    , m_costGrid(new widgets::DataGrid(this))
    , m_privateGrid(new widgets::DataGrid(this))
    , m_companyGrid(new widgets::DataGrid(this))
    , m_chart(new FiguresChart(this))
{
    setObjectName(QStringLiteral("TForm15"));
    setWindowTitle(tr("Consommations et revenus par véhicule"));
    resize(1100, 720);

    // The vehicle is chosen by its label, and kept by its registration: two vehicles of the
    // same label are two entries.
    m_vehicle->setObjectName(QStringLiteral("cxLookupComboBox1"));
    // mate is the key column and mode the one shown; registration reads the chosen entry back
    // through key().
    m_vehicle->setSource(base->vehicule, QStringLiteral("mate"), QStringLiteral("mode"));
    m_vehicle->setMinimumWidth(240);
    m_from->setObjectName(QStringLiteral("cxDateEdit1"));
    m_to->setObjectName(QStringLiteral("cxDateEdit2"));
    // Both dates start on today, so a search before any change covers today alone.
    m_from->setDate(QDate::currentDate());
    m_to->setDate(QDate::currentDate());
    for (widgets::NullableDateEdit *d : {m_from, m_to})
        d->setMinimumWidth(130);
    auto *searchButton = new QPushButton(tr("Recherche"), this);
    searchButton->setObjectName(QStringLiteral("cxButton1"));
    auto *printButton = new QPushButton(tr("Impression"), this);
    printButton->setObjectName(QStringLiteral("cxButton2"));
    auto *quitButton = new QPushButton(tr("Quitter"), this);
    quitButton->setObjectName(QStringLiteral("cxButton3"));

    auto *top = new QHBoxLayout;
    const QList<QPair<QString, QWidget *>> labelled = {
        {tr("Libellé véhicule"), m_vehicle}, {tr("Date Début"), m_from}, {tr("Date fin"), m_to}};
    for (const auto &[caption, w] : labelled) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(w);
        top->addWidget(label);
        top->addWidget(w);
    }
    for (QPushButton *b : {searchButton, printButton, quitButton}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        top->addWidget(b);
    }
    top->addStretch(1);

    m_companyGrid->setObjectName(QStringLiteral("cxGrid1"));
    // Footers sum the amounts in 0.00 form and count the rows on the code column.
    m_companyGrid->setDataSet(m_company,
                              {listColumn(QStringLiteral("Tot_loc"), tr("Montant"),
                                          GridColumn::Footer::Sum, QStringLiteral("0.00")),
                               listColumn(QStringLiteral("jou_deb"), tr("Date contrat")),
                               listColumn(QStringLiteral("cod_soc"), tr("N° entreprise"),
                                          GridColumn::Footer::Count, QStringLiteral("00"))});
    m_privateGrid->setObjectName(QStringLiteral("cxGrid2"));
    m_privateGrid->setDataSet(m_private,
                              {listColumn(QStringLiteral("Tot_loc"), tr("Montant"),
                                          GridColumn::Footer::Sum, QStringLiteral("0.00")),
                               listColumn(QStringLiteral("jou_deb"), tr("Date contrat")),
                               listColumn(QStringLiteral("cod_cli"), tr("N° client"),
                                          GridColumn::Footer::Count, QStringLiteral(" 00"))});
    m_costGrid->setObjectName(QStringLiteral("cxGrid3"));
    m_costGrid->setDataSet(m_costs, {listColumn(QStringLiteral("pri_con"), tr("Montant"),
                                                GridColumn::Footer::Sum, QStringLiteral("0.00")),
                                     listColumn(QStringLiteral("dat_con"), tr("Date")),
                                     listColumn(QStringLiteral("typ_con"), tr("Type"),
                                                GridColumn::Footer::Count, QStringLiteral("00"))});
    for (widgets::DataGrid *g : {m_companyGrid, m_privateGrid, m_costGrid})
        g->setFilterRowVisible(false);

    auto *lists = new QHBoxLayout;
    lists->addWidget(box(this, "cxGroupBox1",
                         tr("Chiffre d'affaires (Contrats avec les entreprises)"), m_companyGrid));
    lists->addWidget(box(this, "cxGroupBox2",
                         tr("Chiffre d'affaires (Contrats avec les particuliers)"), m_privateGrid));
    lists->addWidget(box(this, "cxGroupBox3", tr("Consommations"), m_costGrid));

    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(lists, 3);
    v->addWidget(m_chart, 2);

    // Enter: vehicle, first day, last day, then the search.
    new widgets::EnterChain(
        {m_vehicle, m_from, m_to}, [this] { search(); }, this);

    connect(searchButton, &QPushButton::clicked, this, &ComparisonWindow::search);
    connect(printButton, &QPushButton::clicked, this, &ComparisonWindow::print);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString ComparisonWindow::registration() const
{
    // Without a choice the result depends on where the shared vehicule set currently stands, so
    // another window moving it changes the vehicle compared; an empty set gives an empty
    // registration.
    const QVariant chosen = m_vehicle->key();
    if (!chosen.isNull())
        return chosen.toString();
    const data::DataSet *vehicles = m_base->vehicule;
    return vehicles->isEmpty() ? QString() : vehicles->textValue(QStringLiteral("mate"));
}

Period ComparisonWindow::period() const
{
    return {m_from->date(), m_to->date()};
}

bool ComparisonWindow::search()
{
    const Period p = period();
    const QString r = registration();
    // An unusable period stops before any set is touched, leaving grids and chart as they were,
    // and puts the cursor on the first date.
    if (!p.isValid()) {
        m_from->setFocus();
        return false;
    }
    // Filters are in the order of sets below: costs by cod_mat and dat_con, then private and
    // company contracts, both by mate and jou_deb, so the two contract filters are identical.
    const QString filters[] = {
        vehiclePeriodFilter(QStringLiteral("cod_mat"), r, QStringLiteral("dat_con"), p),
        vehiclePeriodFilter(QStringLiteral("mate"), r, QStringLiteral("jou_deb"), p),
        vehiclePeriodFilter(QStringLiteral("mate"), r, QStringLiteral("jou_deb"), p),
    };
    data::DataSet *sets[] = {m_costs, m_private, m_company};
    QString error;
    // A failure stops at that set: the sets before it are already refiltered, those after keep
    // their previous rows, and the figures and chart are not updated.
    for (int i = 0; i < 3; ++i) {
        // Read afresh: costs or contracts may have changed since the window opened.
        if (!sets[i]->refresh(&error) || !sets[i]->setFilter(filters[i], &error)) {
            ui::Prompts::error(this, error);
            return false;
        }
        sets[i]->setFiltered(true);
        // Each set is put on its first row once its filter changes.
        sets[i]->first();
    }
    // The totals and per-month figures are read from the database into m_figures, not summed from
    // the grids; figures() returns the total part.
    if (!readPeriodFigures(m_base->database(), p, r, &m_figures, &error)) {
        ui::Prompts::error(this, error);
        return false;
    }
    m_chart->setMonths(m_figures.months);
    return true;
}

void ComparisonWindow::print()
{
    if (!search())
        return;
    // With no running cost in the period nothing is printed, even when contracts exist.
    if (m_costs->isEmpty()) {
        ui::Prompts::current().message(this, QString(),
                                       tr("Il n'ya pas de consommation de cette voiture"),
                                       ui::Prompts::Icon::None);
        return;
    }
    // The print table has the columns of Voiture_consomation plus three text columns repeated on
    // every row: da_d and da_f for the period bounds as short dates, and nom_voi for the vehicle's
    // label.
    QList<data::ColumnDef> columns = tableColumns(QStringLiteral("Voiture_consomation"));
    columns << data::ColumnDef{QStringLiteral("da_d"), data::ColumnType::Text, 10}
            << data::ColumnDef{QStringLiteral("da_f"), data::ColumnType::Text, 10}
            << data::ColumnDef{QStringLiteral("nom_voi"), data::ColumnType::Text, 50};
    // Without a parent, the unique_ptr alone owns the table and deletes it when print returns,
    // after printDocument has used it.
    std::unique_ptr<data::DataSet> conso(memoryTable(QStringLiteral("Conso1"), columns, nullptr));
    const Period p = period();
    // The label is looked up in the shared vehicle set by registration; a position below 0 means
    // no match and leaves the name empty.
    const int label = m_base->vehicule->find(QStringLiteral("mate"), registration());
    const QString name =
        label < 0 ? QString() : m_base->vehicule->valueAt(label, QStringLiteral("mode")).toString();
    // Each row is taken by value, so inserting the three extra columns does not touch m_costs.
    for (QVariantMap row : visibleRows(*m_costs)) {
        row.insert(QStringLiteral("da_d"), core::formatShortDate(p.from));
        row.insert(QStringLiteral("da_f"), core::formatShortDate(p.to));
        row.insert(QStringLiteral("nom_voi"), name);
        appendRow(conso.get(), row);
    }
    conso->first();
    const data::DataSetReport costs(QStringLiteral("Conso1"), conso.get());
    const data::DataSetReport priv(QStringLiteral("cli1"), m_private);
    const data::DataSetReport comp(QStringLiteral("soc"), m_company);
    // Each set is handed to the template under the name given above: the built costs as Conso1,
    // the private contracts as cli1, the company contracts as soc.
    widgets::printDocument(this, QStringLiteral("liste_consomation.fr3"), {},
                           {&costs, &priv, &comp});
}

} // namespace costs
