/*
 * Builds the help and About dialogs. guidePath picks the Arabic guide for the code "AR" and the
 * French guide for any other code, and locates it through core::findProgramFile. HelpWindow shows
 * the guide in a text browser, or a notice naming the program folder when the guide is missing.
 * AboutWindow lists the version, the data folder, the open data file, its schema version and the
 * Qt version in selectable labels.
 */
#include "helpwindow.h"

#include "installcheck.h"

#include "core/paths.h"
#include "data/base.h"
#include "data/datafolders.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

QString guidePath(const QString &programFolder, const QString &languageCode)
{
    // Only the exact code "AR" selects Arabic; "ar", an empty code or anything else gives French.
    const QString name = languageCode == QLatin1String("AR") ? QStringLiteral("help/guide_ar.html")
                                                             : QStringLiteral("help/guide_fr.html");
    return core::findProgramFile(programFolder, name);
}

HelpWindow::HelpWindow(const QString &programFolder, const QString &languageCode, QWidget *parent)
    : QDialog(parent)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Aide d'Autelia"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Links are not handed to the desktop's applications.
    m_browser->setOpenExternalLinks(false);
    const QString path = guidePath(programFolder, languageCode);
    // An empty path is how findProgramFile reports that the guide is missing.
    if (path.isEmpty())
        m_browser->setPlainText(tr("Le guide de l'utilisateur est introuvable dans %1.")
                                    .arg(QDir::toNativeSeparators(programFolder)));
    else
        m_browser->setSource(QUrl::fromLocalFile(path));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addWidget(m_browser, 1);
    v->addWidget(buttons);
    resize(720, 600);
}

AboutWindow::AboutWindow(const QString &programFolder, const data::Base *base, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowTitle(tr("À propos d'Autelia"));
    auto *v = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(applicationIcon().pixmap(64, 64));
    head->addWidget(icon);
    auto *name = new QLabel(QStringLiteral("<h2>Kelvora Autelia</h2>") +
                                tr("Gestion d'une agence de location de voitures"),
                            this);
    head->addWidget(name, 1);
    v->addLayout(head);

    auto *form = new QFormLayout;
    // Captures the form and the dialog by reference; labels are selectable and wrapped, and object
    // names let them be found by name.
    const auto row = [&](const char *objectName, const QString &caption, const QString &value) {
        auto *label = new QLabel(value, this);
        label->setObjectName(QString::fromLatin1(objectName));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
        form->addRow(caption, label);
    };
    row("aboutVersion", tr("Version :"), QStringLiteral(AUTELIA_VERSION));
    row("aboutDataFolder", tr("Dossier des données :"),
        QDir::toNativeSeparators(data::DataFolders(programFolder).dataDir()));
    // A null base and a closed base both show "aucun" for the file and the schema.
    const bool open = base && base->isOpen();
    row("aboutDataFile", tr("Fichier de données :"),
        open ? QDir::toNativeSeparators(base->filePath()) : tr("aucun"));
    row("aboutSchema", tr("Version du fichier de données :"),
        open ? QString::number(base->schemaVersion()) : tr("aucun"));
    // qVersion is the Qt library version the program runs against, not the one it was built with.
    row("aboutQt", tr("Qt :"), QString::fromLatin1(qVersion()));
    v->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    v->addWidget(buttons);
    setMinimumWidth(560);
}

} // namespace app
