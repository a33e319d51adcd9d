// The Arabic catalogue is complete: every text the code hands to the translator has a finished,
// non-empty translation, and none the code still uses is marked obsolete. The code's texts are
// found by refreshing a copy of the catalogue with i18n/update.sh. And no French sentence of
// the code reaches a user without the translator: those it cannot see are found in the sources
// and must be listed, with the reason, in tests/i18n/untranslated.txt.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One <message> of a .ts catalogue, carrying the name of the <context> it sits in.
struct Message
{
    QString context;
    QString source;
    QString type; // of <translation>: "", "unfinished", "vanished" or "obsolete"
    // Starts true, so a message with no <translation> element counts as empty.
    bool empty = true;
};

// Streams the catalogue, remembering the current context name and filling one Message, which is
// appended when its </message> end tag is read. On malformed XML the reader stops, the error goes
// to `error` when one is given, and the messages read so far are returned.
QList<Message> readCatalogue(const QByteArray &xml, QString *error)
{
    QList<Message> out;
    QXmlStreamReader r(xml);
    QString context;
    Message m;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) {
            if (r.isEndElement() && r.name() == QLatin1String("message"))
                out << m;
            continue;
        }
        const QStringView name = r.name();
        if (name == QLatin1String("name")) {
            // The context name applies to every message that follows until the next <name>.
            context = r.readElementText();
        } else if (name == QLatin1String("message")) {
            // Reset at each message so no field is carried over from the previous one.
            m = Message{context, QString(), QString(), true};
        } else if (name == QLatin1String("source")) {
            m.source = r.readElementText();
        } else if (name == QLatin1String("translation")) {
            m.type = r.attributes().value(QLatin1String("type")).toString();
            // A plural translation is complete only with every one of its forms.
            QString text;
            bool hasForms = false;
            bool formEmpty = false;
            // Reads up to </translation> itself, so the outer loop never sees the translation's
            // children.
            while (!r.atEnd()) {
                r.readNext();
                if (r.isEndElement() && r.name() == QLatin1String("translation"))
                    break;
                if (r.isCharacters()) {
                    text += r.text();
                } else if (r.isStartElement() && r.name() == QLatin1String("numerusform")) {
                    hasForms = true;
                    // One empty form is enough: with two forms, the second blank, formEmpty ends
                    // true and the message is empty.
                    formEmpty = formEmpty || r.readElementText().trimmed().isEmpty();
                } else if (r.isStartElement()) {
                    // Other nested elements are skipped whole, so their text is not counted as
                    // translation.
                    r.skipCurrentElement();
                }
            }
            // With forms present, loose text between them is ignored; without forms, only
            // whitespace counts as empty.
            m.empty = hasForms ? formEmpty : text.trimmed().isEmpty();
        }
    }
    if (r.hasError() && error)
        *error = r.errorString();
    return out;
}

bool isLive(const QString &type)
{
    // Both the default type and "unfinished" are live; only vanished and obsolete messages are
    // not.
    return type != QLatin1String("vanished") && type != QLatin1String("obsolete");
}

// `committed` is the catalogue as stored, `refreshed` the same after the code's texts were
// merged into it. Returns one line per fault.
QStringList checkCatalogue(const QByteArray &committed, const QByteArray &refreshed)
{
    QString error;
    // Keyed by context and source together, so the same source in two contexts is two entries.
    QHash<QPair<QString, QString>, QString> storedType;
    for (const Message &m : readCatalogue(committed, &error))
        storedType.insert({m.context, m.source}, m.type);
    QStringList problems;
    if (!error.isEmpty())
        problems << QStringLiteral("unreadable catalogue: ") + error;
    for (const Message &m : readCatalogue(refreshed, &error)) {
        // Messages the refreshed copy marks vanished or obsolete are no longer required.
        if (!isLive(m.type))
            continue;
        const QString where = m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"');
        const auto stored = storedType.constFind({m.context, m.source});
        // Checks run in this order and stop at the first hit, so each message gives at most one
        // line; a message both missing and unfinished is reported only as missing.
        if (stored == storedType.constEnd())
            problems << QStringLiteral("missing ") + where;
        else if (!isLive(*stored))
            problems << QStringLiteral("marked obsolete but used ") + where;
        else if (m.type == QLatin1String("unfinished"))
            problems << QStringLiteral("unfinished ") + where;
        else if (m.empty)
            problems << QStringLiteral("empty ") + where;
    }
    return problems;
}

QByteArray ts(const QByteArray &messages)
{
    // Wraps the given messages in one context named W inside a minimal catalogue.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><TS version=\"2.1\" language=\"ar_DZ\">"
           "<context><name>W</name>" +
           messages + "</context></TS>";
}

