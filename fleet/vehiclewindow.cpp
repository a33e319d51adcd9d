/*
 * Implements the vehicle file window, an entry window on base->vehicule1 with a list, a
 * registration box above the panel, and a panel of fields with a photo. An entry passes through
 * steps. In Registration only the registration box is usable and Enter confirms it. In Details the
 * row is edited, and then saved through fleet::saveVehicle or dropped. m_step and the data set's
 * editing state together decide which controls are enabled, and the stateChanged handler sends
 * Details back to Browse whenever editing ends. "Nouveau" and "Modifier" start an entry;
 * "Enregistrer", "Annuler" and closing end it. The photo and next-mileage buttons act only in
 * Details.
 */
#include "vehiclewindow.h"

#include "alerts.h"
#include "vehiclefile.h"
#include "vehiclelist.h"

#include "ui/prompts.h"
#include "widgets/binding.h"
#include "widgets/editors.h"
#include "widgets/shell.h"
#include "widgets/shortcuts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QVBoxLayout>

namespace fleet {

using widgets::Editor;
using widgets::Field;
using widgets::GridColumn;

namespace {

// The photo box takes the picture the vehicle row holds, and hands a picked one to the row.
class PhotoAdapter : public widgets::EditorAdapter
{
public:
    // An empty photo reads as a null value, so a row without a picture receives null rather than
    // empty bytes.
    QVariant value(const QWidget *editor) const override
    {
        const QByteArray b = static_cast<const PhotoView *>(editor)->bytes();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    void setValue(QWidget *editor, const QVariant &value) const override
    {
        auto *photo = static_cast<PhotoView *>(editor);
        // Compares first, so writing the same bytes back does not reload and repaint the picture.
        if (photo->bytes() != value.toByteArray())
            photo->setBytes(value.toByteArray());
    }
    void watch(QWidget *editor, QObject *context, std::function<void()> changed,
               std::function<void()>) const override
    {
        // Only picked reports a change, so showing a row's photo through setValue never marks the
        // row as changed; the second callback is not used.
        QObject::connect(static_cast<PhotoView *>(editor), &PhotoView::picked, context, changed);
    }
};

// A tick box the user may change in the list; the change goes through `toggle`.
class EditableTickDelegate : public TickDelegate
{
public:
    EditableTickDelegate(std::function<void(const QModelIndex &)> toggle, QObject *parent)
        : TickDelegate(parent)
        , m_toggle(std::move(toggle))
    {}
    // A left-button release inside the indicator grown by 2 pixels on each side, or a Space press,
    // calls the toggle and consumes the event. Any other event returns false and is not handled
    // here.
    bool editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // Only a click on the box itself changes it: a click beside it just picks the row.
        bool click = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            QStyle *style = option.widget ? option.widget->style() : QApplication::style();
            QStyleOptionButton box;
            QRect indicator =
                style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
            // The indicator is centred on the cell as TickDelegate paints it, so the hit area
            // matches the box that is drawn.
            indicator.moveCenter(option.rect.center());
            click = mouse->button() == Qt::LeftButton &&
                    indicator.adjusted(-2, -2, 2, 2).contains(mouse->position().toPoint());
        }
        const bool key = event->type() == QEvent::KeyPress &&
                         static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        if (!click && !key)
            return false;
        // The model is never written here; the toggle callback does the writing.
        m_toggle(index);
        return true;
    }

private:
    std::function<void(const QModelIndex &)> m_toggle;
};

bool isBlank(const QVariant &v)
{
    // Null, or a string of blanks, is blank; a value of any other type, such as a date, never is.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

} // namespace

VehicleWindow::VehicleWindow(data::Base *base, QWidget *parent)
    : EntryWindow(base->vehicule1, parent)
    , m_base(base)
    , m_mate(new QLineEdit(this))
    , m_modeLabel(new QLabel(this))
{
    // Registers the photo adapter once per process, the first time a vehicle window is built, so
    // the photo box can be bound to a column.
    static const bool registered = [] {
        widgets::registerEditorAdapter(PhotoView::staticMetaObject,
                                       std::make_shared<PhotoAdapter>());
        return true;
    }();
    Q_UNUSED(registered);
    if (parent)
        setWindowFlag(Qt::Window); // opened modally from the main window, in a window of its own
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(tr("Véhicules"));
    setTitle(QStringLiteral("TitleLabel"), tr("Véhicules"));
    resize(1300, 740);
    // Keeps the 1300 by 740 size within the screen's available area less 20 by 40 pixels. For
    // example, a 1280 by 720 area gives 1260 by 680.
    if (QScreen *screen = parent ? parent->screen() : this->screen())
        resize(size().boundedTo(screen->availableGeometry().size() - QSize(20, 40)));

    buildList();

    auto *mateRow = new QWidget(this);
    auto *h = new QHBoxLayout(mateRow);
    h->setContentsMargins(0, 0, 0, 6);
    auto *label = new QLabel(tr("Immatricule"), mateRow);
    label->setBuddy(m_mate);
    m_mate->setObjectName(QStringLiteral("ed_mate"));
    // The box takes no more characters than the size of the data set's mate column.
    m_mate->setMaxLength(dataSet()->field(dataSet()->fieldIndex(QStringLiteral("mate"))).size);
    m_mate->setMaximumWidth(200);
    // The event filter turns Return and Enter in this box into confirmRegistration.
    m_mate->installEventFilter(this);
    h->addWidget(label);
    h->addWidget(m_mate);
    h->addStretch(1);
    addAbovePanel(mateRow);

    buildPanel();

    auto button = [this](const char *name, const QString &text, bool browseOnly) {
        return addButton(QString::fromLatin1(name), text, Place::Left, browseOnly);
    };
    QPushButton *newButton = button("cxButton1", tr("Nouveau"), true);
    connect(newButton, &QPushButton::clicked, this, &VehicleWindow::newVehicle);
    m_saveButton = button("cxButton2", tr("Enregistrer"), false);
    connect(m_saveButton, &QPushButton::clicked, this, &VehicleWindow::saveVehicle);
    m_cancelButton = button("cxButton3", tr("Annuler"), false);
    connect(m_cancelButton, &QPushButton::clicked, this, &VehicleWindow::abandonEntry);
    connect(button("cxButton4", tr("Modifier"), true), &QPushButton::clicked, this,
            &VehicleWindow::changeVehicle);
    QPushButton *remove = button("cxButton5", tr("Supprimer"), true);
    connect(remove, &QPushButton::clicked, this, &VehicleWindow::deleteVehicle);
    widgets::giveShortcut(newButton, QKeySequence::New);
    widgets::giveShortcut(m_saveButton, QKeySequence::Save);
    widgets::giveShortcut(remove, QKeySequence::Delete);
    // "Annuler" gets no shortcut here; only its tooltip names Escape.
    m_cancelButton->setToolTip(widgets::tipWithKey(tr("Annuler"), QKeySequence(Qt::Key_Escape)));
    connect(addButton(QStringLiteral("cxButton6"), tr("Quitter"), Place::Right, false),
            &QPushButton::clicked, this, &VehicleWindow::quit);
    // The mode label sits right after the buttons of the bar.
    m_modeLabel->setObjectName(QStringLiteral("Label1"));
    QFont f = m_modeLabel->font();
    f.setBold(true);
    m_modeLabel->setFont(f);
    // Room for either word from the start, so the bar does not move when the mode changes.
    const QFontMetrics metrics(f);
    // The width is the wider of the two words plus 12 pixels.
    m_modeLabel->setMinimumWidth(qMax(metrics.horizontalAdvance(tr("Nouveau")),
                                      metrics.horizontalAdvance(tr("Modification"))) +
                                 12);
    // The label goes into whichever horizontal layout holds "Supprimer", which is the bar of the
    // left-hand buttons.
    for (QHBoxLayout *bar : layout()->findChildren<QHBoxLayout *>())
        if (bar->indexOf(remove) >= 0)
            bar->addWidget(m_modeLabel);

    // Whoever ends the row's entry (a save, an error rolled back), the controls follow.
    connect(dataSet(), &data::DataSet::stateChanged, this, [this] {
        // Only Details falls back to Browse when editing ends. Registration is left alone, which
        // is why changeVehicle and confirmRegistration set m_step before calling edit() and
        // append().
        if (!dataSet()->isEditing() && m_step == Step::Details)
            setStep(Step::Browse);
        updateControls();
    });
    connect(dataSet(), &data::DataSet::currentChanged, this,
            &VehicleWindow::showRegistrationOfCurrent);
    // A reset may change the current row, so the box is refreshed then too.
    connect(dataSet(), &data::DataSet::reset, this, &VehicleWindow::showRegistrationOfCurrent);
    showRegistrationOfCurrent();
    updateControls();
}

void VehicleWindow::buildList()
{
    // The count footer sits on the label column and reads "Nbre = " followed by the count in the
    // format "00".
    GridColumn count{QStringLiteral("mode"), tr("Libellé véhicule"), GridColumn::Footer::Count};
    count.footerFormat = QStringLiteral("00");
    count.footerPrefix = tr("Nbre = ");
    count.width = 190;
    // The two tick columns are as wide as their captions.
    const QFontMetrics metrics(font());
    GridColumn choice{QStringLiteral("choix"), tr("Choix")};
    // Example: a caption 45 pixels wide gives a width of 65; any caption narrower than 40 pixels
    // gets the 60-pixel minimum.
    choice.width = qMax(60, metrics.horizontalAdvance(choice.caption) + 20);
    GridColumn available{QStringLiteral("despo"), tr("Desponiple")};
    available.width = qMax(60, metrics.horizontalAdvance(available.caption) + 20);
    // The registration is how the agency names a car: first, and always whole.
    GridColumn registration{QStringLiteral("mate"), tr("N° de serie")};
    // Sized for a twelve-character sample registration plus 24 pixels of margin.
    registration.width = metrics.horizontalAdvance(QStringLiteral("00000-000-00")) + 24;
    // The order sets the column indexes: the delegates below count on choix being column 1 and
    // despo column 5.
    setListColumns({registration,
                    choice,
                    count,
                    {QStringLiteral("coul"), tr("Couleur")},
                    {QStringLiteral("type"), tr("Type Vehicule")},
                    available});
    widgets::DataGrid *list = grid();
    list->setObjectName(QStringLiteral("cxGrid1"));
    data::DataSet *ds = dataSet();
    list->setRowColor([ds](int pos) {
        // Rows for which isOut holds on despo are painted orange; the others keep the default
        // colour.
        return isOut(ds->valueAt(pos, QStringLiteral("despo"))) ? QColor(255, 128, 0) : QColor();
    });
    // "Choix" is the one column the user changes in the list; the change is stored at once.
    list->view()->setItemDelegateForColumn(
        1, new EditableTickDelegate(
               [this, list](const QModelIndex &index) {
                   // Maps the view row to a data set position. A row that is not found, an open
                   // entry, or a failed move leaves the tick unchanged.
                   const int pos = list->positionOfRow(index.row());
                   data::DataSet *ds = dataSet();
                   if (pos < 0 || entryOpen() || !ds->moveTo(pos))
                       return;
                   const bool inService = ds->value(QStringLiteral("choix")).toBool();
                   QString error;
                   // Flips choix and posts it at once. On failure the edit is cancelled, so the
                   // row keeps its value, and the error is shown.
                   ds->edit();
                   if (!ds->setValue(QStringLiteral("choix"), !inService, &error) ||
                       !ds->post(&error)) {
                       ds->cancel();
                       ui::Prompts::error(this, error);
                   }
               },
               list));
    // despo is shown as a tick box that cannot be changed.
    list->view()->setItemDelegateForColumn(5, new TickDelegate(list));

    // The navigator under the list: previous page, previous, next, next page.
    auto *column = new QWidget(this);
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    // The grid's place in the window layout goes to a column holding the grid with the navigator
    // under it.
    layout()->replaceWidget(list, column);
    v->addWidget(list, 1);
    auto *nav = new QHBoxLayout;
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto navButton = [&](const char *name, const char *icon, const char *mirrored,
                         const QString &tip, int step) {
        // A right-to-left layout takes the mirrored icon, so the arrows point in the reading
        // direction.
        auto *b = new QPushButton(QIcon::fromTheme(QString::fromLatin1(rtl ? mirrored : icon)),
                                  QString(), column);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, list, step] {
            data::DataSet *ds = dataSet();
            // Navigation does nothing on an empty list or while an entry is open, so the row being
            // edited stays current.
            if (ds->isEmpty() || entryOpen())
                return;
            int move = step;
            // A step of ±2 means one page: the number of rows that fit in the viewport, at least
            // 1. Example: a 300-pixel viewport with 25-pixel rows moves 12 rows.
            if (std::abs(step) > 1) {
                const int rowHeight = qMax(1, list->view()->verticalHeader()->defaultSectionSize());
                const int page = qMax(1, list->view()->viewport()->height() / rowHeight);
                move = step > 0 ? page : -page;
            }
            // qBound keeps the target between the first and last record, so paging near either end
            // stops there.
            ds->moveTo(qBound(0, ds->recNo() + move, ds->recordCount() - 1));
        });
        nav->addWidget(b);
        m_browseButtons << b;
    };
    navButton("NavPriorPage", "go-first", "go-last", tr("Page précédente"), -2);
    navButton("NavPrior", "go-previous", "go-next", tr("Précédent"), -1);
    navButton("NavNext", "go-next", "go-previous", tr("Suivant"), 1);
    navButton("NavNextPage", "go-last", "go-first", tr("Page suivante"), 2);
    nav->addStretch(1);
    v->addLayout(nav);
}

