/*
 * Puts a key on a button and names it in the tooltip, falling back to the button text when no
 * tooltip is set.
 */
#include "shortcuts.h"

#include <QAbstractButton>

namespace widgets {

QString tipWithKey(const QString &tip, const QKeySequence &key)
{
    QString text = tip;
    // Mnemonic ampersands are dropped, so "&Enregistrer" with Ctrl+S gives "Enregistrer (Ctrl+S)".
    text.remove(QLatin1Char('&'));
    return QStringLiteral("%1 (%2)").arg(text.trimmed(), key.toString(QKeySequence::NativeText));
}

void giveShortcut(QAbstractButton *button, const QKeySequence &key)
{
    if (!button)
        return;
    button->setShortcut(key);
    const QString tip = button->toolTip().isEmpty() ? button->text() : button->toolTip();
    button->setToolTip(tipWithKey(tip, key));
}

} // namespace widgets
