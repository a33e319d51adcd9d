/*
 * Entry window for vehicle running costs. It offers a list with a period search, two prints, a
 * grouped tree view, and an entry panel that shows only while a row is being edited. The buttons
 * drive the data set's append, edit, post and remove. The set's signals in turn refresh the
 * observation box, the grouped tree and the layout switch in browsing. search filters the set by
 * period. The prints run their own SQL over the same period and copy the rows into a memory table
 * for the report engine. groupRows summarises the shown rows for the tree.
 */
#include "runningcostswindow.h"

#include "comparisonwindow.h"
#include "core/dates.h"
#include "data/formats.h"
#include "data/reportadapter.h"
#include "listcolumns.h"
#include "reportrows.h"
#include "widgets/editors.h"
#include "widgets/printdocument.h"
#include "widgets/shortcuts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace costs {

using widgets::Field;
using widgets::GridColumn;

// Groups the shown rows by the displayed text of `field`, so values that display alike fall
// together. Three rows keyed A, B and A with amounts 10, 5 and 2.5 give A with 2 rows and a total
// of 12.5, and B with 1 row and a total of 5.
QList<CostGroup> groupRows(const data::DataSet &set, const QString &field,
                           const QString &amountField)
{
    const int f = set.fieldIndex(field);
    const int a = set.fieldIndex(amountField);
    QList<CostGroup> groups;
    QHash<QString, int> index;
    for (int pos = 0, n = set.recordCount(); pos < n; ++pos) {
        const QString key = set.displayTextAt(pos, f);
        auto it = index.constFind(key);
        if (it == index.cend()) {
            it = index.insert(key, int(groups.size()));
            groups.append({key, 0, 0});
        }
        CostGroup &g = groups[*it];
        ++g.rows;
        g.total += set.valueAt(pos, a).toDouble();
    }
    // Dates group in the order of the days, other columns in the order of their text.
    const bool dates = f >= 0 && set.field(f).type == data::ColumnType::DateTime;
    // Date keys are parsed back from their short display text so they sort by day. The stable sort
    // keeps keys that compare equal in the order they were first met.
    std::stable_sort(groups.begin(), groups.end(), [dates](const CostGroup &x, const CostGroup &y) {
        if (dates)
            return core::parseShortDate(x.key).date < core::parseShortDate(y.key).date;
        return QString::localeAwareCompare(x.key, y.key) < 0;
    });
    return groups;
}

namespace {

QPushButton *barButton(QWidget *parent, QHBoxLayout *bar, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps the button from becoming the default one that Return presses while a field has focus.
    b->setAutoDefault(false);
    b->setMinimumHeight(34);
    bar->addWidget(b);
    return b;
}

} // namespace

