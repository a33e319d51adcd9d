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

#include <functional>

namespace data {

// "ARCH_AUTE-" + generation + "-" + d.m.yyyy + ".kvaf"
QString archiveFileName(int generation, const QDate &date);
// Reads a name of that form (any case); false for other names.
bool parseArchiveFileName(const QString &fileName, int *generation, QDate *date);

// The ARCHIVE sub-folder of a chosen folder, whatever its case; the expected path when absent.
QString archiveFolderOf(const QString &chosenFolder);

constexpr int archiveGenerations = 4;

// Writes a checked copy of `dataFile` as generation 1 of `date` in chosenFolder/ARCHIVE; the
// day's older generations move up one and the fourth is dropped. The new copy is written and
// checked before any older one moves, so a failure keeps every previous generation.
// `progress` is told 1 to 4 as the generations move.
bool archiveDataFile(const QString &dataFile, const QString &chosenFolder, const QDate &date,
                     const std::function<void(int)> &progress, QString *error);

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
    bool isArchive = false; // named like an archive
    int generation = 0;     // from the name, 0 when not an archive name
    QDate date;             // from the name
    bool checked = false;
    AccessCheck check;
};

// Folders and files of a folder: folders first, then archives newest first (by the day in the
// name, then generation), then other files by name. Nothing is checked yet.
QList<ArchiveEntry> listArchiveFolder(const QString &folder);
void checkEntry(ArchiveEntry &entry);

// The newest archive in `folder` that passes the checks; empty when none does.
QString newestGoodArchive(const QString &folder);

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
RestoreResult restoreDataFile(const QString &source, const QString &dataFile,
                              const QDateTime &now = QDateTime::currentDateTime());

} // namespace data
