/*
 * Shows the lines of a data set as an editable table and writes each finished cell back as a
 * posted line. LineModel maps rows to the set's records, with one extra row while the set is in
 * Insert state. It re-reads the set through sync whenever the set signals a reset, state, row or
 * field change. LineDelegate builds a combo box, a text edit or a NumberEdit for each column kind
 * and passes the typed value to LineModel::setData, which moves the set to the row, edits, stores,
 * posts and reports failures. LineView handles Enter, Insert and Ctrl+Delete, and LineGrid owns
 * model and view, keeps the cursor across model resets and places sum labels under their columns.
 */
#include "linegrid.h"

#include "core/numbers.h"
#include "editors.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace widgets {

namespace {

// Picture for the footer sums: thousands grouping and exactly two decimals, formatted with the
// set's display locale.
QString moneyPicture()
{
    return QStringLiteral("#,##0.00");
}

// Editor factory for the grid; it reads each column's LineColumn through the index's model, so it
// only works on views whose model is a LineModel.
class LineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        // Unchecked cast: the index must come from a LineModel.
        const auto *model = static_cast<const LineModel *>(index.model());
        const LineColumn &c = model->column(index.column());
        if (c.kind == LineColumn::Kind::Choice) {
            auto *combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("ed_") + c.field);
            // Editable so part of a label can be typed; NoInsert keeps typed text from becoming a
            // new entry, and setModelData accepts only an existing item anyway.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // A Choice column with no choices callback gets an empty list, so any typed text
            // matches nothing and is dropped.
            if (c.choices)
                for (const auto &entry : c.choices())
                    combo->addItem(entry.first, entry.second);
            // Completed in place: Enter then takes what the box shows, with no popup between.
            combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
            combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
            return combo;
        }
        // Count and Money both get a NumberEdit; only Text gets a plain QLineEdit.
        QLineEdit *edit =
            c.kind == LineColumn::Kind::Text ? new QLineEdit(parent) : new NumberEdit(parent);
        edit->setObjectName(QStringLiteral("ed_") + c.field);
        if (c.kind == LineColumn::Kind::Text) {
            const data::DataSet *set = model->dataSet();
            const int f = set ? set->fieldIndex(c.field) : -1;
            // The length cap comes from the set's field size; a missing field (-1) or a size of 0
            // leaves the edit unlimited.
            if (f >= 0 && set->field(f).size > 0)
                edit->setMaxLength(set->field(f).size);
        }
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // The combo is positioned by the line's key (KeyRole), not by its label, so entries
            // that share a label are still told apart.
            const int i = combo->findData(index.data(LineModel::KeyRole));
            combo->setCurrentIndex(i);
            // A key that is not among the entries leaves the box blank instead of showing leftover
            // text.
            if (i < 0)
                combo->setEditText(QString());
            return;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const QString text = combo->currentText().trimmed();
            // An emptied box changes nothing: the line keeps its current choice.
            if (text.isEmpty())
                return;
            // Typed text picks the entry it names; the entry list decides, not the typing.
            int i = combo->findText(text, Qt::MatchFixedString);
            // Matching goes from strict to loose: the whole label ignoring case, then a label
            // prefix, then a substring. The first hit in list order wins, so typing "dup" picks
            // the first entry starting with it before any entry that merely contains it.
            if (i < 0)
                i = combo->findText(text, Qt::MatchStartsWith);
            if (i < 0)
                i = combo->findText(text, Qt::MatchContains);
            // When nothing matches, setData is not called, so there is no error box and no
            // posting.
            if (i >= 0)
                model->setData(index, combo->itemData(i), Qt::EditRole);
            return;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            model->setData(index, edit->text(), Qt::EditRole);
    }
};

} // namespace

LineModel::LineModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

// Rebinds the model to a new set, drops the old set's signals and resolves each column's field
// name to an index once. A null set leaves the model with no rows.
void LineModel::setDataSet(data::DataSet *set, const QList<LineColumn> &columns)
{
    beginResetModel();
    // Without this the previous set would keep calling sync after the switch.
    if (m_set)
        disconnect(m_set, nullptr, this, nullptr);
    m_set = set;
    m_columns = columns;
    m_fields.clear();
    // m_fields runs parallel to m_columns; -1 marks a column whose field the set lacks, which data
    // shows as empty and setData cannot write.
    for (const LineColumn &c : columns)
        m_fields << (set ? set->fieldIndex(c.field) : -1);
    // The cached row count lets sync tell a row added or removed apart from a plain value change.
    m_rows = rowCount();
    endResetModel();
    if (set) {
        // All four signals go to sync, which chooses between a full reset and a dataChanged over
        // every cell.
        connect(set, &data::DataSet::reset, this, &LineModel::sync);
        connect(set, &data::DataSet::stateChanged, this, &LineModel::sync);
        connect(set, &data::DataSet::rowChanged, this, &LineModel::sync);
        connect(set, &data::DataSet::fieldChanged, this, &LineModel::sync);
    }
}

