/*
 * Holds a table, or an in-memory work table, as rows in memory with a cursor, an optional filter
 * and an edit buffer, and writes edits back to SQLite by rowid. Each row keeps one Cell per
 * column, and its kind says whether it holds an integer, a real, a date key or a span into the
 * row's single QString buffer, so texts and blobs share one allocation. open and refresh call
 * load, then rebuildVisible maps filtered positions to row indexes. edit, insert or append fill
 * m_buffer, setValue coerces each value and post writes the buffer and copies it back. Signals are
 * held back while a Batch is alive.
 */
#include "dataset.h"

#include "transaction.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstring>

#ifdef AUTELIA_SQLITE_DIRECT
#include <sqlite3.h>
#endif

namespace data {

namespace {

// Shared by every data set: setFilterLocale replaces it for every filter parsed after the call,
// and French rules apply until then.
QLocale &filterLocaleRef()
{
    static QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

// Kept separate from the filter locale; displayOf reads it for every number it formats.
QLocale &displayLocaleRef()
{
    static QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

// Doubles each embedded quote, so the name my"col becomes "my""col" and is read as one identifier.
QString quoteIdent(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Maps a column type onto the few types the filter parser knows; Decimal is compared as an integer
// here, like Long and Short.
FieldType filterType(ColumnType t)
{
    switch (t) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return FieldType::Text;
    case ColumnType::Long:
    case ColumnType::Short:
    case ColumnType::Decimal:
        return FieldType::Integer;
    case ColumnType::Double:
    case ColumnType::Currency:
        return FieldType::Float;
    case ColumnType::DateTime:
        return FieldType::DateTime;
    case ColumnType::YesNo:
        return FieldType::Boolean;
    case ColumnType::Picture:
        return FieldType::Blob;
    }
    return FieldType::Text;
}

// Null becomes an empty string; find checks nullness separately, so a null and an empty text are
// not taken as equal.
QString keyText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

using Cell = DataSet::Cell;
using Row = DataSet::StoredRow;
using Kind = DataSet::CellKind;

// Records where a text or blob starts: the offset is the buffer's current end, so its data must be
// appended right after this call.
void putSpan(Row &row, int col, Kind kind, quint32 length)
{
    row.setKind(col, kind);
    Cell &c = row.cells[col];
    c.span.offset = quint32(row.buffer.size());
    c.span.length = length;
}

void putText(Row &row, int col, QStringView text, Kind kind = DataSet::Text)
{
    putSpan(row, col, kind, quint32(text.size()));
    row.buffer.append(text);
}

void putLatin1(Row &row, int col, const char *text, int n, Kind kind = DataSet::Text)
{
    putSpan(row, col, kind, quint32(n));
    row.buffer.append(QLatin1StringView(text, n));
}

// Blobs live in the QString buffer two bytes to a unit: 5 bytes take (5+1)/2 = 3 units, and the
// span keeps the byte length 5 so cellBytes reads back exactly those bytes.
void putBytes(Row &row, int col, const char *bytes, qsizetype n)
{
    putSpan(row, col, DataSet::Bytes, quint32(n));
    const qsizetype offset = row.buffer.size();
    row.buffer.resize(offset + (n + 1) / 2);
    if (n)
        memcpy(row.buffer.data() + offset, bytes, size_t(n));
}

// Integer, real and date cells keep their value inside the cell itself and use no buffer space.
void putInteger(Row &row, int col, qint64 v, Kind kind = DataSet::Integer)
{
    row.setKind(col, kind);
    row.cells[col].integer = v;
}

void putReal(Row &row, int col, double v)
{
    row.setKind(col, DataSet::Real);
    row.cells[col].real = v;
}

// Builds a new QString from the span; the offset and length count UTF-16 units.
QString cellText(const Row &row, int col)
{
    const Cell &c = row.cells.at(col);
    return QString(row.buffer.constData() + c.span.offset, c.span.length);
}

QByteArray cellBytes(const Row &row, int col)
{
    const Cell &c = row.cells.at(col);
    return QByteArray(reinterpret_cast<const char *>(row.buffer.constData() + c.span.offset),
                      c.span.length);
}

// A text read from the file into a cell of its column's type.
void putStoredText(Row &row, int col, ColumnType type, QStringView text)
{
    // A date text that core::parseStoredDateTime accepts becomes a DateTime cell holding its key;
    // a text it rejects stays text, under the Foreign kind.
    if (type == ColumnType::DateTime) {
        if (const auto key = core::parseStoredDateTime(text)) {
            putInteger(row, col, *key, DataSet::DateTime);
            return;
        }
    }
    const bool isText = type == ColumnType::Text || type == ColumnType::Memo;
    // A non-text column holding text, such as "12a" in a Long column, is kept as Foreign so
    // storedValue writes that very text back.
    putText(row, col, text, isText ? DataSet::Text : DataSet::Foreign);
}

// A value in its stored form (what coerceValue gives, or the driver reads) into a cell.
void putStored(Row &row, int col, ColumnType type, const QVariant &v)
{
    // The cell is first marked Null, so a null value leaves it Null and every other branch
    // overwrites it.
    putInteger(row, col, 0, DataSet::Null);
    if (v.isNull())
        return;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        // Bool is stored as 0 or 1, like any integer.
        putInteger(row, col, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        putReal(row, col, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        putBytes(row, col, b.constData(), b.size());
        return;
    }
    default:
        // Anything else is taken by its text form, which putStoredText parses into a date key for
        // a DateTime column.
        putStoredText(row, col, type, v.toString());
    }
}

// The stored form of a cell, as it is written back.
QVariant storedValue(const Row &row, int col)
{
    // Dates go back as core's stored text for their key, and Foreign cells go back as the very
    // text that was read.
    const Cell &c = row.cells.at(col);
    switch (row.kind(col)) {
    case DataSet::Null:
        return QVariant();
    case DataSet::Integer:
        return QVariant(c.integer);
    case DataSet::Real:
        return QVariant(c.real);
    case DataSet::DateTime:
        return core::storedDateTimeText(c.integer);
    case DataSet::Text:
    case DataSet::Foreign:
        return cellText(row, col);
    case DataSet::Bytes:
        return cellBytes(row, col);
    }
    return QVariant();
}

// The value a field shows, in the Qt type of its column.
QVariant cellValue(const Row &row, int col, ColumnType type)
{
    const Cell &c = row.cells.at(col);
    switch (row.kind(col)) {
    case DataSet::Null:
        return QVariant();
    case DataSet::Integer:
        // An integer is shown as a number only in an integer column, or as a boolean in a YesNo
        // one; in any other column it falls through to fromStorage.
        if (type == ColumnType::Long || type == ColumnType::Short || type == ColumnType::Decimal)
            return QVariant(c.integer);
        if (type == ColumnType::YesNo)
            return QVariant(c.integer != 0);
        break;
    case DataSet::Real:
        if (type == ColumnType::Double || type == ColumnType::Currency)
            return QVariant(c.real);
        break;
    case DataSet::DateTime:
        return core::dateTimeFromKey(c.integer);
    case DataSet::Text:
        return cellText(row, col);
    case DataSet::Bytes:
        if (type == ColumnType::Picture)
            return cellBytes(row, col);
        break;
    case DataSet::Foreign:
        break;
    }
    // Mismatched kinds and Foreign cells are converted by fromStorage from their stored form, the
    // same path readValue uses.
    return fromStorage(type, storedValue(row, col));
}

// Drops what edits left behind in the row's buffer.
void compact(Row &row)
{
    // Text replaced by setValue stays in the buffer with nothing pointing at it; copying each live
    // span, in column order, into a fresh string drops it. A 5-byte blob copies (5+1)/2 = 3 units.
    QString packed;
    packed.reserve(row.buffer.size());
    for (int col = 0, n = row.columns(); col < n; ++col) {
        const Kind kind = row.kind(col);
        if (kind != DataSet::Text && kind != DataSet::Foreign && kind != DataSet::Bytes)
            continue;
        Cell &c = row.cells[col];
        const quint32 units = kind == DataSet::Bytes ? (c.span.length + 1) / 2 : c.span.length;
        const quint32 offset = quint32(packed.size());
        packed.append(QStringView(row.buffer.constData() + c.span.offset, units));
        c.span.offset = offset;
    }
    packed.squeeze();
    row.buffer = packed;
}

} // namespace

DataSet::DataSet(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

DataSet::~DataSet() = default;

// Keeps the schema's column order, not the order of `columns`; names there match in any case,
// unknown names are ignored and an empty list takes every column.
void DataSet::setTable(const QString &table, const QStringList &columns)
{
    const TableDef *def = findTable(table);
    Q_ASSERT(def);
    m_table = table;
    m_memory = false;
    m_columns.clear();
    for (const ColumnDef &c : def->columns)
        if (columns.isEmpty() || columns.contains(c.name, Qt::CaseInsensitive))
            m_columns.append(c);
    fieldsFromColumns();
}

void DataSet::fieldsFromColumns()
{
    // Clears every field, so lookup and calculated fields must be added after setTable or
    // setMemoryFields; field i refers to column i here.
    m_fields.clear();
    for (int i = 0; i < m_columns.size(); ++i) {
        Field f;
        f.name = m_columns.at(i).name;
        f.type = m_columns.at(i).type;
        f.size = m_columns.at(i).size;
        f.column = i;
        m_fields.append(f);
    }
}

// Takes its own object name as the table name; load leaves the set empty unless setQuery gave it a
// query.
void DataSet::setMemoryFields(const QList<ColumnDef> &columns)
{
    m_table = objectName();
    m_memory = true;
    m_columns = columns;
    fieldsFromColumns();
}

void DataSet::setQuery(const QString &sql, const QVariantMap &binds)
{
    Q_ASSERT(m_memory);
    m_query = sql;
    m_queryBinds = binds;
}

void DataSet::addLookupField(const QString &name, const QString &keyField, DataSet *lookupSet,
                             const QString &lookupKey, const QString &lookupResult, int size,
                             int position)
{
    Field f;
    f.name = name;
    f.kind = FieldKind::Lookup;
    f.type = ColumnType::Text;
    f.size = size;
    f.keyField = keyField;
    f.lookupSet = lookupSet;
    f.lookupKey = lookupKey;
    f.lookupResult = lookupResult;
    // A position outside 0..field count appends; otherwise the field goes before the one at that
    // index, and later fields' indexes move up by one.
    if (position < 0 || position > m_fields.size())
        m_fields.append(f);
    else
        m_fields.insert(position, f);
    // Each looked-up set is connected once, however many lookup fields use it, so one change in it
    // triggers one repaint here.
    if (!m_lookupTargets.contains(lookupSet)) {
        m_lookupTargets.append(lookupSet);
        // A change in the looked-up table changes what our rows show.
        auto repaint = [this] {
            if (isOpen())
                notify(&DataSet::reset);
        };
        connect(lookupSet, &DataSet::reset, this, repaint);
        connect(lookupSet, &DataSet::rowChanged, this, repaint);
    }
}

void DataSet::addCalculatedField(const QString &name, ColumnType type,
                                 std::function<QVariant(const DataSet &, int)> calculate,
                                 int position)
{
    Field f;
    f.name = name;
    f.kind = FieldKind::Calculated;
    f.type = type;
    f.calculate = std::move(calculate);
    if (position < 0 || position > m_fields.size())
        m_fields.append(f);
    else
        m_fields.insert(position, f);
}

void DataSet::setDisplayFormat(const QString &field, const QString &format)
{
    const int i = fieldIndex(field);
    Q_ASSERT(i >= 0);
    m_fields[i].displayFormat = format;
}

void DataSet::setEditFormat(const QString &field, const QString &format)
{
    const int i = fieldIndex(field);
    Q_ASSERT(i >= 0);
    m_fields[i].editFormat = format;
}

void DataSet::setEditMask(const QString &field, const QString &mask)
{
    const int i = fieldIndex(field);
    Q_ASSERT(i >= 0);
    m_fields[i].editMask = mask;
}

// Keeps the message in m_lastError too and returns false, so callers can return fail(...)
// directly.
bool DataSet::fail(const QString &message, QString *error)
{
    m_lastError = message;
    if (error)
        *error = message;
    return false;
}

#ifdef AUTELIA_SQLITE_DIRECT
// Reads the rows straight from the SQLite handle of the connection: the driver's own fetch
// converts every text to UTF-16 inside SQLite and wraps each value twice, which is most of the
// cost of opening a data folder. Only built where Qt's driver and we share one SQLite library.
static bool loadDirect(const QSqlDatabase &db, const QString &sql, const QList<ColumnDef> &columns,
                       QVector<DataSet::StoredRow> *rows, QString *error,
                       const QVariantMap &binds = {})
{
    // Returns false when the handle is not a SQLite handle, and load falls back to QSqlQuery;
    // after that point it returns true and reports failure only through `error`.
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *conn = *static_cast<sqlite3 *const *>(handle.data());
    if (!conn)
        return false;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(conn, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(conn));
        sqlite3_finalize(stmt);
        // Returns true with the message set, so load reports the failure instead of retrying
        // through the driver.
        return true;
    }
    for (auto b = binds.cbegin(); b != binds.cend(); ++b) {
        const int at = sqlite3_bind_parameter_index(stmt, b.key().toUtf8().constData());
        // Parameters the statement does not contain are skipped, as the driver path also skips
        // keys the SQL lacks.
        if (at == 0)
            continue;
        const QVariant &v = b.value();
        int bound = SQLITE_OK;
        if (v.isNull())
            bound = sqlite3_bind_null(stmt, at);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                 v.typeId() == QMetaType::Bool)
            bound = sqlite3_bind_int64(stmt, at, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            bound = sqlite3_bind_double(stmt, at, v.toDouble());
        else {
            const QByteArray utf8 = v.toString().toUtf8();
            bound =
                sqlite3_bind_text(stmt, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        if (bound != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(conn));
            sqlite3_finalize(stmt);
            return true;
        }
    }
    const int n = int(columns.size());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row r;
        // Column 0 of every query is the rowid; the set's columns start at index 1, hence the i -
        // 1 below.
        r.id = sqlite3_column_int64(stmt, 0);
        r.reset(n);
        // One allocation for the row's texts: UTF-8 never takes fewer bytes than UTF-16 units.
        int bytes = 0;
        for (int i = 1; i <= n; ++i) {
            const int t = sqlite3_column_type(stmt, i);
            if (t == SQLITE_TEXT || t == SQLITE_BLOB)
                bytes += sqlite3_column_bytes(stmt, i);
        }
        r.buffer.reserve(bytes);
        bool slack = false;
        for (int i = 1; i <= n; ++i) {
            const ColumnType type = columns.at(i - 1).type;
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                putInteger(r, i - 1, sqlite3_column_int64(stmt, i));
                break;
            case SQLITE_FLOAT:
                putReal(r, i - 1, sqlite3_column_double(stmt, i));
                break;
            case SQLITE_TEXT: {
                const char *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
                const int len = sqlite3_column_bytes(stmt, i);
                bool ascii = true;
                for (int k = 0; k < len && ascii; ++k)
                    ascii = uchar(t[k]) < 0x80;
                // Pure ASCII text is copied byte for byte as Latin-1 without decoding; date
                // columns always go through the parser.
                if (ascii && type != ColumnType::DateTime) {
                    const bool isText = type == ColumnType::Text || type == ColumnType::Memo;
                    putLatin1(r, i - 1, t, len, isText ? DataSet::Text : DataSet::Foreign);
                } else {
                    const QString s = QString::fromUtf8(t, len);
                    // Multi-byte characters make the UTF-16 text shorter than the bytes reserved,
                    // which leaves spare room to trim.
                    slack = slack || s.size() < len;
                    putStoredText(r, i - 1, type, s);
                }
                break;
            }
            case SQLITE_BLOB:
                putBytes(r, i - 1, static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                         sqlite3_column_bytes(stmt, i));
                break;
            // A NULL column writes nothing into the cell.
            default:
                break;
            }
        }
        // Trims the buffer when decoding shrank texts or more than 8 units of reserve went unused.
        if (slack || r.buffer.capacity() > r.buffer.size() + 8)
            r.buffer.squeeze();
        rows->append(std::move(r));
    }
    // Any result other than SQLITE_DONE ended the loop early; rows read so far stay appended, and
    // load clears them when it sees the error.
    if (rc != SQLITE_DONE)
        *error = QString::fromUtf8(sqlite3_errmsg(conn));
    sqlite3_finalize(stmt);
    return true;
}
#endif

bool DataSet::load(QString *error)
{
    // Rows and indexes are dropped first, so a failed load never leaves the old rows behind.
    m_rows.clear();
    invalidateIndex();
    // A memory set with no query has nothing to read and stays empty.
    if (m_memory && m_query.isEmpty())
        return true;
    QString sql = m_query;
    if (sql.isEmpty()) {
        QStringList cols;
        cols.reserve(m_columns.size() + 1);
        cols << QStringLiteral("rowid");
        for (const ColumnDef &c : std::as_const(m_columns))
            cols << quoteIdent(c.name);
        // Reads the rowid first, then the set's quoted columns, e.g. SELECT rowid, "mate", "despo"
        // FROM "vehicule" ORDER BY rowid.
        sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                  .arg(cols.join(QLatin1String(", ")), quoteIdent(m_table));
    }
    const int n = int(m_columns.size());
#ifdef AUTELIA_SQLITE_DIRECT
    if (directReads()) {
        QString directError;
        if (loadDirect(m_db, sql, m_columns, &m_rows, &directError, m_queryBinds)) {
            if (directError.isEmpty())
                return true;
            m_rows.clear();
            return fail(
                QCoreApplication::translate("data", "Lecture de la table %1 impossible : %2")
                    .arg(m_table, directError),
                error);
        }
    }
#endif
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    bool ran = q.prepare(sql);
    // Only parameters that appear in the SQL text are bound.
    for (auto b = m_queryBinds.cbegin(); ran && b != m_queryBinds.cend(); ++b)
        if (sql.contains(b.key()))
            q.bindValue(b.key(), b.value());
    if (!ran || !q.exec())
        return fail(QCoreApplication::translate("data", "Ouverture de la table %1 impossible : %2")
                        .arg(m_table, q.lastError().text()),
                    error);
    while (q.next()) {
        Row r;
        r.id = q.value(0).toLongLong();
        r.reset(n);
        for (int i = 0; i < n; ++i)
            putStored(r, i, m_columns.at(i).type, q.value(i + 1));
        r.buffer.squeeze();
        m_rows.append(std::move(r));
    }
    // An error during next() ends the loop the same way the last row does, so it is checked once
    // the loop is done.
    if (q.lastError().isValid())
        return fail(QCoreApplication::translate("data", "Lecture de la table %1 impossible : %2")
                        .arg(m_table, q.lastError().text()),
                    error);
    return true;
}

bool DataSet::open(const QSqlDatabase &db, QString *error)
{
    // Reopening closes first, which drops the rows and sends reset from the old state.
    if (isOpen())
        close();
    // The table's columns and types were checked once, for the whole file, when the data
    // folder was opened (Base::open).
    m_db = db;
    if (!load(error))
        return false;
    rebuildVisible();
    setState(Browse);
    // m_pos is set to -1 so that setPos sees a move and sends currentChanged even when the cursor
    // lands on 0 again.
    m_pos = -1;
    setPos(recordCount() > 0 ? 0 : -1);
    notify(&DataSet::reset);
    return true;
}

void DataSet::close()
{
    // Holding no handle lets the module remove its connection cleanly when it closes.
    m_db = QSqlDatabase();
    // Closing an inactive set still drops the connection, but sends no signal.
    if (m_state == Inactive)
        return;
    m_rows.clear();
    m_visible.clear();
    invalidateIndex();
    m_pos = -1;
    m_eof = m_bof = true;
    setState(Inactive);
    notify(&DataSet::reset);
}

bool DataSet::refresh(QString *error)
{
    if (!isOpen())
        return true;
    // Unposted edits are thrown away before reloading, since the buffer's row may no longer exist.
    if (isEditing())
        cancel();
    const int keep = m_pos;
    if (!load(error))
        return false;
    rebuildVisible();
    m_pos = -1;
    // The position is kept, clamped: at position 7 with 5 rows after the reload, the cursor goes
    // to 4.
    setPos(recordCount() == 0 ? -1 : qBound(0, keep, recordCount() - 1));
    notify(&DataSet::reset);
    return true;
}

int DataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const Field &f : m_fields)
        names << f.name;
    return names;
}

