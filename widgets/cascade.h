#pragma once
// Deleting a record together with the rows that belong to it (a customer's contracts and first
// reservation, a company's...), declared as rules rather than written per window. The whole
// deletion is one transaction: either every row goes or none does, and the shared data sets
// learn which rows went only once the file has them gone.

#include "data/dataset.h"

#include <QList>

namespace widgets {

struct CascadeRule
{
    data::DataSet *child = nullptr; // the shared data set over the child table
    QString keyColumn;              // the child's column that holds the record's key
    bool firstRowOnly = false;      // only the first matching row goes (reservations)
};

// Deletes the current row of `parent`, whose key is in `keyColumn`, after its dependants.
bool deleteWithDependents(data::DataSet *parent, const QString &keyColumn,
                          const QList<CascadeRule> &rules, QString *error);

} // namespace widgets
