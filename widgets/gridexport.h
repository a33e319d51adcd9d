#pragma once
// Lists leave the program for a spreadsheet: the rows and columns a grid shows, filter row
// applied, with the headings of the interface language. CSV is UTF-8 with a BOM and ';'
// separators (what a French or Arabic spreadsheet opens as columns); Excel is a real .xlsx
// written by libxlsxwriter, numbers as numbers and dates as dates.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;
class QLocale;

namespace widgets {

struct ExportColumn
{
    QString heading;
    QString numberFormat; // the column's display picture ("0.00", "0000"), if any
};

struct ExportTable
{
    QString title; // sheet name
    bool rightToLeft = false;
    QList<ExportColumn> columns;
    // Cell values: numbers (double, qint64), dates (QDate, QDateTime), or text (the text shown).
    QList<QVariantList> rows;
};

// Reads a model as shown: every row of `model`, the columns `columns` (in that order), values
// from `valueRole` where they are numbers or dates, the display text otherwise.
ExportTable tableFromModel(const QAbstractItemModel *model, const QList<int> &columns,
                           int valueRole);

// Both write atomically: an existing file is replaced only once the new one is complete.
bool writeCsv(const ExportTable &table, const QString &path, const QLocale &locale, QString *error);
bool writeXlsx(const ExportTable &table, const QString &path, QString *error);

// A CSV cell: numbers without grouping in the locale's decimal sign, dates as dd/MM/yyyy
// (with the time when there is one), text quoted when it holds the separator, a quote or a
// line break. Text that a spreadsheet would take for a formula is kept as text.
QString csvCell(const QVariant &value, const QLocale &locale);

} // namespace widgets
