/*
 * Runs the contract search window of one side. The list is the joined query of road.h, loaded into
 * a data set and shown by a DataGrid, with open contracts tinted. Whenever the current or shown
 * row changes, showDetail refills the read-only boxes from that row and looks up the driver in
 * Chauffeur. Each command works on the row the grid highlights and hands the work to the rental
 * functions: return, delete, change, reprint, new contract and invoice. Afterwards reload runs the
 * query again and finds the contract again by its number.
 */
#include "searchwindow.h"

#include "contractmoney.h"
#include "refusal.h"
#include "returndialog.h"
#include "road.h"

#include "core/numbers.h"
#include "data/base.h"
#include "ui/prompts.h"
#include "widgets/datagrid.h"
#include "widgets/shell.h"
#include "widgets/windowhost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace rental {

namespace {

const char *const kDinar = "  \u062f\u062c"; // "  دج" after the amounts, in both languages

// Asks for the customer's code and names and the vehicle's mate and mode, with no extra condition.
// Every contract whose customer and vehicle still exist is therefore listed, ordered by the
// contract number of the side's own table.
JoinedQuery searchQuery(Side side)
{
    const bool company = side == Side::Company;
    return joinedContracts(side,
                           company ? QStringList{QStringLiteral("cod_soc"),
                                                 QStringLiteral("nom_soc"), QStringLiteral("RC")}
                                   : QStringList{QStringLiteral("cod_cli"), QStringLiteral("nom"),
                                                 QStringLiteral("prenom")},
                           {QStringLiteral("mate"), QStringLiteral("mode")}, QString(),
                           contractTable(side) + QStringLiteral(".cod_cont"));
}

} // namespace

QColor openContractColour()
{
    return QColor(255, 128, 0);
}

// Gives the very SQL the window loads, so a list measured outside the window matches the one it
// shows.
QString ContractSearchWindow::listQuery(Side side)
{
    return searchQuery(side).sql;
}

