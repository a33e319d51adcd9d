/*
 * Gives each test a temporary data file, scripted prompts, and helpers to show windows and find
 * their children by name. setUp must run before openBase, which opens a base on the file that
 * setUp made. tearDown releases everything in reverse order.
 */
#include "window_fixture.h"

#include "widgets/datagrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace testwin {

bool WindowFixture::setUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = std::make_unique<testdata::DataFile>(m_dir->filePath(QStringLiteral("AGENCE.kvb")));
    // Prompts are reset and the guard installed, so prompts during the test are answered and
    // recorded here.
    prompts = ui::ScriptedPrompts();
    m_guard = std::make_unique<ui::PromptsGuard>(&prompts);
    return m_file->ok();
}

void WindowFixture::tearDown()
{
    // The base goes first because it works on the file, and the directory last because it holds
    // the file.
    m_base.reset();
    m_guard.reset();
    m_file.reset();
    m_dir.reset();
}

bool WindowFixture::openBase()
{
    m_base = std::make_unique<data::Base>();
    QString error;
    if (!m_base->open(m_file->path(), {}, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

bool WindowFixture::show(QWidget *window, QSize size)
{
    // An empty size keeps the window's own size.
    if (!size.isEmpty())
        window->resize(size);
    window->show();
    QApplication::setActiveWindow(window);
    // False if the window does not become active in time.
    return QTest::qWaitForWindowActive(window);
}

QWidget *widget(const QWidget *window, const QString &name)
{
    auto *w = window->findChild<QWidget *>(name);
    if (!w)
        qFatal("no widget named %s", qPrintable(name));
    return w;
}

QPushButton *button(const QWidget *window, const char *name)
{
    auto *b = qobject_cast<QPushButton *>(widget(window, QString::fromLatin1(name)));
    if (!b)
        qFatal("%s is not a button", name);
    return b;
}

QLineEdit *lineEdit(const QWidget *window, const QString &name)
{
    auto *e = qobject_cast<QLineEdit *>(widget(window, name));
    if (!e)
        qFatal("%s is not a line edit", qPrintable(name));
    return e;
}

void clickRow(widgets::DataGrid *grid, int row)
{
    QTableView *view = grid->view();
    // The click lands on the centre of the row's first cell.
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace testwin