int DataSet::recordCount() const
{
    // With the filter on, positions index m_visible; without it, they index m_rows directly.
    return m_filtered ? int(m_visible.size()) : int(m_rows.size());
}

void DataSet::setPos(int pos)
{
    const bool moved = pos != m_pos;
    m_pos = pos;
    // bof and eof are both true only when the set is empty; first, last, next and prior set one of
    // them after moving.
    m_bof = m_eof = recordCount() == 0;
    if (moved)
        notify(&DataSet::currentChanged);
}

void DataSet::first()
{
    if (isEditing())
        cancel();
    setPos(recordCount() ? 0 : -1);
    m_bof = true;
}

void DataSet::last()
{
    if (isEditing())
        cancel();
    setPos(recordCount() - 1);
    m_eof = true;
}

void DataSet::next()
{
    if (isEditing())
        cancel();
    // At the last row next does not move and only sets m_eof, so a loop that runs until eof ends
    // after the last row.
    if (m_pos + 1 < recordCount())
        setPos(m_pos + 1);
    else
        m_eof = true;
}

void DataSet::prior()
{
    if (isEditing())
        cancel();
    if (m_pos > 0)
        setPos(m_pos - 1);
    else
        m_bof = true;
}

bool DataSet::moveTo(int pos)
{
    if (pos < 0 || pos >= recordCount())
        return false;
    // Moving to the current row keeps a pending edit; moving anywhere else cancels it.
    if (isEditing() && pos != m_pos)
        cancel();
    setPos(pos);
    return true;
}

