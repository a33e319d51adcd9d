/*
 * Builds the new-contract dialog and the read-only open-contract window, and routes modal display
 * through a replaceable handler. The dialog proposes a number, offers the vehicles the chosen days
 * leave free, keeps days and end date in step, and on "Valider" checks number and dates, runs
 * prepareWorkRow, then opens a ContractWindow and accepts. Offers are cached by the (from, to)
 * pair in m_offeredFor, so setToday and takeOver clear it before offering again. createContractFor
 * is the entry point: it opens a contract directly, or through this dialog for a reservation.
 */
#include "openingdialog.h"

#include "contractstore.h"
#include "contractwindow.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "data/base.h"
#include "ui/prompts.h"
#include "widgets/editors.h"
#include "widgets/enterchain.h"
#include "widgets/windowhost.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace rental {

namespace {

// One handler shared by every dialog shown through runModal; a function-local static, empty until
// setModalHandler sets it.
std::function<void(QDialog *)> &modalHandler()
{
    static std::function<void(QDialog *)> handler;
    return handler;
}

// Read-only, unfocusable line showing a stored value, named after the column it shows.
QLineEdit *display(QWidget *parent, const QString &name, const QString &text)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A stored date as short text, for the fields of the open-contract window.
QString dateText(const QVariant &v)
{
    return core::formatShortDate(readDate(v));
}

} // namespace

// Passing an empty function brings runModal back to plain exec().
void setModalHandler(std::function<void(QDialog *)> handler)
{
    modalHandler() = std::move(handler);
}

// Without a handler the dialog runs its own event loop and this call blocks until it closes; with
// one, the handler alone decides what happens to the dialog.
void runModal(QDialog *dialog)
{
    if (modalHandler())
        modalHandler()(dialog);
    else
        dialog->exec();
}

// The customer row is read once here for the name fields, and the number is proposed and the
// vehicles offered before the dialog is first shown.
OpeningDialog::OpeningDialog(data::Base *base, Side side, const QString &customerCode,
                             QWidget *caller, bool fromSearch, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_side(side)
    , m_customer(customerCode)
    , m_caller(caller)
    , m_fromSearch(fromSearch)
    , m_today(QDate::currentDate())
{
    const bool priv = side == Side::Private;
    setObjectName(priv ? QStringLiteral("TForm13") : QStringLiteral("TForm40"));
    setWindowTitle(priv ? tr("N° nouveau contrat") : tr("N° nouveau contrat entreprise"));

    QLabel *title = headingLabel(
        priv ? tr("Nouveau Contrat du client") : tr("Nouveau Contrat Entreprise"), this);
    title->setObjectName(QStringLiteral("TitleLabel"));

    const SideNames &names = sideNames(side);
    // Private customers are read from the client table and companies from soceite, both by the
    // side's customer key.
    const QVariantMap customer =
        storedRow(priv ? base->client : base->soceite, names.customerKey, customerCode);
    auto *who = new QFormLayout;
    who->addRow(priv ? tr("N° Client") : tr("N° Sociale"),
                display(this, names.customerKey, customerCode));
    if (priv) {
        who->addRow(tr("Nom"), display(this, QStringLiteral("nom"),
                                       customer.value(QStringLiteral("nom")).toString()));
        who->addRow(tr("Prenom "), display(this, QStringLiteral("prenom"),
                                           customer.value(QStringLiteral("prenom")).toString()));
    } else {
        who->addRow(tr("Entreprise"),
                    display(this, QStringLiteral("nom_soc"),
                            customer.value(QStringLiteral("nom_soc")).toString()));
    }

    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("cod_cont"));
    // The proposed number is set by propose(); a typed one is cut at eight characters.
    m_number->setMaxLength(8);
    m_vehicle = new QComboBox(this);
    m_vehicle->setObjectName(QStringLiteral("Vehicule"));
    m_vehicle->setMinimumWidth(240);
    m_held = new QLabel(this);
    m_held->setObjectName(QStringLiteral("held"));
    m_held->setWordWrap(true);
    m_mate = display(this, QStringLiteral("mate"), QString());
    m_photo = new widgets::PictureBox(this);
    m_photo->setObjectName(QStringLiteral("PHOTO"));
    m_photo->setFixedSize(150, 100);
    m_start = new widgets::NullableDateEdit(this);
    m_start->setObjectName(QStringLiteral("jou_deb"));
    m_days = new widgets::NumberEdit(this);
    m_days->setObjectName(QStringLiteral("nbr_jours"));
    // Starts at 0 so the days box never shows empty before a period is chosen.
    m_days->setText(QStringLiteral("0"));
    m_end = new widgets::NullableDateEdit(this);
    m_end->setObjectName(QStringLiteral("jou_fin"));

    auto *entry = new QFormLayout;
    entry->addRow(tr("N° Contrat"), m_number);
    entry->addRow(tr("Vehicule"), m_vehicle);
    entry->addRow(tr("N° vehicule"), m_mate);
    entry->addRow(tr("Début location"), m_start);
    entry->addRow(tr("Nbr des Jours"), m_days);
    entry->addRow(tr("Fin location"), m_end);

    m_validate = new QPushButton(tr("Valider"), this);
    m_validate->setObjectName(QStringLiteral("Valider"));
    m_quit = new QPushButton(tr("Quitter"), this);
    m_quit->setObjectName(QStringLiteral("Quitter"));
    // Enter on "Valider", at the end of the Enter chain, validates.
    m_validate->setAutoDefault(true);
    // "Quitter" never becomes the button Enter presses, even while it has focus.
    m_quit->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addLayout(who);
    left->addLayout(entry);
    top->addLayout(left, 1);
    top->addWidget(m_photo, 0, Qt::AlignBottom);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_validate);
    buttons->addWidget(m_quit);
    auto *v = new QVBoxLayout(this);
    v->addWidget(title);
    v->addLayout(top);
    v->addWidget(m_held);
    v->addLayout(buttons);

    // Enter: vehicle, start, days, end, then "Valider".
    new widgets::EnterChain(
        {m_vehicle, m_start, m_days, m_end}, [this] { m_validate->setFocus(Qt::TabFocusReason); },
        this);
    // offerFreeVehicles blocks this signal while refilling the list and calls vehiclePicked itself
    // when the choice changed.
    connect(m_vehicle, &QComboBox::currentIndexChanged, this, &OpeningDialog::vehiclePicked);
    // editingFinished also fires on focus loss with nothing typed; the modified check keeps that
    // from recomputing the end date or repeating an error.
    connect(m_days, &QLineEdit::editingFinished, this, [this] {
        if (m_days->isModified())
            daysChanged();
    });
    connect(m_end, &QLineEdit::editingFinished, this, [this] {
        if (m_end->isModified())
            endChanged();
    });
    // Using the end box's button recomputes the days with no modified check.
    connect(m_end, &widgets::NullableDateEdit::buttonUsed, this, &OpeningDialog::endChanged);
    // Each complete date typed (or set by the days) offers again; unchanged days read nothing.
    connect(m_start, &QLineEdit::textChanged, this, &OpeningDialog::offerFreeVehicles);
    connect(m_end, &QLineEdit::textChanged, this, &OpeningDialog::offerFreeVehicles);
    connect(m_validate, &QPushButton::clicked, this, &OpeningDialog::validate);
    connect(m_quit, &QPushButton::clicked, this, &QDialog::reject);
    // The number is proposed and the list filled before showing, so the dialog opens with a first
    // vehicle offered.
    propose();
    offerFreeVehicles();
}

