#include "binding.h"

#include "editors.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace widgets {

FieldBinding *FieldBinding::bind(QWidget *editor, data::DataSource *source, const QString &field)
{
    return new FieldBinding(editor, source, field);
}

FieldBinding::FieldBinding(QWidget *editor, data::DataSource *source, const QString &field)
    : QObject(editor)
    , m_editor(editor)
    , m_source(source)
    , m_field(field)
{
    data::DataSet *ds = source->dataSet();
    m_fieldIndex = ds->fieldIndex(field);
    Q_ASSERT(m_fieldIndex >= 0);
    const data::Field &f = ds->field(m_fieldIndex);

    if (auto *date = qobject_cast<NullableDateEdit *>(editor)) {
        connect(date, &NullableDateEdit::dateEdited, this, [this](const QDate &d) {
            write(d.isValid() ? QVariant(d.startOfDay()) : QVariant());
        });
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (f.type == data::ColumnType::Text && f.size > 0)
            line->setMaxLength(f.size);
        if (!f.editMask.isEmpty())
            line->setInputMask(toQtInputMask(f.editMask));
        connect(line, &QLineEdit::textEdited, this, [this, line] {
            QString t = line->text();
            // A mask with nothing typed into it holds only its literals: that is an empty entry.
            if (!line->inputMask().isEmpty() &&
                std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
                t.clear();
            write(t);
        });
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(editor)) {
        connect(text, &QPlainTextEdit::textChanged, this, [this, text] {
            if (!m_updating)
                write(text->toPlainText());
        });
    } else if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        connect(check, &QCheckBox::clicked, this, [this](bool on) { write(on); });
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        connect(combo, &QComboBox::currentTextChanged, this, [this](const QString &t) {
            if (!m_updating)
                write(t);
        });
    }

    connect(ds, &data::DataSet::currentChanged, this, &FieldBinding::refresh);
    connect(ds, &data::DataSet::reset, this, &FieldBinding::refresh);
    connect(ds, &data::DataSet::stateChanged, this, &FieldBinding::refresh);
    connect(ds, &data::DataSet::fieldChanged, this, [this](int index) {
        if (index == m_fieldIndex)
            refresh();
    });
    refresh();
}

bool FieldBinding::ensureEditing()
{
    data::DataSet *ds = m_source->dataSet();
    if (ds->isEditing())
        return true;
    if (!m_source->autoEdit() || !ds->isOpen())
        return false;
    ds->edit();
    return ds->isEditing();
}

void FieldBinding::write(const QVariant &value)
{
    if (m_updating || m_writing || !m_source)
        return;
    // Entering edit or insert state makes the data set announce a new current row; the editor
    // must keep what the user just typed, and its cursor, rather than show the row before it.
    m_writing = true;
    const bool editing = ensureEditing();
    QString error;
    const bool written = editing && m_source->dataSet()->setValue(m_fieldIndex, value, &error);
    m_writing = false;
    if (editing && !written)
        ui::Prompts::error(m_editor ? m_editor->window() : nullptr, error);
    if (!written)
        refresh();
}

void FieldBinding::refresh()
{
    if (!m_editor || !m_source || m_writing)
        return;
    data::DataSet *ds = m_source->dataSet();
    const QVariant v = ds->isOpen() ? ds->value(m_fieldIndex) : QVariant();
    m_updating = true;
    if (auto *date = qobject_cast<NullableDateEdit *>(m_editor)) {
        const QDate d = v.toDateTime().date();
        if (date->date() != d || (d.isNull() && !date->isEmptyDate()))
            date->setDate(d);
    } else if (auto *line = qobject_cast<QLineEdit *>(m_editor)) {
        const data::Field &f = ds->field(m_fieldIndex);
        QString t;
        if (f.type == data::ColumnType::Text || f.type == data::ColumnType::Memo)
            t = v.toString();
        else if (!v.isNull())
            t = ds->displayText(m_fieldIndex);
        if (line->text() != t) {
            const int pos = line->cursorPosition();
            line->setText(t);
            line->setCursorPosition(qMin(pos, int(t.size())));
        }
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(m_editor)) {
        if (text->toPlainText() != v.toString())
            text->setPlainText(v.toString());
    } else if (auto *check = qobject_cast<QCheckBox *>(m_editor)) {
        check->setChecked(v.toBool());
    } else if (auto *combo = qobject_cast<QComboBox *>(m_editor)) {
        combo->setCurrentText(v.toString());
    } else if (auto *pic = qobject_cast<PictureBox *>(m_editor)) {
        if (pic->bytes() != v.toByteArray())
            pic->setBytes(v.toByteArray());
    }
    m_updating = false;
}

} // namespace widgets
