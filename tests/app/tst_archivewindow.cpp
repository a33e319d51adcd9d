/*
 * Qt Test suite that drives the archive and restore windows against a throwaway program folder
 * holding Data/AGENCE.kvb with one contract. init builds a fresh folder, data file, open Base,
 * scripted prompts and fake shell before each test, and cleanup tears them down in reverse. Tests
 * press buttons by object name, feed answers and inputs through ScriptedPrompts, and then check
 * prompt texts, record counts, archive files under ARCHIVE and the exact bytes of the data file.
 * Modal windows are handled by zero-delay timers queued just before the call that opens them.
 * Slots run in declaration order, which is why the main-window closing test is declared last.
 */
#include "app/archivewindow.h"
#include "app/mainwindow.h"
#include "app/restorewindow.h"
#include "crash_helpers.h"
#include "data/archive.h"
#include "fixture_helpers.h"
#include "shell_helpers.h"
#include "ui/prompts.h"
#include "widgets/shell.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using ui::Prompts;
using ui::ScriptedPrompts;

namespace {

// Archive names end in the generation and the date as day.month.year. For example, archivePath(1,
// day1) ends in ARCH_AUTE-AGENCE-1-5.3.2026.kvaf, as listShowsChecks expects.
const QDate day1(2026, 3, 5);
const QDate day2(2026, 3, 6);

// Hidden files are included and the list is sorted by name, so stray journal or work files left in
// a folder make the comparisons against an exact list fail.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestArchiveWindow : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before each test function and cleanup after it, so every test starts from
    // one contract in a new folder.
    void init();
    void cleanup();

    void archiveButton_data();
    void archiveButton();
    void backAndQuitWriteNothing_data();
    void backAndQuitWriteNothing();
    void restoreLatestLeavesDataUnchanged();
    void restoreEarlierDay();
    void restoreRefusals_data();
    void restoreRefusals();
    void listShowsChecks();
    void damagedFileRestored();
    void damagedFileSalvaged_data();
    void damagedFileSalvaged();
    void otherFolderAsksFirst_data();
    void otherFolderAsksFirst();
    void foreignArchiveNeverRuns();
    void renameRemoveAndDrop();
    void mainWindowRestoreCommand();
    void browseButtonsAskForAFolder();
    // Last: the main window ends the application's event loop as it closes.
    void mainWindowCloseOffersArchiving();

private:
    void addContracts(int from, int to);
    void click(QWidget *window, const char *name);
    QString archivePath(int generation, const QDate &date) const;

    // The directory is held by pointer so that cleanup can delete it and init can create a fresh
    // one for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program, m_data;
    std::unique_ptr<data::Base> m_base;
    // One test object serves every test function, so init replaces this member to clear the
    // previous test's answers, inputs and recorded texts.
    ScriptedPrompts m_prompts;
    std::unique_ptr<ui::PromptsGuard> m_guard;
    FakeShell m_shell;
};

void TestArchiveWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_program = m_dir->path();
    m_data = m_program + QStringLiteral("/Data/AGENCE.kvb");
    QVERIFY(QDir().mkpath(m_program + QStringLiteral("/Data")));
    {
        testdata::DataFile file(m_data);
        QVERIFY(file.ok());
    }
    // This adds one contract, with code 26/00001.
    addContracts(1, 1);
    m_base = std::make_unique<data::Base>();
    QString error;
    QVERIFY2(m_base->open(m_data, {}, &error), qPrintable(error));
    // The prompts and the shell are reset by assignment rather than rebuilt, because the guard and
    // Shell::install hold their addresses.
    m_prompts = ScriptedPrompts();
    m_guard = std::make_unique<ui::PromptsGuard>(&m_prompts);
    m_shell = FakeShell();
    widgets::Shell::install(&m_shell);
}

void TestArchiveWindow::cleanup()
{
    // Teardown runs in reverse order of setup: the shell and prompts are unhooked first, then the
    // Base is closed, and only then is its folder deleted.
    widgets::Shell::install(nullptr);
    m_guard.reset();
    m_base.reset();
    m_dir.reset();
}

// Contracts are written straight into the file, bypassing m_base. Codes are "26/" plus the number
// padded to five digits, so n = 3 gives 26/00003. Every contract gets the same mate value.
void TestArchiveWindow::addContracts(int from, int to)
{
    testdata::DataFile file(m_data, false);
    for (int n = from; n <= to; ++n)
        QVERIFY(file.insert(
            QStringLiteral("CONTRAT_CLI"),
            {{QStringLiteral("cod_cont"), QStringLiteral("26/%1").arg(n, 5, 10, QLatin1Char('0'))},
             {QStringLiteral("mate"), QStringLiteral("123-456-16")}}));
}

