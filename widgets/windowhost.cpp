/*
 * Stacks embedded windows inside one widget, with the last entry of m_entries on top. addWindow
 * makes a window a plain child, places it by the current placement and remembers which widget
 * inside the window below had focus. removeWindow and raiseWindow return control to the top window
 * through activateTop, which restores that focus. closeWindow removes a window only when mayLeave
 * allows it. Entries whose window pointer reads null are skipped.
 */
#include "windowhost.h"

#include "leaveguard.h"

#include <QApplication>
#include <QResizeEvent>

namespace widgets {

WindowHost::WindowHost(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WindowHost"));
}

void WindowHost::addWindow(QWidget *window)
{
    // The window under the new one keeps the widget that had the focus, to give it back.
    if (!m_entries.isEmpty()) {
        Entry &below = m_entries.last();
        QWidget *focus = QApplication::focusWidget();
        if (below.window && focus && below.window->isAncestorOf(focus))
            below.focus = focus;
    }
    // The Qt::Widget flag makes a former top-level window a child drawn inside the host.
    window->setParent(this);
    window->setWindowFlags(Qt::Widget);
    window->setAutoFillBackground(true); // over the host's own background
    // The placement in force at the time is kept with the entry, so a later placement change
    // affects only windows added afterwards.
    m_entries.append({window, m_placement, nullptr});
    place(window);
    window->show();
    window->raise();
    window->setFocus();
    emit windowAdded(window);
}

void WindowHost::removeWindow(QWidget *window)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).window == window) {
            // Focus moves only when the top window goes; removing a window further down leaves the
            // focus where it is.
            const bool wasTop = i == m_entries.size() - 1;
            m_entries.removeAt(i);
            window->hide();
            // Hidden at once, but deleted only when control returns to the event loop, after
            // windowRemoved has been emitted.
            window->deleteLater();
            emit windowRemoved(window);
            if (isEmpty())
                emit emptied();
            else if (wasTop)
                activateTop();
            return;
        }
    }
}

void WindowHost::removeActiveWindow()
{
    if (QWidget *w = activeWindow())
        removeWindow(w);
}

bool WindowHost::closeWindow(QWidget *window)
{
    // When mayLeave refuses, the window stays and false is returned.
    if (!mayLeave(window))
        return false;
    removeWindow(window);
    return true;
}

QWidget *WindowHost::findWindow(const QString &objectName) const
{
    for (const Entry &e : m_entries)
        if (e.window && e.window->objectName() == objectName)
            return e.window;
    return nullptr;
}

void WindowHost::raiseWindow(QWidget *window)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).window == window) {
            // Moving the entry to the end makes it the top; raising the window already on top just
            // reactivates it.
            if (i != m_entries.size() - 1)
                m_entries.move(i, m_entries.size() - 1);
            activateTop();
            return;
        }
    }
}

void WindowHost::activateTop()
{
    // Windows that went away without leaving the list (deleted elsewhere) are dropped here.
    while (!m_entries.isEmpty() && !m_entries.last().window)
        m_entries.removeLast();
    if (m_entries.isEmpty())
        return;
    Entry &top = m_entries.last();
    // The top window is enabled and shown again in case either was turned off while it was
    // covered.
    top.window->setEnabled(true);
    top.window->show();
    top.window->raise();
    // The remembered focus is used once, and only while it is visible and enabled; otherwise the
    // window itself takes the focus.
    if (top.focus && top.focus->isVisible() && top.focus->isEnabled())
        top.focus->setFocus(Qt::OtherFocusReason);
    else
        top.window->setFocus(Qt::OtherFocusReason);
    top.focus = nullptr;
    // window() here is the host's top-level widget, activated so the new focus takes effect.
    if (QWidget *w = window())
        w->activateWindow();
}

QWidget *WindowHost::activeWindow() const
{
    for (int i = int(m_entries.size()) - 1; i >= 0; --i)
        if (m_entries.at(i).window)
            return m_entries.at(i).window;
    return nullptr;
}

QList<QWidget *> WindowHost::windows() const
{
    QList<QWidget *> out;
    for (const Entry &e : m_entries)
        if (e.window)
            out << e.window;
    return out;
}

WindowHost *WindowHost::hostOf(const QWidget *widget)
{
    // Starts from the widget's parent, so a host is never its own host; a widget outside any host
    // gives null.
    for (QWidget *p = widget ? widget->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *host = qobject_cast<WindowHost *>(p))
            return host;
    return nullptr;
}

void WindowHost::place(QWidget *window)
{
    Placement placement = Placement::Fill;
    // A window not in the list is filled.
    for (const Entry &e : std::as_const(m_entries))
        if (e.window == window)
            placement = e.placement;
    if (placement == Placement::Fill) {
        window->setGeometry(rect());
    } else {
        // Centred: the size hint is capped by the host, raised to the minimum size hint, then
        // capped again. A 900x700 window in an 800x600 host ends at 800x600 at (0,0).
        QSize s = window->sizeHint().boundedTo(size());
        s = s.expandedTo(window->minimumSizeHint()).boundedTo(size());
        window->setGeometry(
            QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
    }
}

void WindowHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Every window is placed again on each resize.
    for (const Entry &e : std::as_const(m_entries))
        if (e.window)
            place(e.window);
}

} // namespace widgets
