// Layout, expressions, formats and template errors of the report engine.
#include "engine.h"
#include "render.h"
#include "report_helpers.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;

// Qt Test fixture for the report engine. Each private slot runs as one test; every slot ending in
// _data feeds rows to the slot of the same name without it, and QFETCH reads each row's columns in
// that slot.
class EngineTest : public QObject
{
    Q_OBJECT
private slots:
    void groupedList();
    void formats_data();
    void formats();
    void expressions_data();
    void expressions();
    void handedDataWinsOverGlobal();
    void canGrowPushesFollowingBands();
    void overflow_data();
    void overflow();
    void nothingDrawnOutsideItsBox();
    void layoutErrors_data();
    void layoutErrors();
    void malformedTemplates_data();
    void malformedTemplates();
    void arabicPdfText();
    void savedReportRoundTrip();
};

// Loads a fixture template and prepares it against the fixture's data sets. It uses qFatal rather
// than QVERIFY, because the QVERIFY macros return void and cannot be used in a function that
// returns a value. A failure here stops the whole test run instead of one test.
static PreparedReport prepareFixture(const QString &templateName, const FixtureData &data)
{
    ReportTemplate t;
    QString error;
    if (!loadTemplate(fixturePath(templateName), &t, &error))
        qFatal("%s", qPrintable(error));
    PreparedReport report;
    PrepareOptions options;
    // A fixed print date makes the PrintDate memos and the [Date] expression give the same text on
    // every run.
    options.printDate = QDate(2024, 3, 5);
    if (!prepareReport(t, data.sets, &report, &error, options))
        qFatal("%s", qPrintable(error));
    return report;
}

// Checks grouping, running sub-totals, per-group line numbers, page breaks with repeated headers
// and footers, and the outline, all against one grouped fixture.
void EngineTest::groupedList()
{
    const FixtureData data = loadFixtureData(QStringLiteral("grouped_list.json"));
    const PreparedReport report = prepareFixture(QStringLiteral("grouped_list.fr3"), data);

    // The three group sub-totals add up to the grand total: 7505 + 36795.5 + 3751.5 = 48052.
    QCOMPARE(textsOf(report, "SubTotal"), (QStringList{"7,505.00", "36,795.50", "3,751.50"}));
    QCOMPARE(textsOf(report, "SubCount"),
             (QStringList{"Sous-total (05 lignes)", "Sous-total (14 lignes)",
                          "Sous-total (03 lignes)"}));
    QCOMPARE(textsOf(report, "GrandTotal"), QStringList{"Total général : 48,052.00"});

    // line numbers start again in each group
    const QStringList numbers = textsOf(report, "Num");
    // 22 is the sum of the group counts above: 5 + 14 + 3.
    QCOMPARE(numbers.size(), 22);
    QCOMPARE(numbers.mid(0, 6), (QStringList{"001", "002", "003", "004", "005", "001"}));
    // Indices 0–4 hold the first group's five lines and 5–18 the second group's fourteen, so index
    // 18 is "014". Index 19 restarts at "001" for the third group.
    QCOMPARE(numbers.at(18), QStringLiteral("014"));
    QCOMPARE(numbers.at(19), QStringLiteral("001"));

    // the rows spill onto a second A5 page: header, reprinted column titles and footer on each
    QCOMPARE(report.pages.size(), size_t(2));
    // "Page 1 / 2" needs the total page count, so the page numbers are only final once every page
    // has been laid out.
    QCOMPARE(textsOf(report, "PageNo"), (QStringList{"Page 1 / 2", "Page 2 / 2"}));
    QCOMPARE(textsOf(report, "Titre"), (QStringList{"Liste Auto Atlas", "Liste Auto Atlas"}));
    QCOMPARE(textsOf(report, "HMont").size(), 2);
    QCOMPARE(textsOf(report, "PrintDate"), (QStringList{"05.03.2024", "05.03.2024"}));
    for (const PreparedPage &page : report.pages) {
        QCOMPARE(page.elements.front().name, QStringLiteral("Titre"));
        // The title sits at 10 mm on every page, which is the top margin the fixture is expected
        // to use.
        QCOMPARE(page.elements.front().rect.top(), 10.0);
        double footerTop = 0;
        for (const PreparedElement &e : page.elements) {
            if (e.name == QLatin1String("PageNo"))
                footerTop = e.rect.top();
        }
        // The expected footer top of 194 mm is 210 (A5 height) minus 10 minus 6. This is where the
        // page-number footer must start on each page.
        QCOMPARE(footerTop, 210.0 - 10 - 6);
        for (const PreparedElement &e : page.elements) {
            // PageNo and PrintDate are the footer items and are excluded. Every other element must
            // end above the footer, with 0.001 mm allowed for floating-point rounding.
            if (e.name != QLatin1String("PageNo") && e.name != QLatin1String("PrintDate"))
                QVERIFY2(e.rect.bottom() <= footerTop + 0.001, qPrintable(e.name));
        }
    }
    // a group header never ends a page alone
    const PreparedPage &first = report.pages.front();
    // The test reads the element three from the end of the first page as the last body element
    // before the two footer items. If that element is a group title, the group header was left
    // alone at the foot of the page.
    QVERIFY(first.elements[first.elements.size() - 3].name != QLatin1String("GroupTitle"));
    // the outline lists the groups on their pages
    QCOMPARE(report.outline.size(), size_t(3));
    // There is one outline entry per group, in group order. The second entry carries the second
    // group's key.
    QCOMPARE(report.outline[1].text, QStringLiteral("98765-113-09"));
}

