/*
 * Builds the expense entry window from EntryWindow, given base->dCharge, and the dialog that edits
 * the list of expense kinds. The window hands EntryWindow its list columns, entry fields,
 * questions and buttons, and adds a date filter bar above the list, a print and a button opening
 * ExpenseKindsWindow. The date filter and the print work on base->Charge, a set other windows
 * share, which is why leaving lifts the filter. ExpenseKindsWindow edits Tbale_charg, the set from
 * which the CHARGE field looks up its values.
 */
#include "expensewindow.h"

#include "core/dates.h"
#include "data/reportadapter.h"
#include "listcolumns.h"
#include "reportrows.h"
#include "widgets/editors.h"
#include "widgets/printdocument.h"
#include "widgets/shortcuts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace costs {

using widgets::Field;
using widgets::GridColumn;

ExpenseWindow::ExpenseWindow(data::Base *base, QWidget *parent)
    : EntryWindow(base->dCharge, parent)
    , m_base(base)
    , m_from(new widgets::NullableDateEdit(this))
    , m_to(new widgets::NullableDateEdit(this))
{
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(tr("Saisie Des charges"));
    setTitle(QStringLiteral("TitleLabel"), tr("Saisie Des charges"));

    // The formats are set on the shared set itself: a number 7 shows as 0007, and amounts show
    // with grouping and two decimals.
    base->Charge->setDisplayFormat(QStringLiteral("NUM_CHA"), QStringLiteral("0000"));
    base->Charge->setDisplayFormat(QStringLiteral("MONTANT"), QStringLiteral("#,##0.00"));
    const GridColumn amount = listColumn(QStringLiteral("MONTANT"), tr("Montant"),
                                         GridColumn::Footer::Sum, QStringLiteral("#,##0.00"));
    // The footers count rows on NUM_CHA and sum MONTANT.
    setListColumns({listColumn(QStringLiteral("NUM_CHA"), tr("Numero Charger"),
                               GridColumn::Footer::Count, QStringLiteral("00")),
                    listColumn(QStringLiteral("CHARGE"), tr("Nom Charger")),
                    // Date and amount before the free text, so a small screen shows them.
                    listColumn(QStringLiteral("DAT_charg"), tr("Date de Charge")), amount,
                    listColumn(QStringLiteral("OBS"), tr("Observation"))});

    // The filter bar of the list: "Du", "Au", "Filter", "Annuler", "Imprimer ".
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("filterBar"));
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 6);
    m_from->setObjectName(QStringLiteral("cxDateEdit1"));
    m_to->setObjectName(QStringLiteral("cxDateEdit2"));
    for (widgets::NullableDateEdit *d : {m_from, m_to})
        d->setMinimumWidth(130);
    auto *fromLabel = new QLabel(tr("Du"), bar);
    fromLabel->setBuddy(m_from);
    auto *toLabel = new QLabel(tr("Au"), bar);
    toLabel->setBuddy(m_to);
    auto *filterButton = new QPushButton(tr("Filter"), bar);
    filterButton->setObjectName(QStringLiteral("cxButton5"));
    filterButton->setToolTip(tr("Afficher les charges de la période choisie"));
    auto *clearButton = new QPushButton(tr("Annuler"), bar);
    clearButton->setObjectName(QStringLiteral("cxButton6"));
    clearButton->setToolTip(tr("Effacer la période et afficher toutes les charges"));
    auto *printButton = new QPushButton(tr("Imprimer "), bar);
    printButton->setObjectName(QStringLiteral("cxButton7"));
    widgets::giveShortcut(printButton, QKeySequence::Print);
    for (QWidget *w : {static_cast<QWidget *>(fromLabel), static_cast<QWidget *>(m_from),
                       static_cast<QWidget *>(toLabel), static_cast<QWidget *>(m_to),
                       static_cast<QWidget *>(filterButton), static_cast<QWidget *>(clearButton),
                       static_cast<QWidget *>(printButton)})
        h->addWidget(w);
    h->addStretch(1);
    addAboveList(bar);
    connect(filterButton, &QPushButton::clicked, this, &ExpenseWindow::applyFilter);
    connect(clearButton, &QPushButton::clicked, this, &ExpenseWindow::clearFilter);
    connect(printButton, &QPushButton::clicked, this, &ExpenseWindow::print);
    for (QPushButton *b : {filterButton, clearButton, printButton}) {
        b->setAutoDefault(false);
        m_browseButtons << b;
    }

    data::DataSet *charge = base->Charge;
    // A new code pads nextExpenseNumber with zeros to at least four digits: 7 gives 0007, while
    // 12345 stays 12345 because the width pads but never cuts.
    setFields({
        Field::code("NUM_CHA",
                    [charge] {
                        return QStringLiteral("%1").arg(nextExpenseNumber(*charge), 4, 10,
                                                        QLatin1Char('0'));
                    })
            .caption(tr("Numero de Charger")),
        Field("DAT_charg").caption(tr("Date de Charge")).editor(widgets::Editor::Date),
        Field("CHARGE")
            .caption(tr("Nom de Charger "))
            .lookup(base->Tbale_charg, QStringLiteral("charge"), QString()),
        Field("MONTANT").caption(tr("Monant")),
        Field("OBS").caption(tr("Observation")).editor(widgets::Editor::Memo),
    });

    // "..." beside the kind opens the list of kinds.
    auto *kindsButton = new QPushButton(QStringLiteral("..."), this);
    kindsButton->setObjectName(QStringLiteral("cxButton8"));
    kindsButton->setAutoDefault(false);
    kindsButton->setToolTip(tr("Liste Charge "));
    kindsButton->setFixedWidth(44);
    connect(kindsButton, &QPushButton::clicked, this, &ExpenseWindow::openKinds);
    auto *kindsRow = new QWidget(this);
    auto *kh = new QHBoxLayout(kindsRow);
    kh->setContentsMargins(0, 0, 0, 0);
    kh->addWidget(new QLabel(tr("Liste Charge "), kindsRow));
    kh->addWidget(kindsButton);
    kh->addStretch(1);
    addAbovePanel(kindsRow);

    // No question before saving an expense.
    setQuestions(QString(), QString(), tr("Voulez vous supprimer de charge"));
    addStandardButtons(QStringLiteral("cxButton1"), QStringLiteral("cxButton2"),
                       QStringLiteral("cxButton3"), QStringLiteral("sBitBtn1"),
                       QStringLiteral("sBitBtn2"), QStringLiteral("cxButton4"));
}

