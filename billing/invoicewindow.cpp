/*
 * Dialogs for listing, entering, deleting and printing invoices, plus a read-only detail dialog.
 * InvoiceWindow has two tabs that setEntering keeps mutually exclusive: the list, refilled from
 * listInvoices into an in-memory dataset, and the entry, whose lines live in an in-memory dataset
 * edited through a LineGrid. Saving checks the header, turns the grid rows into InvoiceLine
 * values, checks the words limit and the debtor clash, then hands everything to
 * billing::saveInvoice and goes back to a reloaded list. Printing and the detail dialog both read
 * the invoice selected in the list through prepareInvoicePrint.
 */
#include "invoicewindow.h"

#include "windowparts.h"

#include "core/numbers.h"
#include "data/base.h"
#include "ui/prompts.h"
#include "widgets/datagrid.h"
#include "widgets/editors.h"
#include "widgets/enterchain.h"
#include "widgets/linegrid.h"
#include "widgets/printdocument.h"
#include "widgets/shell.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace billing {

using data::ColumnType;
using ui::Prompts;

namespace {

// Thousands grouping and two decimals, shared by every money column and money footer in both
// dialogs.
const QString kMoneyPicture = QStringLiteral("#,##0.00");

// Builds a grid column with an optional footer (count or sum) and the format that footer uses.
widgets::GridColumn
gridColumn(const QString &field, const QString &caption,
           widgets::GridColumn::Footer footer = widgets::GridColumn::Footer::None,
           const QString &format = QString())
{
    widgets::GridColumn c;
    c.field = field;
    c.caption = caption;
    c.footer = footer;
    c.footerFormat = format;
    return c;
}

// The lines of the invoice being entered. The unit price is a whole amount: the grid rounds a
// typed fraction and shows what will be stored.
data::DataSet *makeLineSet(QObject *parent)
{
    auto *set = new data::DataSet(QStringLiteral("fact_veh"), parent);
    set->setMemoryFields({{QStringLiteral("libe_veh"), ColumnType::Text, 30},
                          {QStringLiteral("qtt"), ColumnType::Long, 0},
                          {QStringLiteral("prix_u"), ColumnType::Double, 0},
                          {QStringLiteral("nbr"), ColumnType::Long, 0},
                          {QStringLiteral("mat_veh"), ColumnType::Text, 15}});
    // mont_total is not stored: it is recomputed from prix_u and nbr on each read, `pos` below
    // zero meaning the current record and any other value a row number. Example: prix_u 1500 and
    // nbr 4 give 6000.00.
    set->addCalculatedField(QStringLiteral("mont_total"), ColumnType::Double,
                            [](const data::DataSet &ds, int pos) -> QVariant {
                                auto get = [&](const char *f) {
                                    const int i = ds.fieldIndex(QLatin1String(f));
                                    return pos < 0 ? ds.value(i) : ds.valueAt(pos, i);
                                };
                                const core::Money price =
                                    core::Money::fromDouble(get("prix_u").toDouble());
                                return (price * get("nbr").toLongLong()).toDouble();
                            });
    // "00" pads counts to two digits, so 3 days show as 03.
    set->setDisplayFormat(QStringLiteral("qtt"), QStringLiteral("00"));
    set->setDisplayFormat(QStringLiteral("nbr"), QStringLiteral("00"));
    set->setDisplayFormat(QStringLiteral("prix_u"), kMoneyPicture);
    set->setDisplayFormat(QStringLiteral("mont_total"), kMoneyPicture);
    // Opened with a default-constructed QSqlDatabase, as the list set is: the rows stay in memory
    // until saveInvoice copies them into `Facture`.
    set->open(QSqlDatabase());
    return set;
}

} // namespace

