#pragma once
// The contract windows (TForm5 private, TForm10 company): the work row completed with places,
// times, daily amount, driver and observation; saved as a contract (the vehicle marked out),
// then printed with or without the driver's block.

#include "handoff.h"
#include "widgets/leaveguard.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QAction;

namespace data {
class Base;
class DataSet;
} // namespace data

namespace widgets {
class Form;
class LookupCombo;
class PictureBox;
} // namespace widgets

namespace rental {

class MoneyPanel;

class ContractWindow : public QWidget, public widgets::EntryGuard
{
    Q_OBJECT
public:
    // `changing`: the work row holds a stored contract being changed (its dates editable).
    ContractWindow(data::Base *base, Side side, const QString &number, bool changing,
                   QWidget *parent = nullptr);

    Side side() const { return m_side; }
    QString number() const { return m_number; }
    bool isChanging() const { return m_changing; }
    bool isSaved() const { return m_saved; }

    // Until it is saved, the contract holds what the user typed over the work row.
    bool hasOpenEntry() const override;
    bool saveOpenEntry() override { return store(false); }
    void dropOpenEntry() override;
    QString openEntryName() const override;
    void setToday(const QDate &today) { m_today = today; }

    QWidget *editor(const QString &column) const; // "ed_<column>"

    bool save();
    bool print(bool withDriver);
    void toggleDriverBox();
    void toggleObservation();
    void newDriver();
    void quit();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void follow(int field);
    void showDriver();
    void leave();
    bool store(bool ask);
    void fitInArea();

    data::Base *m_base;
    Side m_side;
    QString m_number;
    bool m_changing;
    bool m_saved = false;
    bool m_following = false;
    bool m_left = false;
    bool m_shown = false;
    QDate m_today;
    data::DataSet *m_work;
    widgets::Form *m_form;
    QLineEdit *m_numberBox;
    QGroupBox *m_departure, *m_arrival, *m_amounts, *m_driverBox, *m_observationBox;
    QPlainTextEdit *m_observation;
    widgets::LookupCombo *m_driverCode;
    QList<QLineEdit *> m_driverDetails;
    widgets::PictureBox *m_photo;
    QPushButton *m_saveButton, *m_quitButton, *m_driverButton, *m_observationButton,
        *m_newDriverButton;
    QToolButton *m_printButton;
    QAction *m_printWithout, *m_printWith;
    MoneyPanel *m_moneyPanel = nullptr; // paid, balance due, deposit: once the contract is stored
};

// The bold heading of the rental windows, `scale` times the normal size.
QLabel *headingLabel(const QString &text, QWidget *parent, double scale = 1.3);

// Puts a contract window, centred, into the main window's window area (or shows it on its own
// when there is none).
void showContractWindow(ContractWindow *window);
// The contract window of a side edits that side's one work row: while it is open, asking for a
// contract of that side brings it back instead (true), and nothing else is opened.
bool raiseOpenContract(Side side);

} // namespace rental
