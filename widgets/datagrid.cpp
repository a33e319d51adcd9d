/*
 * Builds a read-only list over a data set: a DataSetModel feeds a FilterRowProxy that the table
 * view shows, so each grid row number must be mapped through the proxy to reach a data-set
 * position. setDataSet creates one filter box and one footer label per column, and must run before
 * the grid shows anything; layoutStrips places those boxes over their header sections. The view's
 * current row and the data set's cursor follow each other through syncFromDataSet and
 * onGridRowChanged, with m_syncing stopping each from echoing the other. The export actions turn
 * the shown rows into an ExportTable written as CSV or xlsx.
 */
#include "datagrid.h"

#include "data/formats.h"
#include "gridexport.h"
#include "shortcuts.h"
#include "ui/prompts.h"
#include "ui/windowmemory.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace widgets {

// Unchanged text returns at once, so typing that leaves the filter as it was does not re-filter
// the whole list.
void FilterRowProxy::setColumnFilter(int column, const QString &text)
{
    if (m_filters.value(column) == text)
        return;
    // An emptied box removes its entry rather than storing "", so hasFilters() is true only while
    // some box holds text.
    if (text.isEmpty())
        m_filters.remove(column);
    else
        m_filters.insert(column, text);
    // Re-runs filterAcceptsRow over every source row; the view and the footer signals follow from
    // the proxy.
    invalidateFilter();
}

bool FilterRowProxy::hasFilters() const
{
    return !m_filters.isEmpty();
}

// A row passes only when every filtered column contains its text, so the conditions add up. With
// filters {0: "du", 2: "par"}, the row "Dupont", "x", "Paris" passes and "Durand", "x", "Lyon"
// does not. With no filters, every row passes.
bool FilterRowProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        // The filter key is a source column number, which matches the grid column because
        // setDataSet builds the model's columns in the GridColumn order and hands each box its
        // index i.
        const QModelIndex idx = sourceModel()->index(sourceRow, it.key(), sourceParent);
        // The typed text is searched as plain text, so quotes, % or * mean themselves.
        if (!idx.data(Qt::DisplayRole).toString().contains(it.value(), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent)
    , m_model(new data::DataSetModel(this))
    , m_proxy(new FilterRowProxy(this))
    , m_view(new QTableView(this))
    , m_filterStrip(new QWidget(this))
    , m_footerStrip(new QWidget(this))
    , m_exportCsv(new QAction(this))
    , m_exportExcel(new QAction(this))
{
    m_proxy->setSourceModel(m_model);
    m_view->setModel(m_proxy);
    // Single-row selection keeps one current row, which maps to the single cursor of the data set.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->horizontalHeader()->setSectionsMovable(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->verticalHeader()->setDefaultSectionSize(24);
    m_view->verticalHeader()->setVisible(false);
    m_view->setAlternatingRowColors(true);
    m_view->setObjectName(QStringLiteral("gridView"));
    m_filterStrip->setObjectName(QStringLiteral("filterRow"));
    m_footerStrip->setObjectName(QStringLiteral("footer"));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_filterStrip);
    lay->addWidget(m_view, 1);
    lay->addWidget(m_footerStrip);
    // The filter boxes and footer labels are placed over their columns by layoutStrips(), not
    // by a layout: a layout squeezes them as soon as the columns are wider than the grid.
    m_filterStrip->setFixedHeight(QLineEdit().sizeHint().height());
    m_footerStrip->setFixedHeight(QFontMetrics(font()).height() + 6);

    // Column widths, horizontal scrolling and header geometry all move the columns, so each one
    // relays the boxes and labels.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { layoutStrips(); });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { layoutStrips(); });
    connect(m_view->horizontalHeader(), &QHeaderView::geometriesChanged, this,
            [this] { layoutStrips(); });
    // After a reset or a re-sort the proxy rows have moved: the footer is recounted and the
    // highlight is put back on the data set's current row.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] {
        updateFooter();
        syncFromDataSet();
    });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, [this] {
        updateFooter();
        syncFromDataSet();
    });
    // Inserted, removed or changed rows alter the counts and sums, but not the cursor.
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, [this] { updateFooter(); });
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, [this] { updateFooter(); });
    connect(m_proxy, &QAbstractItemModel::dataChanged, this, [this] { updateFooter(); });

    enableSorting();
    addFindShortcut();

    // Every list can leave for a spreadsheet, from its context menu or the keyboard.
    m_exportCsv->setObjectName(QStringLiteral("exportCsv"));
    m_exportCsv->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_exportExcel->setObjectName(QStringLiteral("exportExcel"));
    m_exportExcel->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    for (QAction *a : {m_exportCsv, m_exportExcel}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    m_exportCsv->setText(tr("Exporter (CSV)"));
    m_exportExcel->setText(tr("Exporter (Excel)"));
    connect(m_exportCsv, &QAction::triggered, this, [this] { exportToFile(false); });
    connect(m_exportExcel, &QAction::triggered, this, [this] { exportToFile(true); });
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &DataGrid::showContextMenu);
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &idx) { emit rowActivated(positionOfRow(idx.row())); });
}

