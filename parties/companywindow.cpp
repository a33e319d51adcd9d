/*
 * Builds the company file as the twin of the client file over base->soceite1: list columns, a
 * one-column entry panel, "S\" codes for new rows and the contract buttons for the company
 * actions. It differs in bounding the RC, NIS and NIF lengths, looping Enter from Fax back to NIF,
 * calling setCancelledSaveDrops(true) and letting the contract list open on an empty file.
 */
#include "companywindow.h"

#include "contractactions.h"
#include "partycodes.h"

#include <QLineEdit>

namespace parties {

using widgets::Field;
using widgets::GridColumn;

CompanyWindow::CompanyWindow(data::Base *base, QWidget *parent)
    : PartyFileWindow(base, base->soceite1, Party::Company, parent)
{
    setObjectName(QStringLiteral("TForm26"));
    setWindowTitle(tr("Ficche Entreprise"));
    setTitle(QStringLiteral("TitleLabel"), tr("Ficche Entreprise"));

    setListColumns({
        {QStringLiteral("cod_soc"), tr("Numéro Entreprise"), GridColumn::Footer::Count},
        {QStringLiteral("nom_soc"), tr("Libellé entreprise")},
    });

    setFields({
        Field::code("cod_soc",
                    [this] {
                        // Same allocation as the client file with the "S\" prefix: with no company
                        // yet and S\0001 free, the first code is S\0001.
                        return nextPartyCode(*dataSet(), QStringLiteral("cod_soc"),
                                             QStringLiteral("S\\"));
                    })
            .caption(tr("Numéro Entreprise "))
            .required(tr("Tous les numéros d'entreprise (S\\0001 à S\\9999) sont utilisés : "
                         "aucune nouvelle entreprise ne peut être créée.")),
        Field("nom_soc").caption(tr("Entreprise")).upper(),
        Field("res_soc").caption(tr("Rasin sociale")).upper(),
        Field("adr_soc").caption(tr("Adresse")).upper(),
        Field("RC").caption(tr("N° RC")).maxLength(12),
        Field("mat_soc").caption(tr("NIS")).upper().maxLength(15),
        Field("nif").caption(tr("NIF")).upper().maxLength(15),
        Field("TEL").caption(tr("Téléphone")).upper(),
        Field("FAX").caption(tr("Fax")).upper(),
        Field("refus").caption(tr("Entreprise refusée")).outOfChain(),
        Field("mot_ref")
            .caption(tr("Motif du refus"))
            .outOfChain()
            .enabledWhen([](const data::DataSet &set) {
                // The refusal reason is editable only while the current row's "refus" value reads
                // true.
                return set.value(QStringLiteral("refus")).toBool();
            }),
    });
    // Enter in "Fax" goes back to "NIF".
    form()->setChainEnd([this] { fieldEditor(QStringLiteral("ed_nif"))->setFocus(); });

    setQuestions(QString(), tr("Voulez vous enregistre des données"),
                 tr(" Voulez vous supprimer des données "));
    setCancelledSaveDrops(true);
    // The contract buttons, on the left of the bar in the order they are added.
    QPushButton *createContract =
        addButton(QStringLiteral("cxButton7"), tr("Créer Contrat"), Place::Left, true);
    QPushButton *listContracts =
        addButton(QStringLiteral("cxButton8"), tr("Liste contrat"), Place::Left, true);
    // listWhenEmpty is true here: "Liste contrat" still runs on an empty file, with an empty code,
    // while "Créer Contrat" still needs a current company.
    connectContractButtons(createContract, listContracts, this, base, dataSet(), Party::Company,
                           QStringLiteral("cod_soc"), true);
    addStandardButtons(QStringLiteral("cxButton1"), QStringLiteral("cxButton2"),
                       QStringLiteral("cxButton3"), QStringLiteral("cxButton4"),
                       QStringLiteral("cxButton5"), QStringLiteral("cxButton6"));
}

QLineEdit *CompanyWindow::codeBox() const
{
    // Looked up under "ed_" plus the column name; null when the editor is missing or not a line
    // edit.
    return qobject_cast<QLineEdit *>(fieldEditor(QStringLiteral("ed_cod_soc")));
}

} // namespace parties