// Clearing m_offeredFor forces a new read even when the days are unchanged, since the request
// carries today and a missing start falls back to it.
void OpeningDialog::setToday(const QDate &today)
{
    m_today = today;
    m_offeredFor = {};
    propose();
    offerFreeVehicles();
}

// The reservation is stored before the dates are set, so every offer this causes excepts it and
// keeps its own vehicle free; if that vehicle is still held, findData gives -1 and nothing is
// chosen.
void OpeningDialog::takeOver(const Reserved &reserved)
{
    m_reserved = reserved;
    m_offeredFor = {};
    m_start->setDate(reserved.from);
    m_end->setDate(reserved.to);
    endChanged();
    offerFreeVehicles();
    m_vehicle->setCurrentIndex(m_vehicle->findData(reserved.mate));
}

void OpeningDialog::offerFreeVehicles()
{
    // Until both dates are given, the days asked are the start (or today) alone.
    BookingRequest r;
    r.today = m_today;
    r.from = m_start->date().isValid() ? m_start->date() : m_today;
    // With start day D and no end, or an end on or before D, the request asks for D to D+1.
    r.to = m_end->date().isValid() && m_end->date() > r.from ? m_end->date() : r.from.addDays(1);
    r.side = m_side;
    r.exceptReservation = m_reserved.reservation;
    // The same pair as last time returns at once, leaving list, label and choice untouched.
    if (m_offeredFor == qMakePair(r.from, r.to))
        return;
    m_offeredFor = qMakePair(r.from, r.to);
    // Each held registration maps to the text shown after it in the label.
    const QHash<QString, QString> held = holdersOf(m_base, r);
    // The current choice survives the refill only if its vehicle is still offered; otherwise
    // findData gives -1 and the box is left without a choice.
    const QString picked = pickedMate();
    // Blocking avoids a vehiclePicked for each clear and add; the one check at the end covers a
    // changed choice.
    QSignalBlocker block(m_vehicle);
    m_vehicle->clear();
    QStringList notOffered;
    for (const auto &[mate, mode] : offeredVehicles(m_base->vehicule)) {
        if (held.contains(mate))
            notOffered << QStringLiteral("%1  (%2) : %3").arg(mode, mate, held.value(mate));
        else
            m_vehicle->addItem(QStringLiteral("%1  (%2)").arg(mode, mate), mate);
    }
    m_vehicle->setCurrentIndex(m_vehicle->findData(picked));
    m_held->setText(notOffered.isEmpty()
                        ? QString()
                        : tr("Véhicules pris sur ces dates :") + QLatin1Char('\n') +
                              notOffered.join(QLatin1Char('\n')));
    // The label takes no room when every vehicle is free.
    m_held->setVisible(!notOffered.isEmpty());
    if (pickedMate() != picked)
        vehiclePicked();
}

