#pragma once
// The pattern every data-entry window follows: a read-only list beside an entry panel bound to
// the current row of a shared data set; "Nouveau" and "Modifier" enable the panel and disable
// the other commands (the mode is "aj" or "mo"); "Enregistrer" asks and posts; "Annuler"
// cancels and restores the buttons; "Supprimer" asks and deletes; Enter walks a fixed chain.
// A window describes its fields and buttons; this class does the rest.

#include "data/base.h"
#include "datagrid.h"
#include "ui/prompts.h"

#include <QPushButton>
#include <QWidget>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;

namespace widgets {

class EnterChain;

struct EntryField
{
    enum class Kind { Text, Upper, Date, Memo, Picture, Check, ReadOnly };
    QString objectName;
    QString caption;
    QString column; // empty for a control that is not bound (a read-only code box)
    Kind kind = Kind::Text;
    int panelColumn = 0; // which column of the panel the field sits in
};

class EntryWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Browse, Adding, Changing };

    EntryWindow(data::DataSource *source, QWidget *parent = nullptr);

    data::DataSet *dataSet() const { return m_source->dataSet(); }
    Mode mode() const { return m_mode; }
    // The window's mode as the short code the windows keep: "aj", "mo" or "".
    QString modeCode() const;
    DataGrid *grid() const { return m_grid; }
    QWidget *panel() const { return m_panel; }
    QWidget *fieldEditor(const QString &objectName) const;

public slots:
    void newRecord();
    void change();
    void save();
    void abandon();
    void deleteRecord();
    void quit();

protected:
    // Building, called by the window's constructor.
    void setTitle(const QString &objectName, const QString &text);
    void setListColumns(const QList<GridColumn> &columns);
    void setFields(const QList<EntryField> &fields, int panelColumns);
    QPushButton *addButton(const QString &objectName, const QString &text, bool leftSide,
                           bool browseOnly);
    // The six standard buttons, with their object names.
    void addStandardButtons(const QString &newName, const QString &changeName,
                            const QString &deleteName, const QString &saveName,
                            const QString &cancelName, const QString &quitName);
    void setEnterChain(const QStringList &objectNames, std::function<void()> atEnd = {});
    void setListDisabledWhileChanging(bool disabled) { m_listOffWhileChanging = disabled; }
    void setQuestionStyle(const QString &title, ui::Prompts::Buttons buttons)
    {
        m_questionTitle = title;
        m_questionButtons = buttons;
    }
    void setSaveQuestion(const QString &text) { m_saveQuestion = text; }
    void setDeleteQuestion(const QString &text) { m_deleteQuestion = text; }

    // Hooks
    virtual bool prepareNew() { return true; } // before the row is appended
    virtual void afterNew() {}
    virtual void prepareChange() {}
    virtual bool beforePost(QString *error) { return true; } // write what the window owns
    virtual bool removeCurrent(QString *error);              // default: delete the row
    virtual void afterAbandon() {}
    virtual void leaving() {}
    virtual QString firstField() const;

    void applyState();

    QList<QPushButton *> m_browseButtons; // enabled only while browsing
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

private:
    data::DataSource *m_source;
    DataGrid *m_grid;
    QWidget *m_panel;
    QGridLayout *m_panelLayout;
    QLabel *m_title;
    QHBoxLayout *m_leftButtons;
    QHBoxLayout *m_rightButtons;
    EnterChain *m_chain = nullptr;
    QList<EntryField> m_fields;
    Mode m_mode = Mode::Browse;
    bool m_listOffWhileChanging = false;
    QString m_questionTitle;
    ui::Prompts::Buttons m_questionButtons = ui::Prompts::Buttons::OkCancel;
    QString m_saveQuestion;
    QString m_deleteQuestion;
};

} // namespace widgets
