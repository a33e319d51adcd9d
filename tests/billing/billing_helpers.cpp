/*
 * Builds the world the billing window tests run in, and offers helpers that inspect what gets
 * printed. setUp starts the window fixture, seeds its data file, opens the base, installs the
 * shell, and registers the agency data set for reports. It then sends every previewed report into
 * `shown`. tearDown undoes these steps in reverse. The free helpers find a grid cell by field,
 * list printed element names, check the PDF's text and format French digit groups.
 */
#include "billing_helpers.h"

#include "reports/printing.h"
#include "reports/render.h"
#include "widgets/linegrid.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace billingtest {

namespace {

// The inserts are chained with &&, so the first one that fails skips the rest and makes the
// seeding return false. Only the first vehicle carries SEM, MOI, ANS and OBS values. The two
// private customers differ only in code and address.
bool seed(testdata::DataFile &file)
{
    using M = QVariantMap;
    return file.insert(QStringLiteral("vehicule"), M{{"mate", "01234-119-16"},
                                                     {"mode", "CLIO 4"},
                                                     {"choix", true},
                                                     {"despo", true},
                                                     {"JOU", 2500},
                                                     {"SEM", 15000},
                                                     {"MOI", 55000},
                                                     {"ANS", 600000},
                                                     {"OBS", "Climatisée"}}) &&
           file.insert(QStringLiteral("vehicule"), M{{"mate", "05678-120-16"},
                                                     {"mode", "SYMBOL"},
                                                     {"choix", true},
                                                     {"despo", false},
                                                     {"JOU", 4000}}) &&
           file.insert(QStringLiteral("vehicule"), M{{"mate", "09999-105-31"},
                                                     {"mode", "ATOS"},
                                                     {"choix", false},
                                                     {"despo", true},
                                                     {"JOU", 1500}}) &&
           file.insert(QStringLiteral("client"), M{{"cod_cli", "P\\0001"},
                                                   {"nom", "BENALI"},
                                                   {"prenom", "AHMED"},
                                                   {"adre", "12 RUE LARBI BEN MHIDI ORAN"}}) &&
           file.insert(QStringLiteral("client"), M{{"cod_cli", "P\\0002"},
                                                   {"nom", "BENALI"},
                                                   {"prenom", "AHMED"},
                                                   {"adre", "CITE 200 LOGTS SETIF"}}) &&
           file.insert(QStringLiteral("Societe"), M{{"cod_soc", "S\\0001"},
                                                    {"nom_soc", "SONATRACH DP"},
                                                    {"adr_soc", "HASSI MESSAOUD"},
                                                    {"RC", "16B0012345"},
                                                    {"nif", "000116001234567"}}) &&
           file.insert(QStringLiteral("Agence"), M{{"nom_com", "SAHEL AUTO"},
                                                   {"NOM_com1", "LOCATION DE VOITURES"},
                                                   {"RC", "31A0654321"},
                                                   {"ADR", "5 BD DE LA SOUMMAM ORAN"}});
}

} // namespace

bool BillingFixture::setUp()
{
    // Each step runs only if the previous one succeeded. On failure the shell, the data set and
    // the preview handler stay uninstalled.
    if (!fx.setUp() || !seed(fx.file()) || !fx.openBase())
        return false;
    data::DataSet::setDisplayLocale(QLocale(QLocale::French, QLocale::France));
    widgets::Shell::install(&shell);
    // The data set is registered by raw pointer, so m_agence must outlive the registration.
    m_agence = std::make_unique<data::DataSetReport>(QStringLiteral("Agence"), fx.base()->Agence);
    reports::registerGlobalDataSet(m_agence.get());
    // Old reports are dropped. The handler captures this, so the fixture must stay alive until
    // tearDown clears it.
    shown.clear();
    reports::setPreviewHandler([this](const reports::PreparedReport &r) { shown << r; });
    return true;
}

void BillingFixture::tearDown()
{
    // The handler goes first, and the data set is unregistered before reset frees it, so no global
    // is left pointing at freed objects.
    reports::setPreviewHandler({});
    reports::unregisterGlobalDataSet(m_agence.get());
    m_agence.reset();
    widgets::Shell::install(nullptr);
    fx.tearDown();
}

void BillingFixture::printIn(const QString &language)
{
    // The two settings change together: languageCode() returns code, and the report environment is
    // set from the same language.
    shell.code = language;
    reports::setEnvironment(QStringLiteral(AUTELIA_SOURCE_DIR), language);
}

// Returns the first column whose field matches, or an invalid index for an unknown field. The row
// is not checked.
QModelIndex lineCell(widgets::LineGrid *grid, int row, const char *field)
{
    widgets::LineModel *model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->column(c).field == QLatin1String(field))
            return model->index(row, c);
    return QModelIndex();
}

QStringList elementNames(const reports::PreparedReport &report)
{
    QStringList out;
    for (const reports::PreparedPage &page : report.pages)
        for (const reports::PreparedElement &e : page.elements)
            out << e.name;
    return out;
}

QString pdfMismatch(const reports::PreparedReport &report, const QStringList &expected,
                    const QStringList &absent)
{
    // A null result means the text could not be read. Success returns an empty but non-null
    // string.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QString();
    // The directory and the PDF are deleted when dir goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    QString error;
    if (!reports::writePdf(report, pdf, &error))
        return error;
    // Keeps a copy named <test>_<tag>.pdf, with spaces in the tag turned into underscores. A
    // failed copy is ignored.
    if (qEnvironmentVariableIsSet("AUTELIA_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("AUTELIA_KEEP_PDF") + QLatin1Char('/') +
                             QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                             QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') +
                             QStringLiteral(".pdf"));
    QProcess process;
    process.start(pdftotext,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // waitForFinished returns false on a timeout after 30 seconds or when the process could not
    // run.
    if (!process.waitForFinished(30000))
        return QStringLiteral("pdftotext did not finish");
    // NFKC folds compatibility spaces such as U+202F into plain ones, and simplified collapses
    // whitespace, so line breaks in the PDF do not break matching.
    const QString text = QString::fromUtf8(process.readAllStandardOutput())
                             .normalized(QString::NormalizationForm_KC)
                             .simplified();
    QStringList wrong;
    for (const QString &e : expected)
        if (!text.contains(e.simplified()))
            wrong << QStringLiteral("missing: ") + e;
    for (const QString &e : absent)
        if (text.contains(e.simplified()))
            wrong << QStringLiteral("present: ") + e;
    if (wrong.isEmpty())
        return QStringLiteral("");
    // Lists every failing phrase, then the whole text that was read.
    return wrong.join(u'\n') + QStringLiteral("\nin:\n") + text;
}

QString french(QString number)
{
    // Replaces every plain space, so "18 445" becomes "18", U+202F, "445".
    return number.replace(u' ', u'\u202F');
}

} // namespace billingtest