DataGrid::~DataGrid()
{
    // The view outlives this part of the grid while it is destroyed; it must not call back.
    m_view->horizontalHeader()->disconnect(this);
    m_view->horizontalScrollBar()->disconnect(this);
    m_proxy->disconnect(this);
}

// Replaces the columns and the widgets that go with them. The model must have its data set before
// the loop, because columnWidth reads field sizes from it.
void DataGrid::setDataSet(data::DataSet *dataSet, const QList<GridColumn> &columns)
{
    m_columns = columns;
    QList<data::DataSetModel::Column> modelColumns;
    for (const GridColumn &c : columns)
        modelColumns.append({c.field, c.caption});
    m_model->setDataSet(dataSet, modelColumns);
    // A unique connection needs a member function: with a lambda Qt refuses to connect at all.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DataGrid::onGridRowChanged, Qt::UniqueConnection);
    if (dataSet)
        connect(dataSet, &data::DataSet::currentChanged, this, [this] { syncFromDataSet(); });

    // The old boxes and labels go first, so that index i of both lists matches column i again.
    qDeleteAll(m_filterEdits);
    qDeleteAll(m_footerLabels);
    m_filterEdits.clear();
    m_footerLabels.clear();
    for (int i = 0; i < columns.size(); ++i) {
        auto *edit = new QLineEdit(m_filterStrip);
        edit->setObjectName(QStringLiteral("filter_%1").arg(columns.at(i).field));
        edit->setClearButtonEnabled(true);
        edit->setPlaceholderText(QStringLiteral("…"));
        edit->setToolTip(tipWithKey(tr("Filtrer la liste sur cette colonne"), QKeySequence::Find));
        // The lambda captures i, so each box filters its own proxy column.
        connect(edit, &QLineEdit::textChanged, this, [this, i](const QString &text) {
            m_proxy->setColumnFilter(i, text);
            updateFooter();
            // When the filter left no current row, the first shown row becomes current; through
            // currentRowChanged this also moves the data set's cursor there.
            if (!m_view->currentIndex().isValid() && m_proxy->rowCount() > 0)
                m_view->selectRow(0);
            emit shownRowsChanged();
        });
        m_filterEdits << edit;
        auto *label = new QLabel(m_footerStrip);
        label->setObjectName(QStringLiteral("footer_%1").arg(columns.at(i).field));
        label->setContentsMargins(4, 2, 4, 2);
        m_footerLabels << label;
        m_view->setColumnWidth(i, columnWidth(columns.at(i)));
    }
    // The last column takes up whatever width is left in the viewport.
    m_view->horizontalHeader()->setStretchLastSection(true);
    updateFooter();
    syncFromDataSet();
    // Runs once the new boxes exist, since the header signals may have come before them.
    layoutStrips();
}

void DataGrid::enableSorting()
{
    // Sorted on the cells' values, not their texts, so that amounts, counters and dates sort as
    // such ("9" before "10", 02/01/2026 before 01/02/2026).
    m_proxy->setSortRole(data::DataSetModel::ValueRole);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setSortLocaleAware(true);
    QHeaderView *header = m_view->horizontalHeader();
    // No column sorted until the user asks: the list starts in the data set's order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    // Enabling sorting sorts at once by the indicator, which is why it is set to -1 first.
    m_view->setSortingEnabled(true);
    header->setToolTip(tr("Cliquez sur un titre de colonne pour trier la liste"));
}

