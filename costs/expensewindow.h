#pragma once
// The agency's general expenses (TForm9) and the list of expense kinds (TForm22).

#include "rules.h"
#include "widgets/entrywindow.h"

#include <QDialog>

namespace widgets {
class NullableDateEdit;
}

namespace costs {

class ExpenseWindow : public widgets::EntryWindow
{
    Q_OBJECT
public:
    explicit ExpenseWindow(data::Base *base, QWidget *parent = nullptr);

    // The period of "Du" and "Au"; invalid while either is empty.
    Period period() const;

public slots:
    void applyFilter();
    void clearFilter();
    void print();
    void openKinds();

protected:
    void leaving() override;

private:
    data::Base *m_base;
    widgets::NullableDateEdit *m_from;
    widgets::NullableDateEdit *m_to;
};

class ExpenseKindsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ExpenseKindsWindow(data::Base *base, QWidget *parent = nullptr);
};

} // namespace costs
