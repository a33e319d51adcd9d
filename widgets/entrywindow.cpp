#include "entrywindow.h"

#include "binding.h"
#include "editors.h"
#include "enterchain.h"
#include "shell.h"
#include "windowhost.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace widgets {

EntryWindow::EntryWindow(data::DataSource *source, QWidget *parent)
    : QWidget(parent)
    , m_source(source)
    , m_grid(new DataGrid(this))
    , m_panel(new QWidget(this))
    , m_panelLayout(new QGridLayout(m_panel))
    , m_title(new QLabel(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    m_title->setObjectName(QStringLiteral("title"));
    QFont f = m_title->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    m_title->setFont(f);
    outer->addWidget(m_title);

    auto *body = new QHBoxLayout;
    m_grid->setMinimumWidth(360);
    m_grid->setMaximumWidth(520);
    body->addWidget(m_grid, 2);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_panel);
    body->addWidget(scroll, 3);
    outer->addLayout(body, 1);

    m_panel->setObjectName(QStringLiteral("panel"));
    m_panelLayout->setHorizontalSpacing(10);
    m_panelLayout->setVerticalSpacing(6);

    auto *bar = new QHBoxLayout;
    m_leftButtons = new QHBoxLayout;
    m_rightButtons = new QHBoxLayout;
    bar->addLayout(m_leftButtons);
    bar->addStretch(1);
    bar->addLayout(m_rightButtons);
    outer->addLayout(bar);
}

