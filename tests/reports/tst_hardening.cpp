// Readers of outside bytes (templates, scripts, saved prepared reports, JSON data, "file:"
// pictures) refuse what would crash, hang or exhaust memory, with a French message naming the
// file; writers report a failed write.
#include "engine.h"
#include "render.h"
#include "reportjob.h"
#include "savefile.h"

#include <QBuffer>
#include <QDataStream>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace reports;

// These are the same data-driven slot pairs. templateFiles, scriptSize, largeJsonNumbers and
// failedWrites take no rows.
class HardeningTest : public QObject
{
    Q_OBJECT
private slots:
    void templateRanges_data();
    void templateRanges();
    void xmlErrorsInFrench_data();
    void xmlErrorsInFrench();
    void templateFiles();
    void scriptSize();
    void scriptForms_data();
    void scriptForms();
    void preparedReader_data();
    void preparedReader();
    void jsonData_data();
    void jsonData();
    void largeJsonNumbers();
    void pictureFiles_data();
    void pictureFiles();
    void failedWrites();
};

namespace {

// NaN and infinity are written into otherwise sound reports to reach the reader's range checks.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

QByteArray pageWith(const QString &pageAttributes, const QString &band)
{
    return QStringLiteral("<report><page %1>\n%2\n</page></report>")
        .arg(pageAttributes, band)
        .toUtf8();
}

QByteArray bandWith(const QString &element, const QString &height = QStringLiteral("10"))
{
    return pageWith(QString(), QStringLiteral("<band type=\"summary\" name=\"B\" height=\"%1\">\n%2"
                                              "</band>")
                                   .arg(height, element));
}

// Returns an empty string when the template loads and the message otherwise. The name Tarif.fr3 is
// what the rows expect to find in that message.
QString loadError(const QByteArray &xml)
{
    ReportTemplate t;
    QString error;
    if (loadTemplateFromData(xml, QStringLiteral("Tarif.fr3"), &t, &error))
        return QString();
    return error;
}

// Words of Qt's English XML messages.
bool looksEnglish(const QString &message)
{
    // The pattern is static, so it is compiled once. It matches the listed words whole and in any
    // case, and a single match marks the message as English.
    static const QRegularExpression english(
        QStringLiteral("\\b(tag|expected|mismatch|premature|unexpected|opening|ending|"
                       "invalid|document|character|element)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return english.match(message).hasMatch();
}

// save writes into a QBuffer over bytes, which yields the saved form without touching a file.
QByteArray savedBytes(const PreparedReport &report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    report.save(&buffer);
    return bytes;
}

// Builds a report with one page holding one text element, M, at (10, 10) measuring 50 × 6, plus
// one outline entry. The preparedReader rows break one value of this report at a time. A sound
// file must load back equal to it.
PreparedReport onePage()
{
    PreparedReport r;
    r.title = QStringLiteral("Liste");
    PreparedPage page;
    PreparedElement e;
    e.name = QStringLiteral("M");
    e.rect = QRectF(10, 10, 50, 6);
    e.text = QStringLiteral("ok");
    page.elements.push_back(e);
    r.pages.push_back(page);
    r.outline.push_back({QStringLiteral("groupe"), 1, 0, 10});
    return r;
}

} // namespace

void HardeningTest::templateRanges_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error"); // empty: the template loads
    const QString memo = QStringLiteral("<memo name=\"M\" rect=\"%1\" %2/>");
    // The message must name the attribute that held NaN or infinity.
    QTest::newRow("NaN page width")
        << pageWith("width=\"nan\"", "") << "nombre invalide pour width";
    QTest::newRow("infinite page height")
        << pageWith("height=\"inf\"", "") << "nombre invalide pour height";
    // 40000 on each side is refused as beyond limits, and so is a zero width.
    QTest::newRow("40 000 mm page")
        << pageWith("width=\"40000\" height=\"40000\"", "") << "format de page hors limites";
    QTest::newRow("zero page width")
        << pageWith("width=\"0\"", "") << "format de page hors limites";
    QTest::newRow("negative margin")
        << pageWith("margins=\"10 -5 10 10\"", "") << "marge hors limites";
    // Left and right margins of 110 each take 220 together, and the row expects no room to be
    // left.
    QTest::newRow("margins leave no room")
        << pageWith("margins=\"110 10 110 10\"", "") << "aucune place";
    QTest::newRow("negative band height")
        << bandWith("", "-3") << "ligne 2 : hauteur de bande hors limites";
    QTest::newRow("NaN band height") << bandWith("", "NaN") << "nombre invalide pour height";
    QTest::newRow("NaN in a rect")
        << bandWith(memo.arg("0 nan 10 5", "")) << "nombre invalide dans rect";
    QTest::newRow("infinite rect")
        << bandWith(memo.arg("0 0 -inf 5", "")) << "nombre invalide dans rect";
    // A memo's negative width is refused, and the message gives its line, 3.
    QTest::newRow("negative memo width")
        << bandWith(memo.arg("0 0 -10 5", "")) << "ligne 3 : largeur de « M » hors limites";
    // An x of 5000 puts the memo beyond the allowed positions.
    QTest::newRow("far away element")
        << bandWith(memo.arg("5000 0 10 5", "")) << "position de « M » hors limites";
    QTest::newRow("zero font size")
        << bandWith(memo.arg("0 0 10 5", "size=\"0\"")) << "taille de police de « M » hors limites";
    QTest::newRow("huge font size") << bandWith(memo.arg("0 0 10 5", "size=\"100000\""))
                                    << "taille de police de « M » hors limites";
    QTest::newRow("negative frame width")
        << bandWith(memo.arg("0 0 10 5", "framewidth=\"-1\"")) << "épaisseur du cadre";
    // A line may have a negative width and height, running from (50, 5) back to (10, 0). A memo
    // may not.
    QTest::newRow("line going up and left is fine")
        << bandWith("<line name=\"L\" rect=\"50 5 -40 -5\" width=\"0.3\"/>") << "";
    // A data set without a name is refused even though the template has no page.
    QTest::newRow("nameless data set")
        << QByteArray("<report><datapage><dataset/></datapage></report>") << "<dataset> sans nom";
}

void HardeningTest::templateRanges()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    const QString message = loadError(xml);
    if (error.isEmpty()) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        return;
    }
    // Every refused template names its file.
    QVERIFY2(message.contains("Tarif.fr3"), qPrintable(message));
    QVERIFY2(message.contains(error), qPrintable(message));
}