// Each row gives a value, a format string and the exact text formatValue must produce. The formats
// use thousands grouping with "," and a "." decimal point whatever the locale.
void EngineTest::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("invoice amount") << QVariant(18445.0) << "#,##0.00"
                                    << "18,445.00";
    QTest::newRow("millions, negative") << QVariant(-1234567.891) << "#,##0.00"
                                        << "-1,234,567.89";
    // The grouping pattern adds no separator when the integer part has fewer than four digits.
    QTest::newRow("small grouped") << QVariant(12) << "#,##0.00"
                                   << "12.00";
    QTest::newRow("plain decimals") << QVariant(18445.5) << "0.00"
                                    << "18445.50";
    QTest::newRow("line number") << QVariant(7) << "000"
                                 << "007";
    QTest::newRow("count") << QVariant(qlonglong(3)) << "00"
                           << "03";
    // Formatting with no decimal places rounds, so 41.7 gives 42 rather than 41.
    QTest::newRow("no decimals") << QVariant(41.7) << "0"
                                 << "42";
    // -0.001 rounds to zero at two decimals and prints without a minus sign.
    QTest::newRow("negative zero") << QVariant(-0.001) << "0.00"
                                   << "0.00";
    // A string that parses as a number is formatted like a number. A string that does not parse,
    // as in the next row, is returned unchanged.
    QTest::newRow("number held as text") << QVariant("1500") << "#,##0.00"
                                         << "1,500.00";
    QTest::newRow("text stays") << QVariant("abc") << "0.00"
                                << "abc";
    // A null value formats to an empty string, not to "0.00".
    QTest::newRow("null") << QVariant() << "0.00"
                          << "";
    QTest::newRow("date dotted") << QVariant(QDate(2024, 3, 5)) << "dd.mm.yyyy"
                                 << "05.03.2024";
    QTest::newRow("date slashed") << QVariant(QDateTime(QDate(2024, 12, 31), QTime(10, 30)))
                                  << "dd/mm/yyyy"
                                  << "31/12/2024";
    QTest::newRow("date year first") << QVariant(QDate(2024, 3, 5)) << "yyyy.mm.dd"
                                     << "2024.03.05";
    // In these date formats "mm" is the month and "nn" is the minutes, so "hh:nn" prints 09:05.
    QTest::newRow("time with minutes")
        << QVariant(QDateTime(QDate(2024, 1, 2), QTime(9, 5))) << "dd/mm/yyyy hh:nn"
        << "02/01/2024 09:05";
    // Text in ISO date form is parsed as a date before the date format is applied.
    QTest::newRow("ISO date text") << QVariant("2024-03-05") << "dd/mm/yyyy"
                                   << "05/03/2024";
    // An empty format prints a double with no fractional part as an integer, without ".0".
    QTest::newRow("no format, whole double") << QVariant(1500.0) << ""
                                             << "1500";
}

