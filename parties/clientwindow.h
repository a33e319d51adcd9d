#pragma once
// The file of private customers: list, entry panel, customer codes, deletion with contracts.

#include "widgets/entrywindow.h"

class QLineEdit;

namespace parties {

class ClientWindow : public widgets::EntryWindow
{
    Q_OBJECT
public:
    explicit ClientWindow(data::Base *base, QWidget *parent = nullptr);
    QLineEdit *codeBox() const;

protected:
    bool prepareNew() override;
    void prepareChange() override;
    bool beforePost(QString *error) override;
    bool removeCurrent(QString *error) override;
    void afterAbandon() override;
    QString firstField() const override { return QStringLiteral("ed_nom"); }

private:
    data::Base *m_base;
};

} // namespace parties
