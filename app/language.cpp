/*
 * Settles and applies the interface language and formats file sizes for display. readLanguageFile
 * takes the first line of LAN.DLL. settleLanguage accepts it only as "FR" or "AR"; otherwise it
 * falls back to French and rewrites the file through writeLanguageFile. applyLanguage then sets
 * the default locale, the data set locales, the layout direction and the translators. A
 * process-wide restart flag lets the language window ask main() to start the program again after
 * the event loop has ended.
 */
#include "language.h"

#include "core/paths.h"
#include "data/dataset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTranslator>

namespace app {

// Each failure returns ok false with a French message and an empty code, so callers can tell a bad
// file from a bad code.
LanguageFile readLanguageFile(const QString &programFolder)
{
    LanguageFile out;
    QString path = core::resolvePathCaseInsensitive(programFolder, QStringLiteral("LAN.DLL"));
    if (path.isEmpty()) {
        out.error = QStringLiteral("Le fichier de langue LAN.DLL est introuvable dans %1.")
                        .arg(QDir::toNativeSeparators(programFolder));
        return out;
    }
    // Only a plain file is read: opening a pipe or a device named LAN.DLL would wait forever.
    if (!QFileInfo(path).isFile()) {
        out.error = QStringLiteral("Le fichier de langue LAN.DLL n'est pas un fichier ordinaire.");
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        out.error = QStringLiteral("Le fichier de langue LAN.DLL ne peut pas être lu : %1")
                        .arg(f.errorString());
        return out;
    }
    // The read is bounded, so a large file is never loaded whole. Trailing CR and LF are chopped,
    // so "AR\r\n" gives "AR", and a leading UTF-8 byte order mark is dropped before the emptiness
    // test.
    QString line = QString::fromUtf8(f.readLine(256));
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    if (line.isEmpty()) {
        out.error = QStringLiteral("Le fichier de langue LAN.DLL est vide.");
        return out;
    }
    out.ok = true;
    out.code = line;
    return out;
}

LanguageChoice settleLanguage(const QString &programFolder)
{
    const LanguageFile file = readLanguageFile(programFolder);
    // The comparison is case-sensitive after trimming: " AR " is accepted, but "ar" falls back to
    // French.
    const QString code = file.code.trimmed();
    if (file.ok && isLanguageCode(code))
        return {code, QString()};
    // Whatever is wrong with the file, the agency must still be able to start the program:
    // French, a word about it, and a sound file for the next start.
    LanguageChoice choice{QStringLiteral("FR"), QString()};
    // Only the first 40 characters of an unknown code go into the notice, so a long first line
    // cannot flood the message box.
    const QString why = file.ok ? QCoreApplication::translate(
                                      "app", "Le fichier de langue LAN.DLL contient « %1 », qui "
                                             "n'est pas une langue connue (FR ou AR).")
                                      .arg(file.code.left(40))
                                : file.error;
    QString error;
    // The notice is never empty on the fallback path; whether or not the rewrite worked, the code
    // stays "FR".
    if (writeLanguageFile(programFolder, choice.code, &error))
        choice.notice = QCoreApplication::translate(
                            "app", "%1\nLe programme démarre en français ; le fichier a été "
                                   "réécrit avec FR.")
                            .arg(why);
    else
        choice.notice = QCoreApplication::translate(
                            "app", "%1\nLe programme démarre en français ; le fichier n'a pas "
                                   "pu être réécrit : %2")
                            .arg(why, error);
    return choice;
}

bool isLanguageCode(const QString &code)
{
    return code == QLatin1String("FR") || code == QLatin1String("AR");
}

namespace {
// A function-local static holds the flag for the whole process; it is set from the language window
// and read by main() after run() returns.
bool &restartFlag()
{
    static bool flag = false;
    return flag;
}
} // namespace

void requestRestart(bool on)
{
    restartFlag() = on;
}

bool restartRequested()
{
    return restartFlag();
}

bool writeLanguageFile(const QString &programFolder, const QString &code, QString *error)
{
    // An existing file is reused whatever the case of its name, so "lan.dll" is replaced instead
    // of a second file being created beside it.
    QString path = core::resolvePathCaseInsensitive(programFolder, QStringLiteral("LAN.DLL"));
    if (path.isEmpty())
        path = QDir(programFolder).filePath(QStringLiteral("LAN.DLL"));
    // QSaveFile writes to a temporary file and only replaces LAN.DLL on commit, so a failed write
    // leaves the old file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text) || f.write(code.toUtf8() + "\n") < 0 ||
        !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool applyLanguage(const QString &programFolder, const QString &code)
{
    const bool arabic = code == QLatin1String("AR");
    const bool french = code == QLatin1String("FR");
    const QLocale locale = arabic ? QLocale(QLocale::Arabic, QLocale::Algeria)
                                  : QLocale(QLocale::French, QLocale::France);
    // The locale is set before the code is checked: an unknown code still gets French formats but
    // no translators and no direction change.
    QLocale::setDefault(locale);
    data::DataSet::setFilterLocale(locale);
    data::DataSet::setDisplayLocale(locale);
    if (!arabic && !french)
        return false;
    qApp->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // Qt looks a text up in the translator installed last first: the program's catalogue goes
    // in after Qt's own, so its wording of Qt's dialogs wins.
    auto *qtTexts = new QTranslator(qApp);
    // If Qt's own translations are not found for the locale, the translator is deleted and Qt's
    // built-in texts stay.
    if (qtTexts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qApp->installTranslator(qtTexts);
    else
        delete qtTexts;
    // French needs no program catalogue because the texts in the code are already French.
    if (arabic) {
        auto *catalogue = new QTranslator(qApp);
        const QString file = core::findProgramFile(programFolder, catalogueFileName());
        // A missing catalogue leaves the French texts in place.
        if (!file.isEmpty() && catalogue->load(file))
            qApp->installTranslator(catalogue);
        else
            delete catalogue;
    }
    return true;
}

QString dataSizeText(const QLocale &locale, qint64 bytes)
{
    static const char *const units[] = {
        QT_TRANSLATE_NOOP("app", "%1 o"),
        QT_TRANSLATE_NOOP("app", "%1 Kio"),
        QT_TRANSLATE_NOOP("app", "%1 Mio"),
        QT_TRANSLATE_NOOP("app", "%1 Gio"),
    };
    int unit = 0;
    double value = double(bytes);
    // Division stops at Gio: 163840 bytes divides once to 160 and prints "160,00 Kio" in the
    // French locale, 500 bytes prints "500 o", and 5 TiB stays as 5120 Gio.
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QCoreApplication::translate("app", units[unit])
        .arg(locale.toString(value, 'f', unit == 0 ? 0 : 2));
}

} // namespace app
