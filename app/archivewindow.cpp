/*
 * Copies the open data file into a chosen folder with data::archiveDataFile, then compacts it with
 * data::compactDataFile, and records how the dialog was left in m_outcome for the caller to read.
 * The constructor builds a header, a folder field filled from the remembered "archive" folder, a
 * progress bar and three buttons wired to archive, back and quit. archive closes m_base before the
 * copy. On success it remembers the folder and accepts; on failure the dialog stays open for
 * another try. Escape is routed through reject to back, so leaving by Escape gives Outcome::Back.
 */
#include "archivewindow.h"

#include "data/archive.h"
#include "ui/prompts.h"
#include "ui/windowmemory.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

using ui::Prompts;

ArchiveWindow::ArchiveWindow(data::Base *base, const QString &programFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_base(base)
    , m_dataFile(base ? base->filePath() : QString())
    , m_date(QDate::currentDate())
{
    setObjectName(QStringLiteral("Archivage"));
    setWindowTitle(tr("Archivage"));
    setModal(true);
    resize(520, 210);
    // The selectors match the object names set on the dialog and the header, so renaming either
    // drops its styling.
    setStyleSheet(QStringLiteral("#Archivage { border: 1px solid #1f4e79; background: #f4f6f9; }"
                                 "#Header { background: #1f4e79; color: white; padding: 8px; }"));

    auto *v = new QVBoxLayout(this);
    // The 1px side and top margins keep the dialog's 1px border visible around the header.
    v->setContentsMargins(1, 1, 1, 10);
    auto *header = new QLabel(tr("Archivage"), this);
    header->setObjectName(QStringLiteral("Header"));
    QFont hf = header->font();
    hf.setPointSizeF(hf.pointSizeF() * 1.4);
    hf.setBold(true);
    header->setFont(hf);
    v->addWidget(header);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 0);
    auto *row = new QHBoxLayout;
    // The folder of the last archive (the agency's USB stick) comes back.
    m_folder = new QLineEdit(
        QDir::toNativeSeparators(ui::lastFolder(QStringLiteral("archive"), programFolder)), this);
    m_folder->setObjectName(QStringLiteral("folderField"));
    // Shown in capitals as a path is on the agencies' systems; the text itself keeps its case.
    QFont ff = m_folder->font();
    ff.setCapitalization(QFont::AllUppercase);
    m_folder->setFont(ff);
    row->addWidget(m_folder, 1);
    auto *browseButton = new QToolButton(this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browseButton->setToolTip(tr("Choisir un dossier"));
    row->addWidget(browseButton);
    body->addLayout(row);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    // The archive callback's step values are drawn against this maximum.
    m_progress->setRange(0, data::archiveGenerations);
    m_progress->setValue(0);
    body->addWidget(m_progress);

    auto *buttons = new QHBoxLayout;
    m_archive = new QPushButton(tr("Archiver"), this);
    m_archive->setObjectName(QStringLiteral("archiveButton"));
    auto *backButton = new QPushButton(tr("Retour"), this);
    backButton->setObjectName(QStringLiteral("backButton"));
    auto *quitButton = new QPushButton(tr("Quitter"), this);
    quitButton->setObjectName(QStringLiteral("quitButton"));
    for (QPushButton *b : {m_archive, backButton, quitButton}) {
        // With auto-default off, Enter in the folder field presses none of the buttons.
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        buttons->addWidget(b);
    }
    body->addLayout(buttons);
    v->addLayout(body);

    connect(m_archive, &QPushButton::clicked, this, &ArchiveWindow::archive);
    connect(backButton, &QPushButton::clicked, this, &ArchiveWindow::back);
    connect(quitButton, &QPushButton::clicked, this, &ArchiveWindow::quit);
    connect(browseButton, &QToolButton::clicked, this, &ArchiveWindow::browse);
}

void ArchiveWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred after the base show, when rect() has its final size; a missing primary screen leaves
    // the position unchanged.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void ArchiveWindow::browse()
{
    // A cancelled chooser returns an empty string, which leaves the field as it was.
    const QString folder =
        ui::Prompts::current().openFolder(this, tr("Archivage"), QDir::rootPath());
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}

void ArchiveWindow::archive()
{
    // Refused before anything is closed or disabled, so the window is unchanged.
    if (m_dataFile.isEmpty()) {
        Prompts::error(this, tr("Aucun fichier de données n'est ouvert : rien n'a été archivé."));
        return;
    }
    // Disabled so a second click cannot start a second run; every path below that reaches the end
    // turns it back on.
    m_archive->setEnabled(false);
    m_progress->setValue(0);
    // The copies and the compaction need the data file closed.
    if (m_base)
        m_base->close();

    bool ok = true;
    // The field shows native separators and may hold stray spaces, so both are undone before the
    // path is used.
    const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    // Only a prompt here; ok stays true, so the compaction below still runs and the dialog then
    // accepts.
    if (folder.isEmpty()) {
        Prompts::current().message(this, QString(),
                                   tr("Choisissez un emplacement pour l'information"),
                                   Prompts::Icon::Information);
    } else {
        QString error;
        ok = data::archiveDataFile(
            m_dataFile, folder, m_date,
            [this](int step) {
                m_progress->setValue(step);
                // repaint draws at once because the copy runs synchronously, before control
                // returns to the event loop.
                m_progress->repaint();
            },
            &error);
        // The folder is remembered only after a successful copy, so a failed target is not offered
        // next time.
        if (ok)
            ui::setLastFolder(QStringLiteral("archive"), folder);
        if (ok)
            Prompts::current().message(this, QString(), tr("Nous avons enregistré avec succès"),
                                       Prompts::Icon::Information);
        else
            Prompts::error(this, error);
    }

    QString error;
    // Compaction runs whether or not the copy succeeded; its failure alone is enough to keep the
    // window open.
    if (!data::compactDataFile(m_dataFile, &error)) {
        Prompts::error(this, error);
        ok = false;
    }
    m_archive->setEnabled(true);
    if (!ok)
        return; // the window stays open: another folder, or "Quitter"
    // Reached only when both the copy (or the empty-folder case) and the compaction report
    // success.
    m_outcome = Outcome::Archived;
    accept();
}

void ArchiveWindow::back()
{
    m_outcome = Outcome::Back;
    // Calls the base reject directly, since the overridden reject calls back and would loop.
    QDialog::reject();
}

void ArchiveWindow::quit()
{
    m_outcome = Outcome::Quit;
    // Same as back except for the outcome, so the caller can tell Retour from Quitter.
    QDialog::reject();
}

void ArchiveWindow::reject()
{
    // Escape and the window's close end here, so they count as Retour.
    back();
}

} // namespace app
