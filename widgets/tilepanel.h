#pragma once
// Large tiles in captioned groups, as on the main window's start panel.

#include <QToolButton>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

namespace widgets {

class TilePanel : public QWidget
{
    Q_OBJECT
public:
    enum class Size { Regular, Large };
    explicit TilePanel(QWidget *parent = nullptr);
    // Starts a new group with this caption; following tiles go into it.
    QWidget *addGroup(const QString &objectName, const QString &caption);
    QToolButton *addTile(const QString &objectName, const QString &title, const QString &subtitle,
                         Size size = Size::Regular,
                         const QColor &colour = QColor(0x2b, 0x57, 0x9a));

private:
    QVBoxLayout *m_layout;
    QGridLayout *m_group = nullptr;
    int m_column = 0;
};

} // namespace widgets
