#include "mainwindow.h"

#include "archivewindow.h"
#include "folderswindow.h"
#include "language.h"
#include "languagewindow.h"
#include "restorewindow.h"
#include "splash.h"

#include "fleet/alertblock.h"
#include "parties/agencywindow.h"
#include "parties/clientwindow.h"
#include "ui/prompts.h"
#include "widgets/printdocument.h"
#include "widgets/tilepanel.h"
#include "widgets/windowhost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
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
    std::function<void()> onClick;
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return {fm.height() + 8, fm.horizontalAdvance(text()) + 24};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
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
    widgets::Shell::install(this);

    buildUi();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(500);
    connect(m_timer1, &QTimer::timeout, this, &MainWindow::recountAlerts);

    // The agency identity is visible to every template for the whole run.
    m_agenceReport = std::make_unique<data::DataSetReport>(QStringLiteral("Agence"), base->Agence);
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
    if (widgets::Shell::current() == this)
        widgets::Shell::install(nullptr);
}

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
    stackLayout->addWidget(m_host, 0, 0);
    buildDashboard();
    m_panel3->setParent(stack);
    stackLayout->addWidget(m_panel3, 0, 0);
    m_panel3->raise();
    middle->addWidget(stack, 1);
    buildSideMenu();
    middle->addWidget(m_panel1);
    outer->addLayout(middle, 1);
    buildBottomStrip();
    outer->addWidget(m_panel5);
    setCentralWidget(central);
}

void MainWindow::buildDashboard()
{
    m_panel3 = new QWidget(this);
    m_panel3->setObjectName(QStringLiteral("Panel3"));
    m_panel3->setAttribute(Qt::WA_StyledBackground);
    auto *grid = new QGridLayout(m_panel3);
    grid->setContentsMargins(16, 12, 16, 12);

    auto *title = new QLabel(tr("T.de Bord"), m_panel3);
    title->setObjectName(QStringLiteral("LabelTitle"));
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.8);
    tf.setBold(true);
    title->setFont(tf);
    grid->addWidget(title, 0, 0, Qt::AlignTop | Qt::AlignLeading);

    auto *caption = new QLabel(QStringLiteral("Autelia 7"), m_panel3);
    caption->setObjectName(QStringLiteral("LabelBackground"));
    QFont cf = caption->font();
    cf.setPointSizeF(cf.pointSizeF() * 6);
    cf.setBold(true);
    caption->setFont(cf);
    caption->setStyleSheet(QStringLiteral("color: rgba(255,255,255,60);"));
    grid->addWidget(caption, 1, 0, 1, 2, Qt::AlignCenter);

    m_panel16 = new fleet::AlertBlock(m_base, m_panel3);
    grid->addWidget(m_panel16, 2, 0, Qt::AlignBottom | Qt::AlignLeading);

    m_tiles = new widgets::TilePanel(m_panel3);
    m_tiles->setObjectName(QStringLiteral("dxTileControl1"));
    m_tiles->addGroup(QStringLiteral("dxTileControl1Group1"), tr("Contrats particulier"));
    connect(m_tiles->addTile(QStringLiteral("dxTileControl1Item1"), tr("Particulier"),
                             tr("Client particulier"), widgets::TilePanel::Size::Large),
            &QToolButton::clicked, this, &MainWindow::openClients);
    connect(m_tiles->addTile(QStringLiteral("dxTileControl1Item4"), tr("Dossier"), QString(),
                             widgets::TilePanel::Size::Regular, QColor(0x1e, 0x7b, 0x4f)),
            &QToolButton::clicked, this, &MainWindow::openDataFolders);
    connect(m_tiles->addTile(QStringLiteral("dxTileControl1Item3"), tr("Quitter"), QString(),
                             widgets::TilePanel::Size::Regular, QColor(0xa3, 0x2d, 0x2d)),
            &QToolButton::clicked, this, &MainWindow::close);
    m_tiles->hide();
    grid->addWidget(m_tiles, 0, 1, 3, 1, Qt::AlignTop | Qt::AlignTrailing);

    auto *strip = new QWidget(m_panel3);
    strip->setObjectName(QStringLiteral("Panel2"));
    auto *sv = new QVBoxLayout(strip);
    sv->setContentsMargins(2, 2, 2, 2);
    m_showOptions = new QToolButton(strip);
    m_showOptions->setObjectName(QStringLiteral("cxButton5"));
    const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
    m_showOptions->setArrowType(rtl ? Qt::RightArrow : Qt::LeftArrow);
    m_showOptions->setToolTip(tr("Autres Options"));
    m_hideOptions = new QToolButton(strip);
    m_hideOptions->setObjectName(QStringLiteral("cxButton21"));
    m_hideOptions->setArrowType(rtl ? Qt::LeftArrow : Qt::RightArrow);
    m_hideOptions->hide();
    auto *options = new VerticalLabel(tr("Autres Options"), strip);
    options->setObjectName(QStringLiteral("LMDLabel1"));
    options->setCursor(Qt::PointingHandCursor);
    options->onClick = [this] { showSideMenu(m_panel1->isHidden()); };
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
    m_panel1 = new QWidget(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setAttribute(Qt::WA_StyledBackground);
    m_panel1->setFixedWidth(290);
    auto *v = new QVBoxLayout(m_panel1);
    v->setContentsMargins(0, 8, 0, 8);
    v->setSpacing(0);
    auto add = [&](const char *name, const QString &text, auto slot) {
        QToolButton *b = menuItem(m_panel1, QString::fromLatin1(name), text);
        connect(b, &QToolButton::clicked, this, slot);
        v->addWidget(b);
    };
    add("Panel1Item2", tr("Informations de l'agence"), [this] { openAgency(); });
    add("Panel1Item16", tr("Contrat particulier avec Conducteur"), [this] {
        printBlankContract(QStringLiteral("Contrat_virg.fr3"), QStringLiteral("memo3"), false);
    });
    add("Panel1Item15", tr("Contrat particulier sans Conducteur"), [this] {
        printBlankContract(QStringLiteral("Contrat_virg.fr3"), QStringLiteral("rich1"), true);
    });
    add("Panel1Item18", tr("Contrat Entreprise avec Conducteur"), [this] {
        printBlankContract(QStringLiteral("Contrat_soc_vir.fr3"), QStringLiteral("memo6"), false);
    });
    add("Panel1Item17", tr("Contrat Entreprise sans Conducteur"), [this] {
        printBlankContract(QStringLiteral("Contrat_soc_vir.fr3"), QStringLiteral("Rich1"), true);
    });
    add("Panel1Item19", tr("Restaurer les données"), [this] {
        hideForCommand();
        m_host->removeActiveWindow();
        RestoreWindow w(m_base, RestoreWindow::defaultFolder(m_path), QString(), this);
        w.exec();
    });
    add("Panel1Item5", tr("Langue D'interface"), [this] { openLanguage(); });
    v->addStretch(1);
    m_panel1->hide();
}