void VehicleWindow::buildPanel()
{
    const QString vehicle = QStringLiteral("GroupBox1");
    const QString chain = QStringLiteral("GroupBox2");
    const QString oil = QStringLiteral("GroupBox3");
    const QString insurance = QStringLiteral("GroupBox4");
    const QString inspection = QStringLiteral("GroupBox5");
    const QString vehicleCaption = tr("Information sur véhicule");
    const QString chainCaption = tr("Chaine");
    const QString oilCaption = tr("Vidange");
    const QString insuranceCaption = tr("Assurance Vehicule");
    const QString inspectionCaption = tr("Scanair Vehicule");
    // The mileages are clicked into, never reached with Tab or Enter.
    auto mileage = [](const char *column) {
        // Number editors left out of both the Enter chain and the Tab order.
        return Field(column).editor(Editor::Number).outOfChain().outOfTabOrder();
    };
    const QString interval = tr("Nbr de kilomètre pour");
    setFields(
        {
            Field("n_sha").caption(tr("N° de serie")).section(vehicle, vehicleCaption),
            Field("type").caption(tr("Type Vehicule")).section(vehicle, vehicleCaption),
            Field("mode").caption(tr("Marque")).section(vehicle, vehicleCaption),
            Field("coul").caption(tr("Couleur")).section(vehicle, vehicleCaption),
            Field("forc").caption(tr("La puissance")).maxLength(2).section(vehicle, vehicleCaption),
            // The fuel is stored as these words, whatever the interface language.
            Field("carb")
                .caption(tr("Energie"))
                .choices({QStringLiteral("Essence"), QStringLiteral("Diesel")},
                         {tr("Essence"), tr("Diesel")})
                .section(vehicle, vehicleCaption),
            Field("nbr_pla")
                .caption(tr("Nbre de places"))
                .maxLength(1)
                .section(vehicle, vehicleCaption),
            // Shown, not typed: the open contracts decide it (fleet::saveVehicle).
            Field("despo")
                .caption(tr("Desponiple"))
                .outOfChain()
                .enabledWhen([](const data::DataSet &) { return false; })
                .section(vehicle, vehicleCaption),
            mileage("c_kelo_ini")
                .caption(tr("kilométrage initial"))
                .section(vehicle, vehicleCaption),
            mileage("c_kelo_act")
                .caption(tr("kilométrage actuel"))
                .section(vehicle, vehicleCaption),
            Field("DA_db_as").caption(tr("Du")).section(insurance, insuranceCaption),
            Field("da_fi_as").caption(tr("à")).section(insurance, insuranceCaption),
            Field("alr_as").caption(tr("Alert")).maxLength(2).section(insurance, insuranceCaption),
            Field("da_db_sa").caption(tr("Du")).section(inspection, inspectionCaption),
            Field("da_fi_sc").caption(tr("à")).section(inspection, inspectionCaption),
            Field("alr_sc")
                .caption(tr("Alert"))
                .maxLength(2)
                .section(inspection, inspectionCaption),
            mileage("c_nbr_kelo")
                .caption(interval + QLatin1Char('\n') + tr(" Changer la chaine"))
                .section(chain, chainCaption)
                .inColumn(1),
            Field("c_pro_kelo")
                .caption(tr("Prochaine kilométrage"))
                .editor(Editor::ReadOnly)
                .section(chain, chainCaption)
                .inColumn(1),
            mileage("ale_che")
                .caption(tr("Alert pour le Changement") + QLatin1Char('\n') + tr("de la Chaine"))
                .section(chain, chainCaption)
                .inColumn(1),
            mileage("z_nbr_kelo")
                .caption(interval + QLatin1Char('\n') + tr("faire le vidange"))
                .section(oil, oilCaption)
                .inColumn(1),
            Field("z_pro_kelo")
                .caption(tr("Prochaine kilométrage"))
                .editor(Editor::ReadOnly)
                .section(oil, oilCaption)
                .inColumn(1),
            mileage("Ale_vid").caption(tr("Alert de Vidange")).section(oil, oilCaption).inColumn(1),
        },
        2);
    // Enter walks these editors in this order. The mileages and despo, which are marked
    // outOfChain, are not in it.
    form()->setEnterChain(
        {QStringLiteral("ed_n_sha"), QStringLiteral("ed_type"), QStringLiteral("ed_mode"),
         QStringLiteral("ed_coul"), QStringLiteral("ed_forc"), QStringLiteral("ed_carb"),
         QStringLiteral("ed_nbr_pla"), QStringLiteral("ed_DA_db_as"), QStringLiteral("ed_da_fi_as"),
         QStringLiteral("ed_alr_as"), QStringLiteral("ed_da_db_sa"), QStringLiteral("ed_da_fi_sc"),
         QStringLiteral("ed_alr_sc")});

    // "Jour" after each day threshold, and the next-mileage button beside each due mileage.
    for (const char *name : {"ed_alr_as", "ed_alr_sc"}) {
        auto *days = new QLabel(tr("Jour"), this);
        // The label sits right after its editor, inside the editor's own box.
        addBeside(fieldEditor(QString::fromLatin1(name)), days);
    }
    // Each due-mileage editor gets a "…" button that opens the next-mileage dialog for its
    // counter.
    auto nextButton = [this](const char *name, const char *display, NextMileageWindow::Counter c) {
        auto *b = new QPushButton(QStringLiteral("…"), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tr("Prochaine kilométrage"));
        b->setAutoDefault(false);
        b->setFixedWidth(32);
        connect(b, &QPushButton::clicked, this, [this, c] { openNextMileage(c); });
        addBeside(fieldEditor(QString::fromLatin1(display)), b);
    };
    nextButton("cxButton7", "ed_c_pro_kelo", NextMileageWindow::Counter::Chain);
    nextButton("cxButton8", "ed_z_pro_kelo", NextMileageWindow::Counter::Oil);

    // The boxes differ in height: the vehicle's own box takes the height of the two mileage
    // boxes beside it, the two document boxes go under them.
    auto *fields = panel()->layout()->itemAt(0)->widget();
    auto *grid = qobject_cast<QGridLayout *>(fields->layout());
    // Each QRect gives column, row, width and height in box units, and each box unit is two grid
    // columns wide. Example: vehicle {0,0,1,2} goes to row 0, column 0, two rows high and two
    // columns wide, while chain {1,0,1,1} goes to row 0, column 2.
    const QList<QPair<QString, QRect>> places = {{vehicle, {0, 0, 1, 2}},
                                                 {chain, {1, 0, 1, 1}},
                                                 {oil, {1, 1, 1, 1}},
                                                 {insurance, {0, 2, 1, 1}},
                                                 {inspection, {1, 2, 1, 1}}};
    for (const auto &place : places) {
        // Each box is found by its object name among the direct children of the fields widget, and
        // is moved by removing it and adding it again.
        auto *box = fields->findChild<QWidget *>(place.first, Qt::FindDirectChildrenOnly);
        grid->removeWidget(box);
        const QRect r = place.second;
        grid->addWidget(box, r.y(), r.x() * 2, r.height(), r.width() * 2);
    }
    // Only row 3, below the boxes, stretches, so extra height goes under them rather than into
    // them.
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowStretch(r, 0);
    grid->setRowStretch(3, 1);

    // The photo on the right of the fields, its button under it.
    auto *row = new QWidget(panel());
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // The fields widget's place in the panel goes to a row holding it and the photo column, at 3
    // to 1 in width.
    panel()->layout()->replaceWidget(fields, row);
    h->addWidget(fields, 3);
    auto *photoColumn = new QVBoxLayout;
    m_photo = new PhotoView(row);
    m_photo->setObjectName(QStringLiteral("ed_PHOTO"));
    m_photo->setMinimumSize(220, 170);
    m_photo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Ties the photo box to the PHOTO column of vehicule1, through the adapter registered in the
    // constructor.
    widgets::FieldBinding::bind(m_photo, m_base->vehicule1, QStringLiteral("PHOTO"), tr("Photo"));
    m_photoButton = new QPushButton(tr("Charger la Photo de vehicule"), row);
    m_photoButton->setObjectName(QStringLiteral("cxButton9"));
    m_photoButton->setAutoDefault(false);
    connect(m_photoButton, &QPushButton::clicked, this, &VehicleWindow::loadPhoto);
    photoColumn->addWidget(m_photo, 1);
    photoColumn->addWidget(m_photoButton);
    photoColumn->addStretch(0);
    h->addLayout(photoColumn, 1);
}

