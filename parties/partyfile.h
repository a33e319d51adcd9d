#pragma once
// What the customer and company files share beyond the entry pattern: a record is deleted
// through the party rules (refused while a contract of it is open; the question says how many
// closed contracts go with it).

#include "contractactions.h"

#include "widgets/entrywindow.h"

namespace parties {

class PartyFileWindow : public widgets::EntryWindow
{
    Q_OBJECT
public:
    PartyFileWindow(data::Base *base, data::DataSource *source, Party party,
                    QWidget *parent = nullptr);

protected:
    bool checkDelete(QString *note) override;
    bool deleteCurrent(QString *error) override;

private:
    QString currentCode() const;

    data::Base *m_base;
    Party m_party;
};

} // namespace parties
