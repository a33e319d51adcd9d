#pragma once

#include <QString>

namespace core {

// Finds folder/relative on disk matching every component without regard to case (agencies
// write "etat_Ar", "etat_ar" and "ETAT_AR"). An exact match wins. Returns the existing path,
// or an empty string when some component is missing. Accepts '/' and '\' as separators.
QString resolvePathCaseInsensitive(const QString &folder, const QString &relative);

} // namespace core

namespace core {

// Where the program's files live. A program folder that holds the empty data file template
// (the build's dist/, a USB stick) is used as it is: language file, Data/ and archives beside
// the program. An installed program (<prefix>/bin/autelia with <prefix>/share/autelia) cannot
// write beside itself: its shipped files are read from share/autelia and the rest lives in the
// user's data folder.
struct ProgramLayout
{
    QString programFolder; // LAN.DLL, Data/, ARCHIVE/: the current directory for the whole run
    QString sharedFiles;   // templates, catalogue, location.NEW, icons shipped with the program
    bool installed = false;
};

// currentDir first (the program is started in its folder), then the executable's own folder,
// then the installed layout; with none of them the current directory, as before.
ProgramLayout resolveProgramLayout(const QString &currentDir, const QString &executableDir,
                                   const QString &userDataDir);

// The shipped files' folder when it is not the program folder (installed program); empty
// otherwise. Set once at start-up.
void setSharedFilesFolder(const QString &folder);
QString sharedFilesFolder();

// A shipped file (relative path, any case): in the program folder first, then in the shared
// files folder. Empty when neither has it.
QString findProgramFile(const QString &programFolder, const QString &relative);

} // namespace core
