// Lists exported as shown: the CSV read back with a parser, the .xlsx unzipped and its sheet
// read, in French and in Arabic, with the filter row applied.

#include "window_fixture.h"

#include "widgets/datagrid.h"
#include "widgets/gridexport.h"

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// RFC 4180 with ';': quoted cells may hold the separator, quotes ("") and line breaks.
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    // Splits on ';' and '\n' outside quotes. A '"' outside quotes only turns quoting on and is not
    // kept. Example: "a;b";"x""y" followed by CRLF gives one row {a;b, x"y}.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote, and ++i skips its second half; a
            // lone quote ends the quoted part.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            row << cell;
            cell.clear();
        } else if (c == u'\r') {
            // A '\r' outside quotes is dropped, so CRLF and LF line ends give the same rows;
            // inside quotes it stays in the cell.
            continue;
        } else if (c == u'\n') {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
        } else {
            cell += c;
        }
    }
    // A last line with no line break is still kept. Text ending in a line break leaves both cell
    // and row empty, so no blank row is added.
    if (!cell.isEmpty() || !row.isEmpty())
        rows << (row << cell);
    return rows;
}

// Runs the unzip command with -p, which writes the member's bytes to standard output. A failure to
// start, no finish within 30 s, or a non-zero exit (no such archive or member) gives an empty
// array. The XML readers below read that as no elements.
QByteArray unzip(const QString &archive, const QString &member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

// One cell as read back. style is the cell's s attribute, an index into the list that styleFormats
// returns.
struct SheetCell
{
    QString type; // "s" shared string, "n" or "" number
    QString value;
    int style = 0;
};

// Cells by reference ("B2") of the first sheet, strings resolved through the shared table.
QHash<QString, SheetCell> readSheet(const QString &path, QStringList *strings, bool *rightToLeft)
{
    // Shared strings are read first because cells of type s hold only an index into them;
    // positions in the list follow the order of the si elements.
    QXmlStreamReader shared(unzip(path, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inSi = false;
    while (!shared.atEnd()) {
        shared.readNext();
        if (shared.isStartElement() && shared.name() == QLatin1String("si")) {
            inSi = true;
            current.clear();
        } else if (inSi && shared.isStartElement() && shared.name() == QLatin1String("t")) {
            // A string split into runs has several t elements in one si, and their texts are
            // joined: runs "LOYER" and "; BUREAU" give "LOYER; BUREAU".
            current += shared.readElementText();
        } else if (shared.isEndElement() && shared.name() == QLatin1String("si")) {
            inSi = false;
            *strings << current;
        }
    }
    QHash<QString, SheetCell> cells;
    QXmlStreamReader sheet(unzip(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    SheetCell cell;
    *rightToLeft = false;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        // Taken from the sheetView element; if it or its attribute is absent, the flag stays
        // false.
        if (sheet.name() == QLatin1String("sheetView"))
            *rightToLeft =
                sheet.attributes().value(QLatin1String("rightToLeft")) == QLatin1String("1");
        // A c element starts a new cell. Its reference, type and style are held until its v child
        // arrives.
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            cell = SheetCell();
            cell.type = sheet.attributes().value(QLatin1String("t")).toString();
            cell.style = sheet.attributes().value(QLatin1String("s")).toInt();
        } else if (sheet.name() == QLatin1String("v")) {
            // Only cells with a v child are stored, so a cell without one is absent from the hash.
            // For type s the index is replaced by its string: v = 0 becomes strings[0], and an
            // index out of range gives an empty string.
            cell.value = sheet.readElementText();
            if (cell.type == QLatin1String("s"))
                cell.value = strings->value(cell.value.toInt());
            cells.insert(ref, cell);
        }
    }
    return cells;
}

// The number format of each cell style: 14 and the custom "dd/mm/yyyy" are dates.
QStringList styleFormats(const QString &path)
{
    // In styles.xml the numFmts part comes before cellXfs, so custom codes are known before the xf
    // entries refer to them.
    QXmlStreamReader styles(unzip(path, QStringLiteral("xl/styles.xml")));
    QHash<int, QString> custom;
    QStringList formats;
    bool inXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.name() == QLatin1String("numFmt"))
            custom.insert(styles.attributes().value(QLatin1String("numFmtId")).toInt(),
                          styles.attributes().value(QLatin1String("formatCode")).toString());
        // Only xf entries inside cellXfs are counted. cellStyleXfs holds xf entries too, and
        // counting them would shift the positions that cells' s attributes point to.
        if (styles.isStartElement() && styles.name() == QLatin1String("cellXfs"))
            inXfs = true;
        if (styles.isEndElement() && styles.name() == QLatin1String("cellXfs"))
            inXfs = false;
        if (inXfs && styles.isStartElement() && styles.name() == QLatin1String("xf")) {
            const int id = styles.attributes().value(QLatin1String("numFmtId")).toInt();
            // A built-in format is listed as its number in text, so numFmtId 14 gives "14". An id
            // declared by a numFmt element gives its formatCode instead.
            formats << custom.value(id, QString::number(id));
        }
    }
    return formats;
}

} // namespace

