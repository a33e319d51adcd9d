/*
 * Turns a model's rows into an ExportTable and writes that table either as semicolon-separated CSV
 * text or as an .xlsx workbook. tableFromModel keeps numbers and dates as typed values and
 * everything else as display text. Each writer then uses the small type tests below to treat every
 * value as a number, a date or a text. Both writers build the whole file first, then pass the
 * bytes to reports::saveBytes, which also reports failure through `error`.
 */
#include "gridexport.h"

#include "reports/savefile.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cmath>

namespace widgets {

namespace {

// Only these types count as numbers, so a Bool or a QString holding digits is written as text.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

QDateTime toDateTime(const QVariant &v)
{
    // A plain QDate becomes midnight, so hasTime finds no time and both writers print a date only.
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

bool hasTime(const QDateTime &dt)
{
    // A QDateTime at exactly 00:00 is therefore exported like a plain date.
    return dt.time() != QTime(0, 0);
}

// A spreadsheet reads these first characters as the start of a formula.
bool looksLikeFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // Only csvCell uses this test: it puts an apostrophe in front, so "=SUM(A1)" reaches the
    // spreadsheet as text.
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == QLatin1Char('@') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// Excel's number pictures are ours, for the few the lists use.
bool excelPicture(const QString &picture)
{
    // "0.00", "#,##0" and "0000" pass, while "0.0#" or an empty picture fail, and such a column
    // keeps the default number format.
    static const QRegularExpression simple(QStringLiteral("^[#,0]*0(\\.0+)?$"));
    return !picture.isEmpty() && simple.match(picture).hasMatch();
}

QString sheetName(const QString &title)
{
    QString name = title.trimmed();
    // Excel forbids these characters in sheet names and allows at most 31 characters: "Ventes
    // [Nord]" becomes "Ventes Nord" after simplified(), and an empty title becomes "Liste".
    for (const QChar c : {u'[', u']', u':', u'*', u'?', u'/', u'\\', u'\''})
        name.replace(c, QLatin1Char(' '));
    name = name.simplified().left(31);
    return name.isEmpty() ? QStringLiteral("Liste") : name;
}

} // namespace

ExportTable tableFromModel(const QAbstractItemModel *model, const QList<int> &columns,
                           int valueRole)
{
    ExportTable table;
    // numberFormat stays empty here, so a caller that wants pictures in the .xlsx has to fill it
    // in afterwards.
    for (int c : columns)
        table.columns.append(
            {model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), QString()});
    for (int r = 0, n = model->rowCount(); r < n; ++r) {
        QVariantList row;
        for (int c : columns) {
            const QModelIndex idx = model->index(r, c);
            const QVariant value = idx.data(valueRole);
            // A null value, or any type other than a number or a date, falls back to the
            // DisplayRole text.
            if (!value.isNull() && (isNumber(value) || isDate(value)))
                row << value;
            else
                row << idx.data(Qt::DisplayRole).toString();
        }
        table.rows << row;
    }
    return table;
}

QString csvCell(const QVariant &value, const QLocale &locale)
{
    if (isNumber(value)) {
        const double d = value.toDouble();
        // An integer type, or a double with no fraction, prints as an integer: 3.0 gives "3".
        if (value.typeId() != QMetaType::Double || d == std::floor(d))
            return QString::number(value.toLongLong());
        QString text = QString::number(d, 'f', 2);
        // Keep every digit the value has, but no binary noise.
        const QString exact = QString::number(d, 'g', 15);
        // The 15-digit form wins only when it is longer and has no exponent: 2.5 stays "2.50",
        // 1.2345 gives "1.2345", and 0.1+0.2 gives "0.30".
        if (exact.size() > text.size() && !exact.contains(QLatin1Char('e')))
            text = exact;
        // With a French locale, 1234.5 gives "1234,50", with no group separator.
        return text.replace(QLatin1Char('.'), locale.decimalPoint());
    }
    if (isDate(value)) {
        const QDateTime dt = toDateTime(value);
        return dt.toString(hasTime(dt) ? QStringLiteral("dd/MM/yyyy HH:mm")
                                       : QStringLiteral("dd/MM/yyyy"));
    }
    QString text = value.toString();
    if (looksLikeFormula(text))
        text.prepend(QLatin1Char('\''));
    // With ';' as the separator, the text a"b becomes "a""b", quotes included.
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

bool writeCsv(const ExportTable &table, const QString &path, const QLocale &locale, QString *error)
{
    QStringList lines;
    QStringList headings;
    for (const ExportColumn &c : table.columns)
        headings << csvCell(c.heading, locale);
    lines << headings.join(QLatin1Char(';'));
    for (const QVariantList &row : table.rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << csvCell(v, locale);
        lines << cells.join(QLatin1Char(';'));
    }
    // The byte order mark comes first, then the lines joined by CRLF, with a final CRLF.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += lines.join(QLatin1String("\r\n")).toUtf8();
    bytes += "\r\n";
    return reports::saveBytes(path, bytes, error);
}

bool writeXlsx(const ExportTable &table, const QString &path, QString *error)
{
    // libxlsxwriter writes to a path of its own: it writes into a private folder, and the
    // finished file then replaces the target in one step.
    QTemporaryDir work;
    if (!work.isValid()) {
        if (error)
            *error = QCoreApplication::translate("widgets::DataGrid",
                                                 "Impossible de créer un dossier de travail : %1")
                         .arg(work.errorString());
        return false;
    }
    // Both byte arrays live for the whole function, so the pointers handed to libxlsxwriter stay
    // valid until workbook_close, and the library's scratch files stay inside `work`.
    const QByteArray workPath = QFile::encodeName(work.filePath(QStringLiteral("export.xlsx")));
    const QByteArray workDir = QFile::encodeName(work.path());
    lxw_workbook_options options = {};
    options.tmpdir = const_cast<char *>(workDir.constData());
    lxw_workbook *book = workbook_new_opt(workPath.constData(), &options);
    if (!book) {
        if (error)
            *error = QCoreApplication::translate("widgets::DataGrid",
                                                 "Impossible d'écrire le fichier %1")
                         .arg(path);
        return false;
    }
    lxw_worksheet *sheet =
        workbook_add_worksheet(book, sheetName(table.title).toUtf8().constData());
    if (table.rightToLeft)
        worksheet_right_to_left(sheet);
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_format *dateTimeFormat = workbook_add_format(book);
    format_set_num_format(dateTimeFormat, "dd/mm/yyyy hh:mm");
    QList<lxw_format *> numberFormats;
    for (int c = 0; c < table.columns.size(); ++c) {
        const ExportColumn &col = table.columns.at(c);
        lxw_format *f = nullptr;
        // Every column gets an entry, nullptr when its picture is rejected, so numberFormats.at(c)
        // is valid for each column written.
        if (excelPicture(col.numberFormat)) {
            f = workbook_add_format(book);
            format_set_num_format(f, col.numberFormat.toUtf8().constData());
        }
        numberFormats << f;
        worksheet_write_string(sheet, 0, lxw_col_t(c), col.heading.toUtf8().constData(), bold);
        // Width follows the heading length only: 5 characters give 6, raised to 10; 20 give 24; 40
        // give 48, capped at 40.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             qBound(10.0, col.heading.size() * 1.2, 40.0), nullptr);
    }
    // The heading row stays visible while scrolling, and data starts at row r + 1.
    worksheet_freeze_panes(sheet, 1, 0);

    // An Excel cell holds at most 32767 characters.
    constexpr int maxText = 32767;
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList &row = table.rows.at(r);
        const auto xr = lxw_row_t(r + 1);
        // Cells beyond the last heading are dropped, and a short row leaves the rest of its cells
        // blank.
        for (int c = 0; c < row.size() && c < table.columns.size(); ++c) {
            const QVariant &v = row.at(c);
            const auto xc = lxw_col_t(c);
            if (isNumber(v)) {
                worksheet_write_number(sheet, xr, xc, v.toDouble(), numberFormats.at(c));
            } else if (isDate(v)) {
                const QDateTime dt = toDateTime(v);
                // Excel dates start in 1900, so an earlier date is written as dd/MM/yyyy text and
                // its time is lost.
                if (dt.date().year() < 1900) {
                    worksheet_write_string(
                        sheet, xr, xc,
                        dt.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(), nullptr);
                    continue;
                }
                lxw_datetime x = {dt.date().year(), dt.date().month(),  dt.date().day(),
                                  dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                worksheet_write_datetime(sheet, xr, xc, &x,
                                         hasTime(dt) ? dateTimeFormat : dateFormat);
            } else {
                const QString text = v.toString();
                // An empty text leaves the cell blank instead of writing an empty string.
                if (text.isEmpty())
                    continue;
                // Written as a string cell: a text is never read as a formula.
                worksheet_write_string(sheet, xr, xc, text.left(maxText).toUtf8().constData(),
                                       nullptr);
            }
        }
    }
    const lxw_error status = workbook_close(book);
    if (status != LXW_NO_ERROR) {
        if (error)
            *error = QCoreApplication::translate("widgets::DataGrid",
                                                 "Impossible d'écrire le fichier %1 : %2")
                         .arg(path, QString::fromUtf8(lxw_strerror(status)));
        return false;
    }
    // The finished file is read back whole, and `work` deletes the temporary folder on return.
    QFile done(work.filePath(QStringLiteral("export.xlsx")));
    if (!done.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("widgets::DataGrid",
                                                 "Impossible d'écrire le fichier %1")
                         .arg(path);
        return false;
    }
    return reports::saveBytes(path, done.readAll(), error);
}

} // namespace widgets
