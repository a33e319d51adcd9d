/*
 * Tests the schema module and the files built on it. The checks cover checkSchema's validation of
 * tables and declared column types, and the type rules DataSet applies when values are written and
 * read back. They also cover Base::open, which upgrades older files and refuses newer ones.
 * Helpers write DDL with one column changed, list a table's columns, build a version 1 file from a
 * SQL fixture, and dump rows as quoted text for before-and-after comparison. Files live in a
 * QTemporaryDir. Tests that open their own named QSqlDatabase connection close it in an inner
 * scope before removing it.
 */
#include "data/base.h"
#include "data/dataset.h"
#include "data/schema.h"
#include "fixture_helpers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using data::ColumnType;

namespace {

// DDL of one table as the schema has it, with one column changed: an empty type drops it.
QString tableDdl(const data::TableDef &table, const QString &column, const QString &type)
{
    // Copies each column with its schema type, except the one named by column (matched ignoring
    // case). That one gets type, or is left out when type is empty. With column "nom_mer" and an
    // empty type, client is recreated without nom_mer. With an empty column name, every column
    // keeps its schema type.
    QStringList cols;
    for (const data::ColumnDef &c : table.columns) {
        if (c.name.compare(column, Qt::CaseInsensitive) != 0)
            cols << QStringLiteral("\"%1\" %2").arg(c.name, data::sqlTypeName(c));
        else if (!type.isEmpty())
            cols << QStringLiteral("\"%1\" %2").arg(c.name, type);
    }
    return QStringLiteral("CREATE TABLE \"%1\" (%2)")
        .arg(table.name, cols.join(QLatin1String(", ")));
}

QStringList tableColumns(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    q.addBindValue(table);
    q.exec();
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Builds a data file from the version 1 fixture (one statement a line).
bool fileFromFixture(const QString &path, testdata::DataFile **keep = nullptr)
{
    // AUTELIA_SOURCE_DIR is pasted in front of the relative path at compile time.
    QFile sql(QStringLiteral(AUTELIA_SOURCE_DIR "/tests/data/fixtures/version1.sql"));
    if (!sql.open(QIODevice::ReadOnly))
        return false;
    // The schema tables are not created here, so the fixture's own statements build the file, as
    // the other tests that pass false also do.
    auto *file = new testdata::DataFile(path, false);
    bool ok = file->ok();
    // The fixture is split on newlines, so each statement must fit on one line. Blank lines and
    // lines starting with -- are skipped. After the first failed statement, the rest are skipped
    // and false is returned.
    for (const QByteArray &line : sql.readAll().split('\n')) {
        if (ok && !line.trimmed().isEmpty() && !line.startsWith("--"))
            ok = file->exec(QString::fromUtf8(line));
    }
    // When keep is given, ownership of the DataFile passes to the caller, and both callers wrap it
    // in a unique_ptr.
    if (keep)
        *keep = file;
    else
        delete file;
    return ok;
}

// Every row of a table as text, over the columns of version 1 only.
QStringList rowsOf(const QSqlDatabase &db, const QString &table)
{
    // Only columns with since == 1 are dumped, so the same rows compare equal after an upgrade has
    // added columns. quote() keeps the stored type visible, so text '12' and integer 12 differ.
    // Each row looks like '26/00001'|NULL|… in column order.
    QStringList cols;
    for (const data::ColumnDef &c : data::findTable(table)->columns)
        if (c.since == 1)
            cols << QStringLiteral("quote(\"%1\")").arg(c.name);
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
               .arg(cols.join(QLatin1String(" || '|' || ")), table));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

// Gives a table's column names in the schema's definition order. The table must exist in the
// schema, since findTable's result is dereferenced.
QStringList schemaColumns(const QString &table)
{
    QStringList names;
    for (const data::ColumnDef &c : data::findTable(table)->columns)
        names << c.name;
    return names;
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void emptyFilePasses();
    void checkNamesTableAndColumn_data();
    void checkNamesTableAndColumn();
    void templateHoldsTheSixteenTables();
    void contractColumnOrders();
    void typeRules_data();
    void typeRules();
    void previousVersionFilesAreUpgraded();
    void newerStructureIsRefusedUnchanged();
    void versionOneFixtureIsUpgraded();
    void failedUpgradeLeavesTheFileAsItWas();
    void numbersInTheInterfaceLanguage_data();
    void numbersInTheInterfaceLanguage();
};

void TestSchema::emptyFilePasses()
{
    QTemporaryDir dir;
    // A DataFile created with the default settings must pass checkSchema as it is.
    testdata::DataFile file(dir.filePath(QStringLiteral("location.NEW")));
    QVERIFY2(file.ok(), qPrintable(file.error()));
    QSqlDatabase db = file.db();
    QString error;
    QVERIFY2(data::checkSchema(db, &error), qPrintable(error));
    QCOMPARE(data::schemaTables().size(), 17);
}

void TestSchema::checkNamesTableAndColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // Each row drops one table from a full file and recreates it from ddl when ddl is given. The
    // check must fail and name the table, plus the column when one is given.
    QTest::addColumn<QString>("ddl"); // replaces the table; empty: the table is missing
    QTest::addColumn<bool>("passes");

    // def copies a table's definition out of the schema so tableDdl can alter one column.
    const auto def = [](const char *t) { return *data::findTable(QString::fromLatin1(t)); };
    QTest::newRow("missing table") << "Agence" << QString() << QString() << false;
    QTest::newRow("missing column")
        << "client"
        << "nom_mer" << tableDdl(def("client"), QStringLiteral("nom_mer"), {}) << false;
    // Each of these rows keeps the column but declares another type, so checkSchema must check
    // declared types and not only names.
    QTest::newRow("double where date-time expected")
        << "Charge"
        << "DAT_charg"
        << tableDdl(def("Charge"), QStringLiteral("DAT_charg"), QStringLiteral("DOUBLE")) << false;
    QTest::newRow("decimal with a scale")
        << "Facture"
        << "PU" << tableDdl(def("Facture"), QStringLiteral("PU"), QStringLiteral("DECIMAL(18,2)"))
        << false;
    QTest::newRow("text where long expected")
        << "Charge"
        << "NUM_CHA"
        << tableDdl(def("Charge"), QStringLiteral("NUM_CHA"), QStringLiteral("VARCHAR(10)"))
        << false;
    QTest::newRow("memo where picture expected")
        << "vehicule"
        << "PHOTO" << tableDdl(def("vehicule"), QStringLiteral("PHOTO"), QStringLiteral("MEMO"))
        << false;
    // A type of a single blank is not empty, so tableDdl keeps the column but writes no real type.
    QTest::newRow("untyped column")
        << "Passe"
        << "DBVers" << tableDdl(def("Passe"), QStringLiteral("DBVers"), QStringLiteral(" "))
        << false;
    // Names are compared without regard to case, as the old engine did.
    QString upper = tableDdl(def("client"), QString(), QString());
    upper.replace(QLatin1String("\"client\""), QLatin1String("\"CLIENT\""))
        .replace(QLatin1String("\"nom\""), QLatin1String("\"NOM\""));
    QTest::newRow("other letter case passes") << "client" << QString() << upper << true;
}

void TestSchema::checkNamesTableAndColumn()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, ddl);
    QFETCH(bool, passes);

    QTemporaryDir dir;
    testdata::DataFile file(dir.filePath(QStringLiteral("x.kvb")));
    QVERIFY(file.ok());
    // The table is dropped first, so the "missing table" row, which has no ddl, leaves Agence
    // absent.
    QVERIFY(file.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table)));
    if (!ddl.isEmpty())
        QVERIFY2(file.exec(ddl), qPrintable(file.error()));

    QSqlDatabase db = file.db();
    QString error;
    QCOMPARE(data::checkSchema(db, &error), passes);
    if (passes)
        return;
    // On failure the message must name the table, and the column when the row gives one.
    QVERIFY2(error.contains(table), qPrintable(error));
    if (!column.isEmpty())
        QVERIFY2(error.contains(column), qPrintable(error));
}

