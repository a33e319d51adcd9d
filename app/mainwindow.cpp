/*
 * Builds and drives the main window. A dashboard with tiles and alerts is stacked over a host for
 * embedded windows, with a side menu and a bottom strip around them. The tiles and menu entries
 * come from a command registry that every module fills in the constructor, and runCommand
 * dispatches a command by its way (run, embedded or separate window). startUp settles the
 * language, rebuilds the interface in it, then shows the splash and the data folder chooser.
 * m_ending is set by endProgram; it stops dialogs from redrawing home or archiving once the
 * program is ending.
 */
#include "mainwindow.h"

#include "widgets/leaveguard.h"

#include "archivewindow.h"
#include "commands.h"
#include "folderswindow.h"
#include "helpwindow.h"
#include "language.h"
#include "languagewindow.h"
#include "restorewindow.h"
#include "splash.h"

#include "billing/commands.h"
#include "costs/commands.h"
#include "fleet/alertblock.h"
#include "fleet/commands.h"
#include "parties/commands.h"
#include "planning/commands.h"
#include "rental/commands.h"
#include "ui/prompts.h"
#include "widgets/printdocument.h"
#include "widgets/tilepanel.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

// "Autres Options" runs down the right edge and opens the side menu when clicked.
class VerticalLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // Optional; when unset, a click does nothing.
    std::function<void()> onClick;
    // Width and height are swapped because the text is painted rotated: the hint is a text line's
    // height plus 8 wide, and its advance plus 24 tall.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return {fm.height() + 8, fm.horizontalAdvance(text()) + 24};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Painting rotates about the centre, -90 degrees left to right and 90 right to left, into a
    // rectangle with swapped sides so the centred text fits the tall widget.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(layoutDirection() == Qt::RightToLeft ? 90 : -90);
        QRect r(-height() / 2, -width() / 2, height(), width());
        p.drawText(r, Qt::AlignCenter, text());
    }
    void mousePressEvent(QMouseEvent *) override
    {
        if (onClick)
            onClick();
    }
};

// An expanding width with a fixed 34-pixel height makes each entry fill the side menu's fixed
// width as one row.
QToolButton *menuItem(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(34);
    b->setAutoRaise(true);
    return b;
}

} // namespace

MainWindow::MainWindow(data::Base *base, QWidget *parent)
    : QMainWindow(parent)
    , m_base(base)
    , m_path(QDir::currentPath())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kelvora Autelia"));
    // The shell is installed before the commands and widgets are built, so anything created from
    // here on can reach this window through Shell::current().
    widgets::Shell::install(this);
    // All commands are registered before buildUi, because the tiles and the side menu are created
    // from the registry.
    registerShellCommands(m_commands);
    parties::registerCommands(m_commands);
    fleet::registerCommands(m_commands);
    rental::registerCommands(m_commands);
    planning::registerCommands(m_commands);
    billing::registerCommands(m_commands);
    costs::registerCommands(m_commands);

    buildUi();

    // F1 opens the user guide wherever the focus is.
    auto *help = new QAction(this);
    help->setObjectName(QStringLiteral("helpAction"));
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::ApplicationShortcut);
    connect(help, &QAction::triggered, this, &MainWindow::openHelp);
    addAction(help);

    // A single-shot timer coalesces requests: each armTimer call restarts the 500 ms wait, so
    // three arms in quick succession give one recount 500 ms after the last.
    m_alertTimer = new QTimer(this);
    m_alertTimer->setObjectName(QStringLiteral("Timer1"));
    m_alertTimer->setSingleShot(true);
    m_alertTimer->setInterval(500);
    connect(m_alertTimer, &QTimer::timeout, this, &MainWindow::recountAlerts);

    // The agency identity is visible to every template for the whole run.
    m_agenceReport = std::make_unique<data::DataSetReport>(QStringLiteral("Agence"), base->Agence);
    // Unregistered in the destructor before the report object is freed.
    reports::registerGlobalDataSet(m_agenceReport.get());

    setStyleSheet(
        QStringLiteral("#Panel3 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 "
                       "#123a63, stop:1 #1f6aa5); }"
                       "#Panel3 QLabel { color: white; }"
                       "#Panel1 { background: #20303f; }"
                       "#Panel1 QToolButton { color: white; text-align: left; padding: 6px 12px; }"
                       "#Panel1 QToolButton:hover { background: #2f4b63; }"
                       "#Panel5 { background: #e9eef3; border-top: 1px solid #b8c4cf; }"));
}