RunningCostsWindow::RunningCostsWindow(data::Base *base, QWidget *parent)
    : EntryWindow(base->Consamation1, parent)
    , m_base(base)
    , m_searchBar(new QWidget(this))
    , m_observationBox(new QGroupBox(this))
    , m_observation(new QPlainTextEdit(this))
    , m_from(new widgets::NullableDateEdit(this))
    , m_to(new widgets::NullableDateEdit(this))
    , m_printButton(new QToolButton(this))
    , m_vehicleChoice(new widgets::LookupCombo(this))
    , m_groupChoice(new QComboBox(this))
    , m_grouped(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(tr("Consommation de véhicule"));
    setTitle(QStringLiteral("TitleLabel"), tr("Consommation de véhicule"));

    data::DataSet *costs = dataSet();
    costs->setDisplayFormat(QStringLiteral("pri_con"), QStringLiteral("0.00"));
    // The vehicle column's footer counts rows, formatted "00" after "Nbre= ". The amount column's
    // footer sums, formatted "0.00".
    setListColumns({listColumn(QStringLiteral("cod_mat"), tr("N° véhicule"),
                               GridColumn::Footer::Count, QStringLiteral("00"), tr("Nbre= ")),
                    listColumn(QStringLiteral("typ_con"), tr("Type de consommation")),
                    listColumn(QStringLiteral("dat_con"), tr("Date consommation")),
                    listColumn(QStringLiteral("pri_con"), tr("Montant de consommation"),
                               GridColumn::Footer::Sum, QStringLiteral("0.00"))});

    // Search bar: period, search, prints, vehicle choice, comparison, and the grouping.
    // Two rows: the period and its prints, then the vehicle and the grouping.
    auto *rows = new QVBoxLayout(m_searchBar);
    rows->setContentsMargins(0, 0, 0, 6);
    auto *h = new QHBoxLayout;
    auto *h2 = new QHBoxLayout;
    rows->addLayout(h);
    rows->addLayout(h2);
    m_searchBar->setObjectName(QStringLiteral("searchBar"));
    m_from->setObjectName(QStringLiteral("cxDateEdit1"));
    m_to->setObjectName(QStringLiteral("cxDateEdit2"));
    // Both bounds start at today, so a first search selects only today's costs.
    m_from->setDate(QDate::currentDate());
    m_to->setDate(QDate::currentDate());
    for (widgets::NullableDateEdit *d : {m_from, m_to})
        d->setMinimumWidth(130);
    auto *fromLabel = new QLabel(tr("Date début"), m_searchBar);
    fromLabel->setBuddy(m_from);
    auto *toLabel = new QLabel(tr("Date fin"), m_searchBar);
    toLabel->setBuddy(m_to);
    h->addWidget(fromLabel);
    h->addWidget(m_from);
    h->addWidget(toLabel);
    h->addWidget(m_to);
    QPushButton *searchButton = barButton(m_searchBar, h, "cxButton8", tr("Recherche"));
    m_printButton->setObjectName(QStringLiteral("cxButton9"));
    m_printButton->setText(tr("Impression liste de consommation"));
    m_printButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_printButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_printButton->setMinimumHeight(34);
    widgets::giveShortcut(m_printButton, QKeySequence::Print);
    auto *menu = new QMenu(m_printButton);
    QAction *all = menu->addAction(tr("Tous les Consomations "));
    all->setObjectName(QStringLiteral("dxBarButton1"));
    QAction *one = menu->addAction(tr("Par véhicule "));
    one->setObjectName(QStringLiteral("dxBarButton2"));
    m_printButton->setMenu(menu);
    h->addWidget(m_printButton);
    h->addStretch(1);
    auto *choiceLabel = new QLabel(tr("Choix N°vehicule "), m_searchBar);
    choiceLabel->setBuddy(m_vehicleChoice);
    m_vehicleChoice->setObjectName(QStringLiteral("cxLookupComboBox2"));
    // The choice stores a vehicle's `mate` and shows its `mode`. printVehicle reads the stored
    // key.
    m_vehicleChoice->setSource(base->vehicule, QStringLiteral("mate"), QStringLiteral("mode"));
    m_vehicleChoice->setMinimumWidth(200);
    h2->addWidget(choiceLabel);
    h2->addWidget(m_vehicleChoice);
    QPushButton *compareButton =
        barButton(m_searchBar, h2, "cxButton10", tr("Calculez la différence"));
    h2->addStretch(1);
    auto *groupLabel = new QLabel(tr("Grouper par"), m_searchBar);
    m_groupChoice->setObjectName(QStringLiteral("groupBy"));
    // The first choice carries an empty string, which setGrouping takes to mean the plain grid.
    m_groupChoice->addItem(tr("(aucun)"), QString());
    m_groupChoice->addItem(tr("N° véhicule"), QStringLiteral("cod_mat"));
    m_groupChoice->addItem(tr("Type de consommation"), QStringLiteral("typ_con"));
    m_groupChoice->addItem(tr("Date consommation"), QStringLiteral("dat_con"));
    groupLabel->setBuddy(m_groupChoice);
    h2->addWidget(groupLabel);
    h2->addWidget(m_groupChoice);
    addAboveList(m_searchBar);

    // The list grouped by a column: one line per group with its rows under it and a footer.
    m_grouped->setObjectName(QStringLiteral("groupedList"));
    m_grouped->setHeaderLabels({tr("N° véhicule"), tr("Type de consommation"),
                                tr("Date consommation"), tr("Montant de consommation")});
    // Stays hidden until a grouping is chosen. While it is visible, the grid is hidden instead.
    m_grouped->setVisible(false);
    addAboveList(m_grouped);

    setFields({
        Field("cod_mat")
            .caption(tr("Libellé véhicule"))
            .lookup(base->vehicule, QStringLiteral("mate"), QStringLiteral("mode")),
        Field("typ_con").caption(tr("Type de consommation")),
        Field("dat_con").caption(tr("Date de consommation")).editor(widgets::Editor::Date),
        Field("pri_con").caption(tr("Valeur de consommation")),
        Field("obs_con").caption(tr("Observation")).editor(widgets::Editor::Memo),
    });

    m_observationBox->setObjectName(QStringLiteral("cxGroupBox2"));
    m_observationBox->setTitle(tr("Observation"));
    auto *ov = new QVBoxLayout(m_observationBox);
    m_observation->setObjectName(QStringLiteral("cxDBMemo2"));
    m_observation->setReadOnly(true);
    ov->addWidget(m_observation);
    m_observationBox->setVisible(false);
    addAbovePanel(m_observationBox);
    // Follows the current row. An empty set clears the box instead of reading a field from no row.
    connect(costs, &data::DataSet::currentChanged, this, [this] {
        m_observation->setPlainText(
            dataSet()->isEmpty() ? QString() : dataSet()->textValue(QStringLiteral("obs_con")));
    });

    // Button bar, left to right.
    m_new = addButton(QStringLiteral("cxButton1"), tr("Nouvelle consommation"), Place::Left, true);
    m_save = addButton(QStringLiteral("cxButton2"), tr("Enregistrer"), Place::Left, false);
    m_change =
        addButton(QStringLiteral("cxButton3"), tr("Modifier consommation"), Place::Left, true);
    m_delete = addButton(QStringLiteral("cxButton4"), tr("Supprimer"), Place::Left, true);
    m_view = addButton(QStringLiteral("cxButton5"), tr("Voir consommation"), Place::Left, true);
    m_cancel = addButton(QStringLiteral("cxButton6"), tr("Annuler"), Place::Left, false);
    m_quit = addButton(QStringLiteral("cxButton7"), tr("Quitter"), Place::Right, true);
    m_saveButton = m_save;
    m_cancelButton = m_cancel;
    connect(m_new, &QPushButton::clicked, this, &RunningCostsWindow::newCost);
    connect(m_save, &QPushButton::clicked, this, &RunningCostsWindow::saveCost);
    connect(m_change, &QPushButton::clicked, this, &RunningCostsWindow::changeCost);
    connect(m_delete, &QPushButton::clicked, this, &RunningCostsWindow::deleteCost);
    connect(m_view, &QPushButton::clicked, this, &RunningCostsWindow::viewCost);
    connect(m_cancel, &QPushButton::clicked, this, &RunningCostsWindow::cancelCost);
    connect(m_quit, &QPushButton::clicked, this, &RunningCostsWindow::quit);
    connect(searchButton, &QPushButton::clicked, this, &RunningCostsWindow::search);
    // Clicking the main part of the print button runs the search. Printing itself happens only
    // through the two menu actions.
    connect(m_printButton, &QToolButton::clicked, this, &RunningCostsWindow::search);
    connect(all, &QAction::triggered, this, &RunningCostsWindow::printAll);
    connect(one, &QAction::triggered, this, &RunningCostsWindow::printVehicle);
    connect(compareButton, &QPushButton::clicked, this, &RunningCostsWindow::compare);
    connect(m_groupChoice, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { setGrouping(m_groupChoice->currentData().toString()); });
    // The tree is rebuilt on a reset and on every row change, so it follows the search filter and
    // each save or delete.
    connect(costs, &data::DataSet::reset, this, [this] { fillGroups(); });
    connect(costs, &data::DataSet::rowChanged, this, [this] { fillGroups(); });
    // Entering or leaving edit mode switches the layout: editing hides the search bar and shows
    // the entry area.
    connect(costs, &data::DataSet::stateChanged, this,
            [this] { browsing(!dataSet()->isEditing()); });

    browsing(true);
    applyState();
}

