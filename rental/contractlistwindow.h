#pragma once
// The contracts of one private customer (TForm16) or one company (TForm17), opened from the
// customer and company files: the shared contract data set restricted to that customer while
// the window is open, a delete, and the printed list.

#include "handoff.h"

#include <QDialog>

namespace data {
class Base;
}

namespace widgets {
class DataGrid;
}

namespace rental {

class ContractListWindow : public QDialog
{
    Q_OBJECT
public:
    ContractListWindow(data::Base *base, Side side, const QString &customerCode,
                       QWidget *parent = nullptr);
    ~ContractListWindow() override;
    widgets::DataGrid *grid() const { return m_grid; }

    // Prints the listed contracts with the customer's name and address.
    void printList();

protected:
    void done(int result) override;

private:
    void removeContract();
    void liftRestriction();

    data::Base *m_base;
    Side m_side;
    QString m_code;
    widgets::DataGrid *m_grid;
    QString m_previousFilter;
    bool m_previousFiltered = false;
    bool m_restricted = false;
};

} // namespace rental
