/*
 * Implements column lookup by name, an in-memory data set filled from JSON, and a process-wide
 * list of global data sets. fromJson parses the text and passes each top-level key to jsonDataSet,
 * which checks the shape and converts every cell through jsonCell; a cell may pull picture bytes
 * from base64 or from a file via readPictureFile. Any failure deep down throws JsonError with a
 * French message, and each level on the way up prefixes its context (column, row, data set,
 * source). fromJson catches it, deletes what it built and returns an empty list.
 * withGlobalDataSets puts the global list after the handed sets, so findDataSet, which returns the
 * first match, prefers handed ones.
 */
#include "reportdata.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <memory>

namespace reports {

// Two passes: an exact name wins over a qualified one, so with columns "vehicule.mate" and "mate",
// a lookup of "mate" returns "mate" whatever its position.
int ReportDataSet::columnIndex(const QString &name) const
{
    const int count = columnCount();
    for (int c = 0; c < count; ++c) {
        if (columnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    // A name that already has a dot is never matched by suffix, so "a.mate" cannot find
    // "b.a.mate".
    if (name.contains(QLatin1Char('.')))
        return -1;
    for (int c = 0; c < count; ++c) {
        const QString column = columnName(c);
        const int dot = column.lastIndexOf(QLatin1Char('.'));
        // Only the text after the last dot is compared, and the first such column in order wins
        // when several share that suffix.
        if (dot >= 0 && QStringView(column).mid(dot + 1).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

MemoryDataSet::MemoryDataSet(const QString &userName, const QStringList &columns)
    : m_userName(userName)
    , m_columns(columns)
{}

// An out-of-range row gives null; an out-of-range column does too, since QVector::value returns a
// default QVariant.
QVariant MemoryDataSet::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    return m_rows.at(row).value(column);
}

namespace {

// Pictures named by "file:" are logos and stamps: a few hundred kilobytes at most.
constexpr qint64 kMaxPictureFileBytes = 16 * 1024 * 1024;

// Thrown as an exception so a problem at any depth unwinds to fromJson, picking up context on the
// way.
struct JsonError
{
    QString message;
};

// Qt's parser messages are English: its error kinds, in French.
QString jsonParseProblem(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("objet non fermé");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("« : » manquant après un nom");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("tableau non fermé");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("« , » manquante entre deux valeurs");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("valeur invalide");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("fin du texte au milieu d'un nombre");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("nombre invalide");
    case QJsonParseError::IllegalEscapeSequence:
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("caractère invalide dans une chaîne");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("chaîne non fermée");
    case QJsonParseError::MissingObject:
        return QStringLiteral("objet attendu");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("imbrication trop profonde");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("document trop volumineux");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("texte en trop après la fin du document");
    case QJsonParseError::NoError:
        break;
    }
    // NoError and any kind not listed above end here.
    return QStringLiteral("document illisible");
}

// "file:" pictures: regular files inside the data file's folder, of bounded size. Anything
// else (a device, a pipe, a path leading out of the folder) is refused.
QByteArray readPictureFile(const QString &baseFolder, const QString &relative)
{
    // Canonical paths resolve symlinks and "..", so the prefix test compares real locations; it is
    // empty when the folder does not exist, which the test below refuses.
    const QString folder = QFileInfo(baseFolder).canonicalFilePath();
    const QFileInfo info(QDir(baseFolder).absoluteFilePath(relative));
    const QString path = info.canonicalFilePath(); // empty when missing
    auto refuse = [&](const QString &why) {
        return JsonError{QStringLiteral("image « file:%1 » refusée : %2").arg(relative, why)};
    };
    if (path.isEmpty())
        throw refuse(QStringLiteral("fichier introuvable"));
    // The added '/' keeps "/data2/x" from passing as inside "/data", and also refuses the folder
    // itself.
    if (folder.isEmpty() || !path.startsWith(folder + QLatin1Char('/')))
        throw refuse(QStringLiteral("hors du dossier des données"));
    const QFileInfo target(path);
    if (!target.isFile())
        throw refuse(QStringLiteral("ce n'est pas un fichier ordinaire"));
    if (target.size() > kMaxPictureFileBytes)
        throw refuse(
            QStringLiteral("%1 octets, au plus %2").arg(target.size()).arg(kMaxPictureFileBytes));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw refuse(QStringLiteral("fichier illisible"));
    // Reading one byte past the limit catches a file that grew after the size check.
    const QByteArray bytes = f.read(kMaxPictureFileBytes + 1);
    if (bytes.size() > kMaxPictureFileBytes)
        throw refuse(QStringLiteral("au plus %1 octets").arg(kMaxPictureFileBytes));
    return bytes;
}

QVariant jsonCell(const QJsonValue &v, const QString &baseFolder)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double: {
        // whole numbers within exact range become integers; the test comes before any
        // conversion, since converting 9.2e18 or more to an integer is undefined
        const double d = v.toDouble();
        // 3.0 becomes qlonglong 3; 2.5 stays a double; 1e16 stays a double although whole, because
        // it is outside the tested range.
        if (std::fabs(d) < 1e15 && d == std::floor(d))
            return qlonglong(d);
        return d;
    }
    case QJsonValue::String: {
        const QString s = v.toString();
        if (s.startsWith(QLatin1String("base64:")))
            return QByteArray::fromBase64(s.mid(7).toLatin1());
        // readPictureFile may throw; jsonDataSet catches it and adds the row and column to the
        // message.
        if (s.startsWith(QLatin1String("file:")))
            return readPictureFile(baseFolder, s.mid(5));
        return s;
    }
    case QJsonValue::Null:
        return QVariant();
    default:
        // Arrays and objects as cell values land here and are refused.
        throw JsonError{
            QStringLiteral("une valeur doit être un texte, un nombre, un booléen ou null")};
    }
}

MemoryDataSet *jsonDataSet(const QString &name, const QJsonValue &value, const QString &baseFolder)
{
    auto where = [&](const QString &problem) {
        return JsonError{QStringLiteral("jeu de données « %1 » : %2").arg(name, problem)};
    };
    if (!value.isObject())
        throw where(QStringLiteral("un objet { \"columns\": [...], \"rows\": [...] } est attendu"));
    const QJsonObject set = value.toObject();
    const QJsonValue columnsValue = set.value(QLatin1String("columns"));
    const QJsonValue rowsValue = set.value(QLatin1String("rows"));
    if (!columnsValue.isArray())
        throw where(QStringLiteral("« columns » doit être un tableau de noms"));
    if (!rowsValue.isArray())
        throw where(QStringLiteral("« rows » doit être un tableau de lignes"));
    // Any key other than "columns" and "rows" is refused, so a misspelt key is reported rather
    // than ignored.
    for (auto it = set.begin(); it != set.end(); ++it) {
        if (it.key() != QLatin1String("columns") && it.key() != QLatin1String("rows"))
            throw where(QStringLiteral("clé inconnue « %1 »").arg(it.key()));
    }
    QStringList columns;
    for (const QJsonValue &c : columnsValue.toArray()) {
        if (!c.isString() || c.toString().isEmpty())
            throw where(QStringLiteral("« columns » doit être un tableau de noms"));
        columns << c.toString();
    }
    // Held in unique_ptr so a throw while reading rows frees the set; release() hands ownership to
    // the caller.
    auto ds = std::make_unique<MemoryDataSet>(name, columns);
    const QJsonArray rows = rowsValue.toArray();
    ds->reserve(int(rows.size()));
    int rowNumber = 0;
    for (const QJsonValue &r : rows) {
        ++rowNumber;
        // rowNumber is incremented first, so messages count rows from 1.
        if (!r.isArray() || r.toArray().size() != columns.size())
            throw where(QStringLiteral("la ligne %1 doit être un tableau de %2 valeurs")
                            .arg(rowNumber)
                            .arg(columns.size()));
        QVector<QVariant> row;
        row.reserve(columns.size());
        // Indexes columns for the error message; the size check above keeps it within range.
        int column = 0;
        for (const QJsonValue &cell : r.toArray()) {
            try {
                row.append(jsonCell(cell, baseFolder));
            } catch (const JsonError &e) {
                throw where(QStringLiteral("ligne %1, colonne « %2 » : %3")
                                .arg(rowNumber)
                                .arg(columns.at(column), e.message));
            }
            ++column;
        }
        ds->addRow(row);
    }
    return ds.release();
}

} // namespace

QList<MemoryDataSet *> MemoryDataSet::fromJson(const QByteArray &json, const QString &baseFolder,
                                               QString *error, const QString &sourceName)
{
    // This label starts every error message, naming the data file when one is given.
    const QString source =
        sourceName.isEmpty()
            ? QStringLiteral("Données JSON")
            : QStringLiteral("Données %1").arg(QDir::toNativeSeparators(sourceName));
    QList<MemoryDataSet *> result;
    QJsonParseError parseError;
    // On failure *error is written directly, so callers must pass a valid pointer.
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1 invalides (position %2) : %3")
                     .arg(source)
                     .arg(parseError.offset)
                     .arg(jsonParseProblem(parseError.error));
        return result;
    }
    if (!doc.isObject()) {
        *error = QStringLiteral("%1 : la racine doit être un objet "
                                "{ \"Nom\": { \"columns\": [...], \"rows\": [...] } }")
                     .arg(source);
        return result;
    }
    const QJsonObject root = doc.object();
    try {
        // QJsonObject iterates its keys in sorted order, so the result follows key order rather
        // than the order in the text.
        for (auto it = root.begin(); it != root.end(); ++it)
            result.append(jsonDataSet(it.key(), it.value(), baseFolder));
    } catch (const JsonError &e) {
        // The caller owns the returned pointers; on error the ones already built are deleted here
        // so none leak.
        qDeleteAll(result);
        result.clear();
        *error = QStringLiteral("%1 : %2").arg(source, e.message);
    }
    return result;
}

static QList<const ReportDataSet *> &globals()
{
    // Created on first use; it holds pointers it does not own, so a data set must be unregistered
    // before it is destroyed.
    static QList<const ReportDataSet *> list;
    return list;
}

void registerGlobalDataSet(const ReportDataSet *dataSet)
{
    // Null and repeated pointers are ignored, so one unregister undoes any number of
    // registrations.
    if (dataSet && !globals().contains(dataSet))
        globals().append(dataSet);
}

void unregisterGlobalDataSet(const ReportDataSet *dataSet)
{
    // Removing a pointer that was never registered does nothing.
    globals().removeAll(dataSet);
}

QList<const ReportDataSet *> globalDataSets()
{
    return globals();
}

// Handed [A], globals [A, B] gives [A, B]: a global already handed is not added twice.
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
        // Null entries are skipped, and names compare without regard to case.
        if (ds && ds->userName().compare(userName, Qt::CaseInsensitive) == 0)
            return ds;
    }
    return nullptr;
}

} // namespace reports
