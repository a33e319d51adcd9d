/*
 * Tests data::Base and data::DataSet against a DataFile fixture. The tests cover the fixed list of
 * data sets a Base holds, their field order, their look-up and calculated fields, filters,
 * navigation, edits reaching the SQLite file, the refusal of damaged files, and the batching of
 * signals. init writes a fresh AGENCE.kvb in a temporary directory before each test. Rows are
 * inserted through that fixture before a Base opens the same path. cleanup releases the fixture
 * before the directory it lives in. The helpers collect object names, the names of open data sets
 * and file hashes for the comparisons.
 */
#include "data/base.h"
#include "data/filterexpression.h"
#include "fixture_helpers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using testdata::DataFile;

namespace {

// Object names are collected in the order the list gives them, so component order can be compared.
QStringList names(const QList<QObject *> &objects)
{
    QStringList out;
    for (QObject *o : objects)
        out << o->objectName();
    return out;
}

// qobject_cast skips components that are not data sets, and only the open data sets are named.
QStringList openTables(const data::Base &base)
{
    QStringList out;
    for (QObject *o : base.components())
        if (auto *set = qobject_cast<data::DataSet *>(o); set && set->isOpen())
            out << set->objectName();
    return out;
}

// A SHA-256 of the whole file lets a test show that a failed open changed no byte.
QByteArray sha(const QString &path)
{
    return QCryptographicHash::hash(testdata::fileBytes(path), QCryptographicHash::Sha256);
}

} // namespace

class TestDataSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void componentOrder();
    void fieldOrders_data();
    void fieldOrders();
    void lookups();
    void proFormaTotal();
    void vehiculeFilter();
    void filterWithQuote();
    void navigationAndLocate();
    void editingReachesTheFile();
    void tableNameCase();
    void openRefusesBadFiles_data();
    void openRefusesBadFiles();
    void directReadsMatchTheDriver();
    void batchRepaintsOnce();
    void rulesReadWithoutMovingTheCursor();
    void theCursorStaysOnAVisibleRow();

private:
    // Declared before m_file because the fixture's file lives inside this directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DataFile> m_file;
    QString path() const { return m_file->path(); }
};

void TestDataSet::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<DataFile>(m_dir->filePath(QStringLiteral("AGENCE.kvb")));
    QVERIFY2(m_file->ok(), qPrintable(m_file->error()));
}

void TestDataSet::cleanup()
{
    // The fixture is released first, then the directory that holds its file.
    m_file.reset();
    m_dir.reset();
}

void TestDataSet::componentOrder()
{
    // The chooser opens the tables in this order and its progress bar walks it.
    const QStringList expected = {
        "client",           "reservation",     "client1",       "contrat_cli1",
        "reservation1",     "vehicule1",       "Pase",          "soceite",
        "soceite1",         "Consamation",     "Consamation1",  "contrat_soc",
        "contrat_soc1",     "Date_facture",    "Date_facture1", "CONTRAT_cli_tmp1",
        "contrat_soc_tmp1", "contrat_cli",     "Soc_fac_pro1",  "Soc_fac_pro",
        "Facure_pro",       "Facure_pro1",     "Agence1",       "Chauffeur",
        "Chauffeur1",       "Facture",         "Facture1",      "vehicule",
        "CONTRAT_cli_tmp",  "contrat_soc_tmp", "Agence",        "Charge",
        "dCharge",          "Tbale_charg",     "dTbale_charg"};
    data::Base base;
    // The full component list must match in count and order.
    QCOMPARE(names(base.components()), expected);
    QVERIFY(!base.isOpen());
    QVERIFY(openTables(base).isEmpty());
    // autoEdit is set per data set: off for Consamation1, on for client1.
    QVERIFY(!base.Consamation1->autoEdit());
    QVERIFY(base.client1->autoEdit());

    QList<int> steps;
    QString error;
    // The progress callback runs once for each of the 35 components, and it always reports 35 as
    // the total.
    QVERIFY2(base.open(
                 path(),
                 [&](int pos, int count) {
                     steps << pos;
                     QCOMPARE(count, 35);
                 },
                 &error),
             qPrintable(error));
    QCOMPARE(steps.size(), 35);
    // The final call reports position 35 of 35.
    QCOMPARE(steps.last(), 35);
    // Every table data set is open; the work tables wait for a window to prepare them.
    QCOMPARE(openTables(base).size(), 16);
    // CONTRAT_cli_tmp is one of the work tables that stay closed after open.
    QVERIFY(!base.CONTRAT_cli_tmp->isOpen());
}