int DataSet::find(const QString &field, const QVariant &value, bool caseInsensitive) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        return -1;
    // Compares text forms, so 12 and "12" match; the null check keeps a null field from matching
    // an empty value.
    const QString wanted = keyText(value);
    for (int pos = 0, n = recordCount(); pos < n; ++pos) {
        const QString have = keyText(valueAt(pos, f));
        if (have.compare(wanted, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0 &&
            valueAt(pos, f).isNull() == value.isNull())
            return pos;
    }
    return -1;
}

bool DataSet::locate(const QString &field, const QVariant &value, bool caseInsensitive)
{
    const int pos = find(field, value, caseInsensitive);
    if (pos < 0)
        return false;
    return moveTo(pos);
}

QVariant DataSet::lookupValue(const Field &f, const QVariant &key) const
{
    // A null key, a missing or closed target, or an unknown key or result field all give null.
    if (key.isNull() || !f.lookupSet || !f.lookupSet->isOpen())
        return QVariant();
    const DataSet *target = f.lookupSet;
    const int keyField = target->fieldIndex(f.lookupKey);
    const int resultField = target->fieldIndex(f.lookupResult);
    if (keyField < 0 || resultField < 0)
        return QVariant();
    // The index is keyed by text, so a key of 3 finds a row stored as "3", and the reverse.
    const QHash<QString, int> &index = target->indexOn(keyField);
    const auto it = index.constFind(key.toString());
    if (it == index.constEnd())
        return QVariant();
    const Row &row = target->m_rows.at(it.value());
    QString s = target->rowValue(row, -1, resultField).toString();
    // The result is cut to the lookup field's size when one is set: size 10 keeps the first 10
    // characters.
    if (f.size > 0 && s.size() > f.size)
        s.truncate(f.size);
    return s;
}

