/*
 * Shows a prepared report as a vertical strip of page images and drives printing, PDF export,
 * saving, opening and text search from a toolbar. PageView converts millimetres to pixels at 96
 * dpi times the zoom, stacks the pages with a gap between them, renders visible pages on demand
 * into a small cache and reports double-clicks on text elements. PreviewWindow owns the
 * PreparedReport that PageView points at, so each change to it must be followed by reload() or
 * invalidate(). While a report is still being prepared, pagesReady() extends the visible page
 * count and the outline as pages arrive and pumps events. Actions that need the whole report stay
 * disabled until prepareWhileShowing returns.
 */
#include "previewwindow.h"

#include "render.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QElapsedTimer>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace reports {

namespace {

const int kGap = 12; // pixels between pages

// The preview's file choices, kept together.
QString askFileName(QWidget *parent, bool saving, const QString &title, const QString &filter,
                    const QString &suffix)
{
    // When saving, the suffix is added if the chosen name lacks it, compared without regard to
    // case: "etat" becomes "etat.atr", while "ETAT.ATR" is kept as it is.
    ui::Prompts &prompts = ui::Prompts::current();
    QString name = saving ? prompts.saveFile(parent, title, QString(), filter)
                          : prompts.openFile(parent, title, QString(), filter);
    if (saving && !name.isEmpty() && !name.endsWith(suffix, Qt::CaseInsensitive))
        name += suffix;
    return name;
}

// Marked for translation here and translated with tr() where it is used, in the PreviewWindow
// context.
const char *kReportFilter = QT_TRANSLATE_NOOP("reports::PreviewWindow", "État préparé (*.atr)");

} // namespace

PageView::PageView(PreparedReport *report, QWidget *parent)
    : QWidget(parent)
    , m_report(report)
{
    setObjectName(QStringLiteral("pageView"));
    // paintEvent fills its whole exposed rectangle itself, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    relayout();
}

void PageView::relayout()
{
    // Cached images were rendered at the old zoom, so all of them are dropped before the widget is
    // resized.
    m_cache.clear();
    setFixedSize(sizeHint());
    update();
}

int PageView::pageCount() const
{
    const int all = int(m_report->pages.size());
    // A negative count means all pages; otherwise the count is capped at what the report holds, so
    // asking for 5 of 3 pages gives 3.
    return m_pageCount < 0 ? all : qMin(m_pageCount, all);
}

void PageView::setPageCount(int count)
{
    m_pageCount = count;
    setFixedSize(sizeHint()); // the pages already drawn stay in the cache
    update();
}

void PageView::setZoom(double zoom)
{
    // The zoom is clamped to 25 % to 400 %, so repeated zooming in stops at 4.0.
    m_zoom = qBound(0.25, zoom, 4.0);
    relayout();
}

QSize PageView::sizeHint() const
{
    // k is pixels per millimetre: 96 dpi divided by 25.4 mm per inch, times the zoom. At 100 %, an
    // A4 width of 210 mm gives about 794 pixels.
    const double k = 96 * m_zoom / 25.4;
    int width = 0, height = kGap;
    for (int i = 0; i < pageCount(); ++i) {
        const PreparedPage &p = m_report->pages[i];
        width = qMax(width, qRound(p.width * k));
        height += qRound(p.height * k) + kGap;
    }
    // The width is the widest page plus a gap on each side; the height is each page's height plus
    // the gap below it, after a gap at the top.
    return QSize(width + 2 * kGap, height);
}

QRect PageView::pageRect(int page) const
{
    const double k = 96 * m_zoom / 25.4;
    int y = kGap;
    // Adds up the rounded heights of the pages above with the same rounding as sizeHint, so the
    // page rectangles line up with the widget's size.
    for (int i = 0; i < page && i < pageCount(); ++i)
        y += qRound(m_report->pages[i].height * k) + kGap;
    if (page < 0 || page >= pageCount())
        return QRect();
    const PreparedPage &p = m_report->pages[page];
    const int w = qRound(p.width * k);
    // Pages are centred horizontally, so narrower pages in a mixed report sit in the middle.
    return QRect((width() - w) / 2, y, w, qRound(p.height * k));
}