void TestDataSet::fieldOrders_data()
{
    // Each row names a data set and its full field list, look-up and calculated fields included,
    // in order.
    QTest::addColumn<QString>("set");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("reservation look-ups after dat_fin")
        << "reservation"
        << QStringList{"mate", "cod_cli", "dat_res", "dat_fin",   "Libe_veh",  "nom",
                       "pre",  "nom_soc", "nis",     "mat_soi_a", "mat_soi_b", "obs"};
    QTest::newRow("Facure_pro nom_mat first, tot last")
        << "Facure_pro" << QStringList{"nom_mat", "mate", "qtt", "PU", "jeur", "tot"};
    QTest::newRow("Facture look-ups after total")
        << "Facture" << QStringList{"cod_fac", "date_fac", "cod_soc", "mate",    "qtt", "PU",
                                    "jeur",    "total",    "nom_voi", "nom_soc", "nis", "rc"};
    QTest::newRow("Pase holds Mot only") << "Pase" << QStringList{"Mot"};
    QTest::newRow("private work table")
        << "CONTRAT_cli_tmp"
        << QStringList{"cod_cont", "mate",    "cod_cli",  "lie_deb",  "lie_fin", "jou_deb",
                       "jou_fin",  "heu_deb", "heu_fin",  "mon_loc",  "Tot_loc", "dat_con",
                       "cod_che",  "oBS",     "kelo_dem", "kelo_arr", "joure",   "PHOTO",
                       "mode",     "nom",     "prenom"};
    QTest::newRow("company work table")
        << "contrat_soc_tmp"
        << QStringList{"cod_cont", "mate",     "cod_soc", "lie_deb", "lie_fin", "jou_deb",
                       "jou_fin",  "heu_deb",  "heu_fin", "mon_loc", "tot_loc", "dat_con",
                       "cod_che",  "obs",      "mode",    "nom_soc", "mat_soc", "jour",
                       "kelo_dem", "kelo_arr", "joure"};
}

void TestDataSet::fieldOrders()
{
    QFETCH(QString, set);
    QFETCH(QStringList, fields);
    data::Base base;
    // A Base that has not been opened already knows each data set's fields.
    QCOMPARE(base.dataSet(set)->fieldNames(), fields);
}

