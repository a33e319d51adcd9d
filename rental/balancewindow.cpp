/*
 * Shows the contracts of both customer sides that still have money due for a chosen period. They
 * sit in an in-memory data set under a grid with a count and sums, and the window prints either
 * that list or the statement of one contract's customer. showPeriod reads the balance lines
 * through balancesDue, keeps them in m_lines and copies them into m_rows in the same order.
 * printStatement relies on the kept lines to find the customer. print reuses the last period shown
 * and shows one first when none has been. printCustomerStatement also works on its own, given a
 * side and a customer code.
 */
#include "balancewindow.h"

#include "data/base.h"
#include "data/reportadapter.h"
#include "reports/reportdata.h"
#include "ui/prompts.h"
#include "widgets/datagrid.h"
#include "widgets/editors.h"
#include "widgets/printdocument.h"
#include "widgets/shell.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace rental {

namespace {

QString sideText(Side side)
{
    // This text is also the key that printStatement compares against the grid's cote value, so the
    // stored text and the compared one must both come from this function.
    return side == Side::Private ? BalanceWindow::tr("Particulier")
                                 : BalanceWindow::tr("Entreprise");
}

QString kindText(StatementLine::Kind kind)
{
    switch (kind) {
    case StatementLine::Contract:
        return BalanceWindow::tr("Contrat");
    case StatementLine::Invoice:
        return BalanceWindow::tr("Facture");
    case StatementLine::Payment:
        return BalanceWindow::tr("Paiement");
    case StatementLine::Refund:
        return BalanceWindow::tr("Remboursement");
    }
    // Reached only for a value outside the named cases; it gives an empty label.
    return QString();
}

QString modeText(PaymentMode mode)
{
    switch (mode) {
    case PaymentMode::Cash:
        return BalanceWindow::tr("espèces");
    case PaymentMode::Cheque:
        return BalanceWindow::tr("chèque");
    case PaymentMode::Transfer:
        return BalanceWindow::tr("virement");
    case PaymentMode::Card:
        return BalanceWindow::tr("carte");
    case PaymentMode::Refund:
        return BalanceWindow::tr("remboursement");
    }
    return QString();
}

// The reference column: a payment names its contract, its mode and its own reference.
QString referenceText(const StatementLine &l)
{
    if (l.kind != StatementLine::Payment && l.kind != StatementLine::Refund)
        return l.reference;
    // For example, reference C12 paid by cheque with detail 0045 gives "C12 · chèque 0045".
    // Without a detail, the mode ends the text.
    QString text = l.reference + QStringLiteral(" · ") + modeText(l.mode);
    if (!l.detail.isEmpty())
        text += QLatin1Char(' ') + l.detail;
    return text;
}

// An amount for the templates: a number to two decimals, or nothing for 0 in a column that
// leaves it blank.
QVariant amount(core::Money m, bool blankWhenZero = false)
{
    // Zero is judged on cents, so a 0.00 amount in a blank-when-zero column becomes null, while a
    // balance of 0 still prints as 0.
    return blankWhenZero && m.cents() == 0 ? QVariant() : QVariant(m.toDouble());
}

} // namespace

