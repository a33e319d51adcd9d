#pragma once
// The four alert lists: chain change (TForm31), oil change (TForm36), insurance (TForm33) and
// inspection (TForm34). Read-only; closing one recounts the alert block.

#include "vehiclelist.h"

namespace fleet {

class AlertListWindow : public VehicleListDialog
{
    Q_OBJECT
public:
    // `today` is the date the alert block last counted for: the document lists show what the
    // block counted.
    AlertListWindow(data::Base *base, Alert alert, const QDate &today, QWidget *parent = nullptr);
    Alert alert() const { return m_alert; }

private:
    Alert m_alert;
};

} // namespace fleet
