#pragma once
// What windows ask of the main window: show its home panels again, recount the alert block,
// host an embedded window, tell the interface language. The main window installs itself;
// tests may install a stand-in or none.

#include <QString>

class QWidget;

namespace widgets {

class WindowHost;

class Shell
{
public:
    virtual ~Shell() = default;
    virtual void showHome() = 0; // dashboard and bottom strip visible again
    virtual void armTimer() = 0; // recount the alert block 500 ms later
    virtual QString languageCode() const = 0;
    virtual WindowHost *host() const = 0;
    virtual void setDataFileName(const QString &fileName) = 0; // shown in the status bar
    virtual void endProgram() = 0; // ends at once, without the closing steps

    static Shell *current();
    static void install(Shell *shell);
};

// Null-safe shorthands for windows.
inline void shellShowHome()
{
    if (Shell *s = Shell::current())
        s->showHome();
}
inline void shellArmTimer()
{
    if (Shell *s = Shell::current())
        s->armTimer();
}
inline QString shellLanguage()
{
    Shell *s = Shell::current();
    return s ? s->languageCode() : QStringLiteral("FR");
}

} // namespace widgets
