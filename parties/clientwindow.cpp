/*
 * Builds the private-customer file on top of PartyFileWindow over base->client1. It declares the
 * list columns and a two-column entry panel, and generates "P\" codes for new rows. It then adds
 * the two contract buttons, wired to the private-customer actions, and finishes with the standard
 * entry buttons. Deletion rules come from PartyFileWindow, so this file only describes layout,
 * codes and buttons.
 */
#include "clientwindow.h"

#include "partycodes.h"

#include "contractactions.h"

#include <QLineEdit>

namespace parties {

using widgets::Field;
using widgets::GridColumn;

ClientWindow::ClientWindow(data::Base *base, QWidget *parent)
    : PartyFileWindow(base, base->client1, Party::Private, parent)
{
    setObjectName(QStringLiteral("TForm25"));
    setWindowTitle(tr("Clients"));
    setTitle(QStringLiteral("TitleLabel"), tr("Clients"));

    // The code column carries a count footer, so the number of customers shows under the list.
    setListColumns({
        {QStringLiteral("cod_cli"), tr("Numéro Client"), GridColumn::Footer::Count},
        {QStringLiteral("nom"), tr("Nom")},
        {QStringLiteral("prenom"), tr("Prénom")},
    });

    // "Date de naissance" is free text in the file, not a date.
    setFields(
        {
            Field::code("cod_cli",
                        [this] {
                            // Called for a new row and scans the codes already in the data set:
                            // with 3 rows holding P\0001, P\0002 and P\0004 it yields P\0005. The
                            // required() text below is worded for an empty result, which comes
                            // back once no code from 1 to 9999 is free.
                            return nextPartyCode(*dataSet(), QStringLiteral("cod_cli"),
                                                 QStringLiteral("P\\"));
                        })
                .caption(tr("Numéro Client"))
                .required(tr("Tous les numéros de client (P\\0001 à P\\9999) sont utilisés : "
                             "aucun nouveau client ne peut être créé.")),
            Field("nom").caption(tr("Nom")).upper(),
            Field("prenom").caption(tr("Prénom")).upper(),
            Field("dat_nai").caption(tr("Date de naissance")).upper(),
            Field("lie_nai").caption(tr("Lieu de naissance")).upper(),
            Field("pre_per").caption(tr("Prénom père")).upper(),
            Field("nom_mer").caption(tr("Nom/prenom mère")).upper(),
            Field("adre").caption(tr("Adresse")).upper(),
            Field("prof").caption(tr("Fonction")).upper(),
            Field("tel_mai").caption(tr("Téléphone fix")).upper(),
            Field("gsm").caption(tr("Mobile")).upper(),
            Field("gsm1").caption(tr("Mobile 1")).upper(),
            Field("gsm2").caption(tr("Mobile 2")).upper(),
            Field("num_per").caption(tr("N° permis de conduire")).upper().inColumn(1),
            Field("dat_per").caption(tr("Date de sortie")).inColumn(1),
            Field("Dair_per").caption(tr("delivré par")).upper().inColumn(1),
            Field("Type_per").caption(tr("Type de permis")).upper().inColumn(1),
            Field("num_cart").caption(tr("N° carte d'identité")).upper().inColumn(1),
            Field("dat_cart").caption(tr("Date de sortie")).inColumn(1),
            Field("dair_cart").caption(tr("delivré par")).upper().inColumn(1),
            Field("num_pas").caption(tr("N° passeport")).upper().inColumn(1),
            Field("dat_pas").caption(tr("Date de sortie")).inColumn(1),
            Field("dai_pas").caption(tr("delivré par")).upper().inColumn(1),
            Field("refus").caption(tr("Client refusé")).inColumn(1).outOfChain(),
            Field("mot_ref")
                .caption(tr("Motif du refus"))
                .inColumn(1)
                .outOfChain()
                .enabledWhen([](const data::DataSet &set) {
                    // The refusal reason can only be typed while the "refus" value of the current
                    // row reads true.
                    return set.value(QStringLiteral("refus")).toBool();
                }),
        },
        2);

    setQuestions(QString(), tr("Voulez vous Enregistre des données"),
                 tr(" Voulez vous supprimer des données"));
    // The contract buttons, on the left of the bar in the order they are added.
    QPushButton *createContract =
        addButton(QStringLiteral("cxButton7"), tr("Créer Contrat"), Place::Left, true);
    QPushButton *listContracts =
        addButton(QStringLiteral("cxButton8"), tr("Liste contrat"), Place::Left, true);
    // With listWhenEmpty false, neither contract button does anything while the file has no
    // customer; the company file passes true instead.
    connectContractButtons(createContract, listContracts, this, base, dataSet(), Party::Private,
                           QStringLiteral("cod_cli"), false);
    addStandardButtons(QStringLiteral("cxButton1"), QStringLiteral("cxButton2"),
                       QStringLiteral("cxButton3"), QStringLiteral("cxButton4"),
                       QStringLiteral("cxButton5"), QStringLiteral("cxButton6"));
}

QLineEdit *ClientWindow::codeBox() const
{
    // Field editors are named "ed_" plus their column; the cast gives null if that editor is
    // missing or not a line edit.
    return qobject_cast<QLineEdit *>(fieldEditor(QStringLiteral("ed_cod_cli")));
}

} // namespace parties
