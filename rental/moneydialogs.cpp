/*
 * Implements the payment and deposit entry dialogs and the money panel of a stored contract. Each
 * entry dialog holds one appended row of an in-memory data set edited through a form.
 * "Enregistrer" commits the form and hands the row to a save function, which writes through
 * addPayment or recordDeposit; when it refuses, the dialog shows a warning and stays open.
 * runMoneyDialog shows a dialog modally, or hands it to the hook set by setMoneyDialogHook, and
 * then schedules its deletion. The panel reads the contract's money with readContractMoney, shows
 * the figures, and after an accepted dialog reloads and emits changed.
 */
#include "moneydialogs.h"

#include "core/numbers.h"
#include "data/base.h"
#include "ui/prompts.h"
#include "widgets/form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rental {

namespace {

// A function-local static, so the hook exists from its first use and is shared by every call;
// while it is empty, dialogs run with exec().
std::function<int(MoneyEntryDialog *)> &dialogHook()
{
    static std::function<int(MoneyEntryDialog *)> hook;
    return hook;
}

// An amount typed in a box of the dialog, to the cent.
core::Money moneyOf(const data::DataSet &row, const QString &field)
{
    return core::Money::fromDouble(row.value(field).toDouble());
}

QString shown(core::Money m)
{
    return core::formatNumber(m.toDouble(), QStringLiteral("#,##0.00"));
}

} // namespace

MoneyEntryDialog::MoneyEntryDialog(data::Base *base, const QString &objectName,
                                   const QString &title, const QList<data::ColumnDef> &columns,
                                   const QList<widgets::Field> &fields, Save save, QWidget *parent)
    : QDialog(parent)
    , m_save(std::move(save))
{
    setObjectName(objectName);
    setWindowTitle(title);
    // Names are derived from objectName, so each dialog's row and source get distinct object
    // names, for example "Paiement_row" and "Paiement_source".
    m_row = new data::DataSet(objectName + QStringLiteral("_row"), this);
    m_row->setMemoryFields(columns);
    // The memory row is opened on the base's connection and given its single row at once. The
    // defaults that paymentDialog and depositDialog set later go into this row.
    m_row->open(base->database());
    m_row->append();
    m_source = new data::DataSource(objectName + QStringLiteral("_source"), m_row, true, this);
    auto *panel = new QWidget(this);
    m_form = new widgets::Form(m_source, panel);
    m_form->build(fields);

    auto *saveButton = new QPushButton(tr("Enregistrer"), this);
    saveButton->setObjectName(QStringLiteral("BtEnregistrer"));
    saveButton->setAutoDefault(false);
    auto *cancel = new QPushButton(tr("Annuler"), this);
    cancel->setObjectName(QStringLiteral("BtAnnuler"));
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    auto *v = new QVBoxLayout(this);
    v->addWidget(panel);
    v->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &MoneyEntryDialog::saveEntry);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The form's chain end is given a function that clicks the save button, so reaching it goes
    // through saveEntry just as a click does.
    m_form->setChainEnd([saveButton] { saveButton->click(); });
}

QWidget *MoneyEntryDialog::editor(const QString &column) const
{
    return m_form->editorFor(column);
}

bool MoneyEntryDialog::saveEntry()
{
    // Edits still pending in an editor are written to the row first; if that fails, nothing is
    // saved and the dialog stays open.
    if (!m_form->commitPending())
        return false;
    QString error;
    // The save function's refusal text becomes a warning and the dialog stays open for correction;
    // accept() runs only after a successful save.
    if (!m_save(*m_row, &error)) {
        ui::Prompts::current().message(this, QString(), error, ui::Prompts::Icon::Warning);
        return false;
    }
    accept();
    return true;
}

