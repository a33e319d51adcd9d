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
    const QString path =
        resolveTemplatePath(env.programFolder, env.languageCode, templateName, &result.error);
    PreparedReport prepared;
    if (path.isEmpty() || !prepareTemplateFile(path, variant, data, &prepared, &result.error)) {
        result.ok = false;
        return result;
    }
    if (env.preview) {
        env.preview(prepared);
        return result;
    }
    PreviewWindow window(std::move(prepared), parent);
    window.exec();
    return result;
}

} // namespace reports
