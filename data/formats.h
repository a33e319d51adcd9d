#pragma once
// Display formats of the data sets and lists: "00", "000", "0", "0.00", "#,##0.00".
#include <QLocale>
#include <QString>

namespace data {

// Formats a number with a picture such as "00" or "#,##0.00". The separators come from the
// locale (the interface language), so lists read naturally in French and in Arabic.
QString formatNumber(double value, const QString &format, const QLocale &locale = QLocale());

// The short date format of the interface language, with four-digit years.
QString shortDateFormat(const QLocale &locale = QLocale());

} // namespace data