void VehicleWindow::addBeside(QWidget *editor, QWidget *extra)
{
    // The editor must already sit in its parent's layout. A new widget takes the editor's slot in
    // that layout and holds the stretched editor, then the extra widget.
    QWidget *box = editor->parentWidget();
    auto *pair = new QWidget(box);
    auto *h = new QHBoxLayout(pair);
    h->setContentsMargins(0, 0, 0, 0);
    box->layout()->replaceWidget(editor, pair);
    h->addWidget(editor, 1);
    extra->setParent(pair);
    h->addWidget(extra);
}

bool VehicleWindow::entryOpen() const
{
    // An entry counts as open in any step after Browse, and also whenever the data set is editing,
    // whatever the step.
    return m_step != Step::Browse || dataSet()->isEditing();
}

void VehicleWindow::setStep(Step step)
{
    m_step = step;
    switch (step) {
    case Step::Browse:
        m_modeLabel->clear();
        break;
    case Step::Registration:
    case Step::Details:
        // "aj" shows "Nouveau"; any other mode shows "Modification".
        m_modeLabel->setText(m_entryMode == QLatin1String("aj") ? tr("Nouveau")
                                                                : tr("Modification"));
        break;
    }
    updateControls();
}

void VehicleWindow::updateControls()
{
    applyState();
    const bool details = m_step == Step::Details && dataSet()->isEditing();
    // Before the registration is confirmed only its box is usable; "Enregistrer" stays
    // enabled so that pressing it can say what is missing.
    panel()->setEnabled(details);
    // The box can be typed into only during Registration; in the other steps it just shows a
    // registration.
    m_mate->setEnabled(m_step == Step::Registration);
    m_mate->setReadOnly(m_step != Step::Registration);
    m_saveButton->setEnabled(m_step != Step::Browse);
    m_cancelButton->setEnabled(entryOpen());
}

