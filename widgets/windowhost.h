#pragma once
// The area of the main window in which windows are shown embedded, as a stack: a new window goes
// on top of the one it was opened from, and when it leaves (whichever way) the window under it
// comes back with its focus, enabled and on top. The main window shows its dashboard again only
// when the last window has gone (see isEmpty and the emptied signal).

#include <QList>
#include <QPointer>
#include <QWidget>

namespace widgets {

class WindowHost : public QWidget
{
    Q_OBJECT
public:
    enum class Placement { Fill, Centre };
    explicit WindowHost(QWidget *parent = nullptr);

    void setPlacement(Placement placement) { m_placement = placement; }
    Placement placement() const { return m_placement; }

    // Takes ownership of the window and shows it on top.
    void addWindow(QWidget *window);
    // Removes and deletes the window (later, so that it may call this from its own slot).
    void removeWindow(QWidget *window);
    void removeActiveWindow();
    // Asks before leaving typed work (leaveguard.h), then removes; false when the user cancels.
    bool closeWindow(QWidget *window);
    QWidget *activeWindow() const;
    QList<QWidget *> windows() const; // bottom first
    bool isEmpty() const { return activeWindow() == nullptr; }
    // The window with that object name, or nullptr: a window that edits a shared work row is
    // opened once, and asking again brings the open one to the top.
    QWidget *findWindow(const QString &objectName) const;
    // Brings a window of the stack to the top, with its focus.
    void raiseWindow(QWidget *window);

    // The host a widget is embedded in, or nullptr.
    static WindowHost *hostOf(const QWidget *widget);

signals:
    void windowAdded(QWidget *window);
    void windowRemoved(QWidget *window);
    void emptied(); // the last window has gone

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place(QWidget *window);
    void activateTop();

    struct Entry
    {
        QPointer<QWidget> window;
        Placement placement;
        QPointer<QWidget> focus; // the widget that had the focus when a window went over it
    };
    QList<Entry> m_entries;
    Placement m_placement = Placement::Fill;
};

} // namespace widgets
