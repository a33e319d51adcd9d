/*
 * Drives NextMileageWindow, the window that computes a vehicle's next chain or oil mileage,
 * through its named buttons. A temporary data file is opened through data::Base. Calculer should
 * add the counter's interval to the current mileage, show the result, and enable Valider only when
 * the result differs from the stored value. Valider writes straight to the file when the vehicle
 * data set is not being edited. When an edit or insert is open, it writes into that pending entry
 * instead. A ScriptedPrompts object is installed by a guard for each test, so error messages are
 * recorded in m_prompts.asked rather than shown.
 */
#include "data/base.h"
#include "fixture_helpers.h"
#include "fleet/nextmileagewindow.h"
#include "ui/prompts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using fleet::NextMileageWindow;
using ui::ScriptedPrompts;

// Lets Counter be used as a QTest data column in calculate_data().
Q_DECLARE_METATYPE(NextMileageWindow::Counter)

class TestNextMileage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void calculate_data();
    void calculate();
    void emptyOperand_data();
    void emptyOperand();
    void validateJoinsAnOpenEntry();
    void cancelLeavesTheEntry();

private:
    void openWith(const QVariantMap &values);
    // Finds a button by object name. findChild returns null if the window has no such child, which
    // would crash the calling test.
    QPushButton *button(NextMileageWindow &w, const char *name) const
    {
        return w.findChild<QPushButton *>(QLatin1String(name));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testdata::DataFile> m_file;
    std::unique_ptr<data::Base> m_base;
    // Records every prompt the window raises; reset in init() so prompts from an earlier test are
    // not counted.
    ScriptedPrompts m_prompts;
    // Keeps m_prompts installed as the active prompts while the test runs; released in cleanup()
    // after the base and before the file.
    std::unique_ptr<ui::PromptsGuard> m_guard;
};

void TestNextMileage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<testdata::DataFile>(m_dir->filePath(QStringLiteral("A.kvb")));
    QVERIFY2(m_file->ok(), qPrintable(m_file->error()));
    // Clears the recorded prompts from the previous test before the guard installs the object
    // again.
    m_prompts = ScriptedPrompts();
    m_guard = std::make_unique<ui::PromptsGuard>(&m_prompts);
}

void TestNextMileage::cleanup()
{
    // The base is released first, while the file it opened still exists.
    m_base.reset();
    m_guard.reset();
    m_file.reset();
    m_dir.reset();
}

// Inserts the single vehicle A-1 before data::Base opens the file, so the base's vehicule data set
// loads that row.
void TestNextMileage::openWith(const QVariantMap &values)
{
    QVariantMap v = values;
    v.insert(QStringLiteral("mate"), QStringLiteral("A-1"));
    QVERIFY(m_file->insert(QStringLiteral("vehicule"), v));
    m_base = std::make_unique<data::Base>();
    QString error;
    QVERIFY2(m_base->open(m_file->path(), {}, &error), qPrintable(error));
}

void TestNextMileage::calculate_data()
{
    QTest::addColumn<NextMileageWindow::Counter>("counter");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("validEnabled");
    // Chain: 48000 + 10000 = 58000. Oil: 48000 + 5000 = 53000. If oil's stored value is already
    // 53000, the result equals it and Valider stays disabled.
    QTest::newRow("chain moves on")
        << NextMileageWindow::Counter::Chain << 50000.0 << "58000" << true;
    QTest::newRow("oil moves on") << NextMileageWindow::Counter::Oil << 50000.0 << "53000" << true;
    QTest::newRow("oil already there")
        << NextMileageWindow::Counter::Oil << 53000.0 << "53000" << false;
}

void TestNextMileage::calculate()
{
    QFETCH(NextMileageWindow::Counter, counter);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QFETCH(bool, validEnabled);
    const bool chain = counter == NextMileageWindow::Counter::Chain;
    openWith({{"c_kelo_act", 48000.0},
              {"c_nbr_kelo", 10000.0},
              {"z_nbr_kelo", 5000.0},
              {chain ? "c_pro_kelo" : "z_pro_kelo", stored}});

    // The stored value is the window's starting result; it is shown as an integer before any
    // calculation, with Valider disabled.
    NextMileageWindow w(m_base->vehicule, counter, stored);
    QCOMPARE(w.objectName(), chain ? QStringLiteral("TForm8") : QStringLiteral("TForm14"));
    QVERIFY(!button(w, "Valider")->isEnabled());
    QCOMPARE(w.resultEdit()->text(), QString::number(qint64(stored)));
    button(w, "Calculer")->click();
    QCOMPARE(w.resultEdit()->text(), shown);
    QCOMPARE(button(w, "Valider")->isEnabled(), validEnabled);
    if (!validEnabled)
        return;

    // No entry open in the vehicle window: the row is stored at once and the window stays.
    QSignalSpy spy(&w, &NextMileageWindow::validated);
    button(w, "Valider")->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m_base->vehicule->state(), data::DataSet::Browse);
    QCOMPARE(
        m_file->scalar(QStringLiteral("SELECT %1 FROM vehicule").arg(w.dueColumn())).toDouble(),
        shown.toDouble());
    // After storing, the result equals the stored value again, so Valider is disabled once more.
    QVERIFY(!button(w, "Valider")->isEnabled());
}

