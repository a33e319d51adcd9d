#pragma once
// The safety of data files: how a data file is copied, checked and replaced, and why it cannot
// be opened. A data file is never copied byte for byte while SQLite may still owe it a journal:
// copies go through SQLite (VACUUM INTO), which rolls a journal left by a crash back first, and
// a replacement is written beside its target and renamed over it in one step.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace data {

// A connection of its own for one check or copy, removed when it goes out of scope. A short
// busy timeout: a file held by another program is reported at once instead of freezing.
class FileConnection
{
public:
    FileConnection(const QString &path, bool readOnly);
    ~FileConnection();
    FileConnection(const FileConnection &) = delete;
    FileConnection &operator=(const FileConnection &) = delete;

    bool ok() const { return m_ok; }
    QSqlDatabase &db() { return m_db; }
    QSqlError openError() const { return m_db.lastError(); }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_ok = false;
};

// The rollback journal SQLite keeps beside a data file while it writes, and leaves behind when
// the program is cut off in the middle of a write.
QString journalOf(const QString &dataFile);

// Writes a compact copy of a data file to `target` through SQLite, then checks the copy. The
// copy is made beside the target and renamed into place, so `target` is whole or absent.
// An existing `target` is replaced only when `replace` is set.
bool copyDataFile(const QString &source, const QString &target, bool replace, QString *error);

// How a copy treats what the program does not define. A copy is always a plain data file: the
// identity an archive carries is left out of it.
struct CopyOptions
{
    bool replace = false;
    // Triggers, views, other tables, indexes and columns are removed from the copy (the user
    // agreed); otherwise a source holding any is refused and nothing is written.
    bool dropForeign = false;
};
bool copyDataFile(const QString &source, const QString &target, const CopyOptions &options,
                  QString *error);

// Replaces `target` by the bytes of `source` in one step (write beside, then rename over).
bool replaceFile(const QString &source, const QString &target, QString *error);

// Copies a file byte for byte so that the target appears complete or not at all.
bool copyFileAtomically(const QString &source, const QString &target, QString *error);

// Copies a data file that SQLite cannot read (a damaged one) byte for byte, together with its
// journal when there is one, so that the pair stays usable.
bool copyRawWithJournal(const QString &source, const QString &target, QString *error);

// Lets SQLite finish or roll back whatever a crash left in the journal, so that the data file
// can be moved on its own. False with a message when a journal is still there afterwards.
bool settleJournal(const QString &dataFile, QString *error);

// Why a data file cannot be used, told apart so that a user never throws good data away.
enum class FileAccess {
    Ok,
    ReadOnly,        // can be read, nothing can be saved
    ReadOnlyJournal, // cannot be read until someone with the right to write opens it
    InUse,           // another program holds it
    Damaged,         // SQLite file whose pages do not hold together
    NotDataFile,
    WrongSchema,
    Foreign, // holds triggers, views or other objects the program does not define
    Missing,
    Failed, // anything else, with the engine's text
};

struct AccessCheck
{
    FileAccess access = FileAccess::Ok;
    QString message;     // empty for Ok; names the file and what is wrong
    QStringList foreign; // for Foreign: each object, named for the user
    bool ok() const { return access == FileAccess::Ok; }
};

// The table an archive carries with its identity; no data file holds it.
inline QString archiveInfoTable()
{
    return QStringLiteral("archive_info");
}

// Opens a file as a data file without changing it: header, full integrity check, schema, and
// nothing beyond the program's own tables, columns and indexes (an archive may also hold its
// identity table).
enum class FileRole { DataFile, Archive };
AccessCheck verifyDataFile(const QString &path, FileRole role = FileRole::DataFile);

// What a file's structure holds beyond the program's own tables, columns and indexes, each named
// for the user ("déclencheur « x »"). The archive identity table counts only for data files.
QStringList foreignObjects(QSqlDatabase &db, FileRole role = FileRole::DataFile);
// Removes all of it (and the archive identity table) from a file the program is writing.
bool dropForeignObjects(QSqlDatabase &db, QString *error);
// The same for a file, read without changing it; empty when it cannot be read.
QStringList foreignObjectsOf(const QString &path, FileRole role = FileRole::DataFile);
// The message that refuses a file for what foreignObjects found.
QString foreignMessage(const QString &path, const QStringList &foreign);

// Checks, quickly and without waiting on another program's lock, whether the file can be
// opened and written. A journal left by a crash is rolled back when the file can be written.
AccessCheck checkAccess(const QString &dataFile);

// What a failed statement on a data file means: in use, read-only, damaged or another failure.
FileAccess classifySqlError(const QString &nativeCode);

// Why a data file that failed to open cannot be used: the access check, then the full check.
AccessCheck diagnose(const QString &dataFile);

// The notice shown when a data file is opened although nothing can be saved in it; empty when
// the file can be written.
QString readOnlyNotice(const QString &dataFile);

} // namespace data
