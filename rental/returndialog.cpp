/*
 * Records the return of a rented vehicle. The boxes for mileages, fuel and late amount start from
 * the contract values the caller hands in, and a money panel below shows the late charge, the
 * refill, the total and the deposit. Editing the return time or the fuel proposes a late amount,
 * and editing that amount refreshes the total. Validation reads each box and settles the deposit.
 * It then hands everything to recordReturn and turns its refusal into a message and a focused box,
 * closing the dialog only on success.
 */
#include "returndialog.h"

#include "contractmoney.h"
#include "moneydialogs.h"
#include "road.h"

#include "core/numbers.h"
#include "data/base.h"
#include "ui/prompts.h"
#include "widgets/editors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace rental {

namespace {

// Null or non-numeric values show as "0", so a contract not yet returned opens with zeros rather
// than empty boxes.
QString shown(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isNull() || !ok ? QStringLiteral("0") : core::formatNumber(d, QStringLiteral("0"));
}

} // namespace

ReturnDialog::ReturnDialog(data::Base *base, Side side, const ReturnStart &start, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_side(side)
{
    const bool company = side == Side::Company;
    // Each side gets its own object name and title, so the two forms can be told apart.
    setObjectName(company ? QStringLiteral("TForm100") : QStringLiteral("TForm99"));
    setWindowTitle(company ? tr("Kilométrage arrivé Conrrat Socite") : tr("Kilométrage arrivé"));

    auto box = [this](const QString &name, const QString &text) {
        // Only the contract number takes free text; every other box is a number editor.
        QLineEdit *e = name == QLatin1String("ed_cod_cont") ? new QLineEdit(this)
                                                            : new widgets::NumberEdit(this);
        e->setObjectName(name);
        e->setText(text);
        return e;
    };
    m_number = box(QStringLiteral("ed_cod_cont"), start.number);
    m_number->setMaxLength(8);
    m_departure = box(QStringLiteral("ed_kelo_dem"), shown(start.departure));
    m_arrival = box(QStringLiteral("ed_kelo_arr"), shown(start.arrival));
    m_fuel = box(QStringLiteral("ed_qtt_gaz"), shown(start.fuel));
    m_late = box(QStringLiteral("ed_mont_rota"), shown(start.late));
    // The difference is derived from the two mileages and never typed, so it is read-only and
    // skipped by keyboard focus.
    m_difference = box(QStringLiteral("ed_deference"), QString());
    m_difference->setReadOnly(true);
    m_difference->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit *e : {m_departure, m_arrival, m_fuel, m_late, m_difference})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *form = new QFormLayout;
    form->addRow(tr("Numéro Contrat"), m_number);
    form->addRow(tr("Kilométrage de démarage"), m_departure);
    form->addRow(tr("Kilométrage d'arrivé"), m_arrival);
    form->addRow(tr("Volume de Gazoil"), m_fuel);
    form->addRow(tr("Montant Retard"), m_late);
    form->addRow(tr("déférence"), m_difference);
    m_validate = new QPushButton(tr("Valider"), this);
    m_validate->setObjectName(QStringLiteral("BtValider"));
    m_validate->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_validate);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    buildMoney(form, v, start);
    v->addLayout(buttons);

    connect(m_validate, &QPushButton::clicked, this, &ReturnDialog::validate);
    connect(m_arrival, &QLineEdit::textChanged, this, &ReturnDialog::updateDifference);
    connect(m_departure, &QLineEdit::textChanged, this, &ReturnDialog::updateDifference);
    // The filter gives Enter its chaining from box to box and checks the mileages when focus
    // leaves them.
    for (QLineEdit *e : {m_departure, m_arrival, m_fuel, m_late})
        e->installEventFilter(this);
    // Fills the difference once for the values handed in, since no text change has fired yet.
    updateDifference();
    setTabOrder(m_arrival, m_fuel);
    m_arrival->setFocus();
}

