#pragma once
// The keys users expect (Ctrl+N, Ctrl+S, Ctrl+P, Ctrl+F, Delete, Escape) on the buttons that
// do those things, each named in the button's tooltip.

#include <QKeySequence>
#include <QString>

class QAbstractButton;

namespace widgets {

// The button answers the key while it is shown and enabled (two buttons may share a key when
// never enabled together: "Annuler" and "Quitter" on Escape). Its tooltip names the key.
void giveShortcut(QAbstractButton *button, const QKeySequence &key);

// "Enregistrer (Ctrl+S)": a tooltip naming the key in the interface's words.
QString tipWithKey(const QString &tip, const QKeySequence &key);

} // namespace widgets
