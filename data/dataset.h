#pragma once
// A cursor over the rows of one table (or of an in-memory work table), read whole into memory.
// It keeps a current row and a state (browse, edit, insert), writes every post straight to the
// data file with bound parameters, and tells grids and bound editors what changed.

#include "filterexpression.h"
#include "schema.h"

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QSqlDatabase>
#include <QVariant>
#include <QVector>
#include <functional>

namespace data {

class DataSet;

enum class FieldKind { Data, Lookup, Calculated };

struct Field
{
    QString name;
    FieldKind kind = FieldKind::Data;
    ColumnType type = ColumnType::Text;
    int size = 0;    // characters for text and look-up fields
    int column = -1; // position in the stored row, for data fields
    QString displayFormat;
    QString editFormat;
    QString editMask;
    // Look-up: the value of `lookupResult` in the row of `lookupSet` whose `lookupKey` equals the
    // value of our field `keyField`.
    QString keyField;
    DataSet *lookupSet = nullptr;
    QString lookupKey;
    QString lookupResult;
    std::function<QVariant(const DataSet &, int pos)> calculate;
};

class DataSet : public QObject
{
    Q_OBJECT
public:
    enum State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    explicit DataSet(const QString &name, QObject *parent = nullptr);
    ~DataSet() override;

    // Table data set over `table`, with all its columns or only `columns`, in schema order.
    void setTable(const QString &table, const QStringList &columns = {});
    // In-memory table with these fields, never written to the data file.
    void setMemoryFields(const QList<ColumnDef> &columns);
    // Fills an in-memory data set from a query each time it is opened or refreshed: the query's
    // first column is a row id, the following ones are the memory fields in order. Named
    // parameters (":m") take the values of `binds`. Rows posted or removed stay in memory.
    void setQuery(const QString &sql, const QVariantMap &binds = {});
    QString tableName() const { return m_table; }
    bool isMemory() const { return m_memory; }

    // Adds a look-up field at `position` in the field order (-1: at the end).
    void addLookupField(const QString &name, const QString &keyField, DataSet *lookupSet,
                        const QString &lookupKey, const QString &lookupResult, int size = 20,
                        int position = -1);
    void addCalculatedField(const QString &name, ColumnType type,
                            std::function<QVariant(const DataSet &, int pos)> calculate,
                            int position = -1);
    void setDisplayFormat(const QString &field, const QString &format);
    void setEditFormat(const QString &field, const QString &format);
    void setEditMask(const QString &field, const QString &mask);

    bool open(const QSqlDatabase &db, QString *error = nullptr);
    void close();
    bool isOpen() const { return m_state != Inactive; }
    bool refresh(QString *error = nullptr);
    QSqlDatabase database() const { return m_db; }

    State state() const { return m_state; }
    bool isEditing() const { return m_state == Edit || m_state == Insert; }

    // Fields
    int fieldCount() const { return int(m_fields.size()); }
    const Field &field(int index) const { return m_fields.at(index); }
    int fieldIndex(const QString &name) const; // case-insensitive, -1 if unknown
    QStringList fieldNames() const;