MoneyEntryDialog *paymentDialog(data::Base *base, Side side, const QString &number,
                                const QDate &today, QWidget *parent)
{
    using T = data::ColumnType;
    const QList<data::ColumnDef> columns{{QStringLiteral("dat_pai"), T::DateTime},
                                         {QStringLiteral("mon_pai"), T::Currency},
                                         {QStringLiteral("mod_pai"), T::Text, 15},
                                         {QStringLiteral("ref_pai"), T::Text, 30},
                                         {QStringLiteral("obs_pai"), T::Text, 60}};
    const QList<widgets::Field> fields{
        widgets::Field("dat_pai").caption(MoneyEntryDialog::tr("Date")).todayButton(),
        widgets::Field("mon_pai").caption(MoneyEntryDialog::tr("Montant")),
        widgets::Field("mod_pai")
            .caption(MoneyEntryDialog::tr("Mode de paiement"))
            .choices(paymentModeTexts()),
        widgets::Field("ref_pai").caption(MoneyEntryDialog::tr("Référence")),
        widgets::Field("obs_pai").caption(MoneyEntryDialog::tr("Note")),
    };
    auto *dialog = new MoneyEntryDialog(
        base, QStringLiteral("Paiement"),
        MoneyEntryDialog::tr("Paiement du contrat N° %1").arg(number), columns, fields,
        [base, side, number](const data::DataSet &row, QString *error) {
            Payment p;
            // The date box holds a date and time; only the date is kept for the payment.
            p.date = row.value(QStringLiteral("dat_pai")).toDateTime().date();
            p.amount = moneyOf(row, QStringLiteral("mon_pai"));
            const auto mode = paymentModeFrom(row.value(QStringLiteral("mod_pai")).toString());
            // A mode text that matches none of the known modes, such as an empty box, is refused
            // before anything is written.
            if (!mode) {
                *error = MoneyEntryDialog::tr("Choisissez le mode de paiement.");
                return false;
            }
            p.mode = *mode;
            p.reference = row.value(QStringLiteral("ref_pai")).toString();
            p.note = row.value(QStringLiteral("obs_pai")).toString();
            // addPayment decides everything else, and its refusal text comes back through error.
            return addPayment(base, side, number, p, error);
        },
        parent);
    // Defaults are today at midnight, since the date column is a date-time, and cash as the mode.
    dialog->row()->setValue(QStringLiteral("dat_pai"), QDateTime(today, QTime(0, 0)));
    dialog->row()->setValue(QStringLiteral("mod_pai"), paymentModeText(PaymentMode::Cash));
    return dialog;
}

MoneyEntryDialog *depositDialog(data::Base *base, Side side, const QString &number, QWidget *parent)
{
    using T = data::ColumnType;
    const QList<data::ColumnDef> columns{{QStringLiteral("cau_mon"), T::Currency},
                                         {QStringLiteral("cau_for"), T::Text, 20},
                                         {QStringLiteral("gaz_dep"), T::Long}};
    const QList<widgets::Field> fields{
        widgets::Field("cau_mon").caption(MoneyEntryDialog::tr("Montant de la caution")),
        widgets::Field("cau_for")
            .caption(MoneyEntryDialog::tr("Forme de la caution"))
            .choices(depositForms()),
        widgets::Field("gaz_dep").caption(MoneyEntryDialog::tr("Carburant au départ (litres)")),
    };
    auto *dialog = new MoneyEntryDialog(
        base, QStringLiteral("Caution"),
        MoneyEntryDialog::tr("Caution du contrat N° %1").arg(number), columns, fields,
        [base, side, number](const data::DataSet &row, QString *error) {
            const core::Money amount = moneyOf(row, QStringLiteral("cau_mon"));
            const QString form = row.value(QStringLiteral("cau_for")).toString();
            // An amount of zero may be saved with no form, but any positive amount needs one; a
            // form made only of spaces counts as none.
            if (amount.cents() > 0 && form.trimmed().isEmpty()) {
                *error = MoneyEntryDialog::tr("Choisissez la forme de la caution.");
                return false;
            }
            return recordDeposit(base, side, number, amount, form,
                                 row.value(QStringLiteral("gaz_dep")).toLongLong(), error);
        },
        parent);
    // Prefills from what is stored: the amount only when positive, the form as stored, and the
    // fuel only when it is not negative. A failed read or a contract that is not found leaves the
    // boxes empty, with no message, because no error string is passed.
    ContractMoney now;
    if (readContractMoney(base->database(), side, number, &now, nullptr) && now.found) {
        if (now.deposit.cents() > 0)
            dialog->row()->setValue(QStringLiteral("cau_mon"), now.deposit.toDouble());
        dialog->row()->setValue(QStringLiteral("cau_for"), now.depositForm);
        if (now.fuelAtDeparture >= 0)
            dialog->row()->setValue(QStringLiteral("gaz_dep"), now.fuelAtDeparture);
    }
    return dialog;
}

void setMoneyDialogHook(std::function<int(MoneyEntryDialog *)> hook)
{
    dialogHook() = std::move(hook);
}

int runMoneyDialog(MoneyEntryDialog *dialog)
{
    // Deletion on close is turned off so the dialog still exists when exec() returns. deleteLater
    // then frees it once control is back in the event loop, on the hook path too.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // With a hook set, the dialog is never shown; the hook's return value stands in for exec()'s.
    const int result = dialogHook() ? dialogHook()(dialog) : dialog->exec();
    dialog->deleteLater();
    return result;
}