void MainWindow::buildBottomStrip()
{
    m_panel5 = new QWidget(this);
    m_panel5->setObjectName(QStringLiteral("Panel5"));
    m_panel5->setAttribute(Qt::WA_StyledBackground);
    auto *h = new QHBoxLayout(m_panel5);
    h->setContentsMargins(4, 2, 4, 2);
    auto *menu = new QPushButton(tr("< Démarrer >"), m_panel5);
    menu->setObjectName(QStringLiteral("Menu"));
    menu->setMinimumHeight(30);
    connect(menu, &QPushButton::clicked, this, &MainWindow::toggleTiles);
    h->addWidget(menu);
    auto *bar = new QStatusBar(m_panel5);
    bar->setObjectName(QStringLiteral("dxStatusBar1"));
    bar->setSizeGripEnabled(false);
    auto *caption = new QLabel(tr("Dossier Travail"), bar);
    caption->setObjectName(QStringLiteral("StatusCaption"));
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
    m_label1 = new QLabel(m_panel5);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->hide();
    h->addWidget(m_label1);
}

void MainWindow::setLanguageCode(const QString &code)
{
    m_label1->setText(code);
    reports::setEnvironment(m_path, code);
}

QString MainWindow::languageCode() const
{
    return m_label1->text();
}

void MainWindow::setDataFileName(const QString &fileName)
{
    m_fileName->setText(fileName);
}

QString MainWindow::dataFileName() const
{
    return m_fileName->text();
}

void MainWindow::showHome()
{
    m_panel3->show();
    m_panel5->show();
}

void MainWindow::armTimer()
{
    m_timer1->start();
}

void MainWindow::endProgram()
{
    m_ending = true;
    QCoreApplication::exit(0);
}

void MainWindow::recountAlerts()
{
    // Switched off first: a failing count shows its one error box and the timer stays off.
    m_timer1->stop();
    m_panel16->recount();
    emit alertsRecounted();
}

void MainWindow::toggleTiles()
{
    m_tiles->setVisible(m_tiles->isHidden());
}

void MainWindow::showSideMenu(bool visible)
{
    m_panel1->setVisible(visible);
    m_showOptions->setVisible(!visible);
    m_hideOptions->setVisible(visible);
}

void MainWindow::hideForCommand(bool hideSideMenu)
{
    m_panel5->hide();
    if (hideSideMenu)
        showSideMenu(false);
    m_panel3->hide();
}

void MainWindow::clearr()
{
    m_panel1->setEnabled(true);
    m_base->client->cancel();
}

void MainWindow::openClients()
{
    hideForCommand();
    clearr();
    m_host->setPlacement(widgets::WindowHost::Placement::Fill);
    m_host->addWindow(new parties::ClientWindow(m_base));
}

void MainWindow::openAgency()
{
    hideForCommand();
    parties::AgencyWindow w(m_base, this);
    w.exec();
    showHome();
}

void MainWindow::openDataFolders()
{
    FoldersWindow w(m_base, m_path, FoldersWindow::Purpose::Switch, this);
    w.exec();
    if (w.quitRequested())
        endProgram();
}

void MainWindow::openLanguage()
{
    hideForCommand();
    LanguageWindow w(m_path, this);
    w.exec();
    if (!m_ending) {
        showHome();
        armTimer();
    }
}

void MainWindow::printBlankContract(const QString &templateName, const QString &element, bool rich)
{
    const auto kind = rich ? reports::ElementKind::RichText : reports::ElementKind::Picture;
    widgets::printDocument(this, templateName, reports::Variant::hideElement(element, kind));
}

bool MainWindow::startUp()
{
    // The language is read as the window is shown; its texts are then rebuilt in it.
    const LanguageFile language = readLanguageFile(m_path);
    if (!language.ok) {
        ui::Prompts::error(this, language.error);
        return false;
    }
    if (applyLanguage(m_path, language.code))
        buildUi();
    setLanguageCode(language.code);

    Splash splash(this);
    splash.exec();

    FoldersWindow chooser(m_base, m_path, FoldersWindow::Purpose::StartUp, this);
    chooser.exec();
    return m_base->isOpen() && !chooser.quitRequested();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Whichever way the archiving window is left, the program ends.
    if (!m_ending && m_base->isOpen()) {
        ArchiveWindow archiving(m_base, m_path, this);
        archiving.exec();
    }
    event->accept();
    QCoreApplication::exit(0);
}

} // namespace app
