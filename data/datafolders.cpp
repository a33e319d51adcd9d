/*
 * Manages the data files of the Data folder: it lists them, checks names the user types, makes new
 * files by copying the template, another data file or an outside file, and renames them. Every
 * creating path goes through copyInto. It checks the name, refuses a name that already exists in
 * any letter case and keeps the target inside Data before copying. The template is copied byte for
 * byte, while data files are copied through SQLite (copyDataFile). Rename settles any leftover
 * journal before moving the file, and each action reports Done, Exists or Failed with an optional
 * message.
 */
#include "datafolders.h"

#include "core/paths.h"
#include "safety.h"
#include "schema.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace data {

DataFolders::DataFolders(const QString &programFolder)
    : m_programFolder(QDir(programFolder).absolutePath())
{}

QString DataFolders::dataDir() const
{
    // Falls back to Data joined to the program folder when no entry matches in any case, so
    // callers get a usable path even before the folder exists.
    const QString found = core::resolvePathCaseInsensitive(m_programFolder, QStringLiteral("Data"));
    return found.isEmpty() ? QDir(m_programFolder).filePath(QStringLiteral("Data")) : found;
}

QString DataFolders::templatePath() const
{
    return core::findProgramFile(m_programFolder, QStringLiteral("location.NEW"));
}

QStringList DataFolders::list() const
{
    QDir dir(dataDir());
    QStringList names;
    // Only files are taken, hidden ones included; the suffix test below ignores case, so
    // "Agence.KVB" is listed too.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &fi : entries)
        if (fi.suffix().compare(QLatin1String("kvb"), Qt::CaseInsensitive) == 0)
            names << fi.fileName();
    // A numeric, case-insensitive collator puts "dossier2.kvb" before "dossier10.kvb", where a
    // plain string order would reverse them.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return names;
}

QString DataFolders::pathOf(const QString &fileName) const
{
    return QDir(dataDir()).filePath(fileName);
}

QString DataFolders::checkName(const QString &name)
{
    // An empty name would make a hidden ".kvb" file.
    if (name.isEmpty())
        return QCoreApplication::translate("data", "Le nom du dossier ne peut pas être vide.");
    // Slashes, backslashes and colons could point the name outside Data or at a drive, so they are
    // refused first.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return QCoreApplication::translate(
            "data", "Le nom du dossier ne doit pas contenir de chemin (/, \\ ou :).");
    // The name "." and any name holding "..", such as "a..b", are refused.
    if (name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return QCoreApplication::translate("data",
                                           "Le nom du dossier ne doit pas contenir « .. ».");
    // Control characters 0x00 to 0x1F are refused along with the listed punctuation.
    static const QRegularExpression forbidden(QStringLiteral("[<>\"|?*\\x00-\\x1F]"));
    if (forbidden.match(name).hasMatch())
        return QCoreApplication::translate(
            "data", "Le nom du dossier contient un caractère interdit (< > \" | ? *).");
    // A leading dot would hide the file on the agencies' other systems.
    if (name.trimmed() != name || name.startsWith(QLatin1Char('.')) ||
        name.endsWith(QLatin1Char('.')))
        return QCoreApplication::translate(
            "data", "Le nom du dossier ne doit pas commencer ou finir par un blanc ou un point.");
    // Matches a reserved device name alone or with any extension, such as "com1" or "NUL.txt", in
    // any case.
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (reserved.match(name).hasMatch())
        return QCoreApplication::translate("data", "« %1 » est un nom réservé par le système.")
            .arg(name);
    if (name.size() > 120)
        return QCoreApplication::translate(
            "data", "Le nom du dossier est trop long (120 caractères au plus).");
    return QString();
}

