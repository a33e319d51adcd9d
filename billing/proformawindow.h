/*
 * Declares the pro-forma window and the price list window. Both keep a data::Base pointer they do
 * not own and expose their line grid for callers.
 */
#pragma once
// The pro-forma window (TForm20) and the price list (TForm19).

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace data {
class Base;
class DataSet;
} // namespace data

namespace widgets {
class LineGrid;
}

namespace billing {

class ProformaWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ProformaWindow(data::Base *base, QWidget *parent = nullptr);

    void clear();             // "annuler"
    void print(bool withTax); // "Facture avec TVA" / "Facture sans TVA"
    widgets::LineGrid *lines() const { return m_lines; }
    QLineEdit *company() const { return m_company; }
    QLineEdit *address() const { return m_address; }

    void done(int result) override;

private:
    // Commits both bound fields, then posts the addressee data set. It shows any posting error and
    // returns false on any failure.
    bool postAddressee();
    data::Base *m_base;
    QLineEdit *m_company;
    QLineEdit *m_address;
    widgets::LineGrid *m_lines;
};

class PriceListWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PriceListWindow(data::Base *base, QWidget *parent = nullptr);

    void print(); // "Impression de Tarif"
    void quit();  // "Quitter"
    widgets::LineGrid *lines() const { return m_lines; }
    data::DataSet *vehicles() const { return m_vehicles; }
    QString countText() const;

private:
    void updateCount();
    data::Base *m_base;
    // Owned by the window: a filtered, column-limited view of the vehicle table, separate from the
    // shared one.
    data::DataSet *m_vehicles;
    widgets::LineGrid *m_lines;
    QLabel *m_count;
};

} // namespace billing