// The button is looked up among all of the window's descendants by objectName. Only QPushButtons
// are found, so tool buttons such as browseButton are clicked directly instead.
void TestArchiveWindow::click(QWidget *window, const char *name)
{
    auto *button = window->findChild<QPushButton *>(QString::fromLatin1(name));
    QVERIFY(button);
    button->click();
}

QString TestArchiveWindow::archivePath(int generation, const QDate &date) const
{
    return m_program + QStringLiteral("/ARCHIVE/") +
           data::archiveFileName(QStringLiteral("AGENCE"), generation, date);
}

// In "empty field" the folder field is cleared before archiving. In "blocked" a plain file named
// ARCHIVE occupies the archive folder's path, so the copy cannot be written.
void TestArchiveWindow::archiveButton_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("archived");
    QTest::addColumn<QString>("said");
    QTest::newRow("program folder") << "program" << true << "Nous avons enregistré avec succès";
    QTest::newRow("empty field") << "" << true << "Choisissez un emplacement pour l'information";
    QTest::newRow("failed copy") << "blocked" << false << "aucune archive n'a été écrite";
}

void TestArchiveWindow::archiveButton()
{
    QFETCH(QString, folder);
    QFETCH(bool, archived);
    QFETCH(QString, said);
    // Space to win back, so that the compaction shows.
    {
        // Filling a table with 100 random blobs of 2000 bytes, about 200 KB, and then dropping it
        // leaves free pages in the file. Compaction during archiving then makes the file
        // measurably smaller than before.
        testdata::DataFile file(m_data, false);
        QVERIFY(file.exec(QStringLiteral("CREATE TABLE bulk (x)")));
        for (int i = 0; i < 100; ++i)
            QVERIFY(file.exec(QStringLiteral("INSERT INTO bulk VALUES (randomblob(2000))")));
        QVERIFY(file.exec(QStringLiteral("DROP TABLE bulk")));
    }
    const qint64 before = QFileInfo(m_data).size();
    app::ArchiveWindow window(m_base.get(), m_program);
    // A fixed date makes the archive's file name predictable for archivePath.
    window.setDate(day1);
    QCOMPARE(QDir::fromNativeSeparators(window.folderField()->text()), m_program);
    if (folder.isEmpty())
        window.folderField()->clear();
    if (folder == QLatin1String("blocked")) // a file named ARCHIVE stands in the way
        QVERIFY(testdata::writeFile(m_program + QStringLiteral("/ARCHIVE"), "x"));

    click(&window, "archiveButton");
    const QStringList texts = m_prompts.texts();
    QVERIFY2(texts.join(u'|').contains(said), qPrintable(texts.join(u'|')));
    // Archiving leaves the Base closed in every row, whether or not a copy was written.
    QVERIFY(!m_base->isOpen());
    // In the "empty field" row the outcome is Archived even though nothing exists at archivePath,
    // which the next line checks.
    QCOMPARE(window.outcome(),
             archived ? app::ArchiveWindow::Outcome::Archived : app::ArchiveWindow::Outcome::None);
    QCOMPARE(QFileInfo::exists(archivePath(1, day1)), folder == QLatin1String("program"));
    if (folder == QLatin1String("program")) {
        QCOMPARE(window.progress()->value(), 4);
        QVERIFY(data::verifyDataFile(archivePath(1, day1), data::FileRole::Archive).ok());
    } else {
        QVERIFY(!texts.join(u'|').contains(QStringLiteral("succès")));
    }
    // Compacted in every case, work files gone, the data whole.
    QVERIFY(QFileInfo(m_data).size() < before);
    QCOMPARE(filesIn(m_program + QStringLiteral("/Data")),
             QStringList{QStringLiteral("AGENCE.kvb")});
    QVERIFY(data::verifyDataFile(m_data).ok());
}

