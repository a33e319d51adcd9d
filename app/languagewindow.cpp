/*
 * A frameless dialog lets the user pick the interface language. The combo shows each language
 * under its own name and stores its code. validate writes that code into LAN.DLL, tells the user,
 * closes the dialog, sets the restart flag and ends the program through the shell, so main()
 * starts it again in the new language.
 */
#include "languagewindow.h"

#include "language.h"

#include "ui/prompts.h"
#include "widgets/shell.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

LanguageWindow::LanguageWindow(const QString &programFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_folder(programFolder)
{
    setObjectName(QStringLiteral("FChoix_langue"));
    setWindowTitle(tr("Choix longae de Autelia"));
    setStyleSheet(
        QStringLiteral("#FChoix_langue { border: 1px solid #1f4e79; background: #f4f6f9; }"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 16, 20, 16);
    auto *label = new QLabel(tr("Choix longae de Autelia"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    label->setFont(f);
    v->addWidget(label);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ComboBox1"));
    // Each language is named in itself; only its code is written.
    m_combo->addItem(QStringLiteral("Français"), QStringLiteral("FR"));
    m_combo->addItem(QStringLiteral("العربية"), QStringLiteral("AR"));
    const LanguageFile current = readLanguageFile(programFolder);
    // A missing or unknown file selects French (index 0). A file reading " AR" trims to "AR" and
    // selects the Arabic item.
    const int index = current.ok ? m_combo->findData(current.code.trimmed()) : -1;
    m_combo->setCurrentIndex(index < 0 ? 0 : index);
    v->addWidget(m_combo);
    auto *h = new QHBoxLayout;
    auto *ok = new QPushButton(tr("Valider"), this);
    ok->setDefault(true);
    ok->setObjectName(QStringLiteral("Button1"));
    auto *quit = new QPushButton(tr("Quitter"), this);
    quit->setObjectName(QStringLiteral("Button2"));
    h->addStretch(1);
    h->addWidget(ok);
    h->addWidget(quit);
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, &LanguageWindow::validate);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 150);
}

void LanguageWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring happens after the base class has shown the dialog, so rect() has its final size.
    // The dialog is centred on the owner's top-level window, not on the immediate parent.
    if (QWidget *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
}

void LanguageWindow::validate()
{
    QString error;
    // On a write failure nothing else happens: no restart is requested and the dialog stays open.
    if (!writeLanguageFile(m_folder, m_combo->currentData().toString(), &error)) {
        ui::Prompts::error(this, error);
        return; // the old code stays and the program goes on
    }
    ui::Prompts::current().message(this, QStringLiteral("Message"),
                                   tr("Redémarré le programme Autelia "),
                                   ui::Prompts::Icon::Information);
    // The dialog is accepted before the program is ended, so the caller's exec() returns.
    // endProgram sets the ending flag that the caller checks to skip redrawing the home screen.
    accept();
    requestRestart();
    if (widgets::Shell *shell = widgets::Shell::current())
        shell->endProgram();
}

} // namespace app
