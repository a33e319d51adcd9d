#include "salvage.h"

#include "safety.h"
#include "schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <cstring>

namespace data {

namespace {

// Texts for the user; the Arabic catalogue holds them under this context.
struct Salvage
{
    Q_DECLARE_TR_FUNCTIONS(data::Salvage)
};

SalvageResult failed(const QString &message)
{
    SalvageResult r;
    r.error = message;
    return r;
}

quint32 be16(const uchar *p)
{
    return (quint32(p[0]) << 8) | p[1];
}

quint32 be32(const uchar *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

bool readVarint(const uchar *p, const uchar *end, quint64 *value, int *length)
{
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= end)
            return false;
        const uchar b = p[i];
        if (i == 8) {
            *value = (v << 8) | b;
            *length = 9;
            return true;
        }
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80)) {
            *value = v;
            *length = i + 1;
            return true;
        }
    }
    return false;
}

enum PageType : uchar { IndexInterior = 2, TableInterior = 5, IndexLeaf = 10, TableLeaf = 13 };

// A row as the file holds it: its key and its values in the file's column order.
struct Cell
{
    qint64 rowid = 0;
    QVariantList values;
    bool incomplete = false;
};

// What the salvage knows of one table of the damaged file.
struct SourceTable
{
    const TableDef *def = nullptr;
    quint32 root = 0;      // 0: the table list does not say
    QStringList columns;   // the file's column order
    int fewestColumns = 0; // rows written before later columns were added hold fewer values
    bool damaged = false;  // some of its pages could not be followed
    QList<Cell> rows;
    SalvagedTable counts;
};

// The damaged file's bytes read as pages. Nothing here trusts a number read from the file:
// every page number, offset and length is checked against the file before use.
class Pages
{
public:
    explicit Pages(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        const auto *b = reinterpret_cast<const uchar *>(m_bytes.constData());
        const bool magic = m_bytes.size() >= 100 && std::memcmp(b, "SQLite format 3", 16) == 0;
        int declared = 0;
        if (magic) {
            declared = int(be16(b + 16)) == 1 ? 65536 : int(be16(b + 16));
            if (declared < 512 || declared > 65536 || (declared & (declared - 1)))
                declared = 0;
        }
        // A damaged header is worked around: the page size that makes most pages look like
        // pages of a table or an index is the file's.
        int best = 0, bestScore = -1, declaredScore = -1;
        for (int size : {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512}) {
            const int s = score(size);
            if (size == declared)
                declaredScore = s;
            if (s > bestScore) {
                best = size;
                bestScore = s;
            }
        }
        m_pageSize = declared && declaredScore * 2 >= bestScore ? declared : best;
        const int reserved = magic && declared == m_pageSize ? b[20] : 0;
        m_usable = m_pageSize - (m_pageSize - reserved >= 480 ? reserved : 0);
        m_pageCount = quint32(m_bytes.size() / m_pageSize);
        m_used.fill(false, int(m_pageCount) + 1);
        m_free.fill(false, int(m_pageCount) + 1);
        if (magic && declared == m_pageSize)
            markFreelist(be32(b + 32));
    }

    quint32 count() const { return m_pageCount; }
    int usable() const { return m_usable; }
    const uchar *page(quint32 n) const
    {
        if (n < 1 || n > m_pageCount)
            return nullptr;
        return reinterpret_cast<const uchar *>(m_bytes.constData()) + qint64(n - 1) * m_pageSize;
    }
    static int headerOffset(quint32 n) { return n == 1 ? 100 : 0; }
    bool used(quint32 n) const { return n <= m_pageCount && m_used.at(int(n)); }
    bool free(quint32 n) const { return n <= m_pageCount && m_free.at(int(n)); }
    void use(quint32 n)
    {
        if (n <= m_pageCount)
            m_used[int(n)] = true;
    }

    // Type of a page whose header and cell pointers hold together; 0 otherwise.
    uchar typeOf(quint32 n) const
    {
        const uchar *p = page(n);
        return p ? typeAt(p, headerOffset(n), m_usable) : 0;
    }

