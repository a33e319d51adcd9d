/*
 * Builds the main window's own commands and adds them to a widgets::CommandTable. The local helper
 * run fills a Command whose callback casts the widget it receives to MainWindow and calls one of
 * its members. blankContract wraps run for the four blank contract forms, each naming a template
 * file and an element. Order numbers and groups place each entry in the side menu or among the
 * private tiles.
 */
#include "commands.h"

#include "mainwindow.h"

#include <QtGlobal>

namespace app {

using widgets::Command;

namespace {

// Every command built here runs an action and hides nothing; the widget given at run time must be
// the MainWindow, since the static_cast is not checked.
Command run(const char *name, int order, Command::Group group, const char *caption,
            std::function<void(MainWindow *)> action)
{
    Command c;
    c.objectName = QString::fromLatin1(name);
    c.order = order;
    c.group = group;
    // Captions stay untranslated here; QT_TRANSLATE_NOOP only marks them for the translation tools
    // under the app::MainWindow context.
    c.caption = caption;
    c.way = Command::Way::Run;
    c.hides = Command::Nothing;
    c.run = [action](QWidget *w) { action(static_cast<MainWindow *>(w)); };
    return c;
}

Command blankContract(const char *name, int order, const char *caption, const char *templ,
                      const char *element, bool rich)
{
    // The lambda copies the pointers and the flag; they point at string literals, which outlive
    // the command.
    return run(name, order, Command::Group::SideMenu, caption, [=](MainWindow *w) {
        w->printBlankContract(QString::fromLatin1(templ), QString::fromLatin1(element), rich);
    });
}

} // namespace

void registerShellCommands(widgets::CommandTable &table)
{
    // The flag follows the element: memo elements print as plain text, the rich elements as rich
    // text.
    table.add(
        blankContract("Panel1Item16", 5,
                      QT_TRANSLATE_NOOP("app::MainWindow", "Contrat particulier avec Conducteur"),
                      "Contrat_virg.fr3", "memo3", false));
    table.add(
        blankContract("Panel1Item15", 6,
                      QT_TRANSLATE_NOOP("app::MainWindow", "Contrat particulier sans Conducteur"),
                      "Contrat_virg.fr3", "rich1", true));
    table.add(
        blankContract("Panel1Item18", 7,
                      QT_TRANSLATE_NOOP("app::MainWindow", "Contrat Entreprise avec Conducteur"),
                      "Contrat_soc_vir.fr3", "memo6", false));
    // The element name's case differs from the personal contract's "rich1" and is passed as
    // written.
    table.add(
        blankContract("Panel1Item17", 8,
                      QT_TRANSLATE_NOOP("app::MainWindow", "Contrat Entreprise sans Conducteur"),
                      "Contrat_soc_vir.fr3", "Rich1", true));
    Command restore = run("Panel1Item19", 11, Command::Group::SideMenu,
                          QT_TRANSLATE_NOOP("app::MainWindow", "Restaurer les données"),
                          [](MainWindow *w) { w->openRestoration(); });
    table.add(restore);
    table.add(run("Panel1Item5", 14, Command::Group::SideMenu,
                  QT_TRANSLATE_NOOP("app::MainWindow", "Langue D'interface"),
                  [](MainWindow *w) { w->openLanguage(); }));

    table.add(run("helpCommand", 15, Command::Group::SideMenu,
                  QT_TRANSLATE_NOOP("app::MainWindow", "Aide (F1)"),
                  [](MainWindow *w) { w->openHelp(); }));
    table.add(run("aboutCommand", 16, Command::Group::SideMenu,
                  QT_TRANSLATE_NOOP("app::MainWindow", "À propos"),
                  [](MainWindow *w) { w->openAbout(); }));

    // Tiles carry a colour; the side-menu entries built above leave it unset.
    Command folders = run("dxTileControl1Item4", 3, Command::Group::PrivateTiles,
                          QT_TRANSLATE_NOOP("app::MainWindow", "Dossier"),
                          [](MainWindow *w) { w->openDataFolders(); });
    folders.colour = QColor(0x1e, 0x7b, 0x4f);
    table.add(folders);
    Command quit =
        run("dxTileControl1Item3", 4, Command::Group::PrivateTiles,
            QT_TRANSLATE_NOOP("app::MainWindow", "Quitter"), [](MainWindow *w) { w->close(); });
    quit.colour = QColor(0xa3, 0x2d, 0x2d);
    table.add(quit);
}

} // namespace app
