/*
 * The board window. It keeps a BoardData for the shown span and reloads it when the period changes
 * or when the reservation, contract or vehicle data sets report changes. The previous, next and
 * today buttons, the date field and the span box all go through showPeriod, which reloads. The
 * type, make, free and search filters only re-run applyFilters over data already loaded. Board
 * signals open the stored contract, the reservation window on an existing reservation, or a new
 * reservation after a check against the vehicle's loaded bookings.
 */
#include "planningwindow.h"

#include "bookingstore.h"
#include "printing.h"
#include "reservationwindow.h"

#include "core/dates.h"
#include "data/base.h"
#include "rental/handoff.h"
#include "ui/prompts.h"
#include "widgets/editors.h"
#include "widgets/shell.h"
#include "widgets/windowhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace planning {

namespace {

QLabel *legendItem(QWidget *parent, const QString &name, const QColor &colour, const QString &text)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    // The swatch is a span whose text and background share the colour, around non-breaking spaces;
    // the caption is escaped because the label renders rich text.
    l->setText(QStringLiteral("<span style=\"background:%1; color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;"
                              "</span>&nbsp;%2")
                   .arg(colour.name(), text.toHtmlEscaped()));
    return l;
}

} // namespace

PlanningWindow::PlanningWindow(data::Base *base, QWidget *parent)
    : QWidget(parent)
    , m_base(base)
    , m_today(QDate::currentDate())
    , m_board(new PlanningBoard(this))
    , m_from(new widgets::NullableDateEdit(this))
    , m_spanBox(new QComboBox(this))
    , m_type(new QComboBox(this))
    , m_make(new QComboBox(this))
    , m_free(new QCheckBox(tr("Libres seulement"), this))
    , m_search(new QLineEdit(this))
    , m_reload(new QTimer(this))
{
    setObjectName(QStringLiteral("TFormPlanning"));
    setWindowTitle(tr("Planning"));
    auto *title = new QLabel(tr("Planning des véhicules"), this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    title->setFont(f);

    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *previous = button("bt_prev", tr("Précédent"));
    QPushButton *next = button("bt_next", tr("Suivant"));
    QPushButton *today = button("bt_today", tr("Aujourd'hui"));
    QPushButton *reservations = button("bt_reservations", tr("Réservations"));
    QPushButton *printButton = button("bt_print", tr("Imprimer"));
    QPushButton *quitButton = button("bt_quit", tr("Quitter"));
    m_from->setObjectName(QStringLiteral("ed_from"));
    m_from->setMaximumWidth(130);
    m_spanBox->setObjectName(QStringLiteral("cb_span"));
    // The item order must follow the Span enumeration, since indexes are cast to Span and back.
    m_spanBox->addItems({tr("Semaine"), tr("Mois"), tr("Trimestre")});
    m_spanBox->setCurrentIndex(int(Span::Month));
    m_type->setObjectName(QStringLiteral("cb_type"));
    m_make->setObjectName(QStringLiteral("cb_make"));
    m_free->setObjectName(QStringLiteral("ck_free"));
    m_free->setToolTip(tr("Les véhicules en service que rien ne retient sur la période"));
    m_search->setObjectName(QStringLiteral("ed_search"));
    m_search->setPlaceholderText(tr("Immatricule ou client"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(180);

    auto *period = new QHBoxLayout;
    period->addWidget(title);
    period->addSpacing(16);
    period->addWidget(previous);
    period->addWidget(new QLabel(tr("Du"), this));
    period->addWidget(m_from);
    period->addWidget(m_spanBox);
    period->addWidget(next);
    period->addWidget(today);
    period->addStretch(1);
    period->addWidget(reservations);
    period->addWidget(printButton);
    period->addWidget(quitButton);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(tr("Type"), this));
    filters->addWidget(m_type);
    filters->addWidget(new QLabel(tr("Marque"), this));
    filters->addWidget(m_make);
    filters->addWidget(m_free);
    filters->addWidget(m_search);
    filters->addStretch(1);
    for (BookingKind k : {BookingKind::Reservation, BookingKind::OpenContract,
                          BookingKind::OverdueContract, BookingKind::ReturnedContract})
        filters->addWidget(legendItem(this, QStringLiteral("legend%1").arg(int(k)),
                                      PlanningBoard::colour(k), PlanningBoard::kindName(k)));
    filters->addWidget(legendItem(this, QStringLiteral("legendToday"), QColor(0xd3, 0x2f, 0x2f),
                                  tr("Aujourd'hui")));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->addLayout(period);
    v->addLayout(filters);
    v->addWidget(m_board, 1);

    // Changes made elsewhere (a contract saved, a vehicle returned) show once, not per row.
    m_reload->setSingleShot(true);
    // With a zero interval and a single shot, many reset or rowChanged signals in one pass of the
    // event loop restart the same timer, and reload runs once afterwards.
    m_reload->setInterval(0);
    connect(m_reload, &QTimer::timeout, this, &PlanningWindow::reload);
    for (data::DataSet *set :
         {base->reservation, base->contrat_cli, base->contrat_soc, base->vehicule}) {
        connect(set, &data::DataSet::reset, m_reload, qOverload<>(&QTimer::start));
        connect(set, &data::DataSet::rowChanged, m_reload, qOverload<>(&QTimer::start));
    }

    connect(previous, &QPushButton::clicked, this, [this] { step(-1); });
    connect(next, &QPushButton::clicked, this, [this] { step(1); });
    connect(today, &QPushButton::clicked, this, [this] { showPeriod(m_today, m_span); });
    connect(m_from, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus leaves, so the board reloads only for a valid date
        // that differs from the shown one.
        if (m_from->date().isValid() && m_from->date() != m_first)
            showPeriod(m_from->date(), m_span);
    });
    // activated fires only on a user's choice, so showPeriod setting the index itself does not
    // call back in.
    connect(m_spanBox, &QComboBox::activated, this,
            [this](int index) { showPeriod(m_first, Span(index)); });
    connect(m_type, &QComboBox::currentIndexChanged, this, &PlanningWindow::applyFilters);
    connect(m_make, &QComboBox::currentIndexChanged, this, &PlanningWindow::applyFilters);
    connect(m_free, &QCheckBox::toggled, this, &PlanningWindow::applyFilters);
    connect(m_search, &QLineEdit::textChanged, this, &PlanningWindow::applyFilters);
    connect(reservations, &QPushButton::clicked, this,
            [this] { ReservationWindow::open(m_base, this)->setToday(m_today); });
    connect(printButton, &QPushButton::clicked, this, &PlanningWindow::print);
    connect(quitButton, &QPushButton::clicked, this, &PlanningWindow::quit);
    connect(m_board, &PlanningBoard::bookingActivated, this, &PlanningWindow::openBooking);
    connect(m_board, &PlanningBoard::daysDragged, this, &PlanningWindow::reserveDays);

    // The period starts a few days back, so what just came back shows too.
    showPeriod(m_today.addDays(-3), Span::Month);
}

void PlanningWindow::setToday(const QDate &today)
{
    m_today = today;
    showPeriod(today.addDays(-3), m_span);
}

// Month and quarter go by calendar: a first day of the 15th of February in a non-leap year reaches
// the 15th of March, 28 days; a quarter from the 1st of January gives 90 or 91.
int PlanningWindow::dayCount() const
{
    switch (m_span) {
    case Span::Week:
        return 7;
    case Span::Month:
        return int(m_first.daysTo(m_first.addMonths(1)));
    case Span::Quarter:
        break;
    }
    return int(m_first.daysTo(m_first.addMonths(3)));
}

void PlanningWindow::showPeriod(const QDate &first, Span span)
{
    // An invalid date falls back to today, so the board always has a first day.
    m_first = first.isValid() ? first : m_today;
    m_span = span;
    m_spanBox->setCurrentIndex(int(span));
    m_from->setDate(m_first);
    reload();
}

void PlanningWindow::step(int direction)
{
    // addMonths clamps to the month's end: stepping a month from the 31st of January gives the
    // 28th of February, and the next step the 28th of March, so the 31st is not restored.
    const QDate first = m_span == Span::Week    ? m_first.addDays(7 * direction)
                        : m_span == Span::Month ? m_first.addMonths(direction)
                                                : m_first.addMonths(3 * direction);
    showPeriod(first, m_span);
}

void PlanningWindow::reload()
{
    // Stopping the timer drops a reload already queued, so it does not run twice.
    m_reload->stop();
    QString error;
    if (!m_base->isOpen() ||
        !m_data.load(m_base->database(), m_first, dayCount(), m_today, &error)) {
        if (!error.isEmpty())
            ui::Prompts::error(this, error);
        // On a closed base or a failed read the board is emptied rather than left stale; only a
        // failed read has a message to show.
        m_data = BoardData();
    }
    // Choices are refilled before the filters run, because applyFilters reads the combo boxes.
    fillChoices();
    applyFilters();
}

void PlanningWindow::fillChoices()
{
    auto refill = [](QComboBox *box, const QString &all, const QStringList &items) {
        // Index 0 is the "all" entry, so only a real choice is kept across the refill; when its
        // text is gone, findText gives -1 and max brings it back to 0.
        const QString kept = box->currentIndex() > 0 ? box->currentText() : QString();
        // Signals are blocked so clearing and refilling do not run applyFilters for every item;
        // reload runs it once afterwards.
        QSignalBlocker block(box);
        box->clear();
        box->addItem(all);
        box->addItems(items);
        box->setCurrentIndex(std::max(0, box->findText(kept)));
    };
    refill(m_type, tr("Tous les types"), m_data.types());
    refill(m_make, tr("Toutes les marques"), m_data.makes());
}

void PlanningWindow::applyFilters()
{
    BoardFilter f;
    f.type = m_type->currentIndex() > 0 ? m_type->currentText() : QString();
    f.make = m_make->currentIndex() > 0 ? m_make->currentText() : QString();
    f.freeOnly = m_free->isChecked();
    f.text = m_search->text();
    m_board->setData(&m_data, m_data.rows(f));
}

void PlanningWindow::openBooking(int index)
{
    // The index comes from the board and points into bookings(); anything out of range is ignored.
    if (index < 0 || index >= m_data.bookings().size())
        return;
    const Booking b = m_data.bookings().at(index);
    if (b.isContract()) {
        rental::changeStoredContract(m_base, b.side, b.number, this);
        return;
    }
    ReservationWindow *w = ReservationWindow::open(m_base, this);
    w->setToday(m_today);
    w->showReservation(b.rowId);
}

void PlanningWindow::reserveDays(int row, const QDate &from, const QDate &to)
{
    if (row < 0 || row >= m_board->rows().size())
        return;
    // The board row is mapped through the filtered rows to the vehicle's index in vehicles().
    const BoardVehicle &v = m_data.vehicles().at(m_board->rows().at(row));
    QList<Booking> own;
    for (int i : v.bookings)
        own << m_data.bookings().at(i);
    // Only the bookings loaded for the shown days are checked here; a conflict stops before the
    // reservation window opens.
    const QList<Booking> held = conflicts(own, from, to, m_today);
    if (!held.isEmpty()) {
        QStringList lines;
        for (const Booking &b : held)
            lines << describe(b);
        ui::Prompts::current().message(this, QString(),
                                       heldMessage(v.mate, from, to, lines.join(QLatin1Char('\n'))),
                                       ui::Prompts::Icon::Warning);
        return;
    }
    ReservationWindow *w = ReservationWindow::open(m_base, this);
    w->setToday(m_today);
    w->startWith(v.mate, from, to);
}

void PlanningWindow::print()
{
    // Prints the rows the board currently shows, so the filters apply to the print too.
    printBoard(this, m_data, m_board->rows());
}

void PlanningWindow::quit()
{
    widgets::shellShowHome();
    widgets::shellArmTimer();
    // Embedded in a host, the window removes itself from it; shown on its own, it closes.
    if (widgets::WindowHost *host = widgets::WindowHost::hostOf(this))
        host->removeWindow(this);
    else
        close();
}

} // namespace planning