    // The cell offsets of a page that passed typeOf, each within the page.
    QList<int> cells(quint32 n) const
    {
        QList<int> out;
        const uchar *p = page(n);
        const int h = headerOffset(n);
        const uchar type = p[h];
        const int header = type == TableLeaf || type == IndexLeaf ? 8 : 12;
        const int count = int(be16(p + h + 3));
        for (int i = 0; i < count; ++i) {
            const int at = int(be16(p + h + header + 2 * i));
            if (at >= h + header && at < m_usable)
                out << at;
        }
        return out;
    }

    // The payload of a table leaf cell: its local part, then its overflow pages. A damaged
    // overflow chain gives what could be read and sets `cut`.
    // `claim` false only looks: the overflow pages stay free for the cell's real reading.
    bool payloadAt(quint32 n, int at, qint64 *rowid, QByteArray *payload, bool *cut,
                   bool claim = true)
    {
        const uchar *p = page(n);
        const uchar *end = p + m_usable;
        quint64 size = 0, key = 0;
        int l1 = 0, l2 = 0;
        if (!readVarint(p + at, end, &size, &l1) || !readVarint(p + at + l1, end, &key, &l2))
            return false;
        if (size > quint64(m_pageCount) * quint64(m_usable))
            return false;
        *rowid = qint64(key);
        const qint64 x = m_usable - 35;
        const qint64 m = ((m_usable - 12) * 32 / 255) - 23;
        qint64 local = qint64(size);
        if (qint64(size) > x) {
            const qint64 k = m + ((qint64(size) - m) % (m_usable - 4));
            local = k <= x ? k : m;
        }
        const uchar *start = p + at + l1 + l2;
        if (start + local > end)
            return false;
        payload->clear();
        payload->append(reinterpret_cast<const char *>(start), int(local));
        *cut = false;
        if (qint64(size) == local)
            return true;
        if (start + local + 4 > end)
            return false;
        quint32 next = be32(start + local);
        qint64 remaining = qint64(size) - local;
        // Each overflow page serves one cell only: a chain that loops or runs into another
        // cell's page is damaged, and the whole walk stays bounded by the page count.
        for (quint32 steps = 0; remaining > 0; ++steps) {
            const uchar *o = page(next);
            if (!o || (claim && used(next)) || steps >= m_pageCount) {
                *cut = true;
                break;
            }
            if (claim)
                use(next);
            const qint64 take = std::min<qint64>(remaining, m_usable - 4);
            payload->append(reinterpret_cast<const char *>(o + 4), int(take));
            remaining -= take;
            next = be32(o);
        }
        return true;
    }

private:
    static uchar typeAt(const uchar *p, int h, int usable)
    {
        const uchar type = p[h];
        if (type != TableLeaf && type != TableInterior && type != IndexLeaf &&
            type != IndexInterior)
            return 0;
        const int header = type == TableLeaf || type == IndexLeaf ? 8 : 12;
        const int count = int(be16(p + h + 3));
        int content = int(be16(p + h + 5));
        if (content == 0)
            content = 65536;
        if (h + header + 2 * count > usable || (count > 0 && content < h + header + 2 * count) ||
            content > usable + 1 || (count == 0 && type == TableInterior))
            return 0;
        return type;
    }

    int score(int size) const
    {
        const qint64 pages = std::min<qint64>(m_bytes.size() / size, 4000);
        int s = 0;
        const auto *b = reinterpret_cast<const uchar *>(m_bytes.constData());
        for (qint64 n = 1; n <= pages; ++n)
            if (typeAt(b + (n - 1) * size, n == 1 ? 100 : 0, size))
                ++s;
        return s;
    }

    void markFreelist(quint32 trunk)
    {
        // Free pages hold rows that were deleted: they must not come back.
        for (quint32 steps = 0; trunk && steps < m_pageCount; ++steps) {
            const uchar *t = page(trunk);
            if (!t || used(trunk))
                return;
            use(trunk);
            m_free[int(trunk)] = true;
            const quint32 leaves = std::min<quint32>(be32(t + 4), quint32(m_usable / 4 - 2));
            for (quint32 i = 0; i < leaves; ++i) {
                const quint32 leaf = be32(t + 8 + 4 * i);
                use(leaf);
                if (leaf <= m_pageCount)
                    m_free[int(leaf)] = true;
            }
            trunk = be32(t);
        }
    }

