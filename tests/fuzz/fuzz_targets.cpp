/*
 * Implements the entry points declared in fuzz_targets.h, each pushing raw bytes through one
 * reader and turning the outcome into true or false. initialize builds one shared Fixture per
 * process: a temporary folder holding a small PNG, two in-memory data sets and a small loaded
 * template. templateInput, scriptInput, jsonInput and datafileInput all read that fixture, so
 * initialize must run before any of them. Readers that report through an error string are judged
 * by it, and a thrown ExpressionError counts as a refusal, not a fault.
 */
#include "fuzz_targets.h"

#include "data/safety.h"
#include "data/salvage.h"

#include "documentfunctions.h"
#include "engine.h"
#include "render.h"
#include "reportjob.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

using namespace reports;

namespace fuzz {

namespace {

// Allocated once and kept for the whole process; `sets` points at its own members, so it must stay
// where it was built.
struct Fixture
{
    QTemporaryDir dir; // the JSON reader's data folder, with one small picture
    MemoryDataSet list{QStringLiteral("L"), {"x", "t", "d", "b", "g", "log"}};
    MemoryDataSet agence{QStringLiteral("Agence"), {"nom_com", "ADR", "log"}};
    QList<const ReportDataSet *> sets;
    ReportTemplate scriptTemplate;