// A change in row count (append, cancel, remove, reopen) needs a full reset, which also makes
// LineGrid restore the current cell. Otherwise every cell is marked changed, because sync is not
// told which field moved.
void LineModel::sync()
{
    const int rows = rowCount();
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // With zero rows, index(-1, ...) would be invalid, so no signal is sent.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

// The appended record is placed just past the posted ones: with 3 posted lines and the set in
// Insert state, the pending row is 3 and rowCount is 4.
int LineModel::pendingRow() const
{
    return m_set && m_set->state() == data::DataSet::Insert ? m_set->recordCount() : -1;
}

int LineModel::rowCount(const QModelIndex &parent) const
{
    // A closed set shows no rows even while it is attached.
    if (parent.isValid() || !m_set || !m_set->isOpen())
        return 0;
    return m_set->recordCount() + (pendingRow() >= 0 ? 1 : 0);
}

int LineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The pending row reads the set's current buffer through value(field); posted rows are read by
// position through valueAt.
QVariant LineModel::cellValue(int row, int field) const
{
    // Field -1 (a column the set lacks) always yields a null value.
    if (field < 0)
        return QVariant();
    return row == pendingRow() ? m_set->value(field) : m_set->valueAt(row, field);
}

QVariant LineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_set)
        return QVariant();
    const LineColumn &c = m_columns.at(index.column());
    const int field = m_fields.at(index.column());
    const QVariant v = cellValue(index.row(), field);
    switch (role) {
    case Qt::DisplayRole: {
        if (field < 0)
            return QVariant();
        // Display text uses the field's own displayFormat picture, so the set decides how the grid
        // shows its values.
        const QString picture = m_set->field(field).displayFormat;
        return core::formatValue(v, picture, data::DataSet::displayLocale());
    }
    // This is the text an editor starts from and must parse back. Null gives an empty editor, and
    // Money is forced to "0.00", so 1234.5 edits as 1234.50 with the locale's decimal sign and no
    // thousands grouping.
    case Qt::EditRole:
        if (v.isNull())
            return QString();
        if (c.kind == LineColumn::Kind::Money)
            return core::formatNumber(v.toDouble(), QStringLiteral("0.00"),
                                      data::DataSet::displayLocale());
        return core::displayText(v, data::DataSet::displayLocale());
    // Without a keyField the cell's own value is the key; with one, the key is read from that
    // field on the same row, so a column can show one field while the delegate matches entries on
    // another.
    case KeyRole:
        return c.keyField.isEmpty() ? v : cellValue(index.row(), m_set->fieldIndex(c.keyField));
    // Count and Money always align right; Shown columns do so only when their field is not text.
    // Editable Text and Choice columns keep the default alignment.
    case Qt::TextAlignmentRole:
        if (c.kind == LineColumn::Kind::Count || c.kind == LineColumn::Kind::Money ||
            (field >= 0 && m_set->field(field).type != data::ColumnType::Text &&
             c.kind == LineColumn::Kind::Shown))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant LineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags LineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Shown columns are enabled but neither selectable nor editable; moveNext and firstInputColumn
    // skip them by the same test.
    if (m_columns.at(index.column()).kind == LineColumn::Kind::Shown)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Parses the value first, then positions and edits the set, writes and posts in one pass; a
// failure cancels the edit and shows a single error box. linePosted is emitted just before
// returning true.
bool LineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_set)
        return false;
    const LineColumn &c = m_columns.at(index.column());
    const int field = m_fields.at(index.column());
    const QLocale locale = data::DataSet::displayLocale();
    QString error;

    // What the cell will hold, read before the line is touched.
    QVariant stored;
    // Count and Money are parsed with the display locale; empty text leaves stored null, which
    // clears the field.
    if (c.kind == LineColumn::Kind::Count || c.kind == LineColumn::Kind::Money) {
        const QString text = value.toString().trimmed();
        if (!text.isEmpty()) {
            if (c.kind == LineColumn::Kind::Money) {
                core::Money m;
                if (!core::Money::parse(text, locale, &m))
                    error = tr("Montant incorrect : « %1 ».").arg(text);
                // A column of whole numbers keeps what the grid then shows.
                stored = c.wholeUnits ? QVariant(m.roundedUnits()) : QVariant(m.toDouble());
            } else {
                // A Count value is rounded to the nearest whole number with halves away from zero:
                // 2.5 stores 3 and -2.5 stores -3.
                const core::ParsedNumber n = core::parseNumber(text, locale);
                if (!n.ok())
                    error = tr("Nombre incorrect : « %1 ».").arg(text);
                stored = qint64(std::llround(n.value));
            }
        }
    } else if (c.kind == LineColumn::Kind::Text) {
        stored = core::toWesternDigits(value.toString()); // one script of digits, as everywhere
    }

    // The set is not touched when parsing failed, so a bad entry leaves the line as it was.
    if (error.isEmpty()) {
        // Editing a posted row first cancels any unposted appended line, so moving to another row
        // discards it; the cursor moves only when needed. The pending row is already being
        // inserted and is written as it is.
        if (index.row() != pendingRow()) {
            if (m_set->state() == data::DataSet::Insert)
                m_set->cancel();
            if (m_set->recNo() != index.row())
                m_set->moveTo(index.row());
            m_set->edit();
        }
        bool ok = false;
        // Choice columns hand the key to the column's choose callback instead of writing stored;
        // the other columns write stored to their field.
        if (c.kind == LineColumn::Kind::Choice)
            ok = c.choose && c.choose(m_set, value, &error);
        else
            ok = field >= 0 && m_set->setValue(field, stored, &error);
        // Posting after every accepted cell means a line is saved cell by cell, not when the row
        // is left.
        if (ok)
            ok = m_set->post(&error);
        // A failed write or post cancels the edit so the set is not left mid-edit; on the pending
        // row this also drops the appended line.
        if (!ok && m_set->isEditing())
            m_set->cancel();
    }
    if (!error.isEmpty()) {
        // Shown with no parent widget, because the model has none to offer.
        ui::Prompts::error(nullptr, error);
        return false;
    }
    emit linePosted();
    return true;
}

