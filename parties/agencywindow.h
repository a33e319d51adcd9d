#pragma once
// The agency's own identity (TForm21): names, owner, tax and register numbers, bank account,
// telephones and logo, printed at the head of every document.

#include "data/base.h"
#include "widgets/leaveguard.h"

#include <QDialog>

class QLineEdit;

namespace widgets {
class Form;
class PictureBox;
} // namespace widgets

namespace parties {

class AgencyWindow : public QDialog, public widgets::EntryGuard
{
    Q_OBJECT
public:
    explicit AgencyWindow(data::Base *base, QWidget *parent = nullptr);
    ~AgencyWindow() override;
    QLineEdit *field(const QString &column) const;
    widgets::PictureBox *logo() const { return m_logo; }

    bool hasOpenEntry() const override;
    bool saveOpenEntry() override { return saveAgency(); }
    void dropOpenEntry() override;

public slots:
    void loadLogo();
    bool saveAgency();
    void preview();

protected:
    void done(int result) override;

private:
    data::Base *m_base;
    widgets::PictureBox *m_logo;
    widgets::Form *m_form = nullptr;
};

} // namespace parties