    QByteArray m_bytes;
    int m_pageSize = 4096;
    int m_usable = 4096;
    quint32 m_pageCount = 0;
    QVector<bool> m_used;
    QVector<bool> m_free;
};

// Decodes a record; values that lie beyond what could be read are null and set `cut`.
bool decodeRecord(const QByteArray &payload, QVariantList *values, bool *cut)
{
    const auto *p = reinterpret_cast<const uchar *>(payload.constData());
    const uchar *end = p + payload.size();
    quint64 headerSize = 0;
    int n = 0;
    if (!readVarint(p, end, &headerSize, &n) || headerSize < quint64(n) ||
        headerSize > quint64(payload.size()))
        return false;
    QList<quint64> types;
    for (const uchar *h = p + n; h < p + headerSize;) {
        quint64 t = 0;
        int l = 0;
        if (!readVarint(h, p + headerSize, &t, &l) || (t >= 10 && t <= 11) || types.size() > 2000)
            return false;
        types << t;
        h += l;
    }
    values->clear();
    qint64 at = qint64(headerSize);
    for (quint64 t : types) {
        static const int intSizes[] = {0, 1, 2, 3, 4, 6, 8};
        // A damaged header may declare any length: anything past the payload is cut.
        const quint64 declared = t <= 6   ? quint64(intSizes[t])
                                 : t == 7 ? 8
                                 : t < 12 ? 0
                                          : (t - 12) / 2;
        const qint64 length = qint64(std::min<quint64>(declared, quint64(payload.size()) + 1));
        if (at + length > payload.size()) {
            *cut = true;
            values->append(QVariant());
            at += length;
            continue;
        }
        const uchar *v = p + at;
        if (t == 0) {
            values->append(QVariant());
        } else if (t <= 6) {
            qint64 x = (v[0] & 0x80) ? -1 : 0;
            for (qint64 i = 0; i < length; ++i)
                x = qint64((quint64(x) << 8) | v[i]);
            values->append(x);
        } else if (t == 7) {
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | v[i];
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            values->append(d);
        } else if (t == 8 || t == 9) {
            values->append(qint64(t == 9));
        } else if (t % 2 == 0) {
            values->append(QByteArray(reinterpret_cast<const char *>(v), int(length)));
        } else {
            values->append(QString::fromUtf8(reinterpret_cast<const char *>(v), int(length)));
        }
        at += length;
    }
    return true;
}

// Reads the cells of a table leaf page. Cells that cannot be read are counted in `lost`.
QList<Cell> readLeaf(Pages &pages, quint32 n, int *lost, bool claim = true)
{
    QList<Cell> out;
    for (int at : pages.cells(n)) {
        Cell cell;
        QByteArray payload;
        bool cut = false;
        if (!pages.payloadAt(n, at, &cell.rowid, &payload, &cut, claim) ||
            !decodeRecord(payload, &cell.values, &cut)) {
            ++*lost;
            continue;
        }
        cell.incomplete = cut;
        out << cell;
    }
    return out;
}

// Rows of the table list itself (type, name, table, root page, statement).
bool looksLikeMaster(const QList<Cell> &cells)
{
    if (cells.isEmpty() || cells.first().values.size() != 5)
        return false;
    const QVariantList &v = cells.first().values;
    static const QStringList kinds{QStringLiteral("table"), QStringLiteral("index"),
                                   QStringLiteral("view"), QStringLiteral("trigger")};
    return kinds.contains(v.at(0).toString()) && v.at(3).typeId() == QMetaType::LongLong;
}

bool fits(const SourceTable &t, const QList<Cell> &cells)
{
    const int columns = int(t.columns.size());
    for (const Cell &c : cells)
        if (c.values.size() < t.fewestColumns || c.values.size() > columns)
            return false;
    return true;
}

