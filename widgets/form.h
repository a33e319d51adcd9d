#pragma once
// The form description every entry window is written with: a list of fields, each a named
// builder over a column of the window's data set. Defaults come from the data set: the editor
// from the column type, the objectName "ed_<column>", the text limit, mask and formats from the
// field's settings, the Enter chain in field order. Each default can be overridden.
//
//     Field("nom").caption(tr("Nom")).upper(),
//     Field("dat_per").caption(tr("Date de sortie")).inColumn(1),
//     Field::code("cod_cli", [this] { return nextClientCode(*dataSet()); }),
//
// A window whose layout a description cannot express builds it in Qt Designer and binds it
// with Form::bindUi: every child named "ed_<column>" is bound the same way.

#include "data/base.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QGridLayout;

namespace widgets {

class EnterChain;
class FieldBinding;

enum class Editor {
    Default,
    Line,
    Upper,
    Number,
    Date,
    Memo,
    Check,
    Picture,
    Lookup,
    ReadOnly,
    Choice
};

class Field
{
public:
    explicit Field(const char *column);
    explicit Field(const QString &column);
    // A read-only box showing a code the window generates: `next` gives the code of a new
    // record; a changed record shows its own. The code is written into the column on saving.
    static Field code(const char *column, std::function<QString()> next);
    // A box the window drives itself (not bound to a column).
    static Field unbound(const char *objectName, Editor editor = Editor::Line);

    Field &caption(const QString &text);
    Field &name(const QString &objectName);
    Field &editor(Editor kind);
    Field &upper() { return editor(Editor::Upper); }
    Field &mask(const QString &mask);
    // At most this many characters, below what the column holds.
    Field &maxLength(int characters);
    Field &todayButton();
    Field &inColumn(int panelColumn);
    Field &span(int columns);
    Field &section(const QString &objectName, const QString &caption);
    Field &tab(const QString &objectName, const QString &caption);
    // For a code field: the message shown when `next` finds no code left.
    Field &required(const QString &message);
    Field &enabledWhen(std::function<bool(const data::DataSet &)> rule);
    // A combo over another data set, keyed by `keyField`, showing the code and `labelField`.
    Field &lookup(data::DataSet *set, const QString &keyField, const QString &labelField);
    // A drop-down of fixed texts (and an empty entry for "not set"), stored as given;
    // `labels` (same order) are shown instead when the stored words are not the interface's.
    Field &choices(const QStringList &items, const QStringList &labels = {});
    Field &outOfChain();
    Field &outOfTabOrder();

    // Read by the form
    QString column() const { return m_column; }
    QString objectName() const { return m_name; }
    QString captionText() const { return m_caption; }
    Editor editorKind() const { return m_editor; }
    bool isCode() const { return bool(m_next); }
    bool isBound() const { return !m_column.isEmpty() && !m_next; }

private:
    friend class Form;
    QString m_column;
    QString m_name;
    QString m_caption;
    Editor m_editor = Editor::Default;
    QString m_mask;
    int m_maxLength = 0;
    bool m_today = false;
    int m_panelColumn = 0;
    int m_span = 1;
    QString m_sectionName, m_sectionCaption;
    QString m_tabName, m_tabCaption;
    QString m_required;
    std::function<bool(const data::DataSet &)> m_enabledWhen;
    data::DataSet *m_lookupSet = nullptr;
    QString m_lookupKey, m_lookupLabel;
    QStringList m_choices, m_choiceLabels;
    bool m_inChain = true;
    bool m_tabStop = true;
    std::function<QString()> m_next;
};

// Builds the editors of a field list into a panel and keeps what the window needs of them.
class Form : public QObject
{
    Q_OBJECT
public:
    Form(data::DataSource *source, QWidget *panel);
    ~Form() override;

    // Builds the fields into the panel, in `panelColumns` columns of caption and editor.
    void build(const QList<Field> &fields, int panelColumns = 1);
    // Binds the children of a Designer-made panel named "ed_<column>" (the alternative to
    // build()); code fields and rules may still be declared with `fields`.
    void bindUi(const QList<Field> &fields = {});

    data::DataSource *source() const { return m_source; }
    data::DataSet *dataSet() const { return m_source->dataSet(); }
    QWidget *editor(const QString &objectName) const;
    QWidget *editorFor(const QString &column) const;
    QString firstField() const; // first editor of the Enter chain
    QStringList chainNames() const;

    // The Enter chain: field order unless given. `atEnd` runs on Enter in the last field.
    void setEnterChain(const QStringList &objectNames, std::function<void()> atEnd = {});
    void setChainEnd(std::function<void()> atEnd);

    // Writes every value still held by an editor; false after telling the user when one
    // cannot be stored.
    bool commitPending();
    // Checks the required fields; false after telling the user (focus on the field).
    bool checkRequired();

    // Generated codes: shown for a new record, for the record changed, written on saving.
    // False (after telling the user) when no code is left.
    bool showCodesForNew();
    void showCodesOfCurrent();
    bool writeCodes(QString *error);
    void clearCodes();

    void applyRules(); // the "enabled when" rules

private:
    QWidget *makeEditor(const Field &f, QWidget *parent) const;
    void setUp(QWidget *editor, const Field &f);

    QPointer<data::DataSource> m_source;
    QWidget *m_panel;
    QList<Field> m_fields;
    QList<QPointer<QWidget>> m_editors; // parallel to m_fields
    EnterChain *m_chain = nullptr;
    std::function<void()> m_chainEnd;
};

} // namespace widgets
