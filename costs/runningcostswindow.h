#pragma once
// A vehicle's running costs (TForm2): entry, search over a period, the list grouped by a
// column, the prints for all vehicles or one, and the way to the comparison with revenue.

#include "rules.h"
#include "widgets/entrywindow.h"

class QComboBox;
class QToolButton;
class QTreeWidget;
class QPlainTextEdit;
class QGroupBox;

namespace widgets {
class NullableDateEdit;
class LookupCombo;
} // namespace widgets

namespace costs {

// One group of the list grouped by a column: its value as shown, its rows and their sum.
struct CostGroup
{
    QString key;
    int rows = 0;
    double total = 0;
};
// Groups the visible rows of `set` by `field` (shown text), in order of first appearance
// after sorting by that text; amounts from `amountField`.
QList<CostGroup> groupRows(const data::DataSet &set, const QString &field,
                           const QString &amountField);

class RunningCostsWindow : public widgets::EntryWindow
{
    Q_OBJECT
public:
    explicit RunningCostsWindow(data::Base *base, QWidget *parent = nullptr);

    Period period() const;
    // The column the list is grouped by, empty for none.
    void setGrouping(const QString &field);
    QTreeWidget *groupedView() const { return m_grouped; }

public slots:
    void newCost();
    void changeCost();
    void saveCost();
    void cancelCost();
    void deleteCost();
    void viewCost();
    bool search();
    void printAll();
    void printVehicle();
    void compare();

protected:
    void leaving() override;

private:
    void browsing(bool on);
    void fillGroups();
    void printReport(const QString &templateName, const QString &registration);

    data::Base *m_base;
    QWidget *m_searchBar;
    QGroupBox *m_observationBox;
    QPlainTextEdit *m_observation;
    widgets::NullableDateEdit *m_from;
    widgets::NullableDateEdit *m_to;
    QToolButton *m_printButton;
    widgets::LookupCombo *m_vehicleChoice;
    QComboBox *m_groupChoice;
    QTreeWidget *m_grouped;
    QString m_groupField;
    QPushButton *m_new, *m_save, *m_change, *m_delete, *m_view, *m_cancel, *m_quit;
};

} // namespace costs
