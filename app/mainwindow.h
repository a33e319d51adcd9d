#pragma once
// The main window (Form1): dashboard, tile panel, side menu, bottom strip with the status bar,
// the window host for embedded windows, and the timer that recounts the alert block.

#include "data/base.h"
#include "data/reportadapter.h"
#include "widgets/shell.h"

#include <QMainWindow>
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
    QTimer *timer() const { return m_timer1; }
    fleet::AlertBlock *alertBlock() const { return m_panel16; }

    // Commands
    void openClients();
    void openAgency();
    void openDataFolders();
    void openLanguage();
    void printBlankContract(const QString &templateName, const QString &element, bool rich);
    void clearr();
    void toggleTiles();
    void showSideMenu(bool visible);

    // Runs the start-up once the window is shown: the language from LAN.DLL, the splash, then
    // the data-folder chooser. Returns false when the program must end.
    bool startUp();

signals:
    void alertsRecounted();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void buildDashboard();
    void buildSideMenu();
    void buildBottomStrip();
    void hideForCommand(bool hideSideMenu = true);
    void recountAlerts();

    data::Base *m_base;
    QString m_path;
    QWidget *m_panel3 = nullptr; // dashboard
    QWidget *m_panel5 = nullptr; // bottom strip
    QWidget *m_panel1 = nullptr; // side menu
    fleet::AlertBlock *m_panel16 = nullptr;
    widgets::TilePanel *m_tiles = nullptr;
    widgets::WindowHost *m_host = nullptr;
    QLabel *m_label1 = nullptr; // language code
    QLabel *m_fileName = nullptr;
    QToolButton *m_showOptions = nullptr; // cxButton5
    QToolButton *m_hideOptions = nullptr; // cxButton21
    QTimer *m_timer1 = nullptr;
    std::unique_ptr<data::DataSetReport> m_agenceReport;
    bool m_ending = false;
};

} // namespace app
