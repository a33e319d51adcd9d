/*
 * Tests app::SingleInstance across processes by running this same executable as a second copy.
 * main hands over to runHelper when it gets a --claim mode and a key. helper starts that copy and
 * keeps the event loop turning until it ends, so the first copy can answer it. init gives every
 * test a fresh random key, so runs and tests never share one. QSignalSpy counts
 * activationRequested on the holder to show that a refused claim wakes it.
 */
#include "app/singleinstance.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <cstdlib>

// Started as a second copy by the tests: "--claim <key>" exits 0 when it got the instance and 3
// when another copy holds it; "--claim-and-die <key>" takes it and dies without cleaning up.
static int runHelper(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // argv[1] and argv[2] are present because main only calls this when argc is 3.
    const QString mode = QString::fromLocal8Bit(argv[1]);
    app::SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    const bool first = instance.claim();
    if (mode == QLatin1String("--claim-and-die"))
        std::_Exit(first ? 0 : 3);
    return first ? 0 : 3;
}

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Id128 gives the UUID as bare hex with no braces or dashes.
        m_key = QStringLiteral("autelia-test-") + QUuid::createUuid().toString(QUuid::Id128);
    }

    void secondProcessWakesTheFirst();
    void secondObjectInProcess();
    void releasedOnExit();
    void crashedCopyDoesNotBlock();
    void keyOfAFolder();

private:
    int helper(const char *mode);
    QString m_key;
};

int TestSingleInstance::helper(const char *mode)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), m_key});
    // -1 means the helper did not start or ran past ten seconds. -2 means it crashed. Neither can
    // be confused with the exit codes 0 and 3.
    if (!p.waitForStarted(5000))
        return -1;
    // The first copy answers from this event loop while the helper runs.
    QElapsedTimer clock;
    clock.start();
    while (p.state() != QProcess::NotRunning && clock.elapsed() < 10000)
        QTest::qWait(10);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

void TestSingleInstance::secondProcessWakesTheFirst()
{
    app::SingleInstance first(m_key);
    QVERIFY(first.claim());
    QSignalSpy woken(&first, &app::SingleInstance::activationRequested);
    QCOMPARE(helper("--claim"), 3);
    QTRY_COMPARE_WITH_TIMEOUT(woken.count(), 1, 5000);
    // Nothing else happens to the first copy.
    QTest::qWait(100);
    QCOMPARE(woken.count(), 1);
}

void TestSingleInstance::secondObjectInProcess()
{
    app::SingleInstance first(m_key);
    QVERIFY(first.claim());
    QSignalSpy woken(&first, &app::SingleInstance::activationRequested);
    app::SingleInstance second(m_key);
    // A second object in the same process is refused and still wakes the first.
    QVERIFY(!second.claim());
    QTRY_COMPARE_WITH_TIMEOUT(woken.count(), 1, 5000);
}

void TestSingleInstance::releasedOnExit()
{
    {
        // Leaving this scope destroys the holder, which must free the key for both the helper and
        // a new object.
        app::SingleInstance first(m_key);
        QVERIFY(first.claim());
    }
    QCOMPARE(helper("--claim"), 0);
    app::SingleInstance again(m_key);
    QVERIFY(again.claim());
}

void TestSingleInstance::crashedCopyDoesNotBlock()
{
    // Exit code 0 shows the helper got the instance before it died without releasing it.
    QCOMPARE(helper("--claim-and-die"), 0);
    app::SingleInstance next(m_key);
    QVERIFY(next.claim());
    QSignalSpy woken(&next, &app::SingleInstance::activationRequested);
    QCOMPARE(helper("--claim"), 3);
    QTRY_COMPARE_WITH_TIMEOUT(woken.count(), 1, 5000);
}

void TestSingleInstance::keyOfAFolder()
{
    QTemporaryDir a, b;
    // The folder path with "/." added names the same folder, so the keys must match. Two different
    // temporary folders must give different keys.
    QCOMPARE(app::instanceKey(a.path()), app::instanceKey(a.path() + QStringLiteral("/.")));
    QVERIFY(app::instanceKey(a.path()) != app::instanceKey(b.path()));
}

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]).startsWith("--claim"))
        return runHelper(argc, argv);
    QCoreApplication application(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
