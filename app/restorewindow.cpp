#include "restorewindow.h"

#include "language.h"

#include "core/paths.h"
#include "data/datafolders.h"
#include "data/salvage.h"
#include "ui/prompts.h"
#include "widgets/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

using ui::Prompts;

namespace {
enum Column { NameColumn, SizeColumn, DateColumn, CheckColumn };
constexpr int EntryRole = Qt::UserRole;
} // namespace

RestoreWindow::RestoreWindow(data::Base *base, const QString &startFolder, const QString &dataFile,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_base(base)
    , m_dataFile(!dataFile.isEmpty() ? dataFile
                 : base              ? base->filePath()
                                     : QString())
{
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
    auto *quitButton = new QPushButton(tr("Quitter"), page);
    quitButton->setObjectName(QStringLiteral("quitButton"));
    for (QPushButton *b : {restoreButton, quitButton}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        buttons->addWidget(b);
    }
    pv->addLayout(buttons);
    v->addWidget(tabs, 1);

    m_checker = new QTimer(this);
    m_checker->setInterval(0);
    connect(m_checker, &QTimer::timeout, this, &RestoreWindow::checkNext);
    connect(restoreButton, &QPushButton::clicked, this, &RestoreWindow::restore);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(browseButton, &QToolButton::clicked, this, &RestoreWindow::browse);
    connect(m_folder, &QLineEdit::editingFinished, this,
            [this] { setFolder(QDir::fromNativeSeparators(m_folder->text().trimmed())); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const int i = item->data(NameColumn, EntryRole).toInt();
        if (i >= 0 && i < m_entries.size() && m_entries.at(i).isFolder)
            setFolder(m_entries.at(i).path);
    });
    setFolder(startFolder);
}

QString RestoreWindow::defaultFolder(const QString &programFolder)
{
    const QString archives =
        core::resolvePathCaseInsensitive(programFolder, QStringLiteral("ARCHIVE"));
    return archives.isEmpty() ? programFolder : archives;
}

void RestoreWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = over ? over->geometry()
                       : QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect();
    if (area.isValid())
        move(area.center() - rect().center());
}

void RestoreWindow::browse()
{
    const QString folder =
        ui::Prompts::current().openFolder(this, tr("Restauration"), m_folderPath);
    if (!folder.isEmpty())
        setFolder(folder);
}

void RestoreWindow::setFolder(const QString &folder)
{
    m_folderPath = QDir(folder).absolutePath();
    if (!QFileInfo(m_folderPath).isDir()) {
        // Typed in another case than on disk: still the same folder.
        const QFileInfo typed(m_folderPath);
        const QString found =
            core::resolvePathCaseInsensitive(typed.absolutePath(), typed.fileName());
        if (!found.isEmpty())
            m_folderPath = found;
    }
    m_folder->setText(QDir::toNativeSeparators(m_folderPath));
    m_entries = data::listArchiveFolder(m_folderPath);
    fill();
    m_checker->start();
}

void RestoreWindow::fill()
{
    m_list->clear();
    const QLocale locale;
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (int i = 0; i < m_entries.size(); ++i) {
        const data::ArchiveEntry &e = m_entries.at(i);
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(NameColumn, e.fileName);
        item->setIcon(NameColumn, e.isFolder ? folderIcon : fileIcon);
        item->setData(NameColumn, EntryRole, i);
        if (!e.isFolder)
            item->setText(SizeColumn, dataSizeText(locale, e.size));
        item->setText(DateColumn, locale.toString(e.modified, QLocale::ShortFormat));
        showCheck(item, e);
    }
    for (int column : {SizeColumn, DateColumn})
        m_list->resizeColumnToContents(column);
}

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

