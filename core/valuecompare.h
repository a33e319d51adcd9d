#pragma once
// How two values compare: the one set of rules behind the data sets' filters and the report
// templates' conditions, so that `choix = 'True'` means the same thing in both.
//
// - A comparison runs in one domain: text, number, yes/no or date. A literal takes the domain of
//   the value on the other side; two values (fields, or computed values in a template) compare as
//   numbers when both are numbers, otherwise as dates if either is a date, else as yes/no if
//   either is yes/no, else as text.
// - Text compares without regard to case.
// - Yes/no literals: 'True', 'False', 1, 0 and -1 (the old engine's yes).
// - Dates compare at full date and time; a date literal stands for midnight of its day.
// - Null or missing values: `= ''` holds for a null or empty value and `<> ''` for any other.
//   Otherwise a null makes every comparison false, except `<>` against a non-empty literal,
//   which holds (a row without a code is "different from P\0001").

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>

#include <optional>

namespace core {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
enum class CompareDomain { Text, Number, Boolean, DateTime };

// A side of a comparison once converted to its domain: text, a number (yes/no as 0 or 1), or a
// date key.
struct CompareValue
{
    bool null = true;
    double num = 0;
    qint64 key = 0; // milliseconds counted from Julian day 0, no time zone involved
    QString text;
};

// What the comparison knows about where a side came from.
struct CompareSide
{
    const CompareValue *value = nullptr;
    bool literal = false;      // written in the expression, not read from a row
    bool emptyLiteral = false; // '' : "no value", whatever the domain
};

qint64 dateKey(const QDate &date, const QTime &time = QTime(0, 0));

// "yyyy-MM-dd", optionally followed by " HH:mm[:ss[.zzz]]" or "THH:mm...": the form data files
// and JSON data hold dates in. A trailing zone is ignored.
std::optional<qint64> parseIsoDateKey(QStringView text);

// Date literal: the locale's short date format (year in full), dd/MM/yyyy, or ISO.
std::optional<qint64> parseDateLiteral(const QString &text, const QLocale &locale);
// Number literal: C form first, then the locale's when one is given. Finite only.
std::optional<double> parseNumberLiteral(const QString &text, const QLocale *locale);
std::optional<bool> parseBooleanLiteral(const QString &text);

// The locale's short date format with the year always in four digits.
QString fullYearShortDateFormat(const QLocale &locale);

// The domain a value belongs to by its own type; nullopt for null, invalid and bytes.
std::optional<CompareDomain> domainOfValue(const QVariant &value);
// The domain two values of these domains compare in (the rule for two fields).
CompareDomain commonDomain(CompareDomain a, CompareDomain b);

// Converts a value read from a row. What cannot be read in the domain counts as null.
void convertValue(const QVariant &value, CompareDomain domain, CompareValue *out);
// Converts a literal; false when it does not fit the domain (a template or filter error).
bool convertLiteral(const QString &text, CompareDomain domain, const QLocale &locale,
                    CompareValue *out);

// -1, 0 or 1; both sides non-null.
int compareIn(const CompareValue &l, const CompareValue &r, CompareDomain domain);

// Whether `l op r` holds, with the null and empty-literal rules above.
bool comparisonHolds(CompareOp op, const CompareSide &l, const CompareSide &r,
                     CompareDomain domain);

} // namespace core