Period RunningCostsWindow::period() const
{
    return {m_from->date(), m_to->date()};
}

// `on` means browsing: the search bar shows and the entry area hides. Passing false does the
// reverse.
void RunningCostsWindow::browsing(bool on)
{
    m_searchBar->setVisible(on);
    // The entry area goes away while browsing, and the list takes its room.
    QWidget *area = panel();
    // Walks up from the panel to the scroll area that holds it, so the whole area hides and the
    // list gets its room. If there is no such ancestor, only the panel hides.
    while (area && !qobject_cast<QScrollArea *>(area))
        area = area->parentWidget();
    (area ? area : panel())->setVisible(!on);
    if (!on)
        m_observationBox->setVisible(false);
}

void RunningCostsWindow::newCost()
{
    // Ignored while a row is already being edited, so the pending row is never replaced.
    if (dataSet()->isEditing())
        return;
    dataSet()->append();
    focusFirstField();
}

void RunningCostsWindow::changeCost()
{
    if (dataSet()->isEditing())
        return;
    // Refused when the current row is not shown in the grid, for example when a search filter
    // hides it.
    if (dataSet()->isEmpty() || !grid()->isPositionVisible(dataSet()->recNo())) {
        ui::Prompts::current().message(this, tr("Message"),
                                       tr("Aucun enregistrement pour le changement"),
                                       ui::Prompts::Icon::Error);
        return;
    }
    // The row's vehicle becomes the current vehicle, so that its registration shows.
    m_base->vehicule->locate(QStringLiteral("mate"), dataSet()->value(QStringLiteral("cod_mat")));
    dataSet()->edit();
    focusFirstField();
}

