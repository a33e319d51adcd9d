/*
 * Builds the reservations window on the generic entry window. It holds a list of reservation
 * records, an entry panel whose customer field looks up a merged list of private and company
 * customers, a bar that prints the reservations starting in a period, and buttons to create,
 * change, delete, save or turn a reservation into a contract. The planning board drives it through
 * showReservation, showFirstStarting and startWith, and each does nothing while an entry is open.
 * Saving goes through postReservation. Leaving abandons any open entry, arms the shell's timer and
 * closes the window.
 */
#include "reservationwindow.h"

#include "bookingstore.h"
#include "printing.h"

#include "rental/contractstore.h"
#include "rental/openingdialog.h"
#include "ui/prompts.h"
#include "widgets/editors.h"
#include "widgets/shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace planning {

using widgets::Field;
using widgets::GridColumn;

ReservationWindow::ReservationWindow(data::Base *base, QWidget *parent)
    : EntryWindow(base->reservation1, parent)
    , m_base(base)
    , m_customers(new data::DataSet(QStringLiteral("customers"), this))
    , m_today(QDate::currentDate())
{
    setObjectName(QStringLiteral("TFormReservation"));
    setWindowTitle(tr("Réservations"));
    setTitle(QStringLiteral("TitleLabel"), tr("Réservations"));

    // Customers of both kinds in one list: their codes never collide ("P\" and "S\").
    m_customers->setMemoryFields({{QStringLiteral("code"), data::ColumnType::Text, 6},
                                  {QStringLiteral("name"), data::ColumnType::Text, 100}});
    // rowid * 2 and rowid * 2 + 1 give every row of the two tables a distinct first column, so a
    // private customer and a company with the same rowid never share one. ORDER BY 2 sorts the
    // merged list by code.
    m_customers->setQuery(QStringLiteral(
        "SELECT rowid * 2, cod_cli, TRIM(COALESCE(nom, '') || ' ' || COALESCE(prenom, '')) "
        "FROM client UNION ALL SELECT rowid * 2 + 1, cod_soc, nom_soc FROM Societe ORDER BY 2"));
    QString error;
    // A failed opening is only reported, and the window is still built.
    if (!m_customers->open(base->database(), &error))
        ui::Prompts::error(this, error);

    setListColumns({
        {QStringLiteral("dat_res"), tr("Début"), GridColumn::Footer::Count},
        {QStringLiteral("dat_fin"), tr("Fin")},
        {QStringLiteral("mate"), tr("Immatricule")},
        {QStringLiteral("Libe_veh"), tr("Véhicule")},
        {QStringLiteral("cod_cli"), tr("Client")},
        {QStringLiteral("nom"), tr("Nom")},
        {QStringLiteral("nom_soc"), tr("Entreprise")},
    });
    setFields({
        Field("cod_cli")
            .caption(tr("Client"))
            .lookup(m_customers, QStringLiteral("code"), QStringLiteral("name")),
        Field("mate")
            .caption(tr("Véhicule"))
            .lookup(base->vehicule, QStringLiteral("mate"), QStringLiteral("mode")),
        Field("dat_res").caption(tr("Premier jour")).todayButton(),
        Field("dat_fin").caption(tr("Jour de retour")),
        Field("obs").caption(tr("Observation")),
    });
    // Only the third question is set: the text asked before cancelling a reservation.
    setQuestions(QString(), QString(), tr("Voulez vous annuler cette réservation ?"));

    // The list of the reservations starting in a period, printed.
    auto *bar = new QWidget(this);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 4);
    auto *from = new widgets::NullableDateEdit(bar);
    from->setObjectName(QStringLiteral("ed_du"));
    from->setDate(m_today);
    auto *to = new widgets::NullableDateEdit(bar);
    to->setObjectName(QStringLiteral("ed_au"));
    // The print bar starts on a period from today to a month from today.
    to->setDate(m_today.addMonths(1));
    auto *print = new QPushButton(tr("Imprimer la liste"), bar);
    print->setObjectName(QStringLiteral("bt_print_list"));
    print->setAutoDefault(false);
    h->addWidget(new QLabel(tr("Du"), bar));
    h->addWidget(from);
    h->addWidget(new QLabel(tr("Au"), bar));
    h->addWidget(to);
    h->addWidget(print);
    h->addStretch(1);
    addAboveList(bar);
    connect(print, &QPushButton::clicked, this, [this, from, to] {
        // Both days must be set and in order. Equal days are allowed and print the reservations of
        // that single day.
        if (!from->date().isValid() || !to->date().isValid() || to->date() < from->date()) {
            ui::Prompts::current().message(
                this, QString(), tr("Donnez une période : la fin ne précède pas le début."),
                ui::Prompts::Icon::Warning);
            return;
        }
        printReservations(this, m_base, from->date(), to->date());
    });

    QPushButton *contract =
        addButton(QStringLiteral("cxButton7"), tr("Créer Contrat"), Place::Left, true);
    connect(contract, &QPushButton::clicked, this, &ReservationWindow::createContract);
    connect(addButton(QStringLiteral("cxButton1"), tr("Nouveau"), Place::Right, true),
            &QPushButton::clicked, this, &EntryWindow::newRecord);
    connect(addButton(QStringLiteral("cxButton2"), tr("Modifier"), Place::Right, true),
            &QPushButton::clicked, this, &EntryWindow::change);
    connect(addButton(QStringLiteral("cxButton3"), tr("Supprimer"), Place::Right, true),
            &QPushButton::clicked, this, &EntryWindow::deleteRecord);
    m_saveButton = addButton(QStringLiteral("cxButton4"), tr("Enregistrer"), Place::Right, false);
    connect(m_saveButton, &QPushButton::clicked, this, &ReservationWindow::saveReservation);
    m_cancelButton = addButton(QStringLiteral("cxButton5"), tr("Annuler"), Place::Right, false);
    connect(m_cancelButton, &QPushButton::clicked, this, &EntryWindow::abandon);
    connect(addButton(QStringLiteral("cxButton6"), tr("Quitter"), Place::Right, true),
            &QPushButton::clicked, this, &ReservationWindow::leave);
    // applyState runs only once every button has been added.
    applyState();
}

