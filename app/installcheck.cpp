/*
 * Start-up helpers: the application icon, preparing the user's program folder, reporting start
 * failures, and a command-line check. The check prints one ok or FAILED line per item and turns
 * the count of failures into an exit code. prepareUserFolder creates the folder and writes a
 * default FR language file when LAN.DLL is missing. It fills Data with copies of the shipped .kvb
 * files only when no Data folder exists yet.
 */
#include "installcheck.h"

#include "language.h"

#include "data/base.h"
#include "data/datafolders.h"
#include "reports/reportjob.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTranslator>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this global helper.
static void initAppResources()
{
    Q_INIT_RESOURCE(app);
}

namespace app {

QIcon applicationIcon()
{
    initAppResources();
    QIcon icon(QStringLiteral(":/app/autelia.svg"));
    // A theme icon under that name is preferred; the bundled SVG is the fallback.
    return QIcon::fromTheme(QStringLiteral("com.kelvora.Autelia"), icon);
}

bool prepareUserFolder(const core::ProgramLayout &layout, QString *error)
{
    QDir user(layout.programFolder);
    // mkpath also succeeds when the folder already exists.
    if (!user.mkpath(QStringLiteral("."))) {
        *error = QCoreApplication::translate("app", "Le dossier %1 ne peut pas être créé.")
                     .arg(QDir::toNativeSeparators(layout.programFolder));
        return false;
    }
    // The lookup ignores case, so an existing "lan.dll" keeps the language file from being
    // rewritten.
    if (core::resolvePathCaseInsensitive(layout.programFolder, QStringLiteral("LAN.DLL"))
            .isEmpty() &&
        !writeLanguageFile(layout.programFolder, QStringLiteral("FR"), error))
        return false;
    // Any existing Data folder, even an empty one, ends the work here, so shipped files are copied
    // at most once.
    if (!core::resolvePathCaseInsensitive(layout.programFolder, QStringLiteral("Data")).isEmpty())
        return true;
    if (!user.mkpath(QStringLiteral("Data"))) {
        *error = QCoreApplication::translate("app", "Le dossier %1 ne peut pas être créé.")
                     .arg(QDir::toNativeSeparators(user.filePath(QStringLiteral("Data"))));
        return false;
    }
    // The demo data folder ships read-only; the user works on a copy of it.
    const QString shipped =
        core::resolvePathCaseInsensitive(layout.sharedFiles, QStringLiteral("Data"));
    // Without shipped data the new Data folder simply stays empty.
    if (shipped.isEmpty())
        return true;
    const QStringList files =
        QDir(shipped).entryList({QStringLiteral("*.kvb")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const QString target = user.filePath(QStringLiteral("Data/") + name);
        // The first failed copy stops the loop; earlier copies stay in place.
        if (!QFile::copy(QDir(shipped).filePath(name), target)) {
            *error = QCoreApplication::translate("app", "Copie de %1 impossible.").arg(name);
            return false;
        }
        // Owner write is set again because the copies keep the shipped files' read-only mode.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther);
    }
    return true;
}

void reportStartFailure(const QString &message)
{
    ui::Prompts::error(nullptr, message);
}

int checkInstallation(const core::ProgramLayout &layout)
{
    QTextStream out(stdout);
    int failures = 0;
    // Prints one status line and counts each failure.
    const auto line = [&](bool ok, const QString &what) {
        out << (ok ? "ok      " : "FAILED  ") << what << Qt::endl;
        failures += ok ? 0 : 1;
    };
    const QString folder = layout.programFolder;
    out << "Autelia " << QCoreApplication::applicationVersion() << Qt::endl;
    out << "program folder: " << QDir::toNativeSeparators(folder) << Qt::endl;
    out << "shipped files:  " << QDir::toNativeSeparators(layout.sharedFiles)
        << (layout.installed ? " (installed)" : "") << Qt::endl;

    const LanguageChoice language = settleLanguage(folder);
    if (!language.notice.isEmpty())
        out << language.notice << Qt::endl;
    line(applyLanguage(folder, language.code), QStringLiteral("language ") + language.code);

    const QString catalogue = core::findProgramFile(folder, catalogueFileName());
    QTranslator translator;
    line(!catalogue.isEmpty() && translator.load(catalogue),
         QStringLiteral("catalogue ") + QDir::toNativeSeparators(catalogue));
    // The contract template is checked for both languages.
    for (const char *code : {"FR", "AR"}) {
        QString error;
        const QString path = reports::resolveTemplatePath(folder, QString::fromLatin1(code),
                                                          QStringLiteral("Contrat.fr3"), &error);
        line(!path.isEmpty(), path.isEmpty() ? error : QDir::toNativeSeparators(path));
    }
    const data::DataFolders folders(folder);
    line(!folders.templatePath().isEmpty(),
         QStringLiteral("template ") + QDir::toNativeSeparators(folders.templatePath()));
    const QStringList files = folders.list();
    if (files.isEmpty()) {
        line(false, QStringLiteral("no data folder in ") + folders.dataDir());
    } else {
        data::Base base;
        QString error;
        // Only the first listed data file is opened, as a sample of the data.
        const bool opened = base.open(folders.pathOf(files.first()), {}, &error);
        line(opened, opened ? QStringLiteral("data file %1, schema version %2")
                                  .arg(QDir::toNativeSeparators(base.filePath()))
                                  .arg(base.schemaVersion())
                            : error);
    }
    // Exit code 0 only when every line passed, otherwise 1.
    return failures == 0 ? 0 : 1;
}

} // namespace app
