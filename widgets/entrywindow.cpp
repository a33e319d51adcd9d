/*
 * Runs the browse, add, change and delete cycle of a list-beside-panel window over its
 * DataSource's data set. The constructor lays out a title, the grid, a scrolling panel holding a
 * Form and two button rows; subclasses then call the building methods. Each command checks the
 * data set's state first, and applyState re-enables widgets whenever that state changes, so the
 * grid and browse buttons stay locked while a row is open. Saving goes through store(), which
 * commits editors, asks, checks required fields, writes codes, runs beforePost and posts in that
 * order; success ends, like Annuler, in abandon().
 */
#include "entrywindow.h"
#include "shortcuts.h"

#include "shell.h"
#include "windowhost.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace widgets {

EntryWindow::EntryWindow(data::DataSource *source, QWidget *parent)
    : QWidget(parent)
    , m_source(source)
    , m_grid(new DataGrid(this))
    , m_panel(new QWidget(this))
    , m_form(new Form(source, m_panel))
    , m_title(new QLabel(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    m_title->setObjectName(QStringLiteral("title"));
    QFont f = m_title->font();
    // The title is 1.6 times the inherited point size: a 9-point font gives 14.4 points.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    m_title->setFont(f);
    outer->addWidget(m_title);

    auto *body = new QHBoxLayout;
    m_grid->setMinimumWidth(380);
    m_listColumn = new QVBoxLayout;
    m_listColumn->addWidget(m_grid, 1);
    // Stretch factors 2 and 3 share the spare width between list and panel in a 2:3 ratio, above
    // the list's 380-pixel minimum.
    body->addLayout(m_listColumn, 2);
    m_panelColumn = new QVBoxLayout;
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_panel);
    m_panelColumn->addWidget(scroll, 1);
    m_underPanel = new QHBoxLayout;
    m_underPanel->addStretch(1);
    m_panelColumn->addLayout(m_underPanel);
    body->addLayout(m_panelColumn, 3);
    outer->addLayout(body, 1);
    m_panel->setObjectName(QStringLiteral("panel"));

    auto *bar = new QHBoxLayout;
    m_leftButtons = new QHBoxLayout;
    m_rightButtons = new QHBoxLayout;
    bar->addLayout(m_leftButtons);
    bar->addStretch(1);
    bar->addLayout(m_rightButtons);
    outer->addLayout(bar);

    // The mode is the data set's state: whoever changes it (a save, another window cancelling
    // the row), the buttons, panel and list follow.
    connect(dataSet(), &data::DataSet::stateChanged, this, [this] { applyState(); });
}

EntryWindow::Mode EntryWindow::mode() const
{
    switch (dataSet()->state()) {
    case data::DataSet::Insert:
        return Mode::Adding;
    case data::DataSet::Edit:
        return Mode::Changing;
    default:
        return Mode::Browse;
    }
}

QString EntryWindow::modeCode() const
{
    switch (mode()) {
    case Mode::Adding:
        return QStringLiteral("aj");
    case Mode::Changing:
        return QStringLiteral("mo");
    case Mode::Browse:
        break;
    }
    return QString();
}

void EntryWindow::setTitle(const QString &objectName, const QString &text)
{
    m_title->setObjectName(objectName);
    m_title->setText(text);
}

void EntryWindow::setListColumns(const QList<GridColumn> &columns)
{
    m_grid->setObjectName(QStringLiteral("list"));
    m_grid->setDataSet(dataSet(), columns);
}

void EntryWindow::setFields(const QList<Field> &fields, int panelColumns)
{
    m_form->build(fields, panelColumns);
}

QWidget *EntryWindow::fieldEditor(const QString &objectName) const
{
    return m_form->editor(objectName);
}

QPushButton *EntryWindow::addButton(const QString &objectName, const QString &text, Place place,
                                    bool browseOnly)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(objectName);
    b->setMinimumHeight(34);
    b->setAutoDefault(false);
    switch (place) {
    case Place::Left:
        m_leftButtons->addWidget(b);
        break;
    case Place::Right:
        m_rightButtons->addWidget(b);
        break;
    case Place::UnderPanel:
        m_underPanel->addWidget(b);
        break;
    }
    // Browse-only buttons are listed so that applyState disables them while an entry is open.
    if (browseOnly)
        m_browseButtons << b;
    return b;
}