void HardeningTest::xmlErrorsInFrench_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    QTest::newRow("tags crossed") << QByteArray("<report>\n<page>\n</report>")
                                  << "ligne 3 : XML mal formé";
    QTest::newRow("file cut short") << QByteArray("<report>\n<page>") << "fin du fichier";
    // A memo may hold only text, so the <b> element inside it is refused.
    QTest::newRow("element inside a memo")
        << bandWith("<memo name=\"M\" rect=\"0 0 1 1\">a<b>gras</b></memo>")
        << "seul du texte est permis";
    QTest::newRow("not XML at all") << QByteArray("{\"Agence\": 1}") << "XML mal formé";
    // Empty input is reported as reaching the end of the file.
    QTest::newRow("empty") << QByteArray() << "fin du fichier";
}

void HardeningTest::xmlErrorsInFrench()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    const QString message = loadError(xml);
    QVERIFY2(message.contains(error), qPrintable(message));
    // The message must also contain none of the English words that looksEnglish checks.
    QVERIFY2(!looksEnglish(message), qPrintable(message));
}

void HardeningTest::templateFiles()
{
    QTemporaryDir dir;
    ReportTemplate t;
    QString error;
    // The path of a directory is refused because it is not a regular file.
    QVERIFY(!loadTemplate(dir.path(), &t, &error));
    QVERIFY2(error.contains("pas un fichier ordinaire"), qPrintable(error));

    QFile big(dir.filePath("big.fr3"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // resize gives the file 9 × 1024 × 1024 = 9437184 bytes without writing any content. The file
    // must be refused as too large, and the message must name it.
    QVERIFY(big.resize(9 * 1024 * 1024));
    big.close();
    QVERIFY(!loadTemplate(big.fileName(), &t, &error));
    QVERIFY2(error.contains("trop volumineux") && error.contains("big.fr3"), qPrintable(error));

#ifdef Q_OS_UNIX
    // a pipe would block the reader forever
    const QString fifo = dir.filePath("pipe.fr3");
    // mkfifo must succeed, or the pipe needed for the check does not exist.
    QCOMPARE(QProcess::execute("mkfifo", {fifo}), 0);
    QVERIFY(!loadTemplate(fifo, &t, &error));
    QVERIFY2(error.contains("pas un fichier ordinaire"), qPrintable(error));
#endif
}

void HardeningTest::scriptSize()
{
    ReportTemplate t;
    QString error;
    // The template holds one memo, M, which each script statement refers to.
    QVERIFY(loadTemplateFromData(bandWith("<memo name=\"M\" rect=\"0 0 1 1\"/>"), "Tarif.fr3", &t,
                                 &error));
    const QString statement = QStringLiteral("M.visible:=true; ");
    // "M.visible:=true; " is 17 characters long. 100 statements (1700 characters) are accepted,
    // while 5000 statements (85000 characters) are refused as too long, with the template named.
    QVERIFY(applyVariant(t, Variant::script("begin " + statement.repeated(100) + "end."), &error));
    QVERIFY(
        !applyVariant(t, Variant::script("begin " + statement.repeated(5000) + "end."), &error));
    QVERIFY2(error.contains("trop long") && error.contains("Tarif.fr3"), qPrintable(error));
}

// The script is read by position along the line; the forms the printing windows write.
void HardeningTest::scriptForms_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("hidden"); // names, or the error
    // The last statement may omit the ';' before end.
    QTest::newRow("end without a semicolon before it")
        << QStringList{"begin A.visible:=false end."} << "A";
    QTest::newRow("end followed by a semicolon") << QStringList{"begin A.visible:=false end.;"}
                                                 << "A";
    // When the script runs, the expected names are the hidden memos in the order A, B, separated
    // by spaces.
    QTest::newRow("two blocks on a line")
        << QStringList{"begin A.visible:=false; end. begin B.visible:=false; end."} << "A B";
    // Each string is one script line, and B's statement needs no ';' before end.
    QTest::newRow("statement across lines")
        << QStringList{"begin", "  A.visible:=false;", "  B.visible:=false", "end."} << "A B";
    // The later statement wins, so nothing stays hidden and the expected text is empty.
    QTest::newRow("shown again") << QStringList{"begin A.visible:=false; A.visible:=true; end."}
                                 << "";
    // On error rows, the hidden column holds a part of the message instead.
    QTest::newRow("text after end") << QStringList{"begin A.visible:=false; end. x"}
                                    << "« begin » attendu";
    QTest::newRow("block never closed") << QStringList{"begin A.visible:=false;"}
                                        << "« end. » manquant";
}

void HardeningTest::scriptForms()
{
    QFETCH(QStringList, script);
    QFETCH(QString, hidden);
    ReportTemplate t;
    QString error;
    QVERIFY(loadTemplateFromData(bandWith("<memo name=\"A\" rect=\"0 0 1 1\"/>"
                                          "<memo name=\"B\" rect=\"0 0 1 1\"/>"),
                                 "Tarif.fr3", &t, &error));
    // The lines are set directly on the loaded template, one QStringList entry per line, and
    // runScript applies them to it.
    t.script = script;
    if (!runScript(t, &error)) {
        // error.contains("") would always be true, so the extra test makes a row that expects
        // success fail if its script is refused.
        QVERIFY2(error.contains(hidden) && !hidden.isEmpty(), qPrintable(error));
        return;
    }
    QStringList names;
    // Both A and B are in the template, so findElement is dereferenced only for names that exist.
    // The hidden ones are collected in order A, B.
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")}) {
        if (!t.findElement(name)->visible)
            names << name;
    }
    QCOMPARE(names.join(' '), hidden);
}

