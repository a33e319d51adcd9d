/*
 * Builds the two vehicle windows opened from the alert block. One lists the available vehicles;
 * the other lists the vehicles out and shows the contract holding the current vehicle, with its
 * customer or company. findOpenContract looks for a vehicle's single open contract, first among
 * customer contracts, then among company contracts. The out window calls it from vehicleChanged
 * and fills three read-only groups from the result. When there is no single match, the fields go
 * back to placeholders.
 */
#include "availabilitywindows.h"

#include "core/dates.h"
#include "data/base.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace fleet {

namespace {

// Null gives empty text. A value that does not convert to a date is read from the ISO date in its
// first ten characters, and the result goes through the shared short date format.
QString dateText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    QDate d = v.toDate();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return core::formatShortDate(d);
}

// The open contracts of one vehicle in one contract table; `holder` is the customer column.
bool openContracts(const QSqlDatabase &db, const QString &table, const QString &holder,
                   const QString &mate, QList<OpenContract> *found, QString *error)
{
    // The table and holder column are written into the SQL text, and only the registration is
    // bound. The open test is the shared openContractCondition. Matches are appended to found
    // without clearing it.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT cod_cont, dat_con, joure, jou_deb, jou_fin, %1 FROM %2 "
                             "WHERE mate = :mate AND %3 ORDER BY rowid")
                  .arg(holder, table, openContractCondition()));
    q.bindValue(QStringLiteral(":mate"), mate);
    // On failure, error gets the engine's own message, and rows appended earlier stay in found.
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        OpenContract c;
        c.number = q.value(0).toString();
        c.made = q.value(1);
        c.days = q.value(2);
        c.first = q.value(3);
        c.last = q.value(4);
        c.holder = q.value(5).toString();
        found->append(c);
    }
    return true;
}

} // namespace

AvailableWindow::AvailableWindow(data::Base *base, QWidget *parent)
    : VehicleListDialog(base, parent)
{
    setObjectName(QStringLiteral("TForm30"));
    setWindowTitle(tr("vehicule Desponiple"));
    fill(Alert::Available, QDate::currentDate(), true);
    // The type column has no caption of its own: its header is the field's name.
    setColumns({{QStringLiteral("mate"), tr("Immatricule")},
                {QStringLiteral("type"), QStringLiteral("type")},
                {QStringLiteral("coul"), tr("Couleur")},
                {QStringLiteral("mode"), tr("Modele")},
                {QStringLiteral("despo"), tr("désponible")}});
    // Column 4 is despo, the fifth column set just above, drawn as a tick rather than its raw
    // value.
    m_grid->view()->setItemDelegateForColumn(4, new TickDelegate(this));
    placeListAndPhoto();
    resize(900, 420);
}

// Exactly one open customer contract wins. Two or more give nothing without looking at company
// contracts, and none moves on to contrat_soc, where again only a single match counts. A query
// failure gives nothing too, with error set when a pointer is passed.
std::optional<OpenContract> findOpenContract(const QSqlDatabase &db, const QString &mate,
                                             QString *error)
{
    QList<OpenContract> found;
    if (!openContracts(db, QStringLiteral("CONTRAT_CLI"), QStringLiteral("cod_cli"), mate, &found,
                       error))
        return std::nullopt;
    if (found.size() == 1)
        return found.first();
    // Two open customer contracts for one vehicle are ambiguous, so no contract is shown.
    if (!found.isEmpty())
        return std::nullopt;
    if (!openContracts(db, QStringLiteral("contrat_soc"), QStringLiteral("cod_soc"), mate, &found,
                       error))
        return std::nullopt;
    if (found.size() != 1)
        return std::nullopt;
    // Here found holds only company rows, since the customer search found none; this flag makes
    // vehicleChanged show the company group.
    found.first().company = true;
    return found.first();
}

