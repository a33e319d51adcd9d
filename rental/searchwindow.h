#pragma once
// The contract search windows (TForm7 for private contracts, TForm11 for company ones): every
// stored contract joined with its customer and vehicle, the open ones painted orange, a detail
// panel with the driver, and the commands that start from the picked contract: return (double
// click), change, delete, reprint and a new contract for the same customer.

#include "handoff.h"

#include <QColor>
#include <QDate>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace data {
class Base;
class DataSet;
} // namespace data

namespace widgets {
class DataGrid;
}

namespace rental {

// Background of the rows of open contracts (0080FF in the design's blue-green-red order).
QColor openContractColour();

class ContractSearchWindow : public QWidget
{
    Q_OBJECT
public:
    ContractSearchWindow(data::Base *base, Side side, QWidget *parent = nullptr);

    // Runs the list query again; the selection goes to the contract with that number when given.
    void reload(const QString &select = QString());
    data::DataSet *rows() const { return m_rows; }
    widgets::DataGrid *grid() const { return m_grid; }
    // The shown value of a detail box, by its objectName.
    QString shown(const QString &name) const;
    // The date "Facture" gives the invoice (today unless a test says otherwise).
    void setToday(const QDate &today) { m_today = today; }
    // The SQL of the list, for measuring it against the plain engine.
    static QString listQuery(Side side);

private:
    void showDetail();
    void openReturn(int pos);
    void removeContract();
    void change();
    void reprint(bool withDriver);
    void startFromContract();
    void invoice(); // "Facture": the invoice line made from the picked contract
    void quit();
    QString current(const QString &field) const;
    void addDetail(QWidget *panel, const QString &field, const QString &caption,
                   const QString &format = QString());

    data::Base *m_base;
    Side m_side;
    data::DataSet *m_rows;
    widgets::DataGrid *m_grid;
    QList<QPair<QLineEdit *, QString>> m_detail; // box, format
    QList<QLineEdit *> m_driver;
    QDate m_today = QDate::currentDate();
};

} // namespace rental
