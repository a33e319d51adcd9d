#pragma once
// The program as installed: its icon, the user's own folder made ready at the first start, and
// a headless check of an installation (`autelia --check`) that support staff and the package
// test run.

#include "core/paths.h"

#include <QIcon>
#include <QString>

namespace app {

QIcon applicationIcon();

// An installed program's first start: the user's folder gets LAN.DLL (French) and a Data
// folder holding a copy of the shipped demo data folder. Existing files are never touched.
bool prepareUserFolder(const core::ProgramLayout &layout, QString *error);

// Shown when the program cannot start at all.
void reportStartFailure(const QString &message);

// Starts as the program does without showing a window: language, catalogue, templates of both
// languages, the data file template, and the first data folder opened. Prints one line per
// step on the standard output; returns the process exit code (0 when everything was found).
int checkInstallation(const core::ProgramLayout &layout);

} // namespace app
