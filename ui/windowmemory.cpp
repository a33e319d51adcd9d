/*
 * Keeps the size and place of named top-level windows in QSettings under "windows/<objectName>",
 * and the last folder chosen for each purpose under "folders/<purpose>". One application-wide
 * event filter watches Show and Hide for every window that kept() accepts: it restores the saved
 * geometry on the first show and saves it on each hide. A restored place whose centre lies on no
 * screen is undone.
 */
#include "windowmemory.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace ui {

namespace {

QString key(const QWidget *window)
{
    return QStringLiteral("windows/") + window->objectName();
}

bool kept(const QWidget *w)
{
    // Frameless windows are placed by their own code (centred on the main window); message
    // boxes and other unnamed dialogs follow Qt's placement.
    return w->isWindow() && !w->objectName().isEmpty() &&
           !w->windowFlags().testFlag(Qt::FramelessWindowHint) &&
           !qobject_cast<const QMainWindow *>(w) &&
           !w->objectName().startsWith(QLatin1String("qt_"));
}

class PlaceKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto *w = qobject_cast<QWidget *>(object);
        if (!w || !kept(w))
            return false;
        // Set on the first show, so a window hidden and shown again in the same run stays where
        // the user moved it instead of jumping back to the saved place.
        static const char *const restored = "autelia_placeRestored";
        if (event->type() == QEvent::Show && !w->property(restored).toBool()) {
            w->setProperty(restored, true);
            restoreWindowPlace(w);
        } else if (event->type() == QEvent::Hide) {
            saveWindowPlace(w);
        }
        // Always false: the window still gets its Show and Hide events.
        return false;
    }
};

} // namespace

void rememberWindowPlaces()
{
    // Static, so repeated calls install only one filter; parenting it to qApp ties its lifetime to
    // the application.
    static PlaceKeeper *keeper = nullptr;
    if (!keeper) {
        keeper = new PlaceKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}

void restoreWindowPlace(QWidget *window)
{
    const QByteArray saved = QSettings().value(key(window)).toByteArray();
    if (saved.isEmpty())
        return;
    // Kept so that a saved place whose centre no screen covers can be put back to the window's
    // current geometry.
    const QRect before = window->geometry();
    window->restoreGeometry(saved);
    // A place on a screen that is gone (a projector unplugged) is not kept.
    const QScreen *screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        window->setGeometry(before);
}

void saveWindowPlace(const QWidget *window)
{
    QSettings().setValue(key(window), window->saveGeometry());
}

QString lastFolder(const QString &purpose, const QString &fallback)
{
    const QString folder = QSettings().value(QStringLiteral("folders/") + purpose).toString();
    // A folder that was deleted or renamed since it was kept gives the fallback.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

void setLastFolder(const QString &purpose, const QString &folder)
{
    // An empty folder, as from a cancelled chooser, leaves the last kept folder as it was.
    if (!folder.isEmpty())
        QSettings().setValue(QStringLiteral("folders/") + purpose, QDir::cleanPath(folder));
}

} // namespace ui
