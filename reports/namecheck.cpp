/*
 * Walks every visible page, band and element of a template once, resolving data-set, field and
 * function names against the data sets passed in, and stores each result on its expression node.
 * Binder keeps the template, the data list and a `where` string; bindBand updates `where` before
 * each band and each element, so fail() can name the location. The first unresolved name throws
 * NameError out of the walk. bindTemplateNames catches it, copies the message into *error and
 * returns false; nodes bound before the failure keep their bindings.
 */
#include "namecheck.h"

#include <QDir>

namespace reports {

namespace {

// Thrown to unwind the whole walk at the first problem; it carries only the finished user message.
struct NameError
{
    QString message;
};

class Binder
{
public:
    Binder(const ReportTemplate &t, const QList<const ReportDataSet *> &data)
        : t(t)
        , data(data)
    {
        // Computed once, so every message shows the template path with the platform's separators.
        file = QDir::toNativeSeparators(t.filePath);
    }

    void run()
    {
        // Declared data sets are checked before any band, so a missing one is reported even when
        // no visible band uses it.
        for (const QString &name : t.dataSetNames) {
            if (!findDataSet(data, name))
                throw NameError{QStringLiteral("Modèle %1 : le jeu de données « %2 » déclaré par "
                                               "le modèle n'a pas été fourni à l'impression")
                                    .arg(file, name)};
        }
        for (const Page &page : t.pages) {
            // Hidden pages, bands and elements are skipped entirely, so the names in them are
            // never checked.
            if (!page.visible)
                continue;
            for (const Band &band : page.bands) {
                if (band.visible)
                    bindBand(band);
            }
        }
    }

private:
    const ReportTemplate &t;
    const QList<const ReportDataSet *> &data;
    QString file;
    QString where; // the element or band being checked, for the messages

    void bindBand(const Band &band)
    {
        const QString bandName = band.name.isEmpty() ? QStringLiteral("sans nom") : band.name;
        where = QStringLiteral("bande « %1 » (ligne %2)").arg(bandName).arg(band.line);
        // An empty data-set name means the band has none; only a named one must exist.
        if (!band.dataSet.isEmpty() && !findDataSet(data, band.dataSet))
            throw NameError{QStringLiteral("Modèle %1, %2 : aucun jeu de données nommé « %3 »")
                                .arg(file, where, band.dataSet)};
        if (band.condition)
            bind(*band.condition);
        for (const Element &e : band.elements) {
            if (!e.visible)
                continue;
            where = QStringLiteral("élément « %1 » (ligne %2)").arg(e.name).arg(e.line);
            for (const TextPart &part : e.parts) {
                if (part.expr)
                    bind(*part.expr);
            }
            if (e.pictureField)
                bind(*e.pictureField);
        }
    }

    // The expression source is cut to 200 characters, so a long expression does not swamp the
    // message.
    [[noreturn]] void fail(const Expr &root, const QString &problem)
    {
        throw NameError{QStringLiteral("Modèle %1, %2, expression « %3 » : %4")
                            .arg(file, where, root.source.left(200), problem)};
    }

    void bind(const Expr &root)
    {
        forEachNode(root, [&](const Expr &e) {
            if (e.op == Expr::Field)
                bindField(root, e);
            else if (e.op == Expr::Call)
                bindFunction(root, e);
        });
    }

    void bindField(const Expr &root, const Expr &e)
    {
        const ReportDataSet *ds = findDataSet(data, e.dataSet);
        if (!ds)
            fail(root, QStringLiteral("jeu de données inconnu « %1 »").arg(e.dataSet));
        // A negative index means the data set has no such column.
        const int column = ds->columnIndex(e.text);
        if (column < 0)
            fail(root, QStringLiteral("champ inconnu « %1 » dans le jeu de données « %2 »")
                           .arg(e.text, ds->userName()));
        // Stored on the node, so evaluation reads the data set and column directly instead of
        // looking them up by name.
        e.boundSet = ds;
        e.boundColumn = column;
    }

    void bindFunction(const Expr &root, const Expr &e)
    {
        const ReportFunction *f = findFunction(e.text);
        if (!f)
            fail(root, QStringLiteral("fonction inconnue « %1 »").arg(e.text));
        const int n = int(e.args.size());
        // Example: a function taking 1 to 3 arguments and called with 4 reports "1 à 3" as
        // expected; when the minimum equals the maximum, only that one number is shown.
        if (n < f->minArgs || n > f->maxArgs) {
            const QString expected =
                f->minArgs == f->maxArgs
                    ? QString::number(f->minArgs)
                    : QStringLiteral("%1 à %2").arg(f->minArgs).arg(f->maxArgs);
            fail(root, QStringLiteral("%1 attend %2 argument(s), %3 donné(s)")
                           .arg(f->name, expected)
                           .arg(n));
        }
        // Only literal arguments can be checked here. A Number is passed as a double and any other
        // literal as its text, together with its 0-based position.
        if (f->checkLiteral) {
            for (int i = 0; i < n; ++i) {
                const Expr &arg = *e.args[size_t(i)];
                if (!arg.isLiteral())
                    continue;
                const QVariant value =
                    arg.op == Expr::Number ? QVariant(arg.number) : QVariant(arg.text);
                const QString problem = f->checkLiteral(i, value);
                if (!problem.isEmpty())
                    fail(root, QStringLiteral("%1 : %2").arg(f->name, problem));
            }
        }
        e.boundFunction = f;
    }
};

} // namespace

// Returns true when every name resolved. On false, *error holds the message, so error must not be
// null.
bool bindTemplateNames(const ReportTemplate &report, const QList<const ReportDataSet *> &dataSets,
                       QString *error)
{
    try {
        Binder(report, dataSets).run();
    } catch (const NameError &e) {
        *error = e.message;
        return false;
    }
    return true;
}

} // namespace reports