ContractSearchWindow::ContractSearchWindow(data::Base *base, Side side, QWidget *parent)
    : QWidget(parent)
    , m_base(base)
    , m_side(side)
    , m_rows(new data::DataSet(QStringLiteral("Contrats"), this))
    , m_grid(new widgets::DataGrid(this))
{
    const bool company = side == Side::Company;
    setObjectName(company ? QStringLiteral("TForm11") : QStringLiteral("TForm7"));
    setWindowTitle(company ? tr("Recherche Contrat Entreprise")
                           : tr("Recherche Contrat de Clients"));
    setAttribute(Qt::WA_StyledBackground);

    // The field names of this query are the names that the grid columns and detail boxes below
    // look up, such as "vehicule.mate", "client.cod_cli" and "contrat_soc.cod_soc". A column
    // renamed in joinedContracts must be renamed here as well.
    const JoinedQuery q = searchQuery(side);
    m_rows->setMemoryFields(q.columns);
    m_rows->setQuery(q.sql);

    auto *heading = new QLabel(company ? tr("Recherche les Contrats\nd'entreprises")
                                       : tr("Recherche les\nContrats des clients"),
                               this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    heading->setFont(big);

    using widgets::GridColumn;
    // The Count footer puts the number of listed rows under the contract number column, with "Nbr"
    // as its caption.
    GridColumn number{QStringLiteral("cod_cont"), company ? tr("N° Contrat") : tr("N° contrat"),
                      GridColumn::Footer::Count, QStringLiteral("00"),
                      company ? tr("Nbr  : ") : tr("Nbr :  ")};
    QList<GridColumn> columns{number};
    if (company)
        columns << GridColumn{QStringLiteral("vehicule.mate"), tr("N° Vehicule")}
                << GridColumn{QStringLiteral("contrat_soc.cod_soc"), tr("N° Entreprise")}
                << GridColumn{QStringLiteral("nom_soc"), tr("Entreprise"), {}, {}, {}, 220}
                << GridColumn{QStringLiteral("jou_fin"), tr("Date fin location")}
                << GridColumn{QStringLiteral("jou_deb"), tr("Date début location")}
                << GridColumn{QStringLiteral("joure"), tr("Nbr de jour")};
    else
        columns << GridColumn{QStringLiteral("vehicule.mate"), tr("N° véhicule")}
                << GridColumn{QStringLiteral("client.cod_cli"), tr("N° client")}
                << GridColumn{QStringLiteral("nom"), tr("Nom"), {}, {}, {}, 170}
                << GridColumn{QStringLiteral("prenom"), tr("Prénom"), {}, {}, {}, 150}
                << GridColumn{QStringLiteral("lie_deb"), tr("Lieu de départ"), {}, {}, {}, 140}
                << GridColumn{QStringLiteral("joure"), tr("Nbr de Jour")};
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setDataSet(m_rows, columns);
    // The colour is worked out per position from the stored arrival mileage, so a contract loses
    // its orange once a return writes a nonzero kelo_arr and the list is reloaded. An invalid
    // QColor leaves the row's usual background.
    m_grid->setRowColor([this](int pos) {
        return isOpenContract(m_rows->valueAt(pos, QStringLiteral("kelo_arr")))
                   ? openContractColour()
                   : QColor();
    });
    m_grid->view()->verticalHeader()->setDefaultSectionSize(25);
    m_grid->view()->verticalHeader()->setVisible(true); // the row indicator
    m_grid->view()->horizontalHeader()->setMinimumHeight(30);
    m_grid->view()->setToolTip(
        tr("Double-cliquez sur un contrat pour enregistrer le retour du véhicule."));

    // The picked contract.
    auto *detail = new QGroupBox(this);
    detail->setObjectName(QStringLiteral("GroupDetail"));
    // The form layout is parented to the group here because addDetail reaches it only through
    // panel->layout(). A group built without it would hand addDetail no layout to add rows to.
    new QFormLayout(detail);
    if (company) {
        // Each box is named "dt_" plus its field, and showDetail takes the field back from that
        // name. The string given here is therefore both the box's objectName, used by shown(), and
        // the column it displays.
        addDetail(detail, QStringLiteral("cod_cont"), tr("N° contrat"));
        addDetail(detail, QStringLiteral("dat_con"), tr("Date contrat"));
        addDetail(detail, QStringLiteral("vehicule.mate"), tr("N° vehicule"));
        addDetail(detail, QStringLiteral("mode"), tr("Libelle vehicule"));
        addDetail(detail, QStringLiteral("contrat_soc.cod_soc"), tr("N° entreprise"));
        addDetail(detail, QStringLiteral("RC"), tr("Entreprise"));
        addDetail(detail, QStringLiteral("lie_deb"), tr("Lieu de départ"));
        addDetail(detail, QStringLiteral("jou_deb"), tr("Date départ"));
        addDetail(detail, QStringLiteral("heu_deb"), tr("Heure départ"));
        addDetail(detail, QStringLiteral("lie_fin"), tr("lieu d'arrivée"));
        addDetail(detail, QStringLiteral("jou_fin"), tr("Jour d'arrivée"));
        addDetail(detail, QStringLiteral("heu_fin"), tr("Heure d'arrivée"));
        // The company panel shows Tot_loc twice: here as "dt_Tot_loc", and again in the total
        // group, where it is renamed "dt_total".
        addDetail(detail, QStringLiteral("Tot_loc"), tr("Montant de location"),
                  QStringLiteral("0.00"));
    } else {
        addDetail(detail, QStringLiteral("cod_cont"), tr("N° contrat"));
        addDetail(detail, QStringLiteral("dat_con"), tr("Date contrat"));
        addDetail(detail, QStringLiteral("client.cod_cli"), tr("N° Client"));
        addDetail(detail, QStringLiteral("nom"), tr("Nom"));
        addDetail(detail, QStringLiteral("prenom"), tr("Prénom"));
        addDetail(detail, QStringLiteral("vehicule.mate"), tr("N° véhicule"));
        addDetail(detail, QStringLiteral("mode"), tr("Libellé vehicule"));
        addDetail(detail, QStringLiteral("mon_loc"), tr("Montant Location"),
                  QStringLiteral("0.00"));
        addDetail(detail, QStringLiteral("jou_deb"), tr("Jour départ"));
        addDetail(detail, QStringLiteral("heu_deb"), tr("Heure départ"));
        addDetail(detail, QStringLiteral("lie_deb"), tr("Lieu départ"));
        addDetail(detail, QStringLiteral("jou_fin"), tr("Jour d'arrivée"));
        addDetail(detail, QStringLiteral("heu_fin"), tr("Heure d'arrivée"));
        addDetail(detail, QStringLiteral("lie_fin"), tr("Lieu d'arrivée"));
    }
    auto *driver =
        new QGroupBox(company ? tr("Information du chauffeur") : tr("Information Chauffeur"), this);
    driver->setObjectName(QStringLiteral("GroupChauffeur"));
    auto *driverForm = new QFormLayout(driver);
    // The driver boxes are filled by position. showDetail selects the Chauffeur columns in this
    // same order and writes value i into m_driver[i], so these fields, their captions and that
    // query must stay aligned. They are kept out of m_detail, so the row loop in showDetail does
    // not touch them.
    const QStringList driverFields{QStringLiteral("nom_che"), QStringLiteral("pre_che"),
                                   QStringLiteral("adr"), QStringLiteral("num_per_che"),
                                   QStringLiteral("dat_per_che")};
    const QStringList driverCaptions =
        company ? QStringList{tr("Nom Chauffeur"), tr("Prénom chauffeur"), tr("Adresse"),
                              tr("N° permis conduire"), tr("Date de sortie")}
                : QStringList{tr("Nom"), tr("Prénom"), tr("Adresse"), tr("N° permis conduire"),
                              tr("Date delivré par")};
    for (int i = 0; i < driverFields.size(); ++i) {
        auto *e = new QLineEdit(driver);
        e->setObjectName(QStringLiteral("dt_") + driverFields.at(i));
        e->setReadOnly(true);
        driverForm->addRow(driverCaptions.at(i), e);
        m_driver << e;
    }
    auto *total = new QGroupBox(this);
    total->setObjectName(QStringLiteral("GroupTotal"));
    new QFormLayout(total);
    addDetail(total, QStringLiteral("Tot_loc"), company ? tr("Montant Total") : tr("Montant total"),
              QStringLiteral("0.00"));
    // m_detail.last() is the Tot_loc box just added. The name "dt_total" sets it apart from the
    // company's "dt_Tot_loc" box, and showDetail checks this name both to map the box back to
    // Tot_loc and to add the currency.
    m_detail.last().first->setObjectName(QStringLiteral("dt_total"));
    QFont strong = m_detail.last().first->font();
    strong.setBold(true);
    m_detail.last().first->setFont(strong);

    // Commands.
    auto button = [this](const QString &name, const QString &text, const QString &icon) {
        auto *b = new QPushButton(QIcon::fromTheme(icon), text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *remove =
        button(QStringLiteral("BtSupprimer"), tr("Supprimer"), QStringLiteral("edit-delete"));
    QPushButton *changeButton =
        button(QStringLiteral("BtModifier"), tr("Modifier"), QStringLiteral("document-edit"));
    auto *print = new QToolButton(this);
    print->setObjectName(QStringLiteral("BtContrat"));
    print->setText(tr("Contrat"));
    print->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    print->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With InstantPopup a click opens the menu at once, and printing happens only through one of
    // the two actions, which choose with or without the driver.
    print->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(print);
    QAction *without = menu->addAction(tr("Contrat sans Chauffeur"));
    without->setObjectName(QStringLiteral("ContratSansChauffeur"));
    QAction *with = menu->addAction(tr("Contrat avec Chauffeur"));
    with->setObjectName(QStringLiteral("ContratAvecChauffeur"));
    print->setMenu(menu);
    QPushButton *start = button(QStringLiteral("BtExploitation"), tr("Contrat d'exploitation"),
                                QStringLiteral("document-new"));
    QPushButton *leave =
        button(QStringLiteral("BtQuitter"), tr("Quitter"), QStringLiteral("application-exit"));
    connect(remove, &QPushButton::clicked, this, &ContractSearchWindow::removeContract);
    connect(changeButton, &QPushButton::clicked, this, &ContractSearchWindow::change);
    connect(without, &QAction::triggered, this, [this] { reprint(false); });
    connect(with, &QAction::triggered, this, [this] { reprint(true); });
    connect(start, &QPushButton::clicked, this, &ContractSearchWindow::startFromContract);
    QPushButton *invoiceButton =
        button(QStringLiteral("BtFacture"), tr("Facture"), QStringLiteral("document-save"));
    connect(invoiceButton, &QPushButton::clicked, this, &ContractSearchWindow::invoice);
    connect(leave, &QPushButton::clicked, this, &ContractSearchWindow::quit);
    // A double click opens the return. The next three connections refresh the panel when the
    // grid's shown rows change, when the current record moves and when the data set is reset by
    // reopening.
    connect(m_grid, &widgets::DataGrid::rowActivated, this, &ContractSearchWindow::openReturn);
    connect(m_grid, &widgets::DataGrid::shownRowsChanged, this, &ContractSearchWindow::showDetail);
    connect(m_rows, &data::DataSet::currentChanged, this, &ContractSearchWindow::showDetail);
    connect(m_rows, &data::DataSet::reset, this, &ContractSearchWindow::showDetail);

    auto *bar = new QHBoxLayout;
    bar->addWidget(remove);
    bar->addWidget(changeButton);
    bar->addWidget(print);
    bar->addWidget(start);
    bar->addWidget(invoiceButton);
    bar->addStretch(1);
    bar->addWidget(leave);
    auto *side_ = new QVBoxLayout;
    side_->addWidget(detail);
    side_->addWidget(driver);
    side_->addWidget(total);
    side_->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(m_grid, 3);
    body->addLayout(side_, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(body, 1);
    v->addLayout(bar);

    // Loaded last because showDetail writes into every box of m_detail and m_driver, and all of
    // them must exist first.
    reload();
}

void ContractSearchWindow::addDetail(QWidget *panel, const QString &field, const QString &caption,
                                     const QString &format)
{
    auto *e = new QLineEdit(panel);
    e->setObjectName(QStringLiteral("dt_") + field);
    e->setReadOnly(true);
    static_cast<QFormLayout *>(panel->layout())->addRow(caption, e);
    m_detail.append({e, format});
}

QString ContractSearchWindow::shown(const QString &name) const
{
    auto *e = findChild<QLineEdit *>(name);
    return e ? e->text() : QString();
}

// The query is opened only when a base is given and open. A failed open shows the engine's text
// but still goes on to the selection and the panel. A given number is looked up in cod_cont, and
// both the data set's record and the grid's selection move to it. A number no longer listed, such
// as a deleted contract's, leaves the selection as the reopen set it.
void ContractSearchWindow::reload(const QString &select)
{
    QString error;
    if (m_base && m_base->isOpen() && !m_rows->open(m_base->database(), &error))
        ui::Prompts::error(this, error);
    if (!select.isEmpty()) {
        const int pos = m_rows->find(QStringLiteral("cod_cont"), select);
        if (pos >= 0) {
            m_rows->moveTo(pos);
            m_grid->selectPosition(pos);
        }
    }
    showDetail();
}

// Reads the data set's current record only while the grid highlights a row. With none highlighted
// it gives an empty string, so a command never acts on a contract the user cannot see.
QString ContractSearchWindow::current(const QString &field) const
{
    return m_grid->actedPosition() < 0 ? QString() : m_rows->value(field).toString();
}

void ContractSearchWindow::showDetail()
{
    // The panel shows the row the list shows highlighted, or nothing.
    const bool any = m_grid->actedPosition() >= 0;
    // The field comes from the box's name: "dt_total" maps to Tot_loc, and any other box drops its
    // "dt_" prefix. For example, "dt_vehicule.mate" gives "vehicule.mate".
    for (const auto &d : std::as_const(m_detail)) {
        const QString field = d.first->objectName() == QLatin1String("dt_total")
                                  ? QStringLiteral("Tot_loc")
                                  : d.first->objectName().mid(3);
        const bool total = d.first->objectName() == QLatin1String("dt_total");
        QString text;
        if (any) {
            const int f = m_rows->fieldIndex(field);
            const QVariant v = m_rows->value(f);
            // A box without a format shows the data set's display text. A box with a format such
            // as "0.00" is formatted as a number in the current locale, and a null amount leaves
            // the box empty rather than showing zero.
            if (d.second.isEmpty())
                text = m_rows->displayText(f);
            else if (!v.isNull())
                text = core::formatNumber(v.toDouble(), d.second, QLocale());
            // The currency follows the amount in French too, not only in Arabic: the mark
            // keeps a left-to-right line when the only strong letters are Arabic.
            if (total && !text.isEmpty())
                text = (layoutDirection() == Qt::LeftToRight ? QString(QChar(0x200E)) : QString()) +
                       text + QString::fromUtf8(kDinar);
        }
        // With no highlighted row every box gets empty text, so the panel never keeps showing the
        // previous contract.
        d.first->setText(text);
    }
    // Cleared before the lookup, so a contract without a driver code, a missing Chauffeur row or a
    // failed query all leave the driver boxes empty.
    for (QLineEdit *e : std::as_const(m_driver))
        e->clear();
    const QString code = current(QStringLiteral("Cod_che"));
    if (!any || code.isEmpty() || !m_base || !m_base->isOpen())
        return;
    // The driver code is bound as a parameter, and only the first matching Chauffeur row is read.
    QSqlQuery q(m_base->database());
    q.prepare(QStringLiteral("SELECT nom_che, pre_che, adr, num_per_che, dat_per_che "
                             "FROM Chauffeur WHERE cod_che = :p"));
    q.bindValue(QStringLiteral(":p"), code);
    if (q.exec() && q.next())
        for (int i = 0; i < m_driver.size(); ++i)
            m_driver.at(i)->setText(q.value(i).toString());
}

// Positions outside the list are ignored. Moving the current record first makes the values below
// those of the double-clicked row.
void ContractSearchWindow::openReturn(int pos)
{
    if (pos < 0 || pos >= m_rows->recordCount())
        return;
    m_rows->moveTo(pos);
    // The stored mileages, fuel and late amount go to the dialog as raw values, so an empty stored
    // arrival reaches it unchanged.
    ReturnStart start;
    start.number = m_rows->value(QStringLiteral("cod_cont")).toString();
    start.departure = m_rows->value(QStringLiteral("kelo_dem"));
    start.arrival = m_rows->value(QStringLiteral("kelo_arr"));
    start.fuel = m_rows->value(QStringLiteral("qtt_gaz"));
    start.late = m_rows->value(QStringLiteral("mont_rota"));
    ReturnDialog dialog(m_base, m_side, start, this);
    dialog.exec();
    // Runs whatever the dialog's result. It selects the number the dialog ends with, which can
    // differ from the picked one because the number is typed in the dialog.
    reload(dialog.number());
}

void ContractSearchWindow::removeContract()
{
    const bool company = m_side == Side::Company;
    if (m_grid->actedPosition() < 0) {
        ui::Prompts::current().message(this, QString(),
                                       company
                                           ? tr("Il n'ya pas d'enregistrement pour la suppression")
                                           : tr("Pas de enregistrement pour la suppression"),
                                       ui::Prompts::Icon::Information);
        return;
    }
    // The question names the contract it deletes.
    const QString what =
        QStringLiteral("%1 — %2 — %3")
            .arg(current(QStringLiteral("cod_cont")), current(QStringLiteral("vehicule.mate")),
                 m_rows->displayText(m_rows->fieldIndex(company ? QStringLiteral("nom_soc")
                                                                : QStringLiteral("nom"))));
    // Cancel leaves the file and the list untouched.
    if (!ui::Prompts::current().ask(
            this, QString(), tr("Voulez vous cette supprimer contrat") + QLatin1Char('\n') + what,
            ui::Prompts::Buttons::OkCancel, ui::Prompts::Icon::Warning))
        return;
    // Uses the row id of the data set's current record, and deleteContract itself decides whether
    // the vehicle is freed. Only an error text is shown: a row already gone comes back not deleted
    // with no error and passes silently. The reload then runs either way, so the list matches the
    // file.
    const DeleteOutcome out = deleteContract(m_base, m_side, m_rows->rowIdAt(m_rows->recNo()));
    if (!out.error.isEmpty())
        ui::Prompts::error(this, out.error);
    reload();
    m_grid->view()->setFocus();
}

void ContractSearchWindow::change()
{
    if (m_grid->actedPosition() < 0) {
        ui::Prompts::current().message(
            this, QString(),
            m_side == Side::Company
                ? tr("Na pas dun contrat enregistré des informations afin de changer")
                : tr("N'a pas d'un contrat enregistré des informations afin de changer"),
            ui::Prompts::Icon::Information);
        return;
    }
    // Passes the contract number, not the row, so changeStoredContract reads the stored contract
    // itself.
    changeStoredContract(m_base, m_side, current(QStringLiteral("cod_cont")), this);
}

void ContractSearchWindow::reprint(bool withDriver)
{
    if (m_grid->actedPosition() < 0) {
        ui::Prompts::current().message(this, QString(),
                                       m_side == Side::Company
                                           ? tr("Vous devez réserver contrat avant d'imprimer")
                                           : tr("Il n'existe pas de contrat pour l'impression"),
                                       ui::Prompts::Icon::Information);
        // Focus goes back to the grid so the user can pick a contract right away.
        m_grid->view()->setFocus();
        return;
    }
    printStoredContract(m_base, m_side, current(QStringLiteral("cod_cont")), withDriver, this);
}

void ContractSearchWindow::startFromContract()
{
    if (m_grid->actedPosition() < 0) {
        ui::Prompts::current().message(
            this, QString(),
            tr("Non enregistré un contrat pour l'exploitation de ses informations"),
            ui::Prompts::Icon::Information);
        return;
    }
    // The customer column carries its table's name because the code exists in both the contract
    // and the customer table. The private side reads client.cod_cli, the company side
    // contrat_soc.cod_soc.
    const QString customer = current(m_side == Side::Company ? QStringLiteral("contrat_soc.cod_soc")
                                                             : QStringLiteral("client.cod_cli"));
    // The new contract is opened only when confirmRefusedCustomer returns true for that customer.
    if (confirmRefusedCustomer(m_base, m_side, customer, this))
        openNewContract(m_base, m_side, customer, this, true);
}

void ContractSearchWindow::quit()
{
    // The shell goes back home and arms its timer first. The window is then removed from its host
    // when it is embedded, as the search tiles create it, and closed otherwise.
    widgets::shellShowHome();
    widgets::shellArmTimer();
    if (widgets::WindowHost *host = widgets::WindowHost::hostOf(this))
        host->removeWindow(this);
    else
        close();
}

void ContractSearchWindow::invoice()
{
    // Checks only that the list has rows; the number below comes from current(), which reads the
    // highlighted row.
    if (m_rows->recordCount() == 0) {
        ui::Prompts::current().message(this, QString(), tr("Il n'existe pas de contrat à facturer"),
                                       ui::Prompts::Icon::Warning);
        return;
    }
    const QString number = current(QStringLiteral("cod_cont"));
    ContractMoney money;
    QString message;
    // The stored money is read first, so an already invoiced contract shows where it was invoiced
    // and stops before any code is asked for.
    if (!readContractMoney(m_base->database(), m_side, number, &money, &message)) {
        ui::Prompts::error(this, message);
        return;
    }
    if (!money.invoiceCode.isEmpty()) {
        ui::Prompts::current().message(this, QString(),
                                       invoicedByText(number, money.invoiceCode, money.invoiceDate),
                                       ui::Prompts::Icon::Information);
        return;
    }
    // The proposed code comes from proposeInvoiceCode for m_today. Cancelling gives no value and
    // nothing is written.
    const std::optional<QString> code = ui::Prompts::current().inputText(
        this, tr("Facture"), tr("Numéro de la facture du contrat N° %1").arg(number),
        proposeInvoiceCode(m_base->database(), m_today));
    if (!code)
        return;
    // The trimmed code is used both for the write and for the message. The date is m_today, set
    // when the window was built unless setToday changed it.
    switch (invoiceContract(m_base, m_side, number, {code->trimmed(), m_today}, &message)) {
    case ContractInvoiceResult::Made:
        ui::Prompts::current().message(
            this, QString(),
            tr("Facture N° %1 du %2 créée pour le contrat N° %3.")
                .arg(code->trimmed(), m_today.toString(QStringLiteral("dd/MM/yyyy")), number),
            ui::Prompts::Icon::Information);
        break;
    // AlreadyInvoiced and Refused are warnings carrying invoiceContract's own text; only Failed is
    // shown as an error.
    case ContractInvoiceResult::AlreadyInvoiced:
    case ContractInvoiceResult::Refused:
        ui::Prompts::current().message(this, QString(), message, ui::Prompts::Icon::Warning);
        break;
    case ContractInvoiceResult::Failed:
        ui::Prompts::error(this, message);
        break;
    }
    // Runs after every outcome of the switch, so the list shows the contract's new invoice state
    // with that contract still selected.
    reload(number);
}

} // namespace rental
