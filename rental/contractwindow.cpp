/*
 * Builds the contract window for one side's work row, binds each "ed_<column>" box to that row
 * through a Form, and routes Enter and double click through EnterMoves instead of a straight
 * chain. When the work row reports a changed field, follow either refreshes the read-only driver
 * boxes through showDriver or recomputes days and total through followWorkRow, with m_following
 * blocking re-entry. store asks the user, shows condition warnings, calls saveContract, then locks
 * the editing groups and enables the print menu; print only works once the number is among the
 * side's stored contracts. quit and closeEvent go through mayLeave before leave, which cancels the
 * pending edit and removes the window from its host. The free functions at the end place the
 * window in the shell's window area, or bring back an unsaved window of the same side.
 */
#include "contractwindow.h"

#include "contractstore.h"
#include "moneydialogs.h"

#include "data/base.h"
#include "parties/driverwindow.h"
#include "ui/prompts.h"
#include "widgets/binding.h"
#include "widgets/editors.h"
#include "widgets/form.h"
#include "widgets/shell.h"
#include "widgets/windowhost.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace rental {

namespace {

// The Enter moves of the contract window: not one line, so a map from field to field.
class EnterMoves : public QObject
{
public:
    EnterMoves(QObject *parent)
        : QObject(parent)
    {}
    // A null end is ignored, so a missing editor simply has no move. Adding the same `from` again
    // replaces its target, since QHash::insert overwrites.
    void add(QWidget *from, QWidget *to)
    {
        if (!from || !to)
            return;
        m_moves.insert(from, to);
        from->installEventFilter(this);
    }
    // A double click in `from` moves as Enter does.
    void addDoubleClick(QWidget *from, QWidget *to)
    {
        m_doubleClicks.insert(from, to);
        from->installEventFilter(this);
    }

protected:
    // Double clicks are checked first: a mapped one moves focus and is swallowed, and any other
    // passes on. Of key presses, only Return and Enter on a mapped widget are handled.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (QWidget *to = m_doubleClicks.value(static_cast<QWidget *>(watched))) {
                to->setFocus(Qt::MouseFocusReason);
                return true;
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The targets are held by QPointer, so a target widget that has been deleted reads as null
        // here and the key passes on untouched.
        QWidget *to = m_moves.value(static_cast<QWidget *>(watched));
        if (!to)
            return false;
        // The box being left writes its value first, as leaving it with the mouse would.
        if (widgets::FieldBinding *b = widgets::FieldBinding::of(static_cast<QWidget *>(watched)))
            if (!b->commit())
                return true;
        // This is reached only when there is no binding or its commit succeeded. A refused commit
        // returned true above, so Enter is eaten and focus stays in the box.
        to->setFocus(Qt::TabFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(to))
            line->selectAll();
        // Returning true keeps the source widget from also handling the Enter it just used to
        // move.
        return true;
    }

private:
    // Keys are raw source pointers and are only looked up. QPointer values keep a destroyed target
    // from being focused.
    QHash<QWidget *, QPointer<QWidget>> m_moves;
    QHash<QWidget *, QPointer<QWidget>> m_doubleClicks;
};