// init gives each test a fresh fixture with three charges and an open base, and cleanup tears it
// down. makeGrid needs that open base.
class TestGridExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fx.tearDown(); }
    void csv_data();
    void csv();
    void xlsx_data() { csv_data(); }
    void xlsx();
    void csvCells_data();
    void csvCells();
    void cancelledAndMenu();

private:
    void makeGrid(Qt::LayoutDirection direction);
    testwin::WindowFixture fx;
    // Kept as a member so the grid outlives makeGrid; each call replaces, and so destroys, the
    // previous grid.
    std::unique_ptr<widgets::DataGrid> grid;
};

void TestGridExport::init()
{
    QVERIFY(fx.setUp());
    auto &f = fx.file();
    // Row 1 holds the separator and quotes, row 2 accents and a text starting with '=', and row 3
    // has no OBS at all. The tests check how each of these comes out.
    QVERIFY(f.insert("Charge", {{"NUM_CHA", 1},
                                {"CHARGE", "LOYER; BUREAU"},
                                {"DAT_charg", "2024-03-05 00:00:00"},
                                {"MONTANT", 45000.5},
                                {"OBS", "dit \"mars\""}}));
    QVERIFY(f.insert("Charge", {{"NUM_CHA", 2},
                                {"CHARGE", "ÉLECTRICITÉ"},
                                {"DAT_charg", "2024-03-31 00:00:00"},
                                {"MONTANT", 1200},
                                {"OBS", "=1+2"}}));
    QVERIFY(f.insert("Charge", {{"NUM_CHA", 3},
                                {"CHARGE", "EAU"},
                                {"DAT_charg", "2024-04-01 00:00:00"},
                                {"MONTANT", 300}}));
    QVERIFY(fx.openBase());
}

void TestGridExport::makeGrid(Qt::LayoutDirection direction)
{
    grid = std::make_unique<widgets::DataGrid>();
    grid->setWindowTitle(QStringLiteral("Charges"));
    grid->setLayoutDirection(direction);
    const bool ar = direction == Qt::RightToLeft;
    grid->setDataSet(
        fx.base()->Charge,
        {{QStringLiteral("NUM_CHA"),
          ar ? QStringLiteral("رقم المصروف") : QStringLiteral("Numero Charger")},
         {QStringLiteral("CHARGE"), ar ? QStringLiteral("المصروف") : QStringLiteral("Nom Charger")},
         {QStringLiteral("DAT_charg"), QStringLiteral("Date")},
         {QStringLiteral("MONTANT"), QStringLiteral("Montant")},
         {QStringLiteral("OBS"), QStringLiteral("Observation")}});
    // The user filtered the list on "R" in the kind: EAU is not shown and not exported.
    grid->filterEdit(1)->setText(QStringLiteral("R"));
    // Only "LOYER; BUREAU" and "ÉLECTRICITÉ" contain an R, so two of the three rows are left.
    QCOMPARE(grid->visibleRowCount(), 2);
}

void TestGridExport::csv_data()
{
    // The direction picks the header language and the sheet direction; only csv reads the locale
    // column.
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("locale");
    QTest::newRow("French") << Qt::LeftToRight << "fr_FR";
    QTest::newRow("Arabic") << Qt::RightToLeft << "ar_DZ";
}

void TestGridExport::csv()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, locale);
    // The display locale is global to data::DataSet. It is set before the grid is built, then set
    // to fr_FR at the end.
    data::DataSet::setDisplayLocale(QLocale(locale));
    makeGrid(direction);
    const QString path = fx.dirPath(QStringLiteral("charges"));
    fx.prompts.files = {path}; // no suffix typed: it is added
    QVERIFY(grid->exportToFile(false));

    // exportToFile(false) writes CSV, and the name typed without a suffix gets ".csv" added.
    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the UTF-8 byte order mark, which mid(3) skips before parsing.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = parseCsv(QString::fromUtf8(bytes.mid(3)));
    // One header row plus the two rows the filter leaves.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).at(0), direction == Qt::RightToLeft ? QStringLiteral("رقم المصروف")
                                                            : QStringLiteral("Numero Charger"));
    // Both locales expect the same data cells: a day/month/year date and a decimal comma with two
    // decimals for 45000.5. The quoted separator and the doubled quotes come back whole once
    // parsed.
    QCOMPARE(rows.at(1),
             (QStringList{"1", "LOYER; BUREAU", "05/03/2024", "45000,50", "dit \"mars\""}));
    // A text a spreadsheet would compute is kept as text.
    QCOMPARE(rows.at(2), (QStringList{"2", "ÉLECTRICITÉ", "31/03/2024", "1200", "'=1+2"}));
    data::DataSet::setDisplayLocale(QLocale(QStringLiteral("fr_FR")));
}

