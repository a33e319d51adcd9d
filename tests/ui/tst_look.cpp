// The real dialogs and the program's look: button wording in both languages, plain boxes,
// read-only boxes that look read-only, the icon theme.
#include "ui/look.h"
#include "ui/prompts.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

using ui::Prompts;

namespace {

// What answerNextBox saw in the box, compared afterwards by messageBoxes().
struct SeenBox
{
    // Button texts in on-screen order from left to right, whatever the layout direction.
    QStringList buttons; // in the order the box lays them out
    bool hasIcon = false;
    bool centred = false;
};

// Answers the next message box by its button at `answer` and reports what it showed.
void answerNextBox(SeenBox *seen, int answer)
{
    // A zero timer fires once the event loop runs again, which is inside the modal loop of the box
    // opened just after this call. It must therefore be armed before ask().
    QTimer::singleShot(0, [seen, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto *row = box->findChild<QDialogButtonBox *>();
        QList<QAbstractButton *> buttons = box->buttons();
        // Sorting by x gives screen order. In right-to-left layout, the first button in reading
        // order is the rightmost one and ends up last.
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
        for (QAbstractButton *b : buttons)
            seen->buttons << b->text();
        seen->hasIcon = !box->iconPixmap().isNull();
        seen->centred = row && row->centerButtons();
        // answer indexes this sorted list, so it counts buttons from the left of the screen.
        buttons.value(answer)->click();
    });
}

} // namespace

class LookTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void messageBoxes_data();
    void messageBoxes();
    void readOnlyBoxesLookReadOnly();

private:
    // Loaded once in initTestCase() and installed only around the Arabic rows.
    QTranslator m_arabic;
};

// Applies the look once for all rows, then fails early if the icon theme or the translation file
// is missing.
void LookTest::initTestCase()
{
    ui::applyLook(QDir::currentPath());
    QVERIFY2(QIcon::hasThemeIcon(QStringLiteral("dialog-information")),
             "the icon theme is not installed (scripts/setup.sh installs it)");
    QVERIFY(m_arabic.load(QStringLiteral(AUTELIA_DIST_DIR "/Kelvora_menu.i18n")));
}

void LookTest::messageBoxes_data()
{
    QTest::addColumn<bool>("arabic");
    QTest::addColumn<Prompts::Buttons>("buttons");
    QTest::addColumn<Prompts::Icon>("icon");
    QTest::addColumn<int>("answer"); // index from the left
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("accepted");

    using B = Prompts::Buttons;
    using I = Prompts::Icon;
    QTest::newRow("fr plain OK/Cancel, OK")
        << false << B::OkCancel << I::None << 0 << QStringList{"OK", "Annuler"} << true;
    QTest::newRow("fr plain OK/Cancel, Annuler")
        << false << B::OkCancel << I::None << 1 << QStringList{"OK", "Annuler"} << false;
    QTest::newRow("fr Yes/No with icon, Non")
        << false << B::YesNo << I::Question << 1 << QStringList{"Oui", "Non"} << false;
    // Right to left: the first button in reading order stands on the right.
    QTest::newRow("ar OK/Cancel, OK")
        << true << B::OkCancel << I::None << 1 << QStringList{"إلغاء", "موافق"} << true;
    // In right-to-left layout the rightmost button, index 1, is the first in reading order, so
    // this row expects the answer to be accepted.
    QTest::newRow("ar Yes/No, Oui")
        << true << B::YesNo << I::Warning << 1 << QStringList{"لا", "نعم"} << true;
    QTest::newRow("ar OK alone") << true << B::Ok << I::Error << 0 << QStringList{"موافق"} << true;
}

void LookTest::messageBoxes()
{
    QFETCH(bool, arabic);
    QFETCH(Prompts::Buttons, buttons);
    QFETCH(Prompts::Icon, icon);
    QFETCH(int, answer);
    QFETCH(QStringList, expected);
    QFETCH(bool, accepted);

    // The translator and right-to-left layout are set only around ask(). Both are undone before
    // any check can return early, so a failing row cannot leave them set for the next one.
    if (arabic) {
        QCoreApplication::installTranslator(&m_arabic);
        QApplication::setLayoutDirection(Qt::RightToLeft);
    }
    ui::DialogPrompts prompts;
    SeenBox seen;
    // Armed before ask(), which blocks in the box's loop until the timer clicks a button.
    answerNextBox(&seen, answer);
    const bool result =
        prompts.ask(nullptr, QString(), QStringLiteral("Voulez vous?"), buttons, icon);
    QCoreApplication::removeTranslator(&m_arabic);
    QApplication::setLayoutDirection(Qt::LeftToRight);

    QCOMPARE(seen.buttons, expected);
    QCOMPARE(result, accepted);
    // A pixmap must be present exactly when an icon other than None was asked for.
    QCOMPARE(seen.hasIcon, icon != Prompts::Icon::None);
    QVERIFY(seen.centred);
}

// Compares the pixel at the centre of two boxes of equal size. Read-only must differ from
// editable, and switching back must restore the editable colour exactly.
void LookTest::readOnlyBoxesLookReadOnly()
{
    QLineEdit editable;
    QLineEdit readOnly;
    for (QLineEdit *e : {&editable, &readOnly}) {
        e->resize(120, 28);
        e->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&readOnly));
    // Turned read-only after it was shown, as the entry windows do.
    readOnly.setReadOnly(true);
    // The centre of the 120 by 28 box, away from its frame.
    const QPoint inside(60, 14);
    const QColor normal = editable.grab().toImage().pixelColor(inside);
    QVERIFY(readOnly.grab().toImage().pixelColor(inside) != normal);
    readOnly.setReadOnly(false);
    QCOMPARE(readOnly.grab().toImage().pixelColor(inside), normal);
}

QTEST_MAIN(LookTest)
#include "tst_look.moc"
