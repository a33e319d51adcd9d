/*
 * Builds and binds an entry panel from a list of Field descriptions, then serves its editors to
 * the window. A Field is a value built by chained setters; build, or bindUi for a panel laid out
 * in advance, turns each into an editor, registers it in the parallel m_fields and m_editors lists
 * that every later lookup walks by index, and rebuilds the Enter chain. Code fields are read-only
 * boxes filled by a generator and shown and written back by hand around a save. applyRules
 * re-evaluates each enabledWhen rule whenever the row, the state or a field value changes.
 */
#include "form.h"

#include "binding.h"
#include "editors.h"
#include "enterchain.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace widgets {

Field::Field(const char *column)
    : Field(QString::fromLatin1(column))
{}

// By default the object name is "ed_" plus the column and the caption is the column itself: column
// "NOM" gives an editor "ed_NOM" captioned "NOM".
Field::Field(const QString &column)
    : m_column(column)
    , m_name(QStringLiteral("ed_") + column)
    , m_caption(column)
{}

// A code field is read-only and out of the Enter chain; `next` supplies the code proposed for a
// new row.
Field Field::code(const char *column, std::function<QString()> next)
{
    Field f(column);
    f.m_editor = Editor::ReadOnly;
    f.m_next = std::move(next);
    f.m_inChain = false;
    return f;
}

Field Field::unbound(const char *objectName, Editor editor)
{
    // The field has no column, so Default, which is worked out from a column's type, is replaced
    // by Line.
    Field f{QString()};
    f.m_name = QString::fromLatin1(objectName);
    f.m_caption = f.m_name;
    f.m_editor = editor == Editor::Default ? Editor::Line : editor;
    return f;
}

Field &Field::caption(const QString &text)
{
    m_caption = text;
    return *this;
}
Field &Field::name(const QString &objectName)
{
    m_name = objectName;
    return *this;
}
Field &Field::editor(Editor kind)
{
    m_editor = kind;
    return *this;
}
Field &Field::mask(const QString &mask)
{
    m_mask = mask;
    return *this;
}
Field &Field::maxLength(int characters)
{
    m_maxLength = characters;
    return *this;
}
Field &Field::todayButton()
{
    m_today = true;
    return *this;
}
Field &Field::inColumn(int panelColumn)
{
    m_panelColumn = panelColumn;
    return *this;
}
Field &Field::span(int columns)
{
    m_span = qMax(1, columns);
    return *this;
}
Field &Field::section(const QString &objectName, const QString &caption)
{
    m_sectionName = objectName;
    m_sectionCaption = caption;
    return *this;
}
Field &Field::tab(const QString &objectName, const QString &caption)
{
    m_tabName = objectName;
    m_tabCaption = caption;
    return *this;
}
Field &Field::required(const QString &message)
{
    m_required = message;
    return *this;
}
Field &Field::enabledWhen(std::function<bool(const data::DataSet &)> rule)
{
    m_enabledWhen = std::move(rule);
    return *this;
}
Field &Field::lookup(data::DataSet *set, const QString &keyField, const QString &labelField)
{
    m_editor = Editor::Lookup;
    m_lookupSet = set;
    m_lookupKey = keyField;
    m_lookupLabel = labelField;
    return *this;
}
Field &Field::choices(const QStringList &items, const QStringList &labels)
{
    m_editor = Editor::Choice;
    m_choices = items;
    m_choiceLabels = labels;
    return *this;
}
Field &Field::outOfChain()
{
    m_inChain = false;
    return *this;
}
Field &Field::outOfTabOrder()
{
    m_tabStop = false;
    return *this;
}

Form::Form(data::DataSource *source, QWidget *panel)
    : QObject(panel)
    , m_source(source)
    , m_panel(panel)
{
    data::DataSet *ds = source->dataSet();
    // Each signal that can change the current values or the state re-runs the enabling rules.
    for (auto signal : {&data::DataSet::currentChanged, &data::DataSet::reset})
        connect(ds, signal, this, &Form::applyRules);
    connect(ds, &data::DataSet::stateChanged, this, &Form::applyRules);
    connect(ds, &data::DataSet::fieldChanged, this, &Form::applyRules);
}

