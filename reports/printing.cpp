/*
 * Loads a template from the shared environment's folder and language, applies the variant, lays it
 * out over the data and shows it. Any failure in loading returns ok false with the error already
 * filled. With a preview handler set, the report is fully laid out first and handed over.
 * Otherwise a preview window shows pages while layout runs and is then run modally.
 */
#include "printing.h"

#include "previewwindow.h"

namespace reports {

namespace {

struct Environment
{
    QString programFolder = QStringLiteral(".");
    QString languageCode = QStringLiteral("FR");
    PreviewHandler preview;
};

Environment &environment()
{
    // One environment for the whole program, made on first use; "." and "FR" hold until
    // setEnvironment is called.
    static Environment env;
    return env;
}

} // namespace

void setEnvironment(const QString &programFolder, const QString &languageCode)
{
    environment().programFolder = programFolder;
    environment().languageCode = languageCode;
}

void setPreviewHandler(PreviewHandler handler)
{
    environment().preview = std::move(handler);
}

PrintResult printReport(const QString &templateName, const Variant &variant,
                        const QList<const ReportDataSet *> &data, QWidget *parent)
{
    PrintResult result;
    const Environment &env = environment();
    // An empty path means resolution failed, with result.error already set by the call.
    const QString path =
        resolveTemplatePath(env.programFolder, env.languageCode, templateName, &result.error);
    ReportTemplate report;
    if (path.isEmpty() || !loadTemplate(path, &report, &result.error) ||
        !applyVariant(report, variant, &result.error)) {
        result.ok = false;
        return result;
    }
    if (env.preview) {
        PreparedReport prepared;
        result.ok = prepareReport(report, data, &prepared, &result.error);
        if (result.ok)
            env.preview(prepared);
        return result;
    }
    // the preview shows the first sheet while the rest is laid out
    PreviewWindow window(PreparedReport(), parent);
    const bool laidOut = PreviewWindow::prepareWhileShowing(
        window,
        [&](PreparedReport *out, std::function<bool(int)> pageFinished, QString *error) {
            PrepareOptions options;
            options.pageFinished = std::move(pageFinished);
            return prepareReport(report, data, out, error, options);
        },
        &result.error);
    if (!laidOut) {
        // prepareWhileShowing leaves the error empty when the user closed the window first.
        result.ok = result.error.isEmpty(); // closed before the end: not a failure
        window.hide();
        return result;
    }
    // The modal loop runs only if the window is still shown once layout has ended.
    if (window.isVisible())
        window.exec();
    return result;
}

} // namespace reports
