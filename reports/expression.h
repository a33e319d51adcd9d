#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace reports {

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

struct Expr
{
    enum Op {
        Number,
        String,
        Field,      // dataSet."field"
        LineNo,     // Line#: row number within the innermost group (or the band)
        RowNo,      // Row#: row number within the band, never reset
        PageNo,     // Page#
        TotalPages, // TotalPages#
        PrintDate,  // Date
        Sum,        // SUM(a) over the rows of the band, group or page being closed
        Count,      // COUNT()
        Add,
        Sub,
        Mul,
        Div,
        Neg
    };
    Op op = Number;
    double number = 0;
    QString text;    // string literal or field name
    QString dataSet; // for Field
    ExprPtr a, b;
};

// Parses one expression ("Agence."ADR"", "SUM(<L."x">) * 2", "[Line#]"); one pair of enclosing
// square brackets is allowed. Returns null and sets *error on a syntax error.
ExprPtr parseExpression(const QString &text, QString *error);

// A memo's text: literal pieces and bracketed expressions, in order.
struct TextPart
{
    QString literal;
    ExprPtr expr; // null for a literal piece
};
std::vector<TextPart> parseText(const QString &text, QString *error);
bool textHasExpressions(const std::vector<TextPart> &parts);

class EvalContext
{
public:
    virtual ~EvalContext() = default;
    virtual QVariant field(const QString &dataSet, const QString &field) = 0;
    virtual QVariant special(Expr::Op op) = 0; // LineNo, RowNo, PageNo, TotalPages, PrintDate
    virtual QVariant aggregate(const Expr &expr) = 0; // Sum, Count
};

QVariant evaluate(const Expr &expr, EvalContext &context);

// Display formats: "000", "0.00", "#,##0.00" (comma groups thousands, "." decimals),
// dates "dd.mm.yyyy", "dd/mm/yyyy", "yyyy.mm.dd" (mm is the month, nn the minutes).
// An empty format prints numbers without trailing zeros and dates as dd/mm/yyyy.
QString formatValue(const QVariant &value, const QString &format);
bool isValidFormat(const QString &format);

// Sentinel printed for TotalPages# until the page count is known.
QString totalPagesPlaceholder();

} // namespace reports