void TestSchema::templateHoldsTheSixteenTables()
{
    const QString path = QStringLiteral(AUTELIA_DIST_DIR "/location.NEW");
    // The template is built by a separate target and is skipped when absent.
    if (!QFileInfo::exists(path))
        QSKIP("location.NEW has not been built (target autelia_datafiles)");
    {
        // The template is opened read-only under its own connection name. The inner scope destroys
        // db and every query before removeDatabase, which Qt needs to release the connection
        // cleanly.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        // The sorted table names in the file must equal the sorted schema table names.
        QVERIFY(q.exec(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        QStringList expected;
        for (const data::TableDef &t : data::schemaTables())
            expected << t.name;
        expected.sort();
        QCOMPARE(tables, expected);
        // Every table must have exactly the schema's columns in order, and no rows.
        for (const data::TableDef &t : data::schemaTables()) {
            QCOMPARE(tableColumns(db, t.name), schemaColumns(t.name));
            QSqlQuery rows(db);
            QVERIFY(rows.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.name)));
            QVERIFY(rows.next());
            QCOMPARE(rows.value(0).toInt(), 0);
        }
        QString error;
        QVERIFY2(data::checkSchema(db, &error), qPrintable(error));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("template"));
}

void TestSchema::contractColumnOrders()
{
    // The two contract tables list their last columns in different orders; windows that store a
    // whole row positionally depend on it. Columns added later come after them, in both alike.
    const QStringList later = {"cau_mon", "cau_for", "cau_rnd", "cau_gar",
                               "cau_mot", "gaz_dep", "fac_cod", "fac_dat"};
    // The two lists differ at the third column (cod_cli against cod_soc) and in where joure sits.
    // It follows qtt_gaz in CONTRAT_CLI but follows obs in contrat_soc, so index 14 is kelo_dem in
    // one and joure in the other.
    const QStringList cli =
        QStringList{"cod_cont", "mate",     "cod_cli", "lie_deb", "lie_fin",  "jou_deb", "jou_fin",
                    "heu_deb",  "heu_fin",  "mon_loc", "Tot_loc", "dat_con",  "Cod_che", "obs",
                    "kelo_dem", "kelo_arr", "qtt_gaz", "joure",   "mont_rota"} +
        later;
    const QStringList soc =
        QStringList{"cod_cont", "mate",     "cod_soc",  "lie_deb", "lie_fin",  "jou_deb", "jou_fin",
                    "heu_deb",  "heu_fin",  "mon_loc",  "Tot_loc", "dat_con",  "Cod_che", "obs",
                    "joure",    "kelo_dem", "kelo_arr", "qtt_gaz", "mont_rota"} +
        later;
    QCOMPARE(schemaColumns(QStringLiteral("CONTRAT_CLI")), cli);
    QCOMPARE(schemaColumns(QStringLiteral("contrat_soc")), soc);
}

