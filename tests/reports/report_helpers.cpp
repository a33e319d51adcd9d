/*
 * Shared helpers for the report tests. loadFixtureData reads a JSON fixture into memory data sets
 * and hands their ownership to the returned holder. textsOf and hasElement search every element of
 * every page of a prepared report by name.
 */
#include "report_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

QString fixturePath(const QString &name)
{
    return QStringLiteral(AUTELIA_SOURCE_DIR "/tests/reports/fixtures/") + name;
}

FixtureData loadFixtureData(const QString &jsonName)
{
    FixtureData data;
    // Absolute paths are opened as given; any other name is taken from the fixtures folder. A
    // missing or unreadable file aborts the whole test run through qFatal.
    QFile file(QFileInfo(jsonName).isAbsolute() ? jsonName : fixturePath(jsonName));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(jsonName));
    QString error;
    const auto list =
        reports::MemoryDataSet::fromJson(file.readAll(), QFileInfo(file).absolutePath(), &error);
    if (!error.isEmpty())
        qFatal("bad fixture %s: %s", qPrintable(jsonName), qPrintable(error));
    for (reports::MemoryDataSet *ds : list) {
        data.owned.emplace_back(ds);
        data.sets << ds;
    }
    return data;
}

QStringList textsOf(const reports::PreparedReport &report, const QString &name)
{
    QStringList out;
    for (const auto &page : report.pages) {
        for (const auto &e : page.elements) {
            if (e.name == name)
                out << e.text;
        }
    }
    return out;
}

bool hasElement(const reports::PreparedReport &report, const QString &name)
{
    for (const auto &page : report.pages) {
        for (const auto &e : page.elements) {
            // Unlike textsOf, this match ignores case.
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}
