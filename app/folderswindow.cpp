/*
 * Lists the data files held by a data::DataFolders over the program folder, and lets the user open
 * one, create, duplicate, rename in place or import files by dropping them. Opening goes through
 * m_base->open with a progress callback. On failure it falls back to offerWayOut, then reopens the
 * previous file unless a restoration left a file open. A successful open records the file name in
 * QSettings, tells the shell and accepts. Each change ends with refresh, which rebuilds the list
 * from disk and keeps the selection. m_refreshing stops the itemChanged handler from taking those
 * rebuilds for renames. The purpose decides whether Escape may close the window.
 */
#include "folderswindow.h"
#include "language.h"

#include "data/safety.h"
#include "restorewindow.h"

#include "ui/prompts.h"
#include "widgets/shell.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

using ui::Prompts;

FoldersWindow::FoldersWindow(data::Base *base, const QString &programFolder, Purpose purpose,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_base(base)
    , m_folders(programFolder)
    , m_purpose(purpose)
{
    setObjectName(QStringLiteral("Fbases"));
    setWindowTitle(tr("Base"));
    setModal(true);
    resize(620, 440);
    setStyleSheet(QStringLiteral("#Fbases { border: 1px solid #1f4e79; background: #f4f6f9; }"
                                 "#Header { background: #1f4e79; color: white; padding: 10px; }"));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(1, 1, 1, 8);
    // The trailing space in the header text is kept as written.
    auto *header = new QLabel(tr("Kelvora Autelia "), this);
    header->setObjectName(QStringLiteral("Header"));
    QFont hf = header->font();
    hf.setPointSizeF(hf.pointSizeF() * 1.6);
    hf.setBold(true);
    header->setFont(hf);
    v->addWidget(header);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("cxPageControl1"));
    auto *page = new QWidget(tabs);
    tabs->addTab(page, tr("Choisissez un Dossier"));
    auto *pv = new QVBoxLayout(page);
    m_list = new QTreeWidget(page);
    m_list->setObjectName(QStringLiteral("LMDShellList2"));
    m_list->setHeaderLabels({tr("Nom"), tr("Taille"), tr("Modifié le")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(32, 32));
    m_list->setContextMenuPolicy(Qt::NoContextMenu);
    // Renaming starts with the edit key or a click on an already selected item; the result arrives
    // through itemChanged.
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    pv->addWidget(m_list, 1);
    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("cxProgressBar1"));
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    pv->addWidget(m_progress);
    auto *buttons = new QHBoxLayout;
    m_open = new QPushButton(tr("Ouvrir..."), page);
    m_open->setObjectName(QStringLiteral("cxButton1"));
    m_new = new QPushButton(tr("Nouveau dossier"), page);
    m_new->setObjectName(QStringLiteral("cxButton2"));
    m_duplicate = new QPushButton(tr("Dupliquer"), page);
    m_duplicate->setObjectName(QStringLiteral("cxButton3"));
    m_quitButton = new QPushButton(tr("Quitter"), page);
    m_quitButton->setObjectName(QStringLiteral("cxButton5"));
    for (QPushButton *b : {m_open, m_new, m_duplicate, m_quitButton}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        buttons->addWidget(b);
    }
    pv->addLayout(buttons);
    v->addWidget(tabs, 1);

    // Drops are accepted on the viewport, where the event filter below takes them.
    m_list->viewport()->setAcceptDrops(true);
    m_list->viewport()->installEventFilter(this);
    connect(m_open, &QPushButton::clicked, this, &FoldersWindow::openSelected);
    connect(m_new, &QPushButton::clicked, this, &FoldersWindow::createFolder);
    connect(m_duplicate, &QPushButton::clicked, this, &FoldersWindow::duplicateSelected);
    connect(m_quitButton, &QPushButton::clicked, this, &FoldersWindow::quitProgram);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &FoldersWindow::updateButtons);
    // A double click does the same as Ouvrir.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(); });
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        // Only column 0 is renamable; the item's user-role data still holds the name it had before
        // the edit.
        if (column == 0 && !m_refreshing)
            renamed(item->data(0, Qt::UserRole).toString(), item->text(0));
    });
    refresh();
    // The data folder opened last is offered first.
    if (selectedFile().isEmpty())
        selectFile(QSettings().value(QStringLiteral("folders/lastDataFile")).toString());
}

void FoldersWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the desktop, also where no window manager places dialogs.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void FoldersWindow::refresh()
{
    m_refreshing = true;
    // The selection is saved by its listed name before clear destroys the items.
    const QString keep = selectedFile();
    m_list->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const QLocale loc;
    for (const QString &name : m_folders.list()) {
        const QFileInfo fi(m_folders.pathOf(name));
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, name);
        // The stored name is not touched by in-place editing, so renamed receives both the old and
        // the new name.
        item->setData(0, Qt::UserRole, name);
        item->setIcon(0, icon);
        item->setText(1, dataSizeText(loc, fi.size()));
        item->setText(2, loc.toString(fi.lastModified(), QLocale::ShortFormat));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    m_refreshing = false;
    if (!keep.isEmpty())
        selectFile(keep);
    updateButtons();
}