Form::~Form() = default;

QWidget *Form::makeEditor(const Field &f, QWidget *parent) const
{
    Editor kind = f.m_editor;
    // Default picks the editor from the column's type, and any type not named gets a NumberEdit;
    // the column must exist, which debug builds assert.
    if (kind == Editor::Default) {
        const data::DataSet *ds = dataSet();
        const int index = ds->fieldIndex(f.m_column);
        Q_ASSERT_X(index >= 0, "Form", qPrintable(f.m_column));
        switch (ds->field(index).type) {
        case data::ColumnType::Text:
            kind = Editor::Line;
            break;
        case data::ColumnType::Memo:
            kind = Editor::Memo;
            break;
        case data::ColumnType::DateTime:
            kind = Editor::Date;
            break;
        case data::ColumnType::YesNo:
            kind = Editor::Check;
            break;
        case data::ColumnType::Picture:
            kind = Editor::Picture;
            break;
        default:
            kind = Editor::Number;
            break;
        }
    }
    switch (kind) {
    case Editor::Upper:
        return new UpperLineEdit(parent);
    case Editor::Number:
        return new NumberEdit(parent);
    case Editor::Date: {
        auto *d = new NullableDateEdit(parent);
        d->setTodayButton(f.m_today);
        return d;
    }
    case Editor::Memo: {
        auto *m = new QPlainTextEdit(parent);
        m->setTabChangesFocus(true);
        return m;
    }
    case Editor::Check:
        return new QCheckBox(parent);
    case Editor::Picture:
        return new PictureBox(parent);
    case Editor::Lookup: {
        auto *c = new LookupCombo(parent);
        c->setSource(f.m_lookupSet, f.m_lookupKey, f.m_lookupLabel);
        return c;
    }
    case Editor::Choice: {
        auto *c = new QComboBox(parent);
        // An empty first entry stands for no choice; each item keeps its value as item data and
        // shows its label, or the value itself when there are fewer labels than items.
        c->addItem(QString());
        for (int i = 0; i < f.m_choices.size(); ++i)
            c->addItem(i < f.m_choiceLabels.size() ? f.m_choiceLabels.at(i) : f.m_choices.at(i),
                       f.m_choices.at(i));
        return c;
    }
    case Editor::ReadOnly: {
        auto *line = new QLineEdit(parent);
        line->setReadOnly(true);
        line->setFocusPolicy(Qt::NoFocus);
        return line;
    }
    case Editor::Default:
    case Editor::Line:
        break;
    }
    return new QLineEdit(parent);
}

void Form::setUp(QWidget *editor, const Field &f)
{
    editor->setObjectName(f.m_name);
    // Unbound fields get no FieldBinding and are left to the window to handle.
    if (f.isBound())
        FieldBinding::bind(editor, m_source, f.m_column, f.m_caption);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (!f.m_mask.isEmpty())
            line->setInputMask(toQtInputMask(f.m_mask));
        if (f.m_maxLength > 0)
            line->setMaxLength(qMin(line->maxLength(), f.m_maxLength));
    }
    if (!f.m_tabStop)
        editor->setFocusPolicy(Qt::ClickFocus);
    // The two lists grow together, so index i in m_fields always describes m_editors[i].
    m_fields << f;
    m_editors << editor;
}