// The folder buttons ask through the prompts; a cancelled choice keeps the field as it was.
void TestArchiveWindow::browseButtonsAskForAFolder()
{
    const QString other = m_program + QStringLiteral("/ailleurs");
    QVERIFY(QDir().mkpath(other));
    // Answers are consumed in order: the first browse gets the folder, the second gets an empty
    // string standing for a cancelled choice, and the restore window's browse gets the third.
    m_prompts.files << other << QString() << other;
    app::ArchiveWindow archive(m_base.get(), m_program);
    auto *browse = archive.findChild<QToolButton *>(QStringLiteral("browseButton"));
    QVERIFY(browse);
    browse->click();
    QCOMPARE(QDir::fromNativeSeparators(archive.folderField()->text()), other);
    browse->click();
    // A cancelled second browse still asks, with kind "folder", yet the field keeps the first
    // choice.
    QCOMPARE(m_prompts.asked.last().kind, QStringLiteral("folder"));
    QCOMPARE(QDir::fromNativeSeparators(archive.folderField()->text()), other);

    app::RestoreWindow restore(m_base.get(), app::RestoreWindow::defaultFolder(m_program));
    restore.findChild<QToolButton *>(QStringLiteral("browseButton"))->click();
    QCOMPARE(QDir::fromNativeSeparators(
                 restore.findChild<QLineEdit *>(QStringLiteral("folderField"))->text()),
             other);
}

void TestArchiveWindow::backAndQuitWriteNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("outcome");
    QTest::newRow("Retour") << "backButton" << int(app::ArchiveWindow::Outcome::Back);
    QTest::newRow("Quitter") << "quitButton" << int(app::ArchiveWindow::Outcome::Quit);
}

void TestArchiveWindow::backAndQuitWriteNothing()
{
    QFETCH(QString, button);
    QFETCH(int, outcome);
    // The bytes are taken while the Base is open. It is closed before the comparison so that the
    // file on disk is compared as the Base leaves it.
    const QByteArray before = testdata::fileBytes(m_data);
    app::ArchiveWindow window(m_base.get(), m_program);
    window.show();
    click(&window, button.toLatin1().constData());
    QCOMPARE(int(window.outcome()), outcome);
    QVERIFY(!window.isVisible());
    // Neither button creates the archive folder.
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/ARCHIVE")));
    m_base->close();
    QCOMPARE(testdata::fileBytes(m_data), before);
}

void TestArchiveWindow::restoreLatestLeavesDataUnchanged()
{
    // The archive taken below holds three contracts.
    addContracts(2, 3);
    app::ArchiveWindow archiving(m_base.get(), m_program);
    archiving.setDate(day1);
    click(&archiving, "archiveButton");
    // Archiving closed the Base, and restoring needs it open.
    QVERIFY(m_base->open(m_data));
    // Clearing the prompts here means texts() starts with the restore window's own question.
    m_prompts = ScriptedPrompts();

    app::RestoreWindow window(m_base.get(), app::RestoreWindow::defaultFolder(m_program));
    QVERIFY(window.selectFile(archivePath(1, day1)));
    // The single answer confirms the restore question.
    m_prompts.answers = {true};
    click(&window, "restoreButton");
    // The question names the archive; the success names the way back.
    QVERIFY(m_prompts.texts().first().endsWith(QFileInfo(archivePath(1, day1)).fileName()));
    const QString done = m_prompts.texts().last();
    QVERIFY2(done.startsWith(QStringLiteral("Extraction de l'information a bien été\n")),
             qPrintable(done));
    // Before restoring, the current data file is kept as a copy named with the
    // "avant-restauration-" suffix, and the success message names that copy.
    QVERIFY2(done.contains(QStringLiteral("AGENCE.kvb.avant-restauration-")), qPrintable(done));
    QVERIFY2(done.contains(QStringLiteral("« avant restauration du ")), qPrintable(done));
    // The restored content is checked at once: these contracts name a vehicle never stored.
    const QString all = m_prompts.texts().join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("La vérification du dossier a trouvé")) &&
                 all.contains(QStringLiteral("26/00003")),
             qPrintable(all));
    // Listed first, restorable like an archive.
    QVERIFY(window.list()->topLevelItem(0)->text(0).startsWith(
        QStringLiteral("avant restauration du ")));
    // The Base is open again with the archived content: three contracts, the same as before
    // restoring. The fake shell's timer was armed once.
    QVERIFY(window.restored());
    QVERIFY(m_base->isOpen());
    QCOMPARE(m_base->contrat_cli->recordCount(), 3);
    QCOMPARE(m_shell.armed, 1);
}

