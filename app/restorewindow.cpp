/*
 * Lists what can be restored over the open data file and restores the chosen entry. Safety copies
 * left by earlier restorations come first, then the files of a chosen folder. A zero-interval
 * timer checks the files one at a time. A restore closes the Base, copies the archive over the
 * data file after several confirmations, then reopens the Base. The dialog also renames, removes,
 * and takes dropped files into the shown folder. Each list item keeps the index of its entry in
 * m_entries; setFolder rebuilds both together, so those indexes hold only until its next call. The
 * free functions support restoring: drag-and-drop handling, the foreign-content question, a
 * read-only check of fresh content, and offerWayOut, the way out offered for a damaged data file.
 */
#include "restorewindow.h"

#include "language.h"

#include "core/paths.h"
#include "data/datafolders.h"
#include "data/salvage.h"
#include "rental/foldercheck.h"
#include "ui/prompts.h"
#include "widgets/shell.h"

#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

using ui::Prompts;

namespace {
// The column order matches the header labels set in the constructor; CheckColumn shows the result
// of checking each file.
enum Column { NameColumn, SizeColumn, DateColumn, CheckColumn };
// Each item keeps here the index of its entry in m_entries; an index stays valid only until
// setFolder rebuilds m_entries.
constexpr int EntryRole = Qt::UserRole;
} // namespace

// The data file is the explicit dataFile if given, else the Base's file, else empty; when it is
// empty, no safety copies are listed and restore refuses to run.
RestoreWindow::RestoreWindow(data::Base *base, const QString &startFolder, const QString &dataFile,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_base(base)
    , m_dataFile(!dataFile.isEmpty() ? dataFile
                 : base              ? base->filePath()
                                     : QString())
{
    // The stylesheet selector below matches this object name, so the border and background apply
    // to the dialog itself and not to its children.
    setObjectName(QStringLiteral("Restauration"));
    setWindowTitle(tr("Restauration"));
    setModal(true);
    // Laid out in the interface's direction: French reads left to right here too.
    resize(720, 460);
    setStyleSheet(
        QStringLiteral("#Restauration { border: 1px solid #1f4e79; background: #f4f6f9; }"));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(1, 1, 1, 8);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("cxPageControl1"));
    auto *page = new QWidget(tabs);
    tabs->addTab(page, tr("    Restauration des données     "));
    auto *pv = new QVBoxLayout(page);

    auto *row = new QHBoxLayout;
    m_folder = new QLineEdit(page);
    m_folder->setObjectName(QStringLiteral("folderField"));
    row->addWidget(m_folder, 1);
    auto *browseButton = new QToolButton(page);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browseButton->setToolTip(tr("Choisir un dossier"));
    row->addWidget(browseButton);
    pv->addLayout(row);

    m_list = new QTreeWidget(page);
    m_list->setObjectName(QStringLiteral("fileList"));
    m_list->setHeaderLabels({tr("Nom"), tr("Taille"), tr("Modifié le"), tr("Vérification")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(CheckColumn, QHeaderView::ResizeToContents);
    pv->addWidget(m_list, 1);

    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_progress->hide(); // shown while the data sets open again
    pv->addWidget(m_progress);

    auto *buttons = new QHBoxLayout;
    auto *restoreButton = new QPushButton(tr("Restaurer"), page);
    restoreButton->setObjectName(QStringLiteral("restoreButton"));
    auto *renameButton = new QPushButton(tr("Renommer"), page);
    renameButton->setObjectName(QStringLiteral("renameButton"));
    auto *removeButton = new QPushButton(tr("Supprimer"), page);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    auto *quitButton = new QPushButton(tr("Quitter"), page);
    quitButton->setObjectName(QStringLiteral("quitButton"));
    for (QPushButton *b : {restoreButton, renameButton, removeButton, quitButton}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        buttons->addWidget(b);
    }
    pv->addLayout(buttons);
    v->addWidget(tabs, 1);

    // With an interval of 0, the timeout fires whenever the event loop is idle; checkNext handles
    // one file per call and stops the timer once none are left.
    m_checker = new QTimer(this);
    m_checker->setInterval(0);
    connect(m_checker, &QTimer::timeout, this, &RestoreWindow::checkNext);
    connect(restoreButton, &QPushButton::clicked, this, &RestoreWindow::restore);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(renameButton, &QPushButton::clicked, this, &RestoreWindow::renameSelected);
    connect(removeButton, &QPushButton::clicked, this, &RestoreWindow::removeSelected);
    // In an item view, drag and drop events reach the viewport, so the filter is installed there
    // and eventFilter handles them.
    m_list->viewport()->setAcceptDrops(true);
    m_list->viewport()->installEventFilter(this);
    connect(browseButton, &QToolButton::clicked, this, &RestoreWindow::browse);
    // editingFinished fires on Return or when focus leaves; the typed text is trimmed and given
    // forward slashes before setFolder resolves it.
    connect(m_folder, &QLineEdit::editingFinished, this,
            [this] { setFolder(QDir::fromNativeSeparators(m_folder->text().trimmed())); });
    // Only folder entries open on double-click; the bounds test keeps a stale index from reading
    // past m_entries.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const int i = item->data(NameColumn, EntryRole).toInt();
        if (i >= 0 && i < m_entries.size() && m_entries.at(i).isFolder)
            setFolder(m_entries.at(i).path);
    });
    setFolder(startFolder);
}

