/*
 * Edits the agency's record in a dialog: a form of captioned, partly masked fields and a logo
 * picture box, both bound to `Agence1`, with buttons to load a logo, save, preview a report and
 * quit. Saving first commits whatever an editor still holds, then posts the `Agence` data set and
 * reports either the error or success. Every way of closing passes through `done`, which lets
 * `widgets::mayLeave` ask about open work before cancelling `Agence` and returning to the shell's
 * home.
 */
#include "agencywindow.h"

#include "data/reportadapter.h"
#include "ui/prompts.h"
#include "widgets/binding.h"
#include "widgets/editors.h"
#include "widgets/form.h"
#include "widgets/printdocument.h"
#include "widgets/shell.h"

#include <QHBoxLayout>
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
    auto *fields = new QWidget(this);
    m_form = new widgets::Form(base->Agence1, fields);
    using widgets::Field;
    // Masks hold digits to a fixed count; the phone masks also fix where the dashes fall.
    m_form->build({
        Field("nom_com").caption(tr("Nom d'agence")),
        Field("NOM_com1").caption(tr("Suite nom d'agnce")),
        Field("NOM").caption(tr("Nom")),
        Field("PREN").caption(tr("Prénom")),
        Field("ADR").caption(tr("Adresse")),
        Field("NIF")
            .caption(tr("N° identification fiscale"))
            .mask(QStringLiteral("999999999999999")),
        Field("RC").caption(tr("N° RC")),
        Field("NIS").caption(tr("N° Id Statistique")).mask(QStringLiteral("99999999999999")),
        Field("WILAYA").caption(tr("Wilaya")),
        Field("cod_act").caption(tr("Code activite")).mask(QStringLiteral("999999")),
        Field("Lib_act").caption(tr("Libellé d'activité")),
        Field("N_artr").caption(tr("N° article activite")).mask(QStringLiteral("99999999999")),
        Field("Agenc").caption(tr("Agence")),
        Field("ccp").caption(tr("N° Compte")),
        Field("TEL").caption(tr("Tél Fix")).mask(QStringLiteral("999-99-99-99")),
        Field("FAX").caption(tr("Fax")),
        Field("MOB").caption(tr("Mobile1")).mask(QStringLiteral("9999-99-99-99")),
        Field("MOB1").caption(tr("Mobile2")).mask(QStringLiteral("9999-99-99-99")),
        // The return's terms: hours forgiven past a whole day, and the refill price.
        Field("heu_gra").caption(tr("Heures de grâce au retour")).outOfChain(),
        Field("pri_lit").caption(tr("Prix du litre de carburant")).outOfChain(),
    });
    // Reaching the end of the field chain saves, so the two out-of-chain fields are never passed
    // through on the way.
    m_form->setChainEnd([this] { saveAgency(); });
    body->addWidget(fields, 3);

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
    // With auto-default off, a dialog button does not become the default, so Enter in a field does
    // not press save or quit.
    for (QPushButton *b : {save, see, quit}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        buttons->addWidget(b);
    }
    load->setAutoDefault(false);
    outer->addLayout(buttons);

    connect(load, &QPushButton::clicked, this, &AgencyWindow::loadLogo);
    connect(save, &QPushButton::clicked, this, &AgencyWindow::saveAgency);
    connect(see, &QPushButton::clicked, this, &AgencyWindow::preview);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    // The picture box is bound like any field: a chosen logo goes into the row being edited
    // and reaches the file with "Enregistrer".
    widgets::FieldBinding::bind(m_logo, base->Agence1, QStringLiteral("log"), tr("Logo"));
}

AgencyWindow::~AgencyWindow() = default;

// Returns null when the column's editor is not a line edit, as well as when the form has none.
QLineEdit *AgencyWindow::field(const QString &column) const
{
    return qobject_cast<QLineEdit *>(m_form->editorFor(column));
}

void AgencyWindow::loadLogo()
{
    // The filter limits the choice to .bmp files; an empty result leaves the current logo as it
    // is.
    const QByteArray bytes = widgets::choosePicture(
        this, tr("Charger Logo"), QStringLiteral("جميع الصور من  نوع *.bmp (*.bmp)"));
    if (!bytes.isEmpty())
        m_logo->pick(bytes);
}

// Returns false if a pending editor value cannot be committed or the post fails, and the row then
// stays in edit.
bool AgencyWindow::saveAgency()
{
    data::DataSet *agence = m_base->Agence;
    if (!m_form->commitPending())
        return false;
    // The data set is switched into edit only when it is not already there, so a save with no
    // typing can still post.
    if (!agence->isEditing())
        agence->edit();
    QString error;
    // With no picture ever loaded the logo stays empty; the other fields are saved all the same.
    if (!agence->post(&error)) {
        ui::Prompts::error(this, error);
        return false;
    }
    ui::Prompts::current().message(this, QString(), tr("Changements ont été enregistrés"),
                                   ui::Prompts::Icon::Information);
    return true;
}

void AgencyWindow::preview()
{
    // The shared `Agence` report data shows the row as it stands, unsaved typing included.
    widgets::printDocument(this, QStringLiteral("Test.fr3"), reports::Variant::none());
}

// True from the first change until a save or cancel, and still true after a failed post.
bool AgencyWindow::hasOpenEntry() const
{
    return m_base->Agence->isEditing();
}

void AgencyWindow::dropOpenEntry()
{
    m_base->Agence->cancel();
}

// Cancelling after `mayLeave` discards whatever the user chose not to keep, so the next opening
// starts from the stored row.
void AgencyWindow::done(int result)
{
    // "Quitter", Escape and the title bar all end here: typed work is asked about first.
    if (!widgets::mayLeave(this))
        return;
    m_base->Agence->cancel();
    widgets::shellShowHome();
    QDialog::done(result);
}

} // namespace parties