// Follows a table's tree from its root. Each page is taken once in the whole salvage, so a page
// two trees point to (cross-linked) gives its rows once, and a loop ends.
void walkTable(Pages &pages, SourceTable &t, const std::function<void()> &tick)
{
    QList<quint32> stack{t.root};
    for (quint32 steps = 0; !stack.isEmpty() && steps <= pages.count(); ++steps) {
        const quint32 n = stack.takeLast();
        tick();
        if (pages.used(n)) {
            t.damaged = true; // a page another tree holds, or a free one: rows of ours are missing
            continue;
        }
        const uchar type = pages.typeOf(n);
        if (type == TableInterior) {
            pages.use(n);
            const uchar *p = pages.page(n);
            const int h = Pages::headerOffset(n);
            stack << be32(p + h + 8);
            const QList<int> cells = pages.cells(n);
            for (auto it = cells.crbegin(); it != cells.crend(); ++it)
                if (*it + 4 <= pages.usable())
                    stack << be32(p + *it);
        } else if (type == TableLeaf) {
            int lost = 0;
            const QList<Cell> cells = readLeaf(pages, n, &lost);
            // A leaf of another table (a cross-linked page) is left for that table.
            if (!fits(t, cells)) {
                t.damaged = true;
                continue;
            }
            pages.use(n);
            t.counts.lost += lost;
            t.rows += cells;
        } else {
            ++t.counts.badPages;
            t.damaged = true;
        }
    }
}

// A table's column names from the statement the table list keeps, read in a database of its own
// in memory: only a plain CREATE TABLE is ever run there.
QStringList columnsOf(const QString &sql, const QString &table)
{
    QStringList names;
    const QString statement = sql.trimmed();
    if (!statement.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive) ||
        statement.contains(QLatin1Char(';')))
        return names;
    const QString connection = QStringLiteral("autelia_salvage_columns");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(statement)) {
                q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
                q.bindValue(QStringLiteral(":t"), table);
                if (q.exec())
                    while (q.next())
                        names << q.value(0).toString();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return names;
}

QStringList schemaColumns(const TableDef &def, int *fewest)
{
    QStringList names;
    *fewest = 0;
    for (const ColumnDef &c : def.columns) {
        names << c.name;
        if (c.since <= 1)
            ++*fewest;
    }
    return names;
}

// How well a page's rows suit a table's columns: values whose kind the column can hold.
int likeness(const TableDef &def, const QStringList &columns, const QList<Cell> &cells)
{
    int score = 0;
    for (const Cell &cell : cells)
        for (int i = 0; i < cell.values.size() && i < columns.size(); ++i) {
            const int c = def.indexOf(columns.at(i));
            if (c < 0 || cell.values.at(i).isNull())
                continue;
            const ColumnType type = def.columns.at(c).type;
            const int kind = cell.values.at(i).typeId();
            const bool number = kind == QMetaType::LongLong || kind == QMetaType::Double;
            const bool text = kind == QMetaType::QString;
            const bool blob = kind == QMetaType::QByteArray;
            switch (type) {
            case ColumnType::Text:
            case ColumnType::Memo:
            case ColumnType::DateTime:
                score += text ? 1 : 0;
                break;
            case ColumnType::Picture:
                score += blob ? 1 : 0;
                break;
            default:
                score += number ? 1 : 0;
                break;
            }
        }
    return score;
}

// Tables whose rows look alike (the two contract tables) are told apart by the tree their page
// hangs from: a data file's tables were created in the schema's order, so the roots of their
// trees come in that order. Used only when the file holds exactly one tree per table.
struct Trees
{
    bool built = false;
    QHash<quint32, quint32> parent;
    QList<quint32> roots;
};

SourceTable *byCreationOrder(Pages &pages, Trees &trees, QList<SourceTable> &tables, quint32 page,
                             const QList<Cell> &cells)
{
    QHash<quint32, quint32> &parent = trees.parent;
    QList<quint32> &roots = trees.roots;
    if (!trees.built) {
        trees.built = true;
        for (quint32 n = 2; n <= pages.count(); ++n) {
            if (pages.free(n) || pages.typeOf(n) != TableInterior)
                continue;
            const uchar *p = pages.page(n);
            parent.insert(be32(p + 8), n);
            for (int at : pages.cells(n))
                if (at + 4 <= pages.usable())
                    parent.insert(be32(p + at), n);
        }
        for (quint32 n = 2; n <= pages.count(); ++n) {
            const uchar type = pages.typeOf(n);
            if ((type != TableInterior && type != TableLeaf) || pages.free(n) || parent.contains(n))
                continue;
            int lost = 0;
            if (type == TableLeaf && looksLikeMaster(readLeaf(pages, n, &lost, false)))
                continue; // a part of the table list
            roots << n;
        }
    }
    if (roots.size() != tables.size())
        return nullptr;
    quint32 root = page;
    for (quint32 steps = 0; parent.contains(root) && steps < 64; ++steps)
        root = parent.value(root);
    const qsizetype rank = roots.indexOf(root);
    if (rank < 0 || !fits(tables[rank], cells))
        return nullptr;
    return &tables[rank];
}