Period ExpenseWindow::period() const
{
    return {m_from->date(), m_to->date()};
}

// An unusable period does nothing, not even a message; a filter the set rejects is reported and
// returns before setFiltered, so this call does not turn filtering on.
void ExpenseWindow::applyFilter()
{
    const Period p = period();
    if (!p.isValid())
        return;
    data::DataSet *charge = m_base->Charge;
    QString error;
    if (!charge->setFilter(periodFilter(QStringLiteral("DAT_charg"), p), &error)) {
        ui::Prompts::error(this, error);
        return;
    }
    charge->setFiltered(true);
}

// The dates are emptied along with lifting the filter, so the bar no longer shows a period the
// list does not apply.
void ExpenseWindow::clearFilter()
{
    m_from->clearDate();
    m_to->clearDate();
    m_base->Charge->setFiltered(false);
}

void ExpenseWindow::leaving()
{
    // The shared list must not stay filtered for the next window.
    m_base->Charge->setFiltered(false);
}

// The rows are copied into a memory table named dCharge with Charge's columns and OBS renamed obs;
// both memory tables take this window as parent and are deleted once printing is done.
void ExpenseWindow::print()
{
    // The rows as the list shows them, sorted by kind: the print groups them by kind.
    auto *rows = memoryTable(
        QStringLiteral("dCharge"),
        tableColumns(QStringLiteral("Charge"), {{QStringLiteral("OBS"), QStringLiteral("obs")}}),
        this);
    QList<QVariantMap> list = visibleRows(*m_base->Charge);
    // Sorts by kind with localeAwareCompare, then by date ascending: a row of kind B comes after
    // every row of kind A, whatever its date; stable_sort keeps the list's order for rows sharing
    // both kind and date.
    std::stable_sort(list.begin(), list.end(), [](const QVariantMap &a, const QVariantMap &b) {
        const int k = QString::localeAwareCompare(a.value(QStringLiteral("CHARGE")).toString(),
                                                  b.value(QStringLiteral("CHARGE")).toString());
        if (k != 0)
            return k < 0;
        return a.value(QStringLiteral("DAT_charg")).toDateTime() <
               b.value(QStringLiteral("DAT_charg")).toDateTime();
    });
    {
        // All appends go through one Batch on rows, which the braces close before the table is
        // rewound.
        data::DataSet::Batch batch(rows);
        for (QVariantMap &r : list) {
            // OBS is moved to obs in each row so the values land in the renamed print column.
            r.insert(QStringLiteral("obs"), r.take(QStringLiteral("OBS")));
            appendRow(rows, r);
        }
    }
    rows->first();

    // MemData1 holds one row with the two dates as short text, read from the editors, not from the
    // filter, so it shows them even when Filter was never pressed.
    auto *bounds = memoryTable(QStringLiteral("MemData1"),
                               {{QStringLiteral("DAT1"), data::ColumnType::Text, 10},
                                {QStringLiteral("DAT2"), data::ColumnType::Text, 10}},
                               this);
    appendRow(bounds, {{QStringLiteral("DAT1"), core::formatShortDate(m_from->date())},
                       {QStringLiteral("DAT2"), core::formatShortDate(m_to->date())}});

    const data::DataSetReport charges(QStringLiteral("dCharge"), rows);
    const data::DataSetReport period(QStringLiteral("MemData1"), bounds);
    widgets::printDocument(this, QStringLiteral("liste_DECHARGE.fr3"), {}, {&charges, &period});
    // Deleted right away instead of with the window, since every print creates two new tables.
    delete rows;
    delete bounds;
}