// Built the first time a field is used and cached until invalidateIndex, which load, post and
// forgetRows call; it maps key text to an index in m_rows, not to a filtered position.
const QHash<QString, int> &DataSet::indexOn(int field) const
{
    auto it = m_indexes.find(field);
    if (it == m_indexes.end()) {
        QHash<QString, int> index;
        index.reserve(m_rows.size());
        const int col = m_fields.at(field).column;
        // The first row of each key wins, as a look-up in a table cursor finds it.
        for (int i = 0; i < m_rows.size(); ++i) {
            // Null keys are left out, matching lookupValue, which returns null for a null key
            // before looking anything up.
            if (m_rows.at(i).kind(col) == Null)
                continue;
            const QString key = storedValue(m_rows.at(i), col).toString();
            if (!index.contains(key))
                index.insert(key, i);
        }
        it = m_indexes.insert(field, index);
    }
    return it.value();
}

void DataSet::invalidateIndex()
{
    m_indexes.clear();
}

// pos is the filtered position, or -1 for a row that has no position (the edit buffer, a filter
// test); calculated fields receive it as given.
QVariant DataSet::rowValue(const Row &row, int pos, int field) const
{
    const Field &f = m_fields.at(field);
    switch (f.kind) {
    case FieldKind::Data:
        return cellValue(row, f.column, f.type);
    case FieldKind::Lookup: {
        const int k = fieldIndex(f.keyField);
        // The key is read through rowValue, so a lookup may key on another lookup or on a
        // calculated field.
        return k < 0 ? QVariant() : lookupValue(f, rowValue(row, pos, k));
    }
    case FieldKind::Calculated:
        return f.calculate ? f.calculate(*this, pos) : QVariant();
    }
    return QVariant();
}