void TestDataSet::lookups()
{
    // A 30-character model name shows the difference between a look-up that cuts the name at 20
    // characters and one that keeps it whole.
    const QString name30 = QStringLiteral("MERCEDES-BENZ CLASSE E 220 CDI");
    QCOMPARE(name30.size(), 30);
    QVERIFY(
        m_file->insert(QStringLiteral("vehicule"), {{"mate", "00123-118-16"}, {"mode", name30}}));
    QVERIFY(
        m_file->insert(QStringLiteral("Societe"),
                       {{"cod_soc", "S\\0001"}, {"nom_soc", "SONATRACH"}, {"mat_soc", "NIS1"}}));
    QVERIFY(m_file->insert(QStringLiteral("Facture"),
                           {{"cod_fac", "1"}, {"mate", "00123-118-16"}, {"cod_soc", "S\\0001"}}));
    // Invoice 2 points at a vehicle that does not exist and has no company.
    QVERIFY(m_file->insert(QStringLiteral("Facture"), {{"cod_fac", "2"}, {"mate", "NONE"}}));

    data::Base base;
    QString error;
    QVERIFY2(base.open(path(), {}, &error), qPrintable(error));
    data::DataSet *facture = base.Facture;
    QVERIFY(facture->locate(QStringLiteral("cod_fac"), QStringLiteral("1")));
    // The invoice's vehicle look-up gives only the first 20 characters of the model.
    QCOMPARE(facture->value(QStringLiteral("nom_voi")).toString(), name30.left(20));
    QCOMPARE(facture->value(QStringLiteral("nom_soc")).toString(), QStringLiteral("SONATRACH"));
    QVERIFY(facture->locate(QStringLiteral("cod_fac"), QStringLiteral("2")));
    // When the look-up finds no match, both fields are empty rather than failing.
    QVERIFY(facture->value(QStringLiteral("nom_voi")).toString().isEmpty());
    QVERIFY(facture->value(QStringLiteral("nom_soc")).toString().isEmpty());

    // The company work table shows the whole name, the private one its first 20 characters.
    for (auto [set, width] : {std::pair{base.contrat_soc_tmp, 30}, {base.CONTRAT_cli_tmp, 20}}) {
        QVERIFY(set->open(base.database()));
        set->append();
        QVERIFY(set->setValue(QStringLiteral("mate"), QStringLiteral("00123-118-16")));
        // The look-up fills mode from the edit buffer, before the row is posted.
        QCOMPARE(set->value(QStringLiteral("mode")).toString(), name30.left(width));
        QVERIFY(set->post());
        // After the post, the stored row shows the same cut.
        QCOMPARE(set->value(QStringLiteral("mode")).toString(), name30.left(width));
    }
}

void TestDataSet::proFormaTotal()
{
    // The expected total is qtt × PU × jeur = 2 × 1500 × 3 = 9000.
    QVERIFY(m_file->insert(QStringLiteral("Facure_pro"),
                           {{"mate", "A"}, {"qtt", 2}, {"PU", 1500}, {"jeur", 3}}));
    data::Base base;
    QVERIFY(base.open(path()));
    QCOMPARE(base.Facure_pro->value(QStringLiteral("tot")).toLongLong(), 9000);
    // Recalculated from the edit buffer as the line is changed.
    base.Facure_pro->edit();
    // Raising jeur to 4 gives 2 × 1500 × 4 = 12000, read from the edit buffer without a post.
    QVERIFY(base.Facure_pro->setValue(QStringLiteral("jeur"), 4));
    QCOMPARE(base.Facure_pro->value(QStringLiteral("tot")).toLongLong(), 12000);
}

void TestDataSet::vehiculeFilter()
{
    // Only IN has both choix and despo set, so only IN passes the vehicle filter.
    QVERIFY(m_file->insert("vehicule", {{"mate", "IN"}, {"choix", true}, {"despo", true}}));
    QVERIFY(m_file->insert("vehicule", {{"mate", "OUT"}, {"choix", true}, {"despo", false}}));
    QVERIFY(m_file->insert("vehicule", {{"mate", "OLD"}, {"choix", false}, {"despo", true}}));
    data::Base base;
    QVERIFY(base.open(path()));
    data::DataSet *v = base.vehicule;
    QVERIFY(!v->isFiltered()); // off while the module is idle
    // The filter text is kept exactly as set, double space included.
    QCOMPARE(v->filter(), QStringLiteral("choix ='True' and  despo='True'"));
    // The filter is not in force yet, so all three rows count.
    QCOMPARE(v->recordCount(), 3);

    v->setFiltered(true);
    QCOMPARE(v->recordCount(), 1);
    QCOMPARE(v->value(QStringLiteral("mate")).toString(), QStringLiteral("IN"));
    // locate and find see only the rows that pass the filter, and find returns -1 when nothing
    // matches.
    QVERIFY(!v->locate(QStringLiteral("mate"), QStringLiteral("OUT")));
    QCOMPARE(v->find(QStringLiteral("mate"), QStringLiteral("OLD")), -1);

    v->setFiltered(false);
    QCOMPARE(v->recordCount(), 3);
    QVERIFY(v->locate(QStringLiteral("mate"), QStringLiteral("OUT")));
}