QString ReturnDialog::number() const
{
    return m_number->text();
}

// An empty box reads as 0, so untouched boxes still validate. Text that does not parse, has more
// decimals than allowed, or is negative gives nothing.
std::optional<double> ReturnDialog::read(QLineEdit *box, int decimals) const
{
    core::NumberRules rules;
    rules.maxDecimals = decimals;
    rules.allowNegative = false;
    const core::ParsedNumber n = core::parseNumber(box->text(), QLocale(), rules);
    if (n.empty)
        return 0.0;
    if (!n.ok())
        return std::nullopt;
    return n.value;
}

void ReturnDialog::updateDifference()
{
    const auto a = read(m_arrival, 2), d = read(m_departure, 2);
    // In a right-to-left window the minus sign would move behind the digits: the mark keeps
    // the number in its own order.
    const QString mark = layoutDirection() == Qt::RightToLeft ? QString(QChar(0x200E)) : QString();
    // Blank while either mileage is unfinished. With arrival 1500 and departure 1200 it shows 300,
    // and a lower arrival shows a negative figure.
    m_difference->setText(a && d ? mark + core::formatNumber(*a - *d, QStringLiteral("0"))
                                 : QString());
}

void ReturnDialog::warnBelowDeparture()
{
    // The flag covers the time the message box is up: opening it takes focus from the mileage box,
    // and without the flag the focus-out check below would warn a second time.
    m_warning = true;
    ui::Prompts::current().message(this, QString(), tr("Kilométrage arrivé < Kilométrage Demarage"),
                                   ui::Prompts::Icon::Warning);
    m_arrival->setFocus();
    m_warning = false;
}

bool ReturnDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter moves from departure or arrival to fuel, then to late, then presses Valider. The
        // key is consumed, so it never reaches the dialog's own default handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_arrival || watched == m_departure)
                m_fuel->setFocus();
            else if (watched == m_fuel)
                m_late->setFocus();
            else if (watched == m_late)
                m_validate->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !m_warning &&
               (watched == m_arrival || watched == m_departure)) {
        // Leaving the box for another one of the dialog; a box still at 0 has not been typed
        // yet and is checked on validation.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const auto a = read(m_arrival, 2), d = read(m_departure, 2);
        // Window switches and popups also take focus away and are ignored. A departure of 1200
        // with an arrival of 1100 warns, while an arrival still at 0 does not.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && a && d &&
            *a > 0 && *d > *a)
            warnBelowDeparture();
    }
    return QDialog::eventFilter(watched, event);
}

void ReturnDialog::validate()
{
    ReturnEntry entry;
    entry.number = m_number->text();
    const auto arrival = read(m_arrival, 2);
    // An empty arrival box reads as 0 and is refused here with the others.
    if (!arrival || *arrival <= 0) {
        ui::Prompts::current().message(this, QString(), tr("Saiser le Kilométrage Arriver......"),
                                       ui::Prompts::Icon::Warning);
        m_arrival->setFocus();
        return;
    }
    entry.arrival = *arrival;
    // The late amount is read with no decimals allowed, so a fractional late amount is refused
    // like bad text.
    const QList<QPair<QLineEdit *, int>> others{{m_departure, 2}, {m_fuel, 2}, {m_late, 0}};
    for (const auto &o : others) {
        if (!read(o.first, o.second)) {
            ui::Prompts::current().message(this, QString(), tr("Ce nombre n'est pas correct."),
                                           ui::Prompts::Icon::Warning);
            o.first->setFocus();
            return;
        }
    }
    // These reads passed the loop just above on the same text, so none of them is empty here.
    entry.departure = *read(m_departure, 2);
    entry.fuel = *read(m_fuel, 2);
    entry.late = qint64(*read(m_late, 0));
    // A refused deposit stops validation before anything is written.
    if (!settleDepositInto(&entry))
        return;
    const ReturnOutcome out = recordReturn(m_base, m_side, entry);
    switch (out.refusal) {
    case ReturnRefusal::None:
        accept();
        return;
    case ReturnRefusal::NoArrival: // read above already
    case ReturnRefusal::BelowDeparture:
        warnBelowDeparture();
        return;
    case ReturnRefusal::UnknownNumber:
        ui::Prompts::current().message(
            this, QString(),
            tr("Aucun contrat enregistré ne porte le numéro « %1 » : rien n'a été modifié.")
                .arg(entry.number),
            ui::Prompts::Icon::Warning);
        m_number->setFocus();
        return;
    case ReturnRefusal::Failed:
        ui::Prompts::error(this, out.error);
        return;
    }
}

