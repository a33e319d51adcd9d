#pragma once
// The one short date of the program: dd/MM/yyyy in French and in Arabic. Files store dates as
// ISO text, filters and entry boxes read and write this form.
#include "numbers.h"

#include <QDate>
#include <QString>

namespace core {

// "dd/MM/yyyy" as a Qt date format.
QString shortDateFormat();

// The date as "dd/MM/yyyy" with Western digits; "" for an invalid date.
QString formatShortDate(const QDate &date);

struct ParsedDate
{
    // Acceptable: a real date. Intermediate: an unfinished date ("12/05/20", "12/05") or
    // nothing typed (empty). Invalid: impossible ("31/02/2020", "13/13/2020") or not a date.
    InputState state = InputState::Invalid;
    QDate date; // valid only when Acceptable
    bool empty = false;

    bool ok() const { return state == InputState::Acceptable; }
};

// Reads day/month/year with '/' between: one or two digits for the day and the month, four
// for the year. Arabic-Indic digits and direction marks are accepted; blanks left by an input
// mask ("  /  /    ", "12/05/20") are read as unfinished. Never guesses a century.
ParsedDate parseShortDate(const QString &text);

} // namespace core
