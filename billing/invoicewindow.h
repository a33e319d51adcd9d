#pragma once
// The invoice window (TForm38): the list of invoices, the entry of a new one line by line,
// deletion, printing with or without tax; and the detail window of one invoice (TFdeta_fact).

#include "invoice.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace data {
class Base;
class DataSet;
} // namespace data

namespace widgets {
class DataGrid;
class LineGrid;
class NullableDateEdit;
} // namespace widgets

namespace billing {

class InvoiceWindow : public QDialog
{
    Q_OBJECT
public:
    explicit InvoiceWindow(data::Base *base, QWidget *parent = nullptr);
    ~InvoiceWindow() override;

    void newInvoice();        // "Nouveau"
    bool saveInvoice();       // "Enregistrer"
    void backToList();        // "Annulle"
    void deleteInvoice();     // "Supprimer"
    void print(bool withTax); // "Facture avec TVA" / "Facture sans TVA"
    void showDetail();        // double click on the list

    widgets::DataGrid *list() const { return m_list; }
    widgets::LineGrid *lines() const { return m_lines; }
    data::DataSet *lineSet() const { return m_lineSet; }
    QComboBox *debtorBox() const { return m_debtor; }
    // Chooses the debtor by code, as picking its entry does.
    bool chooseDebtor(const QString &code);
    // The invoice of the list's current row, or an empty key.
    InvoiceKey currentInvoice() const;

    void done(int result) override;

private:
    void reloadList();
    void reloadDebtors();
    void setEntering(bool entering);

    data::Base *m_base;
    data::DataSet *m_listSet;
    data::DataSet *m_lineSet;
    QTabWidget *m_tabs;
    widgets::DataGrid *m_list;
    widgets::LineGrid *m_lines;
    QLineEdit *m_number;
    widgets::NullableDateEdit *m_date;
    QComboBox *m_debtor;
    QPushButton *m_save;
};

class InvoiceDetailWindow : public QDialog
{
    Q_OBJECT
public:
    InvoiceDetailWindow(data::Base *base, const InvoiceKey &key, QWidget *parent = nullptr);
    widgets::DataGrid *grid() const { return m_grid; }
    QString debtorName() const;

private:
    data::DataSet *m_rows;
    widgets::DataGrid *m_grid;
    QLineEdit *m_name;
};

} // namespace billing
