/*
 * Builds the program's data module: a Base that owns named DataSet tables and DataSource bindings
 * over one SQLite connection, and opens a data file only after it has passed every check. The
 * constructor creates the sets and sources, recording them in m_components in the order open()
 * later walks. It then adds lookup and calculated fields, display and entry formats, and two
 * in-memory work tables. open() closes any previous file, checks the file header, access,
 * integrity, schema and foreign objects before anything is written, sets the journal and sync
 * modes, and upgrades the schema. It then opens each non-memory set in component order while
 * reporting progress. close() closes every set and removes the named connection, and instance()
 * returns the Base that took the global slot while it was empty.
 */
#include "base.h"

#include "safety.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace data {

namespace {
// Taken only by a Base constructed while this is null; that Base's destructor clears it, and no
// other Base does.
Base *g_instance = nullptr;

// Shorthand for the memory-table columns below; size stays 0 for columns given no length, such as
// the DateTime and Currency ones.
ColumnDef col(const char *name, ColumnType type, int size = 0)
{
    return ColumnDef{QString::fromLatin1(name), type, size};
}
} // namespace

// Null when no Base holds the slot, including after its holder has been destroyed.
Base *Base::instance()
{
    return g_instance;
}

// The set is a QObject child of this Base, so it is deleted with it. Its place in m_components is
// the place open() gives it when opening tables, so calling order matters.
DataSet *Base::table(const QString &name, const QString &tableName, const QStringList &columns)
{
    auto *set = new DataSet(name, this);
    set->setTable(tableName, columns);
    m_components.append(set);
    return set;
}

// autoEdit is passed on unchanged; only Consamation1 below is created with false.
DataSource *Base::source(const QString &name, DataSet *set, bool autoEdit)
{
    auto *src = new DataSource(name, set, autoEdit, this);
    m_components.append(src);
    return src;
}

