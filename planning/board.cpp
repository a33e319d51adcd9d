/*
 * Paints the planning board and turns mouse input on it into signals. layoutBoard derives the day
 * width and both scroll ranges from the viewport size and the loaded days and rows. paintView
 * draws only the visible days and rows, in layers: shading and grid, the today line, booking bars,
 * the drag preview, the header, the vehicle labels and the corner. All geometry is worked out in
 * logical coordinates, with time running left to right; toView and logicalX mirror them for a
 * right-to-left layout. A press on an empty cell starts a drag kept in m_dragRow, m_dragFrom and
 * m_dragTo, which ends in daysDragged, while a double click on a bar emits bookingActivated.
 */
#include "board.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QToolTip>
#include <algorithm>

namespace planning {

namespace {

// The agency works in Algeria: Friday and Saturday are the weekend, in either language.
bool isWeekend(const QDate &d)
{
    // Built once, on the first call; every day missing from the locale's list of working days
    // counts as weekend.
    static const QList<Qt::DayOfWeek> working =
        QLocale(QLocale::Arabic, QLocale::Algeria).weekdays();
    return !working.contains(Qt::DayOfWeek(d.dayOfWeek()));
}

// Colours shared by paintView: kToday tints today's column and kTodayMark draws its line and
// header cell.
const QColor kLine(0xdd, 0xe3, 0xea);
const QColor kWeekend(0xee, 0xf1, 0xf5);
const QColor kToday(0xff, 0xf4, 0xd0);
const QColor kTodayMark(0xd3, 0x2f, 0x2f);
const QColor kLabelBack(0xf7, 0xf9, 0xfb);
const QColor kHeaderBack(0xe9, 0xee, 0xf3);

} // namespace

PlanningBoard::PlanningBoard(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("board"));
    viewport()->setObjectName(QStringLiteral("boardView"));
    // Move events reach the viewport even without a button held, and mouseMoveEvent passes them on
    // unless a drag is running.
    viewport()->setMouseTracking(true);
    // paintView fills the whole viewport white before anything else, so Qt has no background to
    // erase first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFrameShape(QFrame::StyledPanel);
}

QColor PlanningBoard::colour(BookingKind kind)
{
    switch (kind) {
    case BookingKind::Reservation:
        return QColor(0x2f, 0x80, 0xc9);
    case BookingKind::OpenContract:
        return QColor(255, 128, 0); // the search windows' colour of an open contract
    case BookingKind::OverdueContract:
        return QColor(0xc6, 0x28, 0x28);
    case BookingKind::ReturnedContract:
        // A returned contract, or any other value, falls through to the grey below.
        break;
    }
    return QColor(0x9a, 0xa5, 0xb1);
}

QString PlanningBoard::kindName(BookingKind kind)
{
    switch (kind) {
    case BookingKind::Reservation:
        return tr("Réservation");
    case BookingKind::OpenContract:
        return tr("Contrat en cours");
    case BookingKind::OverdueContract:
        return tr("Contrat en retard");
    case BookingKind::ReturnedContract:
        // A returned contract falls through to the name below.
        break;
    }
    return tr("Contrat rendu");
}

// The board does not own `data`, which must outlive it or be replaced. Cached texts are dropped
// and any running drag is cancelled, because row and day indexes may now mean other vehicles or
// dates.
void PlanningBoard::setData(const BoardData *data, const QVector<int> &rows)
{
    m_data = data;
    m_rows = rows;
    m_texts.clear();
    m_dragRow = -1;
    layoutBoard();
    viewport()->update();
}

void PlanningBoard::layoutBoard()
{
    // A day count of at least 1 keeps the division below from dividing by zero.
    const int days = m_data ? std::max(1, m_data->days()) : 1;
    const QSize view = viewport()->size();
    // A week or a month fills the width; a quarter keeps days wide enough to read and scrolls.
    m_dayWidth = std::clamp((view.width() - kLabels) / days, 18, 240);
    horizontalScrollBar()->setRange(0, std::max(0, kLabels + days * m_dayWidth - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width() - kLabels));
    horizontalScrollBar()->setSingleStep(m_dayWidth);
    // The content height is the header plus 26 per shown row; a negative overflow becomes a range
    // of 0.
    verticalScrollBar()->setRange(0,
                                  std::max(0, kHeader + int(m_rows.size()) * kRow - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height() - kHeader));
    verticalScrollBar()->setSingleStep(kRow);
}

