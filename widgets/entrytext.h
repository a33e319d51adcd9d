#pragma once
// Reading what a user types into number, date and masked boxes, the way local users write it:
// Arabic-Indic digits, the French narrow no-break space between thousands, the Arabic decimal
// comma. Everything typed is stored with Western digits, so one file reads and filters alike
// in both languages.

#include <QDate>
#include <QLocale>
#include <QString>

namespace widgets {

// Arabic-Indic and extended Arabic-Indic digits as Western digits; direction marks dropped.
QString westernDigits(const QString &text);

// Parses a number typed in the locale's way. Group separators and spaces between digits are
// ignored; the decimal separator is the locale's (the Arabic one as well). False when the text
// is not a number.
bool parseTypedNumber(const QString &text, const QLocale &locale, double *value);

// Parses a day/month/year date typed as "dd/MM/yyyy" (any digits). An incomplete or impossible
// date gives a null date.
QDate parseTypedDate(const QString &text);

// True when the text holds no digit or letter: an empty box, or a mask showing only literals.
bool isBlankEntry(const QString &text);

} // namespace widgets
