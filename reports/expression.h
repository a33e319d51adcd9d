#pragma once

#include "core/valuecompare.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace reports {

class ReportDataSet;
struct ReportFunction;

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
        Neg,
        Arith,   // args[0] ops[0] args[1] ops[1] args[2] ...: one flat node per chain of + - or * /
        Compare, // a compare b
        And,     // every one of args
        Or,      // any one of args
        Not,     // a
        Iif,     // IIF(args[0], args[1], args[2]): only the chosen branch is evaluated
        Call     // a registered function, named by text, over args
    };
    Op op = Number;
    double number = 0;
    QString text;    // string literal, field or function name
    QString dataSet; // for Field
    ExprPtr a, b;
    std::vector<ExprPtr> args;
    std::vector<Op> ops; // Arith: Add, Sub, Mul or Div between args[i] and args[i + 1]
    core::CompareOp compare = core::CompareOp::Eq;
    QString source; // the whole expression as written (set on the root node)

    // Names resolved before the first row (bindTemplateNames); evaluation then reads them
    // without looking anything up.
    mutable const ReportDataSet *boundSet = nullptr;
    mutable int boundColumn = -1;
    mutable const ReportFunction *boundFunction = nullptr;

    bool isLiteral() const { return op == Number || op == String; }
};

// Deeper nesting (parentheses, brackets, unary signs, not, function calls) is refused, so that
// a hostile template cannot exhaust the stack in parsing, evaluation or destruction.
constexpr int kMaxExpressionDepth = 100;

// Parses one expression ("Agence."ADR"", "SUM(<L."x">) * 2", "IIF([L."n"] > 0, 'oui', 'non')");
// one pair of enclosing square brackets is allowed. Returns null and sets *error on a syntax
// error.
ExprPtr parseExpression(const QString &text, QString *error);

// A memo's text: literal pieces and bracketed expressions, in order.
struct TextPart
{
    QString literal;
    ExprPtr expr; // null for a literal piece
};
std::vector<TextPart> parseText(const QString &text, QString *error);
bool textHasExpressions(const std::vector<TextPart> &parts);

// Calls f on every node of the tree, parents first.
void forEachNode(const Expr &root, const std::function<void(const Expr &)> &f);

class EvalContext
{
public:
    virtual ~EvalContext() = default;
    virtual QVariant field(const QString &dataSet, const QString &field) = 0;
    // A field node: its bound data set and column when names were resolved.
    virtual QVariant boundField(const Expr &e) { return field(e.dataSet, e.text); }
    virtual QVariant special(Expr::Op op) = 0; // LineNo, RowNo, PageNo, TotalPages, PrintDate
    virtual QVariant aggregate(const Expr &expr) = 0; // Sum, Count
    // How the document writes numbers.
    virtual QLocale numberLocale() const { return QLocale::c(); }
};

// Thrown by evaluate() when an expression cannot be computed (a function refusing its
// arguments, a literal that does not fit the value it is compared with). The print stops.
struct ExpressionError
{
    QString message;
};

QVariant evaluate(const Expr &expr, EvalContext &context);

// Whether a value counts as true in a condition: yes/no as is, numbers other than 0, text that
// reads as yes ('True', '1', '-1'); null and anything else is false.
bool isTrue(const QVariant &value);

// Functions a template may call, registered by the program: name (without regard to case),
// number of arguments and body. The body throws ExpressionError to refuse its arguments.
struct FunctionEnv
{
    QDate printDate;
    QLocale locale = QLocale::c(); // how the document writes numbers
};
struct ReportFunction
{
    QString name;
    int minArgs = 0;
    int maxArgs = 0;
    std::function<QVariant(const QVariantList &args, const FunctionEnv &env)> body;
    // Checks an argument written as a literal, before the first row; returns the problem or an
    // empty string.
    std::function<QString(int index, const QVariant &literal)> checkLiteral;
};
void registerFunction(const ReportFunction &function);
const ReportFunction *findFunction(const QString &name);
// FormatNombre(x, picture), FormatDate(x, picture) and DateImpression().
void registerStandardFunctions();

// Display formats: "000", "0.00", "#,##0.00" (comma groups thousands, "." decimals),
// dates "dd.mm.yyyy", "dd/mm/yyyy", "yyyy.mm.dd" (mm is the month, nn the minutes).
// An empty format prints numbers without trailing zeros and dates as dd/mm/yyyy.
QString formatValue(const QVariant &value, const QString &format);
QString formatValue(const QVariant &value, const QString &format, const QLocale &locale);
// The number forms of a document language ("fr": "27 190,00", "ar": "27.190,00", else the C
// form "27,190.00"), the same as the interface's in that language. No grouping without a
// picture that asks for it: a year or a counter prints as it is.
QLocale documentLocale(const QString &language);
bool isValidFormat(const QString &format);
bool isDateFormat(const QString &format);

// Sentinel printed for TotalPages# until the page count is known.
QString totalPagesPlaceholder();

} // namespace reports