void TestArchiveWindow::restoreEarlierDay()
{
    // The day1 archive holds the single contract from init, and the day2 archive holds four.
    QVERIFY(data::archiveDataFile(m_data, m_program, day1, {}, nullptr));
    m_base->close();
    addContracts(2, 4);
    QVERIFY(m_base->open(m_data));
    QCOMPARE(m_base->contrat_cli->recordCount(), 4);
    QVERIFY(data::archiveDataFile(m_data, m_program, day2, {}, nullptr));

    app::RestoreWindow window(m_base.get(), m_program + QStringLiteral("/archive"));
    QVERIFY(window.selectFile(archivePath(1, day1)));
    m_prompts.answers = {true};
    click(&window, "restoreButton");
    QVERIFY2(window.restored(), qPrintable(m_prompts.texts().join(u'|')));
    // Restoring the earlier day brings back its single contract, and the Base stays on the same
    // data file path.
    QCOMPARE(m_base->contrat_cli->recordCount(), 1);
    QCOMPARE(m_base->filePath(), QFileInfo(m_data).absoluteFilePath());
}

void TestArchiveWindow::restoreRefusals_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("said");
    // Each row picks a file in ARCHIVE. "good" is the real archive, refused here by answering no.
    // The others are a folder, a file cut in half, and a text file with an archive's extension.
    QTest::newRow("nothing selected")
        << "" << true
        << "Vous devez choisir l'archive appropriée pour la recherche d'information complète";
    QTest::newRow("question refused")
        << "good" << false << "voulez vous  Restauration des données ";
    QTest::newRow("folder") << "folder" << true << "aucune donnée n'a été restaurée";
    QTest::newRow("truncated archive") << "truncated" << true << "endommagé";
    QTest::newRow("not a database") << "text" << true << "n'est pas un fichier de données";
}

void TestArchiveWindow::restoreRefusals()
{
    QFETCH(QString, choice);
    QFETCH(bool, confirm);
    QFETCH(QString, said);
    // With 300 contracts the archive spans enough of the file that coupee.kvaf, its first half, is
    // a truncated copy.
    addContracts(2, 300);
    QVERIFY(data::archiveDataFile(m_data, m_program, day1, {}, nullptr));
    const QString archives = m_program + QStringLiteral("/ARCHIVE/");
    const QByteArray whole = testdata::fileBytes(archivePath(1, day1));
    QVERIFY(testdata::writeFile(archives + QStringLiteral("coupee.kvaf"),
                                whole.left(whole.size() / 2)));
    QVERIFY(testdata::writeFile(archives + QStringLiteral("notes.kvaf"), "pas une archive"));
    QVERIFY(QDir().mkpath(archives + QStringLiteral("ancien")));
    const QMap<QString, QString> paths{
        {QStringLiteral("good"), archivePath(1, day1)},
        {QStringLiteral("folder"), archives + QStringLiteral("ancien")},
        {QStringLiteral("truncated"), archives + QStringLiteral("coupee.kvaf")},
        {QStringLiteral("text"), archives + QStringLiteral("notes.kvaf")}};
    // A 301st contract is added after archiving, so a restore that wrongly succeeded would show
    // 300 records instead of 301.
    m_base->close();
    addContracts(301, 301);
    QVERIFY(m_base->open(m_data));
    const QByteArray before = testdata::fileBytes(m_data);

    app::RestoreWindow window(m_base.get(), archives);
    if (!choice.isEmpty())
        QVERIFY(window.selectFile(paths.value(choice)));
    m_prompts.answers = {confirm};
    click(&window, "restoreButton");
    // Only the last prompt is checked: each refusal must end with its own message.
    QVERIFY2(m_prompts.texts().last().contains(said), qPrintable(m_prompts.texts().join(u'|')));
    QVERIFY(!window.restored());
    QVERIFY(m_base->isOpen());
    QCOMPARE(m_base->contrat_cli->recordCount(), 301);
    m_base->close();
    // The data file must be byte-for-byte unchanged and the Data folder must hold no copy or work
    // file.
    QCOMPARE(testdata::fileBytes(m_data), before);
    QCOMPARE(filesIn(m_program + QStringLiteral("/Data")),
             QStringList{QStringLiteral("AGENCE.kvb")});
}

