#include "look.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

// A static library's resources are only linked in when something asks for them.
static void initLookResources()
{
    Q_INIT_RESOURCE(look);
}

namespace ui {

namespace {
// Style sheets match [readOnly="true"] only when a widget is polished: a box turned read-only
// (or back) after it was shown is polished again so that it changes look with its state.
class ReadOnlyRepolish : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ReadOnlyChange && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            w->style()->unpolish(w);
            w->style()->polish(w);
            w->update();
        }
        return false;
    }
};
} // namespace

QString styleSheet()
{
    initLookResources();
    QFile f(QStringLiteral(":/ui/look.qss"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void applyLook(const QString &programFolder)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // Without a desktop's platform theme Qt searches no system folder: the freedesktop ones
    // (XDG data folders) are added by hand.
    QStringList paths = {QDir(programFolder).filePath(QStringLiteral("icons"))};
    paths += QIcon::themeSearchPaths();
    for (const QString &dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        paths += QDir(dir).filePath(QStringLiteral("icons"));
    paths.removeDuplicates();
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(iconThemeName());
    // Names the theme lacks are looked up in the freedesktop base theme.
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));

    qApp->setStyleSheet(styleSheet());
    static bool filtering = false;
    if (!filtering) {
        qApp->installEventFilter(new ReadOnlyRepolish(qApp));
        filtering = true;
    }
}

} // namespace ui
