#pragma once
// The restoration window (Restauration): puts an archive, or any other copy of a data file, back
// in place of the open data file. The list shows, for each file, its date, its size and whether
// it passes the check; a bad file is refused before anything changes. Also the way out offered
// when a data file is damaged: restore the newest good archive, or salvage what can be read.

#include "data/archive.h"
#include "data/base.h"

#include <QDialog>

#include <functional>
#include <optional>

class QEvent;
class QLineEdit;
class QMimeData;
class QProgressBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

class RestoreWindow : public QDialog
{
    Q_OBJECT
public:
    // `dataFile` is the file restored into; the open data file when empty.
    RestoreWindow(data::Base *base, const QString &startFolder, const QString &dataFile = {},
                  QWidget *parent = nullptr);

    QLineEdit *folderField() const { return m_folder; }
    QTreeWidget *list() const { return m_list; }
    QString folder() const { return m_folderPath; }
    void setFolder(const QString &folder);
    bool selectFile(const QString &path);
    // Checks at once every file the list has not checked yet (the list checks them one by one
    // in the background otherwise).
    void checkAll();
    bool restored() const { return m_restored; }

    // Where the window starts: the ARCHIVE folder of the program folder when there is one.
    static QString defaultFolder(const QString &programFolder);

    // Files dropped on the list are copied into the folder shown, never over another file.
    // Returns the names copied.
    QStringList dropFiles(const QStringList &paths);

public slots:
    void restore();
    void browse();
    void renameSelected();
    void removeSelected();

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    data::ArchiveEntry *selectedEntry();
    QString displayName(const data::ArchiveEntry &entry) const;
    void fill();
    void checkNext();
    void showCheck(QTreeWidgetItem *item, const data::ArchiveEntry &entry);

    data::Base *m_base;
    QString m_dataFile;
    QString m_folderPath;
    QLineEdit *m_folder;
    QTreeWidget *m_list;
    QProgressBar *m_progress;
    QTimer *m_checker;
    QList<data::ArchiveEntry> m_entries;
    bool m_restored = false;
};

// Before a copy comes in (restoration, "Dupliquer", a dropped file): when `source` holds
// triggers, views or other objects the program does not define, names them and asks whether
// they may be left out of the copy. Nothing when there are none; true when the user agreed;
// false when the copy must not be made.
std::optional<bool> askDropForeign(QWidget *parent, const QString &source);

// Files dragged over and dropped on a list: accepted when `files` finds some in the event's data,
// then handed to `take`. Nothing when the event is not a drag or a drop.
std::optional<bool> takeFileDrop(QEvent *event,
                                 const std::function<QStringList(const QMimeData *)> &files,
                                 const std::function<void(const QStringList &)> &take);

// Runs the folder check on a data file whose whole content has just been replaced (restored or
// salvaged): the one place where that check is called.
void checkNewContent(const QString &dataFile);

// What came of a data file that failed to open.
struct WayOut
{
    enum Kind { NotOffered, Declined, Restored, Salvaged };
    Kind kind = NotOffered;
    QString salvagedFile; // file name of the new data folder
};

// When `dataFile` is damaged, names the damage and offers the newest good archive (the
// restoration window, preselected) or a salvage into a new data folder; the damaged file is
// left as it is. NotOffered when the file is not damaged (in use, read-only...): the caller
// reports `problem` as usual.
WayOut offerWayOut(QWidget *parent, data::Base *base, const QString &programFolder,
                   const QString &dataFile, const QString &problem);

} // namespace app
