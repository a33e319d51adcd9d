/*
 * Thin wrapper over QFileDialog::getExistingDirectory, which returns an empty string on cancel.
 */
#include "folderchoice.h"

#include <QFileDialog>

namespace app {

QString chooseFolder(QWidget *parent, const QString &caption, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

} // namespace app