// Prefers an ARCHIVE subfolder, found whatever its letter case on disk; when the program folder
// has none, the lookup comes back empty and the program folder itself is used.
QString RestoreWindow::defaultFolder(const QString &programFolder)
{
    const QString archives =
        core::resolvePathCaseInsensitive(programFolder, QStringLiteral("ARCHIVE"));
    return archives.isEmpty() ? programFolder : archives;
}

void RestoreWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is centred over the parent's top-level window, or else over the primary screen's
    // free area; with neither, the area is invalid and the position is left alone.
    QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = over ? over->geometry()
                       : QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect();
    if (area.isValid())
        move(area.center() - rect().center());
}

// An empty result means the chooser was cancelled, and the shown folder stays.
void RestoreWindow::browse()
{
    const QString folder =
        ui::Prompts::current().openFolder(this, tr("Restauration"), m_folderPath);
    if (!folder.isEmpty())
        setFolder(folder);
}

// Rebuilds the whole entry list and restarts checking, which is why rename, remove, restore and
// drop all call it to refresh.
void RestoreWindow::setFolder(const QString &folder)
{
    m_folderPath = QDir(folder).absolutePath();
    // Example: if the user typed /prog/archive but the disk holds /prog/ARCHIVE, the lookup of
    // "archive" in /prog returns the real path. If nothing matches, the typed path is kept.
    if (!QFileInfo(m_folderPath).isDir()) {
        // Typed in another case than on disk: still the same folder.
        const QFileInfo typed(m_folderPath);
        const QString found =
            core::resolvePathCaseInsensitive(typed.absolutePath(), typed.fileName());
        if (!found.isEmpty())
            m_folderPath = found;
    }
    m_folder->setText(QDir::toNativeSeparators(m_folderPath));
    // The ways back from earlier restorations come first, whatever folder is shown.
    m_entries =
        m_dataFile.isEmpty() ? QList<data::ArchiveEntry>() : data::listSafetyCopies(m_dataFile);
    m_entries += data::listArchiveFolder(m_folderPath);
    fill();
    // The new entries are all unchecked, so checking starts again from the first one.
    m_checker->start();
}