VehiclesOutWindow::VehiclesOutWindow(data::Base *base, QWidget *parent)
    : VehicleListDialog(base, parent)
{
    setObjectName(QStringLiteral("TForm29"));
    setWindowTitle(tr("Valider vehicule sortier"));

    auto *contract = new QGroupBox(tr("Information de Contrat"), this);
    contract->setObjectName(QStringLiteral("GroupContrat"));
    // The form layout is owned by the group box, and addField reaches it through box->layout(), so
    // each group needs its layout before its fields are added.
    new QFormLayout(contract);
    // The order matters: showPlaceholders and vehicleChanged fill these by index as number,
    // contract date, days, first day and last day.
    m_contractFields << addField(contract, QStringLiteral("cod_cont"), tr("Numéro  Contrat"))
                     << addField(contract, QStringLiteral("dat_con"), tr("Date Contrat"))
                     << addField(contract, QStringLiteral("joure"), tr("Nombre de Jour"))
                     << addField(contract, QStringLiteral("jou_deb"), tr("Date Dbu"))
                     << addField(contract, QStringLiteral("jou_fin"), tr("Date Fin"));
    auto *client = new QGroupBox(tr("Information de Client"), this);
    client->setObjectName(QStringLiteral("GroupClient"));
    new QFormLayout(client);
    // Same order as the columns showClient selects and writes by index.
    m_clientFields << addField(client, QStringLiteral("nom"), tr("Nom "))
                   << addField(client, QStringLiteral("prenom"), tr("Prénom"))
                   << addField(client, QStringLiteral("adre"), tr("Adresse"))
                   << addField(client, QStringLiteral("gsm"), tr("Mobile"));
    auto *company = new QGroupBox(tr("Information de Socité"), this);
    company->setObjectName(QStringLiteral("GroupSociete"));
    new QFormLayout(company);
    // showCompany writes these two by index and only when there are exactly two.
    m_companyFields << addField(company, QStringLiteral("res_soc"), tr("Raison Sociale"))
                    << addField(company, QStringLiteral("adr_soc"), tr("Adresse"));
    showPlaceholders();

    fill(Alert::Out, QDate::currentDate());
    setColumns(
        {{QStringLiteral("mate"), tr("Immatricule")}, {QStringLiteral("mode"), tr("Modele")}});

    auto *left = new QVBoxLayout;
    left->addWidget(m_grid, 1);
    auto *nav = new QHBoxLayout;
    // The arrows point the way the list is read.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QString back = rtl ? QStringLiteral("go-next") : QStringLiteral("go-previous");
    const QString forward = rtl ? QStringLiteral("go-previous") : QStringLiteral("go-next");
    auto *prior = new QPushButton(QIcon::fromTheme(back), QString(), this);
    prior->setObjectName(QStringLiteral("NavPrior"));
    prior->setToolTip(tr("Précédent"));
    auto *next = new QPushButton(QIcon::fromTheme(forward), QString(), this);
    next->setObjectName(QStringLiteral("NavNext"));
    next->setToolTip(tr("Suivant"));
    // The buttons move the list's data set directly.
    connect(prior, &QPushButton::clicked, m_rows, &data::DataSet::prior);
    connect(next, &QPushButton::clicked, m_rows, &data::DataSet::next);
    nav->addWidget(prior);
    nav->addWidget(next);
    nav->addStretch(1);
    left->addLayout(nav);
    auto *right = new QVBoxLayout;
    right->addWidget(contract);
    right->addWidget(client);
    right->addWidget(company);
    right->addStretch(1);
    auto *h = new QHBoxLayout(this);
    h->addLayout(left, 2);
    h->addLayout(right, 2);
    // List, groups and photo take equal stretch.
    h->addWidget(m_photo, 2);
    resize(1000, 480);
    // Called once here so that the groups match the current vehicle as soon as the window opens.
    vehicleChanged();
}

