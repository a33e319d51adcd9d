#pragma once
// Data folders: one data file per folder, named after it with the extension .kvb, in the Data
// folder of the program folder. New ones are copies of the empty template location.NEW.

#include <QString>
#include <QStringList>

namespace data {

class DataFolders
{
public:
    explicit DataFolders(const QString &programFolder);

    QString programFolder() const { return m_programFolder; }
    // The Data folder as it exists on disk, whatever its case; the expected path when absent.
    QString dataDir() const;
    QString templatePath() const; // location.NEW, whatever its case; empty when absent

    // File names (with extension) of the data files, sorted by name.
    QStringList list() const;
    QString pathOf(const QString &fileName) const;

    // A name typed by the user is a file name, never a path. Returns an empty string when the
    // name is acceptable, otherwise the message to show.
    static QString checkName(const QString &name);

    enum class Outcome { Done, Exists, Failed };
    // Copies the empty template to Data/<name>.kvb. Nothing is overwritten.
    Outcome create(const QString &name, QString *error = nullptr) const;
    // Copies an existing data file to Data/<name>.kvb. Nothing is overwritten.
    // `dropForeign`: triggers, views and other objects the program does not define are left out
    // of the copy (the user agreed); otherwise such a source is refused.
    Outcome duplicate(const QString &sourceFileName, const QString &name, QString *error = nullptr,
                      bool dropForeign = false) const;

    // Copies a data file from elsewhere to Data/<name>.kvb. A file that is not a data file is
    // refused. Nothing is overwritten.
    Outcome import(const QString &sourcePath, const QString &name, QString *error = nullptr,
                   bool dropForeign = false) const;

    // Renames Data/<fromFileName> to Data/<newName>.kvb once its journal, if any, is rolled back.
    Outcome rename(const QString &fromFileName, const QString &newName,
                   QString *error = nullptr) const;

private:
    Outcome copyInto(const QString &source, const QString &name, QString *error,
                     bool throughSqlite = true, bool dropForeign = false) const;
    QString m_programFolder;
};

} // namespace data