void HardeningTest::preparedReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // empty: the file loads

    // An untouched onePage must load without error.
    QTest::newRow("sound file") << savedBytes(onePage()) << "";
    PreparedReport r = onePage();
    // Each row below starts from a fresh onePage and corrupts one value before saving it.
    r.pages[0].width = NaN;
    QTest::newRow("NaN page width") << savedBytes(r) << "format de la page 1 hors limites";
    r = onePage();
    r.pages[0].height = -297;
    QTest::newRow("negative page height") << savedBytes(r) << "format de la page 1 hors limites";
    r = onePage();
    // 42 is not one of Qt::PenStyle's values, and the message must quote it.
    r.pages[0].elements[0].lineStyle = Qt::PenStyle(42);
    QTest::newRow("unknown line style") << savedBytes(r) << "style de trait inconnu (42)";
    r = onePage();
    // CustomDashLine is a real Qt::PenStyle value, yet the reader refuses it as a frame style.
    r.pages[0].elements[0].frame.style = Qt::CustomDashLine;
    QTest::newRow("unknown frame style") << savedBytes(r) << "style de trait inconnu";
    r = onePage();
    // 9 and, below, direction 7 are cast into enums they do not name.
    r.pages[0].elements[0].kind = ElementKind(9);
    QTest::newRow("unknown element kind") << savedBytes(r) << "type d'élément inconnu";
    r = onePage();
    r.pages[0].elements[0].rect = QRectF(0, 0, Inf, 5);
    QTest::newRow("infinite element width") << savedBytes(r) << "largeur d'élément hors limites";
    r = onePage();
    r.pages[0].elements[0].style.size = NaN;
    QTest::newRow("NaN font size") << savedBytes(r) << "taille de police";
    r = onePage();
    r.pages[0].elements[0].style.direction = TextDirection(7);
    QTest::newRow("unknown direction") << savedBytes(r) << "sens d'écriture inconnu";
    r = onePage();
    // The only outline entry points at page 5 of a one-page report.
    r.outline[0].page = 5;
    QTest::newRow("outline beyond the pages") << savedBytes(r) << "entrée de sommaire 1 invalide";

    // 38 bytes declaring one 40 000 mm square page
    QByteArray tiny;
    {
        // The stream writes, in order: a 32-bit value, a 16-bit 1, an empty string, a count of 1,
        // two doubles of 40000 and two 32-bit zeros. The row expects page 1 to be refused for its
        // size.
        QDataStream s(&tiny, QIODevice::WriteOnly);
        // Pins the QDataStream format so that the byte layout does not change with the Qt version
        // running the code.
        s.setVersion(QDataStream::Qt_6_4);
        s << quint32(0x41545052) << quint16(1) << QString() << quint32(1) << 40000.0 << 40000.0
          << quint32(0) << quint32(0);
    }
    QTest::newRow("tiny file, huge page") << tiny << "format de la page 1 hors limites";
    QByteArray manyPages;
    {
        QDataStream s(&manyPages, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_4);
        // Only the header and a count of 4000000000 follow, with no page data. The reader must
        // refuse the announced count itself.
        s << quint32(0x41545052) << quint16(1) << QString() << quint32(4000000000u);
    }
    QTest::newRow("four billion pages announced") << manyPages << "pages annoncées";
    QByteArray version0 = savedBytes(onePage());
    // Bytes 4 and 5 hold the 16-bit value written right after the first 32-bit value. Zeroing them
    // makes the row expect version 0 to be refused.
    version0[4] = 0;
    version0[5] = 0;
    QTest::newRow("version 0") << version0 << "version 0 inconnue";
    // Keeping only 30 bytes ends the stream partway through the report.
    QTest::newRow("cut short") << savedBytes(onePage()).left(30) << "tronqué";
}

