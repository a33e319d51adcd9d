/*
 * Decides whether a SQLite data file can be opened, read or copied, and turns each failure into a
 * FileAccess kind with a French message for the user. Checks go from cheap to costly: the file
 * exists, its first 16 bytes pass isDataFileHeader, a connection opens, then a lock probe or
 * integrity check, the schema, and finally any structure objects the program does not define.
 * Every check opens its own FileConnection, which closes when it leaves scope. A leftover rollback
 * journal is rolled back by a writable open or makes the check fail. copyDataFile builds a
 * verified ".part" copy before it moves that copy over the target.
 */
#include "safety.h"

#include "schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <atomic>

namespace data {

namespace {

// Texts for the user; the Arabic catalogue holds them under this context.
struct Safety
{
    Q_DECLARE_TR_FUNCTIONS(data::Safety)
};

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// A file counts as writable only if its folder is writable too, since SQLite creates the journal
// beside the file. A writable file in a read-only folder is therefore treated as read-only.
bool isWritable(const QString &dataFile)
{
    const QFileInfo info(dataFile);
    return info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

// Only a non-empty journal counts; settleJournal deletes empty ones.
bool hasJournal(const QString &dataFile)
{
    const QFileInfo journal(journalOf(dataFile));
    return journal.exists() && journal.size() > 0;
}

// Builds the user message for one access kind. Damaged, WrongSchema and Failed use detail, and
// Foreign takes detail as its whole message. Ok gets no message, and ReadOnly gets readOnlyNotice,
// which is empty when the file is missing or writable.
AccessCheck failure(FileAccess access, const QString &dataFile, const QString &detail = {})
{
    const QString name = fileName(dataFile);
    AccessCheck c;
    c.access = access;
    switch (access) {
    case FileAccess::Ok:
        break;
    case FileAccess::ReadOnly:
        c.message = readOnlyNotice(dataFile);
        break;
    case FileAccess::ReadOnlyJournal:
        c.message =
            Safety::tr("Le fichier %1 ne peut pas être ouvert : une écriture interrompue doit "
                       "d'abord être annulée, et le dossier %2 est en lecture seule. Donnez le "
                       "droit d'écrire dans ce dossier, puis ouvrez le fichier à nouveau. Le "
                       "fichier n'est pas endommagé : ne le supprimez pas.")
                .arg(name, QDir::toNativeSeparators(QFileInfo(dataFile).absolutePath()));
        break;
    case FileAccess::InUse:
        c.message =
            Safety::tr("Le fichier %1 est utilisé par un autre programme. Fermez ce programme, "
                       "puis ouvrez le fichier à nouveau. Le fichier n'est pas endommagé.")
                .arg(name);
        break;
    case FileAccess::Damaged:
        c.message = Safety::tr("Le fichier %1 est endommagé : %2").arg(name, detail);
        break;
    case FileAccess::NotDataFile:
        c.message = Safety::tr("Le fichier %1 n'est pas un fichier de données Autelia.").arg(name);
        break;
    case FileAccess::WrongSchema:
        c.message = Safety::tr("Le fichier %1 n'a pas la structure attendue. %2").arg(name, detail);
        break;
    case FileAccess::Foreign:
        c.message = detail;
        break;
    case FileAccess::Missing:
        c.message = Safety::tr("Le fichier de données %1 est introuvable.").arg(name);
        break;
    case FileAccess::Failed:
        c.message = Safety::tr("Ouverture de %1 impossible : %2").arg(name, detail);
        break;
    }
    return c;
}

// The SQLite native code decides the kind, and the engine's own text is preferred over the
// driver's as detail. A read-only error with a non-empty journal is handled apart: with a writable
// file and folder it is reported as Failed, with advice to open the file in the program; otherwise
// it is ReadOnlyJournal.
AccessCheck fromError(const QString &dataFile, const QSqlError &error)
{
    FileAccess kind = classifySqlError(error.nativeErrorCode());
    if (kind == FileAccess::ReadOnly && hasJournal(dataFile)) {
        // A read-only look cannot undo an interrupted write: that is the cause, not the folder,
        // when the folder can be written.
        if (isWritable(dataFile))
            return AccessCheck{
                FileAccess::Failed,
                Safety::tr(
                    "Le fichier %1 porte une écriture interrompue (le journal %2 est à côté) "
                    "qui n'a pas encore été annulée. Ouvrez-le dans le programme : "
                    "l'écriture sera annulée et le fichier utilisable. Ne supprimez pas "
                    "le journal.")
                    .arg(fileName(dataFile), fileName(journalOf(dataFile))),
                {}};
        kind = FileAccess::ReadOnlyJournal;
    }
    return failure(kind, dataFile,
                   error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

// Returns false in two ways that callers tell apart by *error. It is set when the file cannot be
// opened, and left untouched when the first 16 bytes are not a data file header, so callers pass
// an empty string.
bool readHeader(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Safety::tr("Le fichier %1 ne peut pas être lu : %2")
                         .arg(fileName(path), f.errorString());
        return false;
    }
    return isDataFileHeader(f.read(16));
}

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

// Each connection gets its own name from a process-wide atomic counter, so nested checks, such as
// a source and its copy open at once, never share one registered Qt connection. The 250 ms busy
// timeout makes a lock held elsewhere fail quickly as busy, which classifySqlError reports as
// InUse.
FileConnection::FileConnection(const QString &path, bool readOnly)
{
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("autelia_safety_%1").arg(++counter);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(readOnly
                               ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=250;QSQLITE_OPEN_READONLY")
                               : QStringLiteral("QSQLITE_BUSY_TIMEOUT=250"));
    m_ok = m_db.open();
    // Whatever a foreign file's structure names, no function runs from it.
    if (m_ok)
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
}

// The handle is released before removeDatabase, since Qt warns about and keeps a connection that
// is still referenced.
FileConnection::~FileConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

// Names SQLite's rollback journal: base.db gives base.db-journal.
QString journalOf(const QString &dataFile)
{
    return dataFile + QStringLiteral("-journal");
}

// Only the low byte is used, so an extended code such as 1032 reduces to 8 and reads as read-only.
// A code that is not a number, the empty one included, is Failed.
FileAccess classifySqlError(const QString &nativeCode)
{
    bool ok = false;
    const int code = nativeCode.toInt(&ok) & 0xff; // extended codes carry the primary one
    if (!ok)
        return FileAccess::Failed;
    switch (code) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return FileAccess::InUse;
    case 8: // SQLITE_READONLY
        return FileAccess::ReadOnly;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return FileAccess::Damaged;
    default:
        return FileAccess::Failed;
    }
}

// Empty when the file is missing or writable, so callers can use the result without testing first.
QString readOnlyNotice(const QString &dataFile)
{
    if (!QFileInfo::exists(dataFile) || isWritable(dataFile))
        return QString();
    return Safety::tr(
               "Le fichier %1 est en lecture seule : vous pouvez consulter les données, mais "
               "aucune modification ne pourra être enregistrée.")
        .arg(fileName(dataFile));
}

// Cheap tests come first: a missing file, a foreign header, then a read-only file with a pending
// journal, which cannot be rolled back without write access. Only then is a connection opened,
// read-only when the file is not writable. Success returns a default AccessCheck, while a readable
// but read-only file returns ReadOnly with its notice, which diagnose still lets through.
AccessCheck checkAccess(const QString &dataFile)
{
    if (!QFileInfo(dataFile).isFile())
        return failure(FileAccess::Missing, dataFile);
    QString headerError;
    if (!readHeader(dataFile, &headerError))
        return headerError.isEmpty() ? failure(FileAccess::NotDataFile, dataFile)
                                     : AccessCheck{FileAccess::Failed, headerError, {}};
    const bool writable = isWritable(dataFile);
    if (!writable && hasJournal(dataFile))
        return failure(FileAccess::ReadOnlyJournal, dataFile);
    FileConnection c(dataFile, !writable);
    if (!c.ok())
        return fromError(dataFile, c.openError());
    QSqlQuery q(c.db());
    // A write lock shows another program that is writing; taking it also rolls back a journal
    // a crash left behind. A read-only file only needs to be readable.
    const QString probe = writable ? QStringLiteral("BEGIN IMMEDIATE")
                                   : QStringLiteral("SELECT count(*) FROM sqlite_master");
    if (!q.exec(probe))
        return fromError(dataFile, q.lastError());
    if (writable)
        q.exec(QStringLiteral("ROLLBACK"));
    return writable ? AccessCheck{} : failure(FileAccess::ReadOnly, dataFile);
}

// Opens read-only and runs SQLite's integrity check, whose first row is "ok" for a sound file;
// otherwise at most three problem rows are joined into the message. The structure is then compared
// with the schema and, last, objects the program does not define are looked for under the given
// role. The labels found are also kept in the result.
AccessCheck verifyDataFile(const QString &path, FileRole role)
{
    if (!QFileInfo(path).isFile())
        return failure(FileAccess::Missing, path);
    QString error;
    if (!readHeader(path, &error)) {
        if (!error.isEmpty())
            return AccessCheck{FileAccess::Failed, error, {}};
        return failure(FileAccess::NotDataFile, path);
    }
    FileConnection c(path, true);
    if (!c.ok())
        return fromError(path, c.openError());
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
        return fromError(path, q.lastError());
    if (!q.next())
        return failure(FileAccess::Damaged, path, Safety::tr("vérification sans réponse"));
    if (q.value(0).toString() != QLatin1String("ok")) {
        QStringList problems{q.value(0).toString()};
        while (problems.size() < 3 && q.next())
            problems << q.value(0).toString();
        return failure(FileAccess::Damaged, path, problems.join(QStringLiteral(" ; ")));
    }
    // Closes the integrity query before checkSchema and the structure scan query the same
    // connection.
    q.finish();
    QString schemaError;
    if (!checkSchema(c.db(), &schemaError))
        return failure(FileAccess::WrongSchema, path, schemaError);
    const QStringList foreign = foreignObjects(c.db(), role);
    if (!foreign.isEmpty()) {
        AccessCheck refused = failure(FileAccess::Foreign, path, foreignMessage(path, foreign));
        refused.foreign = foreign;
        return refused;
    }
    return AccessCheck{};
}

namespace {

bool isOurIndex(const QString &name)
{
    for (const IndexDef &index : schemaIndexes())
        if (index.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One object of a file's structure that the program does not define.
struct Foreign
{
    QString type; // sqlite_master's type, or "column"
    QString name;
    QString table;
    // Unknown types fall back to the raw type name, so a label is always produced.
    QString label() const
    {
        if (type == QLatin1String("trigger"))
            return Safety::tr("déclencheur « %1 »").arg(name);
        if (type == QLatin1String("view"))
            return Safety::tr("vue « %1 »").arg(name);
        if (type == QLatin1String("index"))
            return Safety::tr("index « %1 »").arg(name);
        if (type == QLatin1String("column"))
            return Safety::tr("colonne « %1.%2 »").arg(table, name);
        if (type == QLatin1String("table"))
            return Safety::tr("table « %1 »").arg(name);
        return QStringLiteral("%1 « %2 »").arg(type, name);
    }
};

// Inner quotes are doubled: my"col becomes "my""col".
QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Scans sqlite_master in creation order. A table is ours only when findTable knows it and its SQL
// is a plain CREATE TABLE; an archive's info table passes only for the Archive role, and plain
// sqlite_ tables always pass. An index passes only when it is on one of our tables and is either
// automatic or defined by the schema. Triggers, views and any other type are always foreign. If
// sqlite_master cannot be read, *readable is false and nothing is found.
QList<Foreign> findForeign(QSqlDatabase &db, FileRole role, bool *readable = nullptr)
{
    QList<Foreign> found;
    QSqlQuery q(db);
    const bool ok = q.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                          "ORDER BY rowid"));
    if (readable)
        *readable = ok;
    QList<QPair<QString, const TableDef *>> ours;
    while (ok && q.next()) {
        const QString type = q.value(0).toString();
        const QString name = q.value(1).toString();
        const QString table = q.value(2).toString();
        // Whitespace is collapsed so that "CREATE   TABLE" still counts as plain.
        const QString sql = q.value(3).toString().simplified();
        if (type == QLatin1String("table")) {
            const TableDef *def = findTable(name);
            // A virtual table runs a module's code: never one of ours whatever its name.
            const bool plain = sql.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive);
            if (def && plain) {
                ours.append({name, def});
                continue;
            }
            if (plain && role == FileRole::Archive &&
                name.compare(archiveInfoTable(), Qt::CaseInsensitive) == 0)
                continue;
            if (plain && name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                continue; // the engine's own (sequence, statistics)
        } else if (type == QLatin1String("index")) {
            const bool onOurs = findTable(table) != nullptr;
            if (onOurs && (name.startsWith(QLatin1String("sqlite_autoindex_")) || isOurIndex(name)))
                continue;
        }
        found.append({type, name, table});
    }
    // Ends the scan before the column queries run on the same connection.
    q.finish();
    // Columns of our tables that the program does not define, computed ones included.
    for (const auto &[name, def] : ours) {
        QSqlQuery cols(db);
        cols.prepare(QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(:t)"));
        cols.bindValue(QStringLiteral(":t"), name);
        if (!cols.exec())
            continue;
        while (cols.next())
            if (def->indexOf(cols.value(0).toString()) < 0 || cols.value(1).toInt() != 0)
                found.append({QStringLiteral("column"), cols.value(0).toString(), name});
    }
    return found;
}

} // namespace

// An unreadable table list becomes one entry, so callers refuse the file instead of taking an
// empty list to mean nothing foreign.
QStringList foreignObjects(QSqlDatabase &db, FileRole role)
{
    bool readable = false;
    const QList<Foreign> found = findForeign(db, role, &readable);
    if (!readable)
        return {Safety::tr("liste des tables illisible")};
    QStringList labels;
    for (const Foreign &f : found)
        labels << f.label();
    return labels;
}

// An empty list also comes back when the header is not a data file's or the file cannot be opened.
QStringList foreignObjectsOf(const QString &path, FileRole role)
{
    if (!readHeader(path, nullptr))
        return {};
    FileConnection c(path, true);
    return c.ok() ? foreignObjects(c.db(), role) : QStringList();
}

// Always scans as a data file, so an archive's info table is removed too. Every drop runs in one
// immediate transaction, and the first failure rolls all of them back, so the file keeps either
// all or none. A type with no drop statement fails with its label as the reason.
bool dropForeignObjects(QSqlDatabase &db, QString *error)
{
    const QList<Foreign> found = findForeign(db, FileRole::DataFile);
    if (found.isEmpty())
        return true;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(error, q.lastError().text());
    // Code and what depends on columns first, then the tables and columns themselves.
    for (const char *kind : {"trigger", "view", "index", "table", "column"}) {
        for (const Foreign &f : found) {
            if (f.type != QLatin1String(kind))
                continue;
            QString sql;
            if (f.type == QLatin1String("column"))
                sql = QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                          .arg(quotedName(f.table), quotedName(f.name));
            else if (f.type == QLatin1String("trigger") || f.type == QLatin1String("view") ||
                     f.type == QLatin1String("index") || f.type == QLatin1String("table"))
                sql = QStringLiteral("DROP %1 IF EXISTS %2")
                          .arg(f.type.toUpper(), quotedName(f.name));
            if (sql.isEmpty() || !q.exec(sql)) {
                const QString why = sql.isEmpty() ? f.label() : q.lastError().text();
                q.exec(QStringLiteral("ROLLBACK"));
                return fail(error,
                            Safety::tr("%1 n'a pas pu être retiré : %2").arg(f.label(), why));
            }
        }
    }
    if (!q.exec(QStringLiteral("COMMIT")))
        return fail(error, q.lastError().text());
    return true;
}

QString foreignMessage(const QString &path, const QStringList &foreign)
{
    return Safety::tr("Le fichier %1 contient des éléments que le programme ne définit pas : %2.")
        .arg(fileName(path), foreign.join(QStringLiteral(", ")));
}

// A read-only file is not a failure here and still gets the full verification; any other access
// failure is returned as it is.
AccessCheck diagnose(const QString &dataFile)
{
    const AccessCheck access = checkAccess(dataFile);
    if (!access.ok() && access.access != FileAccess::ReadOnly)
        return access;
    return verifyDataFile(dataFile);
}

// Returns true only when no journal is left beside the file. A non-empty journal is rolled back
// through checkAccess's write lock, so a file that cannot be written or is in use fails here.
bool settleJournal(const QString &dataFile, QString *error)
{
    if (!QFileInfo::exists(journalOf(dataFile)))
        return true;
    if (hasJournal(dataFile)) {
        const AccessCheck access = checkAccess(dataFile);
        if (!access.ok() && access.access != FileAccess::ReadOnly)
            return fail(error, access.message);
    }
    // An empty journal holds nothing to roll back.
    QFile journal(journalOf(dataFile));
    if (journal.exists() && journal.size() == 0)
        journal.remove();
    if (QFileInfo::exists(journalOf(dataFile)))
        return fail(error,
                    Safety::tr("Une écriture interrompue n'a pas pu être annulée dans %1 : le "
                               "fichier n'a pas été déplacé.")
                        .arg(fileName(dataFile)));
    return true;
}

// QSaveFile writes beside the target and replaces it only on commit, so the target holds either
// its old content or the whole copy. The loop reads 64 KiB at a time. A read error or a short
// write cancels the copy, and a read of 0 bytes is the end.
bool copyFileAtomically(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error,
                    Safety::tr("Lecture de %1 impossible : %2").arg(source, in.errorString()));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error,
                    Safety::tr("Écriture de %1 impossible : %2").arg(target, out.errorString()));
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0 || (n > 0 && out.write(buffer.constData(), n) != n)) {
            const QString why = n < 0 ? in.errorString() : out.errorString();
            out.cancelWriting();
            return fail(error, Safety::tr("Copie vers %1 impossible : %2").arg(target, why));
        }
        if (n == 0)
            break;
    }
    if (!out.commit())
        return fail(error,
                    Safety::tr("Copie vers %1 impossible : %2").arg(target, out.errorString()));
    return true;
}

