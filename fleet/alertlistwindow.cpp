/*
 * Sets up one of the alert list dialogs: it picks the form name, title and alert-specific column
 * from the alert, fills the inherited list for the given date, then sets the columns and layout.
 */
#include "alertlistwindow.h"
namespace fleet {

AlertListWindow::AlertListWindow(data::Base *base, Alert alert, const QDate &today, QWidget *parent)
    : VehicleListDialog(base, parent)
    , m_alert(alert)
{
    QString form, caption, lastField, lastCaption;
    // Any alert not named in a case, inspection among them, takes the inspection setup.
    switch (alert) {
    case Alert::Chain:
        form = QStringLiteral("TForm31");
        caption = tr("Changement Achant");
        lastField = QStringLiteral("ale_che");
        lastCaption = tr("Alerte (Chaine)");
        break;
    case Alert::Oil:
        form = QStringLiteral("TForm36");
        caption = tr("Changement Videnge");
        lastField = QStringLiteral("Ale_vid");
        lastCaption = tr("Alerte (Vidnage)");
        break;
    case Alert::Insurance:
        form = QStringLiteral("TForm33");
        caption = tr("Changement d'assurance");
        // The document alerts show the days remaining in place of the mileage lists' alert field.
        lastField = QStringLiteral("jours");
        lastCaption = tr("Nbr Jour resté");
        break;
    default:
        form = QStringLiteral("TForm34");
        caption = tr("Changement Scanaire");
        lastField = QStringLiteral("jours");
        lastCaption = tr("Nbr Jour resté");
        break;
    }
    setObjectName(form);
    setWindowTitle(caption);

    fill(alert, today);
    // What the list is for (days left, the alert) right after the registration, so that a
    // small screen shows it without scrolling sideways.
    setColumns({{QStringLiteral("mate"), tr("Immatricule")},
                {lastField, lastCaption},
                {QStringLiteral("mode"), tr("Modele")},
                {QStringLiteral("type"), tr("Type")},
                {QStringLiteral("coul"), tr("Couleur")}});

    placeListAndPhoto();
    // The document lists get a fixed size, while the mileage lists get only an initial size the
    // user can change.
    if (alertUsesToday(alert))
        setFixedSize(900, 420);
    else
        resize(900, 420);
}

} // namespace fleet
