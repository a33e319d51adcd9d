#include "language.h"

#include "core/paths.h"
#include "data/dataset.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTranslator>

namespace app {

LanguageFile readLanguageFile(const QString &programFolder)
{
    LanguageFile out;
    QString path = core::resolvePathCaseInsensitive(programFolder, QStringLiteral("LAN.DLL"));
    if (path.isEmpty()) {
        out.error = QStringLiteral("Le fichier de langue LAN.DLL est introuvable dans %1.")
                        .arg(QDir::toNativeSeparators(programFolder));
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        out.error = QStringLiteral("Le fichier de langue LAN.DLL ne peut pas être lu : %1")
                        .arg(f.errorString());
        return out;
    }
    QString line = QString::fromUtf8(f.readLine());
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

bool writeLanguageFile(const QString &programFolder, const QString &code, QString *error)
{
    QString path = core::resolvePathCaseInsensitive(programFolder, QStringLiteral("LAN.DLL"));
    if (path.isEmpty())
        path = QDir(programFolder).filePath(QStringLiteral("LAN.DLL"));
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
    QLocale::setDefault(locale);
    data::DataSet::setFilterLocale(locale);
    data::DataSet::setDisplayLocale(locale);
    if (!arabic && !french)
        return false;
    qApp->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // Qt looks a text up in the translator installed last first: the program's catalogue goes
    // in after Qt's own, so its wording of Qt's dialogs wins.
    auto *qtTexts = new QTranslator(qApp);
    if (qtTexts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qApp->installTranslator(qtTexts);
    else
        delete qtTexts;
    if (arabic) {
        auto *catalogue = new QTranslator(qApp);
        const QString file = core::resolvePathCaseInsensitive(programFolder, catalogueFileName());
        // A missing catalogue leaves the French texts in place.
        if (!file.isEmpty() && catalogue->load(file))
            qApp->installTranslator(catalogue);
        else
            delete catalogue;
    }
    return true;
}

} // namespace app
