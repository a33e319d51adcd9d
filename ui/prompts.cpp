#include "prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace ui {

namespace {
Prompts *g_installed = nullptr;

QMessageBox::Icon toIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Error:
        return QMessageBox::Critical;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Prompts &Prompts::current()
{
    static DialogPrompts dialogs;
    return g_installed ? *g_installed : dialogs;
}

void Prompts::install(Prompts *prompts)
{
    g_installed = prompts;
}

void DialogPrompts::message(QWidget *parent, const QString &title, const QString &text, Icon icon)
{
    QMessageBox box(toIcon(icon), title.isEmpty() ? QApplication::applicationDisplayName() : title,
                    text, QMessageBox::Ok, parent);
    if (title.isEmpty())
        box.setWindowTitle(QStringLiteral(" "));
    box.exec();
}

bool DialogPrompts::ask(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                        Icon icon)
{
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    if (buttons == Buttons::OkCancel)
        set = QMessageBox::Ok | QMessageBox::Cancel;
    else if (buttons == Buttons::YesNo)
        set = QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(toIcon(icon), title.isEmpty() ? QStringLiteral(" ") : title, text, set, parent);
    const int r = box.exec();
    return r == QMessageBox::Ok || r == QMessageBox::Yes;
}

std::optional<QString> DialogPrompts::inputText(QWidget *parent, const QString &caption,
                                                const QString &prompt, const QString &initial)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString DialogPrompts::openFile(QWidget *parent, const QString &caption, const QString &folder,
                                const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString DialogPrompts::saveFile(QWidget *parent, const QString &caption, const QString &folder,
                                const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

void ScriptedPrompts::message(QWidget *, const QString &title, const QString &text, Icon icon)
{
    asked.append({QStringLiteral("message"), title, text, icon, Buttons::Ok});
}

bool ScriptedPrompts::ask(QWidget *, const QString &title, const QString &text, Buttons buttons,
                          Icon icon)
{
    asked.append({QStringLiteral("ask"), title, text, icon, buttons});
    return answers.isEmpty() ? true : answers.takeFirst();
}

std::optional<QString> ScriptedPrompts::inputText(QWidget *, const QString &caption,
                                                  const QString &prompt, const QString &)
{
    asked.append({QStringLiteral("input"), caption, prompt, Icon::None, Buttons::OkCancel});
    return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
}

QString ScriptedPrompts::openFile(QWidget *, const QString &caption, const QString &,
                                  const QString &filter)
{
    asked.append({QStringLiteral("open"), caption, filter, Icon::None, Buttons::OkCancel});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedPrompts::saveFile(QWidget *, const QString &caption, const QString &,
                                  const QString &filter)
{
    asked.append({QStringLiteral("save"), caption, filter, Icon::None, Buttons::OkCancel});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const Asked &a : asked)
        out << a.text;
    return out;
}

} // namespace ui
