#pragma once
// Filter expressions of the data sets, as the windows write them:
//   choix ='True' and  despo='True'      cod_cont like '26/%'      mate ='AB''C'
//   DAT_charg >='01/03/2018' and DAT_charg  <='31/03/2018'
//
// Grammar (keywords and field names case-insensitive, blanks anywhere between tokens):
//   or-expr  := and-expr ('or' and-expr)*
//   and-expr := not-expr ('and' not-expr)*
//   not-expr := 'not' not-expr | primary
//   primary  := '(' or-expr ')' | operand op operand
//   op       := = | <> | != | < | <= | > | >= | like
//   operand  := field | [field name] | 'text' ('' inside is one quote) | number (123, 12.5, -4)
//
// Comparison rules, kept close to how the agency's filters always behaved:
// - Literals take the type of the field on the other side when the filter is parsed: 'True',
//   'False', 1, 0 (and -1, the old yes/no "true") for yes/no fields; numbers, also written as
//   text, for numeric fields; dates for date fields. A literal that does not fit is an error.
// - Text comparisons (=, <>, <, ...) ignore case, as the old engine's filters did.
// - `like` matches the whole value, ignoring case; % is any run of characters and _ exactly one.
//   Nothing else is special. The pattern must be a literal on the right-hand side; a non-text
//   field is matched on its plain text form.
// - Dates are written dd/MM/yyyy (the program's one short date, core/dates.h) or yyyy-MM-dd,
//   in every locale; Arabic-Indic digits are read. Numbers are read in C notation or as the
//   locale given to parse() writes them (core/numbers.h). A date field is compared at full date and
//   time against midnight of the literal's day, so 31/03/2018 10:00 is not <= '31/03/2018'.
// - Null or missing values: `= ''` is true for a null or empty value and `<> ''` for any other.
//   Otherwise a null value makes every comparison false, except `<>` against a non-empty literal,
//   which is true (a row without a code is "different from P\0001").
// - Two fields may be compared: two numeric fields compare as numbers; otherwise, if either is a
//   date the other is read as a date, else if either is yes/no as yes/no, else both as text.
//   Pictures (Blob) cannot be compared.
// An invalid expression matches no row; an empty one matches every row.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace data {

enum class FieldType { Text, Integer, Float, Boolean, DateTime, Blob };

class FilterExpression
{
public:
    struct FieldInfo
    {
        int index = -1;
        FieldType type = FieldType::Text;
    };
    // Resolves a field name (case-insensitive is the resolver's job) to its index and type;
    // nullopt if unknown.
    using FieldResolver = std::function<std::optional<FieldInfo>(const QString &name)>;
    using ValueAt = std::function<QVariant(int index)>;

    FilterExpression(); // empty: matches everything

    // Parses `text`. On failure returns an invalid expression and sets *error to a French
    // message naming the token and its position (1-based), e.g.
    // "Filtre invalide : champ inconnu « desp » (position 17)".
    static FilterExpression parse(const QString &text, const FieldResolver &resolve,
                                  const QLocale &locale, QString *error = nullptr);

    bool isValid() const;
    bool isEmpty() const;
    // Called once per row: everything is converted at parse time, only the row's values here.
    bool matches(const ValueAt &valueAt) const;
    QString text() const;

    struct Program;

private:
    std::shared_ptr<const Program> m_program; // immutable, shared between copies
    QString m_text;
    bool m_valid = true;
};

// Quotes a value as a filter literal: O'Brien -> 'O''Brien'. Windows build filters with it.
QString quoteLiteral(const QString &value);
// Formats a date as a filter literal in the short date format, quoted: '31/03/2018'.
QString dateLiteral(const QDate &date);

} // namespace data
