#include "binding.h"

#include "editors.h"
#include "ui/prompts.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "data/formats.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

namespace widgets {

namespace {

// Nothing but blanks, or a mask showing only its literals.
bool isBlankEntry(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

class LineEditAdapter : public EditorAdapter
{
public:
    QVariant value(const QWidget *editor) const override
    {
        return static_cast<const QLineEdit *>(editor)->text();
    }
    void setValue(QWidget *editor, const QVariant &value) const override
    {
        auto *line = static_cast<QLineEdit *>(editor);
        const QString t = value.toString();
        if (line->text() == t)
            return;
        const int pos = line->cursorPosition();
        line->setText(t);
        line->setCursorPosition(qMin(pos, int(t.size())));
    }
    void watch(QWidget *editor, QObject *context, std::function<void()> changed,
               std::function<void()> finished) const override
    {
        auto *line = static_cast<QLineEdit *>(editor);
        // textChanged, not textEdited: text set through the accessibility interface is typing.
        QObject::connect(line, &QLineEdit::textChanged, context, changed);
        QObject::connect(line, &QLineEdit::editingFinished, context, finished);
        if (auto *date = qobject_cast<NullableDateEdit *>(editor))
            QObject::connect(date, &NullableDateEdit::buttonUsed, context, finished);
    }
};

class PlainTextAdapter : public EditorAdapter
{
public:
    QVariant value(const QWidget *editor) const override
    {
        return static_cast<const QPlainTextEdit *>(editor)->toPlainText();
    }
    void setValue(QWidget *editor, const QVariant &value) const override
    {
        auto *text = static_cast<QPlainTextEdit *>(editor);
        if (text->toPlainText() != value.toString())
            text->setPlainText(value.toString());
    }
    void watch(QWidget *editor, QObject *context, std::function<void()> changed,
               std::function<void()>) const override
    {
        QObject::connect(static_cast<QPlainTextEdit *>(editor), &QPlainTextEdit::textChanged,
                         context, changed);
    }
};

class CheckBoxAdapter : public EditorAdapter
{
public:
    QVariant value(const QWidget *editor) const override
    {
        return static_cast<const QCheckBox *>(editor)->isChecked();
    }
    void setValue(QWidget *editor, const QVariant &value) const override
    {
        static_cast<QCheckBox *>(editor)->setChecked(value.toBool());
    }
    void watch(QWidget *editor, QObject *context, std::function<void()> changed,
               std::function<void()>) const override
    {
        QObject::connect(static_cast<QCheckBox *>(editor), &QCheckBox::toggled, context, changed);
    }
};

class ComboAdapter : public EditorAdapter
{
public:
    QVariant value(const QWidget *editor) const override
    {
        if (auto *lookup = qobject_cast<const LookupCombo *>(editor))
            return lookup->key();
        auto *combo = static_cast<const QComboBox *>(editor);
        // a choice shown in the interface language keeps its stored words as data (text typed
        // into an editable box over it is that text)
        const int i = combo->currentIndex();
        if (i >= 0 && combo->itemText(i) == combo->currentText() && combo->itemData(i).isValid())
            return combo->itemData(i);
        return combo->currentText();
    }
    void setValue(QWidget *editor, const QVariant &value) const override
    {
        if (auto *lookup = qobject_cast<LookupCombo *>(editor))
            lookup->setKey(value);
        else {
            auto *combo = static_cast<QComboBox *>(editor);
            const int index = combo->findData(value.toString());
            if (index >= 0 && !value.toString().isEmpty()) {
                combo->setCurrentIndex(index);
                return;
            }
            // A stored text outside the list is still shown, not the previous row's choice.
            if (!combo->isEditable() && combo->findText(value.toString()) < 0)
                combo->addItem(value.toString());
            combo->setCurrentText(value.toString());
        }
    }
    void watch(QWidget *editor, QObject *context, std::function<void()> changed,
               std::function<void()>) const override
    {
        QObject::connect(static_cast<QComboBox *>(editor), &QComboBox::currentIndexChanged, context,
                         changed);
        QObject::connect(static_cast<QComboBox *>(editor), &QComboBox::currentTextChanged, context,
                         changed);
    }
};

class PictureAdapter : public EditorAdapter
{
public:
    QVariant value(const QWidget *editor) const override
    {
        const QByteArray b = static_cast<const PictureBox *>(editor)->bytes();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    void setValue(QWidget *editor, const QVariant &value) const override
    {
        auto *pic = static_cast<PictureBox *>(editor);
        if (pic->bytes() != value.toByteArray())
            pic->setBytes(value.toByteArray());
    }
    void watch(QWidget *editor, QObject *context, std::function<void()> changed,
               std::function<void()>) const override
    {
        QObject::connect(static_cast<PictureBox *>(editor), &PictureBox::picked, context, changed);
    }
};

QHash<const QMetaObject *, std::shared_ptr<EditorAdapter>> &registry()
{
    static QHash<const QMetaObject *, std::shared_ptr<EditorAdapter>> adapters = [] {
        QHash<const QMetaObject *, std::shared_ptr<EditorAdapter>> a;
        a.insert(&QLineEdit::staticMetaObject, std::make_shared<LineEditAdapter>());
        a.insert(&QPlainTextEdit::staticMetaObject, std::make_shared<PlainTextAdapter>());
        a.insert(&QCheckBox::staticMetaObject, std::make_shared<CheckBoxAdapter>());
        a.insert(&QComboBox::staticMetaObject, std::make_shared<ComboAdapter>());
        a.insert(&PictureBox::staticMetaObject, std::make_shared<PictureAdapter>());
        return a;
    }();
    return adapters;
}

bool isNumeric(data::ColumnType t)
{
    switch (t) {
    case data::ColumnType::Long:
    case data::ColumnType::Short:
    case data::ColumnType::Double:
    case data::ColumnType::Decimal:
    case data::ColumnType::Currency:
        return true;
    default:
        return false;
    }
}

// "99" as an edit format is a digit count, not a picture: at most that many digits.
bool isDigitCount(const QString &format)
{
    return !format.isEmpty() &&
           std::all_of(format.cbegin(), format.cend(), [](QChar c) { return c == u'9'; });
}

} // namespace

void registerEditorAdapter(const QMetaObject &editorClass, std::shared_ptr<EditorAdapter> adapter)
{
    registry().insert(&editorClass, std::move(adapter));
}

const EditorAdapter *editorAdapter(const QWidget *editor)
{
    for (const QMetaObject *mo = editor ? editor->metaObject() : nullptr; mo; mo = mo->superClass())
        if (auto it = registry().constFind(mo); it != registry().cend())
            return it->get();
    return nullptr;
}

FieldBinding *FieldBinding::bind(QWidget *editor, data::DataSource *source, const QString &field,
                                 const QString &caption)
{
    return new FieldBinding(editor, source, field, caption);
}

FieldBinding *FieldBinding::of(const QWidget *editor)
{
    return editor ? editor->findChild<FieldBinding *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

FieldBinding::FieldBinding(QWidget *editor, data::DataSource *source, const QString &field,
                           const QString &caption)
    : QObject(editor)
    , m_editor(editor)
    , m_source(source)
    , m_adapter(editorAdapter(editor))
    , m_field(field)
    , m_caption(caption.isEmpty() ? field : caption)
{
    data::DataSet *ds = source->dataSet();
    m_fieldIndex = ds->fieldIndex(field);
    Q_ASSERT(m_fieldIndex >= 0);
    Q_ASSERT(m_adapter);
    const data::Field &f = ds->field(m_fieldIndex);

    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        const bool dateEdit = qobject_cast<NullableDateEdit *>(editor);
        m_dateEntry = dateEdit || f.type == data::ColumnType::DateTime;
        if (!dateEdit && !f.editMask.isEmpty()) {
            line->setInputMask(toQtInputMask(f.editMask));
            placeCursorOnClick(line);
        }
        if (!dateEdit && f.type == data::ColumnType::Text && f.size > 0 &&
            line->inputMask().isEmpty())
            line->setMaxLength(f.size);
        if (isNumeric(f.type) && isDigitCount(f.editFormat))
            line->setMaxLength(int(f.editFormat.size()));
        editor->installEventFilter(this);
    }

    m_adapter->watch(
        editor, this, [this] { changed(); }, [this] { commit(); });

    connect(ds, &data::DataSet::currentChanged, this, [this] {
        m_pending = false;
        refresh();
    });
    connect(ds, &data::DataSet::reset, this, [this] {
        m_pending = false;
        refresh();
    });
    connect(ds, &data::DataSet::stateChanged, this, [this](data::DataSet::State s) {
        if (s == data::DataSet::Browse || s == data::DataSet::Inactive)
            m_pending = false;
        refresh();
    });
    connect(ds, &data::DataSet::fieldChanged, this, [this](int index) {
        if (index == m_fieldIndex)
            refresh();
    });
    refresh();
}

bool FieldBinding::writesAsTyped() const
{
    const data::ColumnType t = m_source->dataSet()->field(m_fieldIndex).type;
    return !m_dateEntry && !isNumeric(t);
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

void FieldBinding::changed()
{
    if (m_updating || m_writing || !m_source || !m_editor)
        return;
    if (writesAsTyped()) {
        QString error;
        QVariant v;
        // A box that shows again what the row holds (a list of choices rebuilt, say) is not the
        // user typing: the row does not enter edit for it.
        data::DataSet *ds = m_source->dataSet();
        if (!ds->isEditing() && convert(m_adapter->value(m_editor), &v, &error) &&
            v == ds->value(m_fieldIndex))
            return;
        if (!convert(m_adapter->value(m_editor), &v, &error) || !write(v, &error)) {
            if (!error.isEmpty())
                ui::Prompts::error(m_editor->window(), error);
            refresh();
        }
        return;
    }
    // Numbers and dates wait until the user is done; the row only enters edit state now.
    m_pending = true;
    m_told = false;
    m_writing = true;
    ensureEditing();
    m_writing = false;
}

bool FieldBinding::commit()
{
    if (!m_pending || m_committing || !m_source || !m_editor)
        return true;
    m_committing = true;
    QString error;
    QVariant v;
    const bool ok = convert(m_adapter->value(m_editor), &v, &error) && write(v, &error);
    if (ok) {
        m_pending = false;
        refresh();
    } else {
        // One refusal is told once: the save that follows the box being left says nothing new.
        if (!error.isEmpty() && !m_told)
            ui::Prompts::error(m_editor->window(), error);
        m_told = true;
        // The entry stays open on the field, with what was typed, for the user to correct. The
        // focus comes back once the move that finished the entry is over.
        QMetaObject::invokeMethod(
            m_editor,
            [e = m_editor] {
                if (e)
                    e->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
    m_committing = false;
    return ok;
}

bool FieldBinding::convert(const QVariant &raw, QVariant *out, QString *error) const
{
    const data::Field &f = m_source->dataSet()->field(m_fieldIndex);
    if (raw.typeId() != QMetaType::QString) {
        *out = raw;
        return true;
    }
    const QString text = raw.toString();
    const bool masked = [this] {
        auto *line = qobject_cast<const QLineEdit *>(m_editor.data());
        return line && !line->inputMask().isEmpty();
    }();
    if (m_dateEntry) {
        const core::ParsedDate parsed = core::parseShortDate(text);
        if (parsed.empty || isBlankEntry(text)) {
            *out = QVariant();
            return true;
        }
        const QDate d = parsed.date;
        if (!parsed.ok()) {
            *error = tr("La date « %1 » du champ « %2 » est incomplète ou impossible.")
                         .arg(text, m_caption);
            return false;
        }
        if (f.type == data::ColumnType::DateTime)
            *out = d.startOfDay();
        else
            *out = core::formatShortDate(d); // the column keeps the date as its text
        return true;
    }
    if (isNumeric(f.type)) {
        const core::ParsedNumber n = core::parseNumber(text, data::DataSet::displayLocale());
        if (n.empty) {
            *out = QVariant();
            return true;
        }
        if (!n.ok()) {
            *error = tr("Le champ « %1 » attend un nombre : « %2 ».").arg(m_caption, text);
            return false;
        }
        // A column of whole numbers says so rather than storing a rounded value the user did
        // not type ("2,5" days, "1 500,50" in a column of whole dinars).
        if (n.value != std::floor(n.value)) {
            if (f.type == data::ColumnType::Long || f.type == data::ColumnType::Short) {
                *error =
                    tr("Le champ « %1 » attend un nombre entier : « %2 ».").arg(m_caption, text);
                return false;
            }
            if (f.type == data::ColumnType::Decimal) {
                *error = tr("Le champ « %1 » garde des dinars entiers : « %2 » n'est pas accepté.")
                             .arg(m_caption, text);
                return false;
            }
        }
        *out = n.value;
        return true;
    }
    if (masked) {
        // A mask with nothing typed into it holds only its literals: that is an empty entry.
        *out = isBlankEntry(text) ? QString() : core::toWesternDigits(text);
        return true;
    }
    // Digits are stored in one script whatever the keyboard typed: a registration, a phone or a
    // code typed with Arabic-Indic digits is the same value as the one typed with 0-9.
    *out = core::toWesternDigits(text);
    return true;
}

bool FieldBinding::write(const QVariant &value, QString *error)
{
    // Entering edit or insert state makes the data set announce a new current row; the editor
    // must keep what the user just typed, and its cursor, rather than show the row before it.
    m_writing = true;
    const bool editing = ensureEditing();
    const bool written = editing && m_source->dataSet()->setValue(m_fieldIndex, value, error);
    m_writing = false;
    if (!editing)
        error->clear();
    return written;
}

QString FieldBinding::displayText(const QVariant &v) const
{
    if (v.isNull())
        return QString();
    const data::Field &f = m_source->dataSet()->field(m_fieldIndex);
    if (f.type == data::ColumnType::DateTime)
        return core::formatShortDate(v.toDateTime().date());
    if (!isNumeric(f.type))
        return v.toString();
    const double d = v.toDouble();
    const QString format = f.editFormat.isEmpty() ? f.displayFormat : f.editFormat;
    if (isDigitCount(format) || f.type == data::ColumnType::Long ||
        f.type == data::ColumnType::Short)
        return QString::number(qint64(std::llround(d)));
    QLocale loc = data::DataSet::displayLocale();
    if (!format.isEmpty())
        return data::formatNumber(d, format, loc);
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return core::toWesternDigits(loc.toString(d, 'f', QLocale::FloatingPointShortest));
}

void FieldBinding::refresh()
{
    if (!m_editor || !m_source || m_writing || m_pending)
        return;
    data::DataSet *ds = m_source->dataSet();
    const QVariant v = ds->isOpen() ? ds->value(m_fieldIndex) : QVariant();
    m_updating = true;
    if (m_adapter->value(m_editor).typeId() == QMetaType::QString &&
        !qobject_cast<QComboBox *>(m_editor.data()))
        m_adapter->setValue(m_editor, displayText(v));
    else
        m_adapter->setValue(m_editor, v);
    m_updating = false;
}

bool FieldBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::FocusIn)
        m_told = false;
    if (watched == m_editor && event->type() == QEvent::FocusOut) {
        // Leaving the box finishes the entry, even when a mask keeps Qt from saying so (when it
        // does not, Qt's editingFinished follows). A message box taking the focus is not the
        // user leaving.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        auto *line = qobject_cast<QLineEdit *>(m_editor.data());
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && line &&
            !line->hasAcceptableInput())
            commit();
    }
    return false;
}

} // namespace widgets