void TestSchema::typeRules_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVariant>("readBack");
    // What the file holds afterwards: SQLite's storage class and the value's bytes.
    QTest::addColumn<QString>("storage");
    QTest::addColumn<QByteArray>("bytes");

    // Thirty characters are accepted and thirty-one refused, which pins the length of client.nom
    // at 30.
    const QString text30 = QString(30, QLatin1Char('N'));
    // The expected bytes are the UTF-8 encoding, since CAST(… AS BLOB) returns the stored text's
    // bytes.
    const auto text = [](const QString &t) { return t.toUtf8(); };
    QTest::newRow("text at its length")
        << "client"
        << "nom" << QVariant(text30) << true << QVariant(text30) << "text" << text(text30);
    QTest::newRow("text over its length")
        << "client"
        << "nom" << QVariant(text30 + u'X') << false << QVariant() << "" << QByteArray();
    // A phone number keeps its leading zero and stays text.
    QTest::newRow("text keeps leading zeros")
        << "client"
        << "gsm" << QVariant(QStringLiteral("0550123456")) << true
        << QVariant(QStringLiteral("0550123456")) << "text" << QByteArray("0550123456");
    // The value is fifty characters that take 100 bytes in UTF-8, and it is accepted.
    QTest::newRow("dat_nai takes any text of 50")
        << "client"
        << "dat_nai" << QVariant(QString(50, u'é')) << true << QVariant(QString(50, u'é')) << "text"
        << text(QString(50, u'é'));
    QTest::newRow("dat_che holds an entered date")
        << "Chauffeur"
        << "dat_che" << QVariant(QStringLiteral("05/03/2018")) << true
        << QVariant(QStringLiteral("05/03/2018")) << "text" << QByteArray("05/03/2018");
    // Eleven characters exceed dat_che and are refused.
    QTest::newRow("dat_che over 10") << "Chauffeur"
                                     << "dat_che" << QVariant(QStringLiteral("05/03/20188"))
                                     << false << QVariant() << "" << QByteArray();
    // Whole amounts are kept, never rounded from a fraction.
    QTest::newRow("decimal refuses a fraction")
        << "Voiture_consomation"
        << "pri_con" << QVariant(12.6) << false << QVariant() << "" << QByteArray();
    // A double with no fraction is accepted by the decimal column and stored as the integer 13.
    QTest::newRow("decimal whole from a double")
        << "Voiture_consomation"
        << "pri_con" << QVariant(13.0) << true << QVariant(13) << "integer" << QByteArray("13");
    // Text with a comma and a zero fraction becomes the integer 1500, but a non-zero fraction
    // (",40") is refused.
    QTest::newRow("decimal from text with a comma")
        << "Facture"
        << "PU" << QVariant(QStringLiteral("1500,00")) << true << QVariant(1500) << "integer"
        << QByteArray("1500");
    QTest::newRow("decimal fraction from text refused")
        << "Facture"
        << "PU" << QVariant(QStringLiteral("1500,40")) << false << QVariant() << "" << QByteArray();
    QTest::newRow("long refuses a fraction")
        << "CONTRAT_CLI"
        << "joure" << QVariant(2.5) << false << QVariant() << "" << QByteArray();
    // Groups separated by U+202F, the narrow no-break space, are accepted. "1 50" is refused
    // because its last group has two digits.
    QTest::newRow("decimal from French grouping")
        << "Facture"
        << "PU" << QVariant(QStringLiteral("1\u202F500")) << true << QVariant(1500) << "integer"
        << QByteArray("1500");
    QTest::newRow("decimal refuses unfinished grouping")
        << "Facture"
        << "PU" << QVariant(QStringLiteral("1 50")) << false << QVariant() << "" << QByteArray();
    // A currency value is rounded to four decimals, so 12.34567 is stored as the real 12.3457.
    QTest::newRow("currency keeps four decimals")
        << "Charge"
        << "MONTANT" << QVariant(12.34567) << true << QVariant(12.3457) << "real"
        << QByteArray("12.3457");
    QTest::newRow("double") << "CONTRAT_CLI"
                            << "kelo_dem" << QVariant(1234.5) << true << QVariant(1234.5) << "real"
                            << QByteArray("1234.5");
    // The rows for qtt pin -32768 as accepted and 40000 as refused. The rows for NUM_CHA accept
    // 2147483647 and refuse 2^31 = 2147483648.
    QTest::newRow("short in range") << "Facture"
                                    << "qtt" << QVariant(-32768) << true << QVariant(-32768)
                                    << "integer" << QByteArray("-32768");
    QTest::newRow("short out of range")
        << "Facture"
        << "qtt" << QVariant(40000) << false << QVariant() << "" << QByteArray();
    QTest::newRow("long") << "Charge"
                          << "NUM_CHA" << QVariant(2147483647) << true << QVariant(2147483647)
                          << "integer" << QByteArray("2147483647");
    QTest::newRow("long out of range")
        << "Charge"
        << "NUM_CHA" << QVariant(qint64(1) << 31) << false << QVariant() << "" << QByteArray();
    // true is stored as the integer 1.
    QTest::newRow("yes/no") << "vehicule"
                            << "choix" << QVariant(true) << true << QVariant(true) << "integer"
                            << QByteArray("1");
    // A QDateTime is stored as the text "yyyy-MM-dd HH:mm:ss" and read back as a QDateTime.
    QTest::newRow("date-time") << "CONTRAT_CLI"
                               << "jou_deb" << QVariant(QDateTime(QDate(2018, 3, 5), QTime(14, 30)))
                               << true << QVariant(QDateTime(QDate(2018, 3, 5), QTime(14, 30)))
                               << "text" << QByteArray("2018-03-05 14:30:00");
    // The memo value is 3000 letters plus a newline and quotes, and must come back byte for byte.
    const QString memo = QString(3000, u'م') + QStringLiteral("\nligne 2 'quote'");
    QTest::newRow("memo") << "vehicule"
                          << "OBS" << QVariant(memo) << true << QVariant(memo) << "text"
                          << text(memo);
    // Digits typed into a memo stay text, so leading zeros and the ".50" are kept.
    QTest::newRow("memo keeps what was typed")
        << "CONTRAT_CLI"
        << "obs" << QVariant(QStringLiteral("0550123456")) << true
        << QVariant(QStringLiteral("0550123456")) << "text" << QByteArray("0550123456");
    QTest::newRow("memo of digits and a dot")
        << "contrat_soc"
        << "obs" << QVariant(QStringLiteral("0012.50")) << true
        << QVariant(QStringLiteral("0012.50")) << "text" << QByteArray("0012.50");
    // The picture is stored as a blob with exactly the input bytes.
    QTest::newRow("picture") << "Agence"
                             << "log" << QVariant(testdata::bmpBytes()) << true
                             << QVariant(testdata::bmpBytes()) << "blob" << testdata::bmpBytes();
}