void Form::build(const QList<Field> &fields, int panelColumns)
{
    panelColumns = qMax(1, panelColumns);
    // A second build reuses the panel's vertical layout rather than replacing it.
    auto *outer = qobject_cast<QVBoxLayout *>(m_panel->layout());
    if (!outer) {
        outer = new QVBoxLayout(m_panel);
        outer->setContentsMargins(0, 0, 0, 0);
    }

    struct Place
    {
        QGridLayout *grid = nullptr;
        QVector<int> rows;
    };
    QHash<QString, Place> pages;    // by tab; "" is the panel itself
    QHash<QString, Place> sections; // by tab + section
    QTabWidget *tabs = nullptr;

    // Each panel column takes two grid columns, label then editor, and only the editor columns
    // stretch: with two panel columns, editors sit in grid columns 1 and 3.
    auto newGrid = [](QWidget *w, int columns) {
        auto *g = new QGridLayout(w);
        g->setHorizontalSpacing(10);
        g->setVerticalSpacing(6);
        for (int c = 0; c < columns; ++c)
            g->setColumnStretch(c * 2 + 1, 1);
        return g;
    };
    // Pages are made on first use: untabbed fields go in a page inserted at the top of the panel,
    // tabbed ones in pages of one shared QTabWidget added below it.
    auto page = [&](const Field &f) -> Place & {
        auto it = pages.find(f.m_tabName);
        if (it != pages.end())
            return *it;
        auto *w = new QWidget(m_panel);
        if (f.m_tabName.isEmpty()) {
            outer->insertWidget(0, w);
        } else {
            if (!tabs) {
                tabs = new QTabWidget(m_panel);
                tabs->setObjectName(QStringLiteral("tabs"));
                outer->addWidget(tabs, 1);
            }
            w->setObjectName(f.m_tabName);
            tabs->addTab(w, f.m_tabCaption);
        }
        Place p;
        p.grid = newGrid(w, panelColumns);
        p.grid->setContentsMargins(0, 0, 0, 0);
        p.rows.fill(0, panelColumns);
        return *pages.insert(f.m_tabName, p);
    };

    for (const Field &f : fields) {
        Place &pg = page(f);
        // An out-of-range column is clamped: column 5 in a two-column panel lands in column 1.
        const int c = qBound(0, f.m_panelColumn, panelColumns - 1);
        Place *target = &pg;
        int col = c;
        // A section is a group box taking the next row of its panel column on first use; its
        // fields then fill a one-column grid inside it, whatever column they asked for.
        if (!f.m_sectionName.isEmpty()) {
            const QString key = f.m_tabName + QLatin1Char('/') + f.m_sectionName;
            auto it = sections.find(key);
            if (it == sections.end()) {
                auto *box = new QGroupBox(f.m_sectionCaption, pg.grid->parentWidget());
                box->setObjectName(f.m_sectionName);
                pg.grid->addWidget(box, pg.rows[c]++, c * 2, 1, 2);
                Place s;
                s.grid = newGrid(box, 1);
                s.rows.fill(0, 1);
                it = sections.insert(key, s);
            }
            target = &*it;
            col = 0;
        }
        QWidget *parent = target->grid->parentWidget();
        QWidget *editor = makeEditor(f, parent);
        setUp(editor, f);
        auto *label = new QLabel(f.m_caption, parent);
        label->setObjectName(f.m_name + QStringLiteral("Label"));
        label->setBuddy(editor);
        const int row = target->rows[col]++;
        // A span is cut at the panel's right edge and covers label and editor columns: span 2 from
        // column 0 of a three-column panel gives the editor grid columns 1 to 3, and column 1's
        // next row is pushed below this one.
        const int span = qMin(f.m_span, panelColumns - col);
        target->grid->addWidget(label, row, col * 2);
        target->grid->addWidget(editor, row, col * 2 + 1, 1, span * 2 - 1);
        for (int k = 1; k < span; ++k)
            target->rows[col + k] = qMax(target->rows[col + k], row + 1);
    }
    // Each page's spare height goes to the row after its deepest column, keeping the fields packed
    // at the top.
    for (Place &p : pages)
        p.grid->setRowStretch(*std::max_element(p.rows.begin(), p.rows.end()), 1);
    if (!tabs)
        outer->addStretch(1);
    // Rebuilding the chain keeps any end action set earlier with setChainEnd.
    setEnterChain(chainNames(), m_chainEnd);
    applyRules();
}

void Form::bindUi(const QList<Field> &fields)
{
    for (const Field &f : fields) {
        // Every listed field must already exist as a named child of the panel; debug builds assert
        // it.
        QWidget *w = m_panel->findChild<QWidget *>(f.m_name);
        Q_ASSERT_X(w, "Form::bindUi", qPrintable(f.m_name));
        setUp(w, f);
    }
    data::DataSet *ds = dataSet();
    // Editors named "ed_" plus a column but not listed are bound too, with default settings; a
    // label whose buddy is the editor gives the caption, minus its '&' marks.
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const QString name = QStringLiteral("ed_") + ds->field(i).name;
        QWidget *w = m_panel->findChild<QWidget *>(name);
        if (!w || m_editors.contains(w))
            continue;
        Field f(ds->field(i).name);
        // The caption is the text of the label whose buddy the editor is.
        for (QLabel *l : m_panel->findChildren<QLabel *>())
            if (l->buddy() == w)
                f.caption(l->text().remove(QLatin1Char('&')));
        setUp(w, f);
    }
    setEnterChain(chainNames(), m_chainEnd);
    applyRules();
}

