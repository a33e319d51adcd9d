#pragma once
// Archives of a data file: up to four checked copies a day in the ARCHIVE folder of a folder the
// user chooses, the compaction of the data file in place, and the restoration of a copy over
// the data file. Every step says what failed; nothing is replaced before its replacement has
// been written and checked.

#include "safety.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QSqlDatabase;

namespace data {

// "ARCH_AUTE-" + data folder + "-" + generation + "-" + d.m.yyyy + ".kvaf": the generations of
// each data folder are its own. Archives written before the folder was in the name read with an
// empty folder.
QString archiveFileName(const QString &dataFolder, int generation, const QDate &date);
// Reads a name of either form (any case); false for other names.
bool parseArchiveFileName(const QString &fileName, int *generation, QDate *date,
                          QString *dataFolder = nullptr);

// What an archive says of itself, from the identity table written into it (never into a data
// file). `present` is false for archives written before it and for plain data files.
struct ArchiveIdentity
{
    bool present = false;
    QString folder;
    QString agency;
    QDateTime written;
    QString programVersion;
    int schemaVersion = 0;
    QString checksum;
};
ArchiveIdentity readArchiveIdentity(const QString &path);

// A digest of every row of the program's tables, in a fixed order: what an archive held when it
// was written.
QString contentChecksum(QSqlDatabase &db);

// The agency's name as its data file holds it; empty when none.
QString agencyName(QSqlDatabase &db);
QString agencyNameOf(const QString &dataFile);

// What differs between an archive and the data file it would replace (another folder, another
// agency), each for the user; empty when nothing differs or the archive does not say.
QStringList identityDifferences(const ArchiveIdentity &archive, const QString &dataFile);

// The ARCHIVE sub-folder of a chosen folder, whatever its case; the expected path when absent.
QString archiveFolderOf(const QString &chosenFolder);

constexpr int archiveGenerations = 4;

// Writes a checked copy of `dataFile` as generation 1 of `date` in chosenFolder/ARCHIVE; the
// day's older generations move up one and the fourth is dropped. The new copy is written and
// checked before any older one moves, so a failure keeps every previous generation.
// `progress` is told 1 to 4 as the generations move.
bool archiveDataFile(const QString &dataFile, const QString &chosenFolder, const QDate &date,
                     const std::function<void(int)> &progress, QString *error,
                     const QDateTime &now = QDateTime::currentDateTime());

// Compacts the data file in place: a safety copy F.bak, the compact copy Fcomp, checked, then
// put over F in one step. Both work files are removed on success; F.bak stays on failure.
bool compactDataFile(const QString &dataFile, QString *error);

// An archive offered for restoration, with what the check found.
struct ArchiveEntry
{
    QString path;
    QString fileName;
    qint64 size = 0;
    QDateTime modified;
    bool isFolder = false;
    bool isArchive = false;    // named like an archive
    int generation = 0;        // from the name, 0 when not an archive name
    QDate date;                // from the name
    QString folder;            // data folder from the name, empty for the older names
    bool isSafetyCopy = false; // the data file as it was before a restoration
    QDateTime safetyTime;      // when that restoration happened
    bool checked = false;
    AccessCheck check;
    ArchiveIdentity identity; // once checked
};

// Folders and files of a folder: folders first, then archives newest first (by the day in the
// name, then generation), then other files by name. Nothing is checked yet.
QList<ArchiveEntry> listArchiveFolder(const QString &folder);
// The copies kept before restorations over `dataFile`, newest first.
QList<ArchiveEntry> listSafetyCopies(const QString &dataFile);
constexpr int safetyCopiesKept = 3;
// Checks an entry as an archive: the file, then the checksum its identity records.
void checkEntry(ArchiveEntry &entry);

// The newest archive of the data folder `dataFolder` in `folder` that passes the checks: one
// whose identity names that folder, or whose name does when it has no identity. Empty when none.
QString newestGoodArchive(const QString &folder, const QString &dataFolder);

struct RestoreResult
{
    bool ok = false;
    QString error;
    QString safetyCopy; // where the data file was kept before it was replaced
};

// Puts `source` in place of `dataFile`: the source is checked first and refused when bad (and
// then nothing changes); a safety copy of the data file is kept beside it; the replacement is
// written beside the data file, checked and renamed over it in one step. The caller closes the
// connection before and opens it again after.
// `dropForeign`: triggers, views and other objects the program does not define are left out of
// the restored file (the user agreed); otherwise such a source is refused. The oldest safety
// copies beyond safetyCopiesKept are removed after a restoration.
RestoreResult restoreDataFile(const QString &source, const QString &dataFile,
                              const QDateTime &now = QDateTime::currentDateTime(),
                              bool dropForeign = false);

} // namespace data