void PlanningBoard::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutBoard();
}

qreal PlanningBoard::toView(qreal x, qreal width, int viewWidth) const
{
    // In right to left, a span starting at x moves so that its right edge lies x from the
    // viewport's right edge. With a viewport 1000 wide, x = 220 and width 30 give 750, so the span
    // covers 750 to 780, the mirror of 220 to 250.
    return layoutDirection() == Qt::RightToLeft ? viewWidth - x - width : x;
}

int PlanningBoard::logicalX(const QPoint &pos) const
{
    // The -1 makes this the exact inverse of toView for a width of 1, so viewport pixel 0 reads
    // back as logical x W - 1.
    return layoutDirection() == Qt::RightToLeft ? viewport()->width() - 1 - pos.x() : pos.x();
}

int PlanningBoard::rowAt(const QPoint &pos) const
{
    if (pos.y() < kHeader)
        return -1;
    // With no vertical scroll, y = 100 gives (100 - 44) / 26 = 2.
    const int row = (pos.y() - kHeader + verticalScrollBar()->value()) / kRow;
    return row < m_rows.size() ? row : -1;
}

int PlanningBoard::dayAt(const QPoint &pos) const
{
    const int x = logicalX(pos);
    if (!m_data || x < kLabels)
        return -1;
    // With no horizontal scroll and days 30 wide, logical x = 280 gives (280 - 220) / 30 = 2.
    const int day = (x - kLabels + horizontalScrollBar()->value()) / m_dayWidth;
    return day < m_data->days() ? day : -1;
}

QPoint PlanningBoard::cellCentre(int row, int day) const
{
    const int x = kLabels + day * m_dayWidth + m_dayWidth / 2 - horizontalScrollBar()->value();
    const int y = kHeader + row * kRow + kRow / 2 - verticalScrollBar()->value();
    // A width of 1 places the mirrored point on the same pixel that logicalX reads back as this
    // cell.
    return {int(toView(x, 1, viewport()->width())), y};
}

QRectF PlanningBoard::barRect(const Booking &b, int row, int dx, int dy) const
{
    const QDate first = m_data->first();
    const qreal dw = m_dayWidth;
    // A booking with no start begins the day before its end, and one with no dates at all begins
    // on the first day shown.
    const QDate from = b.from.isValid() ? b.from : (b.to.isValid() ? b.to.addDays(-1) : first);
    // Bars start in the middle of their first day: a booking starting on day 2 of the board, with
    // days 30 wide, starts at 220 + 2.5 × 30 = 295.
    qreal x0 = kLabels + (first.daysTo(from) + 0.5) * dw - dx;
    qreal x1;
    const Days held = heldDays(b, m_data->today());
    if (b.kind == BookingKind::OverdueContract)
        x1 = kLabels + first.daysTo(held.end) * dw - dx; // out until the end of today
    else if (b.isContract() && b.kind != BookingKind::ReturnedContract)
        x1 = kLabels + (first.daysTo(held.end) + 0.5) * dw - dx;
    else
        x1 = kLabels +
             (first.daysTo(b.to.isValid() && b.to > from ? b.to : from.addDays(1)) + 0.5) * dw - dx;
    // A returned contract's vehicle is back: whatever days its return date still planned, its
    // bar stops before today.
    if (b.kind == BookingKind::ReturnedContract)
        x1 = std::min(x1, kLabels + first.daysTo(m_data->today()) * qreal(dw) - dx);
    // Keeps every bar at least half a day wide, so a same-day booking or a returned contract
    // clipped before today stays visible and clickable, and its width never turns negative.
    x1 = std::max(x1, x0 + dw / 2);
    const qreal y = kHeader + row * kRow - dy + 4;
    // The bar is inset 4 pixels at the top and 4 at the bottom of its row, so bars in adjacent
    // rows stay apart.
    return {x0, y, x1 - x0, qreal(kRow - 8)};
}

