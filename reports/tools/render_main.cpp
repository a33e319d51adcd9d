// autelia-render: lays a template out over data read from JSON, writes a PDF and a text dump.
#include "documentfunctions.h"
#include "render.h"
#include "reportjob.h"
#include "savefile.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>

using namespace reports;

// JSON data for one document: a few megabytes even with pictures inlined.
constexpr qint64 kMaxDataBytes = 256 * 1024 * 1024;

// Writes the message and a newline to standard error and returns 1, so each error path can end
// main with `return fail(...)` and exit with status 1.
static int fail(const QString &message)
{
    QTextStream(stderr) << message << "\n";
    return 1;
}

int main(int argc, char **argv)
{
    // a command-line tool: no display needed
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is set first because Qt chooses its platform plugin when
    // QGuiApplication is constructed. Setting it afterwards would have no effect.
    QGuiApplication app(argc, argv);
    registerDocumentFunctions();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders an Autelia report template."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("template"),
                                 QStringLiteral("template file (.fr3)"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("data sets (JSON)"),
                                  QStringLiteral("file"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("PDF to write"),
                                 QStringLiteral("file"));
    const QCommandLineOption dump(QStringLiteral("dump"),
                                  QStringLiteral("text dump to write ('-' for standard output)"),
                                  QStringLiteral("file"));
    const QCommandLineOption script(QStringLiteral("script"),
                                    QStringLiteral("script line replacing the template's script"),
                                    QStringLiteral("line"));
    const QCommandLineOption hideElement(
        QStringLiteral("hide-element"),
        QStringLiteral("element to hide, with its kind: name:memo|rich|picture|line|shape"),
        QStringLiteral("name:kind"));
    const QCommandLineOption hidePage(QStringLiteral("hide-page"),
                                      QStringLiteral("printed page to hide (1-based)"),
                                      QStringLiteral("n"));
    const QCommandLineOption date(QStringLiteral("date"),
                                  QStringLiteral("printing date for [Date] (yyyy-mm-dd)"),
                                  QStringLiteral("date"));
    parser.addOptions({data, pdf, dump, script, hideElement, hidePage, date});
    // process() handles --help itself and exits on an unknown option or a missing option value, so
    // the code below only sees well-formed options.
    parser.process(app);
    // Exactly one positional argument, the template, is accepted. showHelp(1) prints the usage and
    // exits with status 1.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);

    // At most one variant is built. --script wins over --hide-element, which wins over
    // --hide-page, and the options that lose are ignored. With none of them set, the default
    // Variant is passed.
    Variant variant;
    if (parser.isSet(script)) {
        variant = Variant::script(parser.value(script));
    } else if (parser.isSet(hideElement)) {
        // Splitting on ':' means "Total:rich" gives two parts, while "a:b:rich" gives three and
        // fails the size check below. A name that contains ':' cannot be given.
        const QStringList parts = parser.value(hideElement).split(QLatin1Char(':'));
        ElementKind kind = ElementKind::Memo;
        bool known = false;
        // Only the user's text is lowercased before the comparison. "Total:RICH" therefore matches
        // whichever kind elementKindName returns as "rich", and kind is left as Memo only when
        // nothing matches, in which case the tool fails.
        for (ElementKind k : {ElementKind::Memo, ElementKind::RichText, ElementKind::Picture,
                              ElementKind::Line, ElementKind::Shape}) {
            if (parts.size() == 2 && elementKindName(k) == parts.at(1).toLower()) {
                kind = k;
                known = true;
            }
        }
        if (!known)
            return fail(QStringLiteral(
                "--hide-element attend nom:type (memo, rich, picture, line, shape)"));
        variant = Variant::hideElement(parts.at(0), kind);
    } else if (parser.isSet(hidePage)) {
        // toInt() returns 0 for text that is not a number, so a value such as "x" reaches
        // Variant::hidePage as 0.
        variant = Variant::hidePage(parser.value(hidePage).toInt());
    }

    PrepareOptions options;
    if (parser.isSet(date)) {
        // Qt::ISODate only takes real calendar days. "2026-02-30" gives an invalid QDate and the
        // tool fails before any data is read.
        options.printDate = QDate::fromString(parser.value(date), Qt::ISODate);
        if (!options.printDate.isValid())
            return fail(QStringLiteral("Date invalide : %1").arg(parser.value(date)));
    }

    // owned takes over the pointers that fromJson returns, and sets passes the same objects on
    // without ownership. Because owned is declared before report, it is destroyed after report.
    std::vector<std::unique_ptr<MemoryDataSet>> owned;
    QList<const ReportDataSet *> sets;
    if (parser.isSet(data)) {
        const QString path = parser.value(data);
        const QFileInfo info(path);
        // isFile() turns away missing paths and directories before any attempt to open them.
        if (!info.isFile())
            return fail(QStringLiteral("Données %1 : fichier introuvable ou qui n'est pas un "
                                       "fichier ordinaire")
                            .arg(path));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("Données illisibles : %1").arg(path));
        // At most one byte past the limit is read, so an oversized file is caught without reading
        // all of it. A file of exactly 256 MiB passes, and one byte more fails.
        const QByteArray json = file.read(kMaxDataBytes + 1);
        if (json.size() > kMaxDataBytes)
            return fail(QStringLiteral("Données %1 trop volumineuses (au plus %2 octets)")
                            .arg(path)
                            .arg(kMaxDataBytes));
        QString error;
        const auto list = MemoryDataSet::fromJson(json, info.absolutePath(), &error, path);
        // Failure is shown by a non-empty error, not by the returned list. Any message that
        // fromJson sets stops the tool, even if it also returned data sets.
        if (!error.isEmpty())
            return fail(error);
        for (MemoryDataSet *ds : list) {
            owned.emplace_back(ds);
            sets << ds;
        }
    }

    PreparedReport report;
    QString error;
    if (!prepareTemplateFile(parser.positionalArguments().first(), variant, sets, &report, &error,
                             options))
        return fail(error);
    // The PDF is written before the dump, so a PDF failure means no dump is written either.
    if (parser.isSet(pdf) && !writePdf(report, parser.value(pdf), &error))
        return fail(error);
    if (parser.isSet(dump)) {
        const QByteArray text = dumpPreparedReport(report).toUtf8();
        if (parser.value(dump) == QLatin1String("-")) {
            QFile out;
            // Opening a QFile on stdout lets short writes and flush failures be detected, for
            // example when the output pipe is closed. Each of these counts as a failure.
            if (!out.open(stdout, QIODevice::WriteOnly) || out.write(text) != text.size() ||
                !out.flush())
                return fail(QStringLiteral("Impossible d'écrire le texte sur la sortie standard"));
        } else if (!saveBytes(parser.value(dump), text, &error)) {
            return fail(error);
        }
    }
    // The tool returns 0 only when preparation and every requested output succeeded. With neither
    // --pdf nor --dump given, only the template preparation runs.
    return 0;
}
