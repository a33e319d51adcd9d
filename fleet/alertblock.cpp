/*
 * Builds the dashboard's alert block from a fixed table of six row designs plus any rows
 * registered through addExtra, and keeps each row's count and visibility in step with the data
 * file. The constructor makes one hidden row per design and one per registered extra. Each image
 * button is wired either to openList or to the extra's own open callback. recount runs the
 * built-in counts in alertOrder through countAlert, then each extra's counter, and records the
 * date it counted for, so that lists opened afterwards use the same day. The constructor copies
 * the registry once, so extras must be registered before a block is built.
 */
#include "alertblock.h"

#include "alertlistwindow.h"
#include "availabilitywindows.h"

#include "data/base.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace fleet {

namespace {

// One row of the design: the alert it counts, the object names of its panel, image button and
// count label, a theme icon name, and a caption kept as an untranslated source text that tr()
// translates when the block is built.
struct RowDesign
{
    Alert alert;
    const char *panel;
    const char *image;
    const char *count;
    const char *icon;
    const char *caption;
};

// Display order of the rows, with the names the design gives them.
const RowDesign kRows[] = {
    {Alert::Out, "Panel6", "Imgae_Desp", "Label6", "go-next",
     QT_TRANSLATE_NOOP("fleet::AlertBlock", "Nombre de Véhicule en sortie : ")},
    {Alert::Available, "Panel4", "cxImage7", "Label9", "checkmark",
     QT_TRANSLATE_NOOP("fleet::AlertBlock", "Nombre de Véhicule disponibles : ")},
    {Alert::Oil, "Panel8", "cxImage9", "Label7", "color-fill",
     QT_TRANSLATE_NOOP("fleet::AlertBlock", "Nombre de Véhicule de Changement vidange")},
    {Alert::Insurance, "Panel9", "cxImage10", "Label2", "document-sign",
     QT_TRANSLATE_NOOP("fleet::AlertBlock", "Nombre de Véhicule de Changement d'Assurance")},
    {Alert::Inspection, "Panel10", "cxImage11", "Label3", "view-calendar-upcoming-days",
     QT_TRANSLATE_NOOP("fleet::AlertBlock", "Nombre de Véhicule de Changement  de Scanaire")},
    {Alert::Chain, "Panel7", "cxImage8", "Label8", "run-build",
     QT_TRANSLATE_NOOP("fleet::AlertBlock", "Nombre de Véhicule de Changement de la chaine")},
};

// Process-wide registry of extra rows, created on first use; only blocks constructed after a
// registration pick it up.
QList<ExtraAlert> &extras()
{
    static QList<ExtraAlert> list;
    return list;
}

} // namespace

// An entry with the same panel name is replaced in place and keeps its position, so registering
// twice never gives two rows with one object name; otherwise the entry is appended, and extras
// show in registration order.
void AlertBlock::addExtra(const ExtraAlert &alert)
{
    for (ExtraAlert &e : extras())
        if (e.panel == alert.panel) {
            e = alert;
            return;
        }
    extras() << alert;
}

// Linear search over this block's own copy of the extras; a panel name that was not registered
// when the block was built gives nullptr.
QWidget *AlertBlock::extraRow(const QString &panel) const
{
    for (const auto &[alert, row] : m_extra)
        if (alert.panel == panel)
            return row.panel;
    return nullptr;
}

// Same search as extraRow, returning the count label instead of the panel.
QLabel *AlertBlock::extraCount(const QString &panel) const
{
    for (const auto &[alert, row] : m_extra)
        if (alert.panel == panel)
            return row.count;
    return nullptr;
}