void VehicleWindow::showRegistrationOfCurrent()
{
    // While an entry is open the box keeps what the user typed. An empty set leaves the box as it
    // is.
    if (m_step != Step::Browse || dataSet()->isEmpty())
        return;
    m_mate->setText(dataSet()->textValue(QStringLiteral("mate")));
}

void VehicleWindow::tellRegistration(const QString &text)
{
    // A plain message with an empty title and no icon.
    ui::Prompts::current().message(this, QString(), text, ui::Prompts::Icon::None);
}

void VehicleWindow::newVehicle()
{
    // No row is appended here; that waits until confirmRegistration accepts the registration.
    if (entryOpen() || !dataSet()->isOpen())
        return;
    m_entryMode = QStringLiteral("aj");
    m_oldMate.clear();
    setStep(Step::Registration);
    m_mate->clear();
    m_mate->setFocus(Qt::OtherFocusReason);
}

void VehicleWindow::changeVehicle()
{
    data::DataSet *ds = dataSet();
    // Needs a current row that the grid shows. A row the grid does not show cannot be changed.
    if (entryOpen() || ds->isEmpty() || !grid()->isPositionVisible(ds->recNo()))
        return;
    m_entryMode = QStringLiteral("mo");
    // The old registration is kept so that the save can re-point contracts and costs from it.
    m_oldMate = ds->textValue(QStringLiteral("mate"));
    m_step = Step::Registration; // before edit(), so that the state change keeps it
    ds->edit();
    setStep(Step::Registration);
    m_mate->setText(m_oldMate);
    m_mate->setFocus(Qt::OtherFocusReason);
}

