/*
 * Declares the data file's tables as compact column strings, parses them once into a cached list,
 * and uses that list to create a new file, check an opened one, bring an older one up to date and
 * convert values on their way in and out. schemaTables and schemaIndexes build their lists on
 * first call and every other function reads them, so pointers into them stay valid for the whole
 * run. The structure version lives in SQLite's user_version: createSchema and upgradeSchema stamp
 * it, and checkSchema refuses a file stamped newer than kSchemaVersion. checkSchema accepts a file
 * that lacks only later-version tables and columns, which upgradeSchema then adds. coerceValue
 * checks a value before it is written, and fromStorage turns a stored value back into the column's
 * type.
 */
#include "schema.h"

#include "core/numbers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace data {

namespace {

// Compact column lists: T<n> text(n), L long, S short, D double, N decimal(18,0), C currency,
// DT date-time, B yes/no, M memo, P picture. A column added after the first version ends with
// "@<version>" and comes after the table's older columns (files gain it at the end of the row).
struct RawTable
{
    // Table name as it is created in SQLite; lookups by findTable ignore case.
    const char *name;
    // Space-separated "name:type[@version]" entries, read by parseColumn in this order, which
    // becomes the column order of a created table.
    const char *columns;
    // Structure version the table first appears in: checkTable lets a file lack a table whose
    // version is above 1, and upgradeSchema then creates it.
    int since = 1;
};

// The money of a contract, on both contract tables: the deposit taken (amount, form), what of it
// was given back and kept and why, the fuel at departure, and the invoice that billed it.
#define DEPOSIT_COLUMNS                                                                            \
    "cau_mon:C@2 cau_for:T20@2 cau_rnd:C@2 cau_gar:C@2 cau_mot:T60@2 gaz_dep:L@2 fac_cod:T7@2 "    \
    "fac_dat:DT@2"

// Tables are created, checked and brought up to date in the order of this list; each entry is
// parsed by buildTables.
const RawTable kRawTables[] = {
    {"vehicule",
     "type:T25 mode:T50 coul:T25 forc:S carb:T15 nbr_pla:S cat:T20 n_sha:T25 choix:B JOU:L SEM:L "
     "MOI:L ANS:L OBS:M z_kelo_ini:D z_nbr_kelo:D z_kelo_act:D z_pro_kelo:D c_kelo_ini:D "
     "c_nbr_kelo:D c_kelo_act:D c_pro_kelo:D PHOTO:P despo:B Ale_vid:L ale_che:L DA_db_as:DT "
     "da_fi_as:DT da_db_sa:DT da_fi_sc:DT alr_as:L alr_sc:L mate:T15"},
    {"client",
     "cod_cli:T6 nom:T30 prenom:T30 dat_nai:T50 lie_nai:T50 adre:T50 prof:T25 tel_mai:T15 gsm:T15 "
     "gsm1:T15 gsm2:T255 num_pas:T15 dat_pas:DT dai_pas:T50 num_per:T15 dat_per:DT Dair_per:T50 "
     "Type_per:T15 num_cart:T50 dat_cart:DT dair_cart:T50 pre_per:T20 nom_mer:T30 "
     "refus:B@2 mot_ref:T100@2"},
    {"Societe",
     "cod_soc:T6 res_soc:T50 nom_soc:T100 mat_soc:T100 adr_soc:T60 RC:T15 nif:T20 TEL:T12 FAX:T12 "
     "refus:B@2 mot_ref:T100@2"},
    {"CONTRAT_CLI",
     "cod_cont:T8 mate:T15 cod_cli:T6 lie_deb:T25 lie_fin:T25 jou_deb:DT jou_fin:DT heu_deb:T5 "
     "heu_fin:T5 mon_loc:D Tot_loc:D dat_con:DT Cod_che:T3 obs:M kelo_dem:D kelo_arr:D qtt_gaz:L "
     "joure:L mont_rota:L " DEPOSIT_COLUMNS},
    {"contrat_soc",
     "cod_cont:T8 mate:T15 cod_soc:T6 lie_deb:T25 lie_fin:T25 jou_deb:DT jou_fin:DT heu_deb:T5 "
     "heu_fin:T5 mon_loc:D Tot_loc:D dat_con:DT Cod_che:T3 obs:M joure:L kelo_dem:D kelo_arr:D "
     "qtt_gaz:L mont_rota:L " DEPOSIT_COLUMNS},
    {"Chauffeur",
     "cod_che:T3 nom_che:T50 pre_che:T50 dat_che:T10 lei_che:T50 adr:T50 num_per_che:T15 "
     "dat_per_che:T10 dai_per_che:T50 tel_che:T12"},
    {"reservation",
     "mate:T12 cod_cli:T6 dat_res:DT dat_fin:DT mat_soi_a:T10 mat_soi_b:T10 obs:M@2"},
    {"Facture", "cod_fac:T7 date_fac:DT cod_soc:T10 mate:T15 qtt:S PU:N jeur:S total:N"},
    {"Date_facture", "cod_fac:T7 date_fac:DT cod_soc:T6 monto:N letre:M letre_son:M cod_cont:T8"},
    {"Facure_pro", "mate:T15 qtt:S PU:N jeur:S"},
    {"Soc_fac_pro", "Nom_soc:T100 Adr:T50"},
    {"Charge", "NUM_CHA:L CHARGE:T50 DAT_charg:DT MONTANT:C OBS:T60"},
    {"Tbale_charg", "charge:T50"},
    {"Voiture_consomation", "cod_mat:T15 typ_con:T60 dat_con:DT obs_con:T60 pri_con:N"},
    {"Agence",
     "nom_com:T40 NOM_com1:T30 NOM:T25 PREN:T25 ADR:T100 NIS:T15 RC:T12 N_artr:T11 cod_act:T6 "
     "Lib_act:T200 NIF:T15 ccp:T22 Agenc:T10 TEL:T13 MOB:T15 MOB1:T15 FAX:T15 log:P log1:P "
     "WILAYA:T30 heu_gra:L@2 pri_lit:C@2"},
    {"Passe", "Mot:T50 DBVers:L"},
    // What was paid on a contract of either side (cote "cli" or "soc"); a refund is its own mode.
    {"Paiement", "dat_pai:DT cod_cont:T8 cote:T3 mon_pai:C mod_pai:T15 ref_pai:T30 obs_pai:T60", 2},
};

// Indexes on the columns the program searches by. Names are ours: a file's other indexes are
// left as they are.
struct RawIndex
{
    // Index name, compared without case against the file's indexes; an index of this name already
    // present is left as it is.
    const char *name;
    // Table the index is on, named as in kRawTables.
    const char *table;
    // Space-separated column names, in index key order.
    const char *columns;
};

// Each entry becomes one CREATE INDEX IF NOT EXISTS, issued when a file is created and when an
// older file lacks it.
const RawIndex kRawIndexes[] = {
    {"paiement_contrat", "Paiement", "cod_cont cote"},
};

// Reads one entry: the name is what stands before the colon, an optional "@n" sets since, and the
// code that is left decides the type. For "cau_mon:C@2" the name is cau_mon, since 2 and type
// Currency; for "gsm2:T255" it is Text of size 255 with since kept at its default. Codes other
// than T are compared whole, so "DT" is not taken for "D"; any code that matches none, P included,
// gives Picture.
ColumnDef parseColumn(const QString &entry)
{
    const int colon = entry.indexOf(QLatin1Char(':'));
    ColumnDef c;
    c.name = entry.left(colon);
    QString t = entry.mid(colon + 1);
    // The version suffix is cut off before the type is read, so "T20@2" leaves the code "T20".
    const int at = t.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        c.since = t.mid(at + 1).toInt();
        t.truncate(at);
    }
    if (t.startsWith(QLatin1Char('T'))) {
        c.type = ColumnType::Text;
        // The digits after T are the maximum length that coerceValue enforces and that VARCHAR
        // declares.
        c.size = t.mid(1).toInt();
    } else if (t == QLatin1String("L")) {
        c.type = ColumnType::Long;
    } else if (t == QLatin1String("S")) {
        c.type = ColumnType::Short;
    } else if (t == QLatin1String("D")) {
        c.type = ColumnType::Double;
    } else if (t == QLatin1String("N")) {
        c.type = ColumnType::Decimal;
    } else if (t == QLatin1String("C")) {
        c.type = ColumnType::Currency;
    } else if (t == QLatin1String("DT")) {
        c.type = ColumnType::DateTime;
    } else if (t == QLatin1String("B")) {
        c.type = ColumnType::YesNo;
    } else if (t == QLatin1String("M")) {
        c.type = ColumnType::Memo;
    } else {
        c.type = ColumnType::Picture;
    }
    return c;
}