void TestDataSet::filterWithQuote()
{
    // A quote inside the value, so quoteLiteral has to escape it.
    const QString quoted = QStringLiteral("12'34-16");
    QVERIFY(m_file->insert("vehicule", {{"mate", quoted}}));
    QVERIFY(m_file->insert("vehicule", {{"mate", "99999-16"}}));
    data::Base base;
    QVERIFY(base.open(path()));
    data::DataSet *v = base.vehicule;
    QString error;
    QVERIFY2(v->setFilter(QStringLiteral("mate =") + data::quoteLiteral(quoted), &error),
             qPrintable(error));
    v->setFiltered(true);
    QCOMPARE(v->recordCount(), 1);
    QCOMPARE(v->value(QStringLiteral("mate")).toString(), quoted);

    // A typed value that tries to widen the filter selects nothing.
    QVERIFY(v->setFilter(QStringLiteral("mate =") +
                         data::quoteLiteral(QStringLiteral("x' or '1'='1"))));
    QCOMPARE(v->recordCount(), 0);
    // Hand-written unbalanced quoting is refused with a message, and the filter before it is no
    // longer in force: the data set shows no row until a valid filter comes.
    QVERIFY(v->setFilter(QStringLiteral("mate =") + data::quoteLiteral(quoted)));
    QCOMPARE(v->recordCount(), 1);
    // The quote inside the value closes the literal early and leaves a stray quote, so the filter
    // cannot be parsed.
    const QString broken = QStringLiteral("mate ='") + quoted + u'\'';
    QVERIFY(!v->setFilter(broken, &error));
    QVERIFY(!error.isEmpty());
    // filterError keeps the same message, and filter() still returns the refused text.
    QCOMPARE(v->filterError(), error);
    QCOMPARE(v->filter(), broken);
    QCOMPARE(v->recordCount(), 0);
    // An empty filter is accepted and clears the error.
    QVERIFY(v->setFilter(QString()));
    QVERIFY(v->filterError().isEmpty());
    // Filtering is still switched on, yet both rows show, because an empty filter passes every
    // row.
    QCOMPARE(v->recordCount(), 2);
    v->setFiltered(false);
    QCOMPARE(v->recordCount(), 2);
}

void TestDataSet::navigationAndLocate()
{
    // The third code is in lower case, to test case in locate.
    for (const char *code : {"P\\0001", "P\\0002", "p\\0003"})
        QVERIFY(m_file->insert("client", {{"cod_cli", QString::fromLatin1(code)}}));
    data::Base base;
    QVERIFY(base.open(path()));
    data::DataSet *c = base.client;
    QCOMPARE(c->recNo(), 0); // positioned on the first row once open
    c->next();
    c->next();
    QCOMPARE(c->recNo(), 2);
    QVERIFY(!c->eof());
    c->next();
    // A next past the last row sets eof, and recNo stays on row 2.
    QVERIFY(c->eof());
    QCOMPARE(c->recNo(), 2);
    c->first();
    c->prior();
    // A prior from the first row sets bof.
    QVERIFY(c->bof());
    c->last();
    QCOMPARE(c->value(QStringLiteral("cod_cli")).toString(), QStringLiteral("p\\0003"));

    // Exact by default, as the code look-up of new customers needs.
    QVERIFY(!c->locate(QStringLiteral("cod_cli"), QStringLiteral("P\\0003")));
    QCOMPARE(c->recNo(), 2);
    // With the third argument set, the lower-case stored code matches.
    QVERIFY(c->locate(QStringLiteral("cod_cli"), QStringLiteral("P\\0003"), true));
    // The field name is matched whatever its letter case.
    QVERIFY(c->locate(QStringLiteral("COD_CLI"), QStringLiteral("P\\0002")));
    QCOMPARE(c->recNo(), 1);
    // An unknown field makes locate return false and does not fail otherwise.
    QVERIFY(!c->locate(QStringLiteral("no_such_field"), QStringLiteral("x")));
}

