#pragma once
// A data file as a crash in the middle of a write leaves it: the file with half-written pages
// and its hot journal beside it. Opened through SQLite it reads as before the write; copied
// on its own, byte for byte, it holds the half-written pages.

#include <QString>

namespace testdata {

// Writes `path` with `rows` clients named "AVANT <n>", and `path`-journal for an interrupted
// renaming of every client to "APRES <n>". False with a message when SQLite did not spill the
// change into the file before the copy (nothing to test then).
bool writeCrashedPair(const QString &path, int rows, QString *error);

// Clients whose name starts with `prefix`, read through a connection of its own.
int countClients(const QString &path, const QString &prefix);

} // namespace testdata
