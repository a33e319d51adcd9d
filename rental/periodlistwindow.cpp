/*
 * Prints the contracts of a period for private customers and companies, for every vehicle or one
 * picked registration. All vehicles are read at construction for the picker; print() checks both
 * dates, then runQueries reruns one joined query per side into the CONTRAT and contra_soc sets,
 * every row carrying the period's days as da1 and dat2. Those sets, a one-row vehicule set and a
 * one-row Periode set go to one of two report templates, and closing the window returns to the
 * home screen.
 */
#include "periodlistwindow.h"

#include "road.h"

#include "data/base.h"
#include "data/reportadapter.h"
#include "ui/prompts.h"
#include "widgets/editors.h"
#include "widgets/printdocument.h"
#include "widgets/shell.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace rental {

namespace {

JoinedQuery periodQuery(Side side, bool oneVehicle)
{
    const bool company = side == Side::Company;
    // Joins the side's contracts with its customer columns and the vehicle's mate and mode,
    // filtered by periodCondition and ordered by contract date, then contract number.
    return joinedContracts(
        side,
        company ? QStringList{QStringLiteral("cod_soc"), QStringLiteral("nom_soc"),
                              QStringLiteral("res_soc")}
                : QStringList{QStringLiteral("cod_cli"), QStringLiteral("nom"),
                              QStringLiteral("prenom")},
        {QStringLiteral("mate"), QStringLiteral("mode")}, periodCondition(side, oneVehicle),
        contractTable(side) + QStringLiteral(".dat_con, ") + contractTable(side) +
            QStringLiteral(".cod_cont"));
}

} // namespace

QString PeriodListWindow::periodSql(bool company, bool oneVehicle)
{
    // The SQL alone, built the same way runQueries builds it.
    return periodQuery(company ? Side::Company : Side::Private, oneVehicle).sql;
}

PeriodListWindow::PeriodListWindow(data::Base *base, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_vehicles(new data::DataSet(QStringLiteral("vehicules"), this))
    , m_private(new data::DataSet(QStringLiteral("CONTRAT"), this))
    , m_company(new data::DataSet(QStringLiteral("contra_soc"), this))
{
    setObjectName(QStringLiteral("TForm27"));
    setWindowTitle(tr("Véhicule statistuqe"));

    // Every vehicle, whatever its availability, read again each time the window opens.
    m_vehicles->setTable(QStringLiteral("vehicule"),
                         {QStringLiteral("mate"), QStringLiteral("mode"), QStringLiteral("type"),
                          QStringLiteral("coul")});
    // Without an open base the picker stays empty and the window still opens.
    if (base && base->isOpen())
        m_vehicles->open(base->database());

    m_from = new widgets::NullableDateEdit(this);
    m_from->setObjectName(QStringLiteral("cxDateEdit1"));
    m_to = new widgets::NullableDateEdit(this);
    m_to->setObjectName(QStringLiteral("cxDateEdit2"));
    m_vehicle = new widgets::LookupCombo(this);
    m_vehicle->setObjectName(QStringLiteral("cxLookupComboBox1"));
    // Keyed by the registration: two vehicles of one model stay two choices.
    m_vehicle->setSource(m_vehicles, QStringLiteral("mate"), QStringLiteral("mode"));
    // No key at start: nothing picked, which prints the general list.
    m_vehicle->setKey(QVariant());

    auto *form = new QFormLayout;
    form->addRow(tr("Du"), m_from);
    form->addRow(tr("Au"), m_to);
    form->addRow(tr("Véhicule "), m_vehicle);
    auto *print =
        new QPushButton(QIcon::fromTheme(QStringLiteral("document-print")), tr("Imprimer "), this);
    print->setObjectName(QStringLiteral("BtImprimer"));
    print->setAutoDefault(false);
    auto *cancel =
        new QPushButton(QIcon::fromTheme(QStringLiteral("dialog-cancel")), tr("Annuler"), this);
    cancel->setObjectName(QStringLiteral("BtAnnuler"));
    cancel->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &PeriodListWindow::print);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(print);
    bar->addWidget(cancel);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(bar);
    resize(460, 200);
}

