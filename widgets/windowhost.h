#pragma once
// The area of the main window in which windows are shown embedded. A new window goes on top of
// the previous one; a window leaves by its own "Quitter".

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
    QWidget *activeWindow() const;
    QList<QWidget *> windows() const;

    // The host a widget is embedded in, or nullptr.
    static WindowHost *hostOf(const QWidget *widget);

signals:
    void windowAdded(QWidget *window);
    void windowRemoved(QWidget *window);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place(QWidget *window);

    struct Entry
    {
        QPointer<QWidget> window;
        Placement placement;
    };
    QList<Entry> m_entries;
    Placement m_placement = Placement::Fill;
};

} // namespace widgets