QVariant DataSet::value(int field) const
{
    if (field < 0 || field >= m_fields.size())
        return QVariant();
    // While editing or inserting, value reads the buffer rather than the stored row.
    if (isEditing())
        return rowValue(m_buffer, -1, field);
    if (m_pos < 0)
        return QVariant();
    return rowValue(m_rows.at(rowOf(m_pos)), m_pos, field);
}

QVariant DataSet::value(const QString &field) const
{
    return value(fieldIndex(field));
}

QVariant DataSet::valueAt(int pos, int field) const
{
    if (pos < 0 || pos >= recordCount() || field < 0 || field >= m_fields.size())
        return QVariant();
    // Only the row being edited reads the buffer; during Insert the buffer is not at any position,
    // so stored rows are shown.
    if (isEditing() && pos == m_pos && m_state == Edit)
        return rowValue(m_buffer, -1, field);
    return rowValue(m_rows.at(rowOf(pos)), pos, field);
}

static QString displayOf(const Field &f, const QVariant &v)
{
    if (v.isNull())
        return QString();
    const QLocale loc = DataSet::displayLocale();
    switch (f.type) {
    case ColumnType::DateTime: {
        const QDateTime dt = v.toDateTime();
        QString s = core::formatShortDate(dt.date());
        // Midnight is shown as the date alone; any other time is appended as HH:mm.
        if (dt.time() != QTime(0, 0))
            s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm"));
        return s;
    }
    case ColumnType::YesNo:
        // YesNo shows the texts True and False, whatever the locale.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnType::Picture:
        return QString();
    case ColumnType::Long:
    case ColumnType::Short:
    case ColumnType::Decimal:
    case ColumnType::Double:
    case ColumnType::Currency:
        // Doubles and currencies always go through formatNumber; integer columns do only when a
        // display format is set, and otherwise use the locale's own integer form.
        if (!f.displayFormat.isEmpty() || f.type == ColumnType::Double ||
            f.type == ColumnType::Currency)
            return core::formatNumber(v.toDouble(), f.displayFormat, loc);
        return loc.toString(v.toLongLong());
    default:
        return v.toString();
    }
}