void EngineTest::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // isValidFormat must accept every format used here. The "unknown format" template row shows
    // that an unaccepted format is rejected at load time.
    QVERIFY(isValidFormat(format));
    QCOMPARE(formatValue(value, format), expected);
}

// One memo over a contract-like row whose two tables share the column name "mate".
void EngineTest::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("qualified column") << R"([Cont."vehicule.mate"])"
                                      << ""
                                      << "12345-115-16";
    QTest::newRow("names without regard to case") << R"([CONT."Client.MATE"])"
                                                  << ""
                                                  << "P\\0007";
    QTest::newRow("text around") << R"(N° [Cont."vehicule.mate"] !)"
                                 << ""
                                 << "N° 12345-115-16 !";
    QTest::newRow("product with format") << R"([Cont."prix" * Cont."jours"])"
                                         << "#,##0.00"
                                         << "18,445.00";
    QTest::newRow("precedence") << "[2 + 3 * 4]" << "" << "14";
    QTest::newRow("parentheses") << "[(2 + 3) * 4 - -1]" << "" << "21";
    QTest::newRow("division") << "[10 / 4]" << "0.00" << "2.50";
    QTest::newRow("division by zero prints nothing") << "[1 / 0]" << "" << "";
    QTest::newRow("angle-bracket field") << R"([<Cont."jours"> + 1])" << "" << "6";
    QTest::newRow("printing date") << "[Date]" << "dd.mm.yyyy" << "05.03.2024";
    QTest::newRow("string literal") << "['a' + 'b']" << "" << "ab";
}

// Wraps each expression in a one-memo template and prepares it against a single row. Its columns
// vehicule.mate and client.mate differ only in their table prefix.
void EngineTest::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    const QString xml =
        QStringLiteral(
            "<report><page><band type=\"reporttitle\" height=\"10\">"
            "<memo name=\"M\" rect=\"0 0 50 6\" format=\"%1\">%2</memo></band></page></report>")
            .arg(format, text.toHtmlEscaped());
    ReportTemplate t;
    QString error;
    QVERIFY2(loadTemplateFromData(xml.toUtf8(), "expr.fr3", &t, &error), qPrintable(error));
    MemoryDataSet cont(QStringLiteral("Cont"), {"vehicule.mate", "client.mate", "prix", "jours"});
    // Traced through the "product with format" row: prix × jours = 3689.0 × 5 = 18445, and
    // "#,##0.00" turns that into "18,445.00".
    cont.addRow({"12345-115-16", "P\\0007", 3689.0, qlonglong(5)});
    PreparedReport report;
    PrepareOptions options;
    options.printDate = QDate(2024, 3, 5);
    QVERIFY2(prepareReport(t, {&cont}, &report, &error, options), qPrintable(error));
    QCOMPARE(textsOf(report, "M"), QStringList{expected});
}

// A data set passed to prepareReport is looked up before a registered global of the same name, and
// names match regardless of case. Globals still answer for any name that was not passed in.
void EngineTest::handedDataWinsOverGlobal()
{
    MemoryDataSet global(QStringLiteral("Agence"), {"nom_com"});
    global.addRow({"Globale"});
    // "AGENCE"/"NOM_COM" differ from the global "Agence"/"nom_com" only in case, so they resolve
    // to the same name.
    MemoryDataSet handed(QStringLiteral("AGENCE"), {"NOM_COM"});
    handed.addRow({"Remise"});
    MemoryDataSet other(QStringLiteral("Autre"), {"x"});
    other.addRow({"vu"});
    registerGlobalDataSet(&global);
    registerGlobalDataSet(&other);
    const QByteArray xml = R"(<report><page><band type="reporttitle" height="10">
        <memo name="M" rect="0 0 50 6">[Agence."nom_com"] [autre."X"]</memo></band></page></report>)";
    ReportTemplate t;
    QString error;
    QVERIFY(loadTemplateFromData(xml, "g.fr3", &t, &error));
    PreparedReport withHanded, globalOnly;
    QVERIFY(prepareReport(t, {&handed}, &withHanded, &error));
    QVERIFY(prepareReport(t, {}, &globalOnly, &error));
    // The globals are unregistered before the comparisons, because a failing QCOMPARE returns from
    // the test and would leave them registered for the tests that follow.
    unregisterGlobalDataSet(&global);
    unregisterGlobalDataSet(&other);
    QCOMPARE(textsOf(withHanded, "M"), QStringList{"Remise vu"});
    QCOMPARE(textsOf(globalOnly, "M"), QStringList{"Globale vu"});
}

