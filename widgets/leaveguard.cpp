/*
 * Puts the EntryGuard leave check into practice. mayLeave asks one window through ui::Prompts and
 * acts on the answer. mayLeaveAll repeats this for each of a host's windows that has an open entry
 * and stops at the first refusal.
 */
#include "leaveguard.h"

#include "ui/prompts.h"
#include "windowhost.h"

#include <QCoreApplication>
#include <QWidget>

namespace widgets {

QString leaveQuestion(const EntryGuard &guard)
{
    const QString name = guard.openEntryName();
    if (name.isEmpty())
        return QCoreApplication::translate("widgets::EntryGuard",
                                           "La saisie en cours n'est pas enregistrée.\n"
                                           "Voulez-vous l'enregistrer avant de quitter ?");
    return QCoreApplication::translate("widgets::EntryGuard",
                                       "La saisie en cours (%1) n'est pas enregistrée.\n"
                                       "Voulez-vous l'enregistrer avant de quitter ?")
        .arg(name);
}

bool mayLeave(QWidget *window)
{
    auto *guard = dynamic_cast<EntryGuard *>(window);
    // A window that is not an EntryGuard, or has nothing open, may go without a question.
    if (!guard || !guard->hasOpenEntry())
        return true;
    switch (ui::Prompts::current().askLeave(window, leaveQuestion(*guard))) {
    case ui::Prompts::Leave::Save:
        // If the save fails, this returns false, so the window stays and its entry remains open.
        return guard->saveOpenEntry();
    case ui::Prompts::Leave::Discard:
        guard->dropOpenEntry();
        return true;
    case ui::Prompts::Leave::Cancel:
        break;
    }
    return false;
}

bool mayLeaveAll(WindowHost *host)
{
    if (!host)
        return true;
    const QList<QWidget *> windows = host->windows();
    // Goes through windows() from the last one back to the first, bringing each window with an
    // open entry to the front before asking, so the user sees which entry the question is about.
    for (int i = int(windows.size()) - 1; i >= 0; --i) {
        QWidget *w = windows.at(i);
        auto *guard = dynamic_cast<EntryGuard *>(w);
        if (!guard || !guard->hasOpenEntry())
            continue;
        host->raiseWindow(w);
        if (!mayLeave(w))
            return false;
    }
    return true;
}

} // namespace widgets