LineModel *LineView::lineModel() const
{
    return static_cast<LineModel *>(model());
}

// Falls back to column 0 when every column is Shown.
int LineView::firstInputColumn() const
{
    for (int c = 0; c < lineModel()->columnCount(); ++c)
        if (lineModel()->column(c).kind != LineColumn::Kind::Shown)
            return c;
    return 0;
}

// Does nothing on a fixed-lines view or a closed set. When a line is already pending it only moves
// there, so pressing Insert twice adds a single line.
void LineView::appendLine()
{
    data::DataSet *set = lineModel()->dataSet();
    if (!set || !set->isOpen() || m_fixed)
        return;
    if (lineModel()->pendingRow() < 0)
        set->append();
    setFocus();
    // The cursor lands on the pending row's first input cell.
    setCurrentIndex(lineModel()->index(lineModel()->pendingRow(), firstInputColumn()));
}

// Looks right along the current row for the next non-Shown column, then wraps to the first input
// column of the next row. Past the last row a fixed view wraps to row 0 and any other view appends
// a line. With no current cell the search starts at column 0 of row 0.
void LineView::moveNext()
{
    LineModel *m = lineModel();
    const QModelIndex at = currentIndex();
    int row = at.isValid() ? at.row() : 0;
    for (int c = at.isValid() ? at.column() + 1 : 0; c < m->columnCount(); ++c) {
        if (m->column(c).kind != LineColumn::Kind::Shown) {
            setCurrentIndex(m->index(row, c));
            return;
        }
    }
    ++row;
    if (row >= m->rowCount()) {
        if (m_fixed)
            row = 0;
        else {
            appendLine();
            return;
        }
    }
    setCurrentIndex(m->index(row, firstInputColumn()));
}

void LineView::keyPressEvent(QKeyEvent *event)
{
    // Only outside an open editor; while editing, Enter belongs to the editor and ends through
    // closeEditor.
    if (state() != EditingState) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            moveNext();
            return;
        }
        if (event->key() == Qt::Key_Insert) {
            appendLine();
            return;
        }
        // Ctrl+Delete needs a LineGrid parent; plain Delete falls through to QTableView.
        if (event->key() == Qt::Key_Delete && event->modifiers() & Qt::ControlModifier) {
            if (auto *grid = qobject_cast<LineGrid *>(parentWidget()))
                grid->removeCurrentLine();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// An editor closed with SubmitModelCache (Enter inside the editor) is closed without Qt's own
// move. moveNext then picks the next input cell, so Enter behaves the same inside and outside an
// editor.
void LineView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint == QAbstractItemDelegate::SubmitModelCache
                                        ? QAbstractItemDelegate::NoHint
                                        : hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveNext();
}