void TestArchiveWindow::listShowsChecks()
{
    QVERIFY(data::archiveDataFile(m_data, m_program, day1, {}, nullptr));
    QVERIFY(data::archiveDataFile(m_data, m_program, day2, {}, nullptr));
    // A text file is given the name a second generation of day2 would have, so it sits among real
    // archives.
    QVERIFY(testdata::writeFile(
        m_program + QStringLiteral("/ARCHIVE/ARCH_AUTE-AGENCE-2-6.3.2026.kvaf"), "tronqué"));
    app::RestoreWindow window(m_base.get(), app::RestoreWindow::defaultFolder(m_program));
    // checkAll fills column 3 with each file's check result before the list is read.
    window.checkAll();
    QTreeWidget *list = window.list();
    // The entries are ordered newest day first, and within one day generation 1 comes before
    // generation 2. Both files of day2 therefore precede day1.
    QCOMPARE(list->topLevelItemCount(), 3);
    // Newest first, each with its check.
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("ARCH_AUTE-AGENCE-1-6.3.2026.kvaf"));
    QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("valide"));
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("ARCH_AUTE-AGENCE-2-6.3.2026.kvaf"));
    QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("pas un fichier de données"));
    QCOMPARE(list->topLevelItem(2)->text(0), QStringLiteral("ARCH_AUTE-AGENCE-1-5.3.2026.kvaf"));
    QVERIFY(!list->topLevelItem(2)->text(1).isEmpty());
    QVERIFY(!list->topLevelItem(2)->text(2).isEmpty());
}

void TestArchiveWindow::damagedFileRestored()
{
    QVERIFY(data::archiveDataFile(m_data, m_program, day1, {}, nullptr));
    m_base->close();
    // A newer archive of another folder is never offered for this one.
    const QString fleet = m_program + QStringLiteral("/Data/FLEET.kvb");
    QVERIFY(QFile::copy(m_data, fleet));
    QVERIFY(data::archiveDataFile(fleet, m_program, day2, {}, nullptr));
    QVERIFY(QFile::remove(fleet));
    // Adding 399 contracts makes the file large enough that overwriting 4096 bytes at its middle
    // damages it without touching its start.
    addContracts(2, 400);
    QByteArray damaged = testdata::fileBytes(m_data);
    damaged.replace(damaged.size() / 2, 4096, QByteArray(4096, '\x11'));
    QVERIFY(testdata::writeFile(m_data, damaged));
    QString error;
    QVERIFY(!m_base->open(m_data, {}, &error));
    QVERIFY2(error.contains(QStringLiteral("endommagé")), qPrintable(error));

    // The newest good archive is offered, the restoration window preselects it.
    m_prompts.answers = {true, true};
    QString preselected;
    // A zero-delay timer queued before offerWayOut fires inside the modal window's event loop. It
    // records the preselected row, restores, and closes the window.
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<app::RestoreWindow *>(QApplication::activeModalWidget());
        QVERIFY(w);
        const auto selected = w->list()->selectedItems();
        if (!selected.isEmpty())
            preselected = selected.first()->text(0);
        w->restore();
        w->accept();
    });
    const app::WayOut way = app::offerWayOut(nullptr, m_base.get(), m_program, m_data, error);
    QCOMPARE(way.kind, app::WayOut::Restored);
    QCOMPARE(preselected, data::archiveFileName(QStringLiteral("AGENCE"), 1, day1));
    QVERIFY2(m_prompts.asked.first().text.contains(QStringLiteral("endommagé")),
             qPrintable(m_prompts.asked.first().text));
    QVERIFY(m_base->isOpen());
    // The restored content is the day1 archive's single contract, not the 400 of the damaged file.
    QCOMPARE(m_base->contrat_cli->recordCount(), 1);
    // The damaged file is kept as it was beside the data file.
    const QStringList kept = QDir(m_program + QStringLiteral("/Data"))
                                 .entryList({QStringLiteral("AGENCE.kvb.avant-restauration-*")});
    // Exactly one copy of the damaged file is kept, with the damaged bytes unchanged.
    QCOMPARE(kept.size(), 1);
    QCOMPARE(testdata::fileBytes(m_program + QStringLiteral("/Data/") + kept.first()), damaged);
}

void TestArchiveWindow::damagedFileSalvaged_data()
{
    QTest::addColumn<bool>("headerLost");
    QTest::addColumn<int>("contractsAtLeast");
    QTest::newRow("a page in the middle") << false << 1;
    // No longer an SQLite file at all, yet every row is still there.
    QTest::newRow("first 100 bytes zeroed") << true << 400;
}

