/*
 * Shows the findings of checkFolder in a grid over a four-column in-memory data set and lets the
 * user repair the repairable ones. The constructor builds that set, the grid and the button bar,
 * then runs check once so the list is filled on opening. check rebuilds every grid row from
 * m_findings and sets the summary and whether "Réparer" is enabled. repair counts again from the
 * same m_findings, asks, calls repairFolder and then calls check, so the list follows the folder
 * as it is after the repair.
 */
#include "foldercheckwindow.h"

#include "data/base.h"
#include "data/dataset.h"
#include "data/reportadapter.h"
#include "ui/prompts.h"
#include "widgets/datagrid.h"
#include "widgets/printdocument.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rental {

namespace {

// Builds a grid column description for a field of the memory set; a width of 0 is passed on
// unchanged.
widgets::GridColumn column(const char *field, const QString &caption, int width = 0)
{
    widgets::GridColumn c;
    c.field = QLatin1String(field);
    c.caption = caption;
    c.width = width;
    return c;
}

} // namespace

FolderCheckWindow::FolderCheckWindow(data::Base *base, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_rows(new data::DataSet(QStringLiteral("Verification"), this))
{
    setObjectName(QStringLiteral("VerifDossier"));
    setWindowTitle(tr("Vérifier le dossier"));
    resize(900, 520);

    using T = data::ColumnType;
    // These field names are the ones check writes with setValue and the grid columns below name,
    // so renaming one means changing all three places.
    m_rows->setMemoryFields({{QStringLiteral("anomalie"), T::Text, 80},
                             {QStringLiteral("element"), T::Text, 40},
                             {QStringLiteral("detail"), T::Text, 250},
                             {QStringLiteral("reparation"), T::Text, 40}});
    // Opened with a default-constructed connection, as the set holds memory fields only.
    m_rows->open(QSqlDatabase());

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("Resume"));
    m_grid = new widgets::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setDataSet(
        m_rows, {column("anomalie", tr("Anomalie"), 260), column("element", tr("Élément"), 120),
                 column("detail", tr("Détail"), 340), column("reparation", tr("Réparation"), 120)});

    auto *again = new QPushButton(tr("Vérifier"), this);
    again->setObjectName(QStringLiteral("Verifier"));
    m_repair = new QPushButton(tr("Réparer"), this);
    m_repair->setObjectName(QStringLiteral("Reparer"));
    auto *printButton = new QPushButton(tr("Imprimer"), this);
    printButton->setObjectName(QStringLiteral("Imprimer"));
    auto *exportButton = new QPushButton(tr("Exporter (CSV)"), this);
    exportButton->setObjectName(QStringLiteral("Exporter"));
    auto *quit = new QPushButton(tr("Quitter"), this);
    quit->setObjectName(QStringLiteral("Quitter"));
    auto *bar = new QHBoxLayout;
    // The four action buttons are not auto-default, so moving focus onto one of them does not make
    // Enter press it; quit is left out of this loop and keeps its default setting.
    for (QPushButton *b : {again, m_repair, printButton, exportButton}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    bar->addWidget(quit);

    auto *v = new QVBoxLayout(this);
    v->addWidget(m_summary);
    v->addWidget(m_grid, 1);
    v->addLayout(bar);

    connect(again, &QPushButton::clicked, this, &FolderCheckWindow::check);
    connect(m_repair, &QPushButton::clicked, this, &FolderCheckWindow::repair);
    // Prints the rows as currently listed, with the base's Agence data set beside them, through
    // the named report template and no script variant.
    connect(printButton, &QPushButton::clicked, this, [this] {
        const data::DataSetReport findings(QStringLiteral("Verif"), m_rows);
        const data::DataSetReport agency(QStringLiteral("Agance"), m_base->Agence);
        widgets::printDocument(this, QStringLiteral("verification_dossier.fr3"),
                               reports::Variant::none(), {&findings, &agency});
    });
    connect(exportButton, &QPushButton::clicked, this, [this] { m_grid->exportToFile(false); });
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    // Fills the list at once, so the window opens on the current state of the folder.
    check();
}

void FolderCheckWindow::check()
{
    QString error;
    // A closed base or a failed check leaves an empty list. The error prompt appears only when
    // checkFolder wrote a message, so a closed base empties the list without any message.
    if (!m_base->isOpen() || !checkFolder(m_base->database(), &m_findings, &error)) {
        m_findings.clear();
        if (!error.isEmpty())
            ui::Prompts::error(this, error);
    }
    int repairable = 0;
    {
        // Removing the first row until the set is empty clears it whatever its size; the cursor is
        // put back on the first row before the batch scope ends.
        data::DataSet::Batch batch(m_rows);
        while (!m_rows->isEmpty()) {
            m_rows->first();
            m_rows->remove();
        }
        for (const Finding &f : std::as_const(m_findings)) {
            // Repairable findings are counted while filling, for the summary and the button state.
            // Example: 3 findings with 1 repairable give "Anomalies trouvées : 3, dont réparables
            // : 1." and an enabled "Réparer".
            repairable += f.repairable ? 1 : 0;
            m_rows->append();
            m_rows->setValue(QStringLiteral("anomalie"), findingKindText(f.kind));
            m_rows->setValue(QStringLiteral("element"), f.subject);
            m_rows->setValue(QStringLiteral("detail"), f.detail);
            m_rows->setValue(QStringLiteral("reparation"),
                             f.repairable ? tr("Réparable") : tr("À corriger à la main"));
            m_rows->post();
        }
        m_rows->first();
    }
    m_summary->setText(m_findings.isEmpty() ? tr("Le dossier respecte toutes les règles.")
                                            : tr("Anomalies trouvées : %1, dont réparables : %2.")
                                                  .arg(m_findings.size())
                                                  .arg(repairable));
    m_repair->setEnabled(repairable > 0);
}

void FolderCheckWindow::repair()
{
    // Counts again from m_findings rather than from the grid, so it repairs what the last check
    // found; with none it returns before asking anything.
    int repairable = 0;
    for (const Finding &f : std::as_const(m_findings))
        repairable += f.repairable ? 1 : 0;
    if (repairable == 0)
        return;
    if (!ui::Prompts::current().ask(
            this, QString(),
            tr("Réparer %1 anomalies ? La disponibilité de chaque véhicule concerné sera "
               "remise selon ses contrats en cours.")
                .arg(repairable),
            ui::Prompts::Buttons::YesNo, ui::Prompts::Icon::Question))
        return;
    QString error;
    // repairFolder returns -1 on failure, with the message in error; otherwise it returns the
    // number of rows repaired.
    const int done = repairFolder(m_base, &error);
    if (done < 0)
        ui::Prompts::error(this, error);
    else
        ui::Prompts::current().message(this, QString(), tr("Anomalies réparées : %1.").arg(done),
                                       ui::Prompts::Icon::Information);
    // Runs the check again after a success or a failure, so the list and the button match the
    // folder as it now is.
    check();
}

} // namespace rental
