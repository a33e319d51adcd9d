#pragma once
// Small data files for tests: an empty file with every table, rows inserted by column name,
// and read-back through a connection of its own.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace data {
class Base;
}

namespace testdata {

class DataFile
{
public:
    // Creates the file with every table (or an empty SQLite file when withSchema is false).
    explicit DataFile(const QString &path, bool withSchema = true);
    ~DataFile();
    DataFile(const DataFile &) = delete;
    DataFile &operator=(const DataFile &) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString path() const { return m_path; }
    QSqlDatabase db() const;

    // Values go through the column rules of the data layer, as the program would store them.
    bool insert(const QString &table, const QVariantMap &values);
    bool exec(const QString &sql);
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const;
    int count(const QString &table, const QString &where = QString(),
              const QVariantList &binds = {}) const;
    // Ends the connection, so that the file can be compared or changed byte by byte.
    void close();

private:
    QString m_path;
    QString m_connection;
    bool m_ok = false;
    QString m_error;
};

QByteArray fileBytes(const QString &path);
// Every table's declaration and rows, for comparing data files copied through SQLite.
QString contentDump(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);
// A small picture in Windows bitmap form, as loaded from a .bmp file.
QByteArray bmpBytes(int width = 16, int height = 8);

// Every value of every open table data set, with its row id, as the windows would see them.
QList<QVariantList> snapshot(const data::Base &base);

} // namespace testdata
