#include "returndialog.h"

#include "road.h"

#include "core/numbers.h"
#include "ui/prompts.h"
#include "widgets/editors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rental {

namespace {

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
    setObjectName(company ? QStringLiteral("TForm100") : QStringLiteral("TForm99"));
    setWindowTitle(company ? tr("Kilométrage arrivé Conrrat Socite") : tr("Kilométrage arrivé"));

    auto box = [this](const QString &name, const QString &text) {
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
    v->addLayout(buttons);

    connect(m_validate, &QPushButton::clicked, this, &ReturnDialog::validate);
    connect(m_arrival, &QLineEdit::textChanged, this, &ReturnDialog::updateDifference);
    connect(m_departure, &QLineEdit::textChanged, this, &ReturnDialog::updateDifference);
    for (QLineEdit *e : {m_departure, m_arrival, m_fuel, m_late})
        e->installEventFilter(this);
    updateDifference();
    setTabOrder(m_arrival, m_fuel);
    m_arrival->setFocus();
}

QString ReturnDialog::number() const
{
    return m_number->text();
}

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
    m_difference->setText(a && d ? mark + core::formatNumber(*a - *d, QStringLiteral("0"))
                                 : QString());
}

void ReturnDialog::warnBelowDeparture()
{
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
    if (!arrival || *arrival <= 0) {
        ui::Prompts::current().message(this, QString(), tr("Saiser le Kilométrage Arriver......"),
                                       ui::Prompts::Icon::Warning);
        m_arrival->setFocus();
        return;
    }
    entry.arrival = *arrival;
    const QList<QPair<QLineEdit *, int>> others{{m_departure, 2}, {m_fuel, 2}, {m_late, 0}};
    for (const auto &o : others) {
        if (!read(o.first, o.second)) {
            ui::Prompts::current().message(this, QString(), tr("Ce nombre n'est pas correct."),
                                           ui::Prompts::Icon::Warning);
            o.first->setFocus();
            return;
        }
    }
    entry.departure = *read(m_departure, 2);
    entry.fuel = *read(m_fuel, 2);
    entry.late = qint64(*read(m_late, 0));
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

} // namespace rental