void EntryWindow::addStandardButtons(const QString &newName, const QString &changeName,
                                     const QString &deleteName, const QString &saveName,
                                     const QString &cancelName, const QString &quitName)
{
    // Enregistrer and Annuler stay out of the browse-only list; applyState enables them during an
    // entry instead.
    QPushButton *newButton = addButton(newName, tr("Nouveau"), Place::Right, true);
    connect(newButton, &QPushButton::clicked, this, &EntryWindow::newRecord);
    connect(addButton(changeName, tr("Modifier"), Place::Right, true), &QPushButton::clicked, this,
            &EntryWindow::change);
    QPushButton *deleteButton = addButton(deleteName, tr("Supprimer"), Place::Right, true);
    connect(deleteButton, &QPushButton::clicked, this, &EntryWindow::deleteRecord);
    m_saveButton = addButton(saveName, tr("Enregistrer"), Place::Right, false);
    connect(m_saveButton, &QPushButton::clicked, this, &EntryWindow::save);
    m_cancelButton = addButton(cancelName, tr("Annuler"), Place::Right, false);
    connect(m_cancelButton, &QPushButton::clicked, this, &EntryWindow::abandon);
    QPushButton *quitButton = addButton(quitName, tr("Quitter"), Place::Right, true);
    connect(quitButton, &QPushButton::clicked, this, &EntryWindow::quit);
    // Keys act only through enabled buttons: Delete works only while browsing. Escape is the
    // window's (keyPressEvent): it asks before leaving an open entry, as every way out does.
    giveShortcut(newButton, QKeySequence::New);
    giveShortcut(m_saveButton, QKeySequence::Save);
    giveShortcut(deleteButton, QKeySequence::Delete);
    m_cancelButton->setToolTip(tipWithKey(tr("Annuler"), QKeySequence(Qt::Key_Escape)));
    // Called once here so the buttons start in the state matching the data set, before any state
    // change has been signalled.
    applyState();
}

void EntryWindow::addAbovePanel(QWidget *widget)
{
    m_panelColumn->insertWidget(0, widget);
}

void EntryWindow::addAboveList(QWidget *widget)
{
    // Widgets added in turn stand in that order above the list.
    m_listColumn->insertWidget(m_listColumn->indexOf(m_grid), widget);
}

void EntryWindow::setQuestions(const QString &title, const QString &save, const QString &remove)
{
    m_questionTitle = title;
    m_saveQuestion = save;
    m_deleteQuestion = remove;
}

void EntryWindow::setCascadeDeletes(const QString &keyColumn, const QList<CascadeRule> &rules)
{
    m_cascade = true;
    m_keyColumn = keyColumn;
    m_rules = rules;
}

bool EntryWindow::entryOpen() const
{
    return dataSet()->isEditing();
}

void EntryWindow::applyState()
{
    const bool open = entryOpen();
    // The panel and Enregistrer follow the data set's edit state, while the list, browse buttons
    // and Annuler follow entryOpen(); a window whose entryOpen() is true before the data set is
    // editing gets a locked list with a disabled panel.
    m_panel->setEnabled(dataSet()->isEditing());
    m_grid->setEnabled(!open);
    for (QPushButton *b : std::as_const(m_browseButtons))
        b->setEnabled(!open);
    if (m_saveButton)
        m_saveButton->setEnabled(dataSet()->isEditing());
    if (m_cancelButton)
        m_cancelButton->setEnabled(open);
}

void EntryWindow::focusFirstField()
{
    if (QWidget *w = fieldEditor(m_form->firstField()))
        w->setFocus(Qt::OtherFocusReason);
}

// False on an empty data set or when the grid does not show the current position, so change and
// deleteRecord then silently do nothing.
bool EntryWindow::currentIsShown() const
{
    // The row acted on must be the one the list shows highlighted.
    return !dataSet()->isEmpty() && m_grid->isPositionVisible(dataSet()->recNo());
}

QString EntryWindow::recordDescription() const
{
    QStringList parts;
    const data::DataSetModel *model = m_grid->model();
    // Builds the text from the grid's columns in display order, skipping columns tied to no field
    // and empty texts; a code, a name and a tick column captioned "Actif" give, say, "0012 Bureau
    // Actif : Oui".
    for (int c = 0; c < model->columnCount(); ++c) {
        const int field = model->fieldOf(c);
        if (field < 0)
            continue;
        // A tick column reads as its caption and a word, not as "True".
        if (dataSet()->field(field).type == data::ColumnType::YesNo) {
            const QString caption =
                model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            parts << caption + QStringLiteral(" : ") +
                         (dataSet()->value(field).toBool() ? tr("Oui") : tr("Non"));
            continue;
        }
        const QString t = dataSet()->displayText(field).trimmed();
        if (!t.isEmpty())
            parts << t;
    }
    return parts.join(QLatin1Char(' '));
}

