#pragma once
// The pattern every list-and-panel entry window follows: a read-only list beside an entry panel
// bound to the current row of a shared data set; "Nouveau" and "Modifier" open the panel and
// lock the other commands and the list; "Enregistrer" asks and posts; "Annuler" cancels;
// "Supprimer" asks, naming the record, and deletes it with what belongs to it.
//
// The window's mode is the data set's state (insert: "aj", edit: "mo"), never a copy of it, and
// the list is locked while a record is open, so the highlighted row is always the row acted on.
// A window states its list columns, its fields (see form.h), its questions and its cascade
// rules; this class does the rest.

#include "cascade.h"
#include "data/base.h"
#include "datagrid.h"
#include "form.h"
#include "leaveguard.h"
#include "ui/prompts.h"

#include <QPushButton>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace widgets {

class EntryWindow : public QWidget, public EntryGuard
{
    Q_OBJECT
public:
    enum class Mode { Browse, Adding, Changing };
    enum class Place { Left, Right, UnderPanel };

    explicit EntryWindow(data::DataSource *source, QWidget *parent = nullptr);

    data::DataSet *dataSet() const { return m_source->dataSet(); }
    Mode mode() const;
    // The window's mode as the short code the windows keep: "aj", "mo" or "".
    QString modeCode() const;
    DataGrid *grid() const { return m_grid; }
    QWidget *panel() const { return m_panel; }
    Form *form() const { return m_form; }
    QWidget *fieldEditor(const QString &objectName) const;
    // The text of the delete question's second line: what will be deleted.
    QString recordDescription() const;

    bool hasOpenEntry() const override { return entryOpen(); }
    bool saveOpenEntry() override;
    void dropOpenEntry() override { abandon(); }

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
    void setFields(const QList<Field> &fields, int panelColumns = 1);
    QPushButton *addButton(const QString &objectName, const QString &text, Place place,
                           bool browseOnly);
    // The six standard buttons, with their object names.
    void addStandardButtons(const QString &newName, const QString &changeName,
                            const QString &deleteName, const QString &saveName,
                            const QString &cancelName, const QString &quitName);
    void addAbovePanel(QWidget *widget);
    void addAboveList(QWidget *widget);
    // An empty save question saves without asking.
    void setQuestions(const QString &title, const QString &save, const QString &remove);
    // The company file throws the entry away when its save question is answered Cancel.
    void setCancelledSaveDrops(bool drops) { m_cancelDrops = drops; }
    void setCascadeDeletes(const QString &keyColumn, const QList<CascadeRule> &rules);

    // Hooks for windows with steps of their own.
    virtual bool entryOpen() const; // default: the data set is being edited or inserted
    virtual bool beforePost(QString *error) { return true; }
    virtual void afterAbandon() {}
    virtual void leaving() {}
    virtual void startNew(); // default: codes, append, focus on the first field
    // Before the delete question: false refuses (the window has told why); `note` adds a line
    // to the question.
    virtual bool checkDelete(QString *note) { return true; }
    // The deletion itself; default: the cascade rules, or the row alone.
    virtual bool deleteCurrent(QString *error);

    void keyPressEvent(QKeyEvent *event) override; // Escape leaves, as "Quitter" does

    void applyState();
    void focusFirstField();

    QList<QPushButton *> m_browseButtons; // enabled only while browsing
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

private:
    bool currentIsShown() const;
    // Posts the open entry; asks the window's save question first when `ask`. True when stored.
    bool store(bool ask);

    data::DataSource *m_source;
    DataGrid *m_grid;
    QWidget *m_panel;
    Form *m_form;
    QLabel *m_title;
    QVBoxLayout *m_panelColumn;
    QVBoxLayout *m_listColumn;
    QHBoxLayout *m_leftButtons;
    QHBoxLayout *m_rightButtons;
    QHBoxLayout *m_underPanel;
    QString m_questionTitle;
    QString m_saveQuestion;
    QString m_deleteQuestion;
    bool m_cancelDrops = false;
    bool m_cascade = false;
    QString m_keyColumn;
    QList<CascadeRule> m_rules;
};

} // namespace widgets