void ReturnDialog::buildMoney(QFormLayout *form, QVBoxLayout *layout, const ReturnStart &start)
{
    m_money = new MoneyPanel(m_base, m_side, false, this);
    m_money->setContract(start.number);
    auto *date = new widgets::NullableDateEdit(this);
    m_returnDate = date;
    m_returnDate->setObjectName(QStringLiteral("ed_dat_ret"));
    m_returnTime = new QLineEdit(this);
    m_returnTime->setObjectName(QStringLiteral("ed_heu_ret"));
    m_returnTime->setInputMask(QStringLiteral("99:99;_"));
    auto shownBox = [this](const char *name) { return figureBox(this, QLatin1String(name)); };
    m_lateDetail = shownBox("ed_retard");
    m_refill = shownBox("ed_complement");
    m_total = shownBox("ed_total");
    m_kept = new widgets::NumberEdit(this);
    m_kept->setObjectName(QStringLiteral("ed_cau_gar"));
    m_kept->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_keptReason = new QLineEdit(this);
    m_keptReason->setObjectName(QStringLiteral("ed_cau_mot"));
    m_keptReason->setMaxLength(60);
    // The kept amount and its reason can be typed only when the contract holds a deposit. A
    // deposit already settled by an earlier return is shown again.
    const bool withDeposit = m_money->money().deposit.cents() > 0;
    m_kept->setEnabled(withDeposit);
    m_keptReason->setEnabled(withDeposit);
    if (m_money->money().depositSettled) {
        m_kept->setText(
            core::formatNumber(m_money->money().depositKept.toDouble(), QStringLiteral("0.00")));
        m_keptReason->setText(m_money->money().depositReason);
    }

    auto *when = new QHBoxLayout;
    when->addWidget(m_returnDate, 1);
    when->addWidget(m_returnTime);
    form->addRow(tr("Retour le"), when);
    form->addRow(tr("Retard"), m_lateDetail);
    form->addRow(tr("Complément carburant"), m_refill);
    form->addRow(tr("Total à payer"), m_total);
    form->addRow(tr("Caution retenue"), m_kept);
    form->addRow(tr("Motif de la retenue"), m_keptReason);
    layout->addWidget(m_money);

    // A late amount already stored (a return validated before) is the user's: kept as it is.
    bool ok = false;
    // A nonzero whole late amount from the contract counts as typed, so the proposals will not
    // overwrite it.
    m_lateTyped = start.late.toLongLong(&ok) != 0 && ok;
    // textEdited fires only on the user's own edits, not on the proposals written with setText, so
    // only the user's typing sets the flag.
    connect(m_late, &QLineEdit::textEdited, this, [this] { m_lateTyped = true; });
    connect(m_late, &QLineEdit::textChanged, this, &ReturnDialog::showTotal);
    for (QLineEdit *e : {m_returnDate, m_returnTime, m_fuel})
        connect(e, &QLineEdit::textChanged, this, &ReturnDialog::proposeLate);
    connect(m_money, &MoneyPanel::changed, this, &ReturnDialog::showTotal);
    // Setting the time last runs the first proposal once every box and connection exists.
    setReturnTime(QDateTime::currentDateTime());
}