    // Visible rows (after the filter) and the cursor
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return m_pos; } // -1 when empty
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int pos);
    // Moves to the first visible row whose field equals the value. Text compares exactly unless
    // caseInsensitive is set.
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = false);
    // Position of that row without moving, or -1.
    int find(const QString &field, const QVariant &value, bool caseInsensitive = false) const;

    // Values of the current row: the edit buffer while editing or inserting.
    QVariant value(int field) const;
    QVariant value(const QString &field) const;
    // Reading without moving the cursor, so that a rule never disturbs the windows sharing the
    // data set. valueAt reads the visible row at `pos` (after the filter; the edit buffer for
    // the row being edited). allRowCount/valueOfRow read every stored row, filter or not, as
    // last posted: what a code allocation or a duplicate check must see. Calculated fields
    // are null through valueOfRow.
    QVariant valueAt(int pos, int field) const;
    QVariant valueAt(int pos, const QString &field) const;
    int allRowCount() const;
    QVariant valueOfRow(int row, int field) const;
    QString displayText(int field) const;
    QString displayTextAt(int pos, int field) const;
    QString textValue(const QString &field) const { return value(field).toString(); }
    // Sets a field of the edit buffer. The state must be edit or insert. Text longer than its
    // column is refused here already, so an editor can never hold what cannot be stored.
    bool setValue(const QString &field, const QVariant &value, QString *error = nullptr);
    bool setValue(int field, const QVariant &value, QString *error = nullptr);

    // Editing
    void edit();   // on an empty data set this inserts, as the data-aware editors expect
    void insert(); // new row before the current one
    void append(); // new row at the end
    bool post(QString *error = nullptr);
    void cancel();
    bool remove(QString *error = nullptr);
    // Drops rows already deleted from the file, with one reset. data::Transaction calls it after
    // its commit; multi-table deletes go through a Transaction rather than calling it by hand.
    void forgetRows(const QSet<qint64> &rowIds);
    qint64 rowIdAt(int pos) const;
    QString lastError() const { return m_lastError; }

    // Filter. The new text always replaces the old filter. When it is invalid, setFilter returns
    // false with the message (also in filterError() until the next setFilter), and the data set,
    // when filtered, shows no row: never the rows of the previous filter, nor every row. An
    // empty text filters nothing.
    bool setFilter(const QString &text, QString *error = nullptr);
    QString filter() const { return m_filterText; }
    QString filterError() const { return m_filterError; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    // Locale whose short date format the filter's date literals use.
    static void setFilterLocale(const QLocale &locale);
    static QLocale filterLocale();

    // Keeps the display of lists and editors in the interface language.
    static void setDisplayLocale(const QLocale &locale);
    // Tables are read straight through SQLite where the build allows it; tests switch that off
    // to compare with the driver's own reading.
    static void setDirectReads(bool on);
    static bool directReads();
    static QLocale displayLocale();

    // Holds back the per-row signals (rowChanged, fieldChanged, currentChanged, reset,
    // stateChanged) while a loop changes many rows, so that views repaint once: when the last
    // guard of a data set ends it sends stateChanged if the state differs from the start, then
    // one reset and currentChanged if anything changed. Guards may nest.
    class Batch
    {
    public:
        explicit Batch(DataSet *set);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        DataSet *m_set;
    };

signals:
    void reset();          // rows reloaded, filter changed, opened or closed
    void currentChanged(); // the cursor moved
    void stateChanged(data::DataSet::State state);
    void fieldChanged(int field); // a value of the edit buffer changed
    void rowChanged(int pos);     // a visible row was rewritten by a post

public:
    // A stored row, each value decoded once as it was read (the values are read far more often
    // than written): numbers stay numbers, dates are parsed into a key, and the row's texts and
    // bytes share one buffer. A value that does not fit its column (text in a number column) is
    // kept as it was found, so a post writes it back unchanged.
    struct Cell
    {
        union {
            qint64 integer = 0; // Integer; DateTime: core::dateTimeKey
            double real;
            struct
            {
                quint32 offset; // in the row's buffer, in UTF-16 units
                quint32 length; // UTF-16 units, or bytes for Bytes
            } span;
        };
    };
    enum CellKind : quint8 { Null, Integer, Real, DateTime, Text, Bytes, Foreign };
    struct StoredRow
    {
        qint64 id = 0;
        // The values of the n columns, then their kinds, one byte each, packed eight to a cell:
        // one allocation, eight bytes and a byte a value.
        QVector<Cell> cells;
        QString buffer; // texts (UTF-16) and bytes (two to a unit) of the cells

        void reset(int columns) { cells.fill(Cell(), columns + (columns + 7) / 8); }
        int columns() const { return int(cells.size()) * 8 / 9; }
        CellKind kind(int column) const
        {
            return CellKind(
                reinterpret_cast<const quint8 *>(cells.constData() + columns())[column]);
        }
        void setKind(int column, CellKind kind)
        {
            reinterpret_cast<quint8 *>(cells.data() + columns())[column] = kind;
        }
    };

private:
    using Row = StoredRow;

    QVariant rowValue(const Row &row, int pos, int field) const;
    QVariant lookupValue(const Field &f, const QVariant &key) const;
    int rowOf(int pos) const { return m_filtered ? m_visible.at(pos) : pos; }
    bool rowMatches(const Row &row) const;
    void rebuildVisible();
    void setState(State s);
    void setPos(int pos);
    // After the visible rows changed: moves to `pos`, then tells of the reset and the move.
    void resetTo(int pos);
    bool load(QString *error);
    void invalidateIndex();
    const QHash<QString, int> &indexOn(int field) const;
    bool fail(const QString &message, QString *error);
    void notify(void (DataSet::*signal)());
    void notifyRow(int pos);
    void notifyField(int field);
    void insertAt(int pos);
    void fieldsFromColumns();

    QString m_table;
    bool m_memory = false;
    QString m_query;
    QVariantMap m_queryBinds;
    QList<ColumnDef> m_columns;
    QVector<Field> m_fields;
    QVector<Row> m_rows;
    QVector<int> m_visible;
    QSqlDatabase m_db;
    State m_state = Inactive;
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;
    Row m_buffer;
    int m_insertPos = -1;
    QString m_filterText;
    FilterExpression m_filterExpr;
    QString m_filterError;
    int m_batchDepth = 0;
    bool m_batchDirty = false;
    State m_batchState = Inactive;
    bool m_filtered = false;
    QString m_lastError;
    mutable QHash<int, QHash<QString, int>> m_indexes; // field -> value -> first row
    QList<DataSet *> m_lookupTargets;
};

} // namespace data
