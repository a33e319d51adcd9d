#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace reports {

// Named data handed to a template. Column names may be table-qualified ("vehicule.mate").
class ReportDataSet
{
public:
    virtual ~ReportDataSet() = default;
    virtual QString userName() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual int rowCount() const = 0;
    // QString, qlonglong/int, double, bool, QDate/QDateTime, QByteArray (picture bytes), or null
    virtual QVariant value(int row, int column) const = 0;

    // Column index by name, without regard to case; -1 when absent. A plain name also finds a
    // qualified column ("mate" finds "vehicule.mate") when no column carries the plain name.
    int columnIndex(const QString &name) const;
};

class MemoryDataSet : public ReportDataSet
{
public:
    explicit MemoryDataSet(const QString &userName = QString(),
                           const QStringList &columns = QStringList());

    QString userName() const override { return m_userName; }
    int columnCount() const override { return int(m_columns.size()); }
    QString columnName(int column) const override { return m_columns.value(column); }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override;

    void setUserName(const QString &name) { m_userName = name; }
    void setColumns(const QStringList &columns) { m_columns = columns; }
    void addRow(const QVector<QVariant> &row) { m_rows.append(row); }
    void reserve(int rows) { m_rows.reserve(rows); }

    // Reads {"Name": {"columns": [...], "rows": [[...], ...]}, ...}: every data set an object
    // with both keys, every row as many values as columns, every value text, number, boolean
    // or null. A string value written "base64:..." becomes picture bytes; "file:path" reads
    // the bytes of that file, which must be a regular file inside baseFolder (the data file's
    // folder) of at most 16 MB. On any other shape returns an empty list and sets *error,
    // naming sourceName (the data file), the data set, the row and the column.
    static QList<MemoryDataSet *> fromJson(const QByteArray &json, const QString &baseFolder,
                                           QString *error, const QString &sourceName = QString());

private:
    QString m_userName;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
};

// Data sets alive for the whole run (the main window publishes `Agence`): every template sees them.
void registerGlobalDataSet(const ReportDataSet *dataSet);
void unregisterGlobalDataSet(const ReportDataSet *dataSet);
QList<const ReportDataSet *> globalDataSets();

// Handed data sets first, then the global ones: a lookup by name finds the handed one first.
QList<const ReportDataSet *> withGlobalDataSets(const QList<const ReportDataSet *> &handed);
const ReportDataSet *findDataSet(const QList<const ReportDataSet *> &dataSets,
                                 const QString &userName);

} // namespace reports