QString EntryWindow::modeCode() const
{
    switch (m_mode) {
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

void EntryWindow::setFields(const QList<EntryField> &fields, int panelColumns)
{
    m_fields = fields;
    QList<int> rows(panelColumns, 0);
    for (const EntryField &ef : fields) {
        QWidget *editor = nullptr;
        switch (ef.kind) {
        case EntryField::Kind::Text:
            editor = new QLineEdit(m_panel);
            break;
        case EntryField::Kind::Upper:
            editor = new UpperLineEdit(m_panel);
            break;
        case EntryField::Kind::Date:
            editor = new NullableDateEdit(m_panel);
            break;
        case EntryField::Kind::Memo:
            editor = new QPlainTextEdit(m_panel);
            break;
        case EntryField::Kind::Picture:
            editor = new PictureBox(m_panel);
            break;
        case EntryField::Kind::Check:
            editor = new QCheckBox(m_panel);
            break;
        case EntryField::Kind::ReadOnly: {
            auto *line = new QLineEdit(m_panel);
            line->setReadOnly(true);
            line->setFocusPolicy(Qt::NoFocus);
            editor = line;
            break;
        }
        }
        editor->setObjectName(ef.objectName);
        auto *label = new QLabel(ef.caption, m_panel);
        label->setObjectName(ef.objectName + QStringLiteral("Label"));
        label->setBuddy(editor);
        const int c = qBound(0, ef.panelColumn, panelColumns - 1);
        m_panelLayout->addWidget(label, rows[c], c * 2);
        m_panelLayout->addWidget(editor, rows[c], c * 2 + 1);
        ++rows[c];
        if (!ef.column.isEmpty())
            FieldBinding::bind(editor, m_source, ef.column);
    }
    m_panelLayout->setRowStretch(*std::max_element(rows.begin(), rows.end()), 1);
    for (int c = 0; c < panelColumns; ++c)
        m_panelLayout->setColumnStretch(c * 2 + 1, 1);
}

QWidget *EntryWindow::fieldEditor(const QString &objectName) const
{
    return m_panel->findChild<QWidget *>(objectName);
}

QPushButton *EntryWindow::addButton(const QString &objectName, const QString &text, bool leftSide,
                                    bool browseOnly)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(objectName);
    b->setMinimumHeight(34);
    b->setAutoDefault(false);
    (leftSide ? m_leftButtons : m_rightButtons)->addWidget(b);
    if (browseOnly)
        m_browseButtons << b;
    return b;
}

void EntryWindow::addStandardButtons(const QString &newName, const QString &changeName,
                                     const QString &deleteName, const QString &saveName,
                                     const QString &cancelName, const QString &quitName)
{
    connect(addButton(newName, tr("Nouveau"), false, true), &QPushButton::clicked, this,
            &EntryWindow::newRecord);
    connect(addButton(changeName, tr("Modifier"), false, true), &QPushButton::clicked, this,
            &EntryWindow::change);
    connect(addButton(deleteName, tr("Supprimer"), false, true), &QPushButton::clicked, this,
            &EntryWindow::deleteRecord);
    m_saveButton = addButton(saveName, tr("Enregistrer"), false, false);
    connect(m_saveButton, &QPushButton::clicked, this, &EntryWindow::save);
    m_cancelButton = addButton(cancelName, tr("Annuler"), false, false);
    connect(m_cancelButton, &QPushButton::clicked, this, &EntryWindow::abandon);
    connect(addButton(quitName, tr("Quitter"), false, true), &QPushButton::clicked, this,
            &EntryWindow::quit);
    applyState();
}

void EntryWindow::setEnterChain(const QStringList &objectNames, std::function<void()> atEnd)
{
    QList<QWidget *> chain;
    for (const QString &n : objectNames) {
        QWidget *w = fieldEditor(n);
        Q_ASSERT(w);
        chain << w;
    }
    delete m_chain;
    m_chain = new EnterChain(chain, std::move(atEnd), this);
}

QString EntryWindow::firstField() const
{
    for (const EntryField &f : m_fields)
        if (f.kind != EntryField::Kind::ReadOnly)
            return f.objectName;
    return QString();
}

void EntryWindow::applyState()
{
    const bool browsing = m_mode == Mode::Browse;
    m_panel->setEnabled(!browsing);
    m_grid->setEnabled(browsing || (m_mode == Mode::Changing && !m_listOffWhileChanging));
    for (QPushButton *b : std::as_const(m_browseButtons))
        b->setEnabled(browsing);
    if (m_saveButton)
        m_saveButton->setEnabled(!browsing);
    if (m_cancelButton)
        m_cancelButton->setEnabled(!browsing);
}

void EntryWindow::newRecord()
{
    if (m_mode != Mode::Browse || !dataSet()->isOpen())
        return;
    m_mode = Mode::Adding;
    applyState();
    if (!prepareNew()) {
        abandon();
        return;
    }
    dataSet()->append();
    afterNew();
    m_panel->setEnabled(true);
    if (QWidget *w = fieldEditor(firstField()))
        w->setFocus();
}

void EntryWindow::change()
{
    // The row acted on must be one the user can see in the list.
    if (m_mode != Mode::Browse || dataSet()->isEmpty() ||
        !m_grid->isPositionVisible(dataSet()->recNo()))
        return;
    m_mode = Mode::Changing;
    prepareChange();
    applyState();
    dataSet()->edit();
    if (QWidget *w = fieldEditor(firstField()))
        w->setFocus();
}

void EntryWindow::save()
{
    if (m_mode == Mode::Browse)
        return;
    if (!ui::Prompts::current().ask(this, m_questionTitle, m_saveQuestion, m_questionButtons,
                                    ui::Prompts::Icon::None))
        return; // the entry stays as it is, the user goes on typing
    data::DataSet *ds = dataSet();
    if (!ds->isEditing())
        ds->edit();
    QString error;
    if (!beforePost(&error) || !ds->post(&error)) {
        // Nothing typed is lost: the row stays in entry, the user can correct it.
        ui::Prompts::error(this, error);
        return;
    }
    abandon();
}

void EntryWindow::abandon()
{
    m_mode = Mode::Browse;
    dataSet()->cancel();
    afterAbandon();
    applyState();
}

bool EntryWindow::removeCurrent(QString *error)
{
    return dataSet()->remove(error);
}

void EntryWindow::deleteRecord()
{
    if (m_mode != Mode::Browse || dataSet()->isEmpty() ||
        !m_grid->isPositionVisible(dataSet()->recNo()))
        return;
    if (!ui::Prompts::current().ask(this, m_questionTitle, m_deleteQuestion, m_questionButtons,
                                    ui::Prompts::Icon::None))
        return;
    QString error;
    if (!removeCurrent(&error))
        ui::Prompts::error(this, error);
}

void EntryWindow::quit()
{
    if (m_mode != Mode::Browse)
        abandon();
    leaving();
    shellShowHome();
    if (WindowHost *host = WindowHost::hostOf(this))
        host->removeWindow(this);
    else
        close();
}

} // namespace widgets
