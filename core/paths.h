#pragma once

#include <QString>

namespace core {

// Finds folder/relative on disk matching every component without regard to case (agencies
// write "etat_Ar", "etat_ar" and "ETAT_AR"). An exact match wins. Returns the existing path,
// or an empty string when some component is missing. Accepts '/' and '\' as separators.
QString resolvePathCaseInsensitive(const QString &folder, const QString &relative);

} // namespace core
