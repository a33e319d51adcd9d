// Editors bound through the form kit: what a user types, the way a local user writes it, and
// what reaches the data file, or the message that refuses it.

#include "window_fixture.h"

#include "widgets/binding.h"
#include "widgets/editors.h"
#include "widgets/form.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using widgets::Editor;

namespace {

// Types text key by key, letters outside ASCII included (Arabic-Indic digits, no-break spaces).
void type(QWidget *w, const QString &text)
{
    // ASCII characters go through keyClick. Any other character is sent as a key event with
    // Key_unknown carrying the character as its text.
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

using widgets::Field;

class TestBinding : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(fx.setUp()); }
    // typedValue may switch the display locale, so cleanup() puts fr_FR back before the next row.
    void cleanup()
    {
        data::DataSet::setDisplayLocale(QLocale(QStringLiteral("fr_FR")));
        fx.tearDown();
    }

    void typedValue_data();
    void typedValue();
    void midTypingIsNotJudged_data();
    void midTypingIsNotJudged();
    void refusedDateKeepsTheEntryOpen();
    void accessibleTextIsTyping();
    void pictureWritesItsBytes();

private:
    QWidget *buildEditor(QWidget *panel, data::DataSource *source, const Field &field);
    testwin::WindowFixture fx;
};

// The form is parented to panel and dies with it. The editor the form built is found by the
// field's object name.
QWidget *TestBinding::buildEditor(QWidget *panel, data::DataSource *source, const Field &field)
{
    auto *form = new widgets::Form(source, panel);
    form->build({field});
    panel->show();
    return form->editor(field.objectName());
}

void TestBinding::typedValue_data()
{
    QTest::addColumn<QString>("source"); // data source of the module
    QTest::addColumn<QString>("column");
    // Held as an int and cast back with Editor(editor). Default lets the column type choose the
    // editor.
    QTest::addColumn<int>("editor"); // Editor kind, Default: from the column type
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the file's value as text; empty: SQL NULL
    QTest::addColumn<QString>("message"); // part of the refusal, empty when accepted

    const int def = int(Editor::Default);
    // Numbers: group separators, the decimal comma, Arabic-Indic digits.
    QTest::newRow("currency 1 500,50 fr") << "dCharge"
                                          << "MONTANT" << def << ""
                                          << "fr_FR"
                                          << "1 500,50"
                                          << "1500.5"
                                          << "";
    // U+202F, a narrow no-break space, as group separator gives the same 1500.5 as a plain space.
    QTest::newRow("currency narrow nbsp fr") << "dCharge"
                                             << "MONTANT" << def << ""
                                             << "fr_FR"
                                             << "1\u202F500,50"
                                             << "1500.5"
                                             << "";
    // A column of whole dinars says so rather than storing 1501 for 1 500,50.
    QTest::newRow("whole decimal refuses a fraction") << "Consamation1"
                                                      << "pri_con" << def << ""
                                                      << "fr_FR"
                                                      << "1 500,50"
                                                      << ""
                                                      << "dinars entiers";
    // A ",00" part is no fraction, so the whole-dinar column takes 1 500,00 as 1500.
    QTest::newRow("whole decimal takes whole dinars") << "Consamation1"
                                                      << "pri_con" << def << ""
                                                      << "fr_FR"
                                                      << "1 500,00"
                                                      << "1500"
                                                      << "";
    // A long column refuses 2,5 rather than storing a rounded value, and the message speaks of a
    // whole number.
    QTest::newRow("long refuses a fraction") << "vehicule1"
                                             << "JOU" << def << ""
                                             << "fr_FR"
                                             << "2,5"
                                             << ""
                                             << "entier";
    // Under ar_DZ, Arabic-Indic digits are read and stored as 4500.
    QTest::newRow("long ٤٥٠٠ ar") << "vehicule1"
                                  << "JOU" << def << ""
                                  << "ar_DZ"
                                  << "٤٥٠٠"
                                  << "4500"
                                  << "";
    // Under ar_DZ the dot groups thousands, so 4.500 is stored as 4500. The next row shows the
    // comma as the decimal separator in the same locale.
    QTest::newRow("long 4.500 ar") << "vehicule1"
                                   << "JOU" << def << ""
                                   << "ar_DZ"
                                   << "4.500"
                                   << "4500"
                                   << "";
    QTest::newRow("double 4.500,5 ar") << "vehicule1"
                                       << "c_kelo_act" << def << ""
                                       << "ar_DZ"
                                       << "4.500,5"
                                       << "4500.5"
                                       << "";
    // nbr_pla takes two digits: of 123 only 12 is stored, without any message.
    QTest::newRow("nbr_pla edited as 99") << "vehicule1"
                                          << "nbr_pla" << def << ""
                                          << "fr_FR"
                                          << "123"
                                          << "12"
                                          << "";
    // A lone minus is left alone while typing (see midTypingIsNotJudged) but refused on commit,
    // and the message names the column.
    QTest::newRow("lone minus refused at the end") << "vehicule1"
                                                   << "JOU" << def << ""
                                                   << "fr_FR"
                                                   << "-"
                                                   << ""
                                                   << "JOU";
    // 40000 is outside the range of a short column, so it is refused and the message names the
    // column.
    QTest::newRow("short out of range") << "vehicule1"
                                        << "forc" << def << ""
                                        << "fr_FR"
                                        << "40000"
                                        << ""
                                        << "forc";
    // Text exactly as typed.
    QTest::newRow("memo keeps leading zero") << "vehicule1"
                                             << "OBS" << def << ""
                                             << "fr_FR"
                                             << "0550123456"
                                             << "0550123456"
                                             << "";
    // Thirty-one letters into a 30-character column: the extra one is dropped, not refused.
    QTest::newRow("text one char over size")
        << "client1"
        << "prenom" << def << ""
        << "fr_FR" << QString(31, u'A') << QString(30, u'A') << "";
    // The mask takes Arabic-Indic digits, and the file receives ASCII digits.
    QTest::newRow("mask with Arabic-Indic digits") << "Agence1"
                                                   << "NIF" << def << "999999999999999"
                                                   << "ar_DZ"
                                                   << "٦٠٤١٠٢"
                                                   << "604102"
                                                   << "";
    // Dates: complete and possible, or refused naming the field.
    QTest::newRow("date") << "client1"
                          << "dat_per" << def << ""
                          << "fr_FR"
                          << "12052020"
                          << "2020-05-12 00:00:00"
                          << "";
    QTest::newRow("date Arabic-Indic") << "client1"
                                       << "dat_per" << def << ""
                                       << "ar_DZ"
                                       << "١٢٠٥٢٠٢٠"
                                       << "2020-05-12 00:00:00"
                                       << "";
    // 31/02/2020 does not exist, so it is refused and the message quotes the field between
    // guillemets.
    QTest::newRow("date 31/02/2020") << "client1"
                                     << "dat_per" << def << ""
                                     << "fr_FR"
                                     << "31022020"
                                     << ""
                                     << "« dat_per »";
    // A two-digit year leaves the date incomplete, and it is refused like an impossible one.
    QTest::newRow("date 12/05/20") << "client1"
                                   << "dat_per" << def << ""
                                   << "fr_FR"
                                   << "120520"
                                   << ""
                                   << "« dat_per »";
    // An empty date is accepted and stores NULL or empty text.
    QTest::newRow("empty date") << "client1"
                                << "dat_per" << def << ""
                                << "fr_FR"
                                << ""
                                << ""
                                << "";
    // A Line editor forced on date_fac still stores a date-time value in the file.
    QTest::newRow("date_fac mask stores a date") << "Facture1"
                                                 << "date_fac" << int(Editor::Line) << ""
                                                 << "fr_FR"
                                                 << "12052020"
                                                 << "2020-05-12 00:00:00"
                                                 << "";
    // A Date editor on a text column stores the date as it is shown, 03/04/1985.
    QTest::newRow("date kept as text") << "Chauffeur1"
                                       << "dat_che" << int(Editor::Date) << ""
                                       << "fr_FR"
                                       << "03041985"
                                       << "03/04/1985"
                                       << "";
}