int PlanningBoard::bookingAt(const QPoint &pos) const
{
    const int row = rowAt(pos);
    // barRect ignores the label column, so this test stops a click on the labels from matching a
    // bar that lies hidden beneath them.
    if (!m_data || row < 0 || logicalX(pos) < kLabels)
        return -1;
    const BoardVehicle &v = m_data->vehicles().at(m_rows.at(row));
    // Hit testing runs in logical coordinates, the same ones barRect returns.
    const QPointF logical(logicalX(pos), pos.y());
    // The last drawn lies on top.
    for (auto it = v.bookings.crbegin(); it != v.bookings.crend(); ++it) {
        const QRectF r = barRect(m_data->bookings().at(*it), row, horizontalScrollBar()->value(),
                                 verticalScrollBar()->value());
        if (r.contains(logical))
            return *it;
    }
    return -1;
}

QString PlanningBoard::toolTipFor(int booking) const
{
    // An out-of-range index, including bookingAt's -1, gives an empty text, which viewportEvent
    // takes as a reason to hide the tip.
    if (!m_data || booking < 0 || booking >= m_data->bookings().size())
        return QString();
    const Booking &b = m_data->bookings().at(booking);
    QStringList lines;
    lines << (b.customerName.isEmpty()
                  ? b.customer
                  : QStringLiteral("%1  (%2)").arg(b.customerName, b.customer));
    // Contracts carry their number after the kind; a reservation shows its kind alone.
    lines << (b.isContract() ? tr("%1 N° %2").arg(kindName(b.kind), b.number) : kindName(b.kind));
    lines << tr("Du %1 au %2").arg(core::formatShortDate(b.from), core::formatShortDate(b.to));
    if (b.isContract())
        lines << tr("Montant : %1").arg(core::formatNumber(b.amount, QStringLiteral("#,##0.00")));
    if (!b.observation.trimmed().isEmpty())
        lines << b.observation.trimmed();
    return lines.join(QLatin1Char('\n'));
}

void PlanningBoard::drawFitted(QPainter &p, const QRectF &box, const QString &text,
                               const QFontMetrics &metrics, char font, bool rtl) const
{
    // Laying a text out is most of a paint; the same names come back at each scroll step.
    const QString key = text + QLatin1Char(font) + QString::number(int(box.width()));
    // The key combines the text, the font letter and the box width in whole pixels, because any of
    // these three changes the cut and the layout.
    auto it = m_texts.constFind(key);
    if (it == m_texts.cend()) {
        // Once the cache exceeds 20000 entries it is emptied all at once, which bounds its memory
        // at the cost of laying out the visible texts again.
        if (m_texts.size() > 20000)
            m_texts.clear();
        QStaticText laid(metrics.elidedText(text, Qt::ElideRight, int(box.width())));
        laid.setTextFormat(Qt::PlainText);
        // Laid out with the painter's current font, which is why callers must pass the letter
        // matching the font they set.
        laid.prepare(QTransform(), p.font());
        it = m_texts.insert(key, laid);
    }
    const QSizeF size = it->size();
    // In right to left the text sits against the box's right edge.
    p.drawStaticText(QPointF(rtl ? box.right() - size.width() : box.left(),
                             box.center().y() - size.height() / 2),
                     *it);
}