void TestGridExport::xlsx()
{
    QFETCH(Qt::LayoutDirection, direction);
    makeGrid(direction);
    const QString path = fx.dirPath(QStringLiteral("charges.xlsx"));
    fx.prompts.files = {path};
    // true selects the .xlsx export; this path already carries its suffix.
    QVERIFY(grid->exportToFile(true));

    QStringList strings;
    bool rtl = false;
    const auto cells = readSheet(path, &strings, &rtl);
    QVERIFY2(!cells.isEmpty(), "the sheet could not be read back");
    QCOMPARE(rtl, direction == Qt::RightToLeft);
    QCOMPARE(cells.value("B1").value, direction == Qt::RightToLeft ? QStringLiteral("المصروف")
                                                                   : QStringLiteral("Nom Charger"));
    // Numbers are numbers, texts are strings (never formulas), dates are date serials shown
    // with a date format.
    QCOMPARE(cells.value("A2").type, QString());
    QCOMPARE(cells.value("A2").value, QStringLiteral("1"));
    QCOMPARE(cells.value("D2").value.toDouble(), 45000.5);
    QCOMPARE(cells.value("B2").type, QStringLiteral("s"));
    QCOMPARE(cells.value("B2").value, QStringLiteral("LOYER; BUREAU"));
    QCOMPARE(cells.value("E3").type, QStringLiteral("s"));
    QCOMPARE(cells.value("E3").value, QStringLiteral("=1+2"));
    const QDate excelEpoch(1899, 12, 30);
    // Dates are day counts from 1899-12-30, so 2024-03-05 is serial 45356; adding the serial back
    // to that epoch must give the same day.
    QCOMPARE(excelEpoch.addDays(cells.value("C2").value.toLongLong()), QDate(2024, 3, 5));
    QCOMPARE(excelEpoch.addDays(cells.value("C3").value.toLongLong()), QDate(2024, 3, 31));
    const QStringList formats = styleFormats(path);
    // C2's style index picks its xf entry, whose number format must be the custom date code.
    QCOMPARE(formats.value(cells.value("C2").style), QStringLiteral("dd/mm/yyyy"));
    QVERIFY(!cells.contains("A4")); // the filtered row
}

void TestGridExport::csvCells_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << QVariant(qint64(7)) << "7";
    // Decimals use the French comma; a double with no fraction, such as 18000.0, is written with
    // none.
    QTest::newRow("decimal") << QVariant(1234.25) << "1234,25";
    QTest::newRow("whole double") << QVariant(18000.0) << "18000";
    QTest::newRow("date and time")
        << QVariant(QDateTime(QDate(2024, 1, 2), QTime(9, 30))) << "02/01/2024 09:30";
    // A line break forces the cell into quotes. A text led by '-' or '@' gets an apostrophe in
    // front, as '=' does in csv.
    QTest::newRow("line break") << QVariant(QStringLiteral("a\nb")) << "\"a\nb\"";
    QTest::newRow("minus text") << QVariant(QStringLiteral("-5 km")) << "'-5 km";
    QTest::newRow("at sign") << QVariant(QStringLiteral("@SUM(A1)")) << "'@SUM(A1)";
    QTest::newRow("arabic") << QVariant(QStringLiteral("إيجار")) << "إيجار";
}

void TestGridExport::csvCells()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // csvCell is given its locale directly, so these rows do not depend on the display locale that
    // csv sets.
    QCOMPARE(widgets::csvCell(value, QLocale(QStringLiteral("fr_FR"))), expected);
}

void TestGridExport::cancelledAndMenu()
{
    makeGrid(Qt::LeftToRight);
    // Cancelling the file question writes nothing and tells nothing.
    fx.prompts.files = {QString()};
    // An empty name from the save question means cancelled: export returns false.
    QVERIFY(!grid->exportToFile(true));
    // Only the save question was asked and no message followed; the kinds compared are those
    // ScriptedPrompts records.
    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(fx.prompts.asked.at(0).kind, QStringLiteral("save"));
    // Both exports are actions of the grid with their keyboard shortcuts.
    auto *csv = grid->findChild<QAction *>(QStringLiteral("exportCsv"));
    auto *excel = grid->findChild<QAction *>(QStringLiteral("exportExcel"));
    QVERIFY(csv && excel);
    QCOMPARE(csv->text(), QStringLiteral("Exporter (CSV)"));
    QCOMPARE(excel->text(), QStringLiteral("Exporter (Excel)"));
    QVERIFY(!csv->shortcut().isEmpty() && !excel->shortcut().isEmpty());
    // A file that cannot be written is told.
    fx.prompts.files = {fx.dirPath(QStringLiteral("missing/folder/x.csv"))};
    QVERIFY(!grid->exportToFile(false));
    QCOMPARE(fx.prompts.asked.last().kind, QStringLiteral("message"));
}

QTEST_MAIN(TestGridExport)
#include "tst_gridexport.moc"
