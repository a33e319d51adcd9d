#pragma once
// The folder chooser of the archiving and restoration windows. The dialog seam offers file
// choosers only; tests set the folder fields directly and never reach this.

#include <QString>

class QWidget;

namespace app {

QString chooseFolder(QWidget *parent, const QString &caption, const QString &start);

} // namespace app