    Fixture()
    {
        QImage logo(4, 4, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // The picture is saved and read back as file bytes, so the data sets hold encoded PNG
        // bytes rather than an image object.
        logo.save(dir.filePath(QStringLiteral("logo.png")));
        QFile png(dir.filePath(QStringLiteral("logo.png")));
        png.open(QIODevice::ReadOnly);
        const QByteArray bytes = png.readAll();
        // Five rows covering a double, text, a date, a bool, an integer and picture bytes; row 3
        // gets a null picture so readers also meet an empty blob.
        for (int i = 0; i < 5; ++i)
            list.addRow({i * 1.5, QStringLiteral("ligne %1").arg(i), QDate(2024, 3, i + 1),
                         i % 2 == 0, i / 2, i == 3 ? QVariant() : QVariant(bytes)});
        agence.addRow(
            {QStringLiteral("AUTO ATLAS"), QStringLiteral("12, rue des Oliviers"), bytes});
        sets = {&list, &agence};
        QString error;
        // Gives scripts named objects to act on: a memo, a picture and a rich text in one title
        // band; a failed load is not checked.
        loadTemplateFromData(R"(<report><page><band type="reporttitle" name="T" height="10">
            <memo name="Memo1" rect="0 0 50 6">a</memo><picture name="memo3" rect="0 6 5 5"/>
            <rich name="Rich1" rect="0 0 50 6">b</rich></band></page></report>)",
                             QStringLiteral("script.fr3"), &scriptTemplate, &error);
    }
};

// Set by initialize and never freed; every entry point except expressionInput and preparedInput
// dereferences it.
Fixture *fixture = nullptr;

// Values a field may hold, picked by name so that the same name always reads the same.
class Context : public EvalContext
{
public:
    QVariant field(const QString &, const QString &name) override
    {
        // Picks a value kind from qHash of the field name modulo 7, so within one process a name
        // always yields the same value; the data set name is ignored.
        switch (qHash(name) % 7) {
        case 0:
            return 18445.5;
        case 1:
            return QStringLiteral("Atlas");
        case 2:
            return QDate(2024, 3, 5);
        case 3:
            return QVariant();
        case 4:
            return true;
        case 5:
            return QByteArray("\x89PNG");
        default:
            return qlonglong(-7);
        }
    }
    QVariant special(Expr::Op op) override
    {
        return op == Expr::PrintDate ? QVariant(QDate(2024, 3, 5)) : QVariant(3);
    }
    QVariant aggregate(const Expr &e) override
    {
        // Sum evaluates its operand against this same context, so a sum of a field is that field's
        // own value; every other aggregate gives 2.
        return e.op == Expr::Sum ? evaluate(*e.a, *this) : QVariant(2);
    }
};

} // namespace

void initialize()
{
    registerDocumentFunctions();
    if (!fixture)
        fixture = new Fixture;
}

bool templateInput(const QByteArray &bytes)
{
    ReportTemplate t;
    QString error;
    // The template must both load and pass applyVariant before layout is tried; either failure is
    // a refusal.
    if (!loadTemplateFromData(bytes, QStringLiteral("fuzz.fr3"), &t, &error) ||
        !applyVariant(t, Variant::none(), &error))
        return false;
    PreparedReport report;
    return prepareReport(t, fixture->sets, &report, &error);
}

bool scriptInput(const QByteArray &bytes)
{
    // Each run works on a local ReportTemplate initialised from the fixture's, then applies the
    // bytes as the script.
    ReportTemplate t = fixture->scriptTemplate;
    QString error;
    return applyVariant(t, Variant::script(QString::fromUtf8(bytes)), &error);
}

bool expressionInput(const QByteArray &bytes)
{
    QString error;
    const std::vector<TextPart> parts = parseText(QString::fromUtf8(bytes), &error);
    // A parse error refuses the input before anything is evaluated.
    if (!error.isEmpty())
        return false;
    Context context;
    bool evaluated = true;
    for (const TextPart &part : parts) {
        if (!part.expr)
            continue;
        int nodes = 0;
        // Walks every node of the tree, so the traversal itself runs over whatever shape the
        // parser built.
        forEachNode(*part.expr, [&nodes](const Expr &) { ++nodes; });
        try {
            const QVariant v = evaluate(*part.expr, context);
            // Each value is formatted with no pattern and three patterns; only whether these calls
            // finish matters.
            for (const char *format : {"", "#,##0.00", "000", "dd/mm/yyyy hh:nn"})
                formatValue(v, QString::fromLatin1(format));
        } catch (const ExpressionError &) {
            // One throwing expression makes the whole input refused, but the remaining parts are
            // still evaluated.
            evaluated = false;
        }
    }
    return evaluated;
}

bool preparedInput(const QByteArray &bytes)
{
    // QBuffer takes a pointer to a non-const QByteArray, hence the local copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    PreparedReport report;
    QString error;
    if (!report.load(&buffer, &error))
        return false;
    dumpPreparedReport(report);
    // what the preview does with it, at its smallest zoom
    for (size_t i = 0; i < report.pages.size() && i < 2; ++i)
        renderPageImage(report.pages[i], 0.25);
    return true;
}

bool jsonInput(const QByteArray &bytes)
{
    QString error;
    const QList<MemoryDataSet *> sets =
        MemoryDataSet::fromJson(bytes, fixture->dir.path(), &error, QStringLiteral("fuzz.json"));
    // Acceptance is read from the error text, not from whether any sets came back; the sets are
    // deleted either way.
    const bool ok = error.isEmpty();
    qDeleteAll(sets);
    return ok;
}

bool datafileInput(const QByteArray &bytes)
{
    // As the program meets a data file or an archive: the check, and the salvage of what the
    // check refuses. Both must end, whatever the bytes.
    const QString file = fixture->dir.filePath(QStringLiteral("fuzz.kvb"));
    const QString salvaged = fixture->dir.filePath(QStringLiteral("fuzz-recupere.kvb"));
    // Files left by the previous input are removed, so each run starts with neither file present.
    QFile::remove(file);
    QFile::remove(salvaged);
    {
        QFile f(file);
        // The inner scope closes the file before the check opens it; a short write counts as a
        // refusal.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
    }
    const bool accepted = data::verifyDataFile(file, data::FileRole::Archive).ok();
    // Salvage runs only on refused files, and its result is ignored: it only has to finish.
    if (!accepted)
        data::salvageDataFile(file, salvaged);
    QFile::remove(salvaged);
    QFile::remove(file);
    // The journal beside the data file is removed too, so nothing carries over to the next input.
    QFile::remove(data::journalOf(file));
    return accepted;
}

} // namespace fuzz