// Stacks the view over a footer strip; the footer has no layout, because updateFooter places its
// labels by hand.
LineGrid::LineGrid(QWidget *parent)
    : QWidget(parent)
    , m_model(new LineModel(this))
    , m_view(new LineView(this))
    , m_footer(new QWidget(this))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_view->setObjectName(QStringLiteral("cxGridDBTableView1"));
    m_view->setModel(m_model);
    // The delegate is parented to the view and casts the view's model to LineModel.
    m_view->setItemDelegate(new LineDelegate(m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key press starts editing the current cell, so the user can walk with Enter and type
    // straight over a cell.
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 10);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // The footer is one row high: font height plus 10, the same as the default row size.
    m_footer->setMinimumHeight(m_view->fontMetrics().height() + 10);
    m_footer->setObjectName(QStringLiteral("Footer"));
    v->addWidget(m_view, 1);
    v->addWidget(m_footer);
    connect(m_model, &LineModel::linePosted, this, &LineGrid::linePosted);
    // A line posted or appended may reset the model; the cursor stays on its cell.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex at = m_view->currentIndex();
        // Stored as (column, row); (-1, -1) means there is no cell to restore.
        m_keep = at.isValid() ? QPoint(at.column(), at.row()) : QPoint(-1, -1);
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The cell is restored only when its row still exists, so after the last line is removed
        // the view keeps its own choice.
        if (m_keep.y() >= 0 && m_keep.y() < m_model->rowCount())
            m_view->setCurrentIndex(m_model->index(m_keep.y(), m_keep.x()));
    });
    // Sums and label positions are refreshed on any data change, column resize or horizontal
    // scroll, so the labels stay under their columns.
    connect(m_model, &QAbstractItemModel::modelReset, this, &LineGrid::updateFooter);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &LineGrid::updateFooter);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
            &LineGrid::updateFooter);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &LineGrid::updateFooter);
}

// Labels for the previous columns are deleted before the model is rebound. m_footerLabels then
// gets one entry per column, null where footerSum is off, so its index matches the column index.
void LineGrid::setDataSet(data::DataSet *set, const QList<LineColumn> &columns)
{
    qDeleteAll(m_footerLabels);
    m_footerLabels.clear();
    m_model->setDataSet(set, columns);
    for (int c = 0; c < columns.size(); ++c) {
        QLabel *label = nullptr;
        if (columns.at(c).footerSum) {
            label = new QLabel(m_footer);
            label->setObjectName(QStringLiteral("Footer_") + columns.at(c).field);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setFrameShape(QFrame::StyledPanel);
        }
        m_footerLabels << label;
        // A width of 0 keeps the view's default column width.
        if (columns.at(c).width > 0)
            m_view->setColumnWidth(c, columns.at(c).width);
    }
    updateFooter();
}

void LineGrid::appendLine()
{
    m_view->appendLine();
}

// Removes without asking. A pending row is only cancelled; for a posted row any open edit is
// dropped, the set moves to the row and removes it, and a failure shows the set's error.
void LineGrid::removeCurrentLine()
{
    data::DataSet *set = m_model->dataSet();
    const QModelIndex at = m_view->currentIndex();
    if (!set || !at.isValid() || m_view->linesFixed())
        return;
    if (at.row() == m_model->pendingRow()) {
        set->cancel();
        return;
    }
    if (set->isEditing())
        set->cancel();
    set->moveTo(at.row());
    QString error;
    if (!set->remove(&error))
        ui::Prompts::error(this, error);
}

// Adds only posted records, since recordCount leaves out the pending row, converting each value
// through a double; a null value counts as 0.
core::Money LineGrid::sum(int column) const
{
    core::Money total;
    data::DataSet *set = m_model->dataSet();
    if (!set)
        return total;
    const int field = set->fieldIndex(m_model->column(column).field);
    for (int row = 0; row < set->recordCount(); ++row)
        total += core::Money::fromDouble(set->valueAt(row, field).toDouble());
    return total;
}

// The text exactly as shown in the footer label, empty for a column without a sum.
QString LineGrid::footerText(int column) const
{
    QLabel *label = m_footerLabels.value(column);
    return label ? label->text() : QString();
}

void LineGrid::updateFooter()
{
    for (int c = 0; c < m_footerLabels.size(); ++c) {
        QLabel *label = m_footerLabels.at(c);
        if (!label)
            continue;
        // Each label gets the current sum and is placed under its column. x is the column's
        // position in the viewport plus the viewport's offset in the view, so a vertical header
        // shifts it, and a column scrolled out of view gets a negative x.
        label->setText(
            core::formatNumber(sum(c).toDouble(), moneyPicture(), data::DataSet::displayLocale()));
        const int x = m_view->columnViewportPosition(c) + m_view->viewport()->x();
        label->setGeometry(x, 0, m_view->columnWidth(c), m_footer->height());
    }
}

// Resizing moves the columns, because the last section stretches, so the labels are placed again.
void LineGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateFooter();
}

} // namespace widgets