// Builds the TableDef list from kRawTables, for schemaTables. Splitting skips empty parts, so the
// space that joins DEPOSIT_COLUMNS to a table's own columns, or a doubled space, makes no empty
// column.
QList<TableDef> buildTables()
{
    QList<TableDef> tables;
    for (const RawTable &raw : kRawTables) {
        TableDef t;
        t.name = QString::fromLatin1(raw.name);
        t.since = raw.since;
        const QStringList entries =
            QString::fromLatin1(raw.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &s : entries)
            t.columns.append(parseColumn(s));
        tables.append(t);
    }
    return tables;
}

// Wraps a name in double quotes and doubles any quote inside it, so a"b becomes "a""b"; every
// table, column and index name in the generated SQL goes through it.
QString quoteIdent(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

} // namespace

// Position of a column by name, ignoring case, or -1 when the table has no such column;
// upgradedType relies on -1 to keep a file's own declaration.
int TableDef::indexOf(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Built on first call and kept for the program's life (a function-local static, initialised once
// even across threads), so the pointers findTable and upgradeSchema keep into it stay valid.
const QList<TableDef> &schemaTables()
{
    static const QList<TableDef> tables = buildTables();
    return tables;
}

const QList<IndexDef> &schemaIndexes()
{
    // Built once from kRawIndexes, like the table list; an entry without a name is passed over.
    static const QList<IndexDef> indexes = [] {
        QList<IndexDef> out;
        for (const RawIndex &raw : kRawIndexes) {
            if (!raw.name)
                continue;
            out.append(
                {QString::fromLatin1(raw.name), QString::fromLatin1(raw.table),
                 QString::fromLatin1(raw.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts)});
        }
        return out;
    }();
    return indexes;
}

// Looks a table up ignoring case; returns a pointer into the static list, or nullptr when no table
// has that name.
const TableDef *findTable(const QString &name)
{
    for (const TableDef &t : schemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Declared SQL type of a column in a created or rebuilt table. Text of size 25 gives VARCHAR(25);
// the other names are chosen so that affinityOf gives each the affinity its values need: INTEGER
// and SMALLINT integer, DOUBLE real, and DECIMAL, CURRENCY and BOOLEAN numeric.
QString sqlTypeName(const ColumnDef &column)
{
    switch (column.type) {
    case ColumnType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(column.size);
    case ColumnType::Long:
        return QStringLiteral("INTEGER");
    case ColumnType::Short:
        return QStringLiteral("SMALLINT");
    case ColumnType::Double:
        return QStringLiteral("DOUBLE");
    case ColumnType::Decimal:
        return QStringLiteral("DECIMAL(18,0)");
    case ColumnType::Currency:
        return QStringLiteral("CURRENCY");
    // Text, memo and date columns must have SQLite's text affinity, or "0550123456" would be
    // stored as the number 550123456; pictures blob affinity. The previous version declared
    // DATETIME, MEMO and LONGBINARY (numeric affinity); upgradeSchema rewrites those files.
    case ColumnType::DateTime:
        // DATETEXT contains "TEXT", so affinityOf gives it text affinity, while baseTypeFromSql
        // still reads it back as a date column.
        return QStringLiteral("DATETEXT");
    case ColumnType::YesNo:
        return QStringLiteral("BOOLEAN");
    case ColumnType::Memo:
        return QStringLiteral("LONGTEXT");
    case ColumnType::Picture:
        return QStringLiteral("LONGBLOB");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

// Maps a declared type back to a ColumnType, accepting the names this program writes and older
// synonyms, so checkTable can compare a file's columns with ours. Case, surrounding spaces and the
// arguments in parentheses are set aside before the name is compared: "varchar(50)" gives Text,
// and its size is not checked. TEXT with arguments counts as Text, bare TEXT as Memo. Returns
// false and leaves *type unset for any other name.
bool baseTypeFromSql(const QString &declared, ColumnType *type)
{
    QString t = declared.trimmed().toUpper();
    const int paren = t.indexOf(QLatin1Char('('));
    const QString args = paren >= 0 ? t.mid(paren) : QString();
    if (paren >= 0)
        t = t.left(paren).trimmed();
    if (t == QLatin1String("VARCHAR") || (t == QLatin1String("TEXT") && !args.isEmpty())) {
        *type = ColumnType::Text;
    } else if (t == QLatin1String("INTEGER") || t == QLatin1String("LONG")) {
        *type = ColumnType::Long;
    } else if (t == QLatin1String("SMALLINT") || t == QLatin1String("SHORT")) {
        *type = ColumnType::Short;
    } else if (t == QLatin1String("DOUBLE") || t == QLatin1String("FLOAT")) {
        *type = ColumnType::Double;
    } else if (t == QLatin1String("DECIMAL") || t == QLatin1String("NUMERIC")) {
        // Only a scale of 0 is our whole-number decimal.
        QString a = args;
        a.remove(QLatin1Char(' '));
        // Spaces go first so "(18, 0)" passes; "(18,2)" is refused, and DECIMAL with no arguments
        // is taken as the whole-number type.
        if (!a.isEmpty() && !a.endsWith(QLatin1String(",0)")))
            return false;
        *type = ColumnType::Decimal;
    } else if (t == QLatin1String("CURRENCY") || t == QLatin1String("MONEY")) {
        *type = ColumnType::Currency;
    } else if (t == QLatin1String("DATETEXT") || t == QLatin1String("DATETIME") ||
               t == QLatin1String("DATE")) {
        *type = ColumnType::DateTime;
    } else if (t == QLatin1String("BOOLEAN") || t == QLatin1String("BIT") ||
               t == QLatin1String("YESNO")) {
        *type = ColumnType::YesNo;
    } else if (t == QLatin1String("MEMO") || t == QLatin1String("TEXT") ||
               t == QLatin1String("LONGTEXT")) {
        *type = ColumnType::Memo;
    } else if (t == QLatin1String("LONGBLOB") || t == QLatin1String("LONGBINARY") ||
               t == QLatin1String("BLOB") || t == QLatin1String("IMAGE")) {
        *type = ColumnType::Picture;
    } else {
        // An unknown name makes checkTable report the column's type as wrong.
        return false;
    }
    return true;
}

// French names of the types, used in the messages checkTable shows the user.
QString typeLabel(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
        return QStringLiteral("texte");
    case ColumnType::Long:
        return QStringLiteral("entier long");
    case ColumnType::Short:
        return QStringLiteral("entier court");
    case ColumnType::Double:
        return QStringLiteral("réel double");
    case ColumnType::Decimal:
        return QStringLiteral("décimal (18,0)");
    case ColumnType::Currency:
        return QStringLiteral("monétaire");
    case ColumnType::DateTime:
        return QStringLiteral("date/heure");
    case ColumnType::YesNo:
        return QStringLiteral("oui/non");
    case ColumnType::Memo:
        return QStringLiteral("mémo");
    case ColumnType::Picture:
        return QStringLiteral("image");
    }
    return QString();
}

// True when the bytes begin with SQLite's 16-byte file signature, its trailing NUL included; fewer
// than 16 bytes never match.
bool isDataFileHeader(const QByteArray &firstBytes)
{
    return firstBytes.startsWith(QByteArray("SQLite format 3\0", 16));
}

namespace {

// CREATE TABLE for every column of the declaration, later versions' columns included, with no key,
// so rows are told apart by SQLite's rowid. For Tbale_charg it gives CREATE TABLE "Tbale_charg"
// ("charge" VARCHAR(50)). It has no IF NOT EXISTS, so it fails on a file that already has the
// table.
QString createTableSql(const TableDef &t)
{
    QStringList cols;
    for (const ColumnDef &c : t.columns)
        cols << quoteIdent(c.name) + QLatin1Char(' ') + sqlTypeName(c);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quoteIdent(t.name), cols.join(QLatin1String(", ")));
}

// IF NOT EXISTS lets the statement run again on a file that has the index; for kRawIndexes it
// gives CREATE INDEX IF NOT EXISTS "paiement_contrat" ON "Paiement" ("cod_cont", "cote").
QString createIndexSql(const IndexDef &index)
{
    QStringList cols;
    for (const QString &c : index.columns)
        cols << quoteIdent(c);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(quoteIdent(index.name), quoteIdent(index.table), cols.join(QLatin1String(", ")));
}

// Stamps the file with kSchemaVersion; fileSchemaVersion reads it back.
QString stampVersionSql()
{
    return QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion);
}

} // namespace

// Lays the full structure into an empty file: every table, then every index, then the version
// stamp last, so a file gets its stamp only once all the rest was made. It stops at the first
// failing statement and returns false, with the message in *error when error is given.
bool createSchema(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    for (const TableDef &t : schemaTables()) {
        if (!q.exec(createTableSql(t))) {
            if (error)
                *error = QCoreApplication::translate("data", "Impossible de créer la table %1 : %2")
                             .arg(t.name, q.lastError().text());
            return false;
        }
    }
    for (const IndexDef &index : schemaIndexes()) {
        if (!q.exec(createIndexSql(index))) {
            if (error)
                *error = QCoreApplication::translate("data", "Impossible de créer la table %1 : %2")
                             .arg(index.table, q.lastError().text());
            return false;
        }
    }
    if (!q.exec(stampVersionSql())) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

int fileSchemaVersion(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return -1;
    return std::max(1, q.value(0).toInt());
}

// Compares one table of the file with its declaration: columns are matched by lowercased name,
// each must map through baseTypeFromSql to the declared type, and columns the file has beyond ours
// are ignored. A table or column introduced after version 1 may be absent, since upgradeSchema
// adds it, and a Text size that differs is not an error. For example, a CONTRAT_CLI without
// cau_mon passes, while a column declared DECIMAL(18,2) fails with the type message.
bool checkTable(QSqlDatabase &db, const TableDef &table, QString *error)
{
    QSqlQuery q(db);
    // table_info takes the name as a string value; bind it rather than splice it in.
    q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"));
    q.bindValue(QStringLiteral(":t"), table.name);
    if (!q.exec()) {
        if (error)
            *error = QCoreApplication::translate("data", "Lecture de la table %1 impossible : %2")
                         .arg(table.name, q.lastError().text());
        return false;
    }
    QHash<QString, QString> present;
    while (q.next())
        present.insert(q.value(0).toString().toLower(), q.value(1).toString());
    // An empty column list means the table does not exist in the file.
    if (present.isEmpty()) {
        if (table.since > 1)
            return true;
        if (error)
            *error = QCoreApplication::translate("data",
                                                 "La table %1 est absente du fichier de données.")
                         .arg(table.name);
        return false;
    }
    for (const ColumnDef &c : table.columns) {
        const auto it = present.constFind(c.name.toLower());
        if (it == present.constEnd()) {
            if (c.since > 1)
                continue;
            if (error)
                *error =
                    QCoreApplication::translate("data", "Table %1 : la colonne %2 est absente.")
                        .arg(table.name, c.name);
            return false;
        }
        ColumnType found;
        if (!baseTypeFromSql(it.value(), &found) || found != c.type) {
            if (error)
                *error = QCoreApplication::translate(
                             "data", "Table %1 : la colonne %2 est de type %3 au lieu de %4.")
                             .arg(table.name, c.name,
                                  it.value().isEmpty() ? QStringLiteral("inconnu") : it.value(),
                                  typeLabel(c.type));
            return false;
        }
    }
    return true;
}

// Refuses a file stamped by a newer structure, then checks the tables in schema order and stops at
// the first mismatch, leaving that table's message in *error. Indexes are not checked. A version
// of -1 passes the first test and goes on to the table checks.
bool checkSchema(QSqlDatabase &db, QString *error)
{
    const int version = fileSchemaVersion(db);
    if (version > kSchemaVersion) {
        if (error)
            *error = QCoreApplication::translate(
                         "data", "Il a été écrit par une version plus récente du programme "
                                 "(structure %1 ; cette version lit jusqu'à la structure %2).")
                         .arg(version)
                         .arg(kSchemaVersion);
        return false;
    }
    for (const TableDef &t : schemaTables())
        if (!checkTable(db, t, error))
            return false;
    return true;
}

// Applies SQLite's column affinity rules in their order of precedence, so the first match wins:
// SMALLINT is integer, DATETEXT and LONGTEXT text, an empty declaration or LONGBLOB blob, DOUBLE
// real. The older names DATETIME, MEMO and LONGBINARY fall to numeric, since none holds INT, CHAR,
// CLOB, TEXT, BLOB, REAL, FLOA or DOUB.
SqlAffinity affinityOf(const QString &declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return SqlAffinity::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")))
        return SqlAffinity::Text;
    if (t.contains(QLatin1String("BLOB")) || t.trimmed().isEmpty())
        return SqlAffinity::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")))
        return SqlAffinity::Real;
    return SqlAffinity::Numeric;
}

namespace {

// A column as the file itself declares it, before any mapping to ours.
struct FileColumn
{
    QString name;
    QString declared;
};

QList<FileColumn> fileColumns(QSqlDatabase &db, const QString &table)
{
    QList<FileColumn> out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"));
    q.bindValue(QStringLiteral(":t"), table);
    if (q.exec()) {
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString()});
    }
    return out;
}

// The declared type a rebuilt table gives each column: ours where the column is ours, the
// file's own for any other column.
QString upgradedType(const TableDef &table, const FileColumn &c)
{
    const int i = table.indexOf(c.name);
    return i >= 0 ? sqlTypeName(table.columns.at(i)) : c.declared;
}

// Rebuilds one table with our declared types: same columns in the same order, same rowids,
// then its indexes and triggers again.
bool rebuildTable(QSqlDatabase &db, const TableDef &table, const QList<FileColumn> &columns,
                  QString *failure)
{
    QSqlQuery q(db);
    // Runs one statement; on failure it puts SQLite's message in *failure, so failure must not be
    // null, and all_of below stops at the first false.
    auto run = [&](const QString &sql) {
        if (q.exec(sql))
            return true;
        *failure = q.lastError().text();
        return false;
    };
    // Indexes and triggers are read before the old table is dropped, since dropping it removes
    // them too; their stored SQL recreates them once the work table has taken the old name.
    QStringList extras;
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = :t COLLATE NOCASE "
                             "AND type IN ('index', 'trigger') AND sql IS NOT NULL"));
    q.bindValue(QStringLiteral(":t"), table.name);
    if (!q.exec()) {
        *failure = q.lastError().text();
        return false;
    }
    while (q.next())
        extras << q.value(0).toString();

    const QString work = QStringLiteral("autelia_upgrade");
    QStringList defs, names;
    // Every column the file has is kept, in its order: ours with our declared type, others with
    // their own.
    for (const FileColumn &c : columns) {
        defs << quoteIdent(c.name) + QLatin1Char(' ') + upgradedType(table, c);
        names << quoteIdent(c.name);
    }
    const QString list = names.join(QLatin1String(", "));
    // Each step runs only if the one before succeeded, and any table already under the work name
    // is dropped first so the CREATE cannot fail on it. Copying rowid explicitly keeps every row's
    // rowid, which would otherwise be assigned afresh; values entering the new columns are
    // converted by their new affinity. The caller's transaction makes the whole sequence undoable.
    return run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdent(work))) &&
           run(QStringLiteral("CREATE TABLE %1 (%2)")
                   .arg(quoteIdent(work), defs.join(QLatin1String(", ")))) &&
           run(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3 ORDER BY rowid")
                   .arg(quoteIdent(work), list, quoteIdent(table.name))) &&
           run(QStringLiteral("DROP TABLE %1").arg(quoteIdent(table.name))) &&
           run(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                   .arg(quoteIdent(work), quoteIdent(table.name))) &&
           std::all_of(extras.cbegin(), extras.cend(), run);
}

} // namespace