int PageView::pageAt(int y) const
{
    for (int i = 0; i < pageCount(); ++i) {
        // A y that falls in the gap below a page still counts as that page. Past the last page,
        // the last index is returned, which is -1 when there are no pages.
        if (pageRect(i).bottom() + kGap >= y)
            return i;
    }
    return pageCount() - 1;
}

void PageView::invalidate(int page)
{
    // A negative page means every page: all images are dropped and the size is recomputed.
    if (page < 0)
        relayout();
    else
        m_cache.remove(page);
    update();
}

void PageView::setHighlight(int page, const QRectF &mm)
{
    m_highlightPage = page;
    m_highlight = mm;
    update();
}

void PageView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    // Starts at the first page that reaches the exposed area and stops once a page begins below
    // it, so only visible pages are rendered.
    const int first = qMax(0, pageAt(event->rect().top()));
    for (int i = first; i < pageCount(); ++i) {
        const QRect r = pageRect(i);
        if (r.top() > event->rect().bottom())
            break;
        auto it = m_cache.find(i);
        if (it == m_cache.end()) {
            // keep a handful of pages: scrolling through a long report must not hold them all
            if (m_cache.size() > 8)
                m_cache.clear();
            // The cache holds at most nine images: a miss when nine are cached clears it before
            // inserting.
            it = m_cache.insert(i, renderPageImage(m_report->pages[i], m_zoom));
        }
        p.drawImage(r.topLeft(), *it);
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (i == m_highlightPage) {
            // The highlight is kept in millimetres and scaled here, so it follows zoom changes.
            const double k = 96 * m_zoom / 25.4;
            const QRectF h(r.left() + m_highlight.x() * k, r.top() + m_highlight.y() * k,
                           m_highlight.width() * k, m_highlight.height() * k);
            p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2));
            p.setBrush(QColor(0xff, 0xe0, 0x40, 0x50));
            p.drawRect(h);
            p.setBrush(Qt::NoBrush);
        }
        emit pagePainted(i);
    }
}

void PageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int page = pageAt(event->pos().y());
    const QRect r = pageRect(page);
    if (page < 0 || !r.contains(event->pos()))
        return;
    const double k = 96 * m_zoom / 25.4;
    // Converts the click into millimetres from the page's top-left corner, the unit of the element
    // rectangles.
    const QPointF mm((event->pos().x() - r.left()) / k, (event->pos().y() - r.top()) / k);
    const auto &elements = m_report->pages[page].elements;
    // Later elements are tried first, and the first hit wins.
    for (int i = int(elements.size()) - 1; i >= 0; --i) {
        const PreparedElement &e = elements[i];
        // Only memo and rich-text elements are offered for editing.
        if ((e.kind == ElementKind::Memo || e.kind == ElementKind::RichText) &&
            e.rect.contains(mm)) {
            emit elementDoubleClicked(page, i);
            return;
        }
    }
}