Base::Base(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("base"));
    if (!g_instance)
        g_instance = this;
    // The object's address makes the name unique among live Base objects, so two instances never
    // share an entry in Qt's global connection registry.
    m_connectionName = QStringLiteral("ADOConnection1_%1").arg(quintptr(this));

    // Data sets are created first so that the sources can point at them; the component list
    // keeps the module's order, which is the order the tables are opened in.
    auto *clientSet = new DataSet(QStringLiteral("client"), this);
    clientSet->setTable(QStringLiteral("client"));
    client = clientSet;
    m_components.append(client);
    reservation = table(QStringLiteral("reservation"), QStringLiteral("reservation"));
    // Sets created with new rather than table() enter m_components only where they are appended
    // further down. contrat_cli is therefore opened after contrat_soc_tmp1 is registered, and
    // vehicule after Facture, not in the order they are created here.
    contrat_cli = new DataSet(QStringLiteral("contrat_cli"), this);
    contrat_cli->setTable(QStringLiteral("CONTRAT_CLI"));
    vehicule = new DataSet(QStringLiteral("vehicule"), this);
    vehicule->setTable(QStringLiteral("vehicule"));
    client1 = source(QStringLiteral("client1"), client);
    contrat_cli1 = source(QStringLiteral("contrat_cli1"), contrat_cli);
    reservation1 = source(QStringLiteral("reservation1"), reservation);
    vehicule1 = source(QStringLiteral("vehicule1"), vehicule);
    // The set is named Pase, but the table is Passe, read through the single column Mot.
    Pase = table(QStringLiteral("Pase"), QStringLiteral("Passe"), {QStringLiteral("Mot")});
    soceite = table(QStringLiteral("soceite"), QStringLiteral("Societe"));
    soceite1 = source(QStringLiteral("soceite1"), soceite);
    Consamation = table(QStringLiteral("Consamation"), QStringLiteral("Voiture_consomation"));
    Consamation1 = source(QStringLiteral("Consamation1"), Consamation, false);
    contrat_soc = table(QStringLiteral("contrat_soc"), QStringLiteral("contrat_soc"));
    contrat_soc1 = source(QStringLiteral("contrat_soc1"), contrat_soc);
    Date_facture = table(QStringLiteral("Date_facture"), QStringLiteral("Date_facture"));
    Date_facture1 = source(QStringLiteral("Date_facture1"), Date_facture);
    // Both work sets get their columns from setMemoryFields further down rather than from a table
    // name.
    CONTRAT_cli_tmp = new DataSet(QStringLiteral("CONTRAT_cli_tmp"), this);
    contrat_soc_tmp = new DataSet(QStringLiteral("contrat_soc_tmp"), this);
    CONTRAT_cli_tmp1 = source(QStringLiteral("CONTRAT_cli_tmp1"), CONTRAT_cli_tmp);
    contrat_soc_tmp1 = source(QStringLiteral("contrat_soc_tmp1"), contrat_soc_tmp);
    m_components.append(contrat_cli);
    Soc_fac_pro = new DataSet(QStringLiteral("Soc_fac_pro"), this);
    Soc_fac_pro->setTable(QStringLiteral("Soc_fac_pro"));
    Soc_fac_pro1 = source(QStringLiteral("Soc_fac_pro1"), Soc_fac_pro);
    m_components.append(Soc_fac_pro);
    Facure_pro = table(QStringLiteral("Facure_pro"), QStringLiteral("Facure_pro"));
    Facure_pro1 = source(QStringLiteral("Facure_pro1"), Facure_pro);
    Agence = new DataSet(QStringLiteral("Agence"), this);
    Agence->setTable(QStringLiteral("Agence"));
    Agence1 = source(QStringLiteral("Agence1"), Agence);
    Chauffeur = table(QStringLiteral("Chauffeur"), QStringLiteral("Chauffeur"));
    Chauffeur1 = source(QStringLiteral("Chauffeur1"), Chauffeur);
    Facture = table(QStringLiteral("Facture"), QStringLiteral("Facture"));
    Facture1 = source(QStringLiteral("Facture1"), Facture);
    m_components.append(vehicule);
    m_components.append(CONTRAT_cli_tmp);
    m_components.append(contrat_soc_tmp);
    m_components.append(Agence);
    Charge = table(QStringLiteral("Charge"), QStringLiteral("Charge"));
    dCharge = source(QStringLiteral("dCharge"), Charge);
    Tbale_charg = table(QStringLiteral("Tbale_charg"), QStringLiteral("Tbale_charg"));
    dTbale_charg = source(QStringLiteral("dTbale_charg"), Tbale_charg);

    // Look-up and calculated fields.
    const QString mate = QStringLiteral("mate");
    reservation->addLookupField(QStringLiteral("Libe_veh"), mate, vehicule, mate,
                                QStringLiteral("mode"), 20, 4);
    reservation->addLookupField(QStringLiteral("nom"), QStringLiteral("cod_cli"), client,
                                QStringLiteral("cod_cli"), QStringLiteral("nom"), 20, 5);
    reservation->addLookupField(QStringLiteral("pre"), QStringLiteral("cod_cli"), client,
                                QStringLiteral("cod_cli"), QStringLiteral("prenom"), 20, 6);
    // nom_soc and nis match the reservation's cod_cli against soceite's cod_soc, so the same
    // cod_cli column is looked up both as a client and as a company.
    reservation->addLookupField(QStringLiteral("nom_soc"), QStringLiteral("cod_cli"), soceite,
                                QStringLiteral("cod_soc"), QStringLiteral("nom_soc"), 20, 7);
    reservation->addLookupField(QStringLiteral("nis"), QStringLiteral("cod_cli"), soceite,
                                QStringLiteral("cod_soc"), QStringLiteral("mat_soc"), 20, 8);

    Facure_pro->addLookupField(QStringLiteral("nom_mat"), mate, vehicule, mate,
                               QStringLiteral("mode"), 20, 0);
    // tot is the product of three fields. For example, qtt 2, PU 150 and jeur 3 give 2 × 150 × 3 =
    // 900, computed in 64-bit integers.
    Facure_pro->addCalculatedField(
        QStringLiteral("tot"), ColumnType::Currency, [](const DataSet &ds, int pos) -> QVariant {
            const int q = ds.fieldIndex(QStringLiteral("qtt"));
            const int p = ds.fieldIndex(QStringLiteral("PU"));
            const int j = ds.fieldIndex(QStringLiteral("jeur"));
            // A negative pos reads the current record; otherwise it reads row pos, which lets the
            // field be computed for rows other than the current one.
            auto get = [&](int f) { return pos < 0 ? ds.value(f) : ds.valueAt(pos, f); };
            // PU is a whole amount, so the product is exact.
            return get(q).toLongLong() * get(p).toLongLong() * get(j).toLongLong();
        });

    Facture->addLookupField(QStringLiteral("nom_voi"), mate, vehicule, mate,
                            QStringLiteral("mode"));
    Facture->addLookupField(QStringLiteral("nom_soc"), QStringLiteral("cod_soc"), soceite,
                            QStringLiteral("cod_soc"), QStringLiteral("nom_soc"));
    Facture->addLookupField(QStringLiteral("nis"), QStringLiteral("cod_soc"), soceite,
                            QStringLiteral("cod_soc"), QStringLiteral("mat_soc"));
    Facture->addLookupField(QStringLiteral("rc"), QStringLiteral("cod_soc"), soceite,
                            QStringLiteral("cod_soc"), QStringLiteral("RC"));

    // Display and entry settings.
    vehicule->setDisplayFormat(QStringLiteral("nbr_pla"), QStringLiteral("00"));
    vehicule->setEditFormat(QStringLiteral("nbr_pla"), QStringLiteral("99"));
    // Mileages are kept as real numbers but read as whole kilometres.
    for (const char *f :
         {"c_kelo_ini", "c_kelo_act", "c_nbr_kelo", "c_pro_kelo", "z_nbr_kelo", "z_pro_kelo"})
        vehicule->setDisplayFormat(QString::fromLatin1(f), QStringLiteral("0"));
    Consamation->setDisplayFormat(QStringLiteral("pri_con"), QStringLiteral("0.00"));
    Consamation->setEditFormat(QStringLiteral("pri_con"), QStringLiteral("0.00"));
    Facure_pro->setDisplayFormat(QStringLiteral("qtt"), QStringLiteral("00"));
    Facure_pro->setDisplayFormat(QStringLiteral("jeur"), QStringLiteral("00"));
    Facure_pro->setDisplayFormat(QStringLiteral("PU"), QStringLiteral("#,##0.00"));
    Facure_pro->setDisplayFormat(QStringLiteral("tot"), QStringLiteral("#,##0.00"));
    Facture->setEditMask(QStringLiteral("date_fac"), QStringLiteral("!99/99/0000;1;_"));
    for (const char *f : {"qtt", "jeur"}) {
        Facture->setDisplayFormat(QString::fromLatin1(f), QStringLiteral("00"));
        Facture->setEditFormat(QString::fromLatin1(f), QStringLiteral("00"));
    }
    Facture->setDisplayFormat(QStringLiteral("PU"), QStringLiteral("0.00"));
    Facture->setEditFormat(QStringLiteral("PU"), QStringLiteral("0.00"));
    // The filter is set on vehicule here, in the constructor, before open() runs.
    vehicule->setFilter(vehiculeFilter());

    // Work tables.
    using T = ColumnType;
    // The two work tables are nearly alike: the client one has PHOTO and no jour, the company one
    // has jour and no PHOTO, and their hour edit masks differ.
    CONTRAT_cli_tmp->setMemoryFields(
        {col("cod_cont", T::Text, 8), col("mate", T::Text, 15), col("cod_cli", T::Text, 6),
         col("lie_deb", T::Text, 25), col("lie_fin", T::Text, 25), col("jou_deb", T::DateTime),
         col("jou_fin", T::DateTime), col("heu_deb", T::Text, 5), col("heu_fin", T::Text, 5),
         col("mon_loc", T::Currency), col("Tot_loc", T::Currency), col("dat_con", T::DateTime),
         col("cod_che", T::Text, 3), col("oBS", T::Memo), col("kelo_dem", T::Double),
         col("kelo_arr", T::Double), col("joure", T::Long), col("PHOTO", T::Picture)});
    CONTRAT_cli_tmp->addLookupField(QStringLiteral("mode"), mate, vehicule, mate,
                                    QStringLiteral("mode"), 20);
    CONTRAT_cli_tmp->addLookupField(QStringLiteral("nom"), QStringLiteral("cod_cli"), client,
                                    QStringLiteral("cod_cli"), QStringLiteral("nom"));
    CONTRAT_cli_tmp->addLookupField(QStringLiteral("prenom"), QStringLiteral("cod_cli"), client,
                                    QStringLiteral("cod_cli"), QStringLiteral("prenom"));
    for (const char *f : {"heu_deb", "heu_fin"})
        CONTRAT_cli_tmp->setEditMask(QString::fromLatin1(f), QStringLiteral("!90:00;1;_"));
    for (const char *f : {"mon_loc", "Tot_loc"}) {
        CONTRAT_cli_tmp->setDisplayFormat(QString::fromLatin1(f), QStringLiteral("0.00"));
        CONTRAT_cli_tmp->setEditFormat(QString::fromLatin1(f), QStringLiteral("0.00"));
    }

    contrat_soc_tmp->setMemoryFields(
        {col("cod_cont", T::Text, 8), col("mate", T::Text, 15), col("cod_soc", T::Text, 6),
         col("lie_deb", T::Text, 25), col("lie_fin", T::Text, 25), col("jou_deb", T::DateTime),
         col("jou_fin", T::DateTime), col("heu_deb", T::Text, 5), col("heu_fin", T::Text, 5),
         col("mon_loc", T::Currency), col("tot_loc", T::Currency), col("dat_con", T::DateTime),
         col("cod_che", T::Text, 3), col("obs", T::Memo), col("jour", T::Long),
         col("kelo_dem", T::Double), col("kelo_arr", T::Double), col("joure", T::Long)});
    contrat_soc_tmp->addLookupField(QStringLiteral("mode"), mate, vehicule, mate,
                                    QStringLiteral("mode"), 50, 14);
    contrat_soc_tmp->addLookupField(QStringLiteral("nom_soc"), QStringLiteral("cod_soc"), soceite,
                                    QStringLiteral("cod_soc"), QStringLiteral("nom_soc"), 20, 15);
    contrat_soc_tmp->addLookupField(QStringLiteral("mat_soc"), QStringLiteral("cod_soc"), soceite,
                                    QStringLiteral("cod_soc"), QStringLiteral("mat_soc"), 15, 16);
    for (const char *f : {"heu_deb", "heu_fin"})
        contrat_soc_tmp->setEditMask(QString::fromLatin1(f), QStringLiteral("99:99;1;_"));
    for (const char *f : {"mon_loc", "tot_loc"}) {
        contrat_soc_tmp->setDisplayFormat(QString::fromLatin1(f), QStringLiteral("0.00"));
        contrat_soc_tmp->setEditFormat(QString::fromLatin1(f), QStringLiteral("0.00"));
    }
    contrat_soc_tmp->setDisplayFormat(QStringLiteral("kelo_dem"), QStringLiteral("0"));
    contrat_soc_tmp->setDisplayFormat(QStringLiteral("kelo_arr"), QStringLiteral("0"));
}

