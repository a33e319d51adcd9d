#include "archive.h"

#include "core/paths.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace data {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("data::Archive", text);
}

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The existing file of that name in `folder` whatever its case, or the path it would have.
QString fileIn(const QString &folder, const QString &name)
{
    const QString found = core::resolvePathCaseInsensitive(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

} // namespace

QString archiveFileName(int generation, const QDate &date)
{
    return QStringLiteral("ARCH_AUTE-%1-%2.%3.%4.kvaf")
        .arg(generation)
        .arg(date.day())
        .arg(date.month())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

bool parseArchiveFileName(const QString &fileName, int *generation, QDate *date)
{
    static const QRegularExpression pattern(
        QStringLiteral("^ARCH_AUTE-([1-9])-([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})\\.kvaf$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(2).toInt());
    if (!d.isValid())
        return false;
    if (generation)
        *generation = m.captured(1).toInt();
    if (date)
        *date = d;
    return true;
}

QString archiveFolderOf(const QString &chosenFolder)
{
    return fileIn(chosenFolder, QStringLiteral("ARCHIVE"));
}

bool archiveDataFile(const QString &dataFile, const QString &chosenFolder, const QDate &date,
                     const std::function<void(int)> &progress, QString *error)
{
    if (!QFileInfo(chosenFolder).isDir())
        return fail(error, tr("Le dossier %1 est introuvable : aucune archive n'a été écrite.")
                               .arg(native(chosenFolder)));
    const QString folder = archiveFolderOf(chosenFolder);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return fail(error, tr("Le dossier %1 n'a pas pu être créé : aucune archive n'a été "
                              "écrite.")
                               .arg(native(folder)));

    // The new copy first, under a work name, checked; the generations move only once it is good.
    const QString fresh = QDir(folder).filePath(archiveFileName(1, date) + QStringLiteral(".new"));
    QString why;
    if (!copyDataFile(dataFile, fresh, true, &why)) {
        QFile::remove(fresh);
        return fail(error, tr("L'archive n'a pas pu être écrite dans %1 : %2\nLes archives "
                              "précédentes sont conservées.")
                               .arg(native(folder), why));
    }

    auto name = [&](int generation) { return fileIn(folder, archiveFileName(generation, date)); };
    const QString oldest = name(archiveGenerations);
    if (QFileInfo::exists(oldest) && !QFile::remove(oldest)) {
        QFile::remove(fresh);
        return fail(error, tr("L'archive %1 n'a pas pu être supprimée : aucune archive n'a été "
                              "ajoutée.")
                               .arg(native(oldest)));
    }
    if (progress)
        progress(1);
    for (int g = archiveGenerations - 1; g >= 1; --g) {
        const QString from = name(g);
        if (QFileInfo::exists(from) &&
            !QFile::rename(from, QDir(folder).filePath(archiveFileName(g + 1, date)))) {
            QFile::remove(fresh);
            return fail(error, tr("L'archive %1 n'a pas pu devenir la génération %2 : la "
                                  "nouvelle archive n'a pas été ajoutée.")
                                   .arg(native(from))
                                   .arg(g + 1));
        }
        if (progress && g > 1)
            progress(archiveGenerations + 1 - g);
    }
    const QString first = QDir(folder).filePath(archiveFileName(1, date));
    if (!QFile::rename(fresh, first)) {
        QFile::remove(fresh);
        return fail(error, tr("L'archive %1 n'a pas pu être écrite.").arg(native(first)));
    }
    if (progress)
        progress(archiveGenerations);
    return true;
}

bool compactDataFile(const QString &dataFile, QString *error)
{
    const QString bak = dataFile + QStringLiteral(".bak");
    const QString comp = dataFile + QStringLiteral("comp");
    const QString name = QFileInfo(dataFile).fileName();
    QString why;
    // The safety copy first: without it, nothing is touched.
    if (!copyDataFile(dataFile, bak, true, &why))
        return fail(error, tr("La copie de sécurité de %1 n'a pas pu être faite : %2\nLe "
                              "fichier de données n'a pas été compacté ni modifié.")
                               .arg(name, why));
    if (!copyDataFile(dataFile, comp, true, &why)) {
        QFile::remove(comp);
        return fail(error, tr("Le compactage de %1 a échoué : %2\nLe fichier de données n'a pas "
                              "été modifié ; sa copie de sécurité %3 est conservée.")
                               .arg(name, why, QFileInfo(bak).fileName()));
    }
    if (!replaceFile(comp, dataFile, &why))
        return fail(error, tr("Le fichier compacté n'a pas pu remplacer %1 : %2\nLe fichier de "
                              "données n'a pas été modifié ; sa copie de sécurité %3 est "
                              "conservée.")
                               .arg(name, why, QFileInfo(bak).fileName()));
    QFile::remove(comp);
    QFile::remove(bak);
    return true;
}

QList<ArchiveEntry> listArchiveFolder(const QString &folder)
{
    QList<ArchiveEntry> entries;
    const QFileInfoList infos = QDir(folder).entryInfoList(
        QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &fi : infos) {
        ArchiveEntry e;
        e.path = fi.absoluteFilePath();
        e.fileName = fi.fileName();
        e.isFolder = fi.isDir();
        e.size = e.isFolder ? 0 : fi.size();
        e.modified = fi.lastModified();
        if (!e.isFolder)
            e.isArchive = parseArchiveFileName(e.fileName, &e.generation, &e.date);
        entries << e;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    auto rank = [](const ArchiveEntry &e) { return e.isFolder ? 0 : e.isArchive ? 1 : 2; };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const ArchiveEntry &a, const ArchiveEntry &b) {
                         if (rank(a) != rank(b))
                             return rank(a) < rank(b);
                         if (a.isArchive) {
                             if (a.date != b.date)
                                 return a.date > b.date;
                             return a.generation < b.generation;
                         }
                         return collator.compare(a.fileName, b.fileName) < 0;
                     });
    return entries;
}

void checkEntry(ArchiveEntry &entry)
{
    if (entry.isFolder || entry.checked)
        return;
    entry.check = verifyDataFile(entry.path);
    entry.checked = true;
}

QString newestGoodArchive(const QString &folder)
{
    QList<ArchiveEntry> entries = listArchiveFolder(folder);
    for (ArchiveEntry &e : entries) {
        if (!e.isArchive)
            continue;
        checkEntry(e);
        if (e.check.ok())
            return e.path;
    }
    return QString();
}

RestoreResult restoreDataFile(const QString &source, const QString &dataFile, const QDateTime &now)
{
    RestoreResult r;
    const QFileInfo src(source);
    if (!src.exists() || src.isDir()) {
        r.error = tr("%1 n'est pas un fichier : aucune donnée n'a été restaurée.")
                      .arg(src.fileName().isEmpty() ? native(source) : src.fileName());
        return r;
    }
    if (src.absoluteFilePath() == QFileInfo(dataFile).absoluteFilePath()) {
        r.error = tr("%1 est le fichier de données lui-même : aucune donnée n'a été restaurée.")
                      .arg(src.fileName());
        return r;
    }
    const AccessCheck check = verifyDataFile(source);
    if (!check.ok()) {
        r.error = tr("%1\nAucune donnée n'a été restaurée.").arg(check.message);
        return r;
    }

    // The replacement is written and checked beside the data file before anything else moves.
    const QString work = dataFile + QStringLiteral(".restauration");
    QString why;
    if (!copyDataFile(source, work, true, &why)) {
        QFile::remove(work);
        r.error = tr("La copie de %1 a échoué : %2\nAucune donnée n'a été restaurée.")
                      .arg(src.fileName(), why);
        return r;
    }

    // The safety copy: through SQLite when the data file can be read, otherwise byte for byte
    // with its journal, so that even a damaged file is kept as it was.
    if (QFileInfo::exists(dataFile)) {
        r.safetyCopy = dataFile + QStringLiteral(".avant-restauration-") +
                       now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const bool readable = verifyDataFile(dataFile).ok();
        const bool kept = readable ? copyDataFile(dataFile, r.safetyCopy, true, &why)
                                   : copyRawWithJournal(dataFile, r.safetyCopy, &why);
        if (!kept) {
            QFile::remove(work);
            r.error = tr("La copie de sécurité de %1 n'a pas pu être faite : %2\nAucune donnée "
                         "n'a été restaurée.")
                          .arg(QFileInfo(dataFile).fileName(), why);
            r.safetyCopy.clear();
            return r;
        }
        // Whatever journal is still beside the data file belongs to the old content, which the
        // safety copy now holds; played back into the restored file it would damage it.
        if (QFileInfo::exists(journalOf(dataFile)) && !QFile::remove(journalOf(dataFile))) {
            QFile::remove(work);
            r.error = tr("Le journal de %1 n'a pas pu être retiré.\nAucune donnée n'a été "
                         "restaurée.")
                          .arg(QFileInfo(dataFile).fileName());
            return r;
        }
    }
    if (!replaceFile(work, dataFile, &why)) {
        QFile::remove(work);
        r.error = tr("Le fichier de données n'a pas pu être remplacé : %1\nAucune donnée n'a été "
                     "restaurée.")
                      .arg(why);
        return r;
    }
    QFile::remove(work);
    r.ok = true;
    return r;
}

} // namespace data