void HardeningTest::preparedReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // The bytes go through a real file named saved.atr so that the message can be checked for the
    // file name.
    QFile file(dir.filePath("saved.atr"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // loaded starts as onePage with the title "before". On success it must equal onePage, so the
    // title has to come from the file. On failure it must still read "before".
    PreparedReport loaded = onePage();
    loaded.title = QStringLiteral("before");
    QString message;
    const bool ok = loaded.load(&file, &message);
    if (error.isEmpty()) {
        QVERIFY2(ok, qPrintable(message));
        QCOMPARE(dumpPreparedReport(loaded), dumpPreparedReport(onePage()));
        return;
    }
    QVERIFY(!ok);
    QVERIFY2(message.contains(error), qPrintable(message));
    QVERIFY2(message.contains("saved.atr"), qPrintable(message));
    QCOMPARE(loaded.title, QStringLiteral("before")); // untouched on failure
}

void HardeningTest::jsonData_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("array root") << QByteArray(R"([{"A": 1}])") << "la racine doit être un objet";
    // The text is 23 characters long and ends after the ], so the reported position, 23, is its
    // end, with the object still open.
    QTest::newRow("broken JSON") << QByteArray(R"({"A": {"columns": ["x"])")
                                 << "invalides (position 23) : objet non fermé";
    QTest::newRow("data set is an array")
        << QByteArray(R"({"A": [["x"]]})") << "jeu de données « A » : un objet";
    QTest::newRow("rows missing") << QByteArray(R"({"A": {"columns": ["x"]}})")
                                  << "« rows » doit être un tableau";
    QTest::newRow("columns not names") << QByteArray(R"({"A": {"columns": [1], "rows": []}})")
                                       << "« columns » doit être un tableau de noms";
    // A key other than columns and rows is refused rather than ignored.
    QTest::newRow("misspelt key") << QByteArray(R"({"A": {"columns": [], "rows": [], "row": []}})")
                                  << "clé inconnue « row »";
    // The second row holds 1 value for 2 columns.
    QTest::newRow("short row") << QByteArray(
                                      R"({"A": {"columns": ["x", "y"], "rows": [[1, 2], [3]]}})")
                               << "la ligne 2 doit être un tableau de 2 valeurs";
    QTest::newRow("object in a cell")
        << QByteArray(R"({"A": {"columns": ["x"], "rows": [[{"v": 1}]]}})")
        << "ligne 1, colonne « x » : une valeur doit être";
    // 5000 opening brackets go deeper than the reader accepts.
    QTest::newRow("deep nesting") << QByteArray(5000, '[') << "imbrication trop profonde";
}