void ReturnDialog::setReturnTime(const QDateTime &when)
{
    // m_returnDate holds a NullableDateEdit, so it is cast back to reach its date.
    static_cast<widgets::NullableDateEdit *>(m_returnDate)->setDate(when.date());
    m_returnTime->setText(when.time().toString(QStringLiteral("hh:mm")));
    proposeLate();
}

void ReturnDialog::proposeLate()
{
    if (!m_money)
        return;
    const ContractMoney &money = m_money->money();
    const QTime time = QTime::fromString(m_returnTime->text(), QStringLiteral("hh:mm"));
    const QDate date = static_cast<widgets::NullableDateEdit *>(m_returnDate)->date();
    const AgencyTerms terms = agencyTerms(m_base->database());
    // An incomplete date or time gives a default-constructed LateReturn instead of a computed one.
    const LateReturn late =
        date.isValid() && time.isValid()
            ? lateReturn(money.planned, QDateTime(date, time), money.daily, terms.graceHours)
            : LateReturn();
    const auto fuel = read(m_fuel, 2);
    // The refill is charged only when the departure fuel is known (not negative) and the fuel box
    // parses. Litres are rounded to whole, so 12.6 counts as 13.
    const core::Money refill =
        money.fuelAtDeparture >= 0 && fuel
            ? refillCharge(money.fuelAtDeparture, qint64(std::llround(*fuel)), terms.pricePerLitre)
            : core::Money();
    m_lateDetail->setText(
        tr("%1 j %2 h : %3")
            .arg(late.days)
            .arg(late.hours)
            .arg(core::formatNumber(late.amount.toDouble(), QStringLiteral("#,##0.00"))));
    m_refill->setText(core::formatNumber(refill.toDouble(), QStringLiteral("#,##0.00")));
    // Once the user has typed a late amount, the proposal shows only in the detail boxes and no
    // longer replaces it.
    if (!m_lateTyped)
        m_late->setText(QString::number(proposedLateAmount(late, refill)));
    showTotal();
}

void ReturnDialog::showTotal()
{
    if (!m_money)
        return;
    const auto late = read(m_late, 0);
    // The panel gets the late amount being typed, or nothing while it is unfinished. The total is
    // computed from a copy, so the panel's own money is left as it is.
    m_money->setPendingLate(late ? std::optional<qint64>(qint64(*late)) : std::nullopt);
    ContractMoney money = m_money->money();
    if (late)
        money.late = qint64(*late);
    m_total->setText(core::formatNumber(money.amount().toDouble(), QStringLiteral("#,##0.00")));
}

bool ReturnDialog::settleDepositInto(ReturnEntry *entry)
{
    const ContractMoney &money = m_money->money();
    core::Money kept;
    // An empty kept box means nothing is kept; text that does not parse as money stops validation.
    if (!m_kept->text().trimmed().isEmpty() &&
        !core::Money::parse(m_kept->text(), QLocale(), &kept)) {
        ui::Prompts::current().message(this, QString(), tr("Ce nombre n'est pas correct."),
                                       ui::Prompts::Icon::Warning);
        m_kept->setFocus();
        return false;
    }
    // With no deposit and nothing kept there is nothing to settle. entry->deposit is left as
    // constructed, and recordReturn writes a settlement only when it is set.
    if (money.deposit.cents() == 0 && kept.cents() == 0)
        return true;
    DepositSettlement settlement;
    const DepositRefusal refusal =
        settleDeposit(money.deposit, kept, m_keptReason->text(), &settlement);
    if (refusal != DepositRefusal::None) {
        ui::Prompts::current().message(this, QString(), depositRefusalText(refusal),
                                       ui::Prompts::Icon::Warning);
        (refusal == DepositRefusal::NoReason ? m_keptReason : m_kept)->setFocus();
        return false;
    }
    entry->deposit = settlement;
    return true;
}

} // namespace rental
