// The three ways a print selects its template's variant, through the printing entry point.
#include "printing.h"
#include "report_helpers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;
// Registers Variant with Qt's meta-type system, so a data table column can hold it and QFETCH can
// read it back in variants().
Q_DECLARE_METATYPE(reports::Variant)

class VariantsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void variants_data();
    void variants();
    void templateFolders_data();
    void templateFolders();

private:
    // Reloaded in init() before every row. Its sets are registered globally so a template can find
    // them by name, and cleanup() unregisters the same pointers.
    FixtureData m_agence; // the main window's global data set
    // The last report passed to the preview handler. It is only meaningful when m_shownCount is 1.
    PreparedReport m_shown;
    // Counts the previews shown during one row. It is reset in init() so a refused print can be
    // checked to have shown nothing.
    int m_shownCount = 0;
};

// Runs before each row. It resets the counter, reloads and registers the fixture sets, then swaps
// the preview for a handler that records the report instead of showing it.
void VariantsTest::init()
{
    m_shownCount = 0;
    m_agence = loadFixtureData(QStringLiteral("agence.json"));
    for (const ReportDataSet *ds : m_agence.sets)
        registerGlobalDataSet(ds);
    // The lambda captures this, so cleanup() must clear the handler before the test object can go
    // away.
    setPreviewHandler([this](const PreparedReport &r) {
        m_shown = r;
        ++m_shownCount;
    });
}

// Undoes init(). The handler is dropped first so no later print records into this object, then
// each set registered in init() is unregistered.
void VariantsTest::cleanup()
{
    setPreviewHandler(nullptr);
    for (const ReportDataSet *ds : m_agence.sets)
        unregisterGlobalDataSet(ds);
}

// Each row gives a template, a variant, and the element names expected present or absent in the
// shown report. For a refused print it instead gives a fragment of the expected message.
void VariantsTest::variants_data()
{
    QTest::addColumn<QString>("folder"); // program folder under the source tree
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("error"); // part of the message; empty when the print succeeds

    // An empty folder means the template is read from the source tree as it is; variants() builds
    // a temporary folder only for a non-empty one.
    const QString root;
    const QString fixtures = QStringLiteral("tests/reports/fixtures");
    const auto rich = ElementKind::RichText;
    const auto picture = ElementKind::Picture;
    // The first two rows use one template with scripts hiding opposite elements, so each of memo3
    // and rich1 is shown in one row and hidden in the other.
    QTest::newRow("private contract without driver (entry window)")
        << root << "Contrat_virg.fr3" << Variant::script("begin Rich1.visible:=false; end.")
        << QStringList{"memo3"} << QStringList{"rich1"} << "";
    QTest::newRow("private contract with driver")
        << root << "Contrat_virg.fr3" << Variant::script("begin memo3.visible:=false;end.")
        << QStringList{"rich1"} << QStringList{"memo3"} << "";
    // The script writes rich1 while the row checks Rich1, so element names in scripts are matched
    // without regard to case.
    QTest::newRow("company search window spelling")
        << root << "Contrat_soc_vir.fr3" << Variant::script("begin rich1.visible:=false; end.")
        << QStringList{"memo6"} << QStringList{"Rich1"} << "";
    QTest::newRow("keywords in any case, blanks anywhere")
        << root << "Contrat_soc_vir.fr3"
        << Variant::script("BEGIN memo6 . Visible := FALSE ; END .") << QStringList{"Rich1"}
        << QStringList{"memo6"} << "";
    // A plain "=" in place of ":=" must make the whole print fail with a message about the first
    // script line, not be skipped.
    QTest::newRow("script line it cannot read")
        << root << "Contrat_virg.fr3" << Variant::script("begin memo3.visible=false; end.")
        << QStringList() << QStringList() << "ligne 1 illisible";
    QTest::newRow("script without begin")
        << root << "Contrat_virg.fr3" << Variant::script("memo3.visible:=false;") << QStringList()
        << QStringList() << "ligne 1 illisible";
    // A script naming an element the template lacks must refuse the print, and the message must
    // quote that name.
    QTest::newRow("script names no element")
        << root << "Contrat_virg.fr3" << Variant::script("begin memo33.visible:=false; end.")
        << QStringList() << QStringList() << "memo33";
    // hideElement carries the kind the element is expected to have. The next rows show that a name
    // in another case is still found and that a kind mismatch is refused.
    QTest::newRow("blank private form without driver")
        << root << "Contrat_virg.fr3" << Variant::hideElement("rich1", rich) << QStringList{"memo3"}
        << QStringList{"rich1"} << "";
    QTest::newRow("blank company form with driver, name in other case")
        << root << "Contrat_soc_vir.fr3" << Variant::hideElement("MEMO6", picture)
        << QStringList{"Rich1"} << QStringList{"memo6"} << "";
    // The expected message says memo3 is a picture in this template, so asking for a rich element
    // of that name is refused.
    QTest::newRow("element of another kind")
        << root << "Contrat_virg.fr3" << Variant::hideElement("memo3", rich) << QStringList()
        << QStringList() << "« memo3 » est de type picture, rich attendu";
    QTest::newRow("element missing")
        << root << "Contrat_soc_vir.fr3" << Variant::hideElement("memo3", picture) << QStringList()
        << QStringList() << "aucun élément nommé « memo3 »";
    // Pages count from 1: hiding page 1 leaves only SecondLayout in the report.
    QTest::newRow("first page hidden")
        << fixtures << "two_pages.fr3" << Variant::hidePage(1) << QStringList{"SecondLayout"}
        << QStringList{"FirstLayout"} << "";
    QTest::newRow("second page hidden")
        << fixtures << "two_pages.fr3" << Variant::hidePage(2) << QStringList{"FirstLayout"}
        << QStringList{"SecondLayout"} << "";
    // two_pages.fr3 has two pages, so page 3 is out of range and the print is refused with a
    // message naming that page.
    QTest::newRow("page that does not exist") << fixtures << "two_pages.fr3" << Variant::hidePage(3)
                                              << QStringList() << QStringList() << "pas de page 3";
}