MainWindow::~MainWindow()
{
    reports::unregisterGlobalDataSet(m_agenceReport.get());
    // The shell is cleared only if it still points to this window.
    if (widgets::Shell::current() == this)
        widgets::Shell::install(nullptr);
}

// Called a second time by startUp after the translators change; setCentralWidget then deletes the
// previous central widget together with the old dashboard, menu and strip parented into it, and
// the pointers are replaced.
void MainWindow::buildUi()
{
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    auto *stack = new QWidget(central);
    auto *stackLayout = new QGridLayout(stack);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    m_host = new widgets::WindowHost(stack);
    m_host->setAttribute(Qt::WA_StyledBackground); // coloured by the application style sheet
    // The host and the dashboard share cell (0,0); the dashboard is raised on top, so showing it
    // covers any embedded window and hiding it reveals the host.
    stackLayout->addWidget(m_host, 0, 0);
    buildDashboard();
    m_dashboard->setParent(stack);
    stackLayout->addWidget(m_dashboard, 0, 0);
    m_dashboard->raise();
    middle->addWidget(stack, 1);
    buildSideMenu();
    middle->addWidget(m_sideMenu);
    outer->addLayout(middle, 1);
    buildBottomStrip();
    outer->addWidget(m_bottomStrip);
    setCentralWidget(central);
}

void MainWindow::buildDashboard()
{
    m_dashboard = new QWidget(this);
    m_dashboard->setObjectName(QStringLiteral("Panel3"));
    m_dashboard->setAttribute(Qt::WA_StyledBackground);
    auto *grid = new QGridLayout(m_dashboard);
    grid->setContentsMargins(16, 12, 16, 12);

    auto *title = new QLabel(tr("T.de Bord"), m_dashboard);
    title->setObjectName(QStringLiteral("LabelTitle"));
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.8);
    tf.setBold(true);
    title->setFont(tf);
    // Grid: title at (0,0), caption across row 1, alerts at (2,0), tiles down column 1, the
    // options strip down column 2. Column 0 and row 1 take the spare space.
    grid->addWidget(title, 0, 0, Qt::AlignTop | Qt::AlignLeading);

    auto *caption = new QLabel(QStringLiteral("Autelia 7"), m_dashboard);
    caption->setObjectName(QStringLiteral("LabelBackground"));
    QFont cf = caption->font();
    cf.setPointSizeF(cf.pointSizeF() * 6);
    cf.setBold(true);
    caption->setFont(cf);
    caption->setStyleSheet(QStringLiteral("color: rgba(255,255,255,60);"));
    grid->addWidget(caption, 1, 0, 1, 2, Qt::AlignCenter);

    m_alertBlock = new fleet::AlertBlock(m_base, m_dashboard);
    grid->addWidget(m_alertBlock, 2, 0, Qt::AlignBottom | Qt::AlignLeading);

    m_tiles = new widgets::TilePanel(m_dashboard);
    m_tiles->setObjectName(QStringLiteral("dxTileControl1"));
    // Tiles appear in registry order within each group. Only a valid colour is passed on;
    // otherwise the panel's default is used.
    auto addTiles = [this](widgets::Command::Group group) {
        for (const widgets::Command &c : m_commands.commands(group)) {
            const auto size =
                c.largeTile ? widgets::TilePanel::Size::Large : widgets::TilePanel::Size::Regular;
            QToolButton *tile =
                c.colour.isValid()
                    ? m_tiles->addTile(c.objectName, tr(c.caption),
                                       c.subtitle ? tr(c.subtitle) : QString(), size, c.colour)
                    : m_tiles->addTile(c.objectName, tr(c.caption),
                                       c.subtitle ? tr(c.subtitle) : QString(), size);
            const QString name = c.objectName;
            // The click captures the object name by value and looks the command up again through
            // runCommand.
            connect(tile, &QToolButton::clicked, this, [this, name] { runCommand(name); });
        }
    };
    m_tiles->addGroup(QStringLiteral("dxTileControl1Group1"), tr("Contrats particulier"));
    addTiles(widgets::Command::Group::PrivateTiles);
    m_tiles->addGroup(QStringLiteral("dxTileControl1Group2"), tr("Contrat de l'entreprise"));
    addTiles(widgets::Command::Group::CompanyTiles);
    // Tiles start hidden; the Démarrer button toggles them.
    m_tiles->hide();
    grid->addWidget(m_tiles, 0, 1, 3, 1, Qt::AlignTop | Qt::AlignTrailing);

    auto *strip = new QWidget(m_dashboard);
    strip->setObjectName(QStringLiteral("Panel2"));
    auto *sv = new QVBoxLayout(strip);
    sv->setContentsMargins(2, 2, 2, 2);
    m_showOptions = new QToolButton(strip);
    m_showOptions->setObjectName(QStringLiteral("cxButton5"));
    const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
    // Arrows are mirrored for right to left, so the show arrow always points toward the side where
    // the menu opens.
    m_showOptions->setArrowType(rtl ? Qt::RightArrow : Qt::LeftArrow);
    m_showOptions->setToolTip(tr("Autres Options"));
    m_hideOptions = new QToolButton(strip);
    m_hideOptions->setObjectName(QStringLiteral("cxButton21"));
    m_hideOptions->setArrowType(rtl ? Qt::LeftArrow : Qt::RightArrow);
    m_hideOptions->hide();
    auto *options = new VerticalLabel(tr("Autres Options"), strip);
    options->setObjectName(QStringLiteral("LMDLabel1"));
    options->setCursor(Qt::PointingHandCursor);
    options->onClick = [this] { showSideMenu(m_sideMenu->isHidden()); };
    sv->addWidget(m_showOptions);
    sv->addWidget(m_hideOptions);
    sv->addWidget(options, 1);
    connect(m_showOptions, &QToolButton::clicked, this, [this] { showSideMenu(true); });
    connect(m_hideOptions, &QToolButton::clicked, this, [this] { showSideMenu(false); });
    grid->addWidget(strip, 0, 2, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
}