QString DataSet::displayText(int field) const
{
    if (field < 0 || field >= m_fields.size())
        return QString();
    return displayOf(m_fields.at(field), value(field));
}

QString DataSet::displayTextAt(int pos, int field) const
{
    if (field < 0 || field >= m_fields.size())
        return QString();
    return displayOf(m_fields.at(field), valueAt(pos, field));
}

bool DataSet::setValue(const QString &field, const QVariant &value, QString *error)
{
    const int i = fieldIndex(field);
    if (i < 0)
        return fail(QStringLiteral("Champ inconnu : %1.%2").arg(objectName(), field), error);
    return setValue(i, value, error);
}

bool DataSet::setValue(int field, const QVariant &value, QString *error)
{
    if (!isEditing())
        return fail(QStringLiteral("%1 n'est pas en mode édition ou insertion.").arg(objectName()),
                    error);
    const Field &f = m_fields.at(field);
    // Lookup and calculated fields have no column, so only data fields can be set.
    if (f.kind != FieldKind::Data)
        return fail(QCoreApplication::translate("data", "Le champ %1 ne peut pas être modifié.")
                        .arg(f.name),
                    error);
    QVariant stored;
    // A value the column cannot hold fails here and leaves the buffer unchanged.
    if (!coerceValue(m_table, m_columns.at(f.column), value, &stored, error)) {
        if (error)
            m_lastError = *error;
        return false;
    }
    const QVariant before = storedValue(m_buffer, f.column);
    // When the stored form and its nullness are the same as before, nothing changes and no signal
    // is sent.
    if (before == stored && before.isNull() == stored.isNull())
        return true;
    putStored(m_buffer, f.column, f.type, stored);
    notifyField(field);
    // Look-ups and calculated fields may depend on the changed value.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).kind != FieldKind::Data)
            notifyField(i);
    }
    return true;
}

void DataSet::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    // Inside a Batch the signal is held back; the Batch compares states at its end and sends at
    // most one stateChanged.
    if (!m_batchDepth)
        emit stateChanged(s);
}

void DataSet::edit()
{
    if (!isOpen() || isEditing())
        return;
    // Editing an empty set starts an append instead, since there is no row to copy.
    if (recordCount() == 0) {
        append();
        return;
    }
    // The buffer is a full copy of the row, so changes reach m_rows only when post copies it back.
    m_buffer = m_rows.at(rowOf(m_pos));
    setState(Edit);
}

void DataSet::insertAt(int pos)
{
    m_buffer = Row();
    m_buffer.reset(int(m_columns.size()));
    m_insertPos = pos;
    setState(Insert);
    notify(&DataSet::currentChanged);
}

void DataSet::insert()
{
    if (!isOpen())
        return;
    if (isEditing())
        cancel();
    // Inserts before the current row, or at the end when there is no current row.
    insertAt(m_pos < 0 ? recordCount() : m_pos);
}

void DataSet::append()
{
    if (!isOpen())
        return;
    if (isEditing())
        cancel();
    insertAt(recordCount());
}