// Precondition: box's layout must already be a QFormLayout, since it is cast without a check.
QLineEdit *VehiclesOutWindow::addField(QGroupBox *box, const QString &name, const QString &caption)
{
    auto *e = new QLineEdit(box);
    e->setObjectName(name);
    e->setReadOnly(true);
    static_cast<QFormLayout *>(box->layout())->addRow(caption, e);
    return e;
}

// Finds a field by object name among all of the window's children; an unknown name gives empty
// text.
QString VehiclesOutWindow::shown(const QString &name) const
{
    auto *e = findChild<QLineEdit *>(name);
    return e ? e->text() : QString();
}

void VehiclesOutWindow::showPlaceholders()
{
    // One placeholder per contract field, in the same order; the loop indexes this list by the
    // contract field count.
    const QStringList placeholders = {QStringLiteral("00000000"), QStringLiteral("00/00/0000"),
                                      QStringLiteral("000"), QStringLiteral("00/00/0000"),
                                      QStringLiteral("00/00/0000")};
    for (int i = 0; i < m_contractFields.size(); ++i)
        m_contractFields.at(i)->setText(placeholders.at(i));
    for (QLineEdit *e : std::as_const(m_clientFields))
        e->clear();
    for (QLineEdit *e : std::as_const(m_companyFields))
        e->clear();
}

void VehiclesOutWindow::vehicleChanged()
{
    if (m_contractFields.isEmpty())
        return; // still being built
    // A vehicle without exactly one open contract shows the placeholders rather than what the
    // previous vehicle showed, which would name somebody else's contract.
    showPlaceholders();
    const QString mate = currentMate();
    // With no registration or no open file, the placeholders stay.
    if (mate.isEmpty() || !m_base || !m_base->isOpen())
        return;
    const auto c = findOpenContract(m_base->database(), mate);
    if (!c)
        return;
    m_contractFields.at(0)->setText(c->number);
    m_contractFields.at(1)->setText(dateText(c->made));
    // A null day count shows as empty rather than 0.
    m_contractFields.at(2)->setText(c->days.isNull() ? QString() : c->days.toString());
    m_contractFields.at(3)->setText(dateText(c->first));
    m_contractFields.at(4)->setText(dateText(c->last));
    // holder is the cod_soc value for company contracts and the cod_cli value otherwise, as
    // openContracts selected it.
    if (c->company)
        showCompany(c->holder);
    else
        showClient(c->holder);
}

void VehiclesOutWindow::showClient(const QString &code)
{
    QSqlQuery q(m_base->database());
    q.prepare(QStringLiteral("SELECT nom, prenom, adre, gsm FROM client WHERE cod_cli = :c"));
    q.bindValue(QStringLiteral(":c"), code);
    // With no customer row for the code, the fields stay as showPlaceholders cleared them.
    if (q.exec() && q.next())
        for (int i = 0; i < m_clientFields.size(); ++i)
            m_clientFields.at(i)->setText(q.value(i).toString());
}

void VehiclesOutWindow::showCompany(const QString &code)
{
    QSqlQuery q(m_base->database());
    // the company's name tells two companies apart; its legal form only follows it
    q.prepare(QStringLiteral("SELECT nom_soc, res_soc, adr_soc FROM Societe WHERE cod_soc = :c"));
    q.bindValue(QStringLiteral(":c"), code);
    if (q.exec() && q.next() && m_companyFields.size() == 2) {
        const QString name = q.value(0).toString().trimmed();
        const QString form = q.value(1).toString().trimmed();
        // Both parts give "name (form)", for example "Alpha (Ltd)"; either one alone shows by
        // itself, and neither shows empty text.
        m_companyFields.at(0)->setText(form.isEmpty() ? name
                                       : name.isEmpty()
                                           ? form
                                           : QStringLiteral("%1 (%2)").arg(name, form));
        m_companyFields.at(1)->setText(q.value(2).toString());
    }
}

} // namespace fleet