void MainWindow::buildSideMenu()
{
    m_sideMenu = new QWidget(this);
    m_sideMenu->setObjectName(QStringLiteral("Panel1"));
    m_sideMenu->setAttribute(Qt::WA_StyledBackground);
    // A fixed 290-pixel width; the menu starts hidden and is only toggled by showSideMenu.
    m_sideMenu->setFixedWidth(290);
    auto *v = new QVBoxLayout(m_sideMenu);
    v->setContentsMargins(0, 8, 0, 8);
    v->setSpacing(0);
    for (const widgets::Command &c : m_commands.commands(widgets::Command::Group::SideMenu)) {
        QToolButton *b = menuItem(m_sideMenu, c.objectName, tr(c.caption));
        const QString name = c.objectName;
        connect(b, &QToolButton::clicked, this, [this, name] { runCommand(name); });
        v->addWidget(b);
    }
    v->addStretch(1);
    m_sideMenu->hide();
}

void MainWindow::buildBottomStrip()
{
    m_bottomStrip = new QWidget(this);
    m_bottomStrip->setObjectName(QStringLiteral("Panel5"));
    m_bottomStrip->setAttribute(Qt::WA_StyledBackground);
    auto *h = new QHBoxLayout(m_bottomStrip);
    h->setContentsMargins(4, 2, 4, 2);
    auto *menu = new QPushButton(tr("< Démarrer >"), m_bottomStrip);
    menu->setObjectName(QStringLiteral("Menu"));
    menu->setMinimumHeight(30);
    connect(menu, &QPushButton::clicked, this, &MainWindow::toggleTiles);
    h->addWidget(menu);
    auto *bar = new QStatusBar(m_bottomStrip);
    bar->setObjectName(QStringLiteral("dxStatusBar1"));
    bar->setSizeGripEnabled(false);
    auto *caption = new QLabel(tr("Dossier Travail"), bar);
    caption->setObjectName(QStringLiteral("StatusCaption"));
    // Placeholder text until setDataFileName is called.
    m_fileName = new QLabel(QStringLiteral("125"), bar);
    m_fileName->setObjectName(QStringLiteral("StatusFileName"));
    QFont bold = m_fileName->font();
    bold.setBold(true);
    m_fileName->setFont(bold);
    auto *web = new QLabel(tr("Retrouvez Kelvora Autelia sur www.kelvora.dz"), bar);
    web->setObjectName(QStringLiteral("StatusWeb"));
    bar->addWidget(caption);
    bar->addWidget(m_fileName);
    bar->addPermanentWidget(web);
    h->addWidget(bar, 1);
    // The hidden label is where the current language code is kept; languageCode() reads it back.
    m_languageCode = new QLabel(m_bottomStrip);
    m_languageCode->setObjectName(QStringLiteral("Label1"));
    m_languageCode->hide();
    h->addWidget(m_languageCode);
}