void TestNextMileage::emptyOperand_data()
{
    QTest::addColumn<QString>("empty");
    QTest::newRow("current mileage") << "c_kelo_act";
    QTest::newRow("interval") << "c_nbr_kelo";
}

// With either operand removed, Calculer raises exactly one error prompt and leaves the result at
// the stored 1 with Valider disabled.
void TestNextMileage::emptyOperand()
{
    QFETCH(QString, empty);
    QVariantMap values{{"c_kelo_act", 48000.0}, {"c_nbr_kelo", 10000.0}, {"c_pro_kelo", 1.0}};
    values.remove(empty);
    openWith(values);
    NextMileageWindow w(m_base->vehicule, NextMileageWindow::Counter::Chain, 1.0);
    button(w, "Calculer")->click();
    QCOMPARE(m_prompts.asked.size(), 1);
    QCOMPARE(m_prompts.asked.first().icon, ui::Prompts::Icon::Error);
    QCOMPARE(w.resultEdit()->text(), QStringLiteral("1"));
    QVERIFY(!button(w, "Valider")->isEnabled());
}

// The vehicle is in Edit with an unsaved model change. Valider must put 58000 into that entry,
// keep the other edit, and leave the file at 50000 until post().
void TestNextMileage::validateJoinsAnOpenEntry()
{
    openWith({{"c_kelo_act", 48000.0}, {"c_nbr_kelo", 10000.0}, {"c_pro_kelo", 50000.0}});
    data::DataSet *v = m_base->vehicule;
    v->edit();
    QVERIFY(v->setValue(QStringLiteral("mode"), QStringLiteral("TYPED")));
    NextMileageWindow w(v, NextMileageWindow::Counter::Chain, 50000.0);
    button(w, "Calculer")->click();
    button(w, "Valider")->click();
    // Into the entry, not into the file: the vehicle window's save stores it with the rest.
    QCOMPARE(v->state(), data::DataSet::Edit);
    QCOMPARE(v->value(QStringLiteral("c_pro_kelo")).toDouble(), 58000.0);
    QCOMPARE(v->textValue(QStringLiteral("mode")), QStringLiteral("TYPED"));
    QCOMPARE(m_file->scalar(QStringLiteral("SELECT c_pro_kelo FROM vehicule")).toDouble(), 50000.0);
    QVERIFY(v->post());
    QCOMPARE(m_file->scalar(QStringLiteral("SELECT c_pro_kelo FROM vehicule")).toDouble(), 58000.0);
}

// A new record in Insert state gives 1000 + 500 = 1500. Annuler hides the window and leaves the
// entry untouched: still inserting, c_pro_kelo empty, and only the row from openWith in the file.
void TestNextMileage::cancelLeavesTheEntry()
{
    openWith({{"c_kelo_act", 48000.0}, {"c_nbr_kelo", 10000.0}});
    data::DataSet *v = m_base->vehicule;
    v->append();
    QVERIFY(v->setValue(QStringLiteral("c_kelo_act"), 1000.0));
    QVERIFY(v->setValue(QStringLiteral("c_nbr_kelo"), 500.0));
    NextMileageWindow w(v, NextMileageWindow::Counter::Chain, 0.0);
    w.show();
    button(w, "Calculer")->click();
    QCOMPARE(w.resultEdit()->text(), QStringLiteral("1500"));
    button(w, "Annuler")->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(v->state(), data::DataSet::Insert);
    QCOMPARE(v->value(QStringLiteral("c_kelo_act")).toDouble(), 1000.0);
    QVERIFY(v->value(QStringLiteral("c_pro_kelo")).isNull());
    QCOMPARE(m_file->count(QStringLiteral("vehicule")), 1);
}

// The window needs a widget application, unlike the GUI-less alert tests.
QTEST_MAIN(TestNextMileage)
#include "tst_nextmileage.moc"