// Three rows are laid out, the middle one far longer than its 6 mm memo. The growing memo must
// push down every band laid out after it.
void EngineTest::canGrowPushesFollowingBands()
{
    const QByteArray xml = R"(<report><page margins="10 10 10 10">
      <band type="masterdata" dataset="L" height="6">
        <memo name="Text" rect="0 0 40 6" cangrow="true">[L."t"]</memo>
      </band>
      <band type="summary" height="6"><memo name="End" rect="0 0 40 6">fin</memo></band>
    </page></report>)";
    ReportTemplate t;
    QString error;
    QVERIFY(loadTemplateFromData(xml, "grow.fr3", &t, &error));
    MemoryDataSet l(QStringLiteral("L"), {"t"});
    l.addRow({"court"});
    l.addRow({QString("mot ").repeated(40)});
    l.addRow({"court"});
    PreparedReport report;
    QVERIFY(prepareReport(t, {&l}, &report, &error));
    // Elements appear in layout order: the three row memos, then the summary memo "End".
    const auto &e = report.pages.front().elements;
    QCOMPARE(e[0].rect.height(), 6.0);
    QVERIFY(e[1].rect.height() > 20);
    // The third row starts exactly where the grown second row ends, with no overlap and no gap.
    QCOMPARE(e[2].rect.top(), e[1].rect.bottom());
    // The summary band likewise follows the last data row directly.
    QCOMPARE(e[3].rect.top(), e[2].rect.bottom());
}

// What each declared overflow does with a text too long for its 40 x 6 mm box.
void EngineTest::overflow_data()
{
    // Each row gives the memo attributes, the text, and the allowed ranges for the final box
    // height and font size. The last column says whether the text fits after the engine has
    // applied the overflow rule.
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("minHeight");
    QTest::addColumn<double>("maxHeight");
    QTest::addColumn<double>("minSize");
    QTest::addColumn<double>("maxSize");
    QTest::addColumn<bool>("fits"); // after the engine's change; else the painter cuts it
    const QString longText = QStringLiteral("mot ").repeated(30).trimmed();
    const QString address = QStringLiteral("12, rue Larbi Ben M'hidi, El Biar, Alger");
    QTest::newRow("fits: nothing changes") << "" << "court" << 6.0 << 6.0 << 10.0 << 10.0 << true;
    // With no overflow attribute the font shrinks. The 5 to 9.9 range expects some size below the
    // default 10, and no lower than half of it.
    QTest::newRow("default shrinks") << "" << address << 6.0 << 6.0 << 5.0 << 9.9 << true;
    // Even at the 5-point floor the long text is too big, so it stays at 5 and does not fit.
    QTest::newRow("default stops at half size") << "" << longText << 6.0 << 6.0 << 5.0 << 5.0
                                                << false;
    // An explicit minsize of 8 stops shrinking there, so the address is left at 8 and still
    // overflows.
    QTest::newRow("shrink stops at minsize") << "overflow=\"shrink\" minsize=\"8\"" << address
                                             << 6.0 << 6.0 << 8.0 << 8.0 << false;
    // With wrap="false" a single unbreakable word also triggers shrinking.
    QTest::newRow("one long word shrinks") << "wrap=\"false\"" << "AUTOMOBILES-ATLAS-LOCATION"
                                           << 6.0 << 6.0 << 5.0 << 9.9 << true;
    // Growing keeps the font size and stretches the box. The long text is expected to need between
    // 20 and 60 mm.
    QTest::newRow("grow") << "overflow=\"grow\"" << longText << 20.0 << 60.0 << 10.0 << 10.0
                          << true;
    // cangrow="true" is accepted as a synonym for overflow="grow".
    QTest::newRow("cangrow is grow") << "cangrow=\"true\"" << longText << 20.0 << 60.0 << 10.0
                                     << 10.0 << true;
    // Clip changes neither the box nor the font, so the text overflows and the painter cuts it.
    QTest::newRow("clip keeps box and size") << "overflow=\"clip\"" << address << 6.0 << 6.0
                                             << 10.0 << 10.0 << false;
}