void DataGrid::addFindShortcut()
{
    // Ctrl+F goes to the filter row: the first filter box shown, or the one of the column the
    // user is in.
    auto *find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WindowShortcut);
    find->setObjectName(QStringLiteral("findShortcut"));
    const auto focusFilter = [this] {
        if (!m_filterStrip->isVisible())
            return;
        // With no current cell the column is -1, value() gives nullptr, and the first visible box
        // is used.
        const int current = m_view->currentIndex().column();
        QLineEdit *edit = m_filterEdits.value(current);
        // A box is hidden when layoutStrips finds its column scrolled out of view, so focus goes
        // to one the user can see.
        if (!edit || !edit->isVisible()) {
            edit = nullptr;
            for (QLineEdit *e : std::as_const(m_filterEdits))
                if (e->isVisible()) {
                    edit = e;
                    break;
                }
        }
        if (edit) {
            edit->setFocus(Qt::ShortcutFocusReason);
            edit->selectAll();
        }
    };
    connect(find, &QShortcut::activated, this, focusFilter);
    // Several lists in one window: the one holding the focus answers.
    connect(find, &QShortcut::activatedAmbiguously, this, [this, focusFilter] {
        // Only the grid containing the focus widget answers; the others stay quiet.
        if (isAncestorOf(QApplication::focusWidget()))
            focusFilter();
    });
}

void DataGrid::sortByColumn(int column, Qt::SortOrder order)
{
    m_view->sortByColumn(column, order);
}

int DataGrid::sortColumn() const
{
    // Gives -1 while the list keeps the data set's order.
    return m_view->horizontalHeader()->sortIndicatorSection();
}

void DataGrid::setFilterRowVisible(bool visible)
{
    m_filterStrip->setVisible(visible);
}

void DataGrid::setRowColor(std::function<QColor(int)> color)
{
    m_model->setRowColor(std::move(color));
    // The colour function is read when cells are painted, so a repaint is enough to apply it.
    m_view->viewport()->update();
}

void DataGrid::setColumnCaptions(const QStringList &captions)
{
    m_model->setCaptions(captions);
}

int DataGrid::visibleRowCount() const
{
    return m_proxy->rowCount();
}

int DataGrid::positionOfRow(int gridRow) const
{
    // A grid row out of range gives an invalid proxy index, which maps to an invalid source index
    // and so to -1.
    const QModelIndex src = m_proxy->mapToSource(m_proxy->index(gridRow, 0));
    return src.isValid() ? src.row() : -1;
}

void DataGrid::selectPosition(int pos)
{
    // A position the filter hides has no proxy index, and the current row then stays as it was.
    const QModelIndex idx = m_proxy->mapFromSource(m_model->index(pos, 0));
    if (idx.isValid())
        m_view->setCurrentIndex(idx);
}

bool DataGrid::isPositionVisible(int pos) const
{
    return m_proxy->mapFromSource(m_model->index(pos, 0)).isValid();
}

int DataGrid::actedPosition() const
{
    data::DataSet *ds = m_model->dataSet();
    if (!ds || !ds->isOpen() || ds->isEmpty() || m_proxy->rowCount() == 0)
        return -1;
    // Reads the data set's cursor rather than the view's row; sync keeps them the same, and the
    // check refuses a cursor the filter hides. For example, recNo 5 filtered out gives -1.
    return isPositionVisible(ds->recNo()) ? ds->recNo() : -1;
}

QString DataGrid::footerText(int column) const
{
    return m_footerValues.value(column);
}