void TestDataSet::editingReachesTheFile()
{
    QVERIFY(m_file->insert("Tbale_charg", {{"charge", "LOYER"}}));
    QVERIFY(m_file->insert("Tbale_charg", {{"charge", "ELECTRICITE"}}));
    data::Base base;
    QVERIFY(base.open(path()));
    data::DataSet *t = base.Tbale_charg;
    // Reads the table through the fixture's own connection, apart from the data set, in rowid
    // order, so it shows only what reached the file.
    const auto stored = [&] {
        QStringList out;
        QSqlQuery q(m_file->db());
        q.exec(QStringLiteral("SELECT charge FROM Tbale_charg ORDER BY rowid"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    QSignalSpy states(t, &data::DataSet::stateChanged);

    t->edit();
    QCOMPARE(t->state(), data::DataSet::Edit);
    QVERIFY(t->setValue(QStringLiteral("charge"), QStringLiteral("LOYER MAI")));
    QCOMPARE(stored(), (QStringList{"LOYER", "ELECTRICITE"})); // not before the post
    QVERIFY(t->post());
    QCOMPARE(stored(), (QStringList{"LOYER MAI", "ELECTRICITE"}));

    t->append();
    QVERIFY(t->setValue(QStringLiteral("charge"), QStringLiteral("EAU")));
    // cancel drops the appended row, and nothing is written.
    t->cancel();
    QCOMPARE(t->recordCount(), 2);
    QCOMPARE(stored().size(), 2);

    t->last();
    t->insert(); // before the current row
    QVERIFY(t->setValue(QStringLiteral("charge"), QStringLiteral("GAZ")));
    QVERIFY(t->post());
    // The row inserted before the last one takes index 1, and the cursor stays on it after the
    // post.
    QCOMPARE(t->recNo(), 1);
    QCOMPARE(t->recordCount(), 3);
    QCOMPARE(stored().size(), 3);
    QVERIFY(stored().contains(QStringLiteral("GAZ")));

    QVERIFY(t->locate(QStringLiteral("charge"), QStringLiteral("LOYER MAI")));
    QVERIFY(t->remove());
    QCOMPARE(t->recordCount(), 2);
    QVERIFY(!stored().contains(QStringLiteral("LOYER MAI")));
    // Only a lower bound on the state changes from edit, append, cancel, insert and remove is
    // checked.
    QVERIFY(states.count() >= 6);

    // A fresh reading of the file sees exactly what the data set shows.
    data::Base again;
    QVERIFY(again.open(path()));
    QCOMPARE(again.Tbale_charg->recordCount(), 2);
}

void TestDataSet::tableNameCase()
{
    // Two data sets name the same table in different case and must reach the same rows.
    data::DataSet upper(QStringLiteral("upper"));
    upper.setTable(QStringLiteral("CONTRAT_CLI"));
    data::DataSet lower(QStringLiteral("lower"));
    lower.setTable(QStringLiteral("contrat_cli"));
    QVERIFY(upper.open(m_file->db()));
    upper.append();
    QVERIFY(upper.setValue(QStringLiteral("cod_cont"), QStringLiteral("26/0001")));
    QVERIFY(upper.post());
    QVERIFY(lower.open(m_file->db()));
    QCOMPARE(lower.recordCount(), 1);
    QCOMPARE(lower.value(QStringLiteral("COD_CONT")).toString(), QStringLiteral("26/0001"));
    // The fixture's count finds the row under either spelling of the table name.
    QCOMPARE(m_file->count(QStringLiteral("contrat_cli")), 1);
    QCOMPARE(m_file->count(QStringLiteral("CONTRAT_CLI")), 1);

    data::DataSet societe(QStringLiteral("societe"));
    // The lower-case name opens the table the fixture inserts into as "Societe".
    societe.setTable(QStringLiteral("societe"));
    QVERIFY(societe.open(m_file->db()));
}

void TestDataSet::openRefusesBadFiles_data()
{
    // damage picks how the file is spoiled, and mentions is text the error message must contain,
    // compared without case.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("text file") << "text"
                               << "AGENCE.kvb";
    QTest::newRow("truncated") << "truncate"
                               << "AGENCE.kvb";
    QTest::newRow("garbage in page 2") << "garbage"
                                       << "endommag";
    QTest::newRow("wrong schema") << "schema"
                                  << "kelo_arr";
    QTest::newRow("empty file") << "empty"
                                << "AGENCE.kvb";
    // Another program's SQLite file in WAL mode: switching its journal would rewrite its header.
    QTest::newRow("foreign WAL file") << "foreign"
                                      << "absente";
}

void TestDataSet::openRefusesBadFiles()
{
    QFETCH(QString, damage);
    QFETCH(QString, mentions);

    // Some rows so that the file spans several pages.
    for (int i = 0; i < 40; ++i)
        QVERIFY(m_file->insert("client",
                               {{"cod_cli", QStringLiteral("P\\%1").arg(i, 4, 10, QChar(u'0'))},
                                {"adre", QString(50, u'x')}}));
    if (damage == QLatin1String("schema")) {
        // The column is dropped, so that the schema check has a missing field to name in its
        // message.
        QVERIFY(m_file->exec(QStringLiteral("ALTER TABLE CONTRAT_CLI DROP COLUMN kelo_arr")));
    }
    // The fixture is closed before its bytes are read and rewritten.
    m_file->close();
    const QString file = path();
    if (damage == QLatin1String("foreign")) {
        QVERIFY(QFile::remove(file));
        // The data file is replaced by another SQLite database that holds only a notes table, in
        // WAL mode.
        DataFile foreign(file, false);
        QVERIFY(foreign.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(foreign.exec(QStringLiteral("CREATE TABLE notes (body TEXT)")));
        for (int i = 0; i < 200; ++i)
            QVERIFY(foreign.exec(
                QStringLiteral("INSERT INTO notes VALUES ('%1')").arg(QString(40, u'n'))));
    }
    QByteArray bytes = testdata::fileBytes(file);
    QVERIFY(bytes.size() > 4096);
    if (damage == QLatin1String("text")) {
        bytes = "Ceci n'est pas un dossier.\r\n";
    } else if (damage == QLatin1String("truncate")) {
        bytes.truncate(bytes.size() / 2);
    } else if (damage == QLatin1String("garbage")) {
        // In the SQLite header, bytes 16 and 17 hold the page size as a big-endian number, for
        // example 0x10 0x00 for 4096. The loop then overwrites the whole second page.
        const int pageSize = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
        for (int i = pageSize; i < 2 * pageSize; ++i)
            bytes[i] = char(0xA5 ^ (i * 7));
    } else if (damage == QLatin1String("empty")) {
        bytes.clear();
    }
    QVERIFY(testdata::writeFile(file, bytes));
    // The hash and the directory listing taken here are what the failed open must leave untouched.
    const QByteArray before = sha(file);
    const QStringList filesBefore = QDir(m_dir->path()).entryList(QDir::Files);

    data::Base base;
    QSignalSpy opened(&base, &data::Base::opened);
    QString error;
    // open must refuse the file with a message, leave the Base closed and send no opened signal.
    QVERIFY(!base.open(file, {}, &error));
    QVERIFY2(error.contains(mentions, Qt::CaseInsensitive), qPrintable(error));
    QVERIFY(!base.isOpen());
    QVERIFY(openTables(base).isEmpty());
    QCOMPARE(opened.count(), 0);
    // A failed open leaves the file exactly as it was, and nothing beside it.
    QCOMPARE(sha(file), before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), filesBefore);

    // The module is still usable for a sound data file.
    DataFile good(m_dir->filePath(QStringLiteral("GOOD.kvb")));
    good.close();
    QVERIFY2(base.open(good.path(), {}, &error), qPrintable(error));
    QCOMPARE(openTables(base).size(), 16);
}

// The fast reader and Qt's driver must hand the windows the same values, odd ones included.
void TestDataSet::directReadsMatchTheDriver()
{
    // The values include Arabic and accented text, a leap day, and a null string.
    QVERIFY(m_file->insert(QStringLiteral("client"),
                           {{QStringLiteral("cod_cli"), QStringLiteral("P\\0001")},
                            {QStringLiteral("nom"), QStringLiteral("بن علي")},
                            {QStringLiteral("prenom"), QStringLiteral("Zoé")},
                            {QStringLiteral("dat_per"), QDateTime(QDate(2020, 2, 29), QTime(0, 0))},
                            {QStringLiteral("gsm2"), QString()}}));
    // The vehicle row has a quote in its key, two booleans, a fractional number, an integer and
    // BMP bytes.
    QVERIFY(m_file->insert(QStringLiteral("vehicule"),
                           {{QStringLiteral("mate"), QStringLiteral("12'34-116-16")},
                            {QStringLiteral("choix"), true},
                            {QStringLiteral("despo"), false},
                            {QStringLiteral("c_kelo_act"), 12345.5},
                            {QStringLiteral("JOU"), 4500},
                            {QStringLiteral("PHOTO"), testdata::bmpBytes()}}));
    QVERIFY(m_file->insert(
        QStringLiteral("Charge"),
        {{QStringLiteral("NUM_CHA"), 1},
         {QStringLiteral("MONTANT"), 8450.5},
         {QStringLiteral("DAT_charg"), QDateTime(QDate(2024, 3, 31), QTime(0, 0))}}));
    QVERIFY(m_file->insert(QStringLiteral("Voiture_consomation"),
                           {{QStringLiteral("cod_mat"), QStringLiteral("12'34-116-16")},
                            {QStringLiteral("pri_con"), 1500}}));
    // Values another program may have left: text in a number column, an empty text.
    QVERIFY(m_file->exec(QStringLiteral(
        "INSERT INTO Facture (cod_fac, qtt, PU, mate) VALUES ('F1', 'deux', 1500, '')")));
    // The fixture is closed so both reads see the same finished file.
    m_file->close();

    data::Base direct;
    QVERIFY(direct.open(path()));
    const QList<QVariantList> fast = testdata::snapshot(direct);
    direct.close();

    // Direct reads are switched back on right after the open and before QVERIFY. A failed check
    // returns early, and the setting would otherwise stay off for later tests.
    data::DataSet::setDirectReads(false);
    data::Base driver;
    const bool opened = driver.open(path());
    data::DataSet::setDirectReads(true);
    QVERIFY(opened);
    const QList<QVariantList> slow = testdata::snapshot(driver);

    // Both snapshots must agree row by row, with at least five rows to compare.
    QCOMPARE(fast.size(), slow.size());
    QVERIFY(fast.size() >= 5);
    for (int i = 0; i < fast.size(); ++i)
        QCOMPARE(fast.at(i), slow.at(i));
}

void TestDataSet::batchRepaintsOnce()
{
    for (int i = 1; i <= 5; ++i)
        QVERIFY(m_file->insert("client",
                               {{"cod_cli", QStringLiteral("P\\%1").arg(i, 4, 10, QChar(u'0'))}}));
    data::Base base;
    QVERIFY(base.open(path()));
    data::DataSet *clients = base.client;
    QSignalSpy resets(clients, &data::DataSet::reset);
    QSignalSpy rows(clients, &data::DataSet::rowChanged);
    QSignalSpy fields(clients, &data::DataSet::fieldChanged);
    QSignalSpy moves(clients, &data::DataSet::currentChanged);
    QSignalSpy states(clients, &data::DataSet::stateChanged);
    {
        data::DataSet::Batch batch(clients);
        // A nested guard on the same data set is allowed, and the signals wait until the outer
        // guard ends.
        data::DataSet::Batch nested(clients);
        for (int pos = 0; pos < clients->recordCount(); ++pos) {
            clients->moveTo(pos);
            clients->edit();
            QVERIFY(clients->setValue(QStringLiteral("nom"), QStringLiteral("NOM %1").arg(pos)));
            QVERIFY(clients->post());
        }
        // While the guards are alive, none of the five kinds of signal may be sent.
        QCOMPARE(resets.count() + rows.count() + fields.count() + moves.count() + states.count(),
                 0);
    }
    // After the batch, the data set sends one reset and one cursor move, and no signal for each
    // row.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(rows.count() + fields.count() + states.count(), 0);
    // All five edits were written to the file.
    QCOMPARE(m_file->count("client", "nom LIKE 'NOM %'"), 5);

    // A guard over nothing changed sends nothing.
    {
        // A guard that saw no change sends no reset when it ends.
        data::DataSet::Batch idle(clients);
    }
    QCOMPARE(resets.count(), 1);
}

void TestDataSet::rulesReadWithoutMovingTheCursor()
{
    QVERIFY(m_file->insert("vehicule", {{"mate", "A-1"}, {"choix", true}, {"despo", true}}));
    QVERIFY(m_file->insert("vehicule", {{"mate", "B-2"}, {"choix", true}, {"despo", false}}));
    QVERIFY(m_file->insert("vehicule", {{"mate", "C-3"}, {"choix", true}, {"despo", true}}));
    data::Base base;
    QVERIFY(base.open(path()));
    data::DataSet *v = base.vehicule;
    // B-2 has despo false, so two rows remain visible.
    v->setFiltered(true); // available vehicles only
    QCOMPARE(v->recordCount(), 2);
    // Position 1 of the filtered view is C-3.
    v->moveTo(1);
    QSignalSpy moves(v, &data::DataSet::currentChanged);
    // valueAt reads by visible index, without moving the cursor.
    QCOMPARE(v->valueAt(0, QStringLiteral("mate")).toString(), QStringLiteral("A-1"));
    QStringList all;
    const int mate = v->fieldIndex(QStringLiteral("mate"));
    // allRowCount and valueOfRow read every row, including B-2 which the filter hides.
    for (int row = 0; row < v->allRowCount(); ++row)
        all << v->valueOfRow(row, mate).toString();
    QCOMPARE(all, (QStringList{"A-1", "B-2", "C-3"}));
    // The cursor stays on visible row 1, and no currentChanged was sent.
    QCOMPARE(v->recNo(), 1);
    QCOMPARE(moves.count(), 0);
}

void TestDataSet::theCursorStaysOnAVisibleRow()
{
    for (const char *kind : {"LOYER", "EAU"})
        QVERIFY(m_file->insert("Tbale_charg", {{"charge", kind}}));
    QStringList seen; // outlives the module, which tells its readers when it closes
    data::Base base;
    QVERIFY(base.open(path()));
    data::DataSet *t = base.Tbale_charg;
    // What a bound editor does on reset: read the current row.
    connect(t, &data::DataSet::reset, t, [&] { seen << t->textValue(QStringLiteral("charge")); });
    // Filtering out the current row, on and again.
    t->last();
    // The four calls below produce three resets, and each reset reads the row the cursor is on at
    // that moment: LOYER, then EAU, then EAU.
    QVERIFY(t->setFilter(QStringLiteral("charge = 'LOYER'")));
    t->setFiltered(true);
    QVERIFY(t->setFilter(QStringLiteral("charge = 'EAU'")));
    t->setFiltered(false);
    QCOMPARE(seen, (QStringList{"LOYER", "EAU", "EAU"}));
    seen.clear();
    // Deleting the last row, then the only one.
    t->last();
    // Removing EAU, the last row, leaves the cursor on LOYER at index 0.
    QVERIFY(t->remove());
    QCOMPARE(seen, QStringList{"LOYER"});
    QCOMPARE(t->recNo(), 0);
    // Removing the only row leaves an empty reading, recNo -1 and eof set.
    QVERIFY(t->remove());
    QCOMPARE(seen, (QStringList{"LOYER", QString()}));
    QCOMPARE(t->recNo(), -1);
    QVERIFY(t->eof());
}

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