// Item i is created for entry i, and checkNext and checkAll rely on this when they fetch
// topLevelItem(i).
void RestoreWindow::fill()
{
    m_list->clear();
    const QLocale locale;
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (int i = 0; i < m_entries.size(); ++i) {
        const data::ArchiveEntry &e = m_entries.at(i);
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(NameColumn, displayName(e));
        item->setToolTip(NameColumn, QDir::toNativeSeparators(e.path));
        item->setIcon(NameColumn, e.isFolder ? folderIcon : fileIcon);
        item->setData(NameColumn, EntryRole, i);
        // Folders get no size text.
        if (!e.isFolder)
            item->setText(SizeColumn, dataSizeText(locale, e.size));
        item->setText(DateColumn, locale.toString(e.modified, QLocale::ShortFormat));
        showCheck(item, e);
    }
    // Name stretches and Check sizes itself, so only these two columns are fitted once after
    // filling.
    for (int column : {SizeColumn, DateColumn})
        m_list->resizeColumnToContents(column);
}

// A safety copy is named by the time of the restoration that left it, for example "avant
// restauration du <date> 14:05:09"; any other entry shows its file name.
QString RestoreWindow::displayName(const data::ArchiveEntry &e) const
{
    if (e.isSafetyCopy)
        // With the seconds: two restorations in one minute are still told apart.
        return tr("avant restauration du %1")
            .arg(QLocale().toString(e.safetyTime.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                 e.safetyTime.time().toString(QStringLiteral("HH:mm:ss")));
    return e.fileName;
}

// Folders get no check text. Files not yet checked read "à vérifier". Any access value not listed
// falls to "illisible". The tooltip carries the check's message, and the text is green only when
// the check is ok.
void RestoreWindow::showCheck(QTreeWidgetItem *item, const data::ArchiveEntry &e)
{
    if (e.isFolder)
        return;
    if (!e.checked) {
        item->setText(CheckColumn, tr("à vérifier"));
        return;
    }
    QString text;
    switch (e.check.access) {
    case data::FileAccess::Ok:
        text = tr("valide");
        break;
    case data::FileAccess::Damaged:
        text = tr("endommagé");
        break;
    case data::FileAccess::NotDataFile:
        text = tr("pas un fichier de données");
        break;
    case data::FileAccess::WrongSchema:
        text = tr("structure différente");
        break;
    case data::FileAccess::Foreign:
        text = tr("éléments étrangers");
        break;
    case data::FileAccess::InUse:
        text = tr("utilisé par un autre programme");
        break;
    default:
        text = tr("illisible");
        break;
    }
    item->setText(CheckColumn, text);
    item->setToolTip(CheckColumn, e.check.message);
    item->setForeground(CheckColumn, e.check.ok() ? QColor(0x1b, 0x7a, 0x2e) : QColor(Qt::red));
}

// Each call scans from the start for the first unchecked file and checks only that one. The entry
// is still marked checked even if it has no list item.
void RestoreWindow::checkNext()
{
    for (int i = 0; i < m_entries.size(); ++i) {
        data::ArchiveEntry &e = m_entries[i];
        if (e.isFolder || e.checked)
            continue;
        data::checkEntry(e);
        if (QTreeWidgetItem *item = m_list->topLevelItem(i))
            showCheck(item, e);
        return; // one file per turn of the event loop: the window stays responsive
    }
    m_checker->stop();
}

// Checks every entry right away, whether or not it was checked before and whether or not it is a
// folder. Nothing is left for the timer, so it is stopped.
void RestoreWindow::checkAll()
{
    for (int i = 0; i < m_entries.size(); ++i) {
        data::checkEntry(m_entries[i]);
        if (QTreeWidgetItem *item = m_list->topLevelItem(i))
            showCheck(item, m_entries.at(i));
    }
    m_checker->stop();
}

// Paths are compared without regard to case, on the absolute form of the path given. Returns
// false, and leaves the selection as it is, when the file is not listed.
bool RestoreWindow::selectFile(const QString &path)
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        const int index = item->data(NameColumn, EntryRole).toInt();
        if (m_entries.at(index).path.compare(wanted, Qt::CaseInsensitive) == 0) {
            m_list->clearSelection();
            m_list->setCurrentItem(item);
            item->setSelected(true);
            return true;
        }
    }
    return false;
}

