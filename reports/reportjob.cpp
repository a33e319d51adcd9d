/*
 * Turns a template name and a language code into a laid-out report. resolveTemplatePath maps the
 * code to its folder and finds the file. prepareTemplateFile then loads the file, applyVariant
 * adjusts the template in memory, and prepareReport lays it out with the data. Each step signals
 * failure by returning false or an empty path and filling *error, and the chain stops at the first
 * failure. The variant is applied before the template's script runs, so the script has the last
 * word on visibility.
 */
#include "reportjob.h"

#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace reports {

// The hide variants change the template in memory, and an error return may come after part of the
// work is done. In prepareTemplateFile the template is a local object, so it is dropped on
// failure. Every successful path ends in runScript, so the script or its replacement runs even for
// Variant::None.
bool applyVariant(ReportTemplate &report, const Variant &variant, QString *error)
{
    // Native separators are used only for the messages below.
    const QString file = QDir::toNativeSeparators(report.filePath);
    switch (variant.kind) {
    case Variant::None:
        break;
    case Variant::ScriptOverride:
        // The whole script becomes one entry, so the template's own blocks no longer run. The
        // override text must itself be a begin ... end block, or runScript rejects it.
        report.script = QStringList{variant.text};
        break;
    case Variant::HideElement: {
        // The lookup covers every page and band and ignores case.
        Element *e = report.findElement(variant.text);
        if (!e) {
            *error =
                QCoreApplication::translate("reports", "Modèle %1 : aucun élément nommé « %2 »")
                    .arg(file, variant.text);
            return false;
        }
        // The caller states which kind it means to hide. An element of another kind under that
        // name is refused, not hidden.
        if (e->kind != variant.expected) {
            *error = QCoreApplication::translate(
                         "reports", "Modèle %1 : l'élément « %2 » est de type %3, %4 attendu")
                         .arg(file, e->name, elementKindName(e->kind),
                              elementKindName(variant.expected));
            return false;
        }
        e->visible = false;
        break;
    }
    case Variant::HidePage:
        // variant.page is 1-based. With two pages, 1 and 2 pass and 0 or 3 fail. The default page
        // of 0 is therefore always refused.
        if (variant.page < 1 || variant.page > int(report.pages.size())) {
            *error = QCoreApplication::translate(
                         "reports", "Modèle %1 : pas de page %2 à masquer (le modèle en a %3)")
                         .arg(file)
                         .arg(variant.page)
                         .arg(report.pages.size());
            return false;
        }
        // Converts to the 0-based index, so page 2 is pages[1].
        report.pages[variant.page - 1].visible = false;
        break;
    }
    // The script runs after the variant, so a statement such as Name.visible:=true can undo a hide
    // made above.
    return runScript(report, error);
}

// The match is exact and case-sensitive, so "fr" yields an empty name, which resolveTemplatePath
// reports as an unknown language.
QString templateFolderName(const QString &languageCode)
{
    if (languageCode == QLatin1String("FR"))
        return QStringLiteral("etat_fr");
    if (languageCode == QLatin1String("AR"))
        return QStringLiteral("etat_Ar");
    return QString();
}

QString resolveTemplatePath(const QString &programFolder, const QString &languageCode,
                            const QString &templateName, QString *error)
{
    const QString folder = templateFolderName(languageCode);
    if (folder.isEmpty()) {
        *error = QCoreApplication::translate("reports",
                                             "Langue d'impression inconnue « %1 » : le modèle %2 "
                                             "n'est cherché que dans etat_fr (FR) ou etat_Ar (AR).")
                     .arg(languageCode, templateName);
        return QString();
    }
    // The relative path looks like "etat_Ar/" followed by the template name.
    const QString relative = folder + QLatin1Char('/') + templateName;
    const QString path = core::findProgramFile(programFolder, relative);
    // Both an empty result and a match that is not a regular file count as missing. The message
    // shows the path expected under programFolder.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        *error = QCoreApplication::translate("reports", "Modèle introuvable : %1")
                     .arg(QDir::toNativeSeparators(QDir(programFolder).filePath(relative)));
        return QString();
    }
    return path;
}

bool prepareTemplateFile(const QString &path, const Variant &variant,
                         const QList<const ReportDataSet *> &data, PreparedReport *out,
                         QString *error, const PrepareOptions &options)
{
    ReportTemplate report;
    // applyVariant runs only after a successful load. Each call sets *error itself on failure.
    if (!loadTemplate(path, &report, error) || !applyVariant(report, variant, error))
        return false;
    return prepareReport(report, data, out, error, options);
}

} // namespace reports