void VehicleWindow::confirmRegistration()
{
    // Enter outside Registration is swallowed by the event filter and has no effect.
    if (m_step != Step::Registration)
        return;
    data::DataSet *ds = dataSet();
    const QString mate = m_mate->text().trimmed();
    if (mate.isEmpty()) {
        tellRegistration(tr("Entrez le nemuro de voitures"));
        m_mate->clear();
        m_mate->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_entryMode == QLatin1String("aj")) {
        if (registrationCount(*ds, mate) > 0) {
            // A duplicate in new mode moves the list to the existing vehicle when find locates it,
            // then clears the box for another try.
            const int existing = ds->find(QStringLiteral("mate"), mate, true);
            if (existing >= 0)
                ds->moveTo(existing);
            tellRegistration(tr("Le nemuro de cette voiture existe déjà"));
            m_mate->clear();
            m_mate->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_step = Step::Details; // before append(), so that the state change keeps it
        ds->append();
        // A new row starts both due mileages at 0.
        ds->setValue(QStringLiteral("c_pro_kelo"), 0);
        ds->setValue(QStringLiteral("z_pro_kelo"), 0);
    } else {
        // The row being changed still holds the old registration: it counts once.
        if (registrationCount(*ds, mate) > (sameRegistration(mate, m_oldMate) ? 1 : 0)) {
            tellRegistration(tr("Le nemuro de cette voiture existe déjà"));
            m_mate->setText(m_oldMate);
            m_mate->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // In change mode the row has been editing since changeVehicle; Details now enables the panel.
    setStep(Step::Details);
    if (QWidget *first = fieldEditor(QStringLiteral("ed_n_sha")))
        first->setFocus(Qt::OtherFocusReason);
}

bool VehicleWindow::periodOk(const char *from, const char *to)
{
    // Blank values become invalid dates, so periodIsValid treats them as empty. On refusal the
    // focus goes to the start editor, named ed_ plus the column.
    data::DataSet *ds = dataSet();
    const QVariant start = ds->value(QString::fromLatin1(from));
    const QVariant end = ds->value(QString::fromLatin1(to));
    const QDate a = isBlank(start) ? QDate() : start.toDate();
    const QDate b = isBlank(end) ? QDate() : end.toDate();
    if (periodIsValid(a, b))
        return true;
    ui::Prompts::current().message(this, QString(),
                                   tr("Date de fin est inférieure à la date de début"),
                                   ui::Prompts::Icon::Warning);
    if (QWidget *w = fieldEditor(QStringLiteral("ed_") + QString::fromLatin1(from)))
        w->setFocus(Qt::OtherFocusReason);
    return false;
}

void VehicleWindow::saveVehicle()
{
    // The button asks before saving; saveOpenEntry stores without asking.
    storeVehicle(true);
}

bool VehicleWindow::saveOpenEntry()
{
    return storeVehicle(false);
}

void VehicleWindow::dropOpenEntry()
{
    abandonEntry();
}

bool VehicleWindow::storeVehicle(bool ask)
{
    data::DataSet *ds = dataSet();
    if (m_step == Step::Browse)
        return false;
    // Stops here in Registration, whether or not a row exists yet.
    if (m_step == Step::Registration) {
        // In new mode there is no row yet, and in change mode the new registration has not
        // been checked against the other vehicles.
        tellRegistration(tr("Confirmez d'abord l'immatricule avec la touche Entrée."));
        m_mate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Nothing is saved without an edit in progress, a registration in the box, and the editors'
    // pending values written into the row.
    if (!ds->isEditing() || m_mate->text().isEmpty() || !form()->commitPending())
        return false;
    // Answering No keeps the entry open and moves the focus to the type editor.
    if (ask &&
        !ui::Prompts::current().ask(this, QString(), tr("Voules vous enregsitre des données"),
                                    ui::Prompts::Buttons::YesNo, ui::Prompts::Icon::Question)) {
        if (QWidget *w = fieldEditor(QStringLiteral("ed_type")))
            w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!periodOk("DA_db_as", "da_fi_as") || !periodOk("da_db_sa", "da_fi_sc"))
        return false;
    QString error;
    // The box's registration goes into the row trimmed, blank due mileages become 0, and choix is
    // set before fleet::saveVehicle posts the row.
    bool ok = ds->setValue(QStringLiteral("mate"), m_mate->text().trimmed(), &error);
    for (const char *due : {"c_pro_kelo", "z_pro_kelo"})
        if (ok && isBlank(ds->value(QString::fromLatin1(due))))
            ok = ds->setValue(QString::fromLatin1(due), 0, &error);
    ok = ok && ds->setValue(QStringLiteral("choix"), true, &error);
    // Only change mode passes the old registration; an empty one means there is nothing to
    // re-point.
    const QString oldMate = m_entryMode == QLatin1String("mo") ? m_oldMate : QString();
    ok = ok && fleet::saveVehicle(m_base, oldMate, &error);
    if (!ok) {
        // The entry stays open with what was typed when the row itself could not be stored.
        ui::Prompts::error(this, error);
        // A row still editing means the failure came before the post, so the typed values stay.
        // Otherwise the transaction was rolled back, and the entry is closed as after a success
        // but false is returned.
        if (ds->isEditing())
            return false;
    }
    QString reread;
    // Runs after every attempt that got past the row's post, successful or rolled back. A failed
    // reread is only reported and does not change the result.
    if (!ds->refresh(&reread))
        ui::Prompts::error(this, reread);
    m_mate->clear();
    abandonEntry();
    // Cleared again because returning to Browse lets a reset or currentChanged refill the box with
    // the current registration.
    m_mate->clear();
    return ok;
}

void VehicleWindow::abandonEntry()
{
    // m_step is set before abandon() so the stateChanged handler already sees Browse. setStep then
    // clears the mode label and updates the controls.
    m_step = Step::Browse;
    abandon();
    setStep(Step::Browse);
}

void VehicleWindow::deleteVehicle()
{
    data::DataSet *ds = dataSet();
    if (entryOpen() || ds->isEmpty() || !grid()->isPositionVisible(ds->recNo()))
        return;
    // Reservations still to come stay in the file with the registration: say so, first.
    const QString mate = ds->textValue(QStringLiteral("mate"));
    // An unset notice means no question about reservations.
    const QString pending = deletionNotice() ? deletionNotice()(m_base, mate) : QString();
    if (!pending.isEmpty() &&
        !ui::Prompts::current().ask(
            this, QString(),
            tr("Le véhicule %1 a des réservations à venir :\n%2\nElles resteront sans "
               "véhicule. Continuer ?")
                .arg(mate, pending),
            ui::Prompts::Buttons::YesNo, ui::Prompts::Icon::Warning))
        return;
    QString question = tr("Voules vous supprimer de cette voiture");
    const QString what = recordDescription();
    if (!what.isEmpty())
        question += QLatin1Char('\n') + what;
    if (!ui::Prompts::current().ask(this, QString(), question, ui::Prompts::Buttons::YesNo,
                                    ui::Prompts::Icon::Question))
        return;
    // Only the vehicle goes: its contracts, costs and invoice lines keep its registration.
    QString error;
    // Deletes by the current row's id; fleet::deleteVehicle reads the registration from the file
    // itself and refuses while an open contract holds it.
    if (!fleet::deleteVehicle(m_base, ds->rowIdAt(ds->recNo()), &error)) {
        ui::Prompts::error(this, error);
        return;
    }
    ui::Prompts::current().message(this, QString(), tr("Nous avons enregistré avec succès"),
                                   ui::Prompts::Icon::Information);
}

void VehicleWindow::loadPhoto()
{
    // A photo can be loaded only into a row being edited in Details.
    if (m_step != Step::Details || !dataSet()->isEditing())
        return;
    const QByteArray bytes = widgets::choosePicture(this, tr("Charger la Photo de vehicule"),
                                                    tr("Fichier image bmp (*.bmp)"));
    // A cancelled choice returns no bytes and leaves the photo alone. pick emits picked, so the
    // binding hands the bytes to the row.
    if (!bytes.isEmpty())
        m_photo->pick(bytes);
}

void VehicleWindow::openNextMileage(NextMileageWindow::Counter counter)
{
    // Like the photo, the dialog opens only in Details with the row editing, so "Valider" writes
    // into this entry and the window's save posts it.
    if (m_step != Step::Details || !dataSet()->isEditing())
        return;
    // Mileages typed but not yet written (the box still has the focus) count.
    if (!form()->commitPending())
        return;
    // The dialog shares this data set and is given the current due value as the one shown. It runs
    // modally and is destroyed on return.
    NextMileageWindow w(dataSet(), counter,
                        dataSet()->value(counter == NextMileageWindow::Counter::Chain
                                             ? QStringLiteral("c_pro_kelo")
                                             : QStringLiteral("z_pro_kelo")),
                        this);
    w.exec();
}

void VehicleWindow::leaving()
{
    // Marks the window as left, so a later closeEvent neither asks again nor shows home again.
    m_left = true;
    widgets::shellArmTimer();
}

void VehicleWindow::closeEvent(QCloseEvent *event)
{
    // A close that was not preceded by leaving asks through mayLeave. A refusal ignores the event
    // and the window stays open.
    if (!m_left) {
        // The title bar is a way out like "Quitter": typed work is asked about first.
        if (!widgets::mayLeave(this)) {
            event->ignore();
            return;
        }
        leaving();
        widgets::shellShowHome();
    }
    EntryWindow::closeEvent(event);
}

bool VehicleWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both Return and keypad Enter confirm the registration, and the key is consumed so that
        // the box never receives it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirmRegistration();
            return true;
        }
    }
    return EntryWindow::eventFilter(watched, event);
}

} // namespace fleet
