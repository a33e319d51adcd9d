#pragma once
// The data-folder chooser (Fbases): lists the data files of the Data folder, opens one,
// creates a new empty one from the template, duplicates one.

#include "data/base.h"
#include "data/datafolders.h"

#include <QDialog>

#include <optional>

class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace app {

class FoldersWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Purpose { StartUp, Switch };
    FoldersWindow(data::Base *base, const QString &programFolder, Purpose purpose,
                  QWidget *parent = nullptr);

    bool quitRequested() const { return m_quit; }
    QTreeWidget *list() const { return m_list; }
    void refresh();
    bool selectFile(const QString &fileName);
    QString selectedFile() const;

public slots:
    void openSelected();
    void createFolder();
    void duplicateSelected();
    void quitProgram();

protected:
    void reject() override; // Escape does not leave the chooser
    void showEvent(QShowEvent *event) override;

private:
    void updateButtons();
    // The name typed for a new or duplicated folder; nothing when cancelled or refused.
    std::optional<QString> askFolderName();
    void renamed(const QString &from, const QString &to);

public:
    // Data files dropped on the list are copied into the Data folder under their own names.
    // Returns the names copied.
    QStringList importFiles(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    data::Base *m_base;
    data::DataFolders m_folders;
    Purpose m_purpose;
    QTreeWidget *m_list;
    QProgressBar *m_progress;
    QPushButton *m_open;
    QPushButton *m_new;
    QPushButton *m_duplicate;
    QPushButton *m_quitButton;
    bool m_quit = false;
    bool m_refreshing = false;
};

} // namespace app
