#pragma once
// What the read-only vehicle lists share: a list of vehicles read by an alert query into a
// memory data set, a footer count, the photo of the focused vehicle stretched to its box, and
// a recount of the alert block when the window closes.

#include "alerts.h"

#include "widgets/datagrid.h"

#include <QDialog>
#include <QStyledItemDelegate>

namespace data {
class Base;
class DataSet;
} // namespace data

namespace fleet {

// A picture drawn stretched to the whole box, as the vehicle photos are.
class PhotoView : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoView(QWidget *parent = nullptr);
    void setBytes(const QByteArray &bytes);
    QByteArray bytes() const { return m_bytes; }
    bool hasPicture() const { return !m_pixmap.isNull(); }
    // A picture the user chose: shown, and announced so that a bound field takes it.
    void pick(const QByteArray &bytes);

signals:
    void picked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QByteArray m_bytes;
    QPixmap m_pixmap;
};

// Draws a yes/no column of a grid as a tick box.
class TickDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

class VehicleListDialog : public QDialog
{
    Q_OBJECT
public:
    data::DataSet *rows() const { return m_rows; }
    widgets::DataGrid *grid() const { return m_grid; }
    PhotoView *photo() const { return m_photo; }
    // The vehicle focused in the list, or "" when the list is empty.
    QString currentMate() const;

protected:
    VehicleListDialog(data::Base *base, QWidget *parent);
    // Runs the alert's list query and fills the list, focused on the first vehicle; a failing
    // query is shown in the error box and leaves the list empty. Call it before setColumns.
    void fill(Alert alert, const QDate &today, bool inServiceOnly = false);
    // The list on the left, the photo on the right.
    void placeListAndPhoto();
    // Captions by field, in display order; the first column carries the "00" footer.
    void setColumns(const QList<QPair<QString, QString>> &columns);
    void done(int result) override;
    // Called whenever the focused vehicle changes.
    virtual void vehicleChanged() {}

    data::Base *m_base;
    data::DataSet *m_rows;
    widgets::DataGrid *m_grid;
    PhotoView *m_photo;
};

} // namespace fleet