PreviewWindow::PreviewWindow(PreparedReport report, QWidget *parent)
    : QDialog(parent)
    , m_report(std::move(report))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(m_report.title.isEmpty() ? tr("Aperçu") : tr("Aperçu - %1").arg(m_report.title));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 760);

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("previewToolBar"));
    // Creates a toolbar action with an object name. Actions added to m_needsWholeReport are
    // disabled by reload() while a report is still being prepared; page setup is not among them.
    auto addAction = [&](const QString &objectName, const QString &text, auto slot) {
        QAction *a = toolbar->addAction(text, this, slot);
        a->setObjectName(objectName);
        return a;
    };
    m_needsWholeReport << addAction(QStringLiteral("actionPrint"), tr("Imprimer"),
                                    &PreviewWindow::print);
    addAction(QStringLiteral("actionPageSetup"), tr("Mise en page"), &PreviewWindow::pageSetup);
    m_needsWholeReport
        << addAction(QStringLiteral("actionPdf"), tr("Exporter PDF"), &PreviewWindow::exportPdf)
        << addAction(QStringLiteral("actionSave"), tr("Enregistrer"), &PreviewWindow::saveReport)
        << addAction(QStringLiteral("actionOpen"), tr("Ouvrir"), &PreviewWindow::openReport);
    toolbar->addSeparator();

    m_zoomBox = new QComboBox(toolbar);
    m_zoomBox->setObjectName(QStringLiteral("zoomBox"));
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(z), z / 100.0);
    // Index 2 is the 100 % entry.
    m_zoomBox->setCurrentIndex(2);
    toolbar->addWidget(m_zoomBox);
    addAction(QStringLiteral("actionZoomOut"), QStringLiteral("−"),
              [this] { applyZoom(m_view->zoom() / 1.25); });
    addAction(QStringLiteral("actionZoomIn"), QStringLiteral("+"),
              [this] { applyZoom(m_view->zoom() * 1.25); });
    toolbar->addSeparator();

    // the arrows point the way the pages turn: to the right in right-to-left
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QString back = rtl ? QStringLiteral("▶") : QStringLiteral("◀");
    const QString forward = rtl ? QStringLiteral("◀") : QStringLiteral("▶");
    addAction(QStringLiteral("actionFirst"),
              rtl ? back + QLatin1Char('|') : QLatin1Char('|') + back, [this] { goToPage(0); });
    // The spin box is 1-based: its value minus 2 is the previous page's 0-based index, and its
    // value itself is the next page's index.
    addAction(QStringLiteral("actionPrevious"), back, [this] { goToPage(m_pageBox->value() - 2); });
    m_pageBox = new QSpinBox(toolbar);
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    m_pageBox->setRange(1, qMax(1, int(m_report.pages.size())));
    toolbar->addWidget(m_pageBox);
    m_pageCount = new QLabel(toolbar);
    toolbar->addWidget(m_pageCount);
    addAction(QStringLiteral("actionNext"), forward, [this] { goToPage(m_pageBox->value()); });
    addAction(QStringLiteral("actionLast"),
              rtl ? QLatin1Char('|') + forward : forward + QLatin1Char('|'),
              [this] { goToPage(m_view->pageCount() - 1); });
    toolbar->addSeparator();

    m_findEdit = new QLineEdit(toolbar);
    m_findEdit->setObjectName(QStringLiteral("findEdit"));
    m_findEdit->setPlaceholderText(tr("Rechercher"));
    m_findEdit->setMaximumWidth(180);
    toolbar->addWidget(m_findEdit);
    addAction(QStringLiteral("actionFind"), tr("Suivant"), [this] {
        if (!findNext(m_findEdit->text()))
            m_findEdit->setStyleSheet(QStringLiteral("background: #f6caca"));
    });
    // Any edit to the search text clears the red "not found" colour and restarts the search at the
    // first element of page 0.
    connect(m_findEdit, &QLineEdit::textChanged, this, [this] {
        m_findEdit->setStyleSheet(QString());
        m_findPage = 0;
        m_findElement = -1;
    });
    // The last toolbar action at this point is the Find action just added, so pressing Return in
    // the field runs the search.
    connect(m_findEdit, &QLineEdit::returnPressed, toolbar->actions().last(), &QAction::trigger);
    toolbar->addSeparator();
    addAction(QStringLiteral("actionClose"), tr("Fermer"), [this] { accept(); });

    m_outline = new QTreeWidget(this);
    m_outline->setObjectName(QStringLiteral("outline"));
    m_outline->setHeaderHidden(true);
    // Items store the 0-based page in UserRole and, for groups, the y position in mm in
    // UserRole+1. Page items have no y, so activating one only goes to the page.
    connect(m_outline, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        goToPage(item->data(0, Qt::UserRole).toInt());
        const double y = item->data(0, Qt::UserRole + 1).toDouble();
        if (y > 0) {
            const QRect r = m_view->pageRect(item->data(0, Qt::UserRole).toInt());
            m_scroll->verticalScrollBar()->setValue(r.top() + int(y * 96 * m_view->zoom() / 25.4));
        }
    });
    // A single click activates an item as well.
    connect(m_outline, &QTreeWidget::itemClicked, m_outline, &QTreeWidget::itemActivated);

    // The view points at m_report itself, so assigning a new report to m_report keeps the view's
    // pointer valid.
    m_view = new PageView(&m_report);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    connect(m_view, &PageView::elementDoubleClicked, this, &PreviewWindow::editElement);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PreviewWindow::syncPageBox);
    connect(m_pageBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        // Scrolls only when the box names a page other than the one at the top of the view.
        if (m_view->pageAt(m_scroll->verticalScrollBar()->value() + 1) != v - 1)
            goToPage(v - 1);
    });
    connect(m_zoomBox, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { applyZoom(m_zoomBox->itemData(i).toDouble()); });

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_outline);
    splitter->addWidget(m_scroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 820});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(splitter);
    reload();
}

