/*
 * Gives the program one way to put questions to the user: message boxes, yes/no and save/discard
 * questions, a text field, and file and folder pickers, all reached through Prompts::current().
 * DialogPrompts shows real Qt dialogs with the program's own button texts, centred buttons and the
 * icon theme's pictures. ScriptedPrompts shows nothing: it records each call in asked and answers
 * from queues filled beforehand, with a fixed answer when a queue is empty. install() swaps which
 * object current() returns, and explainEngineText wraps database engine messages in a sentence a
 * user can read.
 */
#include "prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

namespace ui {

namespace {
// The object install() set. Null means current() falls back to the dialogs. The pointer is not
// owned, so the object must outlive its installation, and install(nullptr) returns to the dialogs.
Prompts *g_installed = nullptr;

// Maps the program's icons onto QMessageBox's own; None, and any value not listed, gives NoIcon.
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

// Freedesktop icon names looked up in the current icon theme; None gives an empty name.
QString themeIconName(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information:
        return QStringLiteral("dialog-information");
    case Prompts::Icon::Warning:
        return QStringLiteral("dialog-warning");
    case Prompts::Icon::Error:
        return QStringLiteral("dialog-error");
    case Prompts::Icon::Question:
        return QStringLiteral("dialog-question");
    case Prompts::Icon::None:
        break;
    }
    return QString();
}
} // namespace

// Text that begins, after leading spaces, with one of the listed engine prefixes is wrapped.
// Example: "UNIQUE constraint failed: Charge.NUM_CHA" becomes the refusal sentence, a blank line,
// then "Détail technique : UNIQUE constraint failed: Charge.NUM_CHA". Any other text is returned
// unchanged, including text already wrapped, since it starts with "Le fichier". The match is
// case-sensitive.
QString Prompts::explainEngineText(const QString &text)
{
    // What SQLite and Qt's SQL drivers begin their messages with.
    static const QRegularExpression engine(
        QStringLiteral("^\\s*((UNIQUE|NOT NULL|CHECK|FOREIGN KEY|PRIMARY KEY) constraint failed|"
                       "(database|disk|no such|attempt to|file is|out of memory|near \"|"
                       "unable to|interrupted|too many|cannot|string or blob|sqlite|"
                       "authorization|unrecognized token|incomplete input|table |index )|"
                       "(Unable to|Error opening|Error closing|Parameter count|Driver not|"
                       "No query|QSQLITE|QPSQL|could not|FATAL|ERROR:))"));
    if (!engine.match(text).hasMatch())
        return text;
    return QCoreApplication::translate("ui::Prompts",
                                       "Le fichier de données a refusé l'opération.") +
           QStringLiteral("\n\n") +
           QCoreApplication::translate("ui::Prompts", "Détail technique : %1").arg(text.trimmed());
}

Prompts &Prompts::current()
{
    // Built on first use; these shown dialogs answer whenever nothing is installed.
    static DialogPrompts dialogs;
    return g_installed ? *g_installed : dialogs;
}

void Prompts::install(Prompts *prompts)
{
    g_installed = prompts;
}

namespace {

// Qt's own button texts come from its catalogue, whose wording differs from the program's
// (and is missing when that catalogue is): every button says what the rest of the program says.
struct ButtonText
{
    QMessageBox::StandardButton button;
    const char *text;
};
// QT_TRANSLATE_NOOP only marks the texts for the catalogue; they are translated when used, through
// buttonText in the same context. askLeave and inputText take entries 0 and 1 by position, so the
// order must stay.
const ButtonText kButtonTexts[] = {
    {QMessageBox::Ok, QT_TRANSLATE_NOOP("ui::DialogPrompts", "OK")},
    {QMessageBox::Cancel, QT_TRANSLATE_NOOP("ui::DialogPrompts", "Annuler")},
    {QMessageBox::Yes, QT_TRANSLATE_NOOP("ui::DialogPrompts", "Oui")},
    {QMessageBox::No, QT_TRANSLATE_NOOP("ui::DialogPrompts", "Non")},
};

QString buttonText(const char *text)
{
    return QCoreApplication::translate("ui::DialogPrompts", text);
}

int runBox(QWidget *parent, const QString &title, const QString &text, Prompts::Icon icon,
           QMessageBox::StandardButtons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setStandardButtons(buttons);
    // Centred, the buttons sit alike in both reading directions instead of at one edge.
    if (auto *row = box.findChild<QDialogButtonBox *>())
        row->setCenterButtons(true);
    // box.button gives null for a standard button the box lacks, so only the buttons shown are
    // renamed.
    for (const ButtonText &b : kButtonTexts) {
        if (QAbstractButton *button = box.button(b.button))
            button->setText(buttonText(b.text));
    }
    // The icon theme's picture when it has one; a plain box has none at all.
    box.setIcon(toIcon(icon));
    if (icon != Prompts::Icon::None) {
        const QIcon themed = QIcon::fromTheme(themeIconName(icon));
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        if (!themed.isNull())
            box.setIconPixmap(themed.pixmap(QSize(size, size), box.devicePixelRatioF()));
    }
    // exec returns the StandardButton clicked, which ask compares against Ok and Yes.
    return box.exec();
}

} // namespace

