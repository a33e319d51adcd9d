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

#include <atomic>

namespace data {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("data::Safety", text);
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// A connection of its own for one check or copy, removed when it goes out of scope. A short
// busy timeout: a file held by another program is reported at once instead of freezing.
class Connection
{
public:
    Connection(const QString &path, bool readOnly)
    {
        static std::atomic<int> counter{0};
        m_name = QStringLiteral("autelia_safety_%1").arg(++counter);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        m_db.setConnectOptions(
            readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=250;QSQLITE_OPEN_READONLY")
                     : QStringLiteral("QSQLITE_BUSY_TIMEOUT=250"));
        m_ok = m_db.open();
    }
    ~Connection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return m_ok; }
    QSqlDatabase &db() { return m_db; }
    QSqlError openError() const { return m_db.lastError(); }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_ok = false;
};

bool isWritable(const QString &dataFile)
{
    const QFileInfo info(dataFile);
    return info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

bool hasJournal(const QString &dataFile)
{
    const QFileInfo journal(journalOf(dataFile));
    return journal.exists() && journal.size() > 0;
}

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
        c.message = tr("Le fichier %1 ne peut pas être ouvert : une écriture interrompue doit "
                       "d'abord être annulée, et le dossier %2 est en lecture seule. Donnez le "
                       "droit d'écrire dans ce dossier, puis ouvrez le fichier à nouveau. Le "
                       "fichier n'est pas endommagé : ne le supprimez pas.")
                        .arg(name, QDir::toNativeSeparators(QFileInfo(dataFile).absolutePath()));
        break;
    case FileAccess::InUse:
        c.message = tr("Le fichier %1 est utilisé par un autre programme. Fermez ce programme, "
                       "puis ouvrez le fichier à nouveau. Le fichier n'est pas endommagé.")
                        .arg(name);
        break;
    case FileAccess::Damaged:
        c.message = tr("Le fichier %1 est endommagé : %2").arg(name, detail);
        break;
    case FileAccess::NotDataFile:
        c.message = tr("Le fichier %1 n'est pas un fichier de données Autelia.").arg(name);
        break;
    case FileAccess::WrongSchema:
        c.message = tr("Le fichier %1 n'a pas la structure attendue. %2").arg(name, detail);
        break;
    case FileAccess::Missing:
        c.message = tr("Le fichier de données %1 est introuvable.").arg(name);
        break;
    case FileAccess::Failed:
        c.message = tr("Ouverture de %1 impossible : %2").arg(name, detail);
        break;
    }
    return c;
}

AccessCheck fromError(const QString &dataFile, const QSqlError &error)
{
    FileAccess kind = classifySqlError(error.nativeErrorCode());
    if (kind == FileAccess::ReadOnly && hasJournal(dataFile))
        kind = FileAccess::ReadOnlyJournal;
    return failure(kind, dataFile,
                   error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

bool readHeader(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error =
                tr("Le fichier %1 ne peut pas être lu : %2").arg(fileName(path), f.errorString());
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

QString journalOf(const QString &dataFile)
{
    return dataFile + QStringLiteral("-journal");
}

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

QString readOnlyNotice(const QString &dataFile)
{
    if (!QFileInfo::exists(dataFile) || isWritable(dataFile))
        return QString();
    return tr("Le fichier %1 est en lecture seule : vous pouvez consulter les données, mais "
              "aucune modification ne pourra être enregistrée.")
        .arg(fileName(dataFile));
}

AccessCheck checkAccess(const QString &dataFile)
{
    if (!QFileInfo(dataFile).isFile())
        return failure(FileAccess::Missing, dataFile);
    const bool writable = isWritable(dataFile);
    if (!writable && hasJournal(dataFile))
        return failure(FileAccess::ReadOnlyJournal, dataFile);
    Connection c(dataFile, !writable);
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

AccessCheck verifyDataFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return failure(FileAccess::Missing, path);
    QString error;
    if (!readHeader(path, &error)) {
        if (!error.isEmpty())
            return AccessCheck{FileAccess::Failed, error};
        return failure(FileAccess::NotDataFile, path);
    }
    Connection c(path, true);
    if (!c.ok())
        return fromError(path, c.openError());
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
        return fromError(path, q.lastError());
    if (!q.next())
        return failure(FileAccess::Damaged, path, tr("vérification sans réponse"));
    if (q.value(0).toString() != QLatin1String("ok")) {
        QStringList problems{q.value(0).toString()};
        while (problems.size() < 3 && q.next())
            problems << q.value(0).toString();
        return failure(FileAccess::Damaged, path, problems.join(QStringLiteral(" ; ")));
    }
    q.finish();
    QString schemaError;
    if (!checkSchema(c.db(), &schemaError))
        return failure(FileAccess::WrongSchema, path, schemaError);
    return AccessCheck{};
}

AccessCheck diagnose(const QString &dataFile)
{
    const AccessCheck access = checkAccess(dataFile);
    if (!access.ok() && access.access != FileAccess::ReadOnly)
        return access;
    return verifyDataFile(dataFile);
}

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
        return fail(error, tr("Une écriture interrompue n'a pas pu être annulée dans %1 : le "
                              "fichier n'a pas été déplacé.")
                               .arg(fileName(dataFile)));
    return true;
}

bool copyFileAtomically(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(error, tr("Lecture de %1 impossible : %2").arg(source, in.errorString()));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, tr("Écriture de %1 impossible : %2").arg(target, out.errorString()));
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0 || (n > 0 && out.write(buffer.constData(), n) != n)) {
            const QString why = n < 0 ? in.errorString() : out.errorString();
            out.cancelWriting();
            return fail(error, tr("Copie vers %1 impossible : %2").arg(target, why));
        }
        if (n == 0)
            break;
    }
    if (!out.commit())
        return fail(error, tr("Copie vers %1 impossible : %2").arg(target, out.errorString()));
    return true;
}

