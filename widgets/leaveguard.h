#pragma once
// Typed work is never dropped without a word. A window that holds an entry the user may still be
// typing implements EntryGuard; every way out of it (its own "Quitter", Escape, the main window's
// close, the folder chooser, the language change, a restoration) calls mayLeave first, which asks
// the one question "save / don't save / cancel" and does what the answer says. Cancel keeps
// everything as it was, and the caller stays where it is.

#include <QString>

class QWidget;

namespace widgets {

class WindowHost;

class EntryGuard
{
public:
    virtual ~EntryGuard() = default;
    virtual bool hasOpenEntry() const = 0;
    // Stores the open entry without asking again; false (the entry still open, the reason shown
    // to the user) when it cannot be stored as it is.
    virtual bool saveOpenEntry() = 0;
    virtual void dropOpenEntry() = 0;
    // What the question names: "le client", "le contrat 26/00012"... Empty: a general wording.
    virtual QString openEntryName() const { return QString(); }
};

// True when the window may go: nothing open, or the user saved (and the save succeeded) or chose
// not to save. Asks only when the window has an open entry.
bool mayLeave(QWidget *window);
// The same for every window of a host, from the top down: the first Cancel stops, and the window
// concerned comes to the top.
bool mayLeaveAll(WindowHost *host);
// The question's text for a window.
QString leaveQuestion(const EntryGuard &guard);

} // namespace widgets
