#pragma once
// The interface language: "FR" or "AR", the first line of LAN.DLL in the program folder, read
// once at start-up. "AR" turns the whole application right to left, with Algerian Arabic
// formats and the Arabic catalogue; any other code keeps the designed French texts.

#include <QString>

class QLocale;
class QTranslator;

namespace app {

struct LanguageFile
{
    bool ok = false;
    QString code;  // the first line as written
    QString error; // why it could not be read
};

LanguageFile readLanguageFile(const QString &programFolder);

struct LanguageChoice
{
    QString code;   // "FR" or "AR", always
    QString notice; // what was wrong with LAN.DLL and what was done; empty when nothing was
};
// The language to start in. A LAN.DLL that is missing, empty, unreadable, not a plain file or
// holds an unknown code gives French and is rewritten with "FR"; the notice says so once.
LanguageChoice settleLanguage(const QString &programFolder);
bool isLanguageCode(const QString &code);

// The language window asks for a restart; main() starts the program again once it has ended.
void requestRestart(bool on = true);
bool restartRequested();
// Replaces LAN.DLL with one line. Returns false with the system's message on failure.
bool writeLanguageFile(const QString &programFolder, const QString &code, QString *error);

// Installs translators, locale and layout direction for the code. Returns true when a
// localiser applies ("FR" or "AR").
bool applyLanguage(const QString &programFolder, const QString &code);

// A file size in the locale's digits with the program's own unit texts ("160,00 Kio", in Arabic
// "160,00 ك.ب"): Qt's data sizes keep a Latin unit in Arabic.
QString dataSizeText(const QLocale &locale, qint64 bytes);

// Catalogue file name in the program folder.
inline QString catalogueFileName()
{
    return QStringLiteral("Kelvora_menu.i18n");
}

} // namespace app