void ExpenseWindow::openKinds()
{
    // Modal and on the stack: the dialog is destroyed when it closes.
    ExpenseKindsWindow kinds(m_base, this);
    kinds.exec();
}

// Works straight on base->Tbale_charg: every add, rename or removal goes to that shared set, the
// one the CHARGE lookup reads.
ExpenseKindsWindow::ExpenseKindsWindow(data::Base *base, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm22"));
    setWindowTitle(tr("Liste Charge "));
    resize(420, 480);
    auto *v = new QVBoxLayout(this);

    // Kinds are added, renamed and removed right in the list.
    auto *grid = new widgets::DataGrid(this);
    grid->setObjectName(QStringLiteral("cxGrid1"));
    grid->setFilterRowVisible(false);
    grid->setDataSet(base->Tbale_charg,
                     {listColumn(QStringLiteral("charge"), tr("Charger "),
                                 GridColumn::Footer::Count, QStringLiteral("00"))});
    v->addWidget(grid, 1);

    auto *entry = new QLineEdit(this);
    entry->setObjectName(QStringLiteral("ed_charge"));
    entry->setMaxLength(50);
    entry->setPlaceholderText(tr("Charger "));
    v->addWidget(entry);

    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(tr("Ajouter"), this);
    add->setObjectName(QStringLiteral("addKind"));
    auto *rename = new QPushButton(tr("Modifier"), this);
    rename->setObjectName(QStringLiteral("renameKind"));
    auto *remove = new QPushButton(tr("Supprimer"), this);
    remove->setObjectName(QStringLiteral("removeKind"));
    auto *close = new QPushButton(tr("Quitter"), this);
    close->setObjectName(QStringLiteral("closeKinds"));
    for (QPushButton *b : {add, rename, remove, close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    data::DataSet *kinds = base->Tbale_charg;
    // The entry mirrors the current kind and is cleared when the set is empty; until the first
    // currentChanged it stays empty even if a row is current.
    connect(kinds, &data::DataSet::currentChanged, entry, [kinds, entry] {
        entry->setText(kinds->isEmpty() ? QString() : kinds->textValue(QStringLiteral("charge")));
    });
    // The flag tells saveExpenseKind which button was used, Ajouter (true) or Modifier (false); a
    // failure that leaves the error text empty shows nothing.
    auto write = [this, kinds, entry](bool adding) {
        QString error;
        if (!saveExpenseKind(kinds, entry->text(), adding, &error) && !error.isEmpty())
            ui::Prompts::error(this, error);
    };
    connect(add, &QPushButton::clicked, this, [write] { write(true); });
    connect(rename, &QPushButton::clicked, this, [write] { write(false); });
    // An empty list does nothing; otherwise the user confirms with OK or Cancel, seeing the
    // current kind's name, and a failed removal is reported.
    connect(remove, &QPushButton::clicked, this, [this, kinds] {
        if (kinds->isEmpty())
            return;
        if (!ui::Prompts::current().ask(this, QString(),
                                        tr("Supprimer l'enregistrement ?") + QLatin1Char('\n') +
                                            kinds->textValue(QStringLiteral("charge")),
                                        ui::Prompts::Buttons::OkCancel,
                                        ui::Prompts::Icon::Question))
            return;
        QString error;
        if (!kinds->remove(&error))
            ui::Prompts::error(this, error);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace costs