void HardeningTest::jsonData()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QString message;
    // The folder argument is where "file:" cells are looked up, and c.json is the name used in
    // messages. An empty list means the read failed.
    const auto sets = MemoryDataSet::fromJson(json, QDir::tempPath(), &message, "c.json");
    QVERIFY(sets.isEmpty());
    QVERIFY2(message.contains("Données c.json"), qPrintable(message));
    QVERIFY2(message.contains(error), qPrintable(message));
    // "occurred" and "unterminated" come from Qt's English JSON parse messages, which must not
    // reach the French text.
    QVERIFY2(!message.contains("occurred") && !message.contains("unterminated"),
             qPrintable(message));
}

void HardeningTest::largeJsonNumbers()
{
    QString error;
    // 9.3e18 and -9.3e18 lie outside qint64's range of about ±9.22e18, so they stay doubles, as do
    // 1e300 and 12.5. 999999999999999 is whole and within range, so it becomes a qlonglong.
    const auto sets = MemoryDataSet::fromJson(
        R"({"A": {"columns": ["n"], "rows": [[9.3e18], [-9.3e18], [1e300], [999999999999999], [12.5]]}})",
        QDir::tempPath(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(sets.size(), 1);
    const MemoryDataSet &a = *sets.front();
    QCOMPARE(a.value(0, 0), QVariant(9.3e18));
    QCOMPARE(a.value(1, 0), QVariant(-9.3e18));
    QCOMPARE(a.value(2, 0), QVariant(1e300));
    QCOMPARE(a.value(3, 0), QVariant(qlonglong(999999999999999)));
    QCOMPARE(a.value(4, 0), QVariant(12.5));
    // fromJson returns heap-allocated sets that the caller deletes.
    qDeleteAll(sets);
}

void HardeningTest::pictureFiles_data()
{
    QTest::addColumn<QString>("value"); // the cell; %1 is the folder outside the data folder
    QTest::addColumn<QString>("error"); // empty: read
    // logo.png sits directly in the data folder.
    QTest::newRow("beside the data") << "file:logo.png"
                                     << "";
    // images/../logo.png resolves to the same file, still inside the data folder.
    QTest::newRow("in a sub-folder") << "file:images/../logo.png"
                                     << "";
    QTest::newRow("missing") << "file:nothing.png"
                             << "fichier introuvable";
    // "../" climbs out of data into root, where outside.png lies.
    QTest::newRow("climbing out") << "file:../outside.png"
                                  << "hors du dossier des données";
    QTest::newRow("absolute path outside") << "file:%1/outside.png"
                                           << "hors du dossier des données";
    // link.png lies inside data but points to root/outside.png, and it is refused as outside the
    // data folder.
    QTest::newRow("link leading out") << "file:link.png"
                                      << "hors du dossier des données";
    QTest::newRow("a folder") << "file:images"
                              << "pas un fichier ordinaire";
    // huge.png is 17 MiB. The message states the limit, 16777216 bytes (16 MiB).
    QTest::newRow("too large") << "file:huge.png"
                               << "au plus 16777216";
#ifdef Q_OS_UNIX
    // /dev/zero is refused for its location, which lies outside the data folder.
    QTest::newRow("device") << "file:/dev/zero"
                            << "hors du dossier des données";
    // pipe lies inside data but is not a regular file.
    QTest::newRow("pipe") << "file:pipe"
                          << "pas un fichier ordinaire";
#endif
}

void HardeningTest::pictureFiles()
{
    QFETCH(QString, value);
    QFETCH(QString, error);
    QTemporaryDir root;
    // Builds root/data/images. The data folder is what fromJson receives, and root holds what lies
    // outside it.
    QVERIFY(QDir(root.path()).mkpath("data/images"));
    const QString data = root.filePath("data");
    auto write = [](const QString &path, qint64 size) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(size));
    };
    write(data + "/logo.png", 100);
    write(data + "/huge.png", 17 * 1024 * 1024);
    write(root.filePath("outside.png"), 100);
    // link.png is a symbolic link inside data that leads to root/outside.png.
    QVERIFY(QFile::link(root.filePath("outside.png"), data + "/link.png"));
#ifdef Q_OS_UNIX
    QCOMPARE(QProcess::execute("mkfifo", {data + "/pipe"}), 0);
#endif
    // Only the absolute-path row carries %1, which becomes the root folder.
    const QString cell = value.contains("%1") ? value.arg(root.path()) : value;
    // The cell text is placed into the JSON string exactly as it is.
    const QByteArray json =
        R"({"A": {"columns": ["log"], "rows": [[")" + cell.toUtf8() + R"("]]}})";
    QString message;
    const auto sets = MemoryDataSet::fromJson(json, data, &message, "c.json");
    if (error.isEmpty()) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        // A file that loads becomes the cell's value, so logo.png gives 100 bytes.
        QCOMPARE(sets.front()->value(0, 0).toByteArray().size(), 100);
        qDeleteAll(sets);
        return;
    }
    QVERIFY(sets.isEmpty());
    QVERIFY2(message.contains(error), qPrintable(message));
    // The message also names the column that holds the file reference.
    QVERIFY2(message.contains("colonne « log »"), qPrintable(message));
}

