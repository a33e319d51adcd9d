/*
 * Fixture data files for tests. Each DataFile opens its own named SQLite connection, with or
 * without the application schema. insert, exec, scalar and count run on it and leave a message in
 * m_error on failure. Free functions read and write raw bytes and dump a file's tables and rows
 * for comparison. Others build a BMP image in memory and list the rows of every open dataset in a
 * base.
 */
#include "fixture_helpers.h"

#include "data/base.h"
#include "data/rowwriter.h"
#include "data/schema.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace testdata {

namespace {
// Shared by DataFile and contentDump to make each connection name unique within the process; it
// only grows.
int g_connections = 0;
}

// On any failure m_ok stays false and m_error explains why. The connection stays registered either
// way until close removes it.
DataFile::DataFile(const QString &path, bool withSchema)
    : m_path(path)
    , m_connection(QStringLiteral("fixture_%1").arg(++g_connections))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        m_error = db.lastError().text();
        return;
    }
    {
        // Test files need no durability; this keeps each fixture to a few milliseconds.
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }
    if (withSchema && !data::createSchema(db, &m_error))
        return;
    // A file with no tables stays zero bytes until something is written; setting user_version
    // forces the header onto disk.
    if (!withSchema) {
        // Writes the header so that the file is a real, table-less SQLite file.
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA user_version = 1"));
    }
    m_ok = true;
}

DataFile::~DataFile()
{
    close();
}

QSqlDatabase DataFile::db() const
{
    // Passing false returns the registered connection without trying to open it again.
    return QSqlDatabase::database(m_connection, false);
}

void DataFile::close()
{
    // close can run twice, from the caller and again from the destructor; the second call finds no
    // connection and returns.
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        // The handle is released in this scope before removeDatabase, which Qt expects when a
        // connection is removed.
        QSqlDatabase d = db();
        d.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool DataFile::insert(const QString &table, const QVariantMap &values)
{
    // keys() and values() of a QVariantMap both follow key order, so each column name lines up
    // with its value.
    data::RowWriter writer(db(), table, values.keys());
    if (!writer.insert(values.values())) {
        m_error = writer.error();
        return false;
    }
    return true;
}

bool DataFile::exec(const QString &sql)
{
    QSqlQuery q(db());
    if (!q.exec(sql)) {
        m_error = q.lastError().text();
        return false;
    }
    return true;
}

// Binds fill the '?' placeholders positionally. An invalid QVariant means the query failed or
// returned no row.
QVariant DataFile::scalar(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

// The table name is quoted and `where` is pasted as written, using binds for its placeholders. The
// result is -1 when the query fails, so it cannot be mistaken for an empty table.
int DataFile::count(const QString &table, const QString &where, const QVariantList &binds) const
{
    QString sql = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const QVariant v = scalar(sql, binds);
    return v.isValid() ? v.toInt() : -1;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString contentDump(const QString &path)
{
    // A copy made through SQLite holds the same rows in other pages, so files are compared by
    // what they hold: every table's declaration and rows, in a fixed order.
    const QString name = QStringLiteral("dump%1").arg(++g_connections);
    QString out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // The file is opened read-only so that dumping it cannot change it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return QStringLiteral("cannot open %1").arg(path);
        QSqlQuery tables(db);
        tables.exec(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        QList<QPair<QString, QString>> list;
        while (tables.next())
            list.append({tables.value(0).toString(), tables.value(1).toString()});
        for (const auto &t : list) {
            out += t.second + QLatin1Char('\n');
            QSqlQuery rows(db);
            // Rows come in rowid order, and tables were sorted by name, so two files with the same
            // content give identical text.
            rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.first));
            while (rows.next()) {
                QStringList values;
                for (int i = 0; i < rows.record().count(); ++i)
                    values << rows.value(i).toString();
                // Values are joined by '|'. A NULL and an empty string print the same.
                out += values.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray bmpBytes(int width, int height)
{
    // The one red pixel at (0,0) on a uniform fill gives a colour to check at a known spot; the
    // bytes are the image encoded as BMP in memory.
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(0x20, 0x60, 0xa0));
    img.setPixelColor(0, 0, Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return bytes;
}

QList<QVariantList> snapshot(const data::Base &base)
{
    QList<QVariantList> out;
    // Non-dataset components and closed datasets are skipped. Each row starts with the dataset's
    // name and rowid, followed by every field value in field order.
    for (QObject *o : base.components()) {
        auto *set = qobject_cast<data::DataSet *>(o);
        if (!set || !set->isOpen())
            continue;
        for (int pos = 0; pos < set->recordCount(); ++pos) {
            QVariantList row{set->objectName(), set->rowIdAt(pos)};
            for (int f = 0; f < set->fieldCount(); ++f)
                row << set->valueAt(pos, f);
            out << row;
        }
    }
    return out;
}

} // namespace testdata
