#include "companywindow.h"

#include "contractactions.h"
#include "partycodes.h"

#include <QLineEdit>

namespace parties {

using widgets::Field;
using widgets::GridColumn;

CompanyWindow::CompanyWindow(data::Base *base, QWidget *parent)
    : EntryWindow(base->soceite1, parent)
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
    });
    // Enter in "Fax" goes back to "NIF".
    form()->setChainEnd([this] { fieldEditor(QStringLiteral("ed_nif"))->setFocus(); });

    setQuestions(QString(), tr("Voulez vous enregistre des données"),
                 tr(" Voulez vous supprimer des données "));
    setCancelledSaveDrops(true);
    setCascadeDeletes(QStringLiteral("cod_soc"),
                      {{base->contrat_soc, QStringLiteral("cod_soc")},
                       {base->reservation, QStringLiteral("cod_cli"), true}});
    // The contract buttons, on the left of the bar.
    auto contractButton = [this, base](const QString &name, const QString &text,
                                       ContractActions::Action ContractActions::*action,
                                       bool evenWhenEmpty) {
        QPushButton *button = addButton(name, text, Place::Left, true);
        connect(button, &QPushButton::clicked, this, [this, base, action, evenWhenEmpty] {
            const ContractActions::Action &run = contractActions(Party::Company).*action;
            if (!run || (dataSet()->isEmpty() && !evenWhenEmpty))
                return;
            const QString code = dataSet()->isEmpty()
                                     ? QString()
                                     : dataSet()->value(QStringLiteral("cod_soc")).toString();
            run(this, base, code);
        });
    };
    contractButton(QStringLiteral("cxButton7"), tr("Créer Contrat"), &ContractActions::create,
                   false);
    contractButton(QStringLiteral("cxButton8"), tr("Liste contrat"), &ContractActions::list, true);
    addStandardButtons(QStringLiteral("cxButton1"), QStringLiteral("cxButton2"),
                       QStringLiteral("cxButton3"), QStringLiteral("cxButton4"),
                       QStringLiteral("cxButton5"), QStringLiteral("cxButton6"));
}

QLineEdit *CompanyWindow::codeBox() const
{
    return qobject_cast<QLineEdit *>(fieldEditor(QStringLiteral("ed_cod_soc")));
}

} // namespace parties