bool FoldersWindow::selectFile(const QString &fileName)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        // Case-insensitive, and the first matching item wins.
        if (item->text(0).compare(fileName, Qt::CaseInsensitive) == 0) {
            m_list->setCurrentItem(item);
            item->setSelected(true);
            return true;
        }
    }
    return false;
}

QString FoldersWindow::selectedFile() const
{
    const QList<QTreeWidgetItem *> items = m_list->selectedItems();
    // Single selection mode means at most one item, so first() is the choice.
    return items.isEmpty() ? QString() : items.first()->data(0, Qt::UserRole).toString();
}

void FoldersWindow::updateButtons()
{
    const bool selected = !m_list->selectedItems().isEmpty();
    m_open->setEnabled(selected);
    m_duplicate->setEnabled(selected);
}

void FoldersWindow::openSelected()
{
    const QString name = selectedFile();
    if (name.isEmpty()) {
        Prompts::current().message(this, QString(),
                                   QStringLiteral("Dossier non trovier.. Crée dossier"),
                                   Prompts::Icon::None);
        return;
    }
    // Kept so that a failed switch can put the folder in use back.
    const QString previous = m_base->filePath();
    m_progress->setValue(0);
    QString error;
    const bool ok = m_base->open(
        m_folders.pathOf(name),
        [this](int position, int count) {
            // The maximum is set on every call, because the count is only known from the callback.
            m_progress->setMaximum(count);
            m_progress->setValue(position);
        },
        &error);
    if (!ok) {
        m_progress->setValue(0);
        // A damaged file is not a dead end: restore an archive over it or salvage it.
        const WayOut way =
            offerWayOut(this, m_base, m_folders.programFolder(), m_folders.pathOf(name), error);
        // A salvaged copy is shown and selected, then the branch below still reopens the previous
        // file, since the kind is not Restored.
        if (way.kind == WayOut::Salvaged) {
            refresh();
            selectFile(way.salvagedFile);
        }
        // A restoration that left a file open is the only failure that goes on to finish as an
        // open.
        if (way.kind != WayOut::Restored || !m_base->isOpen()) {
            // Switching must not leave the program without data: the folder in use comes back.
            if (!previous.isEmpty()) {
                QString again;
                // Reopened without progress; its error is added to the first one.
                if (!m_base->open(previous, {}, &again))
                    error += QLatin1Char('\n') + again;
            }
            // The open error is shown here only when no way out was offered.
            if (way.kind == WayOut::NotOffered)
                Prompts::error(this, error);
            return;
        }
    }
    // A non-empty notice is shown as a warning, and the file is still used.
    const QString readOnly = data::readOnlyNotice(m_base->filePath());
    if (!readOnly.isEmpty())
        Prompts::current().message(this, QString(), readOnly, Prompts::Icon::Warning);
    // Only the file name is stored; the constructor matches it against the listed names.
    QSettings().setValue(QStringLiteral("folders/lastDataFile"),
                         QFileInfo(m_base->filePath()).fileName());
    // The shell is told only when one exists.
    if (widgets::Shell *shell = widgets::Shell::current()) {
        shell->setDataFileName(QFileInfo(m_base->filePath()).fileName());
        shell->armTimer();
    }
    accept();
}

std::optional<QString> FoldersWindow::askFolderName()
{
    const auto name = Prompts::current().inputText(this, tr("Saisser le nom de dossie"),
                                                   tr("Saisser le nom de dossie"), QString());
    // Cancelling or an empty name ends silently; only a name refused by checkName shows an error.
    if (!name || name->isEmpty())
        return std::nullopt;
    const QString problem = data::DataFolders::checkName(*name);
    if (!problem.isEmpty()) {
        Prompts::error(this, problem);
        return std::nullopt;
    }
    return name;
}

void FoldersWindow::createFolder()
{
    const std::optional<QString> name = askFolderName();
    if (!name)
        return;
    QString error;
    // Exists returns without a refresh; Failed shows the error and still refreshes, in case a
    // partial file was left.
    switch (m_folders.create(*name, &error)) {
    case data::DataFolders::Outcome::Exists:
        Prompts::current().message(this, QString(), tr("Cette base de données existe déjà"),
                                   Prompts::Icon::None);
        return;
    case data::DataFolders::Outcome::Failed:
        Prompts::error(this, error);
        break;
    case data::DataFolders::Outcome::Done:
        break;
    }
    refresh();
}

