/*
 * Implements the shared base of the read-only vehicle lists, together with a photo box and a
 * tick-box painter. The dialog owns an in-memory data set that fill loads from listAlert, one
 * appended and posted row per result, and then moves to the first row. The currentChanged handler
 * reads the focused row's id, loads that vehicle's photo from the base and then calls the
 * subclass's vehicleChanged. Subclasses call fill, setColumns and placeListAndPhoto. Closing calls
 * widgets::shellArmTimer after QDialog::done has run.
 */
#include "vehiclelist.h"

#include "data/base.h"
#include "ui/prompts.h"
#include "widgets/shell.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QTableView>

namespace fleet {

PhotoView::PhotoView(QWidget *parent)
    : QWidget(parent)
{
    // The object name is PHOTO, and the box never shrinks below 160 by 120 pixels.
    setObjectName(QStringLiteral("PHOTO"));
    setMinimumSize(160, 120);
    setAttribute(Qt::WA_StyledBackground);
}

void PhotoView::setBytes(const QByteArray &bytes)
{
    // The bytes are kept even when they do not load as a picture. In that case the pixmap stays
    // null, hasPicture is false, and only the frame is drawn.
    m_bytes = bytes;
    m_pixmap = QPixmap();
    if (!bytes.isEmpty())
        m_pixmap.loadFromData(bytes);
    update();
}

// Only pick emits picked, so bytes that setBytes shows from the data never look like a change made
// by the user.
void PhotoView::pick(const QByteArray &bytes)
{
    setBytes(bytes);
    emit picked();
}

void PhotoView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The picture is stretched to the inner rectangle without keeping its aspect ratio, inside a
    // one-pixel frame drawn in the palette's Mid colour.
    if (!m_pixmap.isNull())
        p.drawPixmap(rect().adjusted(1, 1, -1, -1), m_pixmap);
}

void TickDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // The cell background and selection are drawn with the text removed. A check box indicator is
    // then centred on the cell, on or off by the index's Qt::UserRole value rather than its
    // displayed text.
    cell.text.clear();
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled |
                (index.data(Qt::UserRole).toBool() ? QStyle::State_On : QStyle::State_Off);
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, cell.widget);
    box.rect = QRect(QPoint(0, 0), indicator.size());
    box.rect.moveCenter(cell.rect.center());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, cell.widget);
}

VehicleListDialog::VehicleListDialog(data::Base *base, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_rows(new data::DataSet(QStringLiteral("vehicules"), this))
    , m_grid(new widgets::DataGrid(this))
    , m_photo(new PhotoView(this))
{
    // Memory-only columns matching the fields of VehicleRow that fill copies; id is the vehicle's
    // row id and is what the photo lookup uses.
    m_rows->setMemoryFields({{QStringLiteral("id"), data::ColumnType::Long, 0},
                             {QStringLiteral("mate"), data::ColumnType::Text, 15},
                             {QStringLiteral("type"), data::ColumnType::Text, 25},
                             {QStringLiteral("mode"), data::ColumnType::Text, 50},
                             {QStringLiteral("coul"), data::ColumnType::Text, 25},
                             {QStringLiteral("despo"), data::ColumnType::YesNo, 0},
                             {QStringLiteral("ale_che"), data::ColumnType::Long, 0},
                             {QStringLiteral("Ale_vid"), data::ColumnType::Long, 0},
                             {QStringLiteral("jours"), data::ColumnType::Long, 0}});
    // Opened on a default QSqlDatabase, so the rows come only from fill, never from a table.
    m_rows->open(QSqlDatabase());
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setFilterRowVisible(false);
    connect(m_rows, &data::DataSet::currentChanged, this, [this] {
        const qint64 id = m_rows->value(QStringLiteral("id")).toLongLong();
        // A row with no positive id, or a dialog with no base, shows an empty box and runs no
        // photo query.
        m_photo->setBytes(id > 0 && m_base ? vehiclePhoto(m_base->database(), id) : QByteArray());
        vehicleChanged();
    });
}

QString VehicleListDialog::currentMate() const
{
    // Checked first because an empty set has no current row to read the registration from.
    return m_rows->isEmpty() ? QString() : m_rows->textValue(QStringLiteral("mate"));
}

void VehicleListDialog::setColumns(const QList<QPair<QString, QString>> &columns)
{
    QList<widgets::GridColumn> cols;
    for (const auto &c : columns) {
        widgets::GridColumn g;
        g.field = c.first;
        g.caption = c.second;
        // Only the first column gets the count footer, formatted "00".
        if (cols.isEmpty()) {
            g.footer = widgets::GridColumn::Footer::Count;
            g.footerFormat = QStringLiteral("00");
        }
        cols << g;
    }
    m_grid->setDataSet(m_rows, cols);
}

void VehicleListDialog::fill(Alert alert, const QDate &today, bool inServiceOnly)
{
    QList<VehicleRow> rows;
    QString error;
    // A missing or closed base skips the query and leaves the list empty without any message; only
    // a query that fails shows the error.
    if (m_base && m_base->isOpen() &&
        !listAlert(m_base->database(), alert, today, &rows, &error, inServiceOnly))
        ui::Prompts::error(this, error);
    for (const VehicleRow &r : std::as_const(rows)) {
        m_rows->append();
        m_rows->setValue(QStringLiteral("id"), r.id);
        m_rows->setValue(QStringLiteral("mate"), r.mate);
        m_rows->setValue(QStringLiteral("type"), r.type);
        m_rows->setValue(QStringLiteral("mode"), r.mode);
        m_rows->setValue(QStringLiteral("coul"), r.coul);
        m_rows->setValue(QStringLiteral("despo"), r.despo);
        m_rows->setValue(QStringLiteral("ale_che"), r.aleChe);
        m_rows->setValue(QStringLiteral("Ale_vid"), r.aleVid);
        // A vehicle without a day count leaves jours null rather than zero.
        if (r.days)
            m_rows->setValue(QStringLiteral("jours"), *r.days);
        m_rows->post();
    }
    // The focus starts on the first vehicle; the currentChanged handler is what loads its photo
    // and calls vehicleChanged.
    m_rows->first();
}

void VehicleListDialog::placeListAndPhoto()
{
    auto *h = new QHBoxLayout(this);
    // Stretch factors 3 and 2 give the grid three fifths of the spare width and the photo two
    // fifths.
    h->addWidget(m_grid, 3);
    h->addWidget(m_photo, 2);
}

void VehicleListDialog::done(int result)
{
    QDialog::done(result);
    // The timer is armed after the dialog has closed, whatever its result.
    widgets::shellArmTimer();
}

} // namespace fleet
