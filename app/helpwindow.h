#pragma once
// The user guide (F1, "Aide") and the About box. The guide is an HTML file shipped beside the
// program (help/guide_fr.html, help/guide_ar.html), shown in the interface language.

#include <QDialog>

class QTextBrowser;

namespace data {
class Base;
}

namespace app {

// Path of the guide for a language code; empty when the program was shipped without it.
QString guidePath(const QString &programFolder, const QString &languageCode);

class HelpWindow : public QDialog
{
    Q_OBJECT
public:
    HelpWindow(const QString &programFolder, const QString &languageCode,
               QWidget *parent = nullptr);
    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};

class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    AboutWindow(const QString &programFolder, const data::Base *base, QWidget *parent = nullptr);
};

} // namespace app
