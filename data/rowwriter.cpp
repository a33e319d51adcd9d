/*
 * Inserts rows into one schema table through a single prepared INSERT whose placeholders follow
 * the chosen columns. The constructor resolves the table and columns and prepares the statement,
 * and each insert() coerces, binds and runs it again. Any failure leaves its text in m_error, and
 * a failed construction keeps m_ok false so that insert() refuses every row.
 */
#include "rowwriter.h"

#include <QSqlError>

namespace data {

RowWriter::RowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns)
    : m_def(findTable(table))
    , m_query(db)
{
    if (!m_def) {
        m_error = QStringLiteral("Table inconnue : %1").arg(table);
        return;
    }
    QStringList names, holders;
    // With no column list, every column of the definition is taken, in schema order.
    for (int i = 0; i < m_def->columns.size(); ++i)
        if (columns.isEmpty())
            m_columns << i;
    for (const QString &c : columns) {
        const int i = m_def->indexOf(c);
        // An unknown name ends construction before prepare, so m_ok stays false.
        if (i < 0) {
            m_error = QStringLiteral("Table %1 : colonne inconnue %2").arg(m_def->name, c);
            return;
        }
        m_columns << i;
    }
    for (int i : std::as_const(m_columns)) {
        names << QLatin1Char('"') + m_def->columns.at(i).name + QLatin1Char('"');
        holders << QStringLiteral("?");
    }
    m_ok = m_query.prepare(
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(m_def->name, names.join(QLatin1Char(',')), holders.join(QLatin1Char(','))));
    if (!m_ok)
        m_error = m_query.lastError().text();
}

bool RowWriter::insert(const QVariantList &values)
{
    if (!m_ok)
        return false;
    // A whole row written for an older structure stops before the columns added since: those
    // stay empty.
    int given = values.size();
    // Example: five columns whose last two have since 2, and three values: given goes 3, 4, 5 and
    // the row is accepted. With two values it stops at a since-1 column and the row is refused.
    while (given < m_columns.size() && m_def->columns.at(m_columns.at(given)).since > 1)
        ++given;
    if (values.size() > m_columns.size() || given != m_columns.size()) {
        m_error = QStringLiteral("Table %1 : %2 valeurs pour %3 colonnes")
                      .arg(m_def->name)
                      .arg(values.size())
                      .arg(m_columns.size());
        return false;
    }
    for (int i = 0; i < m_columns.size(); ++i) {
        QVariant stored;
        // values.value(i) gives a null QVariant past the end, so the skipped later columns are
        // coerced from null.
        if (!coerceValue(m_def->name, m_def->columns.at(m_columns.at(i)), values.value(i), &stored,
                         &m_error))
            return false;
        m_query.bindValue(i, stored);
    }
    if (!m_query.exec()) {
        m_error = m_query.lastError().text();
        return false;
    }
    return true;
}

} // namespace data