PreviewWindow::~PreviewWindow()
{
    // The printer is created only when first needed and has no parent, so it is deleted here.
    delete m_printer;
}

void PreviewWindow::reload()
{
    const int pages = m_view->pageCount();
    m_pageBox->setRange(1, qMax(1, pages));
    // The trailing ellipsis marks a page count that is still growing.
    m_pageCount->setText(m_preparing ? QStringLiteral(" / %1… ").arg(pages)
                                     : QStringLiteral(" / %1 ").arg(pages));
    setWindowTitle(m_report.title.isEmpty() ? tr("Aperçu") : tr("Aperçu - %1").arg(m_report.title));
    for (QAction *a : std::as_const(m_needsWholeReport))
        a->setEnabled(!m_preparing);
    // Redraws the pages from scratch, since the report may have been replaced.
    m_view->invalidate();
    buildOutline();
    // The search restarts from the beginning of the report.
    m_findPage = 0;
    m_findElement = -1;
}

void PreviewWindow::buildOutline()
{
    m_outline->clear();
    m_pageItems.clear();
    m_groupStack.clear();
    m_outlinePages = 0;
    m_outlineDone = 0;
    extendOutline(m_view->pageCount());
}

// Adds the pages up to `pages` and the groups that start on them.
void PreviewWindow::extendOutline(int pages)
{
    // Page items are added only for pages not yet listed, so repeated calls with growing counts
    // add each page once.
    for (; m_outlinePages < pages; ++m_outlinePages) {
        auto *item = new QTreeWidgetItem(m_outline, {tr("Page %1").arg(m_outlinePages + 1)});
        item->setData(0, Qt::UserRole, m_outlinePages);
        m_pageItems.push_back(item);
    }
    // groups nest under the page they start on, and under their enclosing group
    for (; m_outlineDone < m_report.outline.size(); ++m_outlineDone) {
        const OutlineEntry &o = m_report.outline[m_outlineDone];
        // The first entry on a page that is not ready yet stops the loop. m_outlineDone stays on
        // that entry, so it is handled on a later call.
        if (o.page >= pages)
            break;
        if (o.page < 0)
            continue;
        // Trims the stack to the enclosing levels: an entry at level 2 keeps only the level-1
        // group as a possible parent, and level 0 or 1 empties the stack.
        m_groupStack.resize(qMax(0, o.level - 1));
        QTreeWidgetItem *parent = m_pageItems[o.page];
        // The enclosing group is used only if it started on the same page; otherwise the entry
        // goes under its own page item.
        if (!m_groupStack.empty() && m_groupStack.back() &&
            m_groupStack.back()->data(0, Qt::UserRole).toInt() == o.page)
            parent = m_groupStack.back();
        auto *item = new QTreeWidgetItem(parent, {o.text});
        item->setData(0, Qt::UserRole, o.page);
        item->setData(0, Qt::UserRole + 1, o.y);
        m_groupStack.push_back(item);
    }
}

bool PreviewWindow::pagesReady(int pages)
{
    if (m_closed)
        return false;
    m_view->setPageCount(pages);
    m_pageBox->setRange(1, qMax(1, pages));
    m_pageCount->setText(QStringLiteral(" / %1… ").arg(pages));
    extendOutline(pages);
    // the first sheet is shown at once; later ones every few tenths of a second
    if (pages == 1 || !m_sinceEvents.isValid() || m_sinceEvents.elapsed() > 150) {
        if (pages == 1) {
            show(); // not before: a print that fails at once shows only its message
            setWindowTitle(m_report.title.isEmpty() ? tr("Aperçu")
                                                    : tr("Aperçu - %1").arg(m_report.title));
            m_view->repaint();
        }
        // Lets the window paint and react, including to a close, while preparation runs inside
        // this call. A close sets m_closed, and the false that follows tells the caller of the
        // callback.
        QCoreApplication::processEvents();
        m_sinceEvents.start();
    }
    return !m_closed;
}

