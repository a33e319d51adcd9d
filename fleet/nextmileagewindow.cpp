/*
 * Implements the dialog that adds the chain or oil interval to the vehicle's current mileage and
 * stores the sum in the matching due-mileage column of the shared vehicle data set. calculate
 * reads both values from the data set at the moment it runs, shows the sum and keeps it in m_sum.
 * validate writes m_sum, so it stores nothing until a calculate has succeeded. m_remembered starts
 * as the mileage the caller displays and is replaced by each stored result; comparing against it
 * is what keeps "Valider" disabled for a result that is already stored.
 */
#include "nextmileagewindow.h"

#include "core/numbers.h"
#include "data/dataset.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace fleet {

namespace {

// Null and blank text give no mileage; any other value counts only when it converts to a number,
// so a text such as "12a" gives no mileage either.
std::optional<double> mileageOf(const QVariant &v)
{
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QLineEdit *display(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

} // namespace

// Null, blank or non-numeric values give an empty text through mileageOf; numbers go through
// core::formatNumber with the pattern "0" and the default locale.
QString mileageText(const QVariant &value)
{
    const auto d = mileageOf(value);
    return d ? core::formatNumber(*d, QStringLiteral("0"), QLocale()) : QString();
}

NextMileageWindow::NextMileageWindow(data::DataSet *vehicule, Counter counter,
                                     const QVariant &shown, QWidget *parent)
    : QDialog(parent)
    , m_vehicule(vehicule)
    , m_counter(counter)
    , m_remembered(shown)
{
    // The counter picks the object name, the interval column and, through dueColumn, the result
    // column: Chain uses c_nbr_kelo and c_pro_kelo, Oil uses z_nbr_kelo and z_pro_kelo.
    const bool chain = counter == Counter::Chain;
    setObjectName(chain ? QStringLiteral("TForm8") : QStringLiteral("TForm14"));
    setWindowTitle(tr("Prochaine kilométrage"));

    m_current = display(this, QStringLiteral("c_kelo_act"));
    m_interval = display(this, chain ? QStringLiteral("c_nbr_kelo") : QStringLiteral("z_nbr_kelo"));
    m_result = display(this, dueColumn());
    m_current->setText(mileageText(vehicule->value(QStringLiteral("c_kelo_act"))));
    // The interval editor's object name is also its column name, and calculate reads the interval
    // through it again.
    m_interval->setText(mileageText(vehicule->value(m_interval->objectName())));
    m_result->setText(mileageText(shown));

    auto *form = new QFormLayout;
    form->addRow(tr("kilométrage actuel"), m_current);
    const QString intervalCaption =
        chain ? tr("Nbr de kilomètre pour") + QLatin1Char('\n') + tr(" Changer la chaine")
              : tr("Nbr de kilomètre pour") + QLatin1Char('\n') + tr("faire le vidange");
    form->addRow(intervalCaption, m_interval);
    form->addRow(tr("Prochaine kilométrage"), m_result);

    m_calculate = new QPushButton(tr("Calculer"), this);
    m_calculate->setObjectName(QStringLiteral("Calculer"));
    m_validate = new QPushButton(tr("Valider"), this);
    m_validate->setObjectName(QStringLiteral("Valider"));
    // Stays disabled until calculate finds a sum that differs from the remembered mileage.
    m_validate->setEnabled(false);
    m_cancel = new QPushButton(tr("Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("Annuler"));
    connect(m_calculate, &QPushButton::clicked, this, &NextMileageWindow::calculate);
    connect(m_validate, &QPushButton::clicked, this, &NextMileageWindow::validate);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_calculate);
    buttons->addWidget(m_validate);
    buttons->addWidget(m_cancel);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
}

QString NextMileageWindow::dueColumn() const
{
    return m_counter == Counter::Chain ? QStringLiteral("c_pro_kelo")
                                       : QStringLiteral("z_pro_kelo");
}

void NextMileageWindow::calculate()
{
    const auto current = mileageOf(m_vehicule->value(QStringLiteral("c_kelo_act")));
    const auto interval = mileageOf(m_vehicule->value(m_interval->objectName()));
    // Either value missing stops the sum. The message names the current mileage when that is
    // missing, and otherwise the interval.
    if (!current || !interval) {
        ui::Prompts::error(this,
                           current ? tr("Le nombre de kilomètres entre deux changements est vide.")
                                   : tr("Le kilométrage actuel est vide."));
        return;
    }
    const double sum = *current + *interval;
    m_sum = sum;
    m_result->setText(mileageText(sum));
    const auto remembered = mileageOf(m_remembered);
    // Example: remembered 15000, current 12000 and interval 3000 give 15000, so "Valider" stays
    // disabled. A null remembered mileage enables it for any sum. The 1e-9 margin keeps
    // floating-point noise from counting as a difference.
    m_validate->setEnabled(!remembered || std::fabs(*remembered - sum) > 1e-9);
}

bool NextMileageWindow::validate()
{
    // m_sum stays null until calculate succeeds, so validating before that does nothing and
    // returns false.
    if (m_sum.isNull())
        return false;
    const double next = m_sum.toDouble();
    QString error;
    // An entry already open only receives the value; the vehicle window's own save posts it later.
    if (m_vehicule->isEditing()) {
        if (!m_vehicule->setValue(dueColumn(), next, &error)) {
            ui::Prompts::error(this, error);
            return false;
        }
    } else {
        // With no entry open, an empty set is refused. Otherwise the current row is edited and
        // posted on its own, and a failed set or post cancels the edit before showing the error.
        if (m_vehicule->isEmpty())
            return false;
        m_vehicule->edit();
        if (!m_vehicule->setValue(dueColumn(), next, &error) || !m_vehicule->post(&error)) {
            m_vehicule->cancel();
            ui::Prompts::error(this, error);
            return false;
        }
    }
    // The stored value becomes the new reference, so calculating the same sum again leaves
    // "Valider" disabled.
    m_remembered = next;
    m_validate->setEnabled(false);
    emit validated(next);
    return true;
}

} // namespace fleet
