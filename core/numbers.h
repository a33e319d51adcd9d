#pragma once
// Numbers as the program writes and reads them.
//
// Reading (parseNumber) accepts what a local user types and, in every locale, exactly what
// formatNumber shows:
// - Arabic-Indic (U+0660..0669) and Eastern Arabic-Indic (U+06F0..06F9) digits count as
//   Western digits; the Arabic decimal and thousands signs (U+066B, U+066C) too.
// - Direction marks (U+200E, U+200F, U+061C) are ignored: the ar_DZ minus sign carries one.
// - Thousands are grouped by three. French groups with a space, a no-break space or a narrow
//   no-break space (U+202F, what Qt writes); any of them is read.
// - The decimal separator is the locale's. The other of ',' and '.' is read as a decimal
//   separator too, unless the locale groups with it: in French "1.5" is 1.5; in Arabic
//   (ar_DZ writes "4.500,00") the dot only ever groups, so "4.500" is 4500 and "4.5" or
//   "4.5001" are unfinished grouping. An Arabic user writes decimals with ','.
// - A leading '-' (or U+2212) or '+'. A trailing decimal separator is read ("4," is 4).
// - Grouping that is not by threes ("1 2", "12 34", "4.5001" in Arabic) is never guessed at:
//   the text stays Intermediate, so an editor refuses to commit it rather than store a guess.
//
// The result tells a finished number (Acceptable) from text a user may still be typing
// (Intermediate: "", "-", "1 2", "4.5" in Arabic) and from text no further typing can mend
// (Invalid: letters, two decimal separators, too many decimals, a refused minus, too large).
// The state values are QValidator's, so a validator returns them as they are.
#include <QLocale>
#include <QString>
#include <QVariant>

namespace core {

enum class InputState { Invalid = 0, Intermediate = 1, Acceptable = 2 };

struct NumberRules
{
    // Most digits after the decimal separator; 0 for whole numbers, -1 for no limit.
    int maxDecimals = -1;
    bool allowNegative = true;
    // Largest magnitude accepted (a column's range); more is Invalid.
    double maxMagnitude = 1e15;
};

struct ParsedNumber
{
    InputState state = InputState::Invalid;
    // Meaningful when state is Acceptable; for Intermediate, the value read so far (0 if none).
    double value = 0;
    // Nothing but blanks was typed (Intermediate): the caller decides whether that means null.
    bool empty = false;

    bool ok() const { return state == InputState::Acceptable; }
};

ParsedNumber parseNumber(const QString &text, const QLocale &locale = QLocale(),
                         const NumberRules &rules = {});

// Formats with a display picture: "0", "00", "000", "0000", "0.00", "#,##0.00", ".00", "#".
// '0' is a digit always written, '#' one written only when significant (in the whole part a
// lone '#' writes nothing for zero; in the fraction trailing '#' zeros are dropped), ',' in
// the whole part asks for thousands grouping. Halves round away from zero; "-0" is never
// written. Separators and the minus sign are the locale's, digits are Western.
// An empty picture writes the number in full (up to 15 significant digits).
QString formatNumber(double value, const QString &picture, const QLocale &locale = QLocale());

// True when the picture is a date/time picture: "dd/mm/yyyy", "dd.mm.yyyy", "hh:nn"...
// (letters d m y h n s, m is the month and n the minutes, any case).
bool isDatePicture(const QString &picture);

// True for an empty picture, a number picture or a date picture.
bool isValidPicture(const QString &picture);

// Shows a value with a picture: a date picture for dates and date-times (also ISO text), a
// number picture for numbers (also number text in C notation). An empty picture, or a value
// the picture does not apply to, gives displayText. Null gives "".
QString formatValue(const QVariant &value, const QString &picture,
                    const QLocale &locale = QLocale());

// The plain form of a value: numbers in full without grouping, dates as the short date,
// date-times with a time of day as "dd/MM/yyyy HH:mm", bytes as "".
QString displayText(const QVariant &value, const QLocale &locale = QLocale());

// Arabic-Indic and Eastern Arabic-Indic digits replaced by '0'..'9'; all else kept.
QString toWesternDigits(const QString &text);

// A value as a number: numeric types as they are, text in the C form (what templates and
// stored rows hold). False for anything else.
bool toNumber(const QVariant &v, double *out);

} // namespace core
