#pragma once
// What every window test needs: a data file in a temporary folder, the shared data module open
// over it, scripted prompts, and widgets found by objectName.

#include "fixture_helpers.h"

#include "data/base.h"
#include "ui/prompts.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

class QLineEdit;
class QWidget;

namespace widgets {
class DataGrid;
}

namespace testwin {

class WindowFixture
{
public:
    // Call from init(): a fresh data file and fresh prompts. False when the file cannot be made.
    bool setUp();
    // Call from cleanup(), after the window is gone.
    void tearDown();
    // (Re)opens the data module over the file; false with the reason in QTest's log.
    bool openBase();
    // Shows the window, active, as a user would see it.
    static bool show(QWidget *window, QSize size = QSize(1100, 700));

    testdata::DataFile &file() const { return *m_file; }
    data::Base *base() const { return m_base.get(); }
    QString dirPath(const QString &name) const { return m_dir->filePath(name); }

    ui::ScriptedPrompts prompts;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testdata::DataFile> m_file;
    std::unique_ptr<data::Base> m_base;
    std::unique_ptr<ui::PromptsGuard> m_guard;
};

// Finders that fail the test loudly rather than crash on a wrong name.
QPushButton *button(const QWidget *window, const char *name);
QLineEdit *lineEdit(const QWidget *window, const QString &name);
QWidget *widget(const QWidget *window, const QString &name);
// Clicks the list row `row` (0-based, as shown) in a grid's first column.
void clickRow(widgets::DataGrid *grid, int row);
void click(QPushButton *button);

} // namespace testwin