void EngineTest::overflow()
{
    QFETCH(QString, attributes);
    QFETCH(QString, text);
    QFETCH(double, minHeight);
    QFETCH(double, maxHeight);
    QFETCH(double, minSize);
    QFETCH(double, maxSize);
    QFETCH(bool, fits);
    const QString xml = QStringLiteral("<report><page><band type=\"reporttitle\" height=\"6\">"
                                       "<memo name=\"M\" rect=\"0 0 40 6\" %1>%2</memo>"
                                       "</band></page></report>")
                            .arg(attributes, text);
    ReportTemplate t;
    QString error;
    QVERIFY2(loadTemplateFromData(xml.toUtf8(), "o.fr3", &t, &error), qPrintable(error));
    PreparedReport report;
    QVERIFY2(prepareReport(t, {}, &report, &error), qPrintable(error));
    const PreparedElement &e = report.pages.front().elements.front();
    // The engine never shortens the text itself. Only the box, the size, or the painter's clipping
    // change.
    QCOMPARE(e.text, text);
    QVERIFY2(e.rect.height() >= minHeight && e.rect.height() <= maxHeight,
             qPrintable(QString::number(e.rect.height())));
    QVERIFY2(e.style.size >= minSize && e.style.size <= maxSize,
             qPrintable(QString::number(e.style.size)));
    // textFits checks the final text, style and box size together, so it shows whether the chosen
    // rule succeeded.
    QCOMPARE(textFits(e.text, e.style, e.rect.size()), fits);
}

// Text that is clipped, or shrunk as far as allowed and still too long, is cut at its box.
void EngineTest::nothingDrawnOutsideItsBox()
{
    const QString longText = QStringLiteral("mot ").repeated(40);
    // The zero margins and a 100 x 60 mm page put element rects in the same millimetre space as
    // the rendered image, with no offset.
    const QString xml = QStringLiteral(
        "<report><page margins=\"0 0 0 0\" width=\"100\" height=\"60\">"
        "<band type=\"reporttitle\" height=\"50\">"
        "<memo name=\"Clip\" rect=\"10 10 40 6\" overflow=\"clip\">%1</memo>"
        "<memo name=\"Line\" rect=\"10 20 40 6\" wrap=\"false\" overflow=\"clip\">%1</memo>"
        "<memo name=\"Shrunk\" rect=\"10 30 40 6\" minsize=\"9\" valign=\"center\">%1</memo>"
        "</band></page></report>").arg(longText);
    ReportTemplate t;
    QString error;
    QVERIFY2(loadTemplateFromData(xml.toUtf8(), "c.fr3", &t, &error), qPrintable(error));
    PreparedReport report;
    QVERIFY2(prepareReport(t, {}, &report, &error), qPrintable(error));
    const double zoom = 3;
    const QImage image = renderPageImage(report.pages.front(), zoom);
    // This converts pixels to millimetres on the assumption that the image is rendered at 96 dots
    // per inch times zoom. At zoom 3 that is 288 dpi, or about 11.34 pixels per mm.
    const double k = 96 * zoom / 25.4;
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels lighter than grey level 200 count as paper. Anything darker is treated as
            // ink.
            if (qGray(image.pixel(x, y)) > 200)
                continue;
            const QPointF mm(x / k, y / k);
            bool inside = false;
            for (const PreparedElement &e : report.pages.front().elements)
                inside = inside || e.rect.adjusted(-0.2, -0.2, 0.2, 0.2).contains(mm);
            QVERIFY2(inside, qPrintable(QStringLiteral("ink at %1, %2 mm").arg(mm.x()).arg(mm.y())));
            ++inked;
        }
    }
    // Requiring more than 300 inked pixels stops the test from passing on a blank page.
    QVERIFY(inked > 300); // the three boxes do show text
}