void RunningCostsWindow::saveCost()
{
    data::DataSet *costs = dataSet();
    // Nothing happens outside editing, or when the form cannot commit the value still being typed.
    if (!costs->isEditing() || !form()->commitPending())
        return;
    auto &prompts = ui::Prompts::current();
    // Cancel keeps the row in edit and puts focus back on the consumption type.
    if (!prompts.ask(this, tr("Message"), tr("Voulez vous enregsitre des données"),
                     ui::Prompts::Buttons::OkCancel, ui::Prompts::Icon::Question)) {
        if (QWidget *w = form()->editorFor(QStringLiteral("typ_con")))
            w->setFocus();
        return;
    }
    QString error;
    // A failed post leaves the row in edit, so the user can correct it and save again.
    if (!costs->post(&error)) {
        ui::Prompts::error(this, error);
        return;
    }
    // OK starts another new row at once. Otherwise cancelCost returns to the unfiltered list.
    if (prompts.ask(this, tr("Message"), tr("Vooulez vous ajouter autre consomation"),
                    ui::Prompts::Buttons::OkCancel, ui::Prompts::Icon::Warning)) {
        costs->append();
        focusFirstField();
        return;
    }
    cancelCost();
}

void RunningCostsWindow::cancelCost()
{
    // The filter is dropped first, so after each save, delete or cancel the list shows every cost
    // again.
    dataSet()->setFiltered(false);
    abandon();
    browsing(true);
}

void RunningCostsWindow::deleteCost()
{
    if (dataSet()->isEditing())
        return;
    auto &prompts = ui::Prompts::current();
    if (dataSet()->isEmpty() || !grid()->isPositionVisible(dataSet()->recNo())) {
        prompts.message(this, tr("Message"), tr("Pas de enregistrement pour la suppression"),
                        ui::Prompts::Icon::Error);
        return;
    }
    const QString question =
        tr("Vooulez vous supprimer consomation") + QLatin1Char('\n') + recordDescription();
    if (!prompts.ask(this, tr("Message"), question, ui::Prompts::Buttons::OkCancel,
                     ui::Prompts::Icon::Warning))
        return;
    QString error;
    // A failed remove is reported and still ends in cancelCost.
    if (!dataSet()->remove(&error))
        ui::Prompts::error(this, error);
    cancelCost();
}

