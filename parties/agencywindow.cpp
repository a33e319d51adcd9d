#include "agencywindow.h"

#include "data/reportadapter.h"
#include "ui/prompts.h"
#include "widgets/binding.h"
#include "widgets/editors.h"
#include "widgets/enterchain.h"
#include "widgets/printdocument.h"
#include "widgets/shell.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties {

using ui::Prompts;

AgencyWindow::AgencyWindow(data::Base *base, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_logo(new widgets::PictureBox(this))
{
    setObjectName(QStringLiteral("TForm21"));
    setWindowTitle(tr("Information d'agence "));
    resize(860, 640);

    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(tr("Information d'Agence"), this);
    heading->setObjectName(QStringLiteral("Label19"));
    QFont hf = heading->font();
    hf.setPointSizeF(hf.pointSizeF() * 1.6);
    hf.setBold(true);
    heading->setFont(hf);
    outer->addWidget(heading);

    auto *body = new QHBoxLayout;
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    struct Row
    {
        const char *column;
        QString caption;
        const char *mask;
    };
    const Row rows[] = {
        {"nom_com", tr("Nom d'agence"), nullptr},
        {"NOM_com1", tr("Suite nom d'agnce"), nullptr},
        {"NOM", tr("Nom"), nullptr},
        {"PREN", tr("Prénom"), nullptr},
        {"ADR", tr("Adresse"), nullptr},
        {"NIF", tr("N° identification fiscale"), "999999999999999"},
        {"RC", tr("N° RC"), nullptr},
        {"NIS", tr("N° Id Statistique"), "99999999999999"},
        {"WILAYA", tr("Wilaya"), nullptr},
        {"cod_act", tr("Code activite"), "999999"},
        {"Lib_act", tr("Libellé d'activité"), nullptr},
        {"N_artr", tr("N° article activite"), "99999999999"},
        {"Agenc", tr("Agence"), nullptr},
        {"ccp", tr("N° Compte"), nullptr},
        {"TEL", tr("Tél Fix"), "999-99-99-99"},
        {"FAX", tr("Fax"), nullptr},
        {"MOB", tr("Mobile1"), "9999-99-99-99"},
        {"MOB1", tr("Mobile2"), "9999-99-99-99"},
    };
    QList<QWidget *> chain;
    for (const Row &r : rows) {
        auto *edit = new QLineEdit(this);
        const QString column = QString::fromLatin1(r.column);
        edit->setObjectName(QStringLiteral("ed_") + column);
        if (r.mask)
            edit->setInputMask(widgets::toQtInputMask(QString::fromLatin1(r.mask)));
        widgets::FieldBinding::bind(edit, base->Agence1, column);
        form->addRow(r.caption, edit);
        chain << edit;
    }
    body->addLayout(form, 3);

    auto *side = new QVBoxLayout;
    m_logo->setObjectName(QStringLiteral("cxDBImage1"));
    m_logo->setMinimumSize(220, 160);
    side->addWidget(m_logo, 1);
    auto *load = new QPushButton(tr("Charger Logo"), this);
    load->setObjectName(QStringLiteral("cxButton4"));
    side->addWidget(load);
    body->addLayout(side, 2);
    outer->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *save = new QPushButton(tr("Enregistrer"), this);
    save->setObjectName(QStringLiteral("cxButton1"));
    auto *see = new QPushButton(tr("voir"), this);
    see->setObjectName(QStringLiteral("cxButton2"));
    auto *quit = new QPushButton(tr("Quitter"), this);
    quit->setObjectName(QStringLiteral("cxButton3"));
    for (QPushButton *b : {save, see, quit}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        buttons->addWidget(b);
    }
    load->setAutoDefault(false);
    outer->addLayout(buttons);

    new widgets::EnterChain(
        chain, [this] { saveAgency(); }, this);
    connect(load, &QPushButton::clicked, this, &AgencyWindow::loadLogo);
    connect(save, &QPushButton::clicked, this, &AgencyWindow::saveAgency);
    connect(see, &QPushButton::clicked, this, &AgencyWindow::preview);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    m_logo->setBytes(base->Agence->value(QStringLiteral("log")).toByteArray());
}

AgencyWindow::~AgencyWindow() = default;

QLineEdit *AgencyWindow::field(const QString &column) const
{
    return findChild<QLineEdit *>(QStringLiteral("ed_") + column);
}

void AgencyWindow::loadLogo()
{
    // The dialog is told where to start, so the program's working folder never moves.
    const QString file =
        Prompts::current().openFile(this, tr("Charger Logo"), QDir::homePath(),
                                    QStringLiteral("جميع الصور من  نوع *.bmp (*.bmp)"));
    if (file.isEmpty())
        return;
    QFile f(file);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
        Prompts::error(this, tr("Le fichier choisi n'est pas une image lisible : %1").arg(file));
        return;
    }
    m_logo->setBytes(bytes);
}

bool AgencyWindow::saveAgency()
{
    data::DataSet *agence = m_base->Agence;
    if (!agence->isEditing())
        agence->edit();
    QString error;
    // With no picture ever loaded the logo stays empty; the other fields are saved all the same.
    const QVariant logo = m_logo->bytes().isEmpty() ? QVariant() : QVariant(m_logo->bytes());
    if (!agence->setValue(QStringLiteral("log"), logo, &error) || !agence->post(&error)) {
        Prompts::error(this, error);
        return false;
    }
    Prompts::current().message(this, QString(), tr("Changements ont été enregistrés"),
                               Prompts::Icon::Information);
    return true;
}

void AgencyWindow::preview()
{
    // The shared `Agence` report data shows the row as it stands, unsaved typing included.
    widgets::printDocument(this, QStringLiteral("Test.fr3"), reports::Variant::none());
}

void AgencyWindow::done(int result)
{
    m_base->Agence->cancel();
    widgets::shellShowHome();
    QDialog::done(result);
}

} // namespace parties
