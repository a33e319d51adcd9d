#include "datafolders.h"

#include "core/paths.h"
#include "schema.h"

#include <QCollator>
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
    const QString found =
        core::resolvePathCaseInsensitive(m_programFolder, QStringLiteral("Data"));
    return found.isEmpty() ? QDir(m_programFolder).filePath(QStringLiteral("Data")) : found;
}

QString DataFolders::templatePath() const
{
    return core::resolvePathCaseInsensitive(m_programFolder, QStringLiteral("location.NEW"));
}

QStringList DataFolders::list() const
{
    QDir dir(dataDir());
    QStringList names;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &fi : entries)
        if (fi.suffix().compare(QLatin1String("kvb"), Qt::CaseInsensitive) == 0)
            names << fi.fileName();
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
        return QStringLiteral("Le nom du dossier ne peut pas être vide.");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return QStringLiteral("Le nom du dossier ne doit pas contenir de chemin (/, \\ ou :).");
    if (name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return QStringLiteral("Le nom du dossier ne doit pas contenir « .. ».");
    static const QRegularExpression forbidden(QStringLiteral("[<>\"|?*\\x00-\\x1F]"));
    if (forbidden.match(name).hasMatch())
        return QStringLiteral("Le nom du dossier contient un caractère interdit (< > \" | ? *).");
    if (name.trimmed() != name || name.endsWith(QLatin1Char('.')))
        return QStringLiteral(
            "Le nom du dossier ne doit pas commencer ou finir par un blanc ou un point.");
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (reserved.match(name).hasMatch())
        return QStringLiteral("« %1 » est un nom réservé par le système.").arg(name);
    if (name.size() > 120)
        return QStringLiteral("Le nom du dossier est trop long (120 caractères au plus).");
    return QString();
}

bool copyFileAtomically(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Lecture de %1 impossible : %2").arg(source, in.errorString());
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error =
                QStringLiteral("Écriture de %1 impossible : %2").arg(target, out.errorString());
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0 || (n > 0 && out.write(buffer, n) != n)) {
            out.cancelWriting();
            if (error)
                *error = QStringLiteral("Copie vers %1 impossible : %2")
                             .arg(target, n < 0 ? in.errorString() : out.errorString());
            return false;
        }
        if (n == 0)
            break;
    }
    if (!out.commit()) {
        if (error)
            *error = QStringLiteral("Copie vers %1 impossible : %2").arg(target, out.errorString());
        return false;
    }
    return true;
}

DataFolders::Outcome DataFolders::copyInto(const QString &source, const QString &name,
                                           QString *error) const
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
            *error = QStringLiteral("Le dossier Data est introuvable : %1").arg(dir);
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
            *error = QStringLiteral("Nom de dossier refusé.");
        return Outcome::Failed;
    }
    if (!copyFileAtomically(source, target, error))
        return Outcome::Failed;
    return Outcome::Done;
}

DataFolders::Outcome DataFolders::create(const QString &name, QString *error) const
{
    const QString tpl = templatePath();
    if (tpl.isEmpty()) {
        if (error)
            *error = QStringLiteral("Le modèle location.NEW est introuvable dans %1.")
                         .arg(m_programFolder);
        return Outcome::Failed;
    }
    return copyInto(tpl, name, error);
}

DataFolders::Outcome DataFolders::duplicate(const QString &sourceFileName, const QString &name,
                                            QString *error) const
{
    return copyInto(pathOf(sourceFileName), name, error);
}

} // namespace data

namespace data {

DataFolders::Outcome DataFolders::import(const QString &sourcePath, const QString &name,
                                         QString *error) const
{
    QFile f(sourcePath);
    if (!f.open(QIODevice::ReadOnly) || !isDataFileHeader(f.read(16))) {
        if (error)
            *error = QStringLiteral("Le fichier %1 n'est pas un fichier de données Autelia.")
                         .arg(QFileInfo(sourcePath).fileName());
        return Outcome::Failed;
    }
    return copyInto(sourcePath, name, error);
}

} // namespace data
