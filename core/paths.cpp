/*
 * Finds files on disk whatever the case of their names, and decides where the program's folders
 * are. resolvePathCaseInsensitive walks a relative path one component at a time and lists a folder
 * only when the exact name is missing. resolveProgramLayout tries candidate folders in order,
 * looking for the template file in each. The shared files folder is kept in a function-local
 * static: setSharedFilesFolder writes it, and findProgramFile reads it as the fallback after the
 * program folder.
 */
#include "paths.h"

#include <QDir>
#include <QFileInfo>

namespace core {

QString resolvePathCaseInsensitive(const QString &folder, const QString &relative)
{
    QString rel = relative;
    // Backslashes become '/' first, so a single split handles both separators.
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString current = folder.isEmpty() ? QStringLiteral(".") : folder;
    // The root, up to and including its first '/', becomes the starting point: "C:/Data/x" gives
    // "C:/" and "Data/x", and "/usr/x" gives "/" and "usr/x".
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
        // ".." and exact matches are taken without listing the folder; only a miss costs a
        // directory scan.
        if (name == QLatin1String("..") || QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot);
        QString found;
        for (const QString &entry : entries) {
            // When several entries differ only by case, the first in listing order wins.
            if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty())
            return QString();
        current = QDir(current).filePath(found);
    }
    // The final check also covers ".." components, which are never tested on the way.
    return QFileInfo::exists(current) ? QDir::cleanPath(current) : QString();
}

} // namespace core

namespace core {

namespace {

QString &sharedFiles()
{
    static QString folder;
    return folder;
}

bool holdsTemplate(const QString &folder)
{
    return !folder.isEmpty() &&
           !resolvePathCaseInsensitive(folder, QStringLiteral("location.NEW")).isEmpty();
}

} // namespace

ProgramLayout resolveProgramLayout(const QString &currentDir, const QString &executableDir,
                                   const QString &userDataDir)
{
    ProgramLayout layout;
    // The current directory is tried before the executable's; the first one holding the template
    // becomes both folders.
    for (const QString &folder : {currentDir, executableDir}) {
        if (holdsTemplate(folder)) {
            layout.programFolder = layout.sharedFiles = QDir(folder).absolutePath();
            return layout;
        }
    }
    const QString shared = QDir(executableDir).absoluteFilePath(QStringLiteral("../share/autelia"));
    // The installed layout needs all three: an executable folder named "bin", a template under the
    // share folder, and a user data folder.
    if (QFileInfo(executableDir).fileName() == QLatin1String("bin") && holdsTemplate(shared) &&
        !userDataDir.isEmpty()) {
        layout.programFolder = QDir(userDataDir).absolutePath();
        layout.sharedFiles = QDir::cleanPath(shared);
        layout.installed = true;
        return layout;
    }
    layout.programFolder = layout.sharedFiles = QDir(currentDir).absolutePath();
    return layout;
}

void setSharedFilesFolder(const QString &folder)
{
    sharedFiles() = folder;
}

QString sharedFilesFolder()
{
    return sharedFiles();
}

QString findProgramFile(const QString &programFolder, const QString &relative)
{
    const QString found = resolvePathCaseInsensitive(programFolder, relative);
    if (!found.isEmpty() || sharedFiles().isEmpty())
        return found;
    return resolvePathCaseInsensitive(sharedFiles(), relative);
}

} // namespace core
