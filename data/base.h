#pragma once
// The shared data module: the one connection to the open data file, one data set per table,
// the look-up and calculated fields, the two contract work tables and the data sources that
// windows bind their editors to. Windows reach the data only through it.

#include "dataset.h"

#include <QObject>
#include <QSqlDatabase>
#include <functional>

namespace data {

// What an editor binds to: a data set, and whether typing puts it into edit state by itself.
class DataSource : public QObject
{
    Q_OBJECT
public:
    DataSource(const QString &name, DataSet *dataSet, bool autoEdit, QObject *parent)
        : QObject(parent)
        , m_dataSet(dataSet)
        , m_autoEdit(autoEdit)
    {
        setObjectName(name);
    }
    DataSet *dataSet() const { return m_dataSet; }
    bool autoEdit() const { return m_autoEdit; }

private:
    DataSet *m_dataSet;
    bool m_autoEdit;
};

class Base : public QObject
{
    Q_OBJECT
public:
    explicit Base(QObject *parent = nullptr);
    ~Base() override;

    // The module of the running program (created first at start-up).
    static Base *instance();

    // Opens the data file and every table data set, in the module's order. `progress` is told
    // the position of each component as it is passed. On failure the connection is closed
    // again and the message names what went wrong.
    bool open(const QString &filePath,
              const std::function<void(int position, int count)> &progress = {},
              QString *error = nullptr);
    void close();
    bool isOpen() const { return m_open; }
    QString filePath() const { return m_filePath; }
    QSqlDatabase database() const;
    QString connectionName() const { return m_connectionName; }
    // The data file's own schema version (SQLite's user_version); -1 when no file is open.
    int schemaVersion() const;

    // Components in the module's order: data sets and data sources.
    QList<QObject *> components() const { return m_components; }
    DataSet *dataSet(const QString &name) const;
    DataSource *dataSource(const QString &name) const;

    // Table data sets
    DataSet *client, *reservation, *Pase, *soceite, *Consamation, *contrat_soc, *Date_facture,
        *contrat_cli, *Soc_fac_pro, *Facure_pro, *Chauffeur, *Facture, *vehicule, *Agence, *Charge,
        *Tbale_charg;
    // In-memory work tables
    DataSet *CONTRAT_cli_tmp, *contrat_soc_tmp;
    // Data sources
    DataSource *client1, *contrat_cli1, *reservation1, *vehicule1, *soceite1, *Consamation1,
        *contrat_soc1, *Date_facture1, *CONTRAT_cli_tmp1, *contrat_soc_tmp1, *Soc_fac_pro1,
        *Facure_pro1, *Agence1, *Chauffeur1, *Facture1, *dCharge, *dTbale_charg;

    // The filter the windows that offer a vehicle for a new contract switch on.
    static QString vehiculeFilter() { return QStringLiteral("choix ='True' and  despo='True'"); }

signals:
    void opened(const QString &filePath);
    void closed();

private:
    DataSet *table(const QString &name, const QString &table, const QStringList &columns = {});
    DataSource *source(const QString &name, DataSet *set, bool autoEdit = true);

    QList<QObject *> m_components;
    QString m_connectionName;
    QString m_filePath;
    bool m_open = false;
};

} // namespace data