bool PreviewWindow::prepareWhileShowing(PreviewWindow &window, const Preparation &prepare,
                                        QString *error)
{
    // Empties the report and caps the view at zero pages, then prepares straight into
    // window.m_report, so pagesReady can show pages as they are added.
    window.m_preparing = true;
    window.m_closed = false;
    window.m_report = PreparedReport();
    window.m_view->setPageCount(0);
    window.reload();
    window.setWindowModality(Qt::ApplicationModal);
    // An invalid timer makes the next pagesReady call pump events at once.
    window.m_sinceEvents.invalidate();
    const bool ok = prepare(
        &window.m_report, [&window](int pages) { return window.pagesReady(pages); }, error);
    window.m_preparing = false;
    // A window closed during preparation returns false with an empty error, so the close is not
    // reported as a failure.
    if (window.m_closed) {
        error->clear();
        return false;
    }
    if (!ok)
        return false;
    // -1 lifts the page cap, so every page is shown.
    window.m_view->setPageCount(-1);
    window.reload(); // the page count is now known everywhere
    return true;
}

void PreviewWindow::done(int result)
{
    // Set before the dialog closes, so a pagesReady call in progress sees the close and returns
    // false.
    m_closed = true;
    QDialog::done(result);
}

void PreviewWindow::goToPage(int page)
{
    // Out-of-range requests are clamped; with 5 pages, asking for index 5 goes to index 4.
    page = qBound(0, page, m_view->pageCount() - 1);
    if (page < 0)
        return;
    // Leaves half a gap visible above the page.
    m_scroll->verticalScrollBar()->setValue(m_view->pageRect(page).top() - kGap / 2);
    syncPageBox();
}

void PreviewWindow::syncPageBox()
{
    const QSignalBlocker block(m_pageBox);
    // Signals are blocked so that this update does not come back through the spin box's
    // valueChanged handler. The page is taken kGap pixels below the top of the view.
    m_pageBox->setValue(m_view->pageAt(m_scroll->verticalScrollBar()->value() + kGap) + 1);
}

void PreviewWindow::applyZoom(double zoom)
{
    // The current page is read before zooming, because the zoom changes every pixel position.
    const int page = m_pageBox->value() - 1;
    m_view->setZoom(zoom);
    const int percent = qRound(m_view->zoom() * 100);
    // Looks up the rounded percentage: 1.5625, for example, rounds to 156 %, which is not in the
    // list and is shown as text. The box is editable only long enough for setEditText to show it.
    const int index = m_zoomBox->findData(percent / 100.0);
    if (index >= 0) {
        m_zoomBox->setCurrentIndex(index);
    } else {
        m_zoomBox->setEditable(true);
        m_zoomBox->setEditText(QStringLiteral("%1 %").arg(percent));
        m_zoomBox->setEditable(false);
    }
    goToPage(page);
}

bool PreviewWindow::findNext(const QString &text)
{
    if (text.isEmpty())
        return false;
    const int pages = int(m_report.pages.size());
    // n runs up to pages inclusive, so the starting page is visited twice: first after the last
    // hit, and last from its first element, which wraps round to earlier matches on that page.
    for (int n = 0; n <= pages; ++n) {
        const int page = (m_findPage + n) % qMax(1, pages);
        const auto &elements = m_report.pages[page].elements;
        const int start = n == 0 ? m_findElement + 1 : 0;
        for (int i = start; i < int(elements.size()); ++i) {
            const PreparedElement &e = elements[i];
            // Only memo elements are searched, without regard to case.
            if (e.kind == ElementKind::Memo && e.text.contains(text, Qt::CaseInsensitive)) {
                m_findPage = page;
                m_findElement = i;
                goToPage(page);
                m_view->setHighlight(page, e.rect);
                const QRect r = m_view->pageRect(page);
                // Scrolls so that the centre of the found element is visible.
                m_scroll->ensureVisible(
                    r.left() + int(e.rect.center().x() * 96 * m_view->zoom() / 25.4),
                    r.top() + int(e.rect.center().y() * 96 * m_view->zoom() / 25.4));
                return true;
            }
        }
    }
    return false;
}

