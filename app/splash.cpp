/*
 * A frameless, fixed-size dialog that centres itself on the primary screen and paints its whole
 * picture in paintEvent: a diagonal gradient background, a drawing in lines and circles, and two
 * lines of text. When shown, it accepts itself after one second, so a caller's exec() returns
 * without any input.
 */
#include "splash.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace app {

Splash::Splash(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("Splash"));
    setFixedSize(600, 400);
    // For a 1920×1080 screen at the origin, the centres are (959,539) and (299,199), so the window
    // moves to (660,340). With no primary screen it keeps its default position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void Splash::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The timer is parented to the dialog, so it cannot fire after the dialog is destroyed. Each
    // show starts a new one.
    QTimer::singleShot(1000, this, &QDialog::accept);
}

void Splash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from the top-left corner to the bottom-right corner.
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x12, 0x3a, 0x63));
    g.setColorAt(1, QColor(0x1f, 0x6a, 0xa5));
    p.fillRect(rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xa9, 0x00));
    p.drawEllipse(QPointF(130, 200), 70, 70);
    p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(95, 210, 165, 210);
    p.drawLine(105, 210, 120, 180);
    p.drawLine(120, 180, 150, 180);
    p.drawLine(150, 180, 165, 210);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(110, 222), 8, 8);
    p.drawEllipse(QPointF(150, 222), 8, 8);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"), 40, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(230, 130, 360, 70), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Autelia 7"));
    // The same font is reused for the smaller second line, with only its size and weight changed.
    f.setPointSize(14);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(232, 200, 360, 40), Qt::AlignLeft | Qt::AlignVCenter,
               tr("Kelvora — location de véhicules"));
}

} // namespace app
