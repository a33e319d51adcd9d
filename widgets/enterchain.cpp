/*
 * Moves the focus along a fixed list of widgets when Return or Enter is pressed, by filtering each
 * widget's key presses; in the last widget an end action runs instead. Widgets are held through
 * QPointer, so names() leaves out any that were deleted.
 */
#include "enterchain.h"

#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

namespace widgets {

EnterChain::EnterChain(const QList<QWidget *> &fields, std::function<void()> atEnd, QObject *parent)
    : QObject(parent)
    , m_atEnd(std::move(atEnd))
{
    for (QWidget *w : fields) {
        m_fields << w;
        w->installEventFilter(this);
    }
}

QStringList EnterChain::names() const
{
    QStringList out;
    for (const QPointer<QWidget> &w : m_fields)
        if (w)
            out << w->objectName();
    return out;
}

QWidget *EnterChain::next(QWidget *from) const
{
    // Stops one short of the end, so the last field has no successor and a widget not in the list
    // also gets null.
    for (int i = 0; i + 1 < m_fields.size(); ++i)
        if (m_fields.at(i) == from)
            return m_fields.at(i + 1);
    return nullptr;
}

bool EnterChain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto *from = qobject_cast<QWidget *>(watched);
    if (QWidget *to = next(from)) {
        to->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!m_fields.isEmpty() && m_fields.last() == from) {
        if (m_atEnd)
            m_atEnd();
        return true;
    }
    return false;
}

} // namespace widgets