// Each value goes through a DataSet, is posted to the file and read back by a fresh one.
void TestSchema::typeRules()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, input);
    QFETCH(bool, accepted);
    QFETCH(QVariant, readBack);
    QFETCH(QString, storage);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    testdata::DataFile file(dir.filePath(QStringLiteral("t.kvb")));
    QVERIFY(file.ok());

    data::DataSet set(QStringLiteral("set"));
    set.setTable(table);
    QString error;
    QVERIFY2(set.open(file.db(), &error), qPrintable(error));
    set.append();
    // setValue checks and converts the value as it is written. A refused value must not leave a
    // row behind, so the edit is cancelled and the table has to stay empty.
    const bool ok = set.setValue(column, input, &error);
    QCOMPARE(ok, accepted);
    if (!accepted) {
        // The message names the table and the column, and nothing reaches the file.
        QVERIFY2(error.contains(table + u'.' + column), qPrintable(error));
        set.cancel();
        QCOMPARE(file.count(table), 0);
        return;
    }
    QVERIFY2(set.post(&error), qPrintable(error));
    QCOMPARE(file.count(table), 1);
    // arg(table) fills %1 first and leaves %2 for the later arg. For client.nom the second query
    // becomes SELECT typeof("nom") FROM "client".
    const QString sql = QStringLiteral("SELECT %2 FROM \"%1\"").arg(table);
    QCOMPARE(file.scalar(sql.arg(QStringLiteral("typeof(\"%1\")").arg(column))).toString(),
             storage);
    QCOMPARE(file.scalar(sql.arg(QStringLiteral("CAST(\"%1\" AS BLOB)").arg(column))).toByteArray(),
             bytes);

    // A second DataSet reads the posted row back from the file.
    data::DataSet again(QStringLiteral("again"));
    again.setTable(table);
    QVERIFY(again.open(file.db()));
    QCOMPARE(again.recordCount(), 1);
    const QVariant value = again.value(column);
    // Integer and double expectations are compared by value, since the value read back may come in
    // another numeric QVariant type. Everything else must be equal as a QVariant.
    if (readBack.typeId() == QMetaType::Int)
        QCOMPARE(value.toLongLong(), readBack.toLongLong());
    else if (readBack.typeId() == QMetaType::Double)
        QCOMPARE(value.toDouble(), readBack.toDouble());
    else
        QCOMPARE(value, readBack);
    // The Agence picture must also decode as a BMP image.
    if (table == QLatin1String("Agence"))
        QVERIFY(!QImage::fromData(value.toByteArray(), "BMP").isNull());
}

