#pragma once
// The money of one stored contract on screen: the small entry dialogs (a payment, the deposit
// taken at departure) described on the form kit over a one-row memory data set, and the panel
// the contract window and the return dialog show (paid, balance due, deposit taken and given
// back) with its "Paiement" button.

#include "contractmoney.h"

#include "data/schema.h"

#include <QDialog>
#include <QGroupBox>
#include <functional>

class QLineEdit;
class QPushButton;

namespace data {
class Base;
class DataSet;
class DataSource;
} // namespace data

namespace widgets {
class Field;
class Form;
} // namespace widgets

namespace rental {

// A dialog of a few fields over a one-row memory data set; "Enregistrer" hands the row to
// `save`, which says why it refuses (the dialog then stays open).
class MoneyEntryDialog : public QDialog
{
    Q_OBJECT
public:
    using Save = std::function<bool(const data::DataSet &row, QString *error)>;
    MoneyEntryDialog(data::Base *base, const QString &objectName, const QString &title,
                     const QList<data::ColumnDef> &columns, const QList<widgets::Field> &fields,
                     Save save, QWidget *parent = nullptr);
    data::DataSet *row() const { return m_row; }
    QWidget *editor(const QString &column) const;
    bool saveEntry();

private:
    data::DataSet *m_row;
    data::DataSource *m_source;
    widgets::Form *m_form;
    Save m_save;
};

// "Paiement" for a stored contract: date (today), amount, mode, reference, note.
MoneyEntryDialog *paymentDialog(data::Base *base, Side side, const QString &number,
                                const QDate &today, QWidget *parent);
// "Caution" at departure: amount, form and the fuel in the tank, as stored so far.
MoneyEntryDialog *depositDialog(data::Base *base, Side side, const QString &number,
                                QWidget *parent);

// Tests answer the dialogs instead of a user: the hook gets each dialog before it is shown
// and returns what exec() would have.
void setMoneyDialogHook(std::function<int(MoneyEntryDialog *)> hook);
int runMoneyDialog(MoneyEntryDialog *dialog);

// A read-only box for a figure, right-aligned and out of the focus chain.
QLineEdit *figureBox(QWidget *parent, const QString &objectName);

class MoneyPanel : public QGroupBox
{
    Q_OBJECT
public:
    // `withDeposit`: the panel offers "Caution" too (the contract window at departure).
    MoneyPanel(data::Base *base, Side side, bool withDeposit, QWidget *parent = nullptr);

    // The stored contract shown; empty disables the buttons (a contract not saved yet).
    void setContract(const QString &number);
    void reload();
    const ContractMoney &money() const { return m_money; }
    // The late amount the return dialog proposes, counted in the balance shown until saved.
    void setPendingLate(std::optional<qint64> late);
    void setToday(const QDate &today) { m_today = today; }

signals:
    void changed();

private:
    void enterPayment();
    void enterDeposit();
    void show_();

    data::Base *m_base;
    Side m_side;
    QString m_number;
    ContractMoney m_money;
    std::optional<qint64> m_pendingLate;
    QDate m_today;
    QLineEdit *m_paid, *m_due, *m_deposit, *m_depositBack;
    QPushButton *m_payButton, *m_depositButton = nullptr;
};

} // namespace rental