void FoldersWindow::duplicateSelected()
{
    const QString source = selectedFile();
    if (source.isEmpty())
        return;
    const std::optional<QString> name = askFolderName();
    if (!name)
        return;
    // askDropForeign's answer: false cancels, true asks for the drop, and no answer goes on
    // keeping them via value_or(false).
    const std::optional<bool> drop = askDropForeign(this, m_folders.pathOf(source));
    if (drop == false)
        return;
    QString error;
    if (m_folders.duplicate(source, *name, &error, drop.value_or(false)) ==
        data::DataFolders::Outcome::Failed)
        Prompts::error(this, error);
    refresh();
}

void FoldersWindow::renamed(const QString &from, const QString &to)
{
    // An edit that changes nothing does nothing, not even a refresh.
    if (from == to)
        return;
    QString base = to;
    // Typed names may carry the extension in any case, e.g. "Agence.KVB" becomes "Agence" before
    // the check.
    if (base.endsWith(QLatin1String(".kvb"), Qt::CaseInsensitive))
        base.chop(4);
    QString problem = data::DataFolders::checkName(base);
    // The empty case replaces any message from checkName with its own.
    if (base.isEmpty())
        problem = tr("Le nom du dossier ne peut pas être vide.");
    const QString source = m_folders.pathOf(from);
    // The file in use cannot be renamed; the check compares absolute paths with the base's file
    // path.
    if (problem.isEmpty() && QFileInfo(source).absoluteFilePath() == m_base->filePath())
        problem = tr("Le dossier ouvert ne peut pas être renommé.");
    if (problem.isEmpty()) {
        switch (m_folders.rename(from, base, &problem)) {
        case data::DataFolders::Outcome::Exists:
            problem = tr("Cette base de données existe déjà");
            break;
        case data::DataFolders::Outcome::Failed:
            if (problem.isEmpty())
                problem = tr("Le dossier n'a pas pu être renommé.");
            break;
        case data::DataFolders::Outcome::Done:
            break;
        }
    }
    if (!problem.isEmpty())
        Prompts::error(this, problem);
    refresh();
    // Because refresh rebuilds from disk, a refused rename shows the old name again, and that name
    // is reselected; success selects base plus ".kvb".
    selectFile(problem.isEmpty() ? base + QStringLiteral(".kvb") : from);
}

namespace {
// Only local files whose suffix is kvb, in any case, are kept; any other dropped URL is ignored
// without a message.
QStringList droppedDataFiles(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile())
                                         .suffix()
                                         .compare(QLatin1String("kvb"), Qt::CaseInsensitive) == 0)
            paths << url.toLocalFile();
    return paths;
}
} // namespace

bool FoldersWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list->viewport())
        return QDialog::eventFilter(watched, event);
    // takeFileDrop returns a value only for events it handled, and that value is what the filter
    // returns.
    if (const auto handled = takeFileDrop(event, droppedDataFiles,
                                          [this](const QStringList &paths) { importFiles(paths); }))
        return *handled;
    return QDialog::eventFilter(watched, event);
}

QStringList FoldersWindow::importFiles(const QStringList &paths)
{
    QStringList copied;
    QStringList problems;
    const QString dataDir = QFileInfo(m_folders.dataDir()).absoluteFilePath();
    for (const QString &path : paths) {
        const QFileInfo source(path);
        // Files already in the Data folder are skipped rather than copied onto themselves.
        if (source.absolutePath() == dataDir)
            continue; // already one of ours
        const std::optional<bool> drop = askDropForeign(this, source.absoluteFilePath());
        if (drop == false)
            continue;
        QString error;
        // The target name is the complete base name, so "a.b.kvb" is imported as "a.b".
        const auto outcome = m_folders.import(source.absoluteFilePath(), source.completeBaseName(),
                                              &error, drop.value_or(false));
        // Each file ends up either in copied or in problems; all problems are shown together in a
        // single prompt.
        if (outcome == data::DataFolders::Outcome::Done)
            copied << source.completeBaseName() + QStringLiteral(".kvb");
        else if (outcome == data::DataFolders::Outcome::Exists)
            problems << source.fileName() + QStringLiteral(" : ") +
                            tr("Cette base de données existe déjà");
        else
            problems << source.fileName() + QStringLiteral(" : ") + error;
    }
    refresh();
    // The last file copied is selected.
    if (!copied.isEmpty())
        selectFile(copied.last());
    if (!problems.isEmpty())
        Prompts::error(this, problems.join(QLatin1Char('\n')));
    return copied;
}

void FoldersWindow::quitProgram()
{
    // Set so the caller can tell Quitter from an Escape, since both reject.
    m_quit = true;
    QDialog::reject();
}

void FoldersWindow::reject()
{
    // At start-up the chooser only ends by opening a folder or by "Quitter"; later, Escape
    // just leaves the folder in use open.
    if (m_purpose == Purpose::Switch)
        QDialog::reject();
}

} // namespace app
