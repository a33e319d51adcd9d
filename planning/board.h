#pragma once
// The planning board: vehicles as rows, days as columns, each booking a bar over its days
// (from the middle of its first day to the middle of its hand-back day, so that a booking
// ending the day another starts meets it without covering it). Painted by hand, and only what
// the viewport shows, so that 500 vehicles over a quarter scroll smoothly. In a right-to-left
// layout the board is mirrored: time runs from right to left.

#include "boarddata.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QStaticText>

namespace planning {

class PlanningBoard : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PlanningBoard(QWidget *parent = nullptr);

    // The data stay the caller's; `rows` are the vehicles shown, in order.
    void setData(const BoardData *data, const QVector<int> &rows);
    const QVector<int> &rows() const { return m_rows; }

    static QColor colour(BookingKind kind);
    static QString kindName(BookingKind kind);

    // Viewport positions (the board's own, mirrored in right to left).
    int rowAt(const QPoint &pos) const;     // index into rows(), -1 outside the rows
    int dayAt(const QPoint &pos) const;     // 0 for the first day shown, -1 outside
    int bookingAt(const QPoint &pos) const; // index into the data's bookings, -1 if none
    QPoint cellCentre(int row, int day) const;
    QString toolTipFor(int booking) const;

    // Paints the board as a viewport of `size` scrolled by (dx, dy) would show it.
    void paintView(QPainter &p, const QSize &size, int dx, int dy) const;
    int dayWidth() const { return m_dayWidth; }
    static constexpr int kHeader = 44;
    static constexpr int kLabels = 220;
    static constexpr int kRow = 26;

signals:
    void bookingActivated(int booking);
    // Days dragged over in one row: the first day and the hand-back day.
    void daysDragged(int row, const QDate &from, const QDate &to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void layoutBoard();
    // Logical x (time running left to right) to the viewport's x and back.
    qreal toView(qreal logicalX, qreal width, int viewWidth) const;
    int logicalX(const QPoint &pos) const;
    QRectF barRect(const Booking &b, int row, int dx, int dy) const;
    // Draws `text`, cut to the box, centred in its height at the box's start; `font` tells the
    // painter's font apart in the cache of laid-out texts.
    void drawFitted(QPainter &p, const QRectF &box, const QString &text,
                    const QFontMetrics &metrics, char font, bool rtl) const;

    const BoardData *m_data = nullptr;
    QVector<int> m_rows;
    int m_dayWidth = 30;
    int m_dragRow = -1, m_dragFrom = -1, m_dragTo = -1;
    mutable QHash<QString, QStaticText> m_texts;
};

} // namespace planning
