#pragma once
// The main window (Form1): dashboard, tile panel, side menu, bottom strip with the status bar,
// the window host for embedded windows, and the timer that recounts the alert block.

#include "data/base.h"
#include "data/reportadapter.h"
#include "widgets/commands.h"
#include "widgets/shell.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QFrame;

namespace fleet {
class AlertBlock;
}

namespace widgets {
class TilePanel;
class WindowHost;
} // namespace widgets

namespace app {

class MainWindow : public QMainWindow, public widgets::Shell
{
    Q_OBJECT
public:
    explicit MainWindow(data::Base *base, QWidget *parent = nullptr);
    ~MainWindow() override;

    QString programFolder() const { return m_path; } // `Path`
    data::Base *base() const { return m_base; }

    // Shell
    void showHome() override;
    void armTimer() override;
    QString languageCode() const override;
    widgets::WindowHost *host() const override { return m_host; }
    void setDataFileName(const QString &fileName) override;
    void endProgram() override;

    void setLanguageCode(const QString &code); // into Label1, as read
    QString dataFileName() const;
    QTimer *timer() const { return m_alertTimer; }
    fleet::AlertBlock *alertBlock() const { return m_alertBlock; }

    // Commands: those of the table by objectName, and the main window's own.
    const widgets::CommandTable &commands() const { return m_commands; }
    void runCommand(const QString &objectName);
    void openDataFolders();
    void openLanguage();
    void openRestoration();
    void openHelp(); // the user guide, beside the work: not modal, one window
    void openAbout();
    void printBlankContract(const QString &templateName, const QString &element, bool rich);
    void clearr();
    void toggleTiles();
    void showSideMenu(bool visible);

    // Runs the start-up once the window is shown: the language from LAN.DLL, the splash, then
    // the data-folder chooser. Returns false when the program must end.
    bool startUp();

    // Shows the window where the user left it (maximised the first time); the place is kept
    // when the program ends.
    void restoreWindowState();
    void saveWindowState() const;

signals:
    void alertsRecounted();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void buildDashboard();
    void buildSideMenu();
    void buildBottomStrip();
    void hideForCommand(int hides = widgets::Command::All);
    void runCommand(const widgets::Command &command);
    void recountAlerts();

    data::Base *m_base;
    QString m_path;
    widgets::CommandTable m_commands;
    QWidget *m_dashboard = nullptr;            // Panel3
    QWidget *m_bottomStrip = nullptr;          // Panel5
    QWidget *m_sideMenu = nullptr;             // Panel1
    fleet::AlertBlock *m_alertBlock = nullptr; // Panel16
    widgets::TilePanel *m_tiles = nullptr;
    widgets::WindowHost *m_host = nullptr;
    QLabel *m_languageCode = nullptr; // Label1
    QLabel *m_fileName = nullptr;
    QToolButton *m_showOptions = nullptr; // cxButton5
    QToolButton *m_hideOptions = nullptr; // cxButton21
    QTimer *m_alertTimer = nullptr;       // Timer1
    std::unique_ptr<data::DataSetReport> m_agenceReport;
    bool m_ending = false;
    QPointer<QWidget> m_help;
};

} // namespace app