// These templates load without error but cannot be prepared. The missing field or data set is only
// noticed when the bands are linked to the data sets actually passed in.
void EngineTest::layoutErrors_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    const QByteArray master = R"(<band type="masterdata" dataset="M" height="5"/>)";
    QTest::newRow("detail key not in the detail")
        << QByteArray("<report><page>" + master +
                      R"(<band type="detaildata" dataset="D" keyfield="nope" masterfield="k" height="5"/>)"
                      "</page></report>")
        << "aucun champ « nope » dans « D »";
    QTest::newRow("master key not in the master")
        << QByteArray("<report><page>" + master +
                      R"(<band type="detaildata" dataset="D" keyfield="k" masterfield="nope" height="5"/>)"
                      "</page></report>")
        << "aucun champ « nope » dans « M »";
    QTest::newRow("detail data set not handed")
        << QByteArray("<report><page>" + master +
                      R"(<band type="detaildata" dataset="Absent" height="5"/>)"
                      "</page></report>")
        << "aucune donnée nommée « Absent »";
}

void EngineTest::layoutErrors()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    ReportTemplate t;
    QString message;
    QVERIFY2(loadTemplateFromData(xml, "Facture.fr3", &t, &message), qPrintable(message));
    MemoryDataSet m(QStringLiteral("M"), {"k"}), d(QStringLiteral("D"), {"k"});
    m.addRow({"1"});
    d.addRow({"1"});
    PreparedReport report;
    // Preparation must fail, return a message naming the missing field or data set, and produce no
    // pages at all.
    QVERIFY(!prepareReport(t, {&m, &d}, &report, &message));
    QVERIFY2(message.contains(error), qPrintable(message));
    QVERIFY(report.pages.empty());
}

// Each row is a template that loadTemplateFromData must reject. The expected fragment is usually
// the line number, given as "ligne N", together with the reason.
void EngineTest::malformedTemplates_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    QTest::newRow("bad XML") << QByteArray("<report>\n<page>\n</report>") << "ligne 3";
    QTest::newRow("unknown band")
        << QByteArray("<report><page>\n<band type=\"footer\" height=\"5\"/></page></report>")
        << "ligne 2 : type de bande inconnu : « footer »";
    QTest::newRow("duplicate name")
        << QByteArray("<report><page><band type=\"summary\" height=\"5\">\n"
                      "<memo name=\"A\" rect=\"0 0 1 1\"/>\n<line name=\"a\" rect=\"0 0 1 1\"/>"
                      "</band></page></report>")
        << "ligne 3 : nom d'élément en double : « a »";
    QTest::newRow("bad expression")
        << QByteArray("<report><page><band type=\"summary\" height=\"5\">\n\n"
                      "<memo name=\"A\" rect=\"0 0 1 1\">Total [SUM(L.\"x\"]</memo>"
                      "</band></page></report>")
        << "ligne 3";
    QTest::newRow("unclosed bracket")
        << QByteArray("<report><page><band type=\"summary\" height=\"5\">"
                      "<memo name=\"A\" rect=\"0 0 1 1\">[L.\"x\"</memo></band></page></report>")
        << "non fermé";
    QTest::newRow("bad group condition")
        << QByteArray("<report><page>\n<band type=\"groupheader\" height=\"5\" condition=\"L.x\"/>"
                      "</page></report>")
        << "ligne 2";
    QTest::newRow("unknown format")
        << QByteArray("<report><page><band type=\"summary\" height=\"5\">"
                      "<memo name=\"A\" rect=\"0 0 1 1\" format=\"abc\"/></band></page></report>")
        << "format";
    QTest::newRow("unknown overflow")
        << QByteArray("<report><page><band type=\"summary\" height=\"5\">"
                      "<memo name=\"A\" rect=\"0 0 1 1\" overflow=\"wrap\"/></band></page></report>")
        << "débordement inconnu : « wrap »";
    QTest::newRow("aggregate outside a data band")
        << QByteArray("<report><page><band type=\"summary\" height=\"5\">\n"
                      "<aggregate name=\"T\" func=\"count\"/></band></page></report>")
        << "ligne 2 : <aggregate> ne va que dans une bande de données";
    QTest::newRow("unknown aggregate function")
        << QByteArray("<report><page><band type=\"masterdata\" dataset=\"L\" height=\"5\">"
                      "<aggregate name=\"T\" func=\"median\" expr=\"1\"/></band></page></report>")
        << "fonction de total inconnue : « median »";
    QTest::newRow("sum without expression")
        << QByteArray("<report><page><band type=\"masterdata\" dataset=\"L\" height=\"5\">"
                      "<aggregate name=\"T\" func=\"sum\"/></band></page></report>")
        << "le total « T » doit porter une expression";
    QTest::newRow("master reset outside a detail band")
        << QByteArray("<report><page><band type=\"masterdata\" dataset=\"L\" height=\"5\">"
                      "<aggregate name=\"T\" func=\"count\" reset=\"master\"/></band></page></report>")
        << "reset=\"master\"";
    QTest::newRow("detail without master")
        << QByteArray("<report><page><band type=\"detaildata\" dataset=\"L\" height=\"5\"/>"
                      "</page></report>")
        << "une bande de détail suit une bande de données";
    QTest::newRow("rect with three numbers")
        << QByteArray("<report><page><band type=\"summary\" height=\"5\">"
                      "<memo name=\"A\" rect=\"0 0 1\"/></band></page></report>")
        << "rect";
}