// Files written before memo, date and picture columns had text and blob affinity open, and are
// rebuilt once with every row, rowid, index and trigger kept.
void TestSchema::previousVersionFilesAreUpgraded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OLD.kvb"));
    {
        testdata::DataFile file(path, false);
        QVERIFY(file.ok());
        for (const data::TableDef &t : data::schemaTables()) {
            QStringList cols;
            for (const data::ColumnDef &c : t.columns) {
                // Memo, date-time and picture columns get their older declared types. Under
                // SQLite's affinity rules, MEMO, DATETIME and LONGBINARY give numeric affinity,
                // which is why text of digits gets stored as a number.
                QString type = data::sqlTypeName(c);
                if (c.type == ColumnType::Memo)
                    type = QStringLiteral("MEMO");
                else if (c.type == ColumnType::DateTime)
                    type = QStringLiteral("DATETIME");
                else if (c.type == ColumnType::Picture)
                    type = QStringLiteral("LONGBINARY");
                cols << QStringLiteral("\"%1\" %2").arg(c.name, type);
            }
            QVERIFY(file.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)")
                                  .arg(t.name, cols.join(QLatin1String(", ")))));
        }
        // Rowids 7 and 9 are not the ones SQLite would assign, so seeing 7 again after the rebuild
        // shows rowids were kept.
        QVERIFY(
            file.exec(QStringLiteral("INSERT INTO CONTRAT_CLI (rowid, cod_cont, obs, jou_deb) "
                                     "VALUES (7, '26/00001', '0550123456', '2024-03-09 10:30:00'), "
                                     "(9, '26/00002', 'retour tardif', NULL)")));
        QVERIFY(file.exec(
            QStringLiteral("INSERT INTO vehicule (mate, PHOTO) VALUES ('A', X'00FF10')")));
        // The old declared type had already turned the typed text into a number.
        QCOMPARE(file.scalar(QStringLiteral("SELECT typeof(obs) FROM CONTRAT_CLI WHERE rowid = 7"))
                     .toString(),
                 QStringLiteral("integer"));
        QSqlDatabase db = file.db();
        QVERIFY(data::schemaNeedsUpgrade(db));
    }

    data::Base base;
    QString error;
    // Base::open performs the upgrade. The old row then reads back with its rowid, a QDateTime for
    // jou_deb, and the exact picture bytes.
    QVERIFY2(base.open(path, {}, &error), qPrintable(error));
    QCOMPARE(base.contrat_cli->recordCount(), 2);
    QCOMPARE(base.contrat_cli->rowIdAt(0), 7);
    QCOMPARE(base.contrat_cli->valueAt(0, base.contrat_cli->fieldIndex(QStringLiteral("jou_deb"))),
             QVariant(QDateTime(QDate(2024, 3, 9), QTime(10, 30))));
    QCOMPARE(base.vehicule->value(QStringLiteral("PHOTO")).toByteArray(),
             QByteArray("\x00\xff\x10", 3));
    // The old obs value had already lost its leading zero. Writing it again after the upgrade must
    // store it as text.
    base.contrat_cli->edit();
    QVERIFY(base.contrat_cli->setValue(QStringLiteral("obs"), QStringLiteral("0550123456")));
    QVERIFY(base.contrat_cli->post(&error));
    base.close();

    // After reopening, the file needs no upgrade and passes checkSchema. obs is declared LONGTEXT,
    // which gives text affinity, and row 9 keeps its text. No object whose name starts with
    // autelia is left in sqlite_master.
    testdata::DataFile file(path, false);
    QSqlDatabase db = file.db();
    QVERIFY(!data::schemaNeedsUpgrade(db));
    QVERIFY(data::checkSchema(db, &error));
    QCOMPARE(file.scalar(QStringLiteral("SELECT type FROM pragma_table_info('CONTRAT_CLI') "
                                        "WHERE name = 'obs'"))
                 .toString(),
             QStringLiteral("LONGTEXT"));
    QCOMPARE(file.scalar(QStringLiteral("SELECT typeof(obs) || ':' || obs FROM CONTRAT_CLI "
                                        "WHERE rowid = 7"))
                 .toString(),
             QStringLiteral("text:0550123456"));
    QCOMPARE(file.scalar(QStringLiteral("SELECT obs FROM CONTRAT_CLI WHERE rowid = 9")).toString(),
             QStringLiteral("retour tardif"));
    QCOMPARE(file.count(QStringLiteral("sqlite_master"), QStringLiteral("name LIKE 'autelia%'")),
             0);
}

