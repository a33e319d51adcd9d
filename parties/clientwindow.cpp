#include "clientwindow.h"

#include "clientfile.h"

#include <QLineEdit>

namespace parties {

using widgets::EntryField;
using widgets::GridColumn;
using Kind = EntryField::Kind;

ClientWindow::ClientWindow(data::Base *base, QWidget *parent)
    : EntryWindow(base->client1, parent)
    , m_base(base)
{
    setObjectName(QStringLiteral("TForm25"));
    setWindowTitle(tr("Clients"));
    setTitle(QStringLiteral("TitleLabel"), tr("Clients"));

    setListColumns({
        {QStringLiteral("cod_cli"), tr("Numéro Client"), GridColumn::Footer::Count,
         QStringLiteral("00"), QString(), 110},
        {QStringLiteral("nom"), tr("Nom"), GridColumn::Footer::None, QString(), QString(), 160},
        {QStringLiteral("prenom"), tr("Prénom"), GridColumn::Footer::None, QString(), QString(),
         160},
    });

    setFields(
        {
            {QStringLiteral("ed_cod_cli"), tr("Numéro Client"), QString(), Kind::ReadOnly, 0},
            {QStringLiteral("ed_nom"), tr("Nom"), QStringLiteral("nom"), Kind::Upper, 0},
            {QStringLiteral("ed_prenom"), tr("Prénom"), QStringLiteral("prenom"), Kind::Upper, 0},
            {QStringLiteral("ed_dat_nai"), tr("Date de naissance"), QStringLiteral("dat_nai"),
             Kind::Upper, 0},
            {QStringLiteral("ed_lie_nai"), tr("Lieu de naissance"), QStringLiteral("lie_nai"),
             Kind::Upper, 0},
            {QStringLiteral("ed_pre_per"), tr("Prénom père"), QStringLiteral("pre_per"),
             Kind::Upper, 0},
            {QStringLiteral("ed_nom_mer"), tr("Nom/prenom mère"), QStringLiteral("nom_mer"),
             Kind::Upper, 0},
            {QStringLiteral("ed_adre"), tr("Adresse"), QStringLiteral("adre"), Kind::Upper, 0},
            {QStringLiteral("ed_prof"), tr("Fonction"), QStringLiteral("prof"), Kind::Upper, 0},
            {QStringLiteral("ed_tel_mai"), tr("Téléphone fix"), QStringLiteral("tel_mai"),
             Kind::Upper, 0},
            {QStringLiteral("ed_gsm"), tr("Mobile"), QStringLiteral("gsm"), Kind::Upper, 0},
            {QStringLiteral("ed_gsm1"), tr("Mobile 1"), QStringLiteral("gsm1"), Kind::Upper, 0},
            {QStringLiteral("ed_gsm2"), tr("Mobile 2"), QStringLiteral("gsm2"), Kind::Upper, 0},
            {QStringLiteral("ed_num_per"), tr("N° permis de conduire"), QStringLiteral("num_per"),
             Kind::Upper, 1},
            {QStringLiteral("ed_dat_per"), tr("Date de sortie"), QStringLiteral("dat_per"),
             Kind::Date, 1},
            {QStringLiteral("ed_Dair_per"), tr("delivré par"), QStringLiteral("Dair_per"),
             Kind::Upper, 1},
            {QStringLiteral("ed_Type_per"), tr("Type de permis"), QStringLiteral("Type_per"),
             Kind::Upper, 1},
            {QStringLiteral("ed_num_cart"), tr("N° carte d'identité"), QStringLiteral("num_cart"),
             Kind::Upper, 1},
            {QStringLiteral("ed_dat_cart"), tr("Date de sortie"), QStringLiteral("dat_cart"),
             Kind::Date, 1},
            {QStringLiteral("ed_dair_cart"), tr("delivré par"), QStringLiteral("dair_cart"),
             Kind::Upper, 1},
            {QStringLiteral("ed_num_pas"), tr("N° passeport"), QStringLiteral("num_pas"),
             Kind::Upper, 1},
            {QStringLiteral("ed_dat_pas"), tr("Date de sortie"), QStringLiteral("dat_pas"),
             Kind::Date, 1},
            {QStringLiteral("ed_dai_pas"), tr("delivré par"), QStringLiteral("dai_pas"),
             Kind::Upper, 1},
        },
        2);

    setEnterChain({QStringLiteral("ed_nom"),       QStringLiteral("ed_prenom"),
                   QStringLiteral("ed_dat_nai"),   QStringLiteral("ed_lie_nai"),
                   QStringLiteral("ed_pre_per"),   QStringLiteral("ed_nom_mer"),
                   QStringLiteral("ed_adre"),      QStringLiteral("ed_prof"),
                   QStringLiteral("ed_tel_mai"),   QStringLiteral("ed_gsm"),
                   QStringLiteral("ed_gsm1"),      QStringLiteral("ed_gsm2"),
                   QStringLiteral("ed_num_per"),   QStringLiteral("ed_dat_per"),
                   QStringLiteral("ed_Dair_per"),  QStringLiteral("ed_Type_per"),
                   QStringLiteral("ed_num_cart"),  QStringLiteral("ed_dat_cart"),
                   QStringLiteral("ed_dair_cart"), QStringLiteral("ed_num_pas"),
                   QStringLiteral("ed_dat_pas"),   QStringLiteral("ed_dai_pas")});

    setQuestionStyle(QString(), ui::Prompts::Buttons::OkCancel);
    setSaveQuestion(tr("Voulez vous Enregistre des données"));
    setDeleteQuestion(tr(" Voulez vous supprimer des données"));
    setListDisabledWhileChanging(false);
    addStandardButtons(QStringLiteral("cxButton1"), QStringLiteral("cxButton2"),
                       QStringLiteral("cxButton3"), QStringLiteral("cxButton4"),
                       QStringLiteral("cxButton5"), QStringLiteral("cxButton6"));
}

QLineEdit *ClientWindow::codeBox() const
{
    return qobject_cast<QLineEdit *>(fieldEditor(QStringLiteral("ed_cod_cli")));
}

bool ClientWindow::prepareNew()
{
    data::DataSet *clients = dataSet();
    clients->last();
    const QString code = nextClientCode(*clients);
    if (code.isEmpty()) {
        ui::Prompts::error(this, tr("Tous les numéros de client (P\\0001 à P\\9999) sont "
                                    "utilisés : aucun nouveau client ne peut être créé."));
        return false;
    }
    codeBox()->setText(code);
    return true;
}

void ClientWindow::prepareChange()
{
    codeBox()->setText(dataSet()->value(QStringLiteral("cod_cli")).toString());
}

bool ClientWindow::beforePost(QString *error)
{
    return dataSet()->setValue(QStringLiteral("cod_cli"), codeBox()->text(), error);
}

bool ClientWindow::removeCurrent(QString *error)
{
    return deleteClientWithContracts(*m_base, error);
}

void ClientWindow::afterAbandon()
{
    codeBox()->clear();
}

} // namespace parties
