#pragma once
// "Soldes clients": the contracts of a period with money still due, both sides together,
// printed and exported as listed; and the statement of the picked contract's customer.

#include "contractmoney.h"

#include <QDate>
#include <QDialog>

namespace data {
class Base;
class DataSet;
} // namespace data

namespace widgets {
class DataGrid;
class NullableDateEdit;
} // namespace widgets

namespace rental {

class BalanceWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BalanceWindow(data::Base *base, QWidget *parent = nullptr);

    // Lists the period's balances; false (after telling the user) on a missing date or an error.
    bool showPeriod();
    bool print();
    bool printStatement();
    data::DataSet *rows() const { return m_rows; }
    widgets::DataGrid *grid() const { return m_grid; }

protected:
    void done(int result) override;

private:
    data::Base *m_base;
    data::DataSet *m_rows;
    widgets::DataGrid *m_grid;
    widgets::NullableDateEdit *m_from, *m_to;
    QList<BalanceLine> m_lines;
    QDate m_periodFrom, m_periodTo;
};

// The statement of one customer, printed in the interface language (releve_client.fr3).
bool printCustomerStatement(data::Base *base, Side side, const QString &code, QWidget *parent);

} // namespace rental
