#include "windowhost.h"

#include <QResizeEvent>

namespace widgets {

WindowHost::WindowHost(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WindowHost"));
}

void WindowHost::addWindow(QWidget *window)
{
    window->setParent(this);
    window->setWindowFlags(Qt::Widget);
    window->setAutoFillBackground(true); // over the host's own background
    m_entries.append({window, m_placement});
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
            m_entries.removeAt(i);
            window->hide();
            window->deleteLater();
            emit windowRemoved(window);
            return;
        }
    }
}

void WindowHost::removeActiveWindow()
{
    if (QWidget *w = activeWindow())
        removeWindow(w);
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
    for (QWidget *p = widget ? widget->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *host = qobject_cast<WindowHost *>(p))
            return host;
    return nullptr;
}

void WindowHost::place(QWidget *window)
{
    Placement placement = Placement::Fill;
    for (const Entry &e : std::as_const(m_entries))
        if (e.window == window)
            placement = e.placement;
    if (placement == Placement::Fill) {
        window->setGeometry(rect());
    } else {
        QSize s = window->sizeHint().boundedTo(size());
        s = s.expandedTo(window->minimumSizeHint()).boundedTo(size());
        window->setGeometry(
            QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
    }
}

void WindowHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (const Entry &e : std::as_const(m_entries))
        if (e.window)
            place(e.window);
}

} // namespace widgets