void RestoreWindow::restore()
{
    // With several files selected, the first in the list is used.
    QTreeWidgetItem *chosen = nullptr;
    // The choice follows list order, not the current item, so the topmost selected row wins.
    for (int i = 0; i < m_list->topLevelItemCount() && !chosen; ++i)
        if (m_list->topLevelItem(i)->isSelected())
            chosen = m_list->topLevelItem(i);
    if (!chosen) {
        Prompts::current().message(
            this, QString(),
            tr("Vous devez choisir l'archive appropriée pour la recherche d'information complète"),
            Prompts::Icon::Information);
        return;
    }
    const int index = chosen->data(NameColumn, EntryRole).toInt();
    data::ArchiveEntry &entry = m_entries[index];
    if (!Prompts::current().ask(this, QString(),
                                tr("voulez vous  Restauration des données ") + QLatin1Char('\n') +
                                    displayName(entry),
                                Prompts::Buttons::YesNo, Prompts::Icon::Question))
        return;

    // Checked again now: the file may have changed since the list was filled.
    entry.checked = false;
    data::checkEntry(entry);
    showCheck(chosen, entry);
    // A folder, or a file that vanished since listing, is refused before the Base is closed or
    // anything is copied.
    if (entry.isFolder || !QFileInfo::exists(entry.path)) {
        Prompts::error(
            this,
            tr("%1 n'est pas un fichier : aucune donnée n'a été restaurée.").arg(entry.fileName));
        return;
    }
    // Foreign is the only failed check that may still go ahead, and only if the user agrees to
    // strip that content from the copy; any other failed check stops here.
    bool dropForeign = false;
    if (entry.check.access == data::FileAccess::Foreign) {
        // Never restored as it is: what it carries would run with every save.
        dropForeign = Prompts::current().ask(this, QString(),
                                             entry.check.message + QLatin1Char('\n') +
                                                 tr("Voulez-vous les retirer de la copie restaurée "
                                                    "? L'archive elle-même ne sera pas "
                                                    "modifiée."),
                                             Prompts::Buttons::YesNo, Prompts::Icon::Warning);
        if (!dropForeign)
            return;
    } else if (!entry.check.ok()) {
        Prompts::error(this, entry.check.message + QLatin1Char('\n') +
                                 tr("Aucune donnée n'a été restaurée."));
        return;
    }
    if (m_dataFile.isEmpty()) {
        Prompts::error(this, tr("Aucun fichier de données n'est ouvert : aucune donnée n'a été "
                                "restaurée."));
        return;
    }
    // A non-empty list names what differs between the archive's identity and the open data file;
    // the user may still choose to go on.
    const QStringList differences = data::identityDifferences(entry.identity, m_dataFile);
    if (!differences.isEmpty() &&
        !Prompts::current().ask(this, QString(),
                                tr("L'archive %1 n'est pas une archive de ce dossier : %2.\n"
                                   "Voulez-vous tout de même la restaurer ?")
                                    .arg(entry.fileName, differences.join(QStringLiteral(" ; "))),
                                Prompts::Buttons::YesNo, Prompts::Icon::Warning))
        return;

    // The Base is closed before the copy so the data file is not held open while it is replaced;
    // it is reopened afterwards whatever the result.
    if (m_base)
        m_base->close();
    const data::RestoreResult result =
        data::restoreDataFile(entry.path, m_dataFile, QDateTime::currentDateTime(), dropForeign);
    // The connection and every data set open again, on the restored file or the unchanged one.
    QString reopenError;
    // Without a Base nothing needs reopening, so reopened stays true and only the restore result
    // decides.
    bool reopened = true;
    if (m_base) {
        m_progress->setValue(0);
        m_progress->show();
        // The callback sets the maximum and then the value at each step, for example 3 of 12 data
        // sets.
        reopened = m_base->open(
            m_dataFile,
            [this](int position, int count) {
                m_progress->setMaximum(count);
                m_progress->setValue(position);
            },
            &reopenError);
    }
    m_progress->hide();
    // A failed restore is reported first; if the reopen failed too, its error is added below.
    if (!result.ok) {
        QString text = result.error;
        if (!reopened)
            text += QLatin1Char('\n') + reopenError;
        Prompts::error(this, text);
        return;
    }
    // The data is in place but not open; the message names the safety copy so the user can go back
    // to the old file.
    if (!reopened) {
        Prompts::error(this, tr("Les données ont été restaurées, mais le fichier n'a pas pu être "
                                "rouvert : %1\nL'ancien fichier est gardé dans %2.")
                                 .arg(reopenError, QFileInfo(result.safetyCopy).fileName()));
        return;
    }
    // restored() reads this flag, which lets offerWayOut tell a completed restore from a declined
    // one.
    m_restored = true;
    checkNewContent(m_dataFile);
    widgets::shellArmTimer();
    QString done = tr("Extraction de l'information a bien été");
    if (!result.safetyCopy.isEmpty()) {
        // If the new safety copy is not found in the listing, this fallback named with the current
        // time is used; otherwise the listed entry is, so the name given matches the list row.
        data::ArchiveEntry kept;
        kept.isSafetyCopy = true;
        kept.safetyTime = QDateTime::currentDateTime();
        for (const data::ArchiveEntry &e : data::listSafetyCopies(m_dataFile))
            if (e.path == QFileInfo(result.safetyCopy).absoluteFilePath())
                kept = e;
        done += QLatin1Char('\n') +
                tr("Les données remplacées sont gardées dans %1 : « %2 » dans cette liste permet "
                   "d'y revenir.")
                    .arg(QFileInfo(result.safetyCopy).fileName(), displayName(kept));
    }
    Prompts::current().message(this, QString(), done, Prompts::Icon::Information);
    // The refresh shows the new safety copy at the head of the list.
    setFolder(m_folderPath);
}

