#pragma once
// The file of private customers (TForm25): list, entry panel, customer codes, deletion with the
// customer's contracts and first reservation.

#include "partyfile.h"

class QLineEdit;

namespace parties {

class ClientWindow : public PartyFileWindow
{
    Q_OBJECT
public:
    explicit ClientWindow(data::Base *base, QWidget *parent = nullptr);
    QLineEdit *codeBox() const;
};

} // namespace parties
