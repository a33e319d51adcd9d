/*
 * Starts the application: names it for settings and the desktop, and locates the program folder.
 * On an installed layout it first prepares the user's folder. It then makes the program folder the
 * current directory, so every relative file is found there, and sets up look, window memory and
 * report functions. With --check it runs the headless installation check. Otherwise run() holds
 * the single-instance claim, opens the main window and runs the event loop. Afterwards main()
 * relaunches the program when a restart was requested.
 */
#include "installcheck.h"
#include "language.h"
#include "mainwindow.h"
#include "reports/documentfunctions.h"
#include "singleinstance.h"
#include "ui/look.h"
#include "ui/windowmemory.h"

#include "core/paths.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace {

int run(QApplication &application, const QString &programFolder)
{
    app::SingleInstance instance(app::instanceKey(programFolder));
    // A second copy ends with exit code 0 without opening a window; the activation request handled
    // below brings the running copy forward.
    if (!instance.claim())
        return 0;

    data::Base base; // connection closed until a data folder is opened
    app::MainWindow window(&base);
    QObject::connect(&instance, &app::SingleInstance::activationRequested, &window, [&window] {
        if (window.isMinimized())
            window.showNormal();
        window.raise();
        window.activateWindow();
    });
    // The window first covers the screen's available area; restoreWindowState then replaces this
    // with the saved geometry if there is one.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.restoreWindowState();
    // A false start-up (no data folder opened, or quit chosen) ends with code 0 before the event
    // loop starts.
    if (!window.startUp())
        return 0;
    return application.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelvora"));
    QApplication::setApplicationName(QStringLiteral("Autelia"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvora Autelia"));
    QApplication::setApplicationVersion(QStringLiteral(AUTELIA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("com.kelvora.Autelia"));
    QApplication::setWindowIcon(app::applicationIcon());

    // The original working directory is kept so that a restarted process begins where this one
    // did, before the change to the program folder.
    const QString startFolder = QDir::currentPath();
    const core::ProgramLayout layout = core::resolveProgramLayout(
        startFolder, QApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (layout.installed) {
        QString error;
        if (!app::prepareUserFolder(layout, &error)) {
            app::reportStartFailure(error);
            return 1;
        }
        core::setSharedFilesFolder(layout.sharedFiles);
    }
    // Every file of the run is found relative to the program folder, the current directory.
    QDir::setCurrent(layout.programFolder);

    // Read back from the current directory after the change, so every later step uses the same
    // folder path.
    const QString programFolder = QDir::currentPath();
    ui::applyLook(programFolder);
    ui::rememberWindowPlaces();
    reports::registerDocumentFunctions();

    // The check runs after look and report functions are registered, so it sees the same set-up as
    // a normal start.
    if (QApplication::arguments().contains(QLatin1String("--check")))
        return app::checkInstallation(layout);

    const int code = run(application, programFolder);
    // The new process starts once this one has let go of its single-instance claim.
    if (app::restartRequested())
        QProcess::startDetached(QApplication::applicationFilePath(),
                                QApplication::arguments().mid(1), startFolder);
    return code;
}
