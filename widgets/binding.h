#pragma once
// Binds an entry control to a field of a data source: the control shows the current row and
// what the user types goes into the row, putting the data set into edit state when the source
// allows it.

#include "data/base.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace widgets {

class FieldBinding : public QObject
{
    Q_OBJECT
public:
    // The binding lives as long as the editor. Text editors get the column's length as their
    // limit, and a mask from the field when it has one.
    static FieldBinding *bind(QWidget *editor, data::DataSource *source, const QString &field);

    QWidget *editor() const { return m_editor; }
    QString fieldName() const { return m_field; }
    void refresh();

private:
    FieldBinding(QWidget *editor, data::DataSource *source, const QString &field);
    void write(const QVariant &value);
    bool ensureEditing();

    QPointer<QWidget> m_editor;
    QPointer<data::DataSource> m_source;
    QString m_field;
    int m_fieldIndex = -1;
    bool m_updating = false;
    bool m_writing = false;
};

} // namespace widgets