// Sets the locale, opens the base, appends a record, builds and types into the editor, then
// commits. A refusal must raise exactly one prompt carrying the message. Otherwise nothing is
// prompted, the record is posted, and the column is read back from the file.
void TestBinding::typedValue()
{
    QFETCH(QString, source);
    QFETCH(QString, column);
    QFETCH(int, editor);
    QFETCH(QString, mask);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);

    // Set before the editor is built; cleanup() restores French.
    data::DataSet::setDisplayLocale(QLocale(locale));
    QVERIFY(fx.openBase());
    data::DataSource *src = fx.base()->dataSource(source);
    QVERIFY(src);
    data::DataSet *ds = src->dataSet();
    QWidget panel;
    Field field(column);
    field.editor(Editor(editor));
    if (!mask.isEmpty())
        field.mask(mask);
    // A new record is appended before the editor is built, so the typed value lands in it.
    ds->append();
    QWidget *w = buildEditor(&panel, src, field);
    QVERIFY(w);
    // Key events and focus need the panel to be the active window.
    QApplication::setActiveWindow(&panel);
    w->setFocus();
    type(w, typed);
    // The user is done: the box is left, or the window saves.
    auto *form = panel.findChild<widgets::Form *>();
    // Stands for leaving the box or saving the window. It returns false when the pending value is
    // refused.
    const bool ok = form->commitPending();
    QCOMPARE(ok, message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(fx.prompts.asked.size(), 1);
        QVERIFY2(fx.prompts.asked.first().text.contains(message),
                 qPrintable(fx.prompts.asked.first().text));
        return;
    }
    // On acceptance no prompt may have appeared. Any shown texts are printed if this fails.
    QVERIFY2(fx.prompts.asked.isEmpty(), qPrintable(fx.prompts.texts().join(u'\n')));
    QString error;
    QVERIFY2(ds->post(&error), qPrintable(error));
    // Reads the inserted record straight from the file by SQL, not from the data set.
    const QVariant v =
        fx.file().scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(column, ds->tableName()));
    // An empty expected value accepts either SQL NULL or empty text.
    if (stored.isEmpty())
        QVERIFY2(v.isNull() || v.toString().isEmpty(), qPrintable(v.toString()));
    else
        QCOMPARE(v.toString(), stored);
}