void PreviewWindow::setElementText(int page, int element, const QString &text)
{
    if (page < 0 || page >= int(m_report.pages.size()))
        return;
    auto &elements = m_report.pages[page].elements;
    if (element < 0 || element >= int(elements.size()))
        return;
    // Only the text in the prepared report changes; the page's cached image is dropped so the new
    // text is shown.
    elements[element].text = text;
    m_view->invalidate(page);
}

void PreviewWindow::editElement(int page, int element)
{
    const PreparedElement &e = m_report.pages[page].elements[element];
    // An empty result means the prompt was cancelled, and the text is left as it was.
    const std::optional<QString> text =
        ui::Prompts::current().inputText(this, tr("Modifier le texte"), e.name, e.text);
    if (text)
        setElementText(page, element, *text);
}

QPrinter *PreviewWindow::printer()
{
    if (!m_printer) {
        // Full-page mode places the page origin at the paper corner, matching the millimetre
        // positions measured from the page's top-left corner.
        m_printer = new QPrinter(QPrinter::HighResolution);
        m_printer->setFullPage(true);
        if (!m_report.pages.empty()) {
            const PreparedPage &p = m_report.pages.front();
            // The paper size is taken from the first page only, in millimetres.
            m_printer->setPageSize(QPageSize(QSizeF(p.width, p.height), QPageSize::Millimeter));
        }
        m_printer->setDocName(m_report.title);
    }
    return m_printer;
}

void PreviewWindow::pageSetup()
{
    QPageSetupDialog dialog(printer(), this);
    dialog.exec();
}

void PreviewWindow::print()
{
    QPrinter *pr = printer();
    QPrintDialog dialog(pr, this);
    dialog.setMinMax(1, int(m_report.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Page numbers in the dialog are 1-based: a range of 2 to 4 prints indexes 1 to 3, and the end
    // is capped at the last page.
    int from = 0, to = int(m_report.pages.size()) - 1;
    if (pr->printRange() == QPrinter::PageRange) {
        from = qMax(0, pr->fromPage() - 1);
        to = qMin(to, pr->toPage() - 1);
    }
    QPainter painter;
    if (!painter.begin(pr))
        return;
    for (int i = from; i <= to; ++i) {
        // A new sheet starts before each page except the first.
        if (i > from)
            pr->newPage();
        paintPage(painter, m_report.pages[i]);
    }
    painter.end();
}

void PreviewWindow::exportPdf()
{
    const QString name = askFileName(this, true, tr("Exporter en PDF"), tr("Document PDF (*.pdf)"),
                                     QStringLiteral(".pdf"));
    if (name.isEmpty())
        return;
    QString error;
    if (!writePdf(m_report, name, &error))
        ui::Prompts::current().message(this, tr("Exporter en PDF"), error,
                                       ui::Prompts::Icon::Warning);
}

void PreviewWindow::saveReport()
{
    const QString name = askFileName(this, true, tr("Enregistrer l'état"), tr(kReportFilter),
                                     QStringLiteral(".atr"));
    if (name.isEmpty())
        return;
    QSaveFile file(name);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || !m_report.save(&file) || !file.commit())
        ui::Prompts::current().message(
            this, tr("Enregistrer l'état"),
            tr("Impossible d'écrire %1").arg(QDir::toNativeSeparators(name)),
            ui::Prompts::Icon::Warning);
}

void PreviewWindow::openReport()
{
    const QString name =
        askFileName(this, false, tr("Ouvrir un état"), tr(kReportFilter), QString());
    if (name.isEmpty())
        return;
    QFile file(name);
    QString error;
    PreparedReport loaded;
    // A pipe or a device would block the window on open, or never end.
    if (!QFileInfo(name).isFile())
        error = tr("%1 n'est pas un fichier ordinaire.").arg(QDir::toNativeSeparators(name));
    else if (!file.open(QIODevice::ReadOnly))
        error = tr("Impossible de lire %1").arg(QDir::toNativeSeparators(name));
    else
        loaded.load(&file, &error);
    // An error from any step, including the refusals from load, ends here before m_report is
    // touched.
    if (!error.isEmpty()) {
        ui::Prompts::current().message(this, tr("Ouvrir un état"), error,
                                       ui::Prompts::Icon::Warning);
        return;
    }
    // The loaded report replaces the shown one in place, and reload() refreshes the view, outline,
    // page box and search.
    m_report = std::move(loaded);
    reload();
}

} // namespace reports