bool DataSet::post(QString *error)
{
    if (!isEditing())
        return true;
    // Every value of the buffer went through coerceValue when it was set, so what is written
    // here already obeys the column rules.
    if (!m_memory) {
        QSqlQuery q(m_db);
        QStringList names, holders, sets;
        for (int i = 0; i < m_columns.size(); ++i) {
            names << quoteIdent(m_columns.at(i).name);
            holders << QStringLiteral(":v%1").arg(i);
            sets << quoteIdent(m_columns.at(i).name) + QStringLiteral(" = :v%1").arg(i);
        }
        // Every column of the set is written, unchanged ones included; an update finds its row by
        // rowid.
        if (m_state == Insert)
            q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoteIdent(m_table), names.join(QLatin1String(", ")),
                               holders.join(QLatin1String(", "))));
        else
            q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = :id")
                          .arg(quoteIdent(m_table), sets.join(QLatin1String(", "))));
        for (int i = 0; i < m_columns.size(); ++i) {
            const QVariant v = storedValue(m_buffer, i);
            // A null Picture is bound by position as a typed null byte array; every other value is
            // bound by name as :v0, :v1 and so on.
            if (v.isNull() && m_columns.at(i).type == ColumnType::Picture)
                q.bindValue(i, QVariant(QMetaType(QMetaType::QByteArray)));
            else
                q.bindValue(QStringLiteral(":v%1").arg(i), v);
        }
        if (m_state == Edit)
            q.bindValue(QStringLiteral(":id"), m_buffer.id);
        if (!q.exec())
            return fail(
                QCoreApplication::translate("data", "Enregistrement dans %1 impossible : %2")
                    .arg(m_table, q.lastError().text()),
                error);
        // The new row takes its rowid from the insert, so later updates and deletes can find it.
        if (m_state == Insert)
            m_buffer.id = q.lastInsertId().toLongLong();
        // Inside an active transaction the set registers with reloadOnRollback, since its rows in
        // memory take the write at once.
        if (Transaction *t = Transaction::active(m_db))
            t->reloadOnRollback(this);
    } else if (m_state == Insert) {
        // Memory rows take ids from one counter that every memory set shares, starting at 1, so
        // remove and forgetRows can tell rows apart.
        static qint64 memoryIds = 0;
        m_buffer.id = ++memoryIds;
    }
    invalidateIndex();
    compact(m_buffer);
    if (m_state == Insert) {
        const int pos = qBound(0, m_insertPos, recordCount());
        // The position is mapped to a row index, so the new row lands before the row shown at that
        // position, or at the end.
        const int rowIndex = pos < recordCount() ? rowOf(pos) : int(m_rows.size());
        m_rows.insert(rowIndex, m_buffer);
        setState(Browse);
        rebuildVisible();
        // The new row may fall outside the filter; the cursor stays near it either way.
        int newPos = m_filtered ? int(m_visible.indexOf(rowIndex)) : rowIndex;
        if (newPos < 0)
            newPos = qMin(pos, recordCount() - 1);
        notify(&DataSet::reset);
        m_pos = -1;
        setPos(newPos);
    } else {
        const int rowIndex = rowOf(m_pos);
        m_rows[rowIndex] = m_buffer;
        setState(Browse);
        // An edited row that no longer passes the filter leaves the view; the cursor keeps its
        // position, clamped, which now shows the next row.
        if (m_filtered && !rowMatches(m_buffer)) {
            rebuildVisible();
            notify(&DataSet::reset);
            const int keep = m_pos;
            m_pos = -1;
            setPos(recordCount() ? qMin(keep, recordCount() - 1) : -1);
        } else {
            notifyRow(m_pos);
            notify(&DataSet::currentChanged);
        }
    }
    return true;
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    const bool wasInsert = m_state == Insert;
    m_buffer = Row();
    setState(Browse);
    if (!wasInsert)
        notifyRow(m_pos);
    notify(&DataSet::currentChanged);
}

bool DataSet::remove(QString *error)
{
    if (!isOpen())
        return true;
    if (m_state == Insert) {
        // Removing during an insert only drops the unsaved row.
        cancel();
        return true;
    }
    if (m_state == Edit)
        cancel();
    if (m_pos < 0)
        return true;
    const int rowIndex = rowOf(m_pos);
    // Memory sets never use the transaction's delayed removal.
    if (Transaction *t = m_memory ? nullptr : Transaction::active(m_db)) {
        // The row goes from memory when the transaction commits.
        if (!t->removeRow(this, m_rows.at(rowIndex).id))
            return fail(t->error(), error);
        return true;
    }
    if (!m_memory) {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = :id").arg(quoteIdent(m_table)));
        q.bindValue(QStringLiteral(":id"), m_rows.at(rowIndex).id);
        if (!q.exec())
            return fail(QCoreApplication::translate("data", "Suppression dans %1 impossible : %2")
                            .arg(m_table, q.lastError().text()),
                        error);
    }
    forgetRows({m_rows.at(rowIndex).id});
    return true;
}

// Removes the rows with these ids from memory only, and nothing is deleted in the file; unknown
// ids are ignored, and when none match no signal is sent.
void DataSet::forgetRows(const QSet<qint64> &rowIds)
{
    if (rowIds.isEmpty() || !isOpen())
        return;
    if (isEditing())
        cancel();
    const int before = int(m_rows.size());
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [&](const Row &r) { return rowIds.contains(r.id); }),
                 m_rows.end());
    if (m_rows.size() == before)
        return;
    invalidateIndex();
    rebuildVisible();
    // The cursor keeps its position if that is still in range, and otherwise moves to the last
    // row.
    resetTo(recordCount() ? qMin(m_pos, recordCount() - 1) : -1);
}

void DataSet::resetTo(int pos)
{
    // The cursor is on a visible row before anyone hears of the change: a bound editor reads
    // the current row on reset, and the row it was on may have gone or been filtered out.
    m_pos = pos;
    m_bof = m_eof = recordCount() == 0;
    notify(&DataSet::reset);
    notify(&DataSet::currentChanged);
}

qint64 DataSet::rowIdAt(int pos) const
{
    // An out-of-range position gives 0, which setFiltered treats as having no current row.
    if (pos < 0 || pos >= recordCount())
        return 0;
    return m_rows.at(rowOf(pos)).id;
}

