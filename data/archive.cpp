/*
 * Keeps copies of the data file: numbered archive generations in an ARCHIVE folder inside a chosen
 * folder, compaction through a safety copy, and restoration from an archive after a timestamped
 * safety copy of the file it replaces. Each writer first fills a work file and checks it before
 * any existing file moves, so a failure leaves earlier files in place; the work files of a cut-off
 * run are removed by removeWorkFiles at the start of the next one. Archives carry an identity
 * table with a SHA-256 of their content, which checkEntry recomputes to find archives changed
 * since; listArchiveFolder, newestGoodArchive and restoreDataFile build on that check. Errors
 * return as translated texts through fail().
 */
#include "archive.h"

#include "schema.h"

#include "core/paths.h"

#include <QCollator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>

namespace data {

namespace {

// Texts for the user; the Arabic catalogue holds them under this context.
struct Archive
{
    Q_DECLARE_TR_FUNCTIONS(data::Archive)
};

// Writes the message only when the caller gave somewhere to put it, and returns false so callers
// can end with `return fail(...)`.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Quotes an SQL identifier by doubling inner quotes: a"b becomes "a""b". The parameter is taken by
// value because replace() changes it.
QString quoted(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The existing file of that name in `folder` whatever its case, or the path it would have.
QString fileIn(const QString &folder, const QString &name)
{
    // An empty result means no file of that name in any case, so the plain joined path is used.
    const QString found = core::resolvePathCaseInsensitive(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

// Work files a cut-off run left behind: copies in progress (".part" and their journals), the
// compact copy and the replacement being prepared. Safety copies that were finished stay.
void removeWorkFiles(const QString &folder, const QString &prefix)
{
    // A replacement cut off before its rename leaves "<name>.XXXXXX" behind (random letters and
    // digits, at least one capital or digit, so that a user's "F.kvb.backup" stays).
    static const QRegularExpression saveFileWork(
        QStringLiteral("^\\.(?=[a-z]*[A-Z0-9])[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        // The name must start with the prefix and go beyond it, so the data file itself, whose
        // name equals the prefix, is never removed.
        if (!name.startsWith(prefix, Qt::CaseInsensitive) || name.size() == prefix.size())
            continue;
        // For the data file "F.kvb", "F.kvbcomp" gives rest "comp" and "F.kvb.part" gives ".part";
        // both are removed.
        const QString rest = name.mid(prefix.size());
        const bool work = rest.endsWith(QLatin1String(".part")) ||
                          rest.endsWith(QLatin1String(".part-journal")) ||
                          rest == QLatin1String("comp") || rest == QLatin1String("comp-journal") ||
                          rest == QLatin1String(".restauration") ||
                          rest == QLatin1String(".restauration-journal") ||
                          rest.endsWith(QLatin1String(".kvaf.new")) ||
                          rest.endsWith(QLatin1String(".kvaf.new-journal")) ||
                          saveFileWork.match(rest).hasMatch();
        if (work)
            QFile::remove(dir.filePath(name));
    }
}

// Uses the data file's own name as prefix, in its own folder.
void removeWorkFilesOf(const QString &dataFile)
{
    const QFileInfo info(dataFile);
    removeWorkFiles(info.absolutePath(), info.fileName());
}

} // namespace

// Day and month have no leading zero and the year is padded to four digits, so generation 2 of
// folder AUTO on the 5th of March gives ARCH_AUTE-AUTO-2-5.3.<year>.kvaf.
QString archiveFileName(const QString &dataFolder, int generation, const QDate &date)
{
    return QStringLiteral("ARCH_AUTE-%1-%2-%3.%4.%5.kvaf")
        .arg(dataFolder)
        .arg(generation)
        .arg(date.day())
        .arg(date.month())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

// The generation is one digit from 1 to 9 and the folder part may be absent, which leaves
// `dataFolder` empty. An impossible day such as 31.2 fails, and nothing is written to the outputs
// unless the whole name is accepted.
bool parseArchiveFileName(const QString &fileName, int *generation, QDate *date,
                          QString *dataFolder)
{
    // The folder part is greedy: a folder named "A-1" still leaves the generation and the day.
    static const QRegularExpression pattern(
        QStringLiteral("^ARCH_AUTE-(?:(.+)-)?([1-9])-([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})"
                       "\\.kvaf$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(5).toInt(), m.captured(4).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    if (generation)
        *generation = m.captured(2).toInt();
    if (date)
        *date = d;
    if (dataFolder)
        *dataFolder = m.captured(1);
    return true;
}

namespace {

// Falls back to the build-time version when the application has none set.
QString programVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(AUTELIA_PROGRAM_VERSION) : version;
}

// Writes the identity of the archive `path` holds, as an archive of `dataFile`.
bool writeIdentity(const QString &path, const QString &dataFile, const QDateTime &now,
                   QString *error)
{
    // The checksum is taken first, on the content as copied; an empty checksum means the data
    // could not be read, and no table is created.
    FileConnection c(path, false);
    if (!c.ok())
        return fail(error, c.db().lastError().text());
    const QString checksum = contentChecksum(c.db());
    QSqlQuery q(c.db());
    if (checksum.isEmpty() ||
        !q.exec(QStringLiteral("CREATE TABLE %1 (dossier TEXT, agence TEXT, ecrit_le TEXT, "
                               "version_programme TEXT, version_structure INTEGER, empreinte TEXT)")
                    .arg(archiveInfoTable())))
        return fail(error, checksum.isEmpty() ? Archive::tr("lecture des données impossible")
                                              : q.lastError().text());
    q.prepare(QStringLiteral("INSERT INTO %1 VALUES (:dossier, :agence, :ecrit, :programme, "
                             ":structure, :empreinte)")
                  .arg(archiveInfoTable()));
    // completeBaseName drops only the last suffix, so "AUTO.kvb" is recorded as "AUTO", the same
    // form archiveDataFile and identityDifferences compare with.
    q.bindValue(QStringLiteral(":dossier"), QFileInfo(dataFile).completeBaseName());
    q.bindValue(QStringLiteral(":agence"), agencyName(c.db()));
    // ISO format so that readArchiveIdentity can parse it back with the same format.
    q.bindValue(QStringLiteral(":ecrit"), now.toString(Qt::ISODate));
    q.bindValue(QStringLiteral(":programme"), programVersion());
    q.bindValue(QStringLiteral(":structure"), fileSchemaVersion(c.db()));
    q.bindValue(QStringLiteral(":empreinte"), checksum);
    if (!q.exec())
        return fail(error, q.lastError().text());
    return true;
}

} // namespace

// Hashes every schema table in schema order, taking only the columns found in both the file and
// the schema, sorted by schema position, so the file's own column order does not change the
// result. Each row contributes its rowid and its quote() values joined by a separator, which keeps
// a null, an empty text and 0 apart. Tables absent from the file contribute nothing; any failed
// query returns an empty string.
QString contentChecksum(QSqlDatabase &db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const TableDef &t : schemaTables()) {
        // Only the columns the file has: an older archive lacks the later ones.
        QSqlQuery cols(db);
        cols.prepare(QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
        cols.bindValue(QStringLiteral(":t"), t.name);
        if (!cols.exec())
            return QString();
        QStringList present;
        while (cols.next())
            if (t.indexOf(cols.value(0).toString()) >= 0)
                present << cols.value(0).toString();
        if (present.isEmpty())
            continue;
        std::sort(present.begin(), present.end(),
                  [&](const QString &a, const QString &b) { return t.indexOf(a) < t.indexOf(b); });
        QStringList parts;
        for (const QString &c : std::as_const(present))
            parts << QStringLiteral("quote(%1)").arg(quoted(c));
        // One text per row: far fewer values to carry across than one per column.
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        if (!rows.exec(QStringLiteral("SELECT rowid || char(31) || %1 FROM %2 ORDER BY rowid")
                           .arg(parts.join(QStringLiteral(" || char(31) || ")), quoted(t.name))))
            return QString();
        // The table name and a separator byte come before its rows, so rows cannot run from one
        // table into the next unnoticed.
        hash.addData(t.name.toUtf8());
        hash.addData(QByteArrayView("\x1e", 1));
        while (rows.next()) {
            hash.addData(rows.value(0).toString().toUtf8());
            hash.addData(QByteArrayView("\x1e", 1));
        }
        // An error after the loop means the rows stopped early; a partial hash is not returned.
        if (rows.lastError().isValid())
            return QString();
    }
    return QString::fromLatin1(hash.result().toHex());
}

// The first row's name, trimmed; empty when the table is missing, empty or unreadable.
QString agencyName(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT nom_com FROM Agence ORDER BY rowid LIMIT 1")) && q.next())
        return q.value(0).toString().trimmed();
    return QString();
}

// Opens its own connection to the file and gives an empty name when it cannot be opened.
QString agencyNameOf(const QString &dataFile)
{
    FileConnection c(dataFile, true);
    return c.ok() ? agencyName(c.db()) : QString();
}

// `present` stays false when the file cannot be opened or has no identity row, as in a plain copy
// of a data file; the other fields are then left at their defaults.
ArchiveIdentity readArchiveIdentity(const QString &path)
{
    ArchiveIdentity id;
    FileConnection c(path, true);
    if (!c.ok())
        return id;
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("SELECT dossier, agence, ecrit_le, version_programme, "
                               "version_structure, empreinte FROM %1 LIMIT 1")
                    .arg(archiveInfoTable())) ||
        !q.next())
        return id;
    id.present = true;
    id.folder = q.value(0).toString();
    id.agency = q.value(1).toString();
    id.written = QDateTime::fromString(q.value(2).toString(), Qt::ISODate);
    id.programVersion = q.value(3).toString();
    id.schemaVersion = q.value(4).toInt();
    id.checksum = q.value(5).toString();
    return id;
}

// An archive without identity gives no differences. Folder and agency are compared without regard
// to case, and each mismatch adds one sentence naming both sides.
QStringList identityDifferences(const ArchiveIdentity &archive, const QString &dataFile)
{
    QStringList differences;
    if (!archive.present)
        return differences;
    const QString folder = QFileInfo(dataFile).completeBaseName();
    if (archive.folder.compare(folder, Qt::CaseInsensitive) != 0)
        differences << Archive::tr("elle vient du dossier « %1 », le dossier ouvert est « %2 »")
                           .arg(archive.folder, folder);
    const QString agency = agencyNameOf(dataFile);
    if (archive.agency.compare(agency, Qt::CaseInsensitive) != 0)
        differences << Archive::tr("elle est de l'agence « %1 », le dossier ouvert est celui de "
                                   "l'agence « %2 »")
                           .arg(archive.agency, agency);
    return differences;
}

QString archiveFolderOf(const QString &chosenFolder)
{
    return fileIn(chosenFolder, QStringLiteral("ARCHIVE"));
}

// Copies, stamps and checks the new archive under a ".new" name, then shifts the existing
// generations of the same date up by one and renames the new copy to generation 1. Names include
// the date, so archives of other dates keep their names. With N generations, progress reports 1,
// then 2 to N-1 during the shift, then N; with N = 5 that is 1, 2, 3, 4, 5.
bool archiveDataFile(const QString &dataFile, const QString &chosenFolder, const QDate &date,
                     const std::function<void(int)> &progress, QString *error, const QDateTime &now)
{
    const QString dataFolder = QFileInfo(dataFile).completeBaseName();
    if (!QFileInfo(chosenFolder).isDir())
        return fail(error,
                    Archive::tr("Le dossier %1 est introuvable : aucune archive n'a été écrite.")
                        .arg(native(chosenFolder)));
    const QString folder = archiveFolderOf(chosenFolder);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return fail(error,
                    Archive::tr("Le dossier %1 n'a pas pu être créé : aucune archive n'a été "
                                "écrite.")
                        .arg(native(folder)));

    // The prefix matches any folder's archives, so a ".kvaf.new" left by a cut-off run is cleared
    // before this one writes its own.
    removeWorkFiles(folder, QStringLiteral("ARCH_AUTE-"));
    // The new copy first, under a work name, checked; the generations move only once it is good.
    const QString fresh =
        QDir(folder).filePath(archiveFileName(dataFolder, 1, date) + QStringLiteral(".new"));
    QString why;
    bool written =
        copyDataFile(dataFile, fresh, true, &why) && writeIdentity(fresh, dataFile, now, &why);
    if (written) {
        const AccessCheck check = verifyDataFile(fresh, FileRole::Archive);
        written = check.ok();
        if (!written)
            why = check.message;
    }
    if (!written) {
        QFile::remove(fresh);
        return fail(error,
                    Archive::tr("L'archive n'a pas pu être écrite dans %1 : %2\nLes archives "
                                "précédentes sont conservées.")
                        .arg(native(folder), why));
    }

    auto name = [&](int generation) {
        return fileIn(folder, archiveFileName(dataFolder, generation, date));
    };
    // The oldest generation goes first because QFile::rename does not overwrite: each rename below
    // needs its target already vacated, which the top-down order ensures.
    const QString oldest = name(archiveGenerations);
    if (QFileInfo::exists(oldest) && !QFile::remove(oldest)) {
        QFile::remove(fresh);
        return fail(error,
                    Archive::tr("L'archive %1 n'a pas pu être supprimée : aucune archive n'a été "
                                "ajoutée.")
                        .arg(native(oldest)));
    }
    if (progress)
        progress(1);
    for (int g = archiveGenerations - 1; g >= 1; --g) {
        const QString from = name(g);
        // The target is built with filePath rather than fileIn, so the moved archive takes exactly
        // the generated name.
        if (QFileInfo::exists(from) &&
            !QFile::rename(from, QDir(folder).filePath(archiveFileName(dataFolder, g + 1, date)))) {
            QFile::remove(fresh);
            return fail(error, Archive::tr("L'archive %1 n'a pas pu devenir la génération %2 : la "
                                           "nouvelle archive n'a pas été ajoutée.")
                                   .arg(native(from))
                                   .arg(g + 1));
        }
        if (progress && g > 1)
            progress(archiveGenerations + 1 - g);
    }
    const QString first = QDir(folder).filePath(archiveFileName(dataFolder, 1, date));
    if (!QFile::rename(fresh, first)) {
        QFile::remove(fresh);
        return fail(error, Archive::tr("L'archive %1 n'a pas pu être écrite.").arg(native(first)));
    }
    if (progress)
        progress(archiveGenerations);
    return true;
}

// The safety copy ".bak" is made before anything else and removed only after the compacted copy
// has replaced the data file; on every failure it remains. For "AUTO.kvb" the work copy is
// "AUTO.kvbcomp", which removeWorkFiles recognises.
bool compactDataFile(const QString &dataFile, QString *error)
{
    const QString bak = dataFile + QStringLiteral(".bak");
    const QString comp = dataFile + QStringLiteral("comp");
    const QString name = QFileInfo(dataFile).fileName();
    removeWorkFilesOf(dataFile);
    QString why;
    // The safety copy first: without it, nothing is touched.
    if (!copyDataFile(dataFile, bak, true, &why))
        return fail(error, Archive::tr("La copie de sécurité de %1 n'a pas pu être faite : %2\nLe "
                                       "fichier de données n'a pas été compacté ni modifié.")
                               .arg(name, why));
    if (!copyDataFile(dataFile, comp, true, &why)) {
        QFile::remove(comp);
        return fail(error,
                    Archive::tr("Le compactage de %1 a échoué : %2\nLe fichier de données n'a pas "
                                "été modifié ; sa copie de sécurité %3 est conservée.")
                        .arg(name, why, QFileInfo(bak).fileName()));
    }
    if (!replaceFile(comp, dataFile, &why))
        return fail(error,
                    Archive::tr("Le fichier compacté n'a pas pu remplacer %1 : %2\nLe fichier de "
                                "données n'a pas été modifié ; sa copie de sécurité %3 est "
                                "conservée.")
                        .arg(name, why, QFileInfo(bak).fileName()));
    QFile::remove(comp);
    QFile::remove(bak);
    return true;
}

// Folders come first, then archives with the newest date first and the lowest generation first
// within a date, then other files in natural order, where "file2" comes before "file10".
// stable_sort keeps the directory's name order for entries that compare equal.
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
            e.isArchive = parseArchiveFileName(e.fileName, &e.generation, &e.date, &e.folder);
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

namespace {
// A safety copy is named "<data file name>.avant-restauration-" followed by the time in this
// format.
const QString safetyMark = QStringLiteral(".avant-restauration-");
const QString safetyStamp = QStringLiteral("yyyyMMdd-HHmmss");
} // namespace

// Names whose tail does not parse as a time, such as journals, are skipped. The list is sorted
// newest first, so the copies past a given count are the oldest.
QList<ArchiveEntry> listSafetyCopies(const QString &dataFile)
{
    QList<ArchiveEntry> copies;
    const QFileInfo data(dataFile);
    const QString prefix = data.fileName() + safetyMark;
    const QFileInfoList infos = QDir(data.absolutePath()).entryInfoList(QDir::Files);
    for (const QFileInfo &fi : infos) {
        if (!fi.fileName().startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QDateTime when = QDateTime::fromString(fi.fileName().mid(prefix.size()), safetyStamp);
        if (!when.isValid())
            continue; // its journal, or a work file
        ArchiveEntry e;
        e.path = fi.absoluteFilePath();
        e.fileName = fi.fileName();
        e.size = fi.size();
        e.modified = fi.lastModified();
        e.isSafetyCopy = true;
        e.safetyTime = when;
        copies << e;
    }
    std::sort(copies.begin(), copies.end(), [](const ArchiveEntry &a, const ArchiveEntry &b) {
        return a.safetyTime > b.safetyTime;
    });
    return copies;
}

// Checks at most once through `checked`. The identity is read only from a file that passes
// verification, and a checksum that no longer matches downgrades the entry to Damaged; an archive
// without identity passes on verification alone.
void checkEntry(ArchiveEntry &entry)
{
    if (entry.isFolder || entry.checked)
        return;
    entry.check = verifyDataFile(entry.path, FileRole::Archive);
    entry.identity = entry.check.ok() ? readArchiveIdentity(entry.path) : ArchiveIdentity();
    if (entry.identity.present) {
        FileConnection c(entry.path, true);
        if (!c.ok() || contentChecksum(c.db()) != entry.identity.checksum)
            entry.check = AccessCheck{FileAccess::Damaged,
                                      Archive::tr("Le contenu de l'archive %1 ne correspond plus à "
                                                  "celui qui a été archivé : elle a été modifiée "
                                                  "ou endommagée.")
                                          .arg(entry.fileName),
                                      {}};
    }
    entry.checked = true;
}

// Relies on listArchiveFolder's order, so the first acceptable entry has the newest date and the
// lowest generation. Checks are made on a local copy of the list and are not kept.
QString newestGoodArchive(const QString &folder, const QString &dataFolder)
{
    QList<ArchiveEntry> entries = listArchiveFolder(folder);
    for (ArchiveEntry &e : entries) {
        if (!e.isArchive)
            continue;
        // By its name first, so that other folders' archives are not even checked.
        if (!e.folder.isEmpty() && e.folder.compare(dataFolder, Qt::CaseInsensitive) != 0)
            continue;
        checkEntry(e);
        if (!e.check.ok())
            continue;
        // The recorded identity takes precedence over the file name; a name without a folder part
        // is judged only by its identity.
        const QString from = e.identity.present ? e.identity.folder : e.folder;
        if (from.compare(dataFolder, Qt::CaseInsensitive) == 0)
            return e.path;
    }
    return QString();
}

// Refuses a missing source, a folder, the data file itself and any archive that fails checkEntry,
// unless it is only Foreign and `dropForeign` is set. The replacement is then copied beside the
// data file, a safety copy of the current file is made, and only then is the data file replaced.
RestoreResult restoreDataFile(const QString &source, const QString &dataFile, const QDateTime &now,
                              bool dropForeign)
{
    RestoreResult r;
    const QFileInfo src(source);
    if (!src.exists() || src.isDir()) {
        r.error = Archive::tr("%1 n'est pas un fichier : aucune donnée n'a été restaurée.")
                      .arg(src.fileName().isEmpty() ? native(source) : src.fileName());
        return r;
    }
    // Restoring a file onto itself would overwrite the very source being copied.
    if (src.absoluteFilePath() == QFileInfo(dataFile).absoluteFilePath()) {
        r.error =
            Archive::tr("%1 est le fichier de données lui-même : aucune donnée n'a été restaurée.")
                .arg(src.fileName());
        return r;
    }
    ArchiveEntry entry;
    entry.path = source;
    entry.fileName = src.fileName();
    checkEntry(entry);
    const AccessCheck &check = entry.check;
    if (!check.ok() && !(check.access == FileAccess::Foreign && dropForeign)) {
        r.error = Archive::tr("%1\nAucune donnée n'a été restaurée.").arg(check.message);
        return r;
    }

    removeWorkFilesOf(dataFile);
    // The replacement is written and checked beside the data file before anything else moves.
    const QString work = dataFile + QStringLiteral(".restauration");
    QString why;
    CopyOptions options;
    options.replace = true;
    options.dropForeign = dropForeign;
    if (!copyDataFile(source, work, options, &why)) {
        QFile::remove(work);
        r.error = Archive::tr("La copie de %1 a échoué : %2\nAucune donnée n'a été restaurée.")
                      .arg(src.fileName(), why);
        return r;
    }

    // The safety copy: through SQLite when the data file can be read, otherwise byte for byte
    // with its journal, so that even a damaged file is kept as it was.
    if (QFileInfo::exists(dataFile)) {
        // The safety copy is stamped with `now`, so listSafetyCopies can parse its time back from
        // the name.
        r.safetyCopy = dataFile + safetyMark + now.toString(safetyStamp);
        const bool readable = verifyDataFile(dataFile).ok();
        const bool kept = readable ? copyDataFile(dataFile, r.safetyCopy, true, &why)
                                   : copyRawWithJournal(dataFile, r.safetyCopy, &why);
        if (!kept) {
            QFile::remove(work);
            r.error =
                Archive::tr("La copie de sécurité de %1 n'a pas pu être faite : %2\nAucune donnée "
                            "n'a été restaurée.")
                    .arg(QFileInfo(dataFile).fileName(), why);
            r.safetyCopy.clear();
            return r;
        }
        // An interrupted write is undone now, while its journal is still beside the data file
        // (the safety copy holds the pair as it was): removed unresolved, a cut before the swap
        // would leave half-written pages behind.
        if (QFileInfo::exists(journalOf(dataFile))) {
            QString unresolved;
            settleJournal(dataFile, &unresolved);
        }
        // Whatever journal is still beside the data file belongs to the old content, which the
        // safety copy now holds; played back into the restored file it would damage it.
        if (QFileInfo::exists(journalOf(dataFile)) && !QFile::remove(journalOf(dataFile))) {
            QFile::remove(work);
            r.error = Archive::tr("Le journal de %1 n'a pas pu être retiré.\nAucune donnée n'a été "
                                  "restaurée.")
                          .arg(QFileInfo(dataFile).fileName());
            return r;
        }
    }
    // Each earlier failure leaves the data file untouched; only this step replaces it.
    if (!replaceFile(work, dataFile, &why)) {
        QFile::remove(work);
        r.error = Archive::tr(
                      "Le fichier de données n'a pas pu être remplacé : %1\nAucune donnée n'a été "
                      "restaurée.")
                      .arg(why);
        return r;
    }
    QFile::remove(work);
    r.ok = true;
    // A few ways back are enough; the oldest go.
    const QList<ArchiveEntry> copies = listSafetyCopies(dataFile);
    // The list is newest first and includes the copy just made, so the newest safetyCopiesKept
    // stay and each older copy is removed with its journal.
    for (int i = safetyCopiesKept; i < copies.size(); ++i) {
        QFile::remove(copies.at(i).path);
        QFile::remove(journalOf(copies.at(i).path));
    }
    return r;
}

} // namespace data