void TestArchiveWindow::damagedFileSalvaged()
{
    QFETCH(bool, headerLost);
    QFETCH(int, contractsAtLeast);
    // The Base is closed before the file is damaged outside it.
    m_base->close();
    addContracts(2, 400);
    QByteArray damaged = testdata::fileBytes(m_data);
    if (headerLost)
        damaged.replace(0, 100, QByteArray(100, '\0'));
    else
        damaged.replace(damaged.size() / 2, 4096, QByteArray(4096, '\x11'));
    QVERIFY(testdata::writeFile(m_data, damaged));

    // The no and then yes lead offerWayOut to salvage rather than restore. The input "RECUP" names
    // the result, and ".kvb" is added to give RECUP.kvb.
    m_prompts.answers = {false, true};
    m_prompts.inputs = {QStringLiteral("RECUP")};
    const app::WayOut way = app::offerWayOut(nullptr, m_base.get(), m_program, m_data, QString());
    QCOMPARE(way.kind, app::WayOut::Salvaged);
    QCOMPARE(way.salvagedFile, QStringLiteral("RECUP.kvb"));
    QVERIFY2(m_prompts.texts().last().contains(QStringLiteral("CONTRAT_CLI : ")),
             qPrintable(m_prompts.texts().last()));
    // Salvaging leaves the damaged file exactly as written and saves the rows to a new, verified
    // file in Data.
    QCOMPARE(testdata::fileBytes(m_data), damaged);
    QVERIFY(data::verifyDataFile(m_program + QStringLiteral("/Data/RECUP.kvb")).ok());
    testdata::DataFile saved(m_program + QStringLiteral("/Data/RECUP.kvb"), false);
    QVERIFY(saved.count(QStringLiteral("CONTRAT_CLI")) >= contractsAtLeast);
}

void TestArchiveWindow::otherFolderAsksFirst_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<QString>("said");
    // "folder" archives a copy named FLEET with its contracts deleted. "agency" archives the file
    // under one agency name and then renames the agency in the data file. "newer" marks the
    // archive with a higher user_version.
    QTest::newRow("another folder, no") << "folder" << false << "« FLEET »";
    QTest::newRow("another folder, yes") << "folder" << true << "« FLEET »";
    QTest::newRow("another agency, no") << "agency" << false << "« AUTO SAHARA »";
    QTest::newRow("newer structure") << "newer" << true << "plus récente";
}

// Restoring an archive that is not this folder's asks first, naming what differs; saying no,
// or an archive this version cannot read, leaves the data file exactly as it was.
void TestArchiveWindow::otherFolderAsksFirst()
{
    QFETCH(QString, kind);
    QFETCH(bool, agree);
    QFETCH(QString, said);
    m_base->close();
    // Only the "folder" row archives a different file. The other rows archive AGENCE itself.
    QString source = m_data;
    if (kind == QLatin1String("folder")) {
        source = m_program + QStringLiteral("/Data/FLEET.kvb");
        QVERIFY(QFile::copy(m_data, source));
        testdata::DataFile fleet(source, false);
        QVERIFY(fleet.exec(QStringLiteral("DELETE FROM CONTRAT_CLI")));
    } else if (kind == QLatin1String("agency")) {
        testdata::DataFile file(m_data, false);
        QVERIFY(file.insert(QStringLiteral("Agence"),
                            {{QStringLiteral("nom_com"), QStringLiteral("AUTO SAHARA")}}));
    }
    QVERIFY(data::archiveDataFile(source, m_program, day1, {}, nullptr));
    const QString archive = m_program + QStringLiteral("/ARCHIVE/") +
                            data::archiveFileName(QFileInfo(source).completeBaseName(), 1, day1);
    if (kind == QLatin1String("agency")) {
        testdata::DataFile file(m_data, false);
        QVERIFY(file.exec(QStringLiteral("UPDATE Agence SET nom_com = 'LOCATION ORAN'")));
    } else if (kind == QLatin1String("newer")) {
        testdata::DataFile file(archive, false);
        QVERIFY(file.exec(QStringLiteral("PRAGMA user_version = 99")));
    }
    // A hash of the data file is taken before reopening it, so an untouched file can be recognised
    // after the restore attempt.
    const QByteArray before =
        QCryptographicHash::hash(testdata::fileBytes(m_data), QCryptographicHash::Sha256);
    QVERIFY(m_base->open(m_data));

    app::RestoreWindow window(m_base.get(), m_program + QStringLiteral("/ARCHIVE"));
    QVERIFY(window.selectFile(archive));
    // The first answer confirms the restore, and the second answers the question about the
    // difference.
    m_prompts.answers = {true, agree};
    click(&window, "restoreButton");
    const QString texts = m_prompts.texts().join(u'|');
    QVERIFY2(texts.contains(said), qPrintable(texts));
    QVERIFY(m_base->isOpen());
    // Only a different folder with agreement is restored. The "newer" row agrees yet is refused,
    // because its structure is newer than this version can read.
    const bool restored = kind == QLatin1String("folder") && agree;
    QCOMPARE(window.restored(), restored);
    // The FLEET archive carries no contracts, and the untouched data file keeps its one contract.
    QCOMPARE(m_base->contrat_cli->recordCount(), restored ? 0 : 1);
    m_base->close();
    if (!restored) {
        QCOMPARE(QCryptographicHash::hash(testdata::fileBytes(m_data), QCryptographicHash::Sha256),
                 before);
        // Filtering on AGENCE leaves out FLEET.kvb. When nothing is restored, no
        // "avant-restauration" copy may appear.
        QCOMPARE(filesIn(m_program + QStringLiteral("/Data")).filter(QStringLiteral("AGENCE")),
                 QStringList{QStringLiteral("AGENCE.kvb")});
    }
}