// Returns the first selected row, or null when that row is a folder, even if selected files follow
// it. The pointer goes into m_entries, so it is only valid until the next setFolder.
data::ArchiveEntry *RestoreWindow::selectedEntry()
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected()) {
            const int index = m_list->topLevelItem(i)->data(NameColumn, EntryRole).toInt();
            data::ArchiveEntry *e = &m_entries[index];
            return e->isFolder ? nullptr : e;
        }
    return nullptr;
}

void RestoreWindow::renameSelected()
{
    const data::ArchiveEntry *entry = selectedEntry();
    if (!entry || entry->isSafetyCopy) {
        // A safety copy is found by its name: it is only restored or removed.
        Prompts::current().message(this, QString(), tr("Choisissez une archive à renommer."),
                                   Prompts::Icon::Information);
        return;
    }
    const std::optional<QString> typed =
        Prompts::current().inputText(this, tr("Renommer"), tr("Nouveau nom :"), entry->fileName);
    // A cancelled prompt, a blank name or an unchanged name does nothing.
    if (!typed || typed->trimmed().isEmpty() || *typed == entry->fileName)
        return;
    const QString name = typed->trimmed();
    QString problem = data::DataFolders::checkName(name);
    const QString target = QDir(QFileInfo(entry->path).absolutePath()).filePath(name);
    // A target that matches the file's own path apart from letter case does not count as an
    // existing file, so changing only the case, for example a.kvb to A.kvb, passes this test.
    if (problem.isEmpty() && QFileInfo::exists(target) &&
        QFileInfo(target).absoluteFilePath().compare(entry->path, Qt::CaseInsensitive) != 0)
        problem = tr("Le fichier %1 existe déjà.").arg(name);
    // The rename is attempted only when no problem was found before.
    if (problem.isEmpty() && !QFile::rename(entry->path, target))
        problem = tr("%1 n'a pas pu être renommé.").arg(entry->fileName);
    if (!problem.isEmpty())
        Prompts::error(this, problem);
    // The list is refreshed even after a failure, so it shows what is on disk.
    setFolder(m_folderPath);
    selectFile(problem.isEmpty() ? target : entry->path);
}

