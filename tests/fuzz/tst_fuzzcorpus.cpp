// Replays the fuzz corpus: inputs that crashed, hung or misbehaved the readers, each named
// accepted-* or refused-* after the outcome it must have now.
#include "fuzz_targets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

class FuzzCorpusTest : public QObject
{
    Q_OBJECT
private slots:
    // Builds the fixture once, before any row runs.
    void initTestCase() { fuzz::initialize(); }
    void replay_data();
    void replay();
};

void FuzzCorpusTest::replay_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("file");
    // another corpus can be tried by naming its folder
    const QDir corpus(
        qEnvironmentVariable("AUTELIA_FUZZ_CORPUS", QStringLiteral(AUTELIA_FUZZ_CORPUS)));
    int files = 0;
    // Each subfolder of the corpus names a target, and each file in it becomes one row named
    // "target/file".
    for (const QString &target : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dir(corpus.filePath(target));
        for (const QString &name : dir.entryList(QDir::Files)) {
            QTest::newRow(qPrintable(target + '/' + name)) << target << dir.filePath(name);
            ++files;
        }
    }
    // An empty or wrongly named corpus folder would otherwise pass with no rows.
    QVERIFY2(files >= 1, "the corpus is missing");
}

void FuzzCorpusTest::replay()
{
    QFETCH(QString, target);
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString name = QFileInfo(file).fileName();
    // A file whose name lacks either prefix fails before it is run.
    QVERIFY2(name.startsWith("accepted-") || name.startsWith("refused-"), qPrintable(name));

    bool (*entry)(const QByteArray &) = nullptr;
    if (target == QLatin1String("template"))
        entry = fuzz::templateInput;
    else if (target == QLatin1String("script"))
        entry = fuzz::scriptInput;
    else if (target == QLatin1String("expression"))
        entry = fuzz::expressionInput;
    else if (target == QLatin1String("prepared"))
        entry = fuzz::preparedInput;
    else if (target == QLatin1String("json"))
        entry = fuzz::jsonInput;
    else if (target == QLatin1String("datafile"))
        entry = fuzz::datafileInput;
    // A folder with no matching entry point fails the row instead of being skipped.
    QVERIFY2(entry, qPrintable("no entry point for " + target));

    QElapsedTimer timer;
    timer.start();
    // The expected result comes from the name: "accepted-" expects true, "refused-" expects false.
    QCOMPARE(entry(bytes), name.startsWith("accepted-"));
    // Catches inputs that are slow without hanging outright.
    QVERIFY2(timer.elapsed() < 10000, "an input of this size must not take seconds");
}

QTEST_MAIN(FuzzCorpusTest)
#include "tst_fuzzcorpus.moc"