void OpeningDialog::propose()
{
    // Proposed from the numbers already stored for the side and today's date; a number stored
    // later is caught again by validate().
    const QString number = proposeNumber(storedNumbers(contractsOf(m_base, m_side)), m_today);
    m_number->setText(number);
}

void OpeningDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The zero timer moves focus to the vehicle box once showing is complete, after the dialog has
    // set its own initial focus.
    QTimer::singleShot(0, m_vehicle, [this] { m_vehicle->setFocus(Qt::OtherFocusReason); });
}

QString OpeningDialog::pickedMate() const
{
    // Empty when nothing is chosen, as after a refill that dropped the previous vehicle.
    return m_vehicle->currentIndex() < 0 ? QString() : m_vehicle->currentData().toString();
}

void OpeningDialog::vehiclePicked()
{
    const QString mate = pickedMate();
    m_mate->setText(mate);
    const QVariantMap v = storedRow(m_base->vehicule, QStringLiteral("mate"), mate);
    // The photo shows the PHOTO bytes of the vehicle row read by registration.
    m_photo->setBytes(v.value(QStringLiteral("PHOTO")).toByteArray());
}

void OpeningDialog::daysChanged()
{
    // Clearing the flag first means a later editingFinished parses again only after a new edit.
    m_days->setModified(false);
    core::NumberRules whole;
    whole.maxDecimals = 0;
    // Only whole numbers up to 36500 are accepted; for start day D and 7 days the end becomes D+7,
    // whose textChanged offers vehicles again. With no start date no end is set.
    whole.maxMagnitude = 36500;
    // QLocale() is the default locale, so its decimal and group signs apply.
    const core::ParsedNumber n = core::parseNumber(m_days->text(), QLocale(), whole);
    if (!n.ok()) {
        ui::Prompts::error(this,
                           tr("« %1 » n'est pas un nombre de jours entier.").arg(m_days->text()));
        m_days->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_start->date().isValid())
        m_end->setDate(m_start->date().addDays(qint64(n.value)));
}

void OpeningDialog::endChanged()
{
    m_end->setModified(false);
    // When wholeDays gives no value the days box keeps its text; a count is written even for an
    // end before the start, which validate then refuses.
    const auto days = wholeDays(m_start->date().startOfDay(), m_end->date().startOfDay());
    if (days)
        m_days->setText(QString::number(*days));
}