void MainWindow::setLanguageCode(const QString &code)
{
    m_languageCode->setText(code);
    // The report environment receives the program folder and the code together with the label.
    reports::setEnvironment(m_path, code);
}

QString MainWindow::languageCode() const
{
    return m_languageCode->text();
}

void MainWindow::setDataFileName(const QString &fileName)
{
    m_fileName->setText(fileName);
}

QString MainWindow::dataFileName() const
{
    return m_fileName->text();
}

// A check is made now and again once the event loop is free. Showing now avoids a blank screen.
// The deferred check sees a window that arrived in the meantime and raises it instead.
void MainWindow::showHome()
{
    // Windows ask for home before or after they leave the host, and a hand-over (a file giving
    // its place to a contract) leaves it empty for a moment: the stack is looked at once the
    // way out is over. A window opened from another gives the screen back to its opener.
    QTimer::singleShot(0, this, [this] {
        if (QWidget *top = m_host->activeWindow()) {
            m_host->raiseWindow(top);
            return;
        }
        m_dashboard->show();
        m_bottomStrip->show();
    });
    if (m_host->activeWindow())
        return;
    m_dashboard->show();
    m_bottomStrip->show();
}

void MainWindow::armTimer()
{
    m_alertTimer->start();
}

void MainWindow::restoreWindowState()
{
    // Read from the settings named in main(). Empty or unusable data opens the window maximised.
    const QByteArray saved = QSettings().value(QStringLiteral("windows/Form1")).toByteArray();
    if (!saved.isEmpty() && restoreGeometry(saved))
        show();
    else
        showMaximized();
}

void MainWindow::saveWindowState() const
{
    // Geometry is saved only while the window is visible.
    if (isVisible())
        QSettings().setValue(QStringLiteral("windows/Form1"), saveGeometry());
}

void MainWindow::endProgram()
{
    saveWindowState();
    // Set before the loop exits, so dialogs returning from exec() and closeEvent know the program
    // is ending.
    m_ending = true;
    QCoreApplication::exit(0);
}

void MainWindow::recountAlerts()
{
    // Switched off first: a failing count shows its one error box and the timer stays off.
    m_alertTimer->stop();
    m_alertBlock->recount();
    emit alertsRecounted();
}

void MainWindow::toggleTiles()
{
    m_tiles->setVisible(m_tiles->isHidden());
}

void MainWindow::showSideMenu(bool visible)
{
    m_sideMenu->setVisible(visible);
    m_showOptions->setVisible(!visible);
    m_hideOptions->setVisible(visible);
}

void MainWindow::hideForCommand(int hides)
{
    // Flags combine: each bit set in hides hides its own part; parts whose bit is clear are left
    // as they are.
    if (hides & widgets::Command::BottomStrip)
        m_bottomStrip->hide();
    if (hides & widgets::Command::SideMenu)
        showSideMenu(false);
    if (hides & widgets::Command::Dashboard)
        m_dashboard->hide();
}

void MainWindow::clearr()
{
    m_sideMenu->setEnabled(true);
    // Re-enables the side menu and cancels through the base's client.
    m_base->client->cancel();
}

void MainWindow::runCommand(const QString &objectName)
{
    // An unknown object name does nothing.
    if (const widgets::Command *c = m_commands.find(objectName))
        runCommand(*c);
}

