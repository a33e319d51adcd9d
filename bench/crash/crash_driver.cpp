// Runs one archiving (archive, then compaction) or one restoration, as the windows do after
// closing the connection, so that run.sh can kill it at any point.
//   crash_driver archive <data file> <chosen folder>
//   crash_driver restore <data file> <archive>

#include "data/archive.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: crash_driver archive|restore <data file> <folder|archive>\n";
        return 2;
    }
    QString error;
    bool ok = false;
    if (args.at(1) == QLatin1String("archive")) {
        ok = data::archiveDataFile(args.at(2), args.at(3), QDate::currentDate(), {}, &error) &&
             data::compactDataFile(args.at(2), &error);
    } else if (args.at(1) == QLatin1String("restore")) {
        const data::RestoreResult r = data::restoreDataFile(args.at(3), args.at(2));
        ok = r.ok;
        error = r.error;
    }
    if (!ok)
        err << error << '\n';
    return ok ? 0 : 1;
}
