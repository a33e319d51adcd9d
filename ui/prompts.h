#pragma once
// Every message box, question, input box and file chooser of the program goes through this
// seam. The real one shows Qt dialogs; tests install a scripted one.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ui {

class Prompts
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    // The three kinds of question: Yes/No, OK/Cancel titled "Message", OK/Cancel untitled.
    enum class Buttons { Ok, OkCancel, YesNo };
    // The answer to the one question asked before leaving typed work that is not stored.
    enum class Leave { Save, Discard, Cancel };

    virtual ~Prompts() = default;
    virtual void message(QWidget *parent, const QString &title, const QString &text, Icon icon) = 0;
    // True when the user answers OK or Yes.
    virtual bool ask(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                     Icon icon) = 0;
    virtual std::optional<QString> inputText(QWidget *parent, const QString &caption,
                                             const QString &prompt, const QString &initial) = 0;
    // "Enregistrer" / "Ne pas enregistrer" / "Annuler"; the text says what is open.
    virtual Leave askLeave(QWidget *parent, const QString &text) = 0;
    virtual QString openFile(QWidget *parent, const QString &caption, const QString &folder,
                             const QString &filter) = 0;
    virtual QString saveFile(QWidget *parent, const QString &caption, const QString &folder,
                             const QString &filter) = 0;
    // An existing folder, or "" when the user cancels.
    virtual QString openFolder(QWidget *parent, const QString &caption, const QString &folder) = 0;

    static Prompts &current();
    // Installs another implementation (tests); nullptr restores the dialogs.
    static void install(Prompts *prompts);

    // Shorthand for the error box that reports a failed operation. A database engine's own
    // text (English) is never shown alone: it becomes the detail of a sentence of ours.
    static void error(QWidget *parent, const QString &text)
    {
        current().message(parent, QString(), explainEngineText(text), Icon::Error);
    }
    static QString explainEngineText(const QString &text);
};

class DialogPrompts : public Prompts
{
public:
    void message(QWidget *parent, const QString &title, const QString &text, Icon icon) override;
    bool ask(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
             Icon icon) override;
    std::optional<QString> inputText(QWidget *parent, const QString &caption, const QString &prompt,
                                     const QString &initial) override;
    Leave askLeave(QWidget *parent, const QString &text) override;
    QString openFile(QWidget *parent, const QString &caption, const QString &folder,
                     const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &caption, const QString &folder,
                     const QString &filter) override;
    QString openFolder(QWidget *parent, const QString &caption, const QString &folder) override;
};

// Test double: records what was asked and answers from a script.
class ScriptedPrompts : public Prompts
{
public:
    struct Asked
    {
        QString kind; // "message", "ask", "leave", "input", "open", "save", "folder"
        QString title;
        QString text;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };
    QList<Asked> asked;
    QList<bool> answers;                  // for ask(); default true when empty
    QList<std::optional<QString>> inputs; // for inputText(); default cancel
    QList<Leave> leaves;                  // for askLeave(); default Discard
    QStringList files;                    // for openFile()/saveFile()/openFolder(); default ""

    void message(QWidget *, const QString &title, const QString &text, Icon icon) override;
    bool ask(QWidget *, const QString &title, const QString &text, Buttons buttons,
             Icon icon) override;
    std::optional<QString> inputText(QWidget *, const QString &caption, const QString &prompt,
                                     const QString &initial) override;
    Leave askLeave(QWidget *, const QString &text) override;
    QString openFile(QWidget *, const QString &caption, const QString &folder,
                     const QString &filter) override;
    QString saveFile(QWidget *, const QString &caption, const QString &folder,
                     const QString &filter) override;
    QString openFolder(QWidget *, const QString &caption, const QString &folder) override;
    QStringList texts() const;
};

// Installs a prompts object for the lifetime of the guard (tests).
class PromptsGuard
{
public:
    explicit PromptsGuard(Prompts *p) { Prompts::install(p); }
    ~PromptsGuard() { Prompts::install(nullptr); }
};

} // namespace ui