// An archive carrying a trigger is named and refused; where the user agrees the trigger is left
// out of the restored file, and saving a customer afterwards deletes nothing.
void TestArchiveWindow::foreignArchiveNeverRuns()
{
    addContracts(2, 3);
    QVERIFY(data::archiveDataFile(m_data, m_program, day1, {}, nullptr));
    {
        testdata::DataFile file(archivePath(1, day1), false);
        // The trigger is added inside the archive after it was written, so it deletes all
        // contracts on any insert into client.
        QVERIFY(file.exec(QStringLiteral("CREATE TRIGGER purge AFTER INSERT ON client BEGIN "
                                         "DELETE FROM CONTRAT_CLI; END")));
    }
    const QByteArray archived = testdata::fileBytes(archivePath(1, day1));
    m_base->close();
    const QByteArray before = testdata::fileBytes(m_data);
    QVERIFY(m_base->open(m_data));

    app::RestoreWindow window(m_base.get(), m_program + QStringLiteral("/ARCHIVE"));
    QVERIFY(window.selectFile(archivePath(1, day1)));
    // Confirming the restore and then declining once the trigger is named must leave the data file
    // untouched.
    m_prompts.answers = {true, false};
    click(&window, "restoreButton");
    QVERIFY2(m_prompts.texts().last().contains(QStringLiteral("déclencheur « purge »")),
             qPrintable(m_prompts.texts().join(u'|')));
    QVERIFY(!window.restored());
    m_base->close();
    QCOMPARE(testdata::fileBytes(m_data), before);
    QVERIFY(m_base->open(m_data));

    // The second attempt agrees to the trigger question.
    m_prompts.answers = {true, true};
    QVERIFY(window.selectFile(archivePath(1, day1)));
    click(&window, "restoreButton");
    QVERIFY2(window.restored(), qPrintable(m_prompts.texts().join(u'|')));
    // Leaving the trigger out of the restored file does not alter the archive file itself.
    QCOMPARE(testdata::fileBytes(archivePath(1, day1)), archived);
    QCOMPARE(m_base->contrat_cli->recordCount(), 3);
    // Inserting a client would fire the trigger if it had been restored. The contract count stays
    // at 3 and the file holds no trigger at all.
    m_base->client->append();
    QVERIFY(m_base->client->setValue(QStringLiteral("cod_cli"), QStringLiteral("P\\0001")));
    QString error;
    QVERIFY2(m_base->client->post(&error), qPrintable(error));
    m_base->close();
    testdata::DataFile file(m_data, false);
    QCOMPARE(file.count(QStringLiteral("CONTRAT_CLI")), 3);
    QCOMPARE(file.count(QStringLiteral("sqlite_master"), QStringLiteral("type = 'trigger'")), 0);
}