// Texts that are only partway to a number in their column.
void TestBinding::midTypingIsNotJudged_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::newRow("-") << "JOU"
                       << "-";
    QTest::newRow("1 2") << "JOU"
                         << "1 2";
    QTest::newRow("4,") << "c_kelo_act"
                        << "4,";
}

// Intermediate texts show no box and stay as typed until the user is done.
void TestBinding::midTypingIsNotJudged()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QVERIFY(fx.openBase());
    QWidget panel;
    // The editor is bound through vehicule1, while values are checked on vehicule.
    auto *w = qobject_cast<QLineEdit *>(buildEditor(&panel, fx.base()->vehicule1, Field(column)));
    QVERIFY(w);
    fx.base()->vehicule->append();
    QTest::keyClicks(w, typed);
    QCOMPARE(w->text(), typed);
    QVERIFY(fx.prompts.asked.isEmpty());
    // Nothing reaches the record while the text is unfinished.
    QVERIFY(fx.base()->vehicule->value(column).isNull());
    // Typing goes on from the kept text, and a further digit is appended without a prompt.
    QTest::keyClicks(w, QStringLiteral("5"));
    QCOMPARE(w->text(), typed + QStringLiteral("5"));
    QVERIFY(fx.prompts.asked.isEmpty());
}

// An impossible date refused on leaving the box raises one prompt worded with the caption. Focus
// returns to the box, the text is kept and the record stays in Insert. After correction, Return
// stores the date.
void TestBinding::refusedDateKeepsTheEntryOpen()
{
    QVERIFY(fx.openBase());
    QWidget panel;
    auto *form = new widgets::Form(fx.base()->client1, &panel);
    // The caption replaces the column name in the refusal message.
    form->build({Field("dat_per").caption(QStringLiteral("Date de sortie")), Field("nom")});
    panel.show();
    QApplication::setActiveWindow(&panel);
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    fx.base()->client->append();
    QWidget *date = form->editor(QStringLiteral("ed_dat_per"));
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("31022020"));
    // Enter, or leaving the box, finishes the entry: refused, naming the field.
    form->editor(QStringLiteral("ed_nom"))->setFocus(Qt::TabFocusReason);
    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(fx.prompts.asked.first().text,
             QStringLiteral("La date « 31/02/2020 » du champ « Date de sortie » est incomplète "
                            "ou impossible."));
    // Retried while events are processed, since focus comes back to the date box only after the
    // refusal.
    QTRY_COMPARE(QApplication::focusWidget(), date);
    // Getting focus back must not judge the date again: there is still only one prompt.
    QCOMPARE(fx.prompts.asked.size(), 1);
    QCOMPARE(qobject_cast<QLineEdit *>(date)->text(), QStringLiteral("31/02/2020"));
    QCOMPARE(fx.base()->client->state(), data::DataSet::Insert);
    // Corrected, it goes in.
    qobject_cast<QLineEdit *>(date)->selectAll();
    QTest::keyClicks(date, QStringLiteral("28022020"));
    QTest::keyClick(date, Qt::Key_Return);
    QCOMPARE(fx.base()->client->value(QStringLiteral("dat_per")).toDateTime().date(),
             QDate(2020, 2, 28));
}

// Dictation and on-screen keyboards set text through the accessibility interface; it is
// upper-cased and saved like typed text.
void TestBinding::accessibleTextIsTyping()
{
    QVERIFY(fx.openBase());
    QWidget panel;
    QWidget *w = buildEditor(&panel, fx.base()->client1, Field("nom").upper());
    fx.base()->client->append();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY(iface);
    // Text set through the accessibility interface is upper-cased and reaches the record at once,
    // before post().
    iface->setText(QAccessible::Value, QStringLiteral("benali"));
    QCOMPARE(qobject_cast<QLineEdit *>(w)->text(), QStringLiteral("BENALI"));
    QCOMPARE(fx.base()->client->value(QStringLiteral("nom")).toString(), QStringLiteral("BENALI"));
    QVERIFY(fx.base()->client->post());
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT nom FROM client")).toString(),
             QStringLiteral("BENALI"));
}

// A picture picked in the box must reach the file byte for byte after post().
void TestBinding::pictureWritesItsBytes()
{
    QVERIFY(fx.openBase());
    QWidget panel;
    auto *pic = qobject_cast<widgets::PictureBox *>(
        buildEditor(&panel, fx.base()->vehicule1, Field("PHOTO")));
    QVERIFY(pic);
    fx.base()->vehicule->append();
    // A small in-memory bitmap of 12 by 6, the sizes passed to bmpBytes.
    const QByteArray bytes = testdata::bmpBytes(12, 6);
    pic->pick(bytes);
    QVERIFY(fx.base()->vehicule->post());
    QCOMPARE(fx.file().scalar(QStringLiteral("SELECT PHOTO FROM vehicule")).toByteArray(), bytes);
}

QTEST_MAIN(TestBinding)
#include "tst_binding.moc"