// Replacing is the same atomic copy; copyDataFile removes the source afterwards.
bool replaceFile(const QString &source, const QString &target, QString *error)
{
    return copyFileAtomically(source, target, error);
}

// Copies a file and its journal, if it has one, as raw bytes without opening either.
bool copyRawWithJournal(const QString &source, const QString &target, QString *error)
{
    // The journal first: should the copy stop half way, a journal without its file is harmless
    // once the file copy below replaces whatever was there.
    QFile::remove(journalOf(target));
    if (QFileInfo::exists(journalOf(source)) &&
        !copyFileAtomically(journalOf(source), journalOf(target), error))
        return false;
    if (copyFileAtomically(source, target, error))
        return true;
    QFile::remove(journalOf(target)); // never a journal without its file
    return false;
}

// Shorthand for the options form with only replace set.
bool copyDataFile(const QString &source, const QString &target, bool replace, QString *error)
{
    CopyOptions options;
    options.replace = replace;
    return copyDataFile(source, target, options, error);
}

// Copies in stages so that the target is touched only at the end. The source is checked and
// compacted by VACUUM INTO into target.part, foreign objects are dropped from that copy, and the
// copy is verified as a data file. Only then does it replace or become the target, and failures
// along the way remove the part file.
bool copyDataFile(const QString &source, const QString &target, const CopyOptions &options,
                  QString *error)
{
    const bool replace = options.replace;
    if (!QFileInfo(source).isFile())
        return fail(error, failure(FileAccess::Missing, source).message);
    QString headerError;
    if (!readHeader(source, &headerError))
        return fail(error, headerError.isEmpty() ? failure(FileAccess::NotDataFile, source).message
                                                 : headerError);
    if (!replace && QFileInfo::exists(target))
        return fail(error, Safety::tr("Le fichier %1 existe déjà.").arg(fileName(target)));
    // Leftovers of an earlier attempt go first, journal included, since VACUUM INTO needs a target
    // that does not exist yet.
    const QString work = target + QStringLiteral(".part");
    QFile::remove(work);
    QFile::remove(journalOf(work));
    {
        // Read-write where possible, so that SQLite can roll back a journal a crash left beside
        // the source before it is read.
        FileConnection c(source, !isWritable(source));
        if (!c.ok())
            return fail(error, fromError(source, c.openError()).message);
        // Refused before anything is written, unless the user agreed to leave it out.
        QStringList foreign = foreignObjects(c.db(), FileRole::Archive);
        if (!foreign.isEmpty() && !options.dropForeign)
            return fail(error, foreignMessage(source, foreign));
        QSqlQuery q(c.db());
        q.prepare(QStringLiteral("VACUUM INTO :target"));
        q.bindValue(QStringLiteral(":target"), QFileInfo(work).absoluteFilePath());
        if (!q.exec()) {
            const QSqlError e = q.lastError();
            q.finish();
            QFile::remove(work);
            QFile::remove(journalOf(work));
            // The copy's side fails more often than the source: say which.
            const int code = e.nativeErrorCode().toInt() & 0xff;
            const QString folder = QDir::toNativeSeparators(QFileInfo(work).absolutePath());
            QString why;
            if (code == 13) // SQLITE_FULL
                why = Safety::tr("le disque de %1 est plein").arg(folder);
            else if (code == 14 && !QFileInfo(QFileInfo(work).absolutePath()).isWritable())
                why = Safety::tr("le dossier %1 n'accepte pas l'écriture (lecture seule ou droits "
                                 "insuffisants)")
                          .arg(folder);
            else
                why = fromError(source, e).message;
            return fail(error, Safety::tr("Copie de %1 vers %2 impossible : %3")
                                   .arg(fileName(source), fileName(target), why));
        }
    }
    {
        // The copy is a data file: an archive's identity and whatever the user agreed to leave
        // out go, in the copy only.
        FileConnection w(work, false);
        QString why;
        if (!w.ok() || !dropForeignObjects(w.db(), &why)) {
            if (why.isEmpty())
                why = w.openError().text();
            // Closed here so that the part file is not held open while it is deleted.
            w.db().close();
            QFile::remove(work);
            QFile::remove(journalOf(work));
            return fail(error, Safety::tr("Copie de %1 vers %2 impossible : %3")
                                   .arg(fileName(source), fileName(target), why));
        }
    }
    // Both connections have closed with their blocks, so the copy is checked as a file on its own.
    const AccessCheck check = verifyDataFile(work);
    if (!check.ok()) {
        QFile::remove(work);
        return fail(error, Safety::tr("La copie de %1 vers %2 a échoué à la vérification : %3")
                               .arg(fileName(source), fileName(target), check.message));
    }
    bool moved = false;
    QString why;
    // An existing target is overwritten by the atomic copy after its journal is settled. A new
    // target simply takes the part file by rename, after any orphan journal of that name is
    // removed.
    if (QFileInfo::exists(target)) {
        // A stale journal beside the target would be played back into the new file.
        if (!settleJournal(target, &why)) {
            QFile::remove(work);
            return fail(error, why);
        }
        moved = replaceFile(work, target, &why);
        // The part file goes whether the copy succeeded or not.
        QFile::remove(work);
    } else {
        QFile::remove(journalOf(target));
        moved = QFile::rename(work, target);
        if (!moved) {
            why = Safety::tr("Renommage de %1 impossible.").arg(fileName(work));
            QFile::remove(work);
        }
    }
    if (!moved)
        return fail(error, why);
    return true;
}

} // namespace data
