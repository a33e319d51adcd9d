/*
 * Builds, for each rental test, a throwaway data file in a temporary directory and a prompt script
 * that answers in place of the user. setUp creates the directory, the file and a guard over
 * prompts. The row helpers then write vehicles, customers, companies and contracts straight into
 * the file, and openBase opens the data module over it only after that. vehicleValue and
 * contractValue read single columns back for the assertions, and tearDown drops everything again,
 * the data module first.
 */
#pragma once
// A data file with a few vehicles, customers and contracts written straight into it, the data
// module open over it and scripted prompts: what the rental tests start from.

#include "data/base.h"
#include "fixture_helpers.h"
#include "ui/prompts.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace roadtest {

// Defaults for one contract row; tests brace-initialise only number, mate and holder. The defaults
// fit the fixed rental that Fixture::contract writes: 3 days at 2 500 make the 7 500 total, and
// departure 45 000 matches the counter the tests give the vehicle. Arrival 0 is the value the
// return test still expects when nothing was saved.
struct Contract
{
    QString number, mate, holder;
    double departure = 45000;
    QVariant arrival = 0;
    QString signedOn = QStringLiteral("2026-05-01 10:00:00");
    double total = 7500;
    qint64 late = 0;
    QString driver;
};

class Fixture
{
public:
    // prompts is reassigned before the guard is made, so each test starts with an empty script and
    // nothing asked or answered by the test before it.
    bool setUp()
    {
        dir = std::make_unique<QTemporaryDir>();
        file = std::make_unique<testdata::DataFile>(dir->filePath(QStringLiteral("AGENCE.kvb")));
        prompts = ui::ScriptedPrompts();
        guard = std::make_unique<ui::PromptsGuard>(&prompts);
        return file->ok();
    }
    // Releases in reverse order of setup: the data module goes before the file and the directory
    // holding it, and the guard goes while the prompts it points at still exist.
    void tearDown()
    {
        base.reset();
        guard.reset();
        file.reset();
        dir.reset();
    }
    // Call only once all rows are written, since the module opens over the file as it stands. On
    // failure the error is printed and base stays allocated but unopened.
    bool openBase()
    {
        base = std::make_unique<data::Base>();
        QString error;
        if (!base->open(file->path(), {}, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        return true;
    }
    bool vehicle(const QString &mate, double counter, bool available,
                 const QString &model = QStringLiteral("CLIO"))
    {
        return file->insert(QStringLiteral("vehicule"), {{QStringLiteral("mate"), mate},
                                                         {QStringLiteral("mode"), model},
                                                         {QStringLiteral("choix"), true},
                                                         {QStringLiteral("c_kelo_act"), counter},
                                                         {QStringLiteral("despo"), available}});
    }
    bool client(const QString &code, const QString &name, const QString &first)
    {
        return file->insert(QStringLiteral("client"),
                            {{QStringLiteral("cod_cli"), code},
                             {QStringLiteral("nom"), name},
                             {QStringLiteral("prenom"), first},
                             {QStringLiteral("adre"), QStringLiteral("12 RUE DES PINS")}});
    }
    bool company(const QString &code, const QString &name)
    {
        return file->insert(QStringLiteral("Societe"),
                            {{QStringLiteral("cod_soc"), code},
                             {QStringLiteral("nom_soc"), name},
                             {QStringLiteral("res_soc"), name},
                             {QStringLiteral("RC"), QStringLiteral("16B0012345")}});
    }
    // company picks both the holder column (cod_soc or cod_cli) and the table (contrat_soc or
    // CONTRAT_CLI). Every other value is a fixed three-day rental at 2 500 a day, so only the
    // fields of c vary. A failed insert prints the file's error, so the log shows why the caller's
    // QVERIFY failed.
    bool contract(bool company, const Contract &c)
    {
        QVariantMap v{{QStringLiteral("cod_cont"), c.number},
                      {QStringLiteral("mate"), c.mate},
                      {company ? QStringLiteral("cod_soc") : QStringLiteral("cod_cli"), c.holder},
                      {QStringLiteral("lie_deb"), QStringLiteral("ALGER")},
                      {QStringLiteral("lie_fin"), QStringLiteral("ORAN")},
                      {QStringLiteral("jou_deb"), QStringLiteral("2026-05-01 00:00:00")},
                      {QStringLiteral("jou_fin"), QStringLiteral("2026-05-04 00:00:00")},
                      {QStringLiteral("heu_deb"), QStringLiteral("09:30")},
                      {QStringLiteral("heu_fin"), QStringLiteral("18:00")},
                      {QStringLiteral("mon_loc"), 2500},
                      {QStringLiteral("Tot_loc"), c.total},
                      {QStringLiteral("dat_con"), c.signedOn},
                      {QStringLiteral("Cod_che"), c.driver},
                      {QStringLiteral("kelo_dem"), c.departure},
                      {QStringLiteral("kelo_arr"), c.arrival},
                      {QStringLiteral("qtt_gaz"), 0},
                      {QStringLiteral("joure"), 3},
                      {QStringLiteral("mont_rota"), c.late}};
        const bool ok = file->insert(
            company ? QStringLiteral("contrat_soc") : QStringLiteral("CONTRAT_CLI"), v);
        if (!ok)
            qWarning("%s", qPrintable(file->error()));
        return ok;
    }
    // column is pasted into the query text and only mate is bound, so column must be a plain
    // column name.
    QVariant vehicleValue(const QString &mate, const QString &column) const
    {
        return file->scalar(QStringLiteral("SELECT %1 FROM vehicule WHERE mate = ?").arg(column),
                            {mate});
    }
    QVariant contractValue(bool company, const QString &number, const QString &column) const
    {
        return file->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE cod_cont = ?")
                                .arg(column, company ? QStringLiteral("contrat_soc")
                                                     : QStringLiteral("CONTRAT_CLI")),
                            {number});
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<testdata::DataFile> file;
    std::unique_ptr<data::Base> base;
    std::unique_ptr<ui::PromptsGuard> guard;
    // Held by value; guard points at it, and tests feed inputs and answers through it and read
    // back what was asked.
    ui::ScriptedPrompts prompts;
};

} // namespace roadtest
