#pragma once
// The file of company customers (TForm26): the client file's twin over base.soceite.

#include "partyfile.h"

class QLineEdit;

namespace parties {

class CompanyWindow : public PartyFileWindow
{
    Q_OBJECT
public:
    explicit CompanyWindow(data::Base *base, QWidget *parent = nullptr);
    QLineEdit *codeBox() const;
};

} // namespace parties
