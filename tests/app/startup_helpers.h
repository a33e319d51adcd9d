#pragma once
// Runs the main window's start-up as a user who leaves the data-folder chooser with "Quitter":
// returns the objectNames of the modal windows shown in turn, and the start-up's result.

#include "app/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStringList>
#include <QTimer>

inline QStringList startUpLeavingTheChooser(app::MainWindow &window, bool *started = nullptr)
{
    QStringList modals;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modals.isEmpty() || modals.last() != modal->objectName())
            modals << modal->objectName();
        if (modal->objectName() == QLatin1String("Fbases"))
            modal->findChild<QAbstractButton *>(QStringLiteral("cxButton5"))->click(); // "Quitter"
    });
    poll.start();
    const bool result = window.startUp();
    if (started)
        *started = result;
    return modals;
}
