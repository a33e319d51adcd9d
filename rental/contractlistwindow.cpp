/*
 * Lists the contracts of one holder by filtering the shared contract data set of that side for as
 * long as the window lives. The constructor saves the set's current filter, applies a filter on
 * the holder column, and liftRestriction puts the saved filter back once, whether the dialog ends
 * through done or is destroyed without it. Deleting goes through deleteContract on the grid's
 * current record, and printing hands the same filtered set, plus a one-row customer set, to the
 * report template.
 */
#include "contractlistwindow.h"

#include "road.h"

#include "data/base.h"
#include "data/filterexpression.h"
#include "data/reportadapter.h"
#include "ui/prompts.h"
#include "widgets/datagrid.h"
#include "widgets/printdocument.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace rental {

ContractListWindow::ContractListWindow(data::Base *base, Side side, const QString &customerCode,
                                       QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_side(side)
    , m_code(customerCode)
    , m_grid(new widgets::DataGrid(this))
{
    const bool company = side == Side::Company;
    setObjectName(company ? QStringLiteral("TForm17") : QStringLiteral("TForm16"));
    setWindowTitle(company ? tr("Liste contrat  d'entreprise")
                           : tr("Liste des Contrats un client"));

    // The set is shared with other windows, so its filter and filtered state are kept here to be
    // restored on close rather than replaced.
    data::DataSet *set = contractSet(base, side);
    m_previousFilter = set->filter();
    m_previousFiltered = set->isFiltered();
    // data::quoteLiteral quotes the code, so the filter compares the holder column to it as a
    // literal.
    set->setFilter(holderColumn(side) + QStringLiteral(" = ") + data::quoteLiteral(customerCode));
    set->setFiltered(true);
    set->first();
    // Set only once the filter is in place, so liftRestriction undoes nothing that was never
    // applied.
    m_restricted = true;

    using widgets::GridColumn;
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    // The footer of the amount column is a Sum and that of the contract number a Count, each with
    // the format text given last.
    m_grid->setDataSet(set,
                       {{QStringLiteral("Tot_loc"), tr("Montant"), GridColumn::Footer::Sum,
                         QStringLiteral("0.00")},
                        {QStringLiteral("jou_fin"), tr("Date fin reservation")},
                        {QStringLiteral("jou_deb"), tr("Date début reservation")},
                        {QStringLiteral("mate"), tr("N° vehicule")},
                        {QStringLiteral("cod_cont"), tr("N° contrat"), GridColumn::Footer::Count,
                         company ? QStringLiteral("00") : QStringLiteral(" 00")}});

    auto button = [this](const QString &name, const QString &text, const QString &icon) {
        auto *b = new QPushButton(QIcon::fromTheme(icon), text, this);
        b->setObjectName(name);
        // Off, so these buttons do not become the dialog's default and Enter does not click them.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *remove = button(QStringLiteral("BtSupprimer"), tr("Supprimer contrat"),
                                 QStringLiteral("edit-delete"));
    QPushButton *print = button(QStringLiteral("BtImprimer"), tr("Imprimer Liste "),
                                QStringLiteral("document-print"));
    QPushButton *leave =
        button(QStringLiteral("BtQuitter"), tr("Quitter"), QStringLiteral("application-exit"));
    connect(remove, &QPushButton::clicked, this, &ContractListWindow::removeContract);
    connect(print, &QPushButton::clicked, this, &ContractListWindow::printList);
    // Quitter rejects, which goes through done and so lifts the filter.
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    auto *bar = new QHBoxLayout;
    bar->addWidget(remove);
    bar->addWidget(print);
    bar->addStretch(1);
    bar->addWidget(leave);
    auto *v = new QVBoxLayout(this);
    v->addWidget(m_grid, 1);
    v->addLayout(bar);
    resize(820, 460);
}

ContractListWindow::~ContractListWindow()
{
    // Covers a window destroyed without done; the m_restricted guard makes a second call do
    // nothing.
    liftRestriction();
}

void ContractListWindow::done(int result)
{
    // Restores the shared set before the dialog closes, so whoever opened it finds the earlier
    // filter again.
    liftRestriction();
    QDialog::done(result);
}

void ContractListWindow::liftRestriction()
{
    if (!m_restricted)
        return;
    m_restricted = false;
    data::DataSet *set = contractSet(m_base, m_side);
    set->setFilter(m_previousFilter);
    set->setFiltered(m_previousFiltered);
}

void ContractListWindow::removeContract()
{
    data::DataSet *set = contractSet(m_base, m_side);
    if (set->isEmpty())
        return;
    const QString question = m_side == Side::Company ? tr(" Vooulez vous supprimer contrat")
                                                     : tr(" Voulez vous supprimer contrat");
    if (!ui::Prompts::current().ask(this, QString(), question, ui::Prompts::Buttons::OkCancel,
                                    ui::Prompts::Icon::Question))
        return;
    // The contract under the grid's cursor is deleted by its row id, not by its number.
    const DeleteOutcome out = deleteContract(m_base, m_side, set->rowIdAt(set->recNo()));
    if (!out.error.isEmpty())
        ui::Prompts::error(this, out.error);
}

void ContractListWindow::printList()
{
    // The customer as the template reads it: name, first name and address, also for a company,
    // and whether it is one (the heading says "Entreprise" rather than "Client").
    reports::MemoryDataSet customer(QStringLiteral("client"),
                                    {QStringLiteral("cod_cli"), QStringLiteral("nom"),
                                     QStringLiteral("prenom"), QStringLiteral("adre"),
                                     QStringLiteral("societe")});
    QSqlQuery q(m_base->database());
    // The company query selects an empty first name, so both queries fill the same four columns in
    // the same order.
    q.prepare(
        m_side == Side::Company
            ? QStringLiteral("SELECT cod_soc, nom_soc, '', adr_soc FROM Societe "
                             "WHERE cod_soc = :c")
            : QStringLiteral("SELECT cod_cli, nom, prenom, adre FROM client WHERE cod_cli = :c"));
    q.bindValue(QStringLiteral(":c"), m_code);
    // With no matching holder the customer set stays empty and the template gets no name or
    // address row.
    if (q.exec() && q.next())
        customer.addRow({q.value(0), q.value(1), q.value(2), q.value(3), m_side == Side::Company});
    // Wraps the still-filtered contract set, so the printed list holds the same rows as the grid.
    const data::DataSetReport contracts(QStringLiteral("contrat_cli1"),
                                        contractSet(m_base, m_side));
    widgets::printDocument(this, QStringLiteral("liste_contra_client.fr3"), {},
                           {&contracts, &customer});
}

} // namespace rental