int DataGrid::columnWidth(const GridColumn &column) const
{
    // A width set on the column wins. Otherwise, a field of size 30 counts as 20 characters, a
    // field of size 0 or not found counts as 12, and the width is the wider of that many 'N's and
    // the caption, plus 16 pixels.
    if (column.width > 0)
        return column.width;
    // Wide enough for the longest value the column holds (up to 20 capitals; a longer name is
    // cut, and shown whole in the panel beside), or its caption.
    int chars = 12;
    if (data::DataSet *ds = m_model->dataSet()) {
        const int f = ds->fieldIndex(column.field);
        if (f >= 0 && ds->field(f).size > 0)
            chars = qMin(ds->field(f).size, 20);
    }
    const QFontMetrics fm(m_view->font());
    const int text = fm.horizontalAdvance(QString(chars, QLatin1Char('N')));
    return qMax(text, fm.horizontalAdvance(column.caption)) + 16;
}

void DataGrid::updateFooter()
{
    const auto &cols = m_columns;
    const QLocale loc = data::DataSet::displayLocale();
    // The bound on m_footerLabels covers the time before setDataSet has built the labels.
    for (int i = 0; i < cols.size() && i < m_footerLabels.size(); ++i) {
        const GridColumn &c = cols.at(i);
        QString text;
        QString caption = c.footerPrefix;
        if (c.footer == GridColumn::Footer::Count) {
            // A bare "03" under a column of codes reads as a code: the count says what it is.
            if (caption.isEmpty())
                caption = tr("Nombre : ");
            // Counts the shown rows, not all the data set's rows: with 3 rows left by the filter
            // and no format or prefix, the label reads "Nombre : 03".
            text = data::formatNumber(
                m_proxy->rowCount(),
                c.footerFormat.isEmpty() ? QStringLiteral("00") : c.footerFormat, loc);
        } else if (c.footer == GridColumn::Footer::Sum) {
            double sum = 0;
            // Adds each shown row's Qt::UserRole value in this column; a value that does not
            // convert to a number counts as 0.
            for (int r = 0, n = m_proxy->rowCount(); r < n; ++r)
                sum += m_proxy->index(r, i).data(Qt::UserRole).toDouble();
            text = data::formatNumber(
                sum, c.footerFormat.isEmpty() ? QStringLiteral("0.00") : c.footerFormat, loc);
        }
        // Kept so that footerText can answer without reading the labels; a Footer::None column
        // stores an empty text and shows an empty label.
        m_footerValues[i] = text;
        m_footerLabels.at(i)->setText(text.isEmpty() ? QString() : caption + text);
    }
}

void DataGrid::layoutStrips()
{
    // Each box goes where its column is shown, scrolled or not, in either direction; the
    // header knows where that is.
    QHeaderView *header = m_view->horizontalHeader();
    // Header positions are relative to the viewport; adding the viewport's offset within the grid
    // turns them into positions in the strips.
    const int viewportX = m_view->viewport()->mapTo(this, QPoint(0, 0)).x();
    const int viewportWidth = m_view->viewport()->width();
    for (int i = 0; i < m_filterEdits.size(); ++i) {
        const int x = header->sectionViewportPosition(i);
        const int w = header->sectionSize(i);
        // A column counts as shown when any part of it overlaps the viewport: x = -20 with w = 40
        // is shown and cut on the left, while x = -50 with w = 40 is hidden.
        const bool shown = x + w > 0 && x < viewportWidth && w > 0;
        for (QWidget *box : {static_cast<QWidget *>(m_filterEdits.at(i)),
                             static_cast<QWidget *>(m_footerLabels.at(i))}) {
            box->setGeometry(viewportX + x, 0, w, box->parentWidget()->height());
            box->setVisible(shown);
        }
    }
}

// Moves the highlight to the data set's current row.
void DataGrid::syncFromDataSet()
{
    data::DataSet *ds = m_model->dataSet();
    // m_syncing stops the setCurrentIndex below from reaching onGridRowChanged and moving the
    // cursor back.
    if (!ds || m_syncing)
        return;
    m_syncing = true;
    const QModelIndex idx = m_proxy->mapFromSource(m_model->index(ds->recNo(), 0));
    if (idx.isValid()) {
        // An unchanged row is left alone, so the current column stays where it is.
        if (m_view->currentIndex().row() != idx.row())
            m_view->setCurrentIndex(idx);
    } else {
        // A cursor hidden by the filter leaves no highlighted row.
        m_view->clearSelection();
    }
    m_syncing = false;
}

