#include "mainwindow.h"
#include "reports/documentfunctions.h"
#include "singleinstance.h"
#include "ui/look.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Autelia"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvora Autelia"));

    const QString programFolder = QDir::currentPath();
    ui::applyLook(programFolder);
    app::SingleInstance instance(app::instanceKey(programFolder));
    if (!instance.claim())
        return 0;

    reports::registerDocumentFunctions();
    data::Base base; // connection closed until a data folder is opened
    app::MainWindow window(&base);
    QObject::connect(&instance, &app::SingleInstance::activationRequested, &window, [&window] {
        if (window.isMinimized())
            window.showNormal();
        window.raise();
        window.activateWindow();
    });
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    if (!window.startUp())
        return 0;
    return application.exec();
}