// Unlike rename, this accepts safety copies too.
void RestoreWindow::removeSelected()
{
    const data::ArchiveEntry *entry = selectedEntry();
    if (!entry) {
        Prompts::current().message(this, QString(), tr("Choisissez une archive à supprimer."),
                                   Prompts::Icon::Information);
        return;
    }
    const QString path = entry->path;
    if (!Prompts::current().ask(this, QString(),
                                tr("Voulez-vous supprimer %1 ?").arg(displayName(*entry)),
                                Prompts::Buttons::YesNo, Prompts::Icon::Question))
        return;
    if (!QFile::remove(path))
        Prompts::error(this, tr("%1 n'a pas pu être supprimé.").arg(QFileInfo(path).fileName()));
    // The journal beside the file is removed whether or not removing the file itself succeeded.
    QFile::remove(data::journalOf(path));
    setFolder(m_folderPath);
}

// Copies each dropped file into the shown folder. An existing name, whatever its case, is reported
// rather than overwritten. The list is refreshed once, the last copied file is selected, and all
// problems are shown in one message. Returns the paths of the copies.
QStringList RestoreWindow::dropFiles(const QStringList &paths)
{
    QStringList copied, problems;
    for (const QString &path : paths) {
        const QFileInfo source(path);
        // Non-files are skipped, as are files already in the shown folder, which would be copies
        // onto themselves.
        if (!source.isFile() || source.absolutePath() == m_folderPath)
            continue;
        const QString target = QDir(m_folderPath).filePath(source.fileName());
        QString why;
        if (!core::resolvePathCaseInsensitive(m_folderPath, source.fileName()).isEmpty())
            problems << tr("Le fichier %1 existe déjà.").arg(source.fileName());
        else if (!data::copyFileAtomically(source.absoluteFilePath(), target, &why))
            problems << why;
        else
            copied << target;
    }
    setFolder(m_folderPath);
    if (!copied.isEmpty())
        selectFile(copied.last());
    if (!problems.isEmpty())
        Prompts::error(this, problems.join(QLatin1Char('\n')));
    return copied;
}

bool RestoreWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list->viewport())
        return QDialog::eventFilter(watched, event);
    // Keeps only URLs of local files that exist as files; folders and remote URLs are left out.
    const auto files = [](const QMimeData *mime) {
        QStringList paths;
        if (mime && mime->hasUrls())
            for (const QUrl &url : mime->urls())
                if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
                    paths << url.toLocalFile();
        return paths;
    };
    // A value means takeFileDrop recognised the event and decided its result; any other event goes
    // on to the normal filtering.
    if (const auto handled =
            takeFileDrop(event, files, [this](const QStringList &paths) { dropFiles(paths); }))
        return *handled;
    return QDialog::eventFilter(watched, event);
}

// Drag enter and move always return true (consumed), accepted as a copy only when files are
// present. A drop returns false when it carries no files, so default handling goes on, and true
// after take has run. Any other event returns nullopt.
std::optional<bool> takeFileDrop(QEvent *event,
                                 const std::function<QStringList(const QMimeData *)> &files,
                                 const std::function<void(const QStringList &)> &take)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Accepting only when files are present gives the copy cursor; ignoring shows the no-drop
        // cursor.
        if (!files(drag->mimeData()).isEmpty()) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList paths = files(drop->mimeData());
        if (paths.isEmpty())
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        take(paths);
        return true;
    }
    return std::nullopt;
}

// Every way of closing ends here, so background checking stops before the dialog closes and the
// shell goes back to its home view.
void RestoreWindow::done(int result)
{
    m_checker->stop();
    widgets::shellShowHome();
    QDialog::done(result);
}

