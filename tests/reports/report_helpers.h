#pragma once

#include "prepared.h"
#include "reportdata.h"

#include <memory>
#include <vector>

// Data sets read from a JSON fixture in tests/reports/fixtures, owned by the holder.
struct FixtureData
{
    std::vector<std::unique_ptr<reports::MemoryDataSet>> owned;
    QList<const reports::ReportDataSet *> sets;
};
FixtureData loadFixtureData(const QString &jsonName);
QString fixturePath(const QString &name);

// Texts of the elements of that name, in page order.
QStringList textsOf(const reports::PreparedReport &report, const QString &name);
bool hasElement(const reports::PreparedReport &report, const QString &name);