// NoFocus keeps these display boxes out of Tab order and click focus. The caller's name decides
// whether the Form binds them: "ed_" names are bound, others are not.
QLineEdit *readOnlyBox(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

ContractWindow::ContractWindow(data::Base *base, Side side, const QString &number, bool changing,
                               QWidget *parent)
    : QWidget(parent)
    , m_base(base)
    , m_side(side)
    , m_number(number)
    , m_changing(changing)
    , m_today(QDate::currentDate())
    , m_work(workOf(base, side))
{
    const bool priv = side == Side::Private;
    const SideNames &names = sideNames(side);
    // raiseOpenContract finds an open window of a side by this object name, so the two names must
    // stay distinct per side.
    setObjectName(priv ? QStringLiteral("TForm5") : QStringLiteral("TForm10"));
    const QString caption = priv ? tr("Contrat partéculier") : tr("Contrat Entreprise");
    setWindowTitle(caption);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ContractPanel"));
    // Each builder names its box "ed_" + column. editor() and the Form binding both find boxes by
    // that prefix.
    auto edit = [panel](const QString &column) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(QStringLiteral("ed_") + column);
        return e;
    };
    auto number_ = [panel](const QString &column) {
        auto *e = new widgets::NumberEdit(panel);
        e->setObjectName(QStringLiteral("ed_") + column);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    auto date = [panel](const QString &column) {
        auto *e = new widgets::NullableDateEdit(panel);
        e->setObjectName(QStringLiteral("ed_") + column);
        return e;
    };
    auto shown = [panel](const QString &column) {
        return readOnlyBox(panel, QStringLiteral("ed_") + column);
    };
    // Each logical column c uses two grid columns: the label goes in 2c and the widget in 2c+1.
    // For example, c = 2 puts "N° contrat" in grid column 4 and the number box in column 5.
    auto row = [](QGridLayout *g, int r, int c, const QString &text, QWidget *w) {
        // The label takes the widget's parent, so it lands in the same group box. The buddy lets
        // the label's mnemonic focus the widget.
        auto *l = new QLabel(text, w->parentWidget());
        l->setBuddy(w);
        g->addWidget(l, r, c * 2);
        g->addWidget(w, r, c * 2 + 1);
    };

    // Header: customer, vehicle, number and date. (Adding a box to a group's layout moves it
    // into the group.)
    auto *header = new QGroupBox(panel);
    header->setObjectName(QStringLiteral("Header"));
    auto *hg = new QGridLayout(header);
    // Without the "ed_" prefix this box is not bound to the work row: it only shows the number
    // passed in.
    m_numberBox = readOnlyBox(header, QStringLiteral("N_contrat"));
    m_numberBox->setText(number);
    auto *datCon = date(QStringLiteral("dat_con"));
    datCon->setTodayButton(true);
    // Private contracts show three customer rows. Company contracts show two, which leaves row 2
    // of the first column empty.
    if (priv) {
        row(hg, 0, 0, tr("N° client"), shown(QStringLiteral("cod_cli")));
        row(hg, 1, 0, tr("Nom client"), shown(QStringLiteral("nom")));
        row(hg, 2, 0, tr("Prénom client"), shown(QStringLiteral("prenom")));
    } else {
        row(hg, 0, 0, tr("N° entreprise"), shown(QStringLiteral("cod_soc")));
        row(hg, 1, 0, tr("entreprise"), shown(QStringLiteral("nom_soc")));
    }
    row(hg, 0, 1, tr("Immatricule"), shown(QStringLiteral("mate")));
    row(hg, 1, 1, tr("Marque"), shown(QStringLiteral("mode")));
    row(hg, 0, 2, priv ? tr("N° contrat") : tr("N° de contrat"), m_numberBox);
    row(hg, 1, 2, priv ? tr("Date contrat") : tr("Date Contrat"), datCon);

    m_departure = new QGroupBox(tr("Départ"), panel);
    m_departure->setObjectName(QStringLiteral("Depart"));
    auto *dg = new QGridLayout(m_departure);
    QWidget *jouDeb = date(QStringLiteral("jou_deb"));
    QWidget *lieDeb = edit(QStringLiteral("lie_deb"));
    // The days column name differs by side, as do the total and observation columns, so they come
    // from sideNames.
    QWidget *days = number_(names.workDays);
    QWidget *heuDeb = edit(QStringLiteral("heu_deb"));
    row(dg, 0, 0, tr("Date départ"), jouDeb);
    row(dg, 1, 0, priv ? tr("Lieu de départ") : tr("Lieu départ"), lieDeb);
    row(dg, 2, 0, tr("Nbr de  Joure"), days);
    row(dg, 3, 0, tr("Heure départ"), heuDeb);

    m_arrival = new QGroupBox(priv ? tr("Arrivier") : tr("Retour"), panel);
    m_arrival->setObjectName(QStringLiteral("Arrivier"));
    auto *ag = new QGridLayout(m_arrival);
    QWidget *jouFin = date(QStringLiteral("jou_fin"));
    QWidget *lieFin = edit(QStringLiteral("lie_fin"));
    QWidget *heuFin = edit(QStringLiteral("heu_fin"));
    row(ag, 0, 0, tr("Date retour"), jouFin);
    row(ag, 1, 0, tr("Déstination"), lieFin);
    row(ag, 2, 0, priv ? tr("Heure retour") : tr("Heure retour "), heuFin);
    // The stretch row under the three arrival rows keeps them at the top while the departure group
    // beside them has four rows.
    ag->setRowStretch(3, 1);

    m_amounts = new QGroupBox(priv ? tr("Montant ") : tr("Montant"), panel);
    m_amounts->setObjectName(QStringLiteral("Montant"));
    auto *mg = new QGridLayout(m_amounts);
    QWidget *monLoc = number_(QStringLiteral("mon_loc"));
    QWidget *keloDem = number_(QStringLiteral("kelo_dem"));
    auto *total = shown(names.workTotal);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The total is disabled and read-only. Its value is written into the work row by followWorkRow
    // and shown through the binding.
    total->setEnabled(false);
    row(mg, 0, 0, tr("Montant de location"), monLoc);
    row(mg, 1, 0, tr("Kilométrage demarage"), keloDem);
    row(mg, 2, 0, tr("Montant Total"), total);
    m_photo = new widgets::PictureBox(m_amounts);
    m_photo->setObjectName(QStringLiteral("PHOTO"));
    m_photo->setFixedSize(150, 100);
    // The photo spans rows 0 to 2 in grid column 2, beside the three amount rows.
    mg->addWidget(m_photo, 0, 2, 3, 1);

    m_observationButton = new QPushButton(tr("Observation sur vehicule"), panel);
    m_observationButton->setObjectName(QStringLiteral("Observation"));
    m_observationBox = new QGroupBox(tr("Observation"), panel);
    m_observationBox->setObjectName(QStringLiteral("ObservationBox"));
    m_observation = new QPlainTextEdit(m_observationBox);
    m_observation->setObjectName(QStringLiteral("ed_") + names.workObservation);
    // With this set, Tab leaves the observation text instead of inserting a tab character.
    m_observation->setTabChangesFocus(true);
    (new QVBoxLayout(m_observationBox))->addWidget(m_observation);
    m_observationBox->setVisible(false);

    m_driverBox = new QGroupBox(tr("Chauffeur"), panel);
    m_driverBox->setObjectName(QStringLiteral("ChauffeurBox"));
    auto *cg = new QGridLayout(m_driverBox);
    m_driverCode = new widgets::LookupCombo(m_driverBox);
    m_driverCode->setObjectName(QStringLiteral("ed_cod_che"));
    m_driverCode->setSource(base->Chauffeur, QStringLiteral("cod_che"), QStringLiteral("nom_che"));
    // Driver codes in ascending order, whatever the order of the file.
    auto *sorted = new QSortFilterProxyModel(m_driverCode);
    QAbstractItemModel *codes = m_driverCode->model();
    codes->setParent(sorted); // a combo box deletes the model it owns when given another
    sorted->setSourceModel(codes);
    // The proxy is sorted on its column 0 and keeps that order as the source model changes.
    sorted->sort(0);
    m_driverCode->setModel(sorted);
    row(cg, 0, 0, priv ? tr("N° chaufeur") : tr("N° Chauffeur"), m_driverCode);
    m_newDriverButton = new QPushButton(priv ? tr("Nouveau") : tr("Nouveau "), m_driverBox);
    m_newDriverButton->setObjectName(QStringLiteral("Nouveau"));
    cg->addWidget(m_newDriverButton, 0, 2);
    // A driver picked by mistake can be taken off the contract again.
    auto *noDriver = new QPushButton(tr("Sans chauffeur"), m_driverBox);
    noDriver->setObjectName(QStringLiteral("SansChauffeur"));
    cg->addWidget(noDriver, 0, 3);
    // The row is put into edit mode first if needed, then cod_che is set to a null value.
    // showDriver treats an empty code as no driver and blanks every detail box.
    connect(noDriver, &QPushButton::clicked, this, [this] {
        if (!m_work->isEditing())
            m_work->edit();
        m_work->setValue(QStringLiteral("cod_che"), QVariant());
    });
    // The first element of each pair is a Chauffeur column. Each box is named "che_" + column, and
    // showDriver strips those four characters to read the column back.
    const QList<QPair<const char *, QString>> details{
        {"nom_che", tr("Nom")},
        {"pre_che", tr("Prénom")},
        {"dat_che", tr("Date de naissance")},
        {"adr", tr("Adresse")},
        {"num_per_che", tr("N° permis")},
        {"dat_per_che", tr("Date de permis")},
        {"dai_per_che", tr("Délivré par")},
        {"tel_che", tr("Téléphone")},
    };
    for (int i = 0; i < details.size(); ++i) {
        QLineEdit *e =
            readOnlyBox(m_driverBox, QStringLiteral("che_") + QLatin1String(details.at(i).first));
        m_driverDetails << e;
        // The details are laid out two per row below the combo's row. For example, i = 0 goes to
        // row 1, column 0; i = 5 goes to row 3, column 1; i = 7 goes to row 4, column 1.
        row(cg, 1 + i / 2, i % 2, details.at(i).second, e);
    }
    m_driverBox->setVisible(false);

    // Top bar.
    m_printButton = new QToolButton(this);
    m_printButton->setObjectName(QStringLiteral("Contrat"));
    m_printButton->setText(tr("Contrat"));
    m_printButton->setPopupMode(QToolButton::InstantPopup);
    m_printButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The minimum width is the caption's width plus a fixed margin, so InstantPopup's menu
    // indicator does not crowd the text.
    m_printButton->setMinimumWidth(
        m_printButton->fontMetrics().horizontalAdvance(m_printButton->text()) + 36);
    auto *menu = new QMenu(m_printButton);
    m_printWithout = menu->addAction(tr("Contrat sans Chauffeur"));
    m_printWithout->setObjectName(QStringLiteral("ContratSansChauffeur"));
    m_printWith = menu->addAction(tr("Contrat avec Chauffeur"));
    m_printWith->setObjectName(QStringLiteral("ContratAvecChauffeur"));
    m_printButton->setMenu(menu);
    // Printing stays disabled until store succeeds.
    m_printButton->setEnabled(false);
    m_saveButton = new QPushButton(tr("Enregistrer"), this);
    m_saveButton->setObjectName(QStringLiteral("Enregistrer"));
    m_driverButton = new QPushButton(tr("Chauffeur"), this);
    m_driverButton->setObjectName(QStringLiteral("Chauffeur"));
    m_quitButton = new QPushButton(tr("Quitter"), this);
    m_quitButton->setObjectName(QStringLiteral("Quitter"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_printButton);
    bar->addWidget(m_saveButton);
    bar->addWidget(m_driverButton);
    bar->addStretch(1);
    bar->addWidget(m_quitButton);

    QLabel *title = headingLabel(caption, this, 1.4);
    title->setObjectName(QStringLiteral("TitleLabel"));

    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(header, 0, 0, 1, 3);
    grid->addWidget(m_departure, 1, 0);
    grid->addWidget(m_arrival, 1, 1);
    grid->addWidget(m_amounts, 1, 2);
    grid->addWidget(m_observationButton, 2, 0, Qt::AlignLeft);
    grid->addWidget(m_observationBox, 3, 0, 1, 3);
    grid->addWidget(m_driverBox, 4, 0, 1, 3);
    // The empty row 5 takes any extra height, so the groups stay packed at the top when the driver
    // or observation box is hidden.
    grid->setRowStretch(5, 1);

    auto *v = new QVBoxLayout(this);
    v->addLayout(bar);
    v->addWidget(title);
    v->addWidget(panel, 1);
    m_moneyPanel = new MoneyPanel(base, side, true, this);
    // Only a stored contract being changed gives the money panel a number now. A new contract
    // passes an empty one until store supplies it.
    m_moneyPanel->setContract(changing ? number : QString());
    v->addWidget(m_moneyPanel);

    // Bind every ed_<field> box to the work row.
    m_form = new widgets::Form(priv ? base->CONTRAT_cli_tmp1 : base->contrat_soc_tmp1, panel);
    m_form->bindUi();
    // The chain is empty because all Enter movement in this window comes from the EnterMoves map
    // below.
    m_form->setEnterChain({});
    auto *moves = new EnterMoves(this);
    // From the contract date, Enter goes to the departure time on a private contract and to the
    // departure place on a company one.
    moves->add(datCon, priv ? heuDeb : lieDeb);
    moves->add(jouDeb, heuDeb);
    moves->add(lieDeb, heuDeb);
    moves->add(heuDeb, lieFin);
    moves->add(lieFin, heuFin);
    moves->add(jouFin, heuFin);
    moves->add(heuFin, monLoc);
    if (priv) {
        moves->add(monLoc, keloDem);
        // Only the private window gets the double click from the contract date to the departure
        // place.
        moves->addDoubleClick(datCon, lieDeb);
    }
    // The dates are the opener's, except when a stored contract is changed.
    jouDeb->setEnabled(changing);
    jouFin->setEnabled(changing);

    // The connection is made before the opener's defaults are written below, so those writes also
    // pass through follow.
    connect(m_work, &data::DataSet::fieldChanged, this, &ContractWindow::follow);
    connect(m_saveButton, &QPushButton::clicked, this, &ContractWindow::save);
    connect(m_quitButton, &QPushButton::clicked, this, &ContractWindow::quit);
    connect(m_driverButton, &QPushButton::clicked, this, &ContractWindow::toggleDriverBox);
    connect(m_observationButton, &QPushButton::clicked, this, &ContractWindow::toggleObservation);
    connect(m_newDriverButton, &QPushButton::clicked, this, &ContractWindow::newDriver);
    connect(m_printWithout, &QAction::triggered, this, [this] { print(false); });
    connect(m_printWith, &QAction::triggered, this, [this] { print(true); });

    // What the opener left in the work row.
    const QVariantMap vehicle =
        storedRow(base->vehicule, QStringLiteral("mate"), m_work->value(QStringLiteral("mate")));
    // The photo comes from the vehicle row matching the work row's mate. With no match, the bytes
    // are empty.
    m_photo->setBytes(vehicle.value(QStringLiteral("PHOTO")).toByteArray());
    // Only a new contract gets defaults. The departure place is the first Agence row's WILAYA, or
    // empty when Agence has no rows. Both times get the current hh:mm, for example 14:05.
    if (!changing) {
        if (!m_work->isEditing())
            m_work->edit();
        const QString wilaya = base->Agence->isEmpty()
                                   ? QString()
                                   : base->Agence->valueAt(0, QStringLiteral("WILAYA")).toString();
        const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm"));
        m_work->setValue(QStringLiteral("lie_deb"), wilaya);
        m_work->setValue(QStringLiteral("heu_deb"), now);
        m_work->setValue(QStringLiteral("heu_fin"), now);
    }
    // The days follow the dates (in both modes), and the total the days.
    followWorkRow(m_work, m_side, QStringLiteral("jou_fin"));
    // When an existing contract is being changed, the row may already name a driver, so the detail
    // boxes are filled now.
    showDriver();
}

// findChild searches the whole subtree and returns null when no widget has that name.
QWidget *ContractWindow::editor(const QString &column) const
{
    return findChild<QWidget *>(QStringLiteral("ed_") + column);
}

// This runs only on the first show. The zero-delay timer sets focus after the pending show and
// layout events, so the contract date box actually gets it.
void ContractWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    QTimer::singleShot(0, this, [this] {
        if (QWidget *w = editor(QStringLiteral("dat_con")))
            w->setFocus(Qt::OtherFocusReason);
    });
}

void ContractWindow::follow(int field)
{
    // m_following stops the fieldChanged signals raised while followWorkRow writes days or total
    // from re-entering here. Out-of-range field indexes are ignored.
    if (m_following || field < 0 || field >= m_work->fieldCount())
        return;
    const QString name = m_work->field(field).name;
    // A driver code change only refreshes the detail boxes; it never triggers a recomputation.
    if (name.compare(QLatin1String("cod_che"), Qt::CaseInsensitive) == 0) {
        showDriver();
        return;
    }
    const SideNames &names = sideNames(m_side);
    // Only the two dates, the days and the daily amount drive a recomputation. Any other field,
    // including the total, leaves the row as it is.
    const bool drives = name == QLatin1String("jou_deb") || name == QLatin1String("jou_fin") ||
                        name.compare(names.workDays, Qt::CaseInsensitive) == 0 ||
                        name == QLatin1String("mon_loc");
    if (!drives)
        return;
    m_following = true;
    followWorkRow(m_work, m_side, name);
    m_following = false;
}

// An empty or missing code gives an empty map, which clears every box. Otherwise each box
// "che_<column>" reads <column> from the stored driver, for example "che_tel_che" reads "tel_che".
void ContractWindow::showDriver()
{
    const QVariant code = m_work->value(QStringLiteral("cod_che"));
    const QVariantMap driver = code.toString().isEmpty()
                                   ? QVariantMap()
                                   : storedRow(m_base->Chauffeur, QStringLiteral("cod_che"), code);
    for (QLineEdit *e : std::as_const(m_driverDetails))
        e->setText(driver.value(e->objectName().mid(4)).toString());
}

// A box shown or hidden changes the size the window needs: centred again in the window area.
void ContractWindow::fitInArea()
{
    // The layout is activated first so that sizeHint already accounts for the box just shown or
    // hidden.
    layout()->activate();
    QWidget *area = parentWidget();
    // A window without a parent area, or a top-level window, just takes its own preferred size.
    if (!area || isWindow()) {
        adjustSize();
        return;
    }
    // The size is clamped to the area, then centred. For example, an 800x900 hint in a 1000x700
    // area gives 800x700 placed at (100, 0).
    const QSize s = sizeHint().expandedTo(minimumSizeHint()).boundedTo(area->size());
    setGeometry(
        QRect(QPoint((area->width() - s.width()) / 2, (area->height() - s.height()) / 2), s));
}

void ContractWindow::toggleDriverBox()
{
    // The driver code combo gets focus only when the box has just been opened.
    m_driverBox->setVisible(!m_driverBox->isVisible());
    fitInArea();
    if (m_driverBox->isVisible())
        m_driverCode->setFocus(Qt::OtherFocusReason);
}

void ContractWindow::toggleObservation()
{
    // Hiding the box keeps what was typed: it is only out of the way.
    const bool show = m_observationBox->isHidden();
    // isHidden tests the box's own flag, so the toggle works even while the window itself is not
    // visible.
    m_observationBox->setVisible(show);
    fitInArea();
    if (show)
        m_observation->setFocus(Qt::OtherFocusReason);
}

// The driver window has no parent, is deleted on close, and blocks the whole application while it
// is open.
void ContractWindow::newDriver()
{
    auto *drivers = new parties::DriverWindow(m_base);
    drivers->setAttribute(Qt::WA_DeleteOnClose);
    drivers->setWindowModality(Qt::ApplicationModal);
    drivers->resize(900, 560);
    drivers->show();
}

// This is the user's save, which asks first. saveOpenEntry calls store(false) to save without
// asking.
bool ContractWindow::save()
{
    return store(true);
}

bool ContractWindow::store(bool ask)
{
    // Saving happens only once per window. If the Form cannot commit a pending edit, nothing is
    // saved.
    if (m_saved || !m_form->commitPending())
        return false;
    const QString question = m_side == Side::Private ? tr("Voulez vous enregsitre des données ")
                                                     : tr("Voules vous enregistre des données");
    // Declining sends focus back to the departure place, and the contract stays editable.
    if (ask && !ui::Prompts::current().ask(this, QString(), question, ui::Prompts::Buttons::YesNo,
                                           ui::Prompts::Icon::Question)) {
        if (QWidget *w = editor(QStringLiteral("lie_deb")))
            w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Condition warnings are only shown. They do not stop the save.
    const QString warning =
        conditionMessage(conditionWarnings(conditionFacts(m_base, m_side), m_today));
    if (!warning.isEmpty())
        ui::Prompts::current().message(this, QString(), warning, ui::Prompts::Icon::Warning);
    QString error;
    // On failure the error is shown and the window stays editable, so the user can correct the
    // entry and save again.
    if (!saveContract(m_base, m_side, m_number, m_changing, &error)) {
        ui::Prompts::error(this, error);
        return false;
    }
    m_saved = true;
    m_moneyPanel->setContract(m_number);
    // Once stored, every editing group and button is disabled. The contract date editor is looked
    // up by name and may be null, hence the check.
    for (QWidget *w : {static_cast<QWidget *>(m_departure), static_cast<QWidget *>(m_arrival),
                       static_cast<QWidget *>(m_amounts), static_cast<QWidget *>(m_saveButton),
                       static_cast<QWidget *>(m_driverButton), static_cast<QWidget *>(m_driverBox),
                       static_cast<QWidget *>(m_observationButton),
                       static_cast<QWidget *>(m_observationBox), editor(QStringLiteral("dat_con"))})
        if (w)
            w->setEnabled(false);
    m_printButton->setEnabled(true);
    m_printButton->setFocus(Qt::OtherFocusReason);
    return true;
}

// The check is against the side's stored contracts, not m_saved, so a stored contract being
// changed can be printed before it is saved again.
bool ContractWindow::print(bool withDriver)
{
    if (!isStoredNumber(contractsOf(m_base, m_side), m_number)) {
        ui::Prompts::current().message(this, QString(),
                                       tr("Vous devez réserver contrat avant d'imprimer"),
                                       ui::Prompts::Icon::Warning);
        return false;
    }
    printStoredContract(m_base, m_side, m_number, withDriver, this);
    return true;
}

// mayLeave decides whether an unsaved entry may be abandoned. When it refuses, the window stays
// open.
void ContractWindow::quit()
{
    if (widgets::mayLeave(this))
        leave();
}

void ContractWindow::closeEvent(QCloseEvent *event)
{
    // m_left is already true when leave itself calls close(), so the user is not asked a second
    // time.
    if (!m_left && !widgets::mayLeave(this)) {
        event->ignore();
        return;
    }
    leave();
    QWidget::closeEvent(event);
}

// There is an open entry only while the window is neither saved nor left and the work row is still
// in edit mode.
bool ContractWindow::hasOpenEntry() const
{
    return !m_saved && !m_left && m_work->isEditing();
}

// This only cancels the edit. It does not mark the window as left.
void ContractWindow::dropOpenEntry()
{
    if (m_work->isEditing())
        m_work->cancel();
}

QString ContractWindow::openEntryName() const
{
    return tr("contrat %1").arg(m_number);
}

// m_left is set before cancel and close(), so the closeEvent reached through close() skips
// mayLeave, and any nested call returns at once.
void ContractWindow::leave()
{
    if (m_left)
        return;
    m_left = true;
    // Closing without saving writes nothing: the work row is only the window's.
    if (m_work->isEditing())
        m_work->cancel();
    // After the window goes, the shell's timer is armed and the home view is shown. Then the
    // window is either removed from its host or closed on its own.
    widgets::shellArmTimer();
    widgets::shellShowHome();
    if (widgets::WindowHost *host = widgets::WindowHost::hostOf(this))
        host->removeWindow(this);
    else if (isWindow())
        close();
}

// The font keeps the label's own family and is scaled from its current point size, for example 10
// pt × 1.4 gives 14 pt.
QLabel *headingLabel(const QString &text, QWidget *parent, double scale)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * scale);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A saved contract window does not block a new one: it returns false so the caller can open
// another.
bool raiseOpenContract(Side side)
{
    widgets::Shell *shell = widgets::Shell::current();
    widgets::WindowHost *host = shell ? shell->host() : nullptr;
    QWidget *open = host ? host->findWindow(side == Side::Private ? QStringLiteral("TForm5")
                                                                  : QStringLiteral("TForm10"))
                         : nullptr;
    auto *contract = qobject_cast<ContractWindow *>(open);
    if (!contract || contract->isSaved())
        return false;
    host->raiseWindow(contract);
    return true;
}

// The Centre placement applies only to this window. The host is put back to Fill afterwards for
// windows added later.
void showContractWindow(ContractWindow *window)
{
    widgets::Shell *shell = widgets::Shell::current();
    widgets::WindowHost *host = shell ? shell->host() : nullptr;
    if (!host) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    host->setPlacement(widgets::WindowHost::Placement::Centre);
    host->addWindow(window);
    host->setPlacement(widgets::WindowHost::Placement::Fill);
}

} // namespace rental