bool replaceFile(const QString &source, const QString &target, QString *error)
{
    return copyFileAtomically(source, target, error);
}

bool copyRawWithJournal(const QString &source, const QString &target, QString *error)
{
    // The journal first: should the copy stop half way, a journal without its file is harmless
    // once the file copy below replaces whatever was there.
    QFile::remove(journalOf(target));
    if (QFileInfo::exists(journalOf(source)) &&
        !copyFileAtomically(journalOf(source), journalOf(target), error))
        return false;
    return copyFileAtomically(source, target, error);
}

bool copyDataFile(const QString &source, const QString &target, bool replace, QString *error)
{
    if (!QFileInfo(source).isFile())
        return fail(error, failure(FileAccess::Missing, source).message);
    QString headerError;
    if (!readHeader(source, &headerError))
        return fail(error, headerError.isEmpty() ? failure(FileAccess::NotDataFile, source).message
                                                 : headerError);
    if (!replace && QFileInfo::exists(target))
        return fail(error, tr("Le fichier %1 existe déjà.").arg(fileName(target)));
    const QString work = target + QStringLiteral(".part");
    QFile::remove(work);
    QFile::remove(journalOf(work));
    {
        // Read-write where possible, so that SQLite can roll back a journal a crash left beside
        // the source before it is read.
        Connection c(source, !isWritable(source));
        if (!c.ok())
            return fail(error, fromError(source, c.openError()).message);
        QSqlQuery q(c.db());
        q.prepare(QStringLiteral("VACUUM INTO :target"));
        q.bindValue(QStringLiteral(":target"), QFileInfo(work).absoluteFilePath());
        if (!q.exec()) {
            const QSqlError e = q.lastError();
            q.finish();
            QFile::remove(work);
            const AccessCheck why = fromError(source, e);
            return fail(error, tr("Copie de %1 vers %2 impossible : %3")
                                   .arg(fileName(source), fileName(target), why.message));
        }
    }
    const AccessCheck check = verifyDataFile(work);
    if (!check.ok()) {
        QFile::remove(work);
        return fail(error, tr("La copie de %1 vers %2 a échoué à la vérification : %3")
                               .arg(fileName(source), fileName(target), check.message));
    }
    bool moved = false;
    QString why;
    if (QFileInfo::exists(target)) {
        // A stale journal beside the target would be played back into the new file.
        if (!settleJournal(target, &why)) {
            QFile::remove(work);
            return fail(error, why);
        }
        moved = replaceFile(work, target, &why);
        QFile::remove(work);
    } else {
        QFile::remove(journalOf(target));
        moved = QFile::rename(work, target);
        if (!moved) {
            why = tr("Renommage de %1 impossible.").arg(fileName(work));
            QFile::remove(work);
        }
    }
    if (!moved)
        return fail(error, why);
    return true;
}

} // namespace data