bool OpeningDialog::validate()
{
    // The checks run in order vehicle, number, number taken, dates; each failure returns false
    // with focus on the box to fix, before prepareWorkRow runs.
    const QString mate = pickedMate();
    if (mate.isEmpty()) {
        m_vehicle->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString number = m_number->text().trimmed();
    // Trimmed, so a number of spaces alone counts as empty.
    if (number.isEmpty()) {
        ui::Prompts::current().message(this, QString(), tr("Le numéro de contrat est vide."),
                                       ui::Prompts::Icon::Warning);
        m_number->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The number can be edited by hand, so it is checked against the side's stored contracts here
    // too.
    if (isStoredNumber(contractsOf(m_base, m_side), number)) {
        ui::Prompts::current().message(
            this, QString(),
            tr("Le numéro de contrat %1 appartient déjà à un autre contrat : choisissez un autre "
               "numéro.")
                .arg(number),
            ui::Prompts::Icon::Warning);
        m_number->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QDateTime from = m_start->date().startOfDay();
    const QDateTime to = m_end->date().startOfDay();
    const auto days = wholeDays(from, to);
    // The days count without sign: a return before the departure is refused here.
    if (!days || *days <= 0 || to < from) {
        ui::Prompts::current().message(this, QString(),
                                       tr("Il ya une erreur dans la date de reservation"),
                                       ui::Prompts::Icon::Warning);
        m_start->setFocus(Qt::OtherFocusReason);
        return false;
    }

    Opening o;
    o.customerCode = m_customer;
    o.mate = mate;
    o.departure = from;
    o.back = to;
    o.days = *days;
    o.today = m_today;
    // The reservation taken over, if any, goes with the work row; m_reserved keeps its default
    // otherwise.
    o.reservation = m_reserved.reservation;
    QString error;
    if (!prepareWorkRow(m_base, m_side, o, &error)) {
        ui::Prompts::error(this, error);
        return false;
    }
    // Condition warnings are shown only; they never stop the contract.
    const QString warning =
        conditionMessage(conditionWarnings(conditionFacts(m_base, m_side), m_today));
    if (!warning.isEmpty())
        ui::Prompts::current().message(this, QString(), warning, ui::Prompts::Icon::Warning);

    // The calling file or search window gives its place to the contract.
    if (m_caller) {
        // m_caller is a QPointer, so a caller closed meanwhile is skipped.
        if (widgets::WindowHost *host = widgets::WindowHost::hostOf(m_caller))
            host->removeWindow(m_caller);
    }
    // The contract window opens on the new number with the dialog's today, and the dialog accepts
    // only after showing it, so contractWindow() is set when the modal run ends.
    auto *window = new ContractWindow(m_base, m_side, number, false);
    window->setToday(m_today);
    showContractWindow(window);
    m_contract = window;
    accept();
    return true;
}

// Shows the open contract's fields read-only with its vehicle photo; the fixed size constraint
// fits the window to its content.
OpenContractWindow::OpenContractWindow(const QVariantMap &c, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm32"));
    setWindowTitle(tr("Client d''eja reserver la véhicule"));
    QLabel *heading = headingLabel(tr("Client d''eja reserver \nla véhicule"), this);
    heading->setObjectName(QStringLiteral("Label1"));

    auto *form = new QFormLayout;
    auto add = [&](const QString &caption, const char *field, const QString &text) {
        form->addRow(caption, display(this, QLatin1String(field), text));
    };
    add(tr("Numéro Contrat"), "cod_cont", c.value(QStringLiteral("cod_cont")).toString());
    add(tr("N° véhicule"), "mate", c.value(QStringLiteral("mate")).toString());
    add(tr("Lieu de départ"), "lie_deb", c.value(QStringLiteral("lie_deb")).toString());
    add(tr("Date départ"), "jou_deb", dateText(c.value(QStringLiteral("jou_deb"))));
    add(tr("Nbr de  Joure"), "joure", c.value(QStringLiteral("joure")).toString());
    add(tr("Déstination"), "lie_fin", c.value(QStringLiteral("lie_fin")).toString());
    add(tr("Date retour"), "jou_fin", dateText(c.value(QStringLiteral("jou_fin"))));
    add(tr("Nom véhicule"), "mode", c.value(QStringLiteral("mode")).toString());
    auto *photo = new widgets::PictureBox(this);
    photo->setObjectName(QStringLiteral("PHOTO"));
    photo->setFixedSize(180, 120);
    photo->setBytes(c.value(QStringLiteral("PHOTO")).toByteArray());

    auto *row = new QHBoxLayout;
    row->addLayout(form, 1);
    row->addWidget(photo, 0, Qt::AlignTop);
    auto *v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(row);
    v->setSizeConstraint(QLayout::SetFixedSize);
}

bool createContractFor(data::Base *base, Side side, const QString &customerCode, QWidget *caller,
                       const Reserved &reserved)
{
    // When raiseOpenContract returns true nothing else is done and false is returned.
    if (raiseOpenContract(side))
        return false;
    QWidget *parent = caller ? caller->window() : nullptr;
    // Only private customers are checked for an open contract; companies go straight on.
    if (side == Side::Private) {
        QVariantMap open;
        QString error;
        // A failed lookup shows its error and refuses; an empty map means no open contract.
        if (!findOpenContract(base, customerCode, &open, &error)) {
            ui::Prompts::error(parent, error);
            return false;
        }
        if (!open.isEmpty()) {
            ui::Prompts::current().message(
                parent, QString(),
                QCoreApplication::translate("rental::OpenContractWindow",
                                            "Client d'eja reserver véhicule  "),
                ui::Prompts::Icon::Warning);
            // After the warning the open contract itself is shown through runModal, and the new
            // contract is refused.
            OpenContractWindow w(open, parent);
            runModal(&w);
            return false;
        }
    }
    // Reservation number 0 means none: the contract opens through openNewContract without this
    // dialog.
    if (reserved.reservation == 0) {
        openNewContract(base, side, customerCode, caller, false);
        return true;
    }
    // For a reservation this dialog runs, filled by takeOver first; true is returned whatever the
    // user then does in it.
    OpeningDialog dialog(base, side, customerCode, caller, false, parent);
    dialog.takeOver(reserved);
    runModal(&dialog);
    return true;
}

} // namespace rental