// Moves the data set's cursor to the row the user highlighted.
void DataGrid::onGridRowChanged()
{
    data::DataSet *ds = m_model->dataSet();
    if (!ds || m_syncing)
        return;
    const int pos = positionOfRow(m_view->currentIndex().row());
    // An unmappable row, or the row already current, needs no move.
    if (pos < 0 || pos == ds->recNo())
        return;
    if (ds->isEditing()) {
        // A row being changed keeps the cursor: the entry panel and its code box belong to it.
        syncFromDataSet();
        return;
    }
    m_syncing = true;
    // moveTo signals currentChanged, whose syncFromDataSet returns at once while m_syncing is set.
    ds->moveTo(pos);
    m_syncing = false;
}

void DataGrid::showContextMenu(const QPoint &pos)
{
    QMenu menu(this);
    // The menu reuses the grid's actions, so menu items and shortcuts share one text and one
    // handler.
    menu.addAction(m_exportCsv);
    menu.addAction(m_exportExcel);
    menu.exec(m_view->viewport()->mapToGlobal(pos));
}

ExportTable DataGrid::exportTable() const
{
    QList<int> columns;
    const QHeaderView *header = m_view->horizontalHeader();
    // Walks the columns in shown order (visual index v) and keeps only the visible ones, by their
    // logical numbers.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical) && !m_view->isColumnHidden(logical))
            columns << logical;
    }
    // Cells are taken by ValueRole from the proxy, so the export holds the shown rows with their
    // raw values in the current sort.
    ExportTable table = tableFromModel(m_proxy, columns, data::DataSetModel::ValueRole);
    if (const data::DataSet *ds = m_model->dataSet()) {
        for (int i = 0; i < columns.size(); ++i) {
            // A column that has no data-set field (-1) keeps the table's default number format.
            const int field = m_model->fieldOf(columns.at(i));
            if (field >= 0)
                table.columns[i].numberFormat = ds->field(field).displayFormat;
        }
    }
    const QWidget *top = window();
    table.title = top ? top->windowTitle() : QString();
    table.rightToLeft = layoutDirection() == Qt::RightToLeft;
    return table;
}

bool DataGrid::exportToFile(bool excel)
{
    const QString suffix = excel ? QStringLiteral("xlsx") : QStringLiteral("csv");
    const QString filter = excel ? tr("Classeur Excel (*.xlsx)") : tr("Fichier CSV (*.csv)");
    // The file name is the window title without the characters Windows refuses in names: "Clients
    // / Paris" becomes "Clients  Paris".
    QString name = window()->windowTitle().simplified();
    for (const QChar c : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        name.remove(c);
    if (name.isEmpty())
        name = tr("Liste");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Opens in the folder remembered under "export", or in Documents the first time.
    const QString folder = QDir(ui::lastFolder(QStringLiteral("export"), documents))
                               .filePath(name + QLatin1Char('.') + suffix);
    QString path = ui::Prompts::current().saveFile(
        this, excel ? m_exportExcel->text() : m_exportCsv->text(), folder, filter);
    if (path.isEmpty())
        return false;
    // A name typed with no extension or another one gets the suffix added: "liste.txt" becomes
    // "liste.txt.csv".
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    QString error;
    const ExportTable table = exportTable();
    const bool ok = excel ? writeXlsx(table, path, &error)
                          : writeCsv(table, path, data::DataSet::displayLocale(), &error);
    // The folder is remembered only when the file was written.
    if (ok)
        ui::setLastFolder(QStringLiteral("export"), QFileInfo(path).absolutePath());
    else
        ui::Prompts::error(this, error);
    return ok;
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The last column stretches with the grid without always saying so.
    layoutStrips();
}

void DataGrid::changeEvent(QEvent *event)
{
    // A change of direction moves the columns, so the boxes follow them.
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutStrips();
    // The action texts were translated when the grid was built, so they are set again in the new
    // language.
    if (event->type() == QEvent::LanguageChange) {
        m_exportCsv->setText(tr("Exporter (CSV)"));
        m_exportExcel->setText(tr("Exporter (Excel)"));
    }
    QWidget::changeEvent(event);
}

} // namespace widgets