void PlanningBoard::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    // Painting goes through paintView with the live scroll offsets; paintView itself depends only
    // on its arguments and the board's state.
    paintView(p, viewport()->size(), horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void PlanningBoard::paintView(QPainter &p, const QSize &size, int dx, int dy) const
{
    const int W = size.width(), H = size.height();
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (!m_data)
        return;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Rectangles are mirrored here already: alignments are absolute, not flipped again.
    p.setLayoutDirection(Qt::LeftToRight);
    const Qt::Alignment start = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    auto view = [&](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(toView(x, w, W), y, w, h);
    };
    const int dw = m_dayWidth;
    const int days = m_data->days();
    const int rows = int(m_rows.size());
    // The visible day range: with dx = 300, days 30 wide and W = 1150, it runs from day 10 to
    // min(days - 1, (300 + 930) / 30 = 41).
    const int d0 = std::max(0, dx / dw);
    const int d1 = std::min(days - 1, (dx + W - kLabels) / dw);
    const int r0 = std::max(0, dy / kRow);
    // With no rows, r1 is -1, so every row loop is skipped.
    const int r1 = std::min(rows - 1, (dy + H - kHeader) / kRow);
    const QDate first = m_data->first();
    // Today may fall before or after the loaded days; it then matches no column and no today mark
    // is drawn.
    const int today = int(first.daysTo(m_data->today()));
    const QFont normal = font();
    QFont bold = normal;
    bold.setBold(true);
    QFont small = normal;
    small.setPointSizeF(normal.pointSizeF() * 0.85);
    const QFontMetrics boldMetrics(bold);

    // The days: weekends shaded, today tinted, lines between rows and days.
    p.save();
    // The clip keeps bars and shading out of the header and the label column while they scroll.
    p.setClipRect(view(kLabels, kHeader, W - kLabels, H - kHeader));
    for (int d = d0; d <= d1; ++d) {
        const QDate date = first.addDays(d);
        const QRectF column = view(kLabels + d * dw - dx, kHeader, dw, H - kHeader);
        if (d == today)
            p.fillRect(column, kToday);
        else if (isWeekend(date))
            p.fillRect(column, kWeekend);
    }
    p.setPen(kLine);
    // Going up to r1 + 1 draws the line under the last visible row; the day loop below does the
    // same for the right edge of the last day.
    for (int r = r0; r <= r1 + 1; ++r) {
        const int y = kHeader + r * kRow - dy;
        p.drawLine(QPointF(toView(kLabels, W - kLabels, W), y),
                   QPointF(toView(kLabels, W - kLabels, W) + W - kLabels, y));
    }
    for (int d = d0; d <= d1 + 1; ++d) {
        const qreal x = toView(kLabels + d * dw - dx, 0, W);
        p.drawLine(QPointF(x, kHeader), QPointF(x, H));
    }

    // Today: a line at the start of its day, under the bars.
    if (today >= d0 && today <= d1) {
        const qreal x = toView(kLabels + today * dw - dx, 0, W);
        p.setPen(QPen(kTodayMark, 2));
        p.drawLine(QPointF(x, kHeader), QPointF(x, H));
    }

    // The bars, each with its customer when there is room.
    p.setFont(small);
    const QFontMetrics fm(small);
    for (int r = r0; r <= r1; ++r) {
        const BoardVehicle &v = m_data->vehicles().at(m_rows.at(r));
        for (int i : v.bookings) {
            const Booking &b = m_data->bookings().at(i);
            const QRectF logical = barRect(b, r, dx, dy);
            // Rows outside the view were already skipped by r0 and r1; this skips bars that lie
            // entirely left or right of the view.
            if (logical.right() < kLabels || logical.left() > W)
                continue;
            // Whole pixels: the raster engine fills them without computing any coverage.
            const QRect bar =
                view(logical.x(), logical.y(), logical.width(), logical.height()).toRect();
            const QColor c = colour(b.kind);
            p.fillRect(bar, c);
            p.setPen(c.darker(130));
            p.drawRect(bar.adjusted(0, 0, -1, -1));
            // The name is fitted into the part of the bar that is still on screen, so a bar whose
            // start has scrolled away keeps its name visible; if less than 37 pixels remain, no
            // name is drawn.
            const QRectF visible = QRectF(bar).intersected(view(kLabels, 0, W - kLabels, H));
            if (visible.width() > 36) {
                p.setPen(Qt::white);
                drawFitted(p, visible.adjusted(4, 0, -4, 0),
                           b.customerName.isEmpty() ? b.customer : b.customerName, fm, 's', rtl);
            }
        }
    }
    // The days being dragged over, drawn as the reservation they would make.
    if (m_dragRow >= r0 && m_dragRow <= r1) {
        Booking b;
        b.from = first.addDays(std::min(m_dragFrom, m_dragTo));
        const int last = std::max(m_dragFrom, m_dragTo);
        // The preview always covers at least one day: a press without a move on day 3 draws from 3
        // to 4, although releasing there emits nothing.
        b.to = first.addDays(std::max(last, std::min(m_dragFrom, m_dragTo) + 1));
        const QRectF logical = barRect(b, m_dragRow, dx, dy);
        QColor c = colour(BookingKind::Reservation);
        // Translucent, so the bars under the dragged days still show through it.
        c.setAlpha(110);
        p.fillRect(view(logical.x(), logical.y(), logical.width(), logical.height()), c);
    }
    p.restore();

    // The header: months above, days below.
    p.save();
    p.setClipRect(view(kLabels, 0, W - kLabels, kHeader));
    p.fillRect(view(kLabels, 0, W - kLabels, kHeader), kHeaderBack);
    const QLocale locale;
    p.setFont(bold);
    for (int d = d0; d <= d1;) {
        const QDate date = first.addDays(d);
        int end = d;
        // Extends `end` to the last visible day of the same month.
        while (end + 1 <= d1 && first.addDays(end + 1).month() == date.month())
            ++end;
        // The month's whole width, so its name stays put while its first days scroll away.
        const int monthStart = d - (date.day() - 1);
        const int monthEnd = monthStart + date.daysInMonth();
        const QRectF band =
            view(kLabels + monthStart * dw - dx, 0, (monthEnd - monthStart) * dw, 18);
        p.setPen(QColor(0x20, 0x30, 0x3f));
        p.drawText(band.intersected(view(kLabels, 0, W - kLabels, 18)).adjusted(4, 0, -4, 0),
                   Qt::AlignVCenter | start,
                   locale.standaloneMonthName(date.month()) + QLatin1Char(' ') +
                       QString::number(date.year()));
        p.setPen(kLine.darker(120));
        // A divider follows the last visible day of each month.
        const qreal x = toView(kLabels + (end + 1) * dw - dx, 0, W);
        p.drawLine(QPointF(x, 0), QPointF(x, 18));
        d = end + 1;
    }
    p.setFont(small);
    for (int d = d0; d <= d1; ++d) {
        const QDate date = first.addDays(d);
        const QRectF cell = view(kLabels + d * dw - dx, 18, dw, kHeader - 18);
        if (d == today)
            p.fillRect(cell, kTodayMark);
        else if (isWeekend(date))
            p.fillRect(cell, kWeekend.darker(106));
        p.setPen(d == today ? Qt::white : QColor(0x30, 0x40, 0x50));
        const QString number = QString::number(date.day());
        // Columns at least 30 wide show the short day name above the day number; narrower ones
        // show only the number.
        if (dw >= 30)
            p.drawText(cell, Qt::AlignCenter,
                       locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char('\n') +
                           number);
        else
            p.drawText(cell, Qt::AlignCenter, number);
        p.setPen(kLine);
        p.drawLine(QPointF(toView(kLabels + d * dw - dx, 0, W), 18),
                   QPointF(toView(kLabels + d * dw - dx, 0, W), kHeader));
    }
    p.restore();

    // The vehicles, standing still while the days scroll.
    p.save();
    // The label column keeps its place horizontally and scrolls only with the rows.
    p.setClipRect(view(0, kHeader, kLabels, H - kHeader));
    for (int r = r0; r <= r1; ++r) {
        const BoardVehicle &v = m_data->vehicles().at(m_rows.at(r));
        const QRectF cell = view(0, kHeader + r * kRow - dy, kLabels, kRow);
        p.fillRect(cell, r % 2 ? kLabelBack : QColor(Qt::white));
        const QRectF text = cell.adjusted(8, 0, -8, 0);
        p.setFont(bold);
        // A vehicle that is not in service is labelled in grey.
        p.setPen(v.inService ? QColor(0x20, 0x30, 0x3f) : QColor(0x90, 0x98, 0xa0));
        drawFitted(p, text, v.mate, boldMetrics, 'b', rtl);
        p.setFont(small);
        p.setPen(QColor(0x5a, 0x66, 0x72));
        // Model and type begin 112 pixels from the start edge of the label text, on the right side
        // in right to left.
        const QRectF rest = rtl ? text.adjusted(0, 0, -112, 0) : text.adjusted(112, 0, 0, 0);
        drawFitted(p, rest, v.mode + QStringLiteral(" · ") + v.type, fm, 's', rtl);
        p.setPen(kLine);
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
    }
    p.restore();
    p.setPen(kLine.darker(130));
    // These border lines are drawn after the clip is restored, so they run across the whole
    // viewport.
    const qreal edge = toView(kLabels, 0, W);
    p.drawLine(QPointF(edge, 0), QPointF(edge, H));
    p.drawLine(QPointF(0, kHeader), QPointF(W, kHeader));

    // The corner above the vehicles.
    const QRectF corner = view(0, 0, kLabels, kHeader);
    p.fillRect(corner, kHeaderBack);
    p.setFont(bold);
    p.setPen(QColor(0x20, 0x30, 0x3f));
    p.drawText(corner.adjusted(8, 0, -8, 0), Qt::AlignVCenter | start,
               tr("Véhicules : %1").arg(rows));
}

bool PlanningBoard::viewportEvent(QEvent *event)
{
    // Every tooltip event is answered here and the function returns true; the event position is in
    // viewport coordinates, which bookingAt expects.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = toolTipFor(bookingAt(help->pos()));
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PlanningBoard::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Presses with any button other than the left one, and presses on a bar, are left to the base
    // class.
    if (event->button() != Qt::LeftButton || bookingAt(pos) >= 0)
        return QAbstractScrollArea::mousePressEvent(event);
    const int row = rowAt(pos), day = dayAt(pos);
    // A press in the header, the label column or past the last row or day starts no drag.
    if (row < 0 || day < 0)
        return QAbstractScrollArea::mousePressEvent(event);
    m_dragRow = row;
    m_dragFrom = m_dragTo = day;
    viewport()->update();
}

void PlanningBoard::mouseMoveEvent(QMouseEvent *event)
{
    // Without a drag running, moves go to the base class.
    if (m_dragRow < 0)
        return QAbstractScrollArea::mouseMoveEvent(event);
    const int day = dayAt(event->position().toPoint());
    // A position outside the days keeps the last day reached; the row stays fixed at the one
    // pressed.
    if (day >= 0 && day != m_dragTo) {
        m_dragTo = day;
        viewport()->update();
    }
}

void PlanningBoard::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragRow < 0)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    // The row and the days are read before the drag state is reset. For a drag from day 5 back to
    // day 2, a = 2 and b = 5, so the signal carries the first day shown + 2 and + 5, with `row` an
    // index into rows().
    const int row = m_dragRow;
    const int a = std::min(m_dragFrom, m_dragTo), b = std::max(m_dragFrom, m_dragTo);
    m_dragRow = -1;
    viewport()->update();
    // From the middle of one day to the middle of another, as the bars run: the last day is the
    // hand-back day. A click without a drag makes nothing.
    if (b > a)
        emit daysDragged(row, m_data->first().addDays(a), m_data->first().addDays(b));
}

void PlanningBoard::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Clears any drag, so the release that follows a double click is passed to the base class
    // instead of ending a drag.
    m_dragRow = -1;
    const int booking = bookingAt(event->position().toPoint());
    if (booking >= 0)
        emit bookingActivated(booking);
}

} // namespace planning