// Prints with the row's variant, then checks either the refusal or the elements of the single
// preview.
void VariantsTest::variants()
{
    QFETCH(QString, folder);
    QFETCH(QString, templateName);
    QFETCH(Variant, variant);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QString, error);

    // By default the program folder is the source tree, where the named template is looked up.
    QString programFolder = QStringLiteral(AUTELIA_SOURCE_DIR);
    QTemporaryDir temp;
    // Fixture templates get a temporary program folder whose etat_fr subfolder holds a copy. temp
    // lives until the end of this function, so the copy still exists while printReport reads it.
    if (!folder.isEmpty()) {
        // the fixture stands as the French template folder of a program folder
        QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("etat_fr")));
        QVERIFY(QFile::copy(fixturePath(templateName), temp.filePath("etat_fr/" + templateName)));
        programFolder = temp.path();
    }
    // Every row uses language "FR", matching the etat_fr copy made above for fixture rows.
    setEnvironment(programFolder, QStringLiteral("FR"));
    const PrintResult result = printReport(templateName, variant, {});
    // On refusal the message must hold both the row's fragment and the template name, and no
    // preview may have been shown.
    if (!error.isEmpty()) {
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        QVERIFY2(result.error.contains(templateName), qPrintable(result.error));
        QCOMPARE(m_shownCount, 0);
        return;
    }
    QVERIFY2(result.ok, qPrintable(result.error));
    // A successful print shows exactly one preview. hasElement then looks each name up in the
    // report that the handler recorded.
    QCOMPARE(m_shownCount, 1);
    for (const QString &name : shown)
        QVERIFY2(hasElement(m_shown, name), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!hasElement(m_shown, name), qPrintable(name));
}

// Each row gives a language code and a template name. The sheet title of the printed report tells
// which language's template was read.
void VariantsTest::templateFolders_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("expectedText"); // of the sheet title; empty for an error
    QTest::addColumn<QString>("error");
    QTest::newRow("FR") << "FR"
                        << "Test.fr3"
                        << "Information d'Agence"
                        << "";
    QTest::newRow("AR") << "AR"
                        << "Test.fr3"
                        << "معلومات الوكالة"
                        << "";
    // The template name is matched without regard to case: TEST.fr3 gives the same sheet title as
    // Test.fr3.
    QTest::newRow("name in another case") << "AR"
                                          << "TEST.fr3"
                                          << "معلومات الوكالة"
                                          << "";
    // Language codes are case-sensitive: "fr" is refused, and the message quotes the code.
    QTest::newRow("lower-case code is no language") << "fr"
                                                    << "Test.fr3"
                                                    << ""
                                                    << "« fr »";
    // For an unknown code the only text required is the template name, which templateFolders()
    // checks on every refusal anyway.
    QTest::newRow("unknown code") << "EN"
                                  << "Test.fr3"
                                  << ""
                                  << "Test.fr3";
    // A template missing from the language folder is refused with "Modèle introuvable" and its
    // name.
    QTest::newRow("missing template") << "FR"
                                      << "Absent.fr3"
                                      << ""
                                      << "Modèle introuvable";
}

// Prints with Variant::none() from the source tree, so the language code alone decides which
// template is read.
void VariantsTest::templateFolders()
{
    QFETCH(QString, language);
    QFETCH(QString, templateName);
    QFETCH(QString, expectedText);
    QFETCH(QString, error);
    setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), language);
    const PrintResult result = printReport(templateName, Variant::none(), {});
    if (!error.isEmpty()) {
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        QVERIFY2(result.error.contains(templateName), qPrintable(result.error));
        QCOMPARE(m_shownCount, 0);
        return;
    }
    QVERIFY2(result.ok, qPrintable(result.error));
    // textsOf returns every text of the SheetTitle element. There must be exactly one, equal to
    // the expected title.
    QCOMPARE(textsOf(m_shown, QStringLiteral("SheetTitle")), QStringList{expectedText});
}

QTEST_MAIN(VariantsTest)
#include "tst_variants.moc"