void TestSchema::newerStructureIsRefusedUnchanged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NEUF.kvb"));
    {
        testdata::DataFile file(path);
        QVERIFY2(file.ok(), qPrintable(file.error()));
        // A DataFile opened with the defaults is stamped with the current version. The file is
        // then marked one version newer through user_version.
        QCOMPARE(data::fileSchemaVersion(file.db()), data::kSchemaVersion);
        QVERIFY(
            file.exec(QStringLiteral("PRAGMA user_version = %1").arg(data::kSchemaVersion + 1)));
    }
    // The bytes are read after the DataFile scope has closed the file, so they are what Base::open
    // will find.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    data::Base base;
    QString error;
    // Opening must fail with a message about a newer file and leave every byte unchanged.
    QVERIFY(!base.open(path, {}, &error));
    QVERIFY2(error.contains(QStringLiteral("plus récente")), qPrintable(error));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

// A file of the first structure gains the payments table, the deposit, invoice and refusal
// columns and the agency's grace hours; every row and value it held stays as it was.
void TestSchema::versionOneFixtureIsUpgraded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("V1.kvb"));
    const QStringList tables{QStringLiteral("vehicule"),    QStringLiteral("client"),
                             QStringLiteral("Societe"),     QStringLiteral("CONTRAT_CLI"),
                             QStringLiteral("contrat_soc"), QStringLiteral("Facture"),
                             QStringLiteral("Agence")};
    QHash<QString, QStringList> before;
    {
        testdata::DataFile *file = nullptr;
        QVERIFY(fileFromFixture(path, &file));
        // The unique_ptr closes the fixture file at the end of the scope, before Base opens it.
        std::unique_ptr<testdata::DataFile> owner(file);
        QCOMPARE(data::fileSchemaVersion(file->db()), 1);
        for (const QString &t : tables)
            before.insert(t, rowsOf(file->db(), t));
        // The fixture holds exactly one contract row.
        QCOMPARE(before.value(QStringLiteral("CONTRAT_CLI")).size(), 1);
    }

    data::Base base;
    QString error;
    QVERIFY2(base.open(path, {}, &error), qPrintable(error));
    QCOMPARE(base.contrat_cli->recordCount(), 1);
    QCOMPARE(base.contrat_cli->value(QStringLiteral("obs")).toString(),
             QStringLiteral("rayure portière"));
    // The added column cau_mon exists and is null for the contract that was already there.
    QVERIFY(base.contrat_cli->fieldIndex(QStringLiteral("cau_mon")) >= 0);
    QVERIFY(base.contrat_cli->value(QStringLiteral("cau_mon")).isNull());
    base.close();

    // Read as it is: a fixture connection would stamp the version itself.
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The raw connection sees the file stamped with kSchemaVersion, needing no further
        // upgrade. Every listed table keeps its version 1 rows unchanged and now has the schema's
        // full column list.
        QCOMPARE(data::fileSchemaVersion(db), data::kSchemaVersion);
        QVERIFY(!data::schemaNeedsUpgrade(db));
        for (const QString &t : tables) {
            QCOMPARE(rowsOf(db, t), before.value(t));
            QCOMPARE(tableColumns(db, t), schemaColumns(t));
        }
        QCOMPARE(tableColumns(db, QStringLiteral("Paiement")),
                 schemaColumns(QStringLiteral("Paiement")));
        // The payments index paiement_contrat exists, and exactly one Agence row has a null
        // heu_gra.
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM sqlite_master WHERE type = "
                                      "'index' AND name = 'paiement_contrat'), "
                                      "(SELECT COUNT(*) FROM Agence WHERE heu_gra IS NULL)")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 1);
    }
    // removeDatabase comes after the scope so that no QSqlDatabase or query still uses the
    // connection.
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
}

