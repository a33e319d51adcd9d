#include "reportdata.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace reports {

int ReportDataSet::columnIndex(const QString &name) const
{
    const int count = columnCount();
    for (int c = 0; c < count; ++c) {
        if (columnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    if (name.contains(QLatin1Char('.')))
        return -1;
    for (int c = 0; c < count; ++c) {
        const QString column = columnName(c);
        const int dot = column.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && QStringView(column).mid(dot + 1).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

MemoryDataSet::MemoryDataSet(const QString &userName, const QStringList &columns)
    : m_userName(userName), m_columns(columns)
{
}

QVariant MemoryDataSet::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    return m_rows.at(row).value(column);
}

static QVariant jsonCell(const QJsonValue &v, const QString &baseFolder, QString *error)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (d == double(qlonglong(d)) && qAbs(d) < 1e15)
            return qlonglong(d);
        return d;
    }
    case QJsonValue::String: {
        const QString s = v.toString();
        if (s.startsWith(QLatin1String("base64:")))
            return QByteArray::fromBase64(s.mid(7).toLatin1());
        if (s.startsWith(QLatin1String("file:"))) {
            QFile f(QDir(baseFolder).absoluteFilePath(s.mid(5)));
            if (!f.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("Fichier d'image illisible : %1").arg(f.fileName());
                return QVariant();
            }
            return f.readAll();
        }
        return s;
    }
    default:
        return QVariant();
    }
}

QList<MemoryDataSet *> MemoryDataSet::fromJson(const QByteArray &json, const QString &baseFolder,
                                               QString *error)
{
    QList<MemoryDataSet *> result;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("JSON invalide (position %1) : %2")
                     .arg(parseError.offset)
                     .arg(parseError.errorString());
        return result;
    }
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject set = it.value().toObject();
        auto *ds = new MemoryDataSet(it.key());
        QStringList columns;
        for (const QJsonValue &c : set.value(QLatin1String("columns")).toArray())
            columns << c.toString();
        ds->setColumns(columns);
        for (const QJsonValue &r : set.value(QLatin1String("rows")).toArray()) {
            QVector<QVariant> row;
            for (const QJsonValue &cell : r.toArray()) {
                row.append(jsonCell(cell, baseFolder, error));
                if (!error->isEmpty())
                    break;
            }
            ds->addRow(row);
        }
        result.append(ds);
        if (!error->isEmpty())
            break;
    }
    if (!error->isEmpty()) {
        qDeleteAll(result);
        result.clear();
    }
    return result;
}

static QList<const ReportDataSet *> &globals()
{
    static QList<const ReportDataSet *> list;
    return list;
}

void registerGlobalDataSet(const ReportDataSet *dataSet)
{
    if (dataSet && !globals().contains(dataSet))
        globals().append(dataSet);
}

void unregisterGlobalDataSet(const ReportDataSet *dataSet)
{
    globals().removeAll(dataSet);
}

QList<const ReportDataSet *> globalDataSets()
{
    return globals();
}

QList<const ReportDataSet *> withGlobalDataSets(const QList<const ReportDataSet *> &handed)
{
    QList<const ReportDataSet *> all = handed;
    for (const ReportDataSet *g : globals()) {
        if (!all.contains(g))
            all.append(g);
    }
    return all;
}

const ReportDataSet *findDataSet(const QList<const ReportDataSet *> &dataSets,
                                 const QString &userName)
{
    for (const ReportDataSet *ds : dataSets) {
        if (ds && ds->userName().compare(userName, Qt::CaseInsensitive) == 0)
            return ds;
    }
    return nullptr;
}

} // namespace reports
