#pragma once

#include "engine.h"

namespace reports {

// How a print selects its template's variant.
struct Variant
{
    enum Kind { None, ScriptOverride, HideElement, HidePage } kind = None;
    QString text; // script line or element name
    ElementKind expected = ElementKind::Memo;
    int page = 0; // 1-based printed page

    static Variant none() { return Variant(); }
    static Variant script(const QString &line)
    {
        Variant v;
        v.kind = ScriptOverride;
        v.text = line;
        return v;
    }
    static Variant hideElement(const QString &name, ElementKind expected)
    {
        Variant v;
        v.kind = HideElement;
        v.text = name;
        v.expected = expected;
        return v;
    }
    static Variant hidePage(int page)
    {
        Variant v;
        v.kind = HidePage;
        v.page = page;
        return v;
    }
};

// Applies the variant, then runs the (possibly replaced) script.
bool applyVariant(ReportTemplate &report, const Variant &variant, QString *error);

// Template folder of a language code: "FR" -> etat_fr, "AR" -> etat_Ar; empty for any other.
QString templateFolderName(const QString &languageCode);

// The template file for a language, found without regard to case. Sets *error (naming the
// file) when the language is unknown or the file is missing.
QString resolveTemplatePath(const QString &programFolder, const QString &languageCode,
                            const QString &templateName, QString *error);

// Load, select the variant and lay out in one go.
bool prepareTemplateFile(const QString &path, const Variant &variant,
                         const QList<const ReportDataSet *> &data, PreparedReport *out,
                         QString *error, const PrepareOptions &options = PrepareOptions());

} // namespace reports