void MainWindow::runCommand(const widgets::Command &c)
{
    // A Run command calls its callback only, without hiding or closing anything.
    if (c.way == widgets::Command::Way::Run) {
        if (c.run)
            c.run(this);
        return;
    }
    if (c.removesEmbedded) {
        // If the active embedded window refuses to close, the command is dropped before anything
        // is hidden.
        if (QWidget *top = m_host->activeWindow(); top && !m_host->closeWindow(top))
            return;
    }
    hideForCommand(c.hides);
    if (c.clearsFirst)
        clearr();
    if (c.way == widgets::Command::Way::Embedded) {
        m_host->setPlacement(widgets::WindowHost::Placement::Fill);
        // Embedded windows are created without a parent; the host takes them and fills its area.
        m_host->addWindow(c.create(m_base, nullptr));
        return;
    }
    QWidget *w = c.create(m_base, this);
    // A dialog is run modally, deleted and followed by showHome. Any other widget becomes an
    // application-modal window that deletes itself on close, and home is not requested here.
    if (auto *dialog = qobject_cast<QDialog *>(w)) {
        dialog->exec();
        delete dialog;
        showHome();
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}

void MainWindow::openDataFolders()
{
    // The chooser can end the program or put another folder in place of this one.
    if (!widgets::mayLeaveAll(m_host))
        return;
    // After the chooser returns, endProgram is called only if it asked to quit.
    FoldersWindow w(m_base, m_path, FoldersWindow::Purpose::Switch, this);
    w.exec();
    if (w.quitRequested())
        endProgram();
}

void MainWindow::openLanguage()
{
    if (!widgets::mayLeaveAll(m_host))
        return;
    hideForCommand();
    LanguageWindow w(m_path, this);
    w.exec();
    // When the language window ended the program, the home screen and alerts are left alone.
    if (!m_ending) {
        showHome();
        armTimer();
    }
}

void MainWindow::openHelp()
{
    // The help window is created on first use with the language code current at that time;
    // afterwards the existing one is reused and raised.
    if (!m_help) {
        m_help = new HelpWindow(m_path, languageCode(), this);
        m_help->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void MainWindow::openAbout()
{
    AboutWindow w(m_path, m_base, this);
    w.exec();
}

void MainWindow::openRestoration()
{
    // A restoration replaces every row under the open windows: they are left first.
    if (!widgets::mayLeaveAll(m_host))
        return;
    hideForCommand();
    // Every embedded window is removed, one after another, before the restoration starts.
    while (!m_host->isEmpty())
        m_host->removeActiveWindow();
    RestoreWindow w(m_base, RestoreWindow::defaultFolder(m_path), QString(), this);
    w.exec();
    if (!m_ending) {
        showHome();
        armTimer();
    }
}

void MainWindow::printBlankContract(const QString &templateName, const QString &element, bool rich)
{
    // rich chooses which kind of element is hidden in the printed variant: rich text when true, a
    // picture when false.
    const auto kind = rich ? reports::ElementKind::RichText : reports::ElementKind::Picture;
    widgets::printDocument(this, templateName, reports::Variant::hideElement(element, kind));
}

bool MainWindow::startUp()
{
    // The language is read as the window is shown; its texts are then rebuilt in it.
    const LanguageChoice language = settleLanguage(m_path);
    // The UI is rebuilt only when a localiser applies; after settleLanguage the code is always
    // "FR" or "AR".
    if (applyLanguage(m_path, language.code))
        buildUi();
    setLanguageCode(language.code);
    // A warning appears only when LAN.DLL had to be replaced or could not be used.
    if (!language.notice.isEmpty())
        ui::Prompts::current().message(this, QStringLiteral("Message"), language.notice,
                                       ui::Prompts::Icon::Warning);

    Splash splash(this);
    splash.exec();

    FoldersWindow chooser(m_base, m_path, FoldersWindow::Purpose::StartUp, this);
    chooser.exec();
    // Start-up succeeds only when the chooser left a data folder open and no quit was asked for.
    return m_base->isOpen() && !chooser.quitRequested();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Typed work first: Cancel keeps the program open as it was.
    if (!m_ending && !widgets::mayLeaveAll(m_host)) {
        event->ignore();
        return;
    }
    saveWindowState();
    // Whichever way the archiving window is left, the program ends.
    if (!m_ending && m_base->isOpen()) {
        ArchiveWindow archiving(m_base, m_path, this);
        archiving.exec();
    }
    event->accept();
    // Exits the event loop whatever the archiving window returned.
    QCoreApplication::exit(0);
}

} // namespace app