QLineEdit *figureBox(QWidget *parent, const QString &objectName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

MoneyPanel::MoneyPanel(data::Base *base, Side side, bool withDeposit, QWidget *parent)
    : QGroupBox(tr("Paiements et caution"), parent)
    , m_base(base)
    , m_side(side)
    , m_today(QDate::currentDate())
{
    setObjectName(QStringLiteral("MoneyPanel"));
    auto box = [this](const char *name) { return figureBox(this, QLatin1String(name)); };
    m_paid = box("MoneyPaid");
    m_due = box("MoneyDue");
    m_deposit = box("MoneyDeposit");
    m_depositBack = box("MoneyDepositBack");
    m_payButton = new QPushButton(tr("Paiement"), this);
    m_payButton->setObjectName(QStringLiteral("BtPaiement"));
    m_payButton->setAutoDefault(false);
    auto *g = new QGridLayout(this);
    // Each label and figure take two grid columns, so figure column c uses grid columns 2c and
    // 2c+1. The buttons therefore go to column 4, spanning both rows.
    auto row = [g, this](int r, int c, const QString &text, QWidget *w) {
        g->addWidget(new QLabel(text, this), r, c * 2);
        g->addWidget(w, r, c * 2 + 1);
    };
    row(0, 0, tr("Payé"), m_paid);
    row(1, 0, tr("Reste à payer"), m_due);
    row(0, 1, tr("Caution prise"), m_deposit);
    row(1, 1, tr("Caution rendue"), m_depositBack);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_payButton);
    // The deposit button exists only with withDeposit; otherwise m_depositButton stays null, which
    // reload checks before using it.
    if (withDeposit) {
        m_depositButton = new QPushButton(tr("Caution"), this);
        m_depositButton->setObjectName(QStringLiteral("BtCaution"));
        m_depositButton->setAutoDefault(false);
        buttons->addWidget(m_depositButton);
        connect(m_depositButton, &QPushButton::clicked, this, &MoneyPanel::enterDeposit);
    }
    g->addLayout(buttons, 0, 4, 2, 1);
    connect(m_payButton, &QPushButton::clicked, this, &MoneyPanel::enterPayment);
    // Starts with no contract, so the boxes are empty and the buttons disabled.
    setContract(QString());
}

void MoneyPanel::setContract(const QString &number)
{
    m_number = number;
    reload();
}

void MoneyPanel::reload()
{
    // Reset first, so an empty number or a failed read leaves found false and the buttons
    // disabled.
    m_money = ContractMoney();
    if (!m_number.isEmpty()) {
        QString error;
        if (!readContractMoney(m_base->database(), m_side, m_number, &m_money, &error))
            ui::Prompts::error(this, error);
    }
    m_payButton->setEnabled(m_money.found);
    if (m_depositButton)
        m_depositButton->setEnabled(m_money.found);
    show_();
}

void MoneyPanel::setPendingLate(std::optional<qint64> late)
{
    m_pendingLate = late;
    show_();
}

void MoneyPanel::show_()
{
    // Works on a copy, so the pending late amount enters the balance shown without changing
    // m_money.
    ContractMoney m = m_money;
    if (m_pendingLate)
        m.late = *m_pendingLate;
    const Balance b = m.balance();
    // The paid figure is net of refunds: for example, 300.00 paid and 50.00 refunded show 250.00.
    m_paid->setText(m.found ? shown(b.paid - b.refunded) : QString());
    m_due->setText(m.found ? shown(b.due) : QString());
    QString deposit = m.found ? shown(m.deposit) : QString();
    // The form is added only for a positive deposit with a stored form; a stored form other than
    // the three known texts is shown unchanged.
    if (m.deposit.cents() > 0 && !m.depositForm.isEmpty()) {
        // Stored as the French text; shown in the interface language.
        const QString form = m.depositForm == QLatin1String("chèque")    ? tr("chèque")
                             : m.depositForm == QLatin1String("espèces") ? tr("espèces")
                             : m.depositForm == QLatin1String("empreinte carte")
                                 ? tr("empreinte carte")
                                 : m.depositForm;
        deposit += QStringLiteral(" (%1)").arg(form);
    }
    m_deposit->setText(deposit);
    // The amount given back appears only once the deposit is settled.
    m_depositBack->setText(m.depositSettled ? shown(m.depositBack) : QString());
}

void MoneyPanel::enterPayment()
{
    // The buttons are enabled only when a contract was found, so this dialog is reached only for a
    // found contract number.
    if (runMoneyDialog(paymentDialog(m_base, m_side, m_number, m_today, this)) ==
        QDialog::Accepted) {
        reload();
        emit changed();
    }
}

void MoneyPanel::enterDeposit()
{
    if (runMoneyDialog(depositDialog(m_base, m_side, m_number, this)) == QDialog::Accepted) {
        reload();
        emit changed();
    }
}

} // namespace rental