void DialogPrompts::message(QWidget *parent, const QString &title, const QString &text, Icon icon)
{
    // An untitled box shows a blank title rather than the platform's program name.
    runBox(parent, title.isEmpty() ? QStringLiteral(" ") : title, text, icon, QMessageBox::Ok);
}

bool DialogPrompts::ask(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                        Icon icon)
{
    // Buttons::Ok, and any value other than OkCancel and YesNo, gives a box with OK alone.
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    if (buttons == Buttons::OkCancel)
        set = QMessageBox::Ok | QMessageBox::Cancel;
    else if (buttons == Buttons::YesNo)
        set = QMessageBox::Yes | QMessageBox::No;
    const int r = runBox(parent, title.isEmpty() ? QStringLiteral(" ") : title, text, icon, set);
    // Only OK or Yes counts as accepted; Cancel or No gives false.
    return r == QMessageBox::Ok || r == QMessageBox::Yes;
}

Prompts::Leave DialogPrompts::askLeave(QWidget *parent, const QString &text)
{
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral(" "));
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    // Custom buttons carry the program's three texts. Their roles place them in the row, and the
    // escape button makes Escape choose cancel.
    QPushButton *save = box.addButton(
        QCoreApplication::translate("ui::DialogPrompts", "Enregistrer"), QMessageBox::AcceptRole);
    QPushButton *discard =
        box.addButton(QCoreApplication::translate("ui::DialogPrompts", "Ne pas enregistrer"),
                      QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(buttonText(kButtonTexts[1].text), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    if (auto *row = box.findChild<QDialogButtonBox *>())
        row->setCenterButtons(true);
    box.exec();
    // The clicked button is compared to each pointer; anything else, the cancel button included,
    // gives Cancel.
    if (box.clickedButton() == save)
        return Leave::Save;
    if (box.clickedButton() == discard)
        return Leave::Discard;
    return Leave::Cancel;
}

std::optional<QString> DialogPrompts::inputText(QWidget *parent, const QString &caption,
                                                const QString &prompt, const QString &initial)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(buttonText(kButtonTexts[0].text));
    dialog.setCancelButtonText(buttonText(kButtonTexts[1].text));
    // A cancelled dialog gives nullopt, while an accepted empty field gives an empty string, so
    // callers can tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString DialogPrompts::openFile(QWidget *parent, const QString &caption, const QString &folder,
                                const QString &filter)
{
    // QFileDialog returns an empty string when the user cancels; ScriptedPrompts answers cancel
    // the same way.
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString DialogPrompts::saveFile(QWidget *parent, const QString &caption, const QString &folder,
                                const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString DialogPrompts::openFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

// Records the question and shows nothing; asked keeps every call in order, with its kind first.
void ScriptedPrompts::message(QWidget *, const QString &title, const QString &text, Icon icon)
{
    asked.append({QStringLiteral("message"), title, text, icon, Buttons::Ok});
}

bool ScriptedPrompts::ask(QWidget *, const QString &title, const QString &text, Buttons buttons,
                          Icon icon)
{
    asked.append({QStringLiteral("ask"), title, text, icon, buttons});
    // Queued answers are used one per call; with none left, each question is taken as accepted.
    return answers.isEmpty() ? true : answers.takeFirst();
}

Prompts::Leave ScriptedPrompts::askLeave(QWidget *, const QString &text)
{
    asked.append({QStringLiteral("leave"), QString(), text, Icon::Question, Buttons::OkCancel});
    // Without a queued choice, the scripted answer is Discard.
    return leaves.isEmpty() ? Leave::Discard : leaves.takeFirst();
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
    // The filter is recorded in the text field, so texts() and tests see it.
    asked.append({QStringLiteral("open"), caption, filter, Icon::None, Buttons::OkCancel});
    // Open, save and folder questions share the files queue, taking answers in the order the
    // questions come, whatever their kind. An empty string in the queue, or an empty queue, reads
    // as cancelled.
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedPrompts::saveFile(QWidget *, const QString &caption, const QString &,
                                  const QString &filter)
{
    asked.append({QStringLiteral("save"), caption, filter, Icon::None, Buttons::OkCancel});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedPrompts::openFolder(QWidget *, const QString &caption, const QString &folder)
{
    asked.append({QStringLiteral("folder"), caption, folder, Icon::None, Buttons::OkCancel});
    return files.isEmpty() ? QString() : files.takeFirst();
}

// Texts of each recorded question, in order. After message(…, "T", "Saved") and saveFile(…,
// "*.csv") it gives {"Saved", "*.csv"}.
QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const Asked &a : asked)
        out << a.text;
    return out;
}

} // namespace ui