// An upgrade that cannot finish (here an object of the file holds the name of the payments
// index) leaves the file at version 1 without any of the additions.
void TestSchema::failedUpgradeLeavesTheFileAsItWas()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("V1.kvb"));
    {
        testdata::DataFile *file = nullptr;
        QVERIFY(fileFromFixture(path, &file));
        std::unique_ptr<testdata::DataFile> owner(file);
        // A table named paiement_contrat takes the name the upgrade wants for its index, so the
        // upgrade cannot finish.
        QVERIFY(file->exec(QStringLiteral("CREATE TABLE paiement_contrat (x INTEGER)")));
    }
    // The bytes before and after the failed open must be identical, so the upgrade writes nothing
    // unless it completes.
    const QByteArray bytes = testdata::fileBytes(path);
    {
        data::Base base;
        QString error;
        QVERIFY(!base.open(path, {}, &error));
        QVERIFY(!error.isEmpty());
    }
    QCOMPARE(testdata::fileBytes(path), bytes);
}

void TestSchema::numbersInTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("stored");
    // Under fr_FR, groups use U+202F and the decimal is a comma, a dot is also read as a decimal,
    // and "1 2" is refused. Under ar_DZ, "4.500,25" reads as 4500.25, which shows a dot for
    // grouping and a comma for the decimal.
    QTest::newRow("fr grouped") << "fr_FR" << QStringLiteral("1\u202F500,50") << true << 1500.5;
    QTest::newRow("fr dot") << "fr_FR" << QStringLiteral("12.5") << true << 12.5;
    QTest::newRow("fr unfinished") << "fr_FR" << QStringLiteral("1 2") << false << 0.0;
    QTest::newRow("ar as shown") << "ar_DZ" << QStringLiteral("4.500,25") << true << 4500.25;
    QTest::newRow("ar digits") << "ar_DZ" << QStringLiteral("\u0664\u0665\u0660\u0660") << true
                               << 4500.0;
    // One digit typed after "4.500" is not silently read as 4.5001 or 5.
    QTest::newRow("ar digit after 4.500") << "ar_DZ" << QStringLiteral("4.5001") << false << 0.0;
    // Scientific notation is accepted whatever the locale, so "1e3" gives 1000.
    QTest::newRow("C notation") << "ar_DZ" << QStringLiteral("1e3") << true << 1000.0;
}

void TestSchema::numbersInTheInterfaceLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, stored);
    const QLocale before;
    // The default locale is changed only around coerceValue and restored before any check. A
    // failing QCOMPARE returns early, and this order keeps the changed locale from reaching other
    // rows or tests.
    QLocale::setDefault(QLocale(locale));
    data::ColumnDef column{QStringLiteral("MONTANT"), ColumnType::Currency, 0};
    QVariant out;
    QString error;
    // The text goes through coerceValue as if typed into Charge.MONTANT, a Currency column. A
    // refusal must name that column in the message.
    const bool ok = data::coerceValue(QStringLiteral("Charge"), column, text, &out, &error);
    QLocale::setDefault(before);
    QCOMPARE(ok, accepted);
    if (ok)
        QCOMPARE(out.toDouble(), stored);
    else
        QVERIFY2(error.contains(QStringLiteral("Charge.MONTANT")), qPrintable(error));
}

// QTEST_GUILESS_MAIN needs no GUI application. The moc include is required for the Q_OBJECT class
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