AlertBlock::AlertBlock(data::Base *base, QWidget *parent)
    : QWidget(parent)
    , m_base(base)
{
    setObjectName(QStringLiteral("Panel16"));
    // The images sit on the dashboard's dark gradient: a light tile keeps them readable.
    setStyleSheet(QStringLiteral("QToolButton { background: rgba(255, 255, 255, 215); "
                                 "border-radius: 6px; padding: 3px; }"
                                 "QToolButton:hover { background: white; }"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    // Builds one hidden row: the image button, the caption label and a bold count label at 1.3
    // times the default size, pushed left by a trailing stretch. The caption doubles as the
    // button's tooltip, and the widgets belong to the Qt parent chain of the block.
    auto makeRow = [this, v](const QString &panel, const QString &image, const QString &count,
                             const QString &icon, const QString &caption) {
        Row r;
        r.panel = new QWidget(this);
        r.panel->setObjectName(panel);
        auto *h = new QHBoxLayout(r.panel);
        h->setContentsMargins(0, 0, 0, 0);
        r.image = new QToolButton(r.panel);
        r.image->setObjectName(image);
        r.image->setIcon(QIcon::fromTheme(icon));
        r.image->setIconSize(QSize(32, 32));
        r.image->setAutoRaise(true);
        r.image->setCursor(Qt::PointingHandCursor);
        r.image->setToolTip(caption);
        auto *label = new QLabel(caption, r.panel);
        label->setObjectName(panel + QStringLiteral("Caption"));
        // Shows "00" until the first recount writes the real number.
        r.count = new QLabel(QStringLiteral("00"), r.panel);
        r.count->setObjectName(count);
        QFont bold = r.count->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.3);
        r.count->setFont(bold);
        h->addWidget(r.image);
        h->addWidget(label);
        h->addWidget(r.count);
        h->addStretch(1);
        r.panel->hide(); // nothing counted yet
        v->addWidget(r.panel);
        return r;
    };
    for (const RowDesign &d : kRows) {
        // tr() can translate the stored text because QT_TRANSLATE_NOOP marked it in this class's
        // context.
        const Row r = makeRow(QLatin1String(d.panel), QLatin1String(d.image),
                              QLatin1String(d.count), QLatin1String(d.icon), tr(d.caption));
        const Alert alert = d.alert;
        connect(r.image, &QToolButton::clicked, this, [this, alert] { openList(alert); });
        // Keyed by the enum's int value; row(), countLabel() and image() look rows up by the same
        // key.
        m_rows.insert(int(d.alert), r);
    }
    // The static list is iterated through a const view so it is not detached, and each caption is
    // translated in the extra's own context, not this class's.
    for (const ExtraAlert &e : std::as_const(extras())) {
        const Row r = makeRow(e.panel, e.image, e.count, e.icon,
                              QCoreApplication::translate(e.context, e.caption));
        const auto open = e.open;
        connect(r.image, &QToolButton::clicked, this, [this, open] {
            // A click does nothing when the extra has no open callback or no file is open;
            // otherwise the list gets the last counted date, or today if no recount has run yet.
            if (open && m_base && m_base->isOpen())
                open(m_base, m_countedOn.isValid() ? m_countedOn : QDate::currentDate(), window());
        });
        // Pairs the registration with its widgets so that recount can call its counter and update
        // its row.
        m_extra.append({e, r});
    }
}

QWidget *AlertBlock::row(Alert alert) const
{
    return m_rows.value(int(alert)).panel;
}

QLabel *AlertBlock::countLabel(Alert alert) const
{
    return m_rows.value(int(alert)).count;
}

QToolButton *AlertBlock::image(Alert alert) const
{
    return m_rows.value(int(alert)).image;
}

bool AlertBlock::recount(const QDate &today)
{
    // With no open file, every row, built-in and extra, is hidden and the call still reports
    // success; m_countedOn keeps its previous value.
    if (!m_base || !m_base->isOpen()) {
        for (const Row &r : std::as_const(m_rows))
            r.panel->hide();
        for (const auto &extra : std::as_const(m_extra))
            extra.second.panel->hide();
        return true;
    }
    const QSqlDatabase db = m_base->database();
    // Set before counting, so a count that fails midway still leaves this date for the lists.
    m_countedOn = today;
    for (Alert alert : alertOrder()) {
        int n = 0;
        QString error;
        // A failure stops the whole recount after one error box, and the extras are not counted
        // either.
        if (!countAlert(db, alert, today, &n, &error)) {
            ui::Prompts::error(window(), error);
            return false;
        }
        const Row &r = m_rows[int(alert)];
        r.count->setText(QString::number(n));
        // A row shows only while its count is positive: 3 vehicles out shows Panel6 with "3",
        // while 0 hides it.
        r.panel->setVisible(n > 0);
    }
    for (const auto &[extra, r] : std::as_const(m_extra)) {
        int n = 0;
        QString error;
        // An extra without a counter keeps n at 0 and is therefore hidden.
        if (extra.counter && !extra.counter(db, today, &n, &error)) {
            ui::Prompts::error(window(), error);
            return false;
        }
        r.count->setText(QString::number(n));
        r.panel->setVisible(n > 0);
    }
    return true;
}

void AlertBlock::openList(Alert alert)
{
    if (!m_base || !m_base->isOpen())
        return;
    // Uses the date of the last recount so that the document lists match the counts shown.
    const QDate today = m_countedOn.isValid() ? m_countedOn : QDate::currentDate();
    // Out and Available have windows of their own, and the other four alerts share
    // AlertListWindow; each window runs modally and is destroyed when exec returns.
    if (alert == Alert::Out) {
        VehiclesOutWindow w(m_base, window());
        w.exec();
    } else if (alert == Alert::Available) {
        AvailableWindow w(m_base, window());
        w.exec();
    } else {
        AlertListWindow w(m_base, alert, today, window());
        w.exec();
    }
}

} // namespace fleet
