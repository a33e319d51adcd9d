#pragma once

#include <QByteArray>
#include <QString>

namespace reports {

// Writes bytes to a file and reports any failure, a full disk included. A regular file (or a
// new one) is replaced atomically, so a failed write leaves the old file whole; anything else
// (a device, a pipe) is written to directly. On failure *error names the file.
bool saveBytes(const QString &path, const QByteArray &bytes, QString *error);

} // namespace reports