QString writeSalvaged(QList<SourceTable> &tables, const QString &out)
{
    const QString name = QStringLiteral("autelia_salvage_out");
    QString problem;
    {
        QSqlDatabase dst = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        dst.setDatabaseName(out);
        if (!dst.open())
            problem = dst.lastError().text();
        if (problem.isEmpty() && !createSchema(dst, &problem) && problem.isEmpty())
            problem = Salvage::tr("création des tables impossible");
        QSqlQuery tx(dst);
        if (problem.isEmpty() && !tx.exec(QStringLiteral("BEGIN")))
            problem = tx.lastError().text();
        for (SourceTable &t : tables) {
            if (!problem.isEmpty())
                break;
            // The file's columns that are ours, by position in the row.
            QList<int> positions;
            QStringList names, marks{QStringLiteral("?")};
            for (int i = 0; i < t.columns.size(); ++i) {
                const int c = t.def->indexOf(t.columns.at(i));
                if (c < 0)
                    continue;
                positions << i;
                names << QLatin1Char('"') + t.def->columns.at(c).name + QLatin1Char('"');
                marks << QStringLiteral("?");
            }
            QSqlQuery insert(dst);
            insert.prepare(QStringLiteral("INSERT INTO \"%1\" (rowid%2) VALUES (%3)")
                               .arg(t.def->name,
                                    names.isEmpty()
                                        ? QString()
                                        : QStringLiteral(", ") + names.join(QStringLiteral(", ")),
                                    marks.join(QLatin1Char(','))));
            QSet<qint64> keys;
            for (const Cell &cell : std::as_const(t.rows)) {
                if (keys.contains(cell.rowid)) {
                    ++t.counts.duplicates;
                    continue;
                }
                keys.insert(cell.rowid);
                insert.bindValue(0, cell.rowid);
                for (int j = 0; j < positions.size(); ++j)
                    insert.bindValue(j + 1, positions.at(j) < cell.values.size()
                                                ? cell.values.at(positions.at(j))
                                                : QVariant());
                if (!insert.exec()) {
                    ++t.counts.lost;
                    continue;
                }
                ++t.counts.saved;
                if (cell.incomplete)
                    ++t.counts.incomplete;
            }
            t.rows.clear();
        }
        if (problem.isEmpty() && !tx.exec(QStringLiteral("COMMIT")))
            problem = tx.lastError().text();
        tx.finish();
        dst.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

} // namespace

QString SalvageResult::report() const
{
    QStringList lines;
    for (const SalvagedTable &t : tables) {
        QString line = Salvage::tr("%1 : %n ligne(s) récupérée(s)", nullptr, t.saved).arg(t.name);
        if (t.lost > 0)
            line += Salvage::tr(", %n ligne(s) perdue(s)", nullptr, t.lost);
        if (t.badPages > 0)
            line +=
                Salvage::tr(", %n page(s) illisible(s) dont les lignes ne peuvent être comptées",
                            nullptr, t.badPages);
        if (t.incomplete > 0)
            line += Salvage::tr(", dont %n incomplète(s)", nullptr, t.incomplete);
        if (t.duplicates > 0)
            line += Salvage::tr(", %n doublon(s) écarté(s)", nullptr, t.duplicates);
        lines << line;
    }
    if (unplacedRows > 0)
        lines << Salvage::tr("%n ligne(s) n'ont pu être rattachées à aucune table.", nullptr,
                             unplacedRows);
    return lines.join(QLatin1Char('\n'));
}

bool holdsDataPages(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The first pages are enough to tell: a table list and a few tables.
    Pages pages(in.read(64 * 4096));
    int found = 0;
    for (quint32 n = 1; n <= pages.count() && found < 3; ++n)
        if (pages.typeOf(n) != 0)
            ++found;
    return found >= 3;
}

SalvageResult salvageDataFile(const QString &damaged, const QString &target,
                              const std::function<void(qint64, qint64)> &progress)
{
    if (QFileInfo::exists(target))
        return failed(Salvage::tr("Le fichier %1 existe déjà.").arg(QFileInfo(target).fileName()));
    QFile in(damaged);
    if (!in.open(QIODevice::ReadOnly))
        return failed(Salvage::tr("Lecture de %1 impossible : %2")
                          .arg(QFileInfo(damaged).fileName(), in.errorString()));
    Pages pages(in.readAll());
    in.close();
    if (pages.count() == 0)
        return failed(Salvage::tr("Le fichier %1 ne contient aucune page lisible.")
                          .arg(QFileInfo(damaged).fileName()));

    const qint64 total = qint64(pages.count()) * 2;
    qint64 done = 0;
    auto tick = [&] {
        if (progress && (++done & 255) == 0)
            progress(std::min(done, total), total);
    };

    // The table list first: page 1 and its tree, read like any other table.
    SourceTable master;
    master.root = 1;
    master.columns = {QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("tbl_name"),
                      QStringLiteral("rootpage"), QStringLiteral("sql")};
    master.fewestColumns = 5;
    walkTable(pages, master, tick);
    QList<SourceTable> tables;
    for (const TableDef &def : schemaTables()) {
        SourceTable t;
        t.def = &def;
        t.counts.name = def.name;
        t.columns = schemaColumns(def, &t.fewestColumns);
        for (const Cell &row : std::as_const(master.rows)) {
            if (row.values.size() < 5 || row.values.at(0).toString() != QLatin1String("table") ||
                row.values.at(1).toString().compare(def.name, Qt::CaseInsensitive) != 0)
                continue;
            t.root = quint32(row.values.at(3).toLongLong());
            const QStringList columns =
                columnsOf(row.values.at(4).toString(), row.values.at(1).toString());
            if (!columns.isEmpty()) {
                t.columns = columns;
                t.fewestColumns = std::min(t.fewestColumns, int(columns.size()));
            }
        }
        t.damaged = t.root == 0;
        tables << t;
    }
    for (SourceTable &t : tables)
        if (t.root != 0)
            walkTable(pages, t, tick);

    // Table pages no tree reached (under a damaged page, or with the table list lost) go to the
    // table whose rows they look like: first those known to have lost pages.
    int unplaced = 0;
    Trees trees;
    for (quint32 n = 2; n <= pages.count(); ++n) {
        tick();
        if (pages.used(n) || pages.typeOf(n) != TableLeaf)
            continue;
        int lost = 0;
        const QList<Cell> cells = readLeaf(pages, n, &lost);
        if (cells.isEmpty())
            continue;
        if (looksLikeMaster(cells))
            continue; // a lost page of the table list itself
        SourceTable *best = nullptr;
        int bestScore = -1;
        bool tie = false;
        for (bool damagedOnly : {true, false}) {
            for (SourceTable &t : tables) {
                if ((damagedOnly && !t.damaged) || !fits(t, cells))
                    continue;
                const int s = likeness(*t.def, t.columns, cells);
                if (s > bestScore) {
                    best = &t;
                    bestScore = s;
                    tie = false;
                } else if (s == bestScore) {
                    tie = true;
                }
            }
            if (best)
                break;
        }
        if (best && tie)
            best = byCreationOrder(pages, trees, tables, n, cells);
        if (!best) {
            unplaced += int(cells.size());
            continue;
        }
        pages.use(n);
        best->counts.lost += lost;
        best->rows += cells;
    }
    if (progress)
        progress(total, total);

    QTemporaryDir work;
    if (!work.isValid())
        return failed(Salvage::tr("Dossier de travail impossible : %1").arg(work.errorString()));
    const QString out = work.filePath(QStringLiteral("nouveau.kvb"));
    QString why = writeSalvaged(tables, out);
    if (why.isEmpty() && !copyDataFile(out, target, false, &why) && why.isEmpty())
        why = Salvage::tr("copie impossible");
    if (!why.isEmpty())
        return failed(Salvage::tr("La récupération de %1 a échoué : %2")
                          .arg(QFileInfo(damaged).fileName(), why));
    SalvageResult result;
    result.ok = true;
    result.unplacedRows = unplaced;
    for (const SourceTable &t : std::as_const(tables))
        result.tables << t.counts;
    return result;
}

} // namespace data
