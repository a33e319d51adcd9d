#pragma once
// Binds an entry control to a field of a data source. The control shows the current row; what
// the user enters goes into the row, putting the data set into edit state when the source
// allows it.
//
// Editors are reached through small adapters, one per editor class, kept in a registry: what
// the editor holds, how to show a value, and when the user changed or finished a value. Text
// and memo fields are written as they change; numbers and dates only when the user is done
// with them (Enter, leaving the box, or the window's save), so an intermediate text such as
// "-" or "1 2" is never judged mid-typing.

#include "data/base.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace widgets {

class EditorAdapter
{
public:
    virtual ~EditorAdapter() = default;
    // What the editor holds: text for text editors, bool, bytes or a key for the others.
    virtual QVariant value(const QWidget *editor) const = 0;
    virtual void setValue(QWidget *editor, const QVariant &value) const = 0;
    // `changed` runs on every change the user makes, `finished` when the user is done.
    virtual void watch(QWidget *editor, QObject *context, std::function<void()> changed,
                       std::function<void()> finished) const = 0;
};

// Registers the adapter for an editor class and the classes derived from it that have none of
// their own. The built-in adapters cover QLineEdit, QPlainTextEdit, QCheckBox, QComboBox and
// the program's editors.
void registerEditorAdapter(const QMetaObject &editorClass, std::shared_ptr<EditorAdapter> adapter);
const EditorAdapter *editorAdapter(const QWidget *editor);

class FieldBinding : public QObject
{
    Q_OBJECT
public:
    // The binding lives as long as the editor. Text editors get the column's length as their
    // limit, and the field's mask or edit format. `caption` names the field in messages.
    static FieldBinding *bind(QWidget *editor, data::DataSource *source, const QString &field,
                              const QString &caption = QString());
    static FieldBinding *of(const QWidget *editor);

    QWidget *editor() const { return m_editor; }
    QString fieldName() const { return m_field; }
    QString caption() const { return m_caption; }
    // True while the editor holds a value not yet written into the row.
    bool isPending() const { return m_pending; }
    // Writes a pending value. False, after telling the user, when it cannot be stored; the
    // editor keeps the text and gets the focus back.
    bool commit();
    void refresh();

private:
    FieldBinding(QWidget *editor, data::DataSource *source, const QString &field,
                 const QString &caption);
    bool writesAsTyped() const;
    bool convert(const QVariant &raw, QVariant *out, QString *error) const;
    QString displayText(const QVariant &value) const;
    bool write(const QVariant &value, QString *error);
    bool ensureEditing();
    void changed();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QWidget> m_editor;
    QPointer<data::DataSource> m_source;
    const EditorAdapter *m_adapter = nullptr;
    QString m_field;
    QString m_caption;
    int m_fieldIndex = -1;
    bool m_dateEntry = false;
    bool m_updating = false;
    bool m_writing = false;
    bool m_pending = false;
    bool m_committing = false;
    bool m_told = false; // the refusal of the pending value was shown
};

} // namespace widgets