void RunningCostsWindow::viewCost()
{
    grid()->setEnabled(true);
    grid()->view()->setFocus();
    browsing(true);
    m_observationBox->setVisible(true);
}

// Returns false, after a message where one applies, when the window is editing, the period is
// invalid, the filter is rejected or nothing matches.
bool RunningCostsWindow::search()
{
    const Period p = period();
    data::DataSet *costs = dataSet();
    if (costs->isEditing())
        return false;
    QString error;
    // An empty date box gives no message, only focus on the first date. A message appears only
    // when setFilter reported an error.
    if (!p.isValid() || !costs->setFilter(periodFilter(QStringLiteral("dat_con"), p), &error)) {
        costs->setFiltered(false);
        if (!error.isEmpty())
            ui::Prompts::error(this, error);
        m_from->setFocus();
        return false;
    }
    // The filter text is set first, then switched on.
    costs->setFiltered(true);
    if (costs->isEmpty()) {
        ui::Prompts::current().message(this, tr("Message"), tr("Pas de consommable cette date"),
                                       ui::Prompts::Icon::Error);
        // An empty result switches the filter off again, so the full list comes back instead of an
        // empty one.
        costs->setFiltered(false);
        m_from->setFocus();
        return false;
    }
    m_printButton->setEnabled(true);
    m_printButton->setFocus();
    return true;
}

void RunningCostsWindow::printAll()
{
    // The empty registration means every vehicle of the period.
    printReport(QStringLiteral("liste_cons.fr3"), QString());
}

void RunningCostsWindow::printVehicle()
{
    const QString registration = m_vehicleChoice->key().toString();
    if (registration.isEmpty()) {
        ui::Prompts::current().message(this, tr("Message"), tr("choix en véhicule"),
                                       ui::Prompts::Icon::Warning);
        m_vehicleChoice->setFocus();
        return;
    }
    printReport(QStringLiteral("liste_cons_veicule.fr3"), registration);
}

void RunningCostsWindow::printReport(const QString &templateName, const QString &registration)
{
    const Period p = period();
    // An incomplete period only moves focus to the first date, without a message.
    if (!p.isValid()) {
        m_from->setFocus();
        return;
    }
    // Every cost of the period with its vehicle, in order of registration. A cost whose
    // vehicle was deleted is still printed, so that the total is the list's total.
    const QList<data::ColumnDef> vehicleColumns = tableColumns(QStringLiteral("vehicule"));
    const QList<data::ColumnDef> costColumns = tableColumns(QStringLiteral("Voiture_consomation"));
    // Columns are prefixed by their table alias, vehicle columns first, then cost columns. The row
    // copy below relies on this same order.
    QStringList select;
    for (const data::ColumnDef &c : vehicleColumns)
        select << QStringLiteral("v.") + c.name;
    for (const data::ColumnDef &c : costColumns)
        select << QStringLiteral("c.") + c.name;
    QString sql = QStringLiteral("SELECT %1 FROM Voiture_consomation c LEFT JOIN vehicule v "
                                 "ON v.mate = c.cod_mat WHERE c.dat_con >= :from "
                                 "AND c.dat_con < :until")
                      .arg(select.join(QLatin1String(", ")));
    if (!registration.isEmpty())
        sql += QStringLiteral(" AND c.cod_mat = :vehicle");
    // rowid breaks ties, so the costs of one vehicle on one day keep a fixed order.
    sql += QStringLiteral(" ORDER BY c.cod_mat, c.dat_con, c.rowid");
    QSqlQuery q(m_base->database());
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":from"), p.from.toString(Qt::ISODate));
    q.bindValue(QStringLiteral(":until"), p.to.addDays(1).toString(Qt::ISODate));
    if (!registration.isEmpty())
        q.bindValue(QStringLiteral(":vehicle"), registration);
    if (!q.exec()) {
        ui::Prompts::error(this, q.lastError().text());
        return;
    }
    QList<data::ColumnDef> columns = vehicleColumns + costColumns;
    // `da1` and `da2` carry the period's bounds as short date text, the same on every row.
    columns << data::ColumnDef{QStringLiteral("da1"), data::ColumnType::Text, 10}
            << data::ColumnDef{QStringLiteral("da2"), data::ColumnType::Text, 10};
    // The set has no parent. The unique_ptr frees it when printing returns.
    std::unique_ptr<data::DataSet> rows(
        memoryTable(QStringLiteral("Reparation"), columns, nullptr));
    {
        // The batch closes at the end of this block, before the set is rewound and printed.
        data::DataSet::Batch batch(rows.get());
        while (q.next()) {
            QVariantMap row;
            for (int i = 0; i < vehicleColumns.size() + costColumns.size(); ++i)
                row.insert(columns.at(i).name, data::fromStorage(columns.at(i).type, q.value(i)));
            row.insert(QStringLiteral("da1"), core::formatShortDate(p.from));
            row.insert(QStringLiteral("da2"), core::formatShortDate(p.to));
            appendRow(rows.get(), row);
        }
    }
    rows->first();
    const data::DataSetReport report(QStringLiteral("Reparation"), rows.get());
    const data::DataSetReport agency(QStringLiteral("Agance"), m_base->Agence);
    widgets::printDocument(this, templateName, {}, {&report, &agency});
    // Whatever the print did, the list's own period filter is dropped afterwards.
    dataSet()->setFiltered(false);
}

