#include "paths.h"

#include <QDir>
#include <QFileInfo>

namespace core {

QString resolvePathCaseInsensitive(const QString &folder, const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString current = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (QDir::isAbsolutePath(rel)) {
        // the root part (a drive on Windows) is taken as written
        const int firstSlash =
            int(rel.indexOf(QLatin1Char('/'), rel.startsWith(QLatin1Char('/')) ? 0 : 1));
        current = rel.left(firstSlash + 1);
        rel = rel.mid(firstSlash + 1);
    }
    const QStringList components = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : components) {
        if (name == QLatin1String("."))
            continue;
        const QString exact = QDir(current).filePath(name);
        if (name == QLatin1String("..") || QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot);
        QString found;
        for (const QString &entry : entries) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty())
            return QString();
        current = QDir(current).filePath(found);
    }
    return QFileInfo::exists(current) ? QDir::cleanPath(current) : QString();
}

} // namespace core