DataFolders::Outcome DataFolders::copyInto(const QString &source, const QString &name,
                                           QString *error, bool throughSqlite,
                                           bool dropForeign) const
{
    const QString problem = checkName(name);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return Outcome::Failed;
    }
    const QString dir = dataDir();
    if (!QFileInfo(dir).isDir()) {
        if (error)
            *error = QCoreApplication::translate("data", "Le dossier Data est introuvable : %1")
                         .arg(dir);
        return Outcome::Failed;
    }
    const QString fileName = name + QStringLiteral(".kvb");
    // Another case of the same name is the same data folder on the agencies' file systems.
    if (!core::resolvePathCaseInsensitive(dir, fileName).isEmpty())
        return Outcome::Exists;
    const QString target = QDir(dir).filePath(fileName);
    // The resolved target must stay inside Data whatever the name held.
    if (QFileInfo(target).absolutePath() != QFileInfo(dir).absoluteFilePath()) {
        if (error)
            *error = QCoreApplication::translate("data", "Nom de dossier refusé.");
        return Outcome::Failed;
    }
    // Through SQLite: a journal a crash left beside the source is rolled back first, and the
    // copy is checked before it appears under its name.
    CopyOptions options;
    options.dropForeign = dropForeign;
    // When the copy does not happen the copier's message is kept in error; the plain file copy is
    // used only by create.
    const bool copied = throughSqlite ? copyDataFile(source, target, options, error)
                                      : copyFileAtomically(source, target, error);
    if (!copied)
        return Outcome::Failed;
    return Outcome::Done;
}

DataFolders::Outcome DataFolders::create(const QString &name, QString *error) const
{
    // Without a template no folder can be created, so the failure names the program folder that
    // was searched.
    const QString tpl = templatePath();
    if (tpl.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("data",
                                                 "Le modèle location.NEW est introuvable dans %1.")
                         .arg(m_programFolder);
        return Outcome::Failed;
    }
    // The template ships with the program and is never written: a plain copy keeps it exact.
    return copyInto(tpl, name, error, false);
}

DataFolders::Outcome DataFolders::duplicate(const QString &sourceFileName, const QString &name,
                                            QString *error, bool dropForeign) const
{
    // The source is found inside Data by file name and copied through SQLite, so a leftover
    // journal is handled and the copy is checked.
    return copyInto(pathOf(sourceFileName), name, error, true, dropForeign);
}

} // namespace data

namespace data {

DataFolders::Outcome DataFolders::import(const QString &sourcePath, const QString &name,
                                         QString *error, bool dropForeign) const
{
    QFile f(sourcePath);
    // Reads the first 16 bytes and lets isDataFileHeader judge them; a file that cannot be opened
    // gets the same message as one that is not a data file.
    if (!f.open(QIODevice::ReadOnly) || !isDataFileHeader(f.read(16))) {
        if (error)
            *error = QCoreApplication::translate(
                         "data", "Le fichier %1 n'est pas un fichier de données Autelia.")
                         .arg(QFileInfo(sourcePath).fileName());
        return Outcome::Failed;
    }
    return copyInto(sourcePath, name, error, true, dropForeign);
}

} // namespace data

namespace data {

DataFolders::Outcome DataFolders::rename(const QString &fromFileName, const QString &newName,
                                         QString *error) const
{
    const QString problem = checkName(newName);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return Outcome::Failed;
    }
    const QString source = pathOf(fromFileName);
    const QString fileName = newName + QStringLiteral(".kvb");
    // Looks for the new name in any case, so renaming to "agence" finds an existing "Agence.kvb".
    const QString existing = core::resolvePathCaseInsensitive(dataDir(), fileName);
    // A change of case only is still a rename of the same file.
    if (!existing.isEmpty() && QFileInfo(existing).absoluteFilePath().compare(
                                   QFileInfo(source).absoluteFilePath(), Qt::CaseInsensitive) != 0)
        return Outcome::Exists;
    // The journal a crash left must go back into the file before the file changes name;
    // otherwise a later folder under the old name would pick it up.
    if (!settleJournal(source, error))
        return Outcome::Failed;
    // QFile::rename does not overwrite an existing file and returns false instead; the message
    // names the old file.
    if (!QFile::rename(source, pathOf(fileName))) {
        if (error)
            *error = QCoreApplication::translate("data", "Le dossier %1 n'a pas pu être renommé.")
                         .arg(fromFileName);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

} // namespace data