void RunningCostsWindow::compare()
{
    // The comparison window runs modally on the stack and is gone when exec returns.
    ComparisonWindow window(m_base, this);
    window.exec();
}

void RunningCostsWindow::setGrouping(const QString &field)
{
    m_groupField = field;
    const int index = m_groupChoice->findData(field);
    // The combo moves only when it shows another choice, so a call that came from the combo does
    // not feed back into it.
    if (index >= 0 && index != m_groupChoice->currentIndex())
        m_groupChoice->setCurrentIndex(index);
    // An empty field shows the plain grid. Any other field shows the tree.
    grid()->setVisible(field.isEmpty());
    m_grouped->setVisible(!field.isEmpty());
    fillGroups();
}

void RunningCostsWindow::fillGroups()
{
    // With no grouping, reset and row changes cost nothing.
    if (m_groupField.isEmpty())
        return;
    m_grouped->clear();
    const data::DataSet *costs = dataSet();
    const QLocale loc = data::DataSet::displayLocale();
    const QStringList fields = {QStringLiteral("cod_mat"), QStringLiteral("typ_con"),
                                QStringLiteral("dat_con"), QStringLiteral("pri_con")};
    const int groupField = costs->fieldIndex(m_groupField);
    for (const CostGroup &g : groupRows(*costs, m_groupField, QStringLiteral("pri_con"))) {
        auto *group = new QTreeWidgetItem(m_grouped, {g.key});
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        // Each group rescans all shown rows and keeps those whose displayed key text equals the
        // group's. This is the same text groupRows used, so each row lands in exactly one group.
        for (int pos = 0, n = costs->recordCount(); pos < n; ++pos) {
            if (costs->displayTextAt(pos, groupField) != g.key)
                continue;
            QStringList cells;
            for (const QString &f : fields)
                cells << costs->displayTextAt(pos, costs->fieldIndex(f));
            new QTreeWidgetItem(group, cells);
        }
        // The group's footer: the sum of its amounts and its number of rows.
        auto *footer = new QTreeWidgetItem(group);
        footer->setText(0,
                        tr("Nbre= %1").arg(data::formatNumber(g.rows, QStringLiteral("00"), loc)));
        footer->setText(3, tr("Total Location : %1")
                               .arg(data::formatNumber(g.total, QStringLiteral("0.00"), loc)));
        footer->setFont(3, bold);
        // The unformatted total is kept on the footer item, next to its formatted text.
        footer->setData(0, Qt::UserRole, g.total);
    }
    m_grouped->expandAll();
    // One pass per header label set in the constructor.
    for (int c = 0; c < 4; ++c)
        m_grouped->resizeColumnToContents(c);
}

void RunningCostsWindow::leaving()
{
    // Leaving the window drops the period filter, so the list is unfiltered on the next visit.
    dataSet()->setFiltered(false);
}

} // namespace costs