ReservationWindow *ReservationWindow::open(data::Base *base, QWidget *parent)
{
    auto *w = new ReservationWindow(base, parent);
    w->setWindowFlag(Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The window is application-modal, so the rest of the program waits while it is open.
    // WA_DeleteOnClose frees it when leave closes it, so a caller must not use the returned
    // pointer after closing.
    w->setWindowModality(Qt::ApplicationModal);
    w->resize(1100, 620);
    w->show();
    return w;
}

bool ReservationWindow::showReservation(qint64 rowId)
{
    data::DataSet *set = dataSet();
    // While an entry is open the list does not move, so the values being typed stay in place.
    if (entryOpen())
        return false;
    // A linear search by row id over the loaded records; it returns false when no record has that
    // id, as when the reservation was removed.
    for (int pos = 0, n = set->recordCount(); pos < n; ++pos)
        if (set->rowIdAt(pos) == rowId)
            return set->moveTo(pos);
    return false;
}

bool ReservationWindow::showFirstStarting(const QDate &day)
{
    data::DataSet *set = dataSet();
    if (entryOpen())
        return false;
    const int field = set->fieldIndex(QStringLiteral("dat_res"));
    for (int pos = 0, n = set->recordCount(); pos < n; ++pos)
        if (set->valueAt(pos, field).toDateTime().date() == day)
            return set->moveTo(pos);
    return false;
}

void ReservationWindow::startWith(const QString &mate, const QDate &from, const QDate &to)
{
    if (entryOpen())
        return;
    newRecord();
    data::DataSet *set = dataSet();
    // If newRecord did not put the set into editing, nothing is filled in.
    if (!set->isEditing())
        return;
    set->setValue(QStringLiteral("mate"), mate);
    // Days are stored as datetimes at midnight, the form that showFirstStarting reads back with
    // toDateTime().date().
    set->setValue(QStringLiteral("dat_res"), from.startOfDay());
    set->setValue(QStringLiteral("dat_fin"), to.startOfDay());
}

void ReservationWindow::saveReservation()
{
    // commitPending pushes the editors' pending input into the record first; if it fails, the save
    // stops there.
    if (!dataSet()->isEditing() || !form()->commitPending())
        return;
    QString error;
    if (!postReservation(m_base, m_today, &error)) {
        // The entry stays open with what was typed.
        ui::Prompts::current().message(this, QString(), error, ui::Prompts::Icon::Warning);
        return;
    }
    // The entry is closed only once the reservation has been posted.
    abandon();
}

void ReservationWindow::createContract()
{
    data::DataSet *set = dataSet();
    if (entryOpen() || set->isEmpty())
        return;
    Reservation r;
    // Reads the current reservation afresh from the database by its row id, not from the list's
    // values.
    if (!readReservation(m_base, set->rowIdAt(set->recNo()), &r))
        return;
    // sideOfCustomer picks private or company from the code, because both kinds of customer share
    // one field.
    const rental::Side side = sideOfCustomer(r.customer);
    rental::createContractFor(m_base, side, r.customer, this, {r.rowId, r.mate, r.from, r.to});
    // The contract window took the reservation over: this window gives it the room.
    if (rental::workReservation(side) == r.rowId)
        leave();
}

void ReservationWindow::leave()
{
    if (entryOpen())
        abandon();
    // The shell's timer is armed before closing, whether or not an entry was abandoned.
    widgets::shellArmTimer();
    close();
}

} // namespace planning