QWidget *Form::editor(const QString &objectName) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).m_name == objectName)
            return m_editors.at(i);
    return nullptr;
}

QWidget *Form::editorFor(const QString &column) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).m_column.compare(column, Qt::CaseInsensitive) == 0)
            return m_editors.at(i);
    return nullptr;
}

QStringList Form::chainNames() const
{
    QStringList names;
    for (const Field &f : m_fields)
        if (f.m_inChain && f.m_editor != Editor::ReadOnly && !f.isCode())
            names << f.m_name;
    return names;
}

QString Form::firstField() const
{
    const QStringList names = chainNames();
    return names.isEmpty() ? QString() : names.first();
}

void Form::setEnterChain(const QStringList &objectNames, std::function<void()> atEnd)
{
    m_chainEnd = atEnd;
    QList<QWidget *> chain;
    for (const QString &n : objectNames) {
        QWidget *w = editor(n);
        Q_ASSERT_X(w, "Form::setEnterChain", qPrintable(n));
        chain << w;
    }
    // Deleting the previous chain removes its event filters, so only the new chain moves the
    // focus.
    delete m_chain;
    m_chain = new EnterChain(chain, std::move(atEnd), this);
}

void Form::setChainEnd(std::function<void()> atEnd)
{
    // Keeps the current chain order, which a window may have set by hand, and changes only the end
    // action.
    setEnterChain(m_chain ? m_chain->names() : chainNames(), std::move(atEnd));
}

bool Form::commitPending()
{
    for (QWidget *w : std::as_const(m_editors))
        if (FieldBinding *b = FieldBinding::of(w); b && !b->commit())
            return false;
    return true;
}

bool Form::checkRequired()
{
    data::DataSet *ds = dataSet();
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields.at(i);
        // Fields without a message, unbound fields and code fields are never checked.
        if (f.m_required.isEmpty() || !f.isBound() || f.isCode())
            continue;
        const QVariant v = ds->value(f.m_column);
        // Null values and text of only spaces count as missing; the first missing field in form
        // order is reported and focused, and checking stops there.
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) {
            ui::Prompts::current().message(m_panel->window(), QString(), f.m_required,
                                           ui::Prompts::Icon::Warning);
            if (m_editors.at(i))
                m_editors.at(i)->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool Form::showCodesForNew()
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields.at(i);
        auto *line = qobject_cast<QLineEdit *>(m_editors.at(i));
        if (!f.isCode() || !line)
            continue;
        // Each code field asks its generator for the next code; an empty answer cancels the new
        // row with the field's required text.
        line->setText(f.m_next());
        if (line->text().isEmpty()) {
            // For a code field, the "required" text says that no code is left.
            ui::Prompts::error(m_panel->window(), f.m_required);
            return false;
        }
    }
    return true;
}

void Form::showCodesOfCurrent()
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).isCode())
            if (auto *line = qobject_cast<QLineEdit *>(m_editors.at(i)))
                line->setText(dataSet()->value(m_fields.at(i).m_column).toString());
}

bool Form::writeCodes(QString *error)
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).isCode())
            if (auto *line = qobject_cast<QLineEdit *>(m_editors.at(i)))
                if (!dataSet()->setValue(m_fields.at(i).m_column, line->text(), error))
                    return false;
    return true;
}

void Form::clearCodes()
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).isCode())
            if (auto *line = qobject_cast<QLineEdit *>(m_editors.at(i)))
                line->clear();
}

void Form::applyRules()
{
    const data::DataSet *ds = dataSet();
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).m_enabledWhen && m_editors.at(i))
            m_editors.at(i)->setEnabled(m_fields.at(i).m_enabledWhen(*ds));
}

} // namespace widgets
