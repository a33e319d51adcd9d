/*
 * Writes a byte buffer to a path and turns Qt's file errors into one translated message naming the
 * file with a short French reason. New paths and regular files go through QSaveFile, which writes
 * to a temporary file and replaces the target only on commit, so an earlier failure leaves the old
 * contents whole. Directories are refused, and anything else, such as a device, is written in
 * place with QFile. Every failure returns false, and the message is stored only when error is
 * non-null.
 */
#include "savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace reports {

namespace {

// A short write counts as a failure. write returns the count written or -1, and neither equals
// bytes.size() unless every byte was taken.
template<typename File> bool writeAll(File &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size();
}

// The system's own texts come in its language: the kind of failure, in French.
QString problem(const QFileDevice &file)
{
    // Qt's error codes are grouped into three reasons a user can act on. Anything else falls to
    // the generic text.
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return QCoreApplication::translate("reports",
                                           "ouverture impossible (droits, dossier absent ?)");
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return QCoreApplication::translate("reports", "écriture interrompue (disque plein ?)");
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
        return QCoreApplication::translate("reports", "remplacement du fichier impossible");
    default:
        return QCoreApplication::translate("reports", "erreur d'écriture");
    }
}

} // namespace

bool saveBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    const QString native = QDir::toNativeSeparators(path);
    auto failed = [&](const QString &why) {
        if (error)
            *error = QCoreApplication::translate("reports", "Impossible d'écrire %1 : %2")
                         .arg(native, why);
        return false;
    };
    // A path that does not exist yet also takes this branch, so a new file appears only once it is
    // complete.
    if (!info.exists() || info.isFile()) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return failed(problem(file));
        if (!writeAll(file, bytes)) {
            // The reason is read before cancelWriting, so the message describes the failed write.
            const QString why = problem(file);
            file.cancelWriting();
            return failed(why);
        }
        if (!file.commit())
            return failed(problem(file));
        return true;
    }
    // A directory can be neither replaced nor written.
    if (info.isDir())
        return failed(QCoreApplication::translate("reports", "c'est un dossier"));
    // A target that is neither missing, a regular file nor a directory is written directly,
    // without the atomic replacement.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(problem(file));
    // flush pushes Qt's buffer to the system, so a full disk can show up here. file.error() is
    // checked again after close.
    const bool written = writeAll(file, bytes) && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        return failed(problem(file));
    return true;
}

} // namespace reports
