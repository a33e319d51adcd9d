#pragma once
// The safety of data files: how a data file is copied, checked and replaced, and why it cannot
// be opened. A data file is never copied byte for byte while SQLite may still owe it a journal:
// copies go through SQLite (VACUUM INTO), which rolls a journal left by a crash back first, and
// a replacement is written beside its target and renamed over it in one step.

#include <QString>

namespace data {

// The rollback journal SQLite keeps beside a data file while it writes, and leaves behind when
// the program is cut off in the middle of a write.
QString journalOf(const QString &dataFile);

// Writes a compact copy of a data file to `target` through SQLite, then checks the copy. The
// copy is made beside the target and renamed into place, so `target` is whole or absent.
// An existing `target` is replaced only when `replace` is set.
bool copyDataFile(const QString &source, const QString &target, bool replace, QString *error);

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
    Missing,
    Failed, // anything else, with the engine's text
};

struct AccessCheck
{
    FileAccess access = FileAccess::Ok;
    QString message; // empty for Ok; names the file and what is wrong
    bool ok() const { return access == FileAccess::Ok; }
};

// Opens a file as a data file without changing it: header, full integrity check, schema.
AccessCheck verifyDataFile(const QString &path);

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