void HardeningTest::failedWrites()
{
    // /dev/full can be opened but fails every write for lack of space. Without it the checks are
    // skipped.
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("needs /dev/full");
    QString error;
    // 100000 bytes cannot be written, and the message must name the path.
    QVERIFY(!saveBytes("/dev/full", QByteArray(100000, 'x'), &error));
    QVERIFY2(error.contains("/dev/full"), qPrintable(error));
    // Writing even an empty prepared report as PDF to /dev/full must fail with the path named.
    QVERIFY(!writePdf(PreparedReport(), "/dev/full", &error));
    QVERIFY2(error.contains("/dev/full"), qPrintable(error));

    // a failed replacement keeps the old file whole
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.txt");
    QVERIFY(saveBytes(kept, "old", &error));
    // The folder "missing" does not exist, so this save fails, and kept.txt, written just before,
    // must still read "old".
    QVERIFY(!saveBytes(dir.filePath("missing/new.txt"), "new", &error));
    QFile f(kept);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));

    // The render program's path comes from a macro set at build time. The remaining checks are
    // skipped when it has not been built.
    const QString render = QStringLiteral(AUTELIA_DIST_DIR "/autelia-render");
    if (!QFileInfo::exists(render))
        QSKIP("autelia-render is not built");
    const QString templ = QStringLiteral(AUTELIA_SOURCE_DIR "/etat_fr/Test.fr3");
    const QString json = QStringLiteral(AUTELIA_SOURCE_DIR "/tests/reports/fixtures/agence.json");
    // The program is run once with --pdf and once with --dump aimed at /dev/full. Each run must
    // exit with code 1 and name /dev/full on standard error.
    for (const QStringList &output :
         {QStringList{"--pdf", "/dev/full"}, QStringList{"--dump", "/dev/full"}}) {
        QProcess p;
        p.start(render, QStringList{templ, "--data", json} + output);
        // Each run may take up to 60 seconds.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(p.readAllStandardError().contains("/dev/full"), qPrintable(output.join(' ')));
    }
    QProcess toStdout;
    toStdout.setStandardOutputFile("/dev/full");
    // With "-", the dump goes to standard output, which is redirected to /dev/full. The run must
    // still exit with code 1.
    toStdout.start(render, {templ, "--data", json, "--dump", "-"});
    QVERIFY(toStdout.waitForFinished(60000));
    QCOMPARE(toStdout.exitCode(), 1);
}

QTEST_MAIN(HardeningTest)
#include "tst_hardening.moc"