void RestoreWindow::checkAll()
{
    for (int i = 0; i < m_entries.size(); ++i) {
        data::checkEntry(m_entries[i]);
        if (QTreeWidgetItem *item = m_list->topLevelItem(i))
            showCheck(item, m_entries.at(i));
    }
    m_checker->stop();
}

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
    if (!Prompts::current().ask(this, QString(), tr("voulez vous  Restauration des données "),
                                Prompts::Buttons::YesNo, Prompts::Icon::Question))
        return;

    const int index = chosen->data(NameColumn, EntryRole).toInt();
    data::ArchiveEntry &entry = m_entries[index];
    // Checked again now: the file may have changed since the list was filled.
    entry.checked = false;
    data::checkEntry(entry);
    showCheck(chosen, entry);
    if (entry.isFolder || !QFileInfo::exists(entry.path)) {
        Prompts::error(
            this,
            tr("%1 n'est pas un fichier : aucune donnée n'a été restaurée.").arg(entry.fileName));
        return;
    }
    if (!entry.check.ok()) {
        Prompts::error(this, entry.check.message + QLatin1Char('\n') +
                                 tr("Aucune donnée n'a été restaurée."));
        return;
    }
    if (m_dataFile.isEmpty()) {
        Prompts::error(this, tr("Aucun fichier de données n'est ouvert : aucune donnée n'a été "
                                "restaurée."));
        return;
    }

    if (m_base)
        m_base->close();
    const data::RestoreResult result = data::restoreDataFile(entry.path, m_dataFile);
    // The connection and every data set open again, on the restored file or the unchanged one.
    QString reopenError;
    bool reopened = true;
    if (m_base) {
        m_progress->setValue(0);
        m_progress->show();
        reopened = m_base->open(
            m_dataFile,
            [this](int position, int count) {
                m_progress->setMaximum(count);
                m_progress->setValue(position);
            },
            &reopenError);
    }
    m_progress->hide();
    if (!result.ok) {
        QString text = result.error;
        if (!reopened)
            text += QLatin1Char('\n') + reopenError;
        Prompts::error(this, text);
        return;
    }
    if (!reopened) {
        Prompts::error(this, tr("Les données ont été restaurées, mais le fichier n'a pas pu être "
                                "rouvert : %1\nL'ancien fichier est gardé dans %2.")
                                 .arg(reopenError, QFileInfo(result.safetyCopy).fileName()));
        return;
    }
    m_restored = true;
    widgets::shellArmTimer();
    Prompts::current().message(this, QString(), tr("Extraction de l'information a bien été"),
                               Prompts::Icon::Information);
    setFolder(m_folderPath);
}

void RestoreWindow::done(int result)
{
    m_checker->stop();
    widgets::shellShowHome();
    QDialog::done(result);
}

WayOut offerWayOut(QWidget *parent, data::Base *base, const QString &programFolder,
                   const QString &dataFile, const QString &problem)
{
    const data::AccessCheck diagnosis = data::diagnose(dataFile);
    if (diagnosis.access != data::FileAccess::Damaged)
        return {};
    const QString name = QFileInfo(dataFile).fileName();
    const QString archives = RestoreWindow::defaultFolder(programFolder);
    const QString newest = data::newestGoodArchive(archives);
    QString text = (problem.isEmpty() ? diagnosis.message : problem) + QStringLiteral("\n\n");
    text += QCoreApplication::translate("app::RestoreWindow",
                                        "Le fichier endommagé ne sera pas perdu : il est gardé "
                                        "tel quel avant toute restauration.") +
            QLatin1Char('\n');
    text += newest.isEmpty()
                ? QCoreApplication::translate("app::RestoreWindow",
                                              "Aucune archive valide n'a été trouvée dans %1. "
                                              "Voulez-vous choisir une archive ?")
                      .arg(QDir::toNativeSeparators(archives))
                : QCoreApplication::translate("app::RestoreWindow",
                                              "Voulez-vous restaurer l'archive valide la plus "
                                              "récente, %1 ?")
                      .arg(QFileInfo(newest).fileName());
    Prompts &prompts = Prompts::current();
    if (prompts.ask(parent, QString(), text, Prompts::Buttons::YesNo, Prompts::Icon::Warning)) {
        RestoreWindow window(base, newest.isEmpty() ? archives : QFileInfo(newest).absolutePath(),
                             dataFile, parent);
        if (!newest.isEmpty())
            window.selectFile(newest);
        window.exec();
        return {window.restored() ? WayOut::Restored : WayOut::Declined, QString()};
    }

    if (!prompts.ask(parent, QString(),
                     QCoreApplication::translate("app::RestoreWindow",
                                                 "Voulez-vous récupérer ce qui peut encore être "
                                                 "lu de %1 dans un nouveau dossier ?")
                         .arg(name),
                     Prompts::Buttons::YesNo, Prompts::Icon::Question))
        return {WayOut::Declined, QString()};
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
    const QString fileName = *typed + QStringLiteral(".kvb");
    if (!core::resolvePathCaseInsensitive(folders.dataDir(), fileName).isEmpty()) {
        prompts.message(parent, QString(), QStringLiteral("Cette base de données existe déjà"),
                        Prompts::Icon::None);
        return {WayOut::Declined, QString()};
    }
    const data::SalvageResult salvage = data::salvageDataFile(dataFile, folders.pathOf(fileName),
                                                              data::findSqliteShell(programFolder));
    if (!salvage.ok) {
        Prompts::error(parent, salvage.error);
        return {WayOut::Declined, QString()};
    }
    prompts.message(parent, QString(),
                    QCoreApplication::translate("app::RestoreWindow",
                                                "Ce qui a pu être lu de %1 a été récupéré dans le "
                                                "nouveau dossier %2 :\n%3\nLe fichier endommagé "
                                                "n'a pas été modifié.")
                        .arg(name, fileName, salvage.report()),
                    Prompts::Icon::Information);
    return {WayOut::Salvaged, fileName};
}

} // namespace app