BalanceWindow::BalanceWindow(data::Base *base, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_rows(new data::DataSet(QStringLiteral("Soldes"), this))
    , m_grid(new widgets::DataGrid(this))
{
    setObjectName(QStringLiteral("Soldes"));
    setWindowTitle(tr("Soldes clients"));
    using T = data::ColumnType;
    m_rows->setMemoryFields({{QStringLiteral("cote"), T::Text, 20},
                             {QStringLiteral("cod_cont"), T::Text, 8},
                             {QStringLiteral("dat_con"), T::DateTime},
                             {QStringLiteral("cod_cli"), T::Text, 6},
                             {QStringLiteral("nom"), T::Text, 100},
                             {QStringLiteral("montant"), T::Currency},
                             {QStringLiteral("paye"), T::Currency},
                             {QStringLiteral("reste"), T::Currency}});
    // Gives the three money columns a display format in the set itself, besides the grid's own
    // column formats.
    for (const char *f : {"montant", "paye", "reste"})
        m_rows->setDisplayFormat(QLatin1String(f), QStringLiteral("#,##0.00"));
    // The set is opened here only on an open base; showPeriod reopens it on the base's database
    // each time it lists.
    if (base && base->isOpen())
        m_rows->open(base->database());
    using widgets::GridColumn;
    m_grid->setObjectName(QStringLiteral("GridSoldes"));
    m_grid->setDataSet(
        m_rows, {GridColumn{QStringLiteral("cod_cont"), tr("N° contrat"), GridColumn::Footer::Count,
                            QStringLiteral("00"), tr("Nbr :  "), 90},
                 GridColumn{QStringLiteral("dat_con"), tr("Date contrat"), {}, {}, {}, 95},
                 GridColumn{QStringLiteral("cote"), tr("Client"), {}, {}, {}, 85},
                 GridColumn{QStringLiteral("cod_cli"), tr("N° client"), {}, {}, {}, 75},
                 GridColumn{QStringLiteral("nom"), tr("Nom"), {}, {}, {}, 200},
                 GridColumn{QStringLiteral("montant"), tr("Montant"), GridColumn::Footer::Sum,
                            QStringLiteral("#,##0.00")},
                 GridColumn{QStringLiteral("paye"), tr("Payé"), GridColumn::Footer::Sum,
                            QStringLiteral("#,##0.00")},
                 GridColumn{QStringLiteral("reste"), tr("Reste à payer"), GridColumn::Footer::Sum,
                            QStringLiteral("#,##0.00")}});

    m_from = new widgets::NullableDateEdit(this);
    m_from->setObjectName(QStringLiteral("ed_du"));
    m_to = new widgets::NullableDateEdit(this);
    m_to->setObjectName(QStringLiteral("ed_au"));
    const QDate today = QDate::currentDate();
    // The period starts on the first of January of the current year and ends today.
    m_from->setDate(QDate(today.year(), 1, 1));
    m_to->setDate(today);
    auto button = [this](const char *name, const QString &text, const char *icon) {
        auto *b = new QPushButton(QIcon::fromTheme(QLatin1String(icon)), text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *show = button("BtAfficher", tr("Afficher"), "view-refresh");
    QPushButton *printButton = button("BtImprimer", tr("Imprimer"), "document-print");
    QPushButton *statement = button("BtReleve", tr("Relevé client"), "document-print");
    QPushButton *quit = button("BtQuitter", tr("Quitter"), "application-exit");
    connect(show, &QPushButton::clicked, this, &BalanceWindow::showPeriod);
    connect(printButton, &QPushButton::clicked, this, &BalanceWindow::print);
    connect(statement, &QPushButton::clicked, this, &BalanceWindow::printStatement);
    // Quitter rejects the dialog, which passes through done and so back to the home screen.
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    auto *period = new QHBoxLayout;
    auto *form = new QFormLayout;
    form->addRow(tr("Du"), m_from);
    auto *form2 = new QFormLayout;
    form2->addRow(tr("Au"), m_to);
    period->addLayout(form);
    period->addLayout(form2);
    period->addWidget(show);
    period->addStretch(1);
    auto *bar = new QHBoxLayout;
    bar->addWidget(printButton);
    bar->addWidget(statement);
    bar->addStretch(1);
    bar->addWidget(quit);
    auto *v = new QVBoxLayout(this);
    v->addLayout(period);
    v->addWidget(m_grid, 1);
    v->addLayout(bar);
    resize(1000, 560);
}

bool BalanceWindow::showPeriod()
{
    const QDate from = m_from->date(), to = m_to->date();
    // Focus goes to the first empty date, which is "Du" when both are empty.
    if (from.isNull() || to.isNull()) {
        ui::Prompts::current().message(
            this, QString(), tr("Saisissez les deux dates de la période : « Du » et « Au »."),
            ui::Prompts::Icon::Warning);
        (from.isNull() ? m_from : m_to)->setFocus();
        return false;
    }
    QString error;
    // On a failed reading, m_rows and the stored period stay as they were, because both are
    // changed only below.
    if (!balancesDue(m_base->database(), from, to, &m_lines, &error)) {
        ui::Prompts::error(this, error);
        return false;
    }
    m_periodFrom = from;
    m_periodTo = to;
    // The set is closed and reopened before the new lines are appended: one record per entry of
    // m_lines, in its order.
    m_rows->close();
    m_rows->open(m_base->database());
    for (const BalanceLine &line : std::as_const(m_lines)) {
        m_rows->append();
        m_rows->setValue(QStringLiteral("cote"), sideText(line.side));
        m_rows->setValue(QStringLiteral("cod_cont"), line.number);
        // The contract's day is stored at midnight to fit the DateTime column.
        m_rows->setValue(QStringLiteral("dat_con"), QDateTime(line.date, QTime(0, 0)));
        m_rows->setValue(QStringLiteral("cod_cli"), line.holder);
        m_rows->setValue(QStringLiteral("nom"), line.name);
        m_rows->setValue(QStringLiteral("montant"), line.amount.toDouble());
        m_rows->setValue(QStringLiteral("paye"), line.paid.toDouble());
        m_rows->setValue(QStringLiteral("reste"), line.due.toDouble());
        m_rows->post();
    }
    // Puts the grid back on the first row after the appends.
    m_rows->first();
    return true;
}

bool BalanceWindow::print()
{
    // When no period has been shown yet, showPeriod runs first, and if it fails (a missing date or
    // a read error) nothing prints. Otherwise the last period shown is printed, even if the date
    // editors have changed since.
    if (m_periodFrom.isNull() && !showPeriod())
        return false;
    reports::MemoryDataSet period(QStringLiteral("Periode"),
                                  {QStringLiteral("da1"), QStringLiteral("dat2")});
    // A single row holding the shown period, for the template's header.
    period.addRow({m_periodFrom, m_periodTo});
    const data::DataSetReport list(QStringLiteral("Soldes"), m_rows);
    return widgets::printDocument(this, QStringLiteral("liste_soldes.fr3"), {}, {&list, &period});
}

bool BalanceWindow::printStatement()
{
    // recNo is the current row of the grid; -1 stands for a closed or empty set.
    const int pos = m_rows->isOpen() && !m_rows->isEmpty() ? m_rows->recNo() : -1;
    if (pos < 0 || pos >= m_lines.size()) {
        ui::Prompts::current().message(this, QString(),
                                       tr("Choisissez dans la liste le contrat d'un client."),
                                       ui::Prompts::Icon::Warning);
        return false;
    }
    // Both sides number their contracts alike: the side tells them apart.
    const QString number = m_rows->value(QStringLiteral("cod_cont")).toString();
    const QString side = m_rows->value(QStringLiteral("cote")).toString();
    for (const BalanceLine &line : std::as_const(m_lines))
        if (line.number == number && sideText(line.side) == side)
            return printCustomerStatement(m_base, line.side, line.holder, this);
    return false;
}

void BalanceWindow::done(int result)
{
    // Every way of closing the dialog passes through here, so the home screen comes back whatever
    // the result.
    QDialog::done(result);
    widgets::shellShowHome();
}

bool printCustomerStatement(data::Base *base, Side side, const QString &code, QWidget *parent)
{
    Statement s;
    QString error;
    // customerStatement fills the statement for that side and code. On failure the error is shown
    // and nothing prints.
    if (!customerStatement(base->database(), side, code, &s, &error)) {
        ui::Prompts::error(parent, error);
        return false;
    }
    reports::MemoryDataSet who(QStringLiteral("Client"),
                               {QStringLiteral("code"), QStringLiteral("nom"),
                                QStringLiteral("adresse"), QStringLiteral("tot_debit"),
                                QStringLiteral("tot_credit"), QStringLiteral("tot_facture"),
                                QStringLiteral("solde")});
    // The header totals are always printed, zero included; solde takes s.due().
    who.addRow({s.code, s.name, s.address, amount(s.debit), amount(s.credit), amount(s.invoiced),
                amount(s.due())});
    reports::MemoryDataSet lines(QStringLiteral("Releve"),
                                 {QStringLiteral("dat"), QStringLiteral("lib"),
                                  QStringLiteral("ref"), QStringLiteral("facture"),
                                  QStringLiteral("debit"), QStringLiteral("credit"),
                                  QStringLiteral("solde")});
    // One row per statement line, in the statement's order. Zero invoiced, debit or credit amounts
    // stay blank, while the running balance is always shown.
    for (const StatementLine &l : std::as_const(s.lines))
        lines.addRow({l.date, kindText(l.kind), referenceText(l), amount(l.invoiced, true),
                      amount(l.debit, true), amount(l.credit, true), amount(l.balance)});
    return widgets::printDocument(parent, QStringLiteral("releve_client.fr3"), {}, {&who, &lines});
}

} // namespace rental