void TestArchiveWindow::renameRemoveAndDrop()
{
    QVERIFY(data::archiveDataFile(m_data, m_program, day1, {}, nullptr));
    const QString folder = m_program + QStringLiteral("/ARCHIVE");
    app::RestoreWindow window(m_base.get(), folder);
    QVERIFY(window.selectFile(archivePath(1, day1)));
    // The first name, which carries a path, is refused, and the file keeps its name. The second
    // name is accepted on the next click.
    m_prompts.inputs = {QStringLiteral("veille/../x.kvaf"), QStringLiteral("veille.kvaf")};
    click(&window, "renameButton");
    QVERIFY(QFileInfo::exists(archivePath(1, day1))); // a path is refused
    QVERIFY(window.selectFile(archivePath(1, day1)));
    click(&window, "renameButton");
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("veille.kvaf")});

    const QString outside = m_program + QStringLiteral("/clé usb/ARCH_AUTE-AGENCE-1-5.3.2026.kvaf");
    QVERIFY(QDir().mkpath(QFileInfo(outside).absolutePath()));
    QVERIFY(QFile::copy(folder + QStringLiteral("/veille.kvaf"), outside));
    // dropFiles copies the file into the folder and returns the files added. Dropping the same
    // name again adds nothing and warns that it already exists, and the source outside is kept.
    QCOMPARE(window.dropFiles({outside}).size(), 1);
    QCOMPARE(window.dropFiles({outside}).size(), 0); // never over a file already there
    QVERIFY(m_prompts.texts().last().contains(QStringLiteral("existe déjà")));
    QCOMPARE(filesIn(folder).size(), 2);

    QVERIFY(window.selectFile(folder + QStringLiteral("/veille.kvaf")));
    // The first removal is declined and the second is confirmed. The confirmation names the file.
    m_prompts.answers = {false, true};
    click(&window, "removeButton");
    QCOMPARE(filesIn(folder).size(), 2);
    QVERIFY(window.selectFile(folder + QStringLiteral("/veille.kvaf")));
    click(&window, "removeButton");
    QVERIFY(m_prompts.asked.last().text.contains(QStringLiteral("veille.kvaf")));
    QCOMPARE(filesIn(folder), QStringList{QFileInfo(outside).fileName()});
    QVERIFY(QFileInfo::exists(outside));
}

// Closing the main window shows the archiving window; "Retour" still ends the program.
void TestArchiveWindow::mainWindowCloseOffersArchiving()
{
    // The fake shell is unhooked here, so the main window runs without it.
    widgets::Shell::install(nullptr);
    const QString previous = QDir::currentPath();
    // The current directory is set to the program folder, which is the folder the archiving
    // window's field is expected to show.
    QVERIFY(QDir::setCurrent(m_program));
    {
        app::MainWindow w(m_base.get());
        w.show();
        QString shownIn;
        // The timer is queued before close(), so it fires inside the modal archiving window opened
        // during closing.
        QTimer::singleShot(0, this, [&] {
            auto *archiving = qobject_cast<app::ArchiveWindow *>(QApplication::activeModalWidget());
            QVERIFY(archiving);
            shownIn = QDir::fromNativeSeparators(archiving->folderField()->text());
            click(archiving, "backButton");
        });
        // close() succeeds even though "Retour" was pressed, so the program still ends.
        QVERIFY(w.close());
        QCOMPARE(shownIn, m_program);
    }
    QDir::setCurrent(previous);
    // Going back from the archiving window writes no archive.
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/ARCHIVE")));
}

void TestArchiveWindow::mainWindowRestoreCommand()
{
    widgets::Shell::install(nullptr);
    QVERIFY(data::archiveDataFile(m_data, m_program, day1, {}, nullptr));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_program));
    {
        app::MainWindow w(m_base.get());
        w.show();
        // The dashboard is hidden while the restore window is modal and shown again after it
        // quits.
        QWidget *dashboard = w.findChild<QWidget *>(QStringLiteral("Panel3"));
        QVERIFY(dashboard);
        bool dashboardHidden = false;
        QString folder;
        QTimer::singleShot(0, this, [&] {
            auto *restore = qobject_cast<app::RestoreWindow *>(QApplication::activeModalWidget());
            QVERIFY(restore);
            dashboardHidden = !dashboard->isVisible();
            folder = restore->folder();
            click(restore, "quitButton");
        });
        auto *item = w.findChild<QToolButton *>(QStringLiteral("Panel1Item19"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Restaurer les données"));
        item->click();
        QVERIFY(dashboardHidden);
        // The restore command opens the window on the program folder's ARCHIVE subfolder.
        QCOMPARE(folder, m_program + QStringLiteral("/ARCHIVE"));
        QVERIFY(dashboard->isVisible());
    }
    QDir::setCurrent(previous);
}

// Creates the application object and runs the private slots in declaration order, with init and
// cleanup around each one.
QTEST_MAIN(TestArchiveWindow)
#include "tst_archivewindow.moc"