// French sentences written as QStringLiteral: texts no translator sees. A sentence has three
// words or more, one of them a French word that only sentences use; SQL is not one.
QStringList bypassingTexts(const QString &source)
{
    // Matches QStringLiteral( followed by one or more adjacent quoted pieces, as C++ joins them,
    // allowing escaped quotes inside each piece.
    static const QRegularExpression literal(
        QStringLiteral("QStringLiteral\\(\\s*((?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+)\\)"));
    // Captures each piece's contents; escape sequences are kept as written.
    static const QRegularExpression piece(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    // A listed word must start the text or follow whitespace or an apostrophe, and be followed by
    // whitespace, punctuation or the end, so a word merely containing one (such as "pourcentage")
    // does not match.
    static const QRegularExpression french(
        QStringLiteral(
            "(?:^|[\\s'])(le|la|les|de|du|des|est|ne|pas|une|un|à|au|aux|pour|dans|"
            "sur|avec|impossible|introuvable|voulez|veuillez|aucun|aucune)(?=[\\s,.:;!?]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    // Only upper-case keywords count, as whole words.
    static const QRegularExpression sql(QStringLiteral(
        "\\b(SELECT|INSERT|UPDATE|DELETE|CREATE|PRAGMA|WHERE|FROM|VACUUM|ALTER)\\b"));
    QStringList out;
    for (auto it = literal.globalMatch(source); it.hasNext();) {
        QString text;
        for (auto p = piece.globalMatch(it.next().captured(1)); p.hasNext();)
            text += p.next().captured(1);
        // Needs at least three space-separated words, a French marker word and no SQL keyword;
        // "etat_Ar" is one word, so it is never reported.
        if (text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3 &&
            french.match(text).hasMatch() && !sql.match(text).hasMatch())
            out << text;
    }
    return out;
}

} // namespace

class CatalogueTest : public QObject
{
    Q_OBJECT
private slots:
    void checker_data();
    void checker();
    void arabicCatalogueIsComplete();
    void bypassFinder_data();
    void bypassFinder();
    void noShownTextBypassesTheTranslator();
};

void CatalogueTest::checker_data()
{
    QTest::addColumn<QByteArray>("committed");
    QTest::addColumn<QByteArray>("refreshed");
    // Empty means the pair must give no problem at all.
    QTest::addColumn<QString>("problem"); // start of the only problem, or empty

    const QByteArray done = "<message><source>Oui</source><translation>نعم</translation></message>";
    QTest::newRow("finished") << ts(done) << ts(done) << QString();
    QTest::newRow("unfinished")
        << ts("<message><source>Oui</source><translation type=\"unfinished\">نعم</translation>"
              "</message>")
        << ts("<message><source>Oui</source><translation type=\"unfinished\">نعم</translation>"
              "</message>")
        << "unfinished";
    QTest::newRow("empty") << ts("<message><source>Oui</source><translation> </translation>"
                                 "</message>")
                           << ts("<message><source>Oui</source><translation> </translation>"
                                 "</message>")
                           << "empty";
    // The refreshed copy has a message the stored one lacks; its unfinished type is not reported,
    // since "missing" comes first.
    QTest::newRow("new in the code")
        << ts(done)
        << ts(done + "<message><source>Non</source><translation type=\"unfinished\"/></message>")
        << "missing";
    // Stored as vanished but live again after the refresh.
    QTest::newRow("obsolete but used")
        << ts("<message><source>Oui</source><translation type=\"vanished\">نعم</translation>"
              "</message>")
        << ts(done) << "marked obsolete but used";
    // Obsolete in the refreshed copy too, so it is skipped and gives no problem.
    QTest::newRow("obsolete and gone")
        << ts(done + "<message><source>Non</source><translation type=\"obsolete\">لا</translation>"
                     "</message>")
        << ts(done + "<message><source>Non</source><translation type=\"obsolete\">لا</translation>"
                     "</message>")
        << QString();
    // One of two plural forms is empty, which makes the whole message empty.
    QTest::newRow("a plural form missing")
        << ts("<message numerus=\"yes\"><source>%n jours</source><translation>"
              "<numerusform>يوم</numerusform><numerusform></numerusform></translation></message>")
        << ts("<message numerus=\"yes\"><source>%n jours</source><translation>"
              "<numerusform>يوم</numerusform><numerusform></numerusform></translation></message>")
        << "empty";
    QTest::newRow("plural forms all there")
        << ts("<message numerus=\"yes\"><source>%n jours</source><translation>"
              "<numerusform>يوم</numerusform><numerusform>أيام</numerusform></translation>"
              "</message>")
        << ts("<message numerus=\"yes\"><source>%n jours</source><translation>"
              "<numerusform>يوم</numerusform><numerusform>أيام</numerusform></translation>"
              "</message>")
        << QString();
}

void CatalogueTest::checker()
{
    QFETCH(QByteArray, committed);
    QFETCH(QByteArray, refreshed);
    QFETCH(QString, problem);
    const QStringList problems = checkCatalogue(committed, refreshed);
    if (problem.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    } else {
        // Exactly one problem, and it must begin with the expected text.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().startsWith(problem), qPrintable(problems.first()));
    }
}

void CatalogueTest::arabicCatalogueIsComplete()
{
    const QString source = QStringLiteral(AUTELIA_SOURCE_DIR);
    QFile stored(source + QStringLiteral("/i18n/autelia_ar.ts"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray committed = stored.readAll();

    // The update script runs on a temporary copy, so the stored catalogue is never changed by the
    // test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("autelia_ar.ts"));
    QVERIFY(QFile::copy(stored.fileName(), copy));
    QProcess update;
    update.setProcessChannelMode(QProcess::MergedChannels);
    update.start(QStringLiteral("bash"), {source + QStringLiteral("/i18n/update.sh"), copy});
    // Allows the script up to two minutes.
    QVERIFY(update.waitForFinished(120000));
    // Channels are merged so the script's whole output becomes the failure message.
    QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0,
             update.readAll().constData());
    QFile refreshed(copy);
    QVERIFY(refreshed.open(QIODevice::ReadOnly));

    // The stored file is compared with its refreshed copy: what the code uses must already be in
    // the stored catalogue and translated there.
    const QStringList problems = checkCatalogue(committed, refreshed.readAll());
    QVERIFY2(
        problems.isEmpty(),
        qPrintable(QStringLiteral("i18n/autelia_ar.ts (run i18n/update.sh, then translate):\n") +
                   problems.join(QLatin1Char('\n'))));
}

void CatalogueTest::bypassFinder_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("through the translator")
        << "error = tr(\"Le nom du dossier ne peut pas être vide.\");" << QStringList();
    // Two adjacent pieces with a line break between them come out as one joined sentence.
    QTest::newRow("around it")
        << "return QStringLiteral(\"Le nom du dossier ne doit pas \"\n  \"finir par un point.\");"
        << QStringList{"Le nom du dossier ne doit pas finir par un point."};
    QTest::newRow("SQL") << "q.prepare(QStringLiteral(\"SELECT nom FROM client WHERE a = :a\"));"
                         << QStringList();
    QTest::newRow("a name, not a sentence") << "QStringLiteral(\"etat_Ar\")" << QStringList();
}

void CatalogueTest::bypassFinder()
{
    QFETCH(QString, source);
    QFETCH(QStringList, found);
    QCOMPARE(bypassingTexts(source), found);
}

// Every library folder, as i18n/update.sh reads them: French sentences outside the translator
// are listed in tests/i18n/untranslated.txt ("file" for all of a file's, "file: text" for one).
void CatalogueTest::noShownTextBypassesTheTranslator()
{
    const QString top = QStringLiteral(AUTELIA_SOURCE_DIR);
    QFile list(top + QStringLiteral("/tests/i18n/untranslated.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> allowed;
    // Lines are trimmed; blank lines and lines starting with # are skipped.
    for (const QString &line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            allowed << line.trimmed();
    }
    // Folders that are not libraries: these names, any starting with "build", and any without a
    // CMakeLists.txt.
    static const QStringList notLibraries = {"tests", "bench", "tools", "cmake", "i18n", "scripts"};
    QStringList problems;
    int files = 0;
    for (const QString &folder : QDir(top).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (notLibraries.contains(folder) || folder.startsWith(QLatin1String("build")) ||
            !QFile::exists(top + QLatin1Char('/') + folder + QStringLiteral("/CMakeLists.txt")))
            continue;
        QDirIterator it(top + QLatin1Char('/') + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QDir(top).relativeFilePath(path);
            // A file is skipped if it lies under a tools folder or its relative path is listed
            // whole.
            if (name.contains(QLatin1String("/tools/")) || allowed.contains(name))
                continue;
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++files;
            // A single text is allowed when the list holds it as "path: text".
            for (const QString &text : bypassingTexts(QString::fromUtf8(f.readAll())))
                if (!allowed.contains(name + QStringLiteral(": ") + text))
                    problems << name + QStringLiteral(": ") + text;
        }
    }
    // A wrong source root would otherwise scan nothing and pass.
    QVERIFY(files > 50);
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("French texts no translator sees (use tr() or "
                                       "QCoreApplication::translate, or list them with the "
                                       "reason in tests/i18n/untranslated.txt):\n") +
                        problems.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
