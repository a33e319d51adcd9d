// An error box never shows a database engine's English text alone: it becomes the detail of a
// sentence of the program's; the program's own messages pass as they are.
#include "ui/prompts.h"

#include <QtTest>

class PromptsTest : public QObject
{
    Q_OBJECT
private slots:
    void engineTextIsExplained_data();
    void engineTextIsExplained();
};

// Four raw engine texts must be wrapped. Two of the program's own messages, one of them ending in
// engine words, must pass unchanged.
void PromptsTest::engineTextIsExplained_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("explained");
    QTest::newRow("locked") << "database is locked Unable to fetch row" << true;
    QTest::newRow("constraint") << "UNIQUE constraint failed: Facture.cod_fac" << true;
    QTest::newRow("driver") << "Unable to begin transaction" << true;
    QTest::newRow("read-only") << "attempt to write a readonly database Unable to fetch row"
                               << true;
    QTest::newRow("ours, with the engine's words after")
        << "Enregistrement dans Facture impossible : database is locked" << false;
    QTest::newRow("ours") << "Saiise le Némero Facture et Date Facture et Doir" << false;
}

void PromptsTest::engineTextIsExplained()
{
    QFETCH(QString, shown);
    QFETCH(bool, explained);
    ui::ScriptedPrompts prompts;
    // The scripted prompts record each question instead of showing a box. They are uninstalled
    // right after, so no later call reaches this local object.
    ui::Prompts::install(&prompts);
    ui::Prompts::error(nullptr, shown);
    ui::Prompts::install(nullptr);
    QCOMPARE(prompts.asked.size(), 1);
    const QString text = prompts.asked.first().text;
    QVERIFY(text.contains(shown));
    // An explained text differs from the input but still contains all of it as its detail.
    QCOMPARE(text != shown, explained);
    if (explained)
        QVERIFY(text.startsWith(QStringLiteral("Le fichier de données a refusé l'opération.")));
}

QTEST_MAIN(PromptsTest)
#include "tst_prompts.moc"