bool PeriodListWindow::runQueries(const QDate &from, const QDate &to, const QString &mate,
                                  QString *error)
{
    // The period is stored first because the calculated fields read these members at each row when
    // asked, not values taken now.
    m_periodFrom = from;
    m_periodTo = to;
    for (Side side : {Side::Private, Side::Company}) {
        data::DataSet *set = side == Side::Private ? m_private : m_company;
        const JoinedQuery q = periodQuery(side, !mate.isEmpty());
        // Each set is closed and rebuilt in order: memory fields, the two calculated fields, then
        // the query.
        set->close();
        set->setMemoryFields(q.columns);
        // The period's two days, on every row, as the templates print them.
        set->addCalculatedField(
            QStringLiteral("da1"), data::ColumnType::DateTime,
            [this](const data::DataSet &, int) { return QVariant(m_periodFrom); });
        set->addCalculatedField(
            QStringLiteral("dat2"), data::ColumnType::DateTime,
            [this](const data::DataSet &, int) { return QVariant(m_periodTo); });
        set->setQuery(q.sql, periodBinds(from, to, mate.isEmpty() ? QString() : mate));
        // The first set that fails stops with its error; when only the company set fails, the
        // private set stays open with the new period.
        if (!set->open(m_base->database(), error))
            return false;
    }
    return true;
}

void PeriodListWindow::print()
{
    const QDate from = m_from->date(), to = m_to->date();
    const QString mate = m_vehicle->key().toString();
    auto refuse = [this](const QString &text) {
        ui::Prompts::current().message(this, tr(" Message errore"), text,
                                       ui::Prompts::Icon::Question);
        m_from->setFocus();
    };
    // Both dates empty is refused with a text that depends on whether a vehicle was picked; focus
    // goes back to "Du".
    if (from.isNull() && to.isNull()) {
        refuse(mate.isEmpty() ? tr("Aucan de donnee de rechercher ")
                              : tr("Choixz date rechercher "));
        return;
    }
    // One date missing is refused and focus goes to the missing one.
    if (from.isNull() || to.isNull()) {
        ui::Prompts::current().message(
            this, tr(" Message errore"),
            tr("Saisissez les deux dates de la période : « Du » et « Au »."),
            ui::Prompts::Icon::Warning);
        (from.isNull() ? m_from : m_to)->setFocus();
        return;
    }
    QString error;
    if (!runQueries(from, to, mate, &error)) {
        ui::Prompts::error(this, error);
        return;
    }
    // The picked vehicle, as the template's "vehicule" reads it.
    const QStringList columns{QStringLiteral("mate"), QStringLiteral("mode"),
                              QStringLiteral("type"), QStringLiteral("coul")};
    reports::MemoryDataSet vehicle(QStringLiteral("vehicule"), columns);
    // The vehicule set stays empty for the general list, or when the picked registration is not
    // among the vehicles read.
    const int at = mate.isEmpty() ? -1 : m_vehicles->find(QStringLiteral("mate"), mate);
    if (at >= 0) {
        QVector<QVariant> row;
        for (const QString &c : columns)
            row << m_vehicles->valueAt(at, c);
        vehicle.addRow(row);
    }
    // The period on its own too, for the heading of a period without any contract.
    reports::MemoryDataSet period(QStringLiteral("Periode"),
                                  {QStringLiteral("da1"), QStringLiteral("dat2")});
    // One row of the two days, whatever the data sets hold.
    period.addRow({from, to});
    const data::DataSetReport privateList(QStringLiteral("CONTRAT"), m_private);
    const data::DataSetReport companyList(QStringLiteral("contra_soc"), m_company);
    // A picked vehicle selects the per-vehicle template; none selects the general one.
    widgets::printDocument(this,
                           mate.isEmpty() ? QStringLiteral("liste_contra_general.fr3")
                                          : QStringLiteral("liste_contra_veichule.fr3"),
                           {}, {&privateList, &companyList, &vehicle, &period});
}

void PeriodListWindow::done(int result)
{
    // accept, reject and Annuler all end here, so each way of closing returns to the home screen
    // once the dialog is closed.
    QDialog::done(result);
    widgets::shellShowHome();
}

} // namespace rental