// Every rejection message must contain the template's file name and the expected fragment, so the
// user can find the faulty file and line.
void EngineTest::malformedTemplates()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    ReportTemplate t;
    QString message;
    QVERIFY(!loadTemplateFromData(xml, "Facture.fr3", &t, &message));
    QVERIFY2(message.contains("Facture.fr3"), qPrintable(message));
    QVERIFY2(message.contains(error), qPrintable(message));
}

// Arabic is shaped and laid out by the text engine; the PDF still carries the logical text,
// lam-alef ligatures included (the face of the Arabic templates maps them back to letters).
void EngineTest::arabicPdfText()
{
    // The PDF text is checked by running the external pdftotext tool. The test is skipped rather
    // than failed when the tool is not installed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    const FixtureData data = loadFixtureData(QStringLiteral("agence.json"));
    ReportTemplate t;
    QString error;
    QVERIFY2(
        loadTemplate(QStringLiteral(AUTELIA_SOURCE_DIR "/etat_Ar/Contrat_virg.fr3"), &t, &error),
        qPrintable(error));
    PreparedReport report;
    QVERIFY(prepareReport(t, data.sets, &report, &error));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("ar.pdf");
    QVERIFY2(writePdf(report, pdf, &error), qPrintable(error));
    QProcess process;
    // "-" as the output file sends the extracted text to standard output, which is read below.
    process.start(pdftotext, {"-enc", "UTF-8", pdf, "-"});
    // A 30-second limit keeps a stuck external process from hanging the test run.
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput())
                             .normalized(QString::NormalizationForm_KC);
    for (const QString &words : {QStringLiteral("عقد إيجار سيارة"), QStringLiteral("المستأجر"),
                                 QStringLiteral("إمضاء الزبون"), QStringLiteral("021-23-45-67"),
                                 QStringLiteral("عدد الأيام"), QStringLiteral("لإيجار سيارة"),
                                 QStringLiteral("AUTO ATLAS")})
        QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" not in:\n") + text));
}

// Saves a prepared report to memory, loads it back, and requires an identical dump. It then checks
// that loading a truncated copy fails without touching the report it was loading into.
void EngineTest::savedReportRoundTrip()
{
    const FixtureData data = loadFixtureData(QStringLiteral("grouped_list.json"));
    const PreparedReport report = prepareFixture(QStringLiteral("grouped_list.fr3"), data);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(report.save(&buffer));
    buffer.close();
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    PreparedReport loaded;
    QString error;
    QVERIFY2(loaded.load(&buffer, &error), qPrintable(error));
    QCOMPARE(dumpPreparedReport(loaded), dumpPreparedReport(report));
    QCOMPARE(loaded.outline.size(), report.outline.size());

    QBuffer truncated;
    // Only the first half of the saved bytes is kept, so the stream ends partway through the data.
    truncated.setData(bytes.left(bytes.size() / 2));
    QVERIFY(truncated.open(QIODevice::ReadOnly));
    QVERIFY(!loaded.load(&truncated, &error));
    // A failed load must leave the target exactly as the previous successful load left it. This
    // shows that loading does not overwrite the target until the whole stream has been read.
    QCOMPARE(dumpPreparedReport(loaded), dumpPreparedReport(report)); // unchanged on failure
}

QTEST_MAIN(EngineTest)
#include "tst_engine.moc"
