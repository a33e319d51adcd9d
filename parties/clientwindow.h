#pragma once
// The file of private customers (TForm25): list, entry panel, customer codes, deletion with the
// customer's contracts and first reservation.

#include "widgets/entrywindow.h"

class QLineEdit;

namespace parties {

class ClientWindow : public widgets::EntryWindow
{
    Q_OBJECT
public:
    explicit ClientWindow(data::Base *base, QWidget *parent = nullptr);
    QLineEdit *codeBox() const;
};

} // namespace parties