bool DataSet::rowMatches(const Row &row) const
{
    // An empty expression, as when the filter text is blank, matches every row.
    if (m_filterExpr.isEmpty())
        return true;
    // Fields are read with position -1, since the row may not be at any position yet.
    return m_filterExpr.matches([&](int field) { return rowValue(row, -1, field); });
}

// Only filtered sets fill m_visible; each entry is an index into m_rows, in row order.
void DataSet::rebuildVisible()
{
    m_visible.clear();
    if (!m_filtered)
        return;
    m_visible.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        if (rowMatches(m_rows.at(i)))
            m_visible.append(i);
}

bool DataSet::setFilter(const QString &text, QString *error)
{
    // Field names in the filter resolve to this set's field indexes and filter types, lookup and
    // calculated fields included.
    auto resolve = [this](const QString &name) -> std::optional<FilterExpression::FieldInfo> {
        const int i = fieldIndex(name);
        if (i < 0)
            return std::nullopt;
        FilterExpression::FieldInfo info;
        info.index = i;
        info.type = filterType(m_fields.at(i).type);
        return info;
    };
    QString err;
    FilterExpression expr = text.trimmed().isEmpty()
                                ? FilterExpression()
                                : FilterExpression::parse(text, resolve, filterLocale(), &err);
    if (isEditing())
        cancel();
    // An invalid filter replaces the old one too: it shows no row rather than rows it was
    // meant to hide.
    m_filterText = text;
    m_filterExpr = expr;
    m_filterError = expr.isValid() ? QString() : err;
    // A filter set while filtering is off is only stored; it takes effect when setFiltered(true)
    // runs.
    if (m_filtered && isOpen()) {
        rebuildVisible();
        resetTo(recordCount() ? 0 : -1);
    }
    if (!expr.isValid())
        return fail(err, error);
    return true;
}

void DataSet::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (isEditing())
        cancel();
    // The current row's id is taken before the switch, because the same position means different
    // rows with and without the filter.
    const qint64 currentId = rowIdAt(m_pos);
    m_filtered = on;
    if (!isOpen())
        return;
    rebuildVisible();
    // Stay on the same row when it is still visible.
    int pos = recordCount() ? 0 : -1;
    for (int i = 0; currentId && i < recordCount(); ++i)
        if (rowIdAt(i) == currentId) {
            pos = i;
            break;
        }
    resetTo(pos);
}

namespace {
#ifdef AUTELIA_SQLITE_DIRECT
// Direct reads are on by default where they are built in; setDirectReads(false) sends load through
// QSqlQuery.
bool g_directReads = true;
#else
bool g_directReads = false;
#endif
} // namespace

void DataSet::setDirectReads(bool on)
{
#ifdef AUTELIA_SQLITE_DIRECT
    g_directReads = on;
#else
    Q_UNUSED(on);
#endif
}

bool DataSet::directReads()
{
    return g_directReads;
}

void DataSet::setFilterLocale(const QLocale &locale)
{
    filterLocaleRef() = locale;
}

QLocale DataSet::filterLocale()
{
    return filterLocaleRef();
}

void DataSet::setDisplayLocale(const QLocale &locale)
{
    displayLocaleRef() = locale;
}

QLocale DataSet::displayLocale()
{
    return displayLocaleRef();
}

// Signals raised while a Batch is open are not sent; they only mark the set dirty for the Batch to
// report.
void DataSet::notifyRow(int pos)
{
    if (m_batchDepth)
        m_batchDirty = true;
    else
        emit rowChanged(pos);
}

void DataSet::notifyField(int field)
{
    if (m_batchDepth)
        m_batchDirty = true;
    else
        emit fieldChanged(field);
}

void DataSet::notify(void (DataSet::*signal)())
{
    if (m_batchDepth)
        m_batchDirty = true;
    else
        emit(this->*signal)();
}

// Batches nest: only the outermost one records the starting state and clears the dirty mark.
DataSet::Batch::Batch(DataSet *set)
    : m_set(set)
{
    if (m_set->m_batchDepth++ == 0) {
        m_set->m_batchDirty = false;
        m_set->m_batchState = m_set->m_state;
    }
}

DataSet::Batch::~Batch()
{
    if (--m_set->m_batchDepth > 0)
        return;
    // At the outermost end, stateChanged is sent only when the state differs from the start, so
    // Edit then Browse inside a batch sends nothing; any held row, field or reset signal becomes
    // one reset and one currentChanged.
    if (m_set->m_state != m_set->m_batchState)
        emit m_set->stateChanged(m_set->m_state);
    if (m_set->m_batchDirty) {
        m_set->m_batchDirty = false;
        emit m_set->reset();
        emit m_set->currentChanged();
    }
}

// Counts every row, filtered or not; valueOfRow takes indexes in this range.
int DataSet::allRowCount() const
{
    return int(m_rows.size());
}

// Reads by index in m_rows, ignoring the filter and the cursor; calculated fields give null, since
// there is no position to pass them.
QVariant DataSet::valueOfRow(int row, int field) const
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size() ||
        m_fields.at(field).kind == FieldKind::Calculated)
        return QVariant();
    return rowValue(m_rows.at(row), -1, field);
}

QVariant DataSet::valueAt(int pos, const QString &field) const
{
    return valueAt(pos, fieldIndex(field));
}

} // namespace data