// Returns nullopt when the source holds no foreign objects, so the caller goes on without asking;
// otherwise it returns the user's yes or no.
std::optional<bool> askDropForeign(QWidget *parent, const QString &source)
{
    const QStringList foreign = data::foreignObjectsOf(source, data::FileRole::Archive);
    if (foreign.isEmpty())
        return std::nullopt;
    const QString text =
        data::foreignMessage(source, foreign) + QLatin1Char('\n') +
        QCoreApplication::translate("app::RestoreWindow",
                                    "Voulez-vous les retirer de la copie ? Le fichier %1 lui-même "
                                    "ne sera pas modifié.")
            .arg(QFileInfo(source).fileName());
    return Prompts::current().ask(parent, QString(), text, Prompts::Buttons::YesNo,
                                  Prompts::Icon::Warning);
}

// A single connection name serves every call; if the file fails to open, there are no findings and
// nothing is shown.
void checkNewContent(const QString &dataFile)
{
    // A restored or salvaged file may hold what older versions let through: the folder check
    // runs on it at once, on a connection of its own, and says what it found (the repair is
    // the user's, in "Vérifier le dossier").
    const QString connection = QStringLiteral("autelia_check_new_content");
    QList<rental::Finding> findings;
    {
        // The block scope destroys db before removeDatabase; a connection still held when it is
        // removed would stay in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dataFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QString error;
        if (db.open())
            rental::checkFolder(db, &findings, &error);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (findings.isEmpty())
        return;
    QStringList lines;
    // At most eight findings are listed, with an ellipsis for the rest. For example, 11 findings
    // give 8 lines and "…", while the count in the message says 11.
    for (int i = 0; i < findings.size() && i < 8; ++i)
        lines << QStringLiteral("- %1 : %2")
                     .arg(rental::findingKindText(findings.at(i).kind), findings.at(i).subject);
    if (findings.size() > 8)
        lines << QStringLiteral("…");
    Prompts::current().message(
        nullptr, QString(),
        QCoreApplication::translate("app::RestoreWindow",
                                    "La vérification du dossier a trouvé %n anomalie(s) :", nullptr,
                                    int(findings.size())) +
            QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n') +
            QCoreApplication::translate("app::RestoreWindow",
                                        "« Vérifier le dossier » les montre et répare ce qui "
                                        "peut l'être."),
        Prompts::Icon::Warning);
}

// Acts only for a damaged file or one whose header is lost; any other state returns a default
// WayOut without asking. Otherwise the user may restore an archive or, after declining that,
// salvage what can still be read into a new data folder.
WayOut offerWayOut(QWidget *parent, data::Base *base, const QString &programFolder,
                   const QString &dataFile, const QString &problem)
{
    const data::AccessCheck diagnosis = data::diagnose(dataFile);
    // A data file whose header is gone no longer reads as one, but its pages are still there.
    const bool headerLost =
        diagnosis.access == data::FileAccess::NotDataFile && data::holdsDataPages(dataFile);
    if (diagnosis.access != data::FileAccess::Damaged && !headerLost)
        return {};
    const QString name = QFileInfo(dataFile).fileName();
    const QString archives = RestoreWindow::defaultFolder(programFolder);
    // The archive is looked up by the data file's base name; the result is empty when no good
    // archive is found.
    const QString newest =
        data::newestGoodArchive(archives, QFileInfo(dataFile).completeBaseName());
    QString text = (problem.isEmpty() ? diagnosis.message : problem) + QStringLiteral("\n\n");
    text += QCoreApplication::translate("app::RestoreWindow",
                                        "Le fichier endommagé ne sera pas perdu : il est gardé "
                                        "tel quel avant toute restauration.") +
            QLatin1Char('\n');
    text +=
        newest.isEmpty()
            ? QCoreApplication::translate("app::RestoreWindow",
                                          "Aucune archive valide du dossier %1 n'a été "
                                          "trouvée dans %2. Voulez-vous choisir une archive ?")
                  .arg(QFileInfo(dataFile).completeBaseName(), QDir::toNativeSeparators(archives))
            : QCoreApplication::translate("app::RestoreWindow",
                                          "Voulez-vous restaurer l'archive valide la plus "
                                          "récente, %1 ?")
                  .arg(QFileInfo(newest).fileName());
    Prompts &prompts = Prompts::current();
    if (prompts.ask(parent, QString(), text, Prompts::Buttons::YesNo, Prompts::Icon::Warning)) {
        // The dialog opens in the newest archive's folder with that archive selected, or else in
        // the archive folder. exec blocks until it closes, and Restored is returned only if a
        // restore completed inside it.
        RestoreWindow window(base, newest.isEmpty() ? archives : QFileInfo(newest).absolutePath(),
                             dataFile, parent);
        if (!newest.isEmpty())
            window.selectFile(newest);
        window.exec();
        return {window.restored() ? WayOut::Restored : WayOut::Declined, QString()};
    }

    // This second question is asked only after the restore offer was declined.
    if (!prompts.ask(parent, QString(),
                     QCoreApplication::translate("app::RestoreWindow",
                                                 "Voulez-vous récupérer ce qui peut encore être "
                                                 "lu de %1 dans un nouveau dossier ?")
                         .arg(name),
                     Prompts::Buttons::YesNo, Prompts::Icon::Question))
        return {WayOut::Declined, QString()};
    // Uses the folder window's translation context, so it shares that window's text for the same
    // caption.
    const QString caption =
        QCoreApplication::translate("app::FoldersWindow", "Saisser le nom de dossie");
    const std::optional<QString> typed =
        prompts.inputText(parent, caption, caption,
                          QFileInfo(dataFile).completeBaseName() + QStringLiteral("-recupere"));
    if (!typed || typed->isEmpty())
        return {WayOut::Declined, QString()};
    const QString bad = data::DataFolders::checkName(*typed);
    if (!bad.isEmpty()) {
        Prompts::error(parent, bad);
        return {WayOut::Declined, QString()};
    }
    const data::DataFolders folders(programFolder);
    // Files in the data folder carry the .kvb suffix; an existing name is matched whatever its
    // case.
    const QString fileName = *typed + QStringLiteral(".kvb");
    if (!core::resolvePathCaseInsensitive(folders.dataDir(), fileName).isEmpty()) {
        prompts.message(
            parent, QString(),
            QCoreApplication::translate("app::FoldersWindow", "Cette base de données existe déjà"),
            Prompts::Icon::None);
        return {WayOut::Declined, QString()};
    }
    // Bounded whatever the damage; the bar shows it moving on.
    QProgressDialog bar(
        QCoreApplication::translate("app::RestoreWindow", "Récupération de %1…").arg(name),
        QString(), 0, 100, parent);
    bar.setObjectName(QStringLiteral("salvageProgress"));
    bar.setWindowModality(Qt::WindowModal);
    bar.setMinimumDuration(500);
    const data::SalvageResult salvage =
        data::salvageDataFile(dataFile, folders.pathOf(fileName), [&](qint64 done, qint64 total) {
            // Example: 250 of 1000 gives 25. A total of 0 is divided as 1, which avoids a division
            // by zero.
            bar.setValue(int(done * 100 / std::max<qint64>(1, total)));
            // Events are processed so the bar repaints, but user input is left out, so nothing can
            // be clicked while salvaging.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    bar.reset();
    if (!salvage.ok) {
        Prompts::error(parent, salvage.error);
        return {WayOut::Declined, QString()};
    }
    // The salvaged file is checked the same way as a restored one, before the result is reported.
    checkNewContent(folders.pathOf(fileName));
    prompts.message(parent, QString(),
                    QCoreApplication::translate("app::RestoreWindow",
                                                "Ce qui a pu être lu de %1 a été récupéré dans le "
                                                "nouveau dossier %2 :\n%3\nLe fichier endommagé "
                                                "%1 est gardé tel quel à côté, dans %4.")
                        .arg(name, fileName, salvage.report(),
                             QDir::toNativeSeparators(QFileInfo(dataFile).absolutePath())),
                    Prompts::Icon::Information);
    // The bare file name is returned, not the path; it lies in the data folder of programFolder.
    return {WayOut::Salvaged, fileName};
}

} // namespace app