namespace {

// The statements that bring a file of an older structure up to this one: missing tables,
// missing columns (appended, as the declaration orders them), missing indexes, the stamp.
QStringList additionsFor(QSqlDatabase &db)
{
    QStringList sql;
    for (const TableDef &t : schemaTables()) {
        const QList<FileColumn> columns = fileColumns(db, t.name);
        // A missing table is created whole, its later columns included, so no ADD COLUMN follows
        // for it.
        if (columns.isEmpty()) {
            sql << createTableSql(t);
            continue;
        }
        for (const ColumnDef &c : t.columns) {
            const bool present = std::any_of(columns.cbegin(), columns.cend(), [&](const auto &f) {
                return f.name.compare(c.name, Qt::CaseInsensitive) == 0;
            });
            if (!present)
                sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                           .arg(quoteIdent(t.name), quoteIdent(c.name), sqlTypeName(c));
        }
    }
    QSqlQuery q(db);
    QSet<QString> indexes;
    // If the index list cannot be read, every index is issued, which IF NOT EXISTS keeps harmless.
    // An index of the same name on another table counts as present.
    if (q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index'")))
        while (q.next())
            indexes.insert(q.value(0).toString());
    for (const IndexDef &index : schemaIndexes())
        if (!indexes.contains(index.name.toLower()))
            sql << createIndexSql(index);
    return sql;
}

} // namespace

// Only reads the file. True when additionsFor would issue anything, or when any column's declared
// affinity differs from that of its upgraded type. Only affinity is compared: a file column
// VARCHAR(30) where ours is VARCHAR(25) needs nothing, while obs declared MEMO (numeric) against
// our LONGTEXT (text) does. Columns that are not ours keep their own type and so never count.
bool schemaNeedsUpgrade(QSqlDatabase &db)
{
    if (!additionsFor(db).isEmpty())
        return true;
    for (const TableDef &t : schemaTables()) {
        for (const FileColumn &c : fileColumns(db, t.name)) {
            if (affinityOf(c.declared) != affinityOf(upgradedType(t, c)))
                return true;
        }
    }
    return false;
}

// Brings an older file to this structure inside one transaction: stale tables are rebuilt first,
// then missing tables, columns and indexes are added, then the stamp is set. The rebuild must come
// first because each one copies the column list read before any change; run after an ADD COLUMN,
// it would leave the new column out. Any failure rolls everything back and reports SQLite's
// message through *error.
bool upgradeSchema(QSqlDatabase &db, QString *error)
{
    // Pointers into the static schema list, each paired with the file's columns as read now.
    QList<std::pair<const TableDef *, QList<FileColumn>>> stale;
    for (const TableDef &t : schemaTables()) {
        const QList<FileColumn> columns = fileColumns(db, t.name);
        for (const FileColumn &c : columns) {
            if (affinityOf(c.declared) != affinityOf(upgradedType(t, c))) {
                stale.append({&t, columns});
                // One column of another affinity is enough to rebuild the whole table.
                break;
            }
        }
    }
    QStringList additions = additionsFor(db);
    // Opening writes nothing to a file that lacks nothing (it may be read-only, or an archive
    // being checked); its stamp waits for the first upgrade that adds something.
    if (stale.isEmpty() && additions.isEmpty())
        return true;
    // The stamp goes last, so it is set only when every change before it succeeded.
    additions << stampVersionSql();
    QString failure;
    if (!db.transaction()) {
        failure = db.lastError().text();
    } else {
        bool ok = true;
        for (const auto &[table, columns] : std::as_const(stale)) {
            ok = rebuildTable(db, *table, columns, &failure);
            if (!ok)
                break;
        }
        QSqlQuery q(db);
        for (int i = 0; ok && i < additions.size(); ++i) {
            ok = q.exec(additions.at(i));
            if (!ok)
                failure = q.lastError().text();
        }
        if (ok && db.commit()) {
            // The rebuilt tables' old pages stay free until the next compaction: a VACUUM here
            // would number the rows of a table without an index again from 1.
            return true;
        }
        // ok still true here means the commit itself failed.
        if (ok)
            failure = db.lastError().text();
        db.rollback();
    }
    if (error)
        *error =
            QCoreApplication::translate("data", "Mise à jour des types de colonnes impossible : %1")
                .arg(failure);
    return false;
}

namespace {

bool toNumber(const QVariant &in, double *out)
{
    if (in.typeId() == QMetaType::QString) {
        // Typed text is read as the interface language writes numbers (French when none was
        // set). Text that may still be unfinished there ("4.5001" in Arabic, where the dot
        // groups) is refused rather than read another way; only text that language cannot
        // read at all falls back to the C notation programs write.
        const QString s = in.toString();
        const QLocale locale = QLocale().language() == QLocale::C
                                   ? QLocale(QLocale::French, QLocale::France)
                                   : QLocale();
        const core::ParsedNumber n = core::parseNumber(s, locale);
        if (n.state != core::InputState::Invalid) {
            *out = n.value;
            return n.ok();
        }
        bool ok = false;
        *out = s.trimmed().toDouble(&ok);
        return ok;
    }
    bool ok = false;
    *out = in.toDouble(&ok);
    return ok;
}

// Names a field as table.column in messages, as in client.gsm.
QString where(const QString &table, const ColumnDef &c)
{
    return QStringLiteral("%1.%2").arg(table, c.name);
}

} // namespace

// Turns a value given for a column into what is stored, or fails with a French message in *error
// when error is given; *out is left untouched on failure. A null, or an empty string for any
// column other than text or memo, is stored as NULL, while text and memo keep an empty string.
// Numbers go through toNumber, dates become "yyyy-MM-dd HH:mm:ss" text, yes/no becomes 0 or 1, and
// pictures become bytes.
bool coerceValue(const QString &table, const ColumnDef &column, const QVariant &in, QVariant *out,
                 QString *error)
{
    auto fail = [&](const QString &msg) {
        if (error)
            *error = msg;
        return false;
    };
    if (in.isNull() || (in.typeId() == QMetaType::QString && in.toString().isEmpty() &&
                        column.type != ColumnType::Text && column.type != ColumnType::Memo)) {
        *out = QVariant();
        return true;
    }
    switch (column.type) {
    case ColumnType::Text: {
        const QString s = in.toString();
        // Length is counted in QString units: a six-character limit refuses a seven-character
        // code, and the message gives both counts.
        if (s.size() > column.size)
            return fail(QCoreApplication::translate(
                            "data", "Le champ %1 accepte au plus %2 caractères (%3 saisis).")
                            .arg(where(table, column))
                            .arg(column.size)
                            .arg(s.size()));
        *out = s;
        return true;
    }
    case ColumnType::Memo:
        *out = in.toString();
        return true;
    case ColumnType::Long:
    case ColumnType::Short: {
        double d;
        if (!toNumber(in, &d))
            return fail(
                QCoreApplication::translate("data", "Le champ %1 attend un nombre entier : « %2 ».")
                    .arg(where(table, column), in.toString()));
        // A value within a relative 1e-9 of a whole number is taken as that number: 3.0000000001
        // is stored as 3, while 12.5 is refused.
        const double r = std::round(d);
        if (std::fabs(d - r) > 1e-9 * std::max(1.0, std::fabs(d)))
            return fail(
                QCoreApplication::translate("data", "Le champ %1 attend un nombre entier : « %2 ».")
                    .arg(where(table, column), in.toString()));
        // Limits are those of 16- and 32-bit signed integers; the value is stored as a 64-bit
        // integer either way.
        const double lo = column.type == ColumnType::Short ? -32768.0 : -2147483648.0;
        const double hi = column.type == ColumnType::Short ? 32767.0 : 2147483647.0;
        if (r < lo || r > hi)
            return fail(
                QCoreApplication::translate(
                    "data", "Le champ %1 accepte les entiers de %2 à %3 : %4 est hors limites.")
                    .arg(where(table, column))
                    .arg(qint64(lo))
                    .arg(qint64(hi))
                    .arg(in.toString()));
        *out = qint64(r);
        return true;
    }
    case ColumnType::Double: {
        double d;
        if (!toNumber(in, &d) || !std::isfinite(d))
            return fail(
                QCoreApplication::translate("data", "Le champ %1 attend un nombre : « %2 ».")
                    .arg(where(table, column), in.toString()));
        *out = d;
        return true;
    }
    case ColumnType::Decimal:
    case ColumnType::Currency: {
        double d;
        if (!toNumber(in, &d) || !std::isfinite(d))
            return fail(
                QCoreApplication::translate("data", "Le champ %1 attend un montant : « %2 ».")
                    .arg(where(table, column), in.toString()));
        if (column.type == ColumnType::Decimal) {
            // Whole amounts only, never rounded here; 18 digits is far beyond what a double
            // holds exactly anyway.
            const double r = std::round(d);
            if (std::fabs(d - r) > 1e-9 * std::max(1.0, std::fabs(d)))
                return fail(QCoreApplication::translate(
                                "data", "Le champ %1 garde des montants entiers : « %2 ».")
                                .arg(where(table, column), in.toString()));
            // Whole amounts of 18 digits or more are refused before the cast to a 64-bit integer.
            if (std::fabs(r) >= 1e18)
                return fail(QCoreApplication::translate(
                                "data", "Le montant du champ %1 dépasse 18 chiffres.")
                                .arg(where(table, column)));
            *out = qint64(r);
        } else {
            // Currency keeps four decimal places: 12.34567 becomes 123456.7, rounds to 123457 and
            // is stored as 12.3457.
            const double r = std::round(d * 10000.0) / 10000.0;
            // Amounts at or above this magnitude are refused rather than stored.
            if (std::fabs(r) >= 922337203685477.0)
                return fail(
                    QCoreApplication::translate("data", "Le montant du champ %1 est hors limites.")
                        .arg(where(table, column)));
            *out = r;
        }
        return true;
    }
    case ColumnType::DateTime: {
        QDateTime dt;
        // A date alone becomes midnight of that day; text must be in ISO form, and anything
        // unreadable fails.
        if (in.typeId() == QMetaType::QDate)
            dt = in.toDate().startOfDay();
        else if (in.typeId() == QMetaType::QDateTime)
            dt = in.toDateTime();
        else
            dt = QDateTime::fromString(in.toString(), Qt::ISODate);
        if (!dt.isValid())
            return fail(QCoreApplication::translate("data", "Le champ %1 attend une date : « %2 ».")
                            .arg(where(table, column), in.toString()));
        *out = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return true;
    }
    case ColumnType::YesNo: {
        if (in.typeId() == QMetaType::QString) {
            // Text is trimmed and lowercased, so " OUI " gives 1; any other text, "non" or "0"
            // included, gives 0, and other variants go through toBool.
            const QString s = in.toString().trimmed().toLower();
            *out =
                (s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("oui"))
                    ? 1
                    : 0;
        } else {
            *out = in.toBool() ? 1 : 0;
        }
        return true;
    }
    case ColumnType::Picture:
        *out = in.toByteArray();
        return true;
    }
    // Reached only for a type outside the enumeration.
    return fail(QStringLiteral("Type inconnu pour %1").arg(where(table, column)));
}

// Turns a stored value back into the column's type, the reverse of coerceValue: NULL stays null,
// whole numbers come back as qint64, currency and doubles as double, yes/no as bool. A date stored
// as text is read as ISO first, then as "yyyy-MM-dd HH:mm:ss"; text that neither reads gives a
// null value rather than an error.
QVariant fromStorage(ColumnType type, const QVariant &stored)
{
    if (stored.isNull())
        return QVariant();
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return stored.toString();
    case ColumnType::Long:
    case ColumnType::Short:
    case ColumnType::Decimal:
        return stored.toLongLong();
    case ColumnType::Double:
    case ColumnType::Currency:
        return stored.toDouble();
    case ColumnType::DateTime: {
        if (stored.typeId() == QMetaType::QDateTime)
            return stored;
        const QString s = stored.toString();
        QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case ColumnType::YesNo:
        return stored.toLongLong() != 0;
    case ColumnType::Picture:
        return stored.toByteArray();
    }
    // Reached only for a type outside the enumeration; the stored value is returned as it is.
    return stored;
}

} // namespace data