// close() runs first so the named connection is removed before this object goes; the slot is
// cleared only if this Base holds it.
Base::~Base()
{
    close();
    if (g_instance == this)
        g_instance = nullptr;
}

QSqlDatabase Base::database() const
{
    // Passing false means fetching the handle never reopens the file; if the name is not
    // registered, Qt returns an invalid handle.
    return QSqlDatabase::database(m_connectionName, false);
}

int Base::schemaVersion() const
{
    if (!m_open)
        return -1;
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

DataSet *Base::dataSet(const QString &name) const
{
    // A linear search by object name over the components; the first match wins, and null is
    // returned when none matches or the match is a DataSource.
    for (QObject *c : m_components)
        if (auto *d = qobject_cast<DataSet *>(c); d && d->objectName() == name)
            return d;
    return nullptr;
}

DataSource *Base::dataSource(const QString &name) const
{
    for (QObject *c : m_components)
        if (auto *d = qobject_cast<DataSource *>(c); d && d->objectName() == name)
            return d;
    return nullptr;
}

void Base::close()
{
    // The sets are closed before the connection they use.
    for (QObject *c : std::as_const(m_components))
        if (auto *d = qobject_cast<DataSet *>(c))
            d->close();
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    // closed is emitted only when a file was actually open, so the repeated calls from open(),
    // fail and the destructor do not signal twice.
    const bool was = m_open;
    m_open = false;
    m_filePath.clear();
    if (was)
        emit closed();
}

bool Base::open(const QString &filePath, const std::function<void(int, int)> &progress,
                QString *error)
{
    // The previous file is closed first. fail calls close() again so that a half-finished open,
    // with the connection added or some sets opened, is fully undone.
    close();
    auto fail = [&](const QString &msg) {
        close();
        if (error)
            *error = msg;
        return false;
    };
    const QFileInfo info(filePath);
    // isFile() is false both for a missing path and for a folder.
    if (!info.isFile())
        return fail(QCoreApplication::translate("data", "Le fichier de données %1 est introuvable.")
                        .arg(filePath));

    // Refuse anything that is not an SQLite file before the driver touches it: opening a
    // foreign file must leave it exactly as it was.
    {
        QFile f(filePath);
        if (!f.open(QIODevice::ReadOnly))
            return fail(
                QCoreApplication::translate("data", "Le fichier %1 ne peut pas être lu : %2")
                    .arg(info.fileName(), f.errorString()));
        // Sixteen bytes is the length of the SQLite header string; a shorter file simply yields
        // fewer bytes, which isDataFileHeader then judges.
        const QByteArray head = f.read(16);
        if (!isDataFileHeader(head))
            return fail(QCoreApplication::translate(
                            "data", "Le fichier %1 n'est pas un fichier de données Autelia.")
                            .arg(info.fileName()));
    }

    // A file held by another program, or that cannot be written, is told apart from a damaged one.
    if (const AccessCheck access = checkAccess(info.absoluteFilePath());
        !access.ok() && access.access != FileAccess::ReadOnly)
        return fail(access.message);

    // The checks run in a scope of their own: the connection can only be removed on failure
    // once no handle or query on it is left.
    const QString problem = [&]() -> QString {
        // Registers the connection under m_connectionName, which is how database() finds it after
        // this lambda returns.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(info.absoluteFilePath());
        if (!db.open())
            return QCoreApplication::translate("data", "Ouverture de %1 impossible : %2")
                .arg(info.fileName(), db.lastError().text());
        // Nothing is written before the file has passed every check: a foreign file, even an
        // SQLite one in another journal mode, is refused exactly as it was.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() ||
            q.value(0).toString() != QLatin1String("ok"))
            return QCoreApplication::translate("data", "Le fichier %1 est endommagé : %2")
                .arg(info.fileName(),
                     q.lastError().isValid() ? q.lastError().text() : q.value(0).toString());
        QString schemaError;
        if (!checkSchema(db, &schemaError))
            return QCoreApplication::translate("data",
                                               "Le fichier %1 n'a pas la structure attendue. %2")
                .arg(info.fileName(), schemaError);
        // Only the program's own structure is used: a trigger or a view a file brought with it
        // would run with every save.
        if (const QStringList foreign = foreignObjects(db); !foreign.isEmpty())
            return foreignMessage(info.fileName(), foreign) + QLatin1Char(' ') +
                   QCoreApplication::translate("data",
                                               "Il n'a pas été ouvert ; « Dupliquer » en fait une "
                                               "copie sans ces éléments.");
        q.finish();
        q.exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
        // Rollback journal and full sync: at rest the data file is the only file.
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) ||
            !q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
            return QCoreApplication::translate("data", "Ouverture de %1 impossible : %2")
                .arg(info.fileName(), q.lastError().text());
        // upgradeSchema is the first step that writes. It runs only after every check has passed
        // and after the rollback journal and full sync are in force.
        q.finish();
        if (!upgradeSchema(db, &schemaError))
            return QCoreApplication::translate("data", "Le fichier %1 : %2")
                .arg(info.fileName(), schemaError);
        return QString();
    }();
    // Only an empty string means success; any message goes through fail, which closes and removes
    // the connection.
    if (!problem.isEmpty())
        return fail(problem);
    // m_open is set before the sets open, so a failing set still goes through close(), which
    // closes the sets already opened and clears the path.
    m_open = true;
    m_filePath = info.absoluteFilePath();
    const QSqlDatabase db = database();
    // count includes sources and memory sets, so progress is called once per component and ends at
    // (count, count). A failing set returns before its own progress call.
    const int count = int(m_components.size());
    for (int i = 0; i < count; ++i) {
        auto *set = qobject_cast<DataSet *>(m_components.at(i));
        if (set && !set->isMemory()) {
            QString err;
            // The set's own error text is passed to the caller unchanged.
            if (!set->open(db, &err))
                return fail(err);
        }
        if (progress)
            progress(i + 1, count);
    }
    // Sent with the absolute path only after every table has opened.
    emit opened(m_filePath);
    return true;
}

} // namespace data