void EntryWindow::startNew()
{
    // A code field with no code left stops the new entry before any row is appended.
    if (!m_form->showCodesForNew())
        return;
    dataSet()->append();
    focusFirstField();
}

void EntryWindow::newRecord()
{
    if (entryOpen() || !dataSet()->isOpen())
        return;
    dataSet()->last();
    startNew();
}

void EntryWindow::change()
{
    if (entryOpen() || !currentIsShown())
        return;
    // The read-only code boxes are filled from the current row by hand; writeCodes later stores
    // their text back into the row.
    m_form->showCodesOfCurrent();
    dataSet()->edit();
    focusFirstField();
}

void EntryWindow::save()
{
    store(true);
}

bool EntryWindow::saveOpenEntry()
{
    // The leave question has just been answered "Enregistrer": no second question.
    if (!dataSet()->isEditing()) {
        abandon(); // an open step that holds nothing typed yet
        return true;
    }
    return store(false);
}

bool EntryWindow::store(bool ask)
{
    data::DataSet *ds = dataSet();
    // Pending editor text is committed first; a binding that refuses its text ends the save with
    // the entry still open.
    if (!ds->isEditing() || !m_form->commitPending())
        return false;
    // A window without a save question saves at once.
    if (ask && !m_saveQuestion.isEmpty() &&
        !ui::Prompts::current().ask(this, m_questionTitle, m_saveQuestion,
                                    ui::Prompts::Buttons::OkCancel, ui::Prompts::Icon::None)) {
        if (m_cancelDrops)
            abandon();
        return false; // otherwise the entry stays as it is and the user goes on typing
    }
    // Required fields are checked only after the question, so a save question answered Cancel
    // never shows the missing-field message.
    if (!m_form->checkRequired())
        return false;
    QString error;
    // The short-circuit order matters: codes go into the row before beforePost sees it, and post
    // runs only when both succeed; a step failing without text shows no message.
    if (!m_form->writeCodes(&error) || !beforePost(&error) || !ds->post(&error)) {
        // Nothing typed is lost: the row stays in entry, the user can correct it.
        if (!error.isEmpty())
            ui::Prompts::error(this, error);
        return false;
    }
    // abandon() is reused after a successful post to clear the code boxes, run afterAbandon and
    // refresh the buttons.
    abandon();
    return true;
}

void EntryWindow::abandon()
{
    m_form->clearCodes();
    // applyState runs last so the buttons also reflect what afterAbandon changed, whether or not
    // cancel() signalled a state change.
    dataSet()->cancel();
    afterAbandon();
    applyState();
}

void EntryWindow::deleteRecord()
{
    if (entryOpen() || !currentIsShown())
        return;
    QString note;
    if (!checkDelete(&note))
        return;
    // The question gets up to two extra lines: what recordDescription names, then the note
    // checkDelete returned.
    QString question = m_deleteQuestion;
    const QString what = recordDescription();
    if (!what.isEmpty())
        question += QLatin1Char('\n') + what;
    if (!note.isEmpty())
        question += QLatin1Char('\n') + note;
    if (!ui::Prompts::current().ask(this, m_questionTitle, question, ui::Prompts::Buttons::OkCancel,
                                    ui::Prompts::Icon::None))
        return;
    QString error;
    if (!deleteCurrent(&error))
        ui::Prompts::error(this, error);
}

bool EntryWindow::deleteCurrent(QString *error)
{
    // With cascade rules set, the dependents go through deleteWithDependents together with the
    // row; otherwise only the row is removed.
    return m_cascade ? deleteWithDependents(dataSet(), m_keyColumn, m_rules, error)
                     : dataSet()->remove(error);
}

void EntryWindow::quit()
{
    // mayLeave asks about an open entry first; a refusal keeps the window as it is.
    if (!mayLeave(this))
        return;
    leaving();
    // A window hosted in a WindowHost is removed from it, one standing alone is closed; either way
    // the home view is shown afterwards.
    if (WindowHost *host = WindowHost::hostOf(this))
        host->removeWindow(this);
    else
        close();
    shellShowHome();
}

void EntryWindow::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape is handled here; with a modifier it goes to QWidget like every other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape leaves the open entry (after the one question), then, browsing, the window.
        if (entryOpen())
            mayLeave(this);
        else
            quit();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace widgets
