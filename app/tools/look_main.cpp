// autelia-look: shows one window or dialog of the program, in the language of LAN.DLL and with
// the program's look, so it can be looked at (screenshots under a virtual display). Run it in
// the program folder:
//   autelia-look info|warning|error|ask|yesno|input|open
//   autelia-look folders|language|splash|archive|restore
//   autelia-look main [objectName,...]   the main window over Data/DEMO.kvb, then clicks the
//                                        buttons or tiles with those objectNames in turn
#include "app/archivewindow.h"
#include "app/folderswindow.h"
#include "app/language.h"
#include "app/languagewindow.h"
#include "app/mainwindow.h"
#include "app/restorewindow.h"
#include "app/splash.h"
#include "data/base.h"
#include "ui/look.h"
#include "ui/prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>

using ui::Prompts;

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvora Autelia"));
    const QString folder = QDir::currentPath();
    ui::applyLook(folder);
    const app::LanguageFile language = app::readLanguageFile(folder);
    app::applyLanguage(folder, language.ok ? language.code : QStringLiteral("FR"));

    const QStringList args = QApplication::arguments().mid(1);
    const QString what = args.value(0);
    const QString text = QStringLiteral("Voulez vous Enregistre des données");
    Prompts &p = Prompts::current();
    data::Base base;
    if (what == QLatin1String("info"))
        p.message(nullptr, QString(), text, Prompts::Icon::Information);
    else if (what == QLatin1String("warning"))
        p.message(nullptr, QStringLiteral("Message"), text, Prompts::Icon::Warning);
    else if (what == QLatin1String("error"))
        Prompts::error(nullptr, text);
    else if (what == QLatin1String("ask"))
        p.ask(nullptr, QString(), text, Prompts::Buttons::OkCancel, Prompts::Icon::None);
    else if (what == QLatin1String("yesno"))
        p.ask(nullptr, QString(), text, Prompts::Buttons::YesNo, Prompts::Icon::Question);
    else if (what == QLatin1String("input"))
        p.inputText(nullptr, QStringLiteral("Dupliquer"), text, QStringLiteral("DEMO"));
    else if (what == QLatin1String("open"))
        p.openFile(nullptr, QStringLiteral("Charger Logo"), folder, QStringLiteral("*.bmp"));
    else if (what == QLatin1String("folders"))
        app::FoldersWindow(&base, folder, app::FoldersWindow::Purpose::StartUp).exec();
    else if (what == QLatin1String("language"))
        app::LanguageWindow(folder).exec();
    else if (what == QLatin1String("splash"))
        app::Splash().exec();
    else if (what == QLatin1String("archive"))
        app::ArchiveWindow(&base, folder).exec();
    else if (what == QLatin1String("restore")) {
        // Over the demo folder when there is one, so that its ways back are listed too.
        base.open(QDir(folder).filePath(QStringLiteral("Data/DEMO.kvb")));
        app::RestoreWindow(&base, app::RestoreWindow::defaultFolder(folder)).exec();
    } else if (what == QLatin1String("main")) {
        QString error;
        if (!base.open(QDir(folder).filePath(QStringLiteral("Data/DEMO.kvb")), {}, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        app::MainWindow window(&base);
        window.setLanguageCode(language.code);
        // No window manager under Xvfb: the screen's size is given by hand.
        window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        window.show();
        window.armTimer(); // the alert block is counted as after start-up
        // Several names, comma-separated, are clicked one after the other.
        const QStringList names = args.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < names.size(); ++i) {
            const QString name = names.at(i);
            QTimer::singleShot(300 * (i + 1), &window, [&window, name] {
                if (auto *b = window.findChild<QAbstractButton *>(name))
                    b->click();
                else
                    std::fprintf(stderr, "no button %s\n", qPrintable(name));
            });
        }
        return application.exec();
    } else {
        std::fprintf(stderr, "autelia-look: unknown window %s\n", qPrintable(what));
        return 2;
    }
    return 0;
}
