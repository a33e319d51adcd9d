#pragma once
// What the billing window tests share: a small fleet and customers, the language the print
// takes, the prepared reports the preview would show, and the PDF's text.

#include "window_fixture.h"

#include "data/reportadapter.h"
#include "reports/prepared.h"
#include "widgets/shell.h"

#include <QModelIndex>
#include <QStringList>
#include <memory>

namespace widgets {
class LineGrid;
}

namespace billingtest {

// Stands in for the main window: the language of the print.
class LanguageShell : public widgets::Shell
{
public:
    QString code = QStringLiteral("FR");
    void showHome() override {}
    void armTimer() override {}
    QString languageCode() const override { return code; }
    widgets::WindowHost *host() const override { return nullptr; }
    void setDataFileName(const QString &) override {}
    void endProgram() override {}
};

class BillingFixture
{
public:
    // A data file with two vehicles in service (one of them out) and one withdrawn, two
    // private customers with the same name, one company and the agency; French display.
    bool setUp();
    void tearDown();
    // The language of the interface and of the templates; prints land in `shown`.
    void printIn(const QString &language);

    testwin::WindowFixture fx;
    LanguageShell shell;
    QList<reports::PreparedReport> shown;

private:
    std::unique_ptr<data::DataSetReport> m_agence;
};

// The cell of a line grid under the column of that field.
QModelIndex lineCell(widgets::LineGrid *grid, int row, const char *field);

// Names of the printed elements, page by page.
QStringList elementNames(const reports::PreparedReport &report);
// What of `expected` the PDF's text lacks and what of `absent` it holds, as one message; empty
// when all is well. Null when the text cannot be read (no pdftotext).
QString pdfMismatch(const reports::PreparedReport &report, const QStringList &expected,
                    const QStringList &absent = {});

// French grouping as Qt writes it (narrow no-break space).
QString french(QString number);

} // namespace billingtest