InvoiceWindow::InvoiceWindow(data::Base *base, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_listSet(new data::DataSet(QStringLiteral("Query1"), this))
    , m_lineSet(makeLineSet(this))
    , m_tabs(new QTabWidget(this))
    , m_list(new widgets::DataGrid(this))
    , m_lines(new widgets::LineGrid(this))
    , m_number(new QLineEdit(this))
    , m_date(new widgets::NullableDateEdit(this))
    , m_debtor(new QComboBox(this))
{
    setObjectName(QStringLiteral("TForm38"));
    setWindowTitle(tr("Saiise Facture"));
    resize(1000, 620);
    m_tabs->setObjectName(QStringLiteral("cxPageControl1"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_tabs);

    // The list of invoices.
    auto *listPage = new QWidget(m_tabs);
    listPage->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *lv = new QVBoxLayout(listPage);
    auto *listButtons = new QHBoxLayout;
    QPushButton *add = makeButton(QStringLiteral("cxButton1"), tr("Nouveau"), listPage);
    QPushButton *remove = makeButton(QStringLiteral("cxButton2"), tr("Supprimer"), listPage);
    auto *printButton = new QToolButton(listPage);
    printButton->setObjectName(QStringLiteral("cxButton3"));
    printButton->setText(tr("Facture"));
    // InstantPopup opens the menu on any click, so printing always goes through one of the two tax
    // choices.
    printButton->setPopupMode(QToolButton::InstantPopup);
    printButton->setMinimumHeight(32);
    auto *menu = new QMenu(printButton);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *withTax = menu->addAction(tr("Facture avec TVA"));
    withTax->setObjectName(QStringLiteral("FactureavecTVA1"));
    menu->addSeparator();
    QAction *withoutTax = menu->addAction(tr("Facture sans TVA"));
    withoutTax->setObjectName(QStringLiteral("FacturesansTVA1"));
    printButton->setMenu(menu);
    QPushButton *quit = makeButton(QStringLiteral("cxButton4"), tr("Quitter"), listPage);
    for (QWidget *w : {static_cast<QWidget *>(add), static_cast<QWidget *>(remove),
                       static_cast<QWidget *>(printButton), static_cast<QWidget *>(quit)})
        listButtons->addWidget(w);
    listButtons->addStretch(1);
    lv->addLayout(listButtons);

    // One row per invoice: its number, date and summed amount, all copied in by reloadList.
    m_listSet->setMemoryFields({{QStringLiteral("cod_fac"), ColumnType::Text, 7},
                                {QStringLiteral("date_fac"), ColumnType::DateTime, 0},
                                {QStringLiteral("montant"), ColumnType::Double, 0}});
    m_listSet->setDisplayFormat(QStringLiteral("montant"), kMoneyPicture);
    m_listSet->open(QSqlDatabase());
    m_list->setObjectName(QStringLiteral("cxGrid1"));
    m_list->setFilterRowVisible(false);
    // Footers give the count of invoices under the number column and the sum of amounts under
    // Montant.
    m_list->setDataSet(m_listSet,
                       {gridColumn(QStringLiteral("cod_fac"), tr("Code Facture"),
                                   widgets::GridColumn::Footer::Count, QStringLiteral("00")),
                        gridColumn(QStringLiteral("date_fac"), tr("Date Facture")),
                        gridColumn(QStringLiteral("montant"), tr("Montant"),
                                   widgets::GridColumn::Footer::Sum, kMoneyPicture)});
    lv->addWidget(m_list, 1);
    m_tabs->addTab(listPage, tr("        Liste des Factures      "));

    // The entry of a new invoice.
    auto *entryPage = new QWidget(m_tabs);
    entryPage->setObjectName(QStringLiteral("cxTabSheet2"));
    auto *ev = new QVBoxLayout(entryPage);
    auto *head = new QFormLayout;
    m_number->setObjectName(QStringLiteral("cxMaskEdit1"));
    // Two digits, the date separator, four digits.
    m_number->setInputMask(QStringLiteral("99/9999;_"));
    widgets::placeCursorOnClick(m_number);
    m_number->setMaximumWidth(120);
    m_date->setObjectName(QStringLiteral("cxDateEdit1"));
    m_date->setMaximumWidth(160);
    m_debtor->setObjectName(QStringLiteral("cxLookupComboBox1"));
    // Editable with NoInsert: typed text selects from the list but never adds an entry, which
    // saveInvoice relies on when it compares the shown text with the item text.
    m_debtor->setEditable(true);
    m_debtor->setInsertPolicy(QComboBox::NoInsert);
    // Completed in place, so that Enter moves on with what the box shows.
    m_debtor->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_debtor->completer()->setCompletionMode(QCompleter::InlineCompletion);
    m_debtor->setMinimumWidth(360);
    head->addRow(tr("Numero  Facture"), m_number);
    head->addRow(tr("Date  Facture"), m_date);
    head->addRow(tr("Doit"), m_debtor);
    ev->addLayout(head);

    m_lines->setObjectName(QStringLiteral("cxGrid2"));
    widgets::LineColumn vehicle;
    vehicle.field = QStringLiteral("libe_veh");
    vehicle.caption = tr("Libellé véhicule");
    vehicle.kind = widgets::LineColumn::Kind::Choice;
    vehicle.keyField = QStringLiteral("mat_veh");
    vehicle.width = 220;
    // The choices are rebuilt from the vehicle dataset each time the grid asks for them.
    vehicle.choices = [this] { return vehicleChoices(*m_base->vehicule); };
    // Picking a vehicle writes its key to mat_veh and its model, cut to the 30 characters libe_veh
    // holds, to libe_veh; a failing setValue stops the chain and leaves its message in `error`.
    vehicle.choose = [this](data::DataSet *set, const QVariant &key, QString *error) {
        const QString mate = key.toString();
        return set->setValue(QStringLiteral("mat_veh"), mate, error) &&
               set->setValue(QStringLiteral("libe_veh"), modelOf(*m_base->vehicule, mate).left(30),
                             error);
    };
    using Kind = widgets::LineColumn::Kind;
    widgets::LineColumn price = lineColumn("prix_u", tr("Prix unitaire"), Kind::Money);
    // wholeUnits makes the grid round a typed fraction, so the line shows the price saveInvoice
    // will store.
    price.wholeUnits = true;
    widgets::LineColumn total = lineColumn("mont_total", tr("Montant"), Kind::Shown);
    total.footerSum = true;
    // On screen: number, vehicle, quantity, price, days, amount; mat_veh and mont_total are
    // display-only, the number being filled by the vehicle choice.
    m_lines->setDataSet(m_lineSet, {lineColumn("mat_veh", tr("N° véhicule"), Kind::Shown), vehicle,
                                    lineColumn("qtt", tr("Quantité"), Kind::Count), price,
                                    lineColumn("nbr", tr("Nbre des jours"), Kind::Count), total});
    ev->addWidget(m_lines, 1);
    auto *entryButtons = new QHBoxLayout;
    entryButtons->addStretch(1);
    m_save = makeButton(QStringLiteral("cxButton5"), tr("Enregistrer"), entryPage);
    QPushButton *back = makeButton(QStringLiteral("cxButton6"), tr("Annulle"), entryPage);
    entryButtons->addWidget(m_save);
    entryButtons->addWidget(back);
    ev->addLayout(entryButtons);
    m_tabs->addTab(entryPage, tr("               Saisie  Facture                   "));

    // Enter moves from number to date to debtor, and Enter on the debtor starts a new line in the
    // grid.
    new widgets::EnterChain(
        {m_number, m_date, m_debtor}, [this] { m_lines->appendLine(); }, this);

    connect(add, &QPushButton::clicked, this, &InvoiceWindow::newInvoice);
    connect(remove, &QPushButton::clicked, this, &InvoiceWindow::deleteInvoice);
    connect(withTax, &QAction::triggered, this, [this] { print(true); });
    connect(withoutTax, &QAction::triggered, this, [this] { print(false); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &InvoiceWindow::saveInvoice);
    connect(back, &QPushButton::clicked, this, &InvoiceWindow::backToList);
    // Save stays disabled until a line has been posted; setEntering(false) disables it again.
    connect(m_lines, &widgets::LineGrid::linePosted, this, [this] { m_save->setEnabled(true); });
    connect(m_list, &widgets::DataGrid::rowActivated, this, &InvoiceWindow::showDetail);

    // The debtor box is filled first; setEntering(false) then shows the list tab with save
    // disabled, and reloadList fills the list.
    reloadDebtors();
    setEntering(false);
    reloadList();
}

InvoiceWindow::~InvoiceWindow() = default;

void InvoiceWindow::setEntering(bool entering)
{
    // Only one tab is enabled at a time, so the entry is reached only through Nouveau and left
    // only by saving, cancelling or closing.
    m_tabs->setTabEnabled(0, !entering);
    m_tabs->setTabEnabled(1, entering);
    m_tabs->setCurrentIndex(entering ? 1 : 0);
    if (!entering)
        m_save->setEnabled(false);
}

void InvoiceWindow::reloadDebtors()
{
    // The chosen debtor's code survives the reload: it is looked up again by data, and when it is
    // gone or none was chosen the box ends with no selection (-1).
    const QString keep = m_debtor->currentData().toString();
    m_debtor->clear();
    for (const Debtor &d : debtors(*m_base))
        m_debtor->addItem(d.name + QStringLiteral("  ") + d.code, d.code);
    m_debtor->setCurrentIndex(keep.isEmpty() ? -1 : m_debtor->findData(keep));
}

bool InvoiceWindow::chooseDebtor(const QString &code)
{
    // findData gives -1 for an unknown code, which clears the selection and makes this return
    // false.
    m_debtor->setCurrentIndex(m_debtor->findData(code));
    return m_debtor->currentIndex() >= 0;
}

void InvoiceWindow::reloadList()
{
    QList<InvoiceSummary> rows;
    QString error;
    // With the base closed nothing is read and the list ends empty; a failed read is shown and
    // also leaves the list empty.
    if (m_base->isOpen() && !listInvoices(m_base->database(), &rows, &error))
        Prompts::error(this, error);
    const int keep = m_listSet->recNo();
    {
        // All rows are removed and re-appended inside one Batch on m_listSet.
        data::DataSet::Batch batch(m_listSet);
        while (!m_listSet->isEmpty()) {
            m_listSet->first();
            m_listSet->remove();
        }
        for (const InvoiceSummary &s : std::as_const(rows)) {
            m_listSet->append();
            m_listSet->setValue(QStringLiteral("cod_fac"), s.key.code);
            m_listSet->setValue(QStringLiteral("date_fac"), s.key.date);
            m_listSet->setValue(QStringLiteral("montant"), s.amount.toDouble());
            m_listSet->post();
        }
        // The previous record number is clamped to the new row count, e.g. row 5 with 3 invoices
        // left moves to row 2.
        m_listSet->moveTo(qBound(0, keep, m_listSet->recordCount() - 1));
    }
}

InvoiceKey InvoiceWindow::currentInvoice() const
{
    // An empty key (empty code, invalid date) tells the callers below that nothing is selected.
    if (m_listSet->isEmpty() || m_listSet->recNo() < 0)
        return {};
    return {m_listSet->textValue(QStringLiteral("cod_fac")),
            m_listSet->value(QStringLiteral("date_fac")).toDateTime().date()};
}

void InvoiceWindow::newInvoice()
{
    {
        data::DataSet::Batch batch(m_lineSet);
        // A line still being edited is cancelled before the clearing loop, so the new invoice
        // starts with no rows.
        m_lineSet->cancel();
        while (!m_lineSet->isEmpty()) {
            m_lineSet->first();
            m_lineSet->remove();
        }
    }
    // Customers or companies added since the window opened can be invoiced too.
    reloadDebtors();
    setEntering(true);
    m_number->setFocus();
}

bool InvoiceWindow::saveInvoice()
{
    const QString digits = m_number->text().remove(QLatin1Char('/')).trimmed();
    // A complete number such as "07/2025" leaves the six digits "072025" once the separator is
    // removed; anything shorter fails the size test.
    const bool numberOk = m_number->hasAcceptableInput() && digits.size() == 6;
    const QString debtor =
        m_debtor->currentIndex() >= 0 ? m_debtor->currentData().toString() : QString();
    // A debtor named in the box must be the entry it shows, not text typed over it.
    const bool debtorOk = !debtor.isEmpty() &&
                          m_debtor->currentText() == m_debtor->itemText(m_debtor->currentIndex());
    if (!numberOk || !m_date->date().isValid() || !debtorOk) {
        Prompts::current().message(this, tr("Message"),
                                   tr("Saiise le Némero Facture et Date Facture et Doir"),
                                   Prompts::Icon::Error);
        m_number->setFocus();
        return false;
    }
    // A line not yet posted in the grid is dropped, not saved.
    if (m_lineSet->isEditing())
        m_lineSet->cancel();
    QList<InvoiceLine> lines;
    for (int row = 0; row < m_lineSet->recordCount(); ++row) {
        auto get = [&](const char *f) {
            return m_lineSet->valueAt(row, m_lineSet->fieldIndex(QLatin1String(f)));
        };
        InvoiceLine line;
        line.mate = get("mat_veh").toString();
        line.quantity = get("qtt").toLongLong();
        line.unitPrice = core::Money::fromDouble(get("prix_u").toDouble());
        line.days = get("nbr").toLongLong();
        // A line left with nothing in it is no line of the invoice.
        if (line.mate.isEmpty() && get("prix_u").isNull() && get("nbr").isNull() &&
            get("qtt").isNull())
            continue;
        lines << line;
    }
    // The words limit is checked on the lines before the database is read, so a total beyond it
    // never reaches a transaction.
    QString error = billing::wordsRefusal(lines);
    if (!error.isEmpty()) {
        Prompts::current().message(this, tr("Message"), error, Prompts::Icon::Error);
        return false;
    }
    // An invoice typed with Arabic-Indic digits is the same invoice as with 0-9.
    const InvoiceKey key{core::toWesternDigits(m_number->text()), m_date->date()};
    QStringList stored;
    // This read only decides which question to ask; billing::saveInvoice reads the debtors again
    // inside its transaction.
    if (!invoiceDebtors(m_base->database(), key, &stored, &error)) {
        Prompts::error(this, error);
        return false;
    }
    const InvoiceClash clash = invoiceClash(stored, debtor);
    if (clash == InvoiceClash::OtherDebtor) {
        // `stored` is sorted and holds each debtor once, so when our debtor is first the other one
        // is at index 1, e.g. {"P\3", "S\1"} with debtor "P\3" names "S\1".
        const QString other = stored.value(stored.first() == debtor ? 1 : 0);
        Prompts::current().message(this, tr("Message"), invoiceClashMessage(clash, key, other),
                                   Prompts::Icon::Warning);
        m_number->setFocus();
        return false;
    }
    // Adding to the debtor's existing invoice needs a Yes; No leaves the entry tab open with its
    // lines.
    if (clash == InvoiceClash::SameDebtor &&
        !Prompts::current().ask(this, tr("Message"), invoiceClashMessage(clash, key, QString()),
                                Prompts::Buttons::YesNo, Prompts::Icon::Question))
        return false;
    // addToExisting is true only after that Yes, so the check inside the transaction refuses a
    // same-debtor clash that was not asked about.
    if (!billing::saveInvoice(m_base, key, debtor, lines, &error,
                              clash == InvoiceClash::SameDebtor)) {
        Prompts::error(this, error);
        return false;
    }
    // On success the entry tab closes and the list is reloaded with the new or enlarged invoice.
    backToList();
    return true;
}

void InvoiceWindow::backToList()
{
    if (m_lineSet->isEditing())
        m_lineSet->cancel();
    setEntering(false);
    reloadList();
}

void InvoiceWindow::deleteInvoice()
{
    const InvoiceKey key = currentInvoice();
    // A selection counts as missing only when both code and date are missing.
    if (key.code.isEmpty() && !key.date.isValid())
        return;
    if (!Prompts::current().ask(this, tr("Attention "), tr("Voulez vous cette supprimer facture"),
                                Prompts::Buttons::OkCancel, Prompts::Icon::Warning))
        return;
    QString error;
    if (!billing::deleteInvoice(m_base, key, &error))
        Prompts::error(this, error);
    // The list is reloaded even after a failed delete, so it shows what the table holds.
    reloadList();
}

void InvoiceWindow::print(bool withTax)
{
    const InvoiceKey key = currentInvoice();
    if (key.code.isEmpty() && !key.date.isValid())
        return;
    InvoicePrint p;
    QString error;
    if (!prepareInvoicePrint(m_base, key, withTax, widgets::shellLanguage(), &p, &error)) {
        Prompts::error(this, error);
        return;
    }
    // hiddenPage 1 or 2 hides that page of Facture.fr3; 0 prints every page.
    const reports::Variant variant =
        p.hiddenPage ? reports::Variant::hidePage(p.hiddenPage) : reports::Variant::none();
    widgets::printDocument(this, QStringLiteral("Facture.fr3"), variant,
                           {&p.facte, &p.fcllient, &p.socite});
}

void InvoiceWindow::showDetail()
{
    const InvoiceKey key = currentInvoice();
    if (key.code.isEmpty() && !key.date.isValid())
        return;
    InvoiceDetailWindow detail(m_base, key, this);
    // Modal: the list waits until the detail dialog is closed.
    detail.exec();
}

void InvoiceWindow::done(int result)
{
    // Every way out of the dialog, Quitter through reject included, passes here: a pending line
    // edit is cancelled and the shell's home view is shown before the dialog closes.
    if (m_lineSet->isEditing())
        m_lineSet->cancel();
    widgets::shellShowHome();
    QDialog::done(result);
}

InvoiceDetailWindow::InvoiceDetailWindow(data::Base *base, const InvoiceKey &key, QWidget *parent)
    : QDialog(parent)
    , m_rows(new data::DataSet(QStringLiteral("Query1"), this))
    , m_grid(new widgets::DataGrid(this))
    , m_name(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TFdeta_fact"));
    setWindowTitle(tr("Détail de Facture"));
    resize(860, 480);
    auto *v = new QVBoxLayout(this);
    auto *head = new QFormLayout;
    auto *number = new QLineEdit(key.code, this);
    number->setObjectName(QStringLiteral("cxTextEdit1"));
    // The date is shown as dd/MM/yyyy through the default QLocale.
    auto *date = new QLineEdit(QLocale().toString(key.date, QStringLiteral("dd/MM/yyyy")), this);
    date->setObjectName(QStringLiteral("cxTextEdit2"));
    m_name->setObjectName(QStringLiteral("cxTextEdit3"));
    for (QLineEdit *e : {number, date, m_name})
        e->setReadOnly(true);
    head->addRow(tr("Numero  Facture"), number);
    head->addRow(tr("Date  Facture"), date);
    head->addRow(tr("Doit"), m_name);
    v->addLayout(head);

    // The stored columns the grid shows, plus `mode` for the vehicle model taken from the print
    // data.
    m_rows->setMemoryFields({{QStringLiteral("mate"), ColumnType::Text, 15},
                             {QStringLiteral("mode"), ColumnType::Text, 50},
                             {QStringLiteral("qtt"), ColumnType::Long, 0},
                             {QStringLiteral("PU"), ColumnType::Double, 0},
                             {QStringLiteral("jeur"), ColumnType::Long, 0},
                             {QStringLiteral("total"), ColumnType::Double, 0}});
    m_rows->setDisplayFormat(QStringLiteral("qtt"), QStringLiteral("00"));
    m_rows->setDisplayFormat(QStringLiteral("jeur"), QStringLiteral("00"));
    m_rows->setDisplayFormat(QStringLiteral("PU"), kMoneyPicture);
    m_rows->setDisplayFormat(QStringLiteral("total"), kMoneyPicture);
    m_rows->open(QSqlDatabase());

    // The same reading as the print, without tax, so the two cannot disagree.
    InvoicePrint p;
    QString error;
    // On failure the error is shown and the dialog still opens, with whatever rows were read
    // before the failing query.
    if (!prepareInvoicePrint(base, key, false, QStringLiteral("FR"), &p, &error))
        Prompts::error(this, error);
    const reports::MemoryDataSet &lines = p.facte;
    for (int r = 0; r < lines.rowCount(); ++r) {
        m_rows->append();
        // Stored columns are copied by name; the model goes from the print's lib_veh column into
        // `mode`.
        for (const char *f : {"mate", "qtt", "PU", "jeur", "total"})
            m_rows->setValue(QLatin1String(f), lines.value(r, lines.columnIndex(QLatin1String(f))));
        m_rows->setValue(QStringLiteral("mode"),
                         lines.value(r, lines.columnIndex(QStringLiteral("lib_veh"))));
        m_rows->post();
    }
    m_rows->first();
    // A company name is used when exactly one company row was found, else a customer's "nom
    // prenom", trimmed so an empty first name leaves no trailing space; with neither, the field
    // stays empty.
    if (p.socite.rowCount() == 1)
        m_name->setText(
            p.socite.value(0, p.socite.columnIndex(QStringLiteral("nom_soc"))).toString());
    else if (p.fcllient.rowCount() == 1)
        m_name->setText(
            (p.fcllient.value(0, p.fcllient.columnIndex(QStringLiteral("nom"))).toString() +
             QLatin1Char(' ') +
             p.fcllient.value(0, p.fcllient.columnIndex(QStringLiteral("prenom"))).toString())
                .trimmed());

    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setFilterRowVisible(false);
    using widgets::GridColumn;
    m_grid->setDataSet(m_rows, {gridColumn(QStringLiteral("mate"), tr("N° véhicule")),
                                gridColumn(QStringLiteral("mode"), tr("Libellé véhicule")),
                                gridColumn(QStringLiteral("qtt"), tr("Quantité")),
                                gridColumn(QStringLiteral("PU"), tr("Prix unitaire")),
                                gridColumn(QStringLiteral("jeur"), tr("Nbre des jours")),
                                gridColumn(QStringLiteral("total"), tr("Montant"),
                                           GridColumn::Footer::Sum, kMoneyPicture)});
    v->addWidget(m_grid, 1);
}

// The name as shown in the read-only field, empty when neither lookup found exactly one row.
QString InvoiceDetailWindow::debtorName() const
{
    return m_name->text();
}

} // namespace billing
