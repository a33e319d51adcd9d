/*
 * Two editing windows. ProformaWindow binds company and address fields to the pro-forma addressee
 * and a line grid to Facure_pro; postAddressee commits those fields before lines are added,
 * printed or the window closes. PriceListWindow opens its own column-limited, filtered view of the
 * vehicle table for editing rates, refreshes the shared vehicle data set after each posted line,
 * and keeps a record count label in step with resets.
 */
#include "proformawindow.h"

#include "windowparts.h"

#include "invoice.h"
#include "proforma.h"

#include "core/numbers.h"
#include "data/base.h"
#include "data/reportadapter.h"
#include "ui/prompts.h"
#include "widgets/binding.h"
#include "widgets/enterchain.h"
#include "widgets/linegrid.h"
#include "widgets/printdocument.h"
#include "widgets/shell.h"
#include "widgets/windowhost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace billing {

using ui::Prompts;
using Kind = widgets::LineColumn::Kind;

ProformaWindow::ProformaWindow(data::Base *base, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_company(new QLineEdit(this))
    , m_address(new QLineEdit(this))
    , m_lines(new widgets::LineGrid(this))
{
    setObjectName(QStringLiteral("TForm20"));
    setWindowTitle(tr("Facture proforma"));
    resize(1000, 600);
    auto *outer = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("cxPageControl1"));
    outer->addWidget(tabs);
    auto *page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    tabs->addTab(page, tr("      Ceration  Facture proformat       "));
    auto *v = new QVBoxLayout(page);

    auto *head = new QFormLayout;
    m_company->setObjectName(QStringLiteral("ed_Nom_soc"));
    m_address->setObjectName(QStringLiteral("ed_Adr"));
    head->addRow(tr("Entreprise"), m_company);
    head->addRow(tr("Adresse"), m_address);
    // The fields edit Soc_fac_pro1 through the binding, while postAddressee posts Soc_fac_pro.
    widgets::FieldBinding::bind(m_company, base->Soc_fac_pro1, QStringLiteral("Nom_soc"),
                                tr("Entreprise"));
    widgets::FieldBinding::bind(m_address, base->Soc_fac_pro1, QStringLiteral("Adr"),
                                tr("Adresse"));
    v->addLayout(head);

    auto *buttons = new QHBoxLayout;
    QPushButton *quit = makeButton(QStringLiteral("cxButton1"), tr("Quitter"), page);
    QPushButton *clearButton = makeButton(QStringLiteral("cxButton2"), tr("annuler"), page);
    clearButton->setToolTip(QStringLiteral("اضغط هنا من  أجل  مسح الفاتورة"));
    QPushButton *withTax = makeButton(QStringLiteral("cxButton3"), tr("Facture avec TVA"), page);
    QPushButton *withoutTax = makeButton(QStringLiteral("cxButton4"), tr("Facture sans TVA"), page);
    for (QPushButton *b : {withTax, withoutTax, clearButton, quit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    v->addLayout(buttons);

    m_lines->setObjectName(QStringLiteral("cxGrid1"));
    widgets::LineColumn vehicle = lineColumn("nom_mat", tr("Libellé véhicule"), Kind::Choice, 220);
    vehicle.keyField = QStringLiteral("mate");
    // The choices are rebuilt from the shared vehicle data set each time they are asked for, so
    // vehicles added elsewhere appear.
    vehicle.choices = [this] { return vehicleChoices(*m_base->vehicule); };
    // Picking a vehicle writes only its registration into mate; the label column nom_mat shows the
    // pick through keyField.
    vehicle.choose = [](data::DataSet *set, const QVariant &key, QString *error) {
        return set->setValue(QStringLiteral("mate"), key, error);
    };
    widgets::LineColumn price = lineColumn("PU", tr("Prix unitaire"), Kind::Money);
    price.wholeUnits = true;
    widgets::LineColumn total = lineColumn("tot", tr("Montant"), Kind::Shown);
    total.footerSum = true;
    m_lines->setDataSet(base->Facure_pro,
                        {vehicle, lineColumn("mate", tr("N° véhicule"), Kind::Shown),
                         lineColumn("qtt", tr("Quantité"), Kind::Count), price,
                         lineColumn("jeur", tr("Nbre des jours"), Kind::Count), total});
    v->addWidget(m_lines, 1);

    // After the company and address fields, the chain's callback posts the addressee and, only if
    // that succeeds, starts a new line in the grid.
    new widgets::EnterChain(
        {m_company, m_address},
        [this] {
            if (postAddressee())
                m_lines->appendLine();
        },
        this);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(clearButton, &QPushButton::clicked, this, &ProformaWindow::clear);
    connect(withTax, &QPushButton::clicked, this, [this] { print(true); });
    connect(withoutTax, &QPushButton::clicked, this, [this] { print(false); });
}

bool ProformaWindow::postAddressee()
{
    for (QLineEdit *e : {m_company, m_address})
        if (widgets::FieldBinding *b = widgets::FieldBinding::of(e); b && !b->commit())
            return false;
    QString error;
    if (!m_base->Soc_fac_pro->post(&error)) {
        Prompts::error(this, error);
        return false;
    }
    return true;
}

void ProformaWindow::clear()
{
    // "annuler" wipes the whole pro-forma: it says so, with the count, before it does.
    const int lines = m_base->Facure_pro->recordCount();
    // The question is skipped when there are no lines and no company name, even if an address was
    // typed. The count feeds the %n plural form.
    if (lines > 0 || !m_company->text().trimmed().isEmpty()) {
        if (!Prompts::current().ask(
                this, QString(),
                tr("Effacer la facture proforma (%n ligne(s), entreprise et adresse) ?", nullptr,
                   lines),
                Prompts::Buttons::OkCancel, Prompts::Icon::Warning))
            return;
    }
    QString error;
    if (!clearProforma(m_base, &error))
        Prompts::error(this, error);
}

void ProformaWindow::print(bool withTax)
{
    // Printing stops if the addressee cannot be committed and posted.
    if (!postAddressee())
        return;
    // A line being inserted and not yet posted is dropped, so the print reads only stored lines.
    if (m_base->Facure_pro->state() == data::DataSet::Insert)
        m_base->Facure_pro->cancel();
    ProformaPrint p;
    prepareProformaPrint(*m_base, withTax, &p);
    // With tax, page 2 of the template is hidden; without tax, page 1.
    widgets::printDocument(this, QStringLiteral("facture_proforma.fr3"),
                           reports::Variant::hidePage(withTax ? 2 : 1), {&p.lines, &p.addressee});
}

void ProformaWindow::done(int result)
{
    // What was typed stays for next time; a line left half-typed is not kept.
    postAddressee();
    if (m_base->Facure_pro->isEditing())
        m_base->Facure_pro->cancel();
    widgets::shellShowHome();
    QDialog::done(result);
}

PriceListWindow::PriceListWindow(data::Base *base, QWidget *parent)
    : QWidget(parent)
    , m_base(base)
    , m_vehicles(new data::DataSet(QStringLiteral("Tarif"), this))
    , m_lines(new widgets::LineGrid(this))
    , m_count(new QLabel(this))
{
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(tr("Tarif"));
    // Only the columns the list shows are read and written back, so a rate typed here never
    // carries stale mileage or dates of the same vehicle into the file.
    m_vehicles->setTable(QStringLiteral("vehicule"),
                         {QStringLiteral("mode"), QStringLiteral("choix"), QStringLiteral("JOU"),
                          QStringLiteral("SEM"), QStringLiteral("MOI"), QStringLiteral("ANS"),
                          QStringLiteral("OBS"), QStringLiteral("mate")});
    for (const char *f : {"JOU", "SEM", "MOI", "ANS"})
        m_vehicles->setDisplayFormat(QLatin1String(f), QStringLiteral("0.00"));
    // Only vehicles whose choix is 'True' are listed and counted.
    m_vehicles->setFilter(QStringLiteral("choix ='True'"));
    m_vehicles->setFiltered(true);
    // With the base closed, the data set stays closed and the grid and count show no vehicles.
    if (base->isOpen()) {
        QString error;
        if (!m_vehicles->open(base->database(), &error))
            Prompts::error(this, error);
    }

    auto *v = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    QPushButton *printButton =
        makeButton(QStringLiteral("cxButton1"), tr("Impression de Tarif"), this);
    QPushButton *quitButton = makeButton(QStringLiteral("cxButton2"), tr("Quitter"), this);
    buttons->addWidget(printButton);
    buttons->addWidget(quitButton);
    buttons->addStretch(1);
    v->addLayout(buttons);

    m_lines->setObjectName(QStringLiteral("cxGrid1"));
    auto rate = [](const char *field, const QString &caption) {
        widgets::LineColumn c = lineColumn(field, caption, Kind::Money);
        c.wholeUnits = true;
        return c;
    };
    // The registration is the vehicle's key in contracts and running costs: it changes in the
    // vehicle file, which carries it over to them, never here.
    m_lines->setDataSet(m_vehicles, {lineColumn("mate", tr("Immatricule"), Kind::Shown, 130),
                                     lineColumn("mode", tr("Libellé vehicule"), Kind::Shown, 200),
                                     rate("JOU", tr("Jour 24h")), rate("SEM", tr("Semaine")),
                                     rate("MOI", tr("Mois")), rate("ANS", tr("Année")),
                                     lineColumn("OBS", tr("Observation"), Kind::Text, 260)});
    m_lines->setLinesFixed(true);
    v->addWidget(m_lines, 1);
    m_count->setObjectName(QStringLiteral("Footer_count"));
    v->addWidget(m_count);

    // Other windows read the shared vehicle data set: they see the new rate at once.
    connect(m_lines, &widgets::LineGrid::linePosted, this, [this] {
        // A refresh is skipped while another window is editing the shared data set, so its pending
        // edit is not lost.
        if (m_base->vehicule->isOpen() && !m_base->vehicule->isEditing())
            m_base->vehicule->refresh();
    });
    // The count follows every reset of the data set, for example after it is opened or filtered.
    connect(m_vehicles, &data::DataSet::reset, this, &PriceListWindow::updateCount);
    connect(printButton, &QPushButton::clicked, this, &PriceListWindow::print);
    connect(quitButton, &QPushButton::clicked, this, &PriceListWindow::quit);
    updateCount();
}

QString PriceListWindow::countText() const
{
    return m_count->text();
}

void PriceListWindow::updateCount()
{
    // The count is formatted with the pattern "00" in the display locale.
    m_count->setText(tr("Nbre : %1")
                         .arg(core::formatNumber(m_vehicles->recordCount(), QStringLiteral("00"),
                                                 data::DataSet::displayLocale())));
}

void PriceListWindow::print()
{
    // A pending edit is cancelled, so the report reads stored rates only.
    if (m_vehicles->isEditing())
        m_vehicles->cancel();
    // The report data set is named "Tarif", which is the name Tarif.fr3 is given for it.
    const data::DataSetReport tarif(QStringLiteral("Tarif"), m_vehicles);
    widgets::printDocument(this, QStringLiteral("Tarif.fr3"), reports::Variant::none(), {&tarif});
}

void PriceListWindow::quit()
{
    if (m_vehicles->isEditing())
        m_vehicles->cancel();
    widgets::shellShowHome();
    // Inside a window host, the window is removed from the host; on its own, it is closed.
    if (widgets::WindowHost *host = widgets::WindowHost::hostOf(this))
        host->removeWindow(this);
    else
        close();
}

} // namespace billing
