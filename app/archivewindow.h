#pragma once
// The archiving window (Archivage), shown when the main window closes: a checked copy of the open
// data file into the ARCHIVE folder of a chosen folder, four generations a day, then the
// compaction of the data file. Whichever way it is left, the program ends.

#include "data/base.h"

#include <QDate>
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace app {

class ArchiveWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Outcome { None, Archived, Back, Quit };

    ArchiveWindow(data::Base *base, const QString &programFolder, QWidget *parent = nullptr);

    Outcome outcome() const { return m_outcome; }
    QLineEdit *folderField() const { return m_folder; }
    QProgressBar *progress() const { return m_progress; }
    // The computer's date unless a test sets another.
    void setDate(const QDate &date) { m_date = date; }

public slots:
    void archive();
    void back();
    void quit();
    void browse();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // Escape: as "Retour"

private:
    data::Base *m_base;
    QString m_dataFile;
    QDate m_date;
    QLineEdit *m_folder;
    QProgressBar *m_progress;
    QPushButton *m_archive;
    Outcome m_outcome = Outcome::None;
};

} // namespace app
