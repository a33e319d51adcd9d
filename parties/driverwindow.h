#pragma once
// The agency's drivers (TForm18). The driver number is typed, not generated: three digits,
// unique in the file, checked before any row is created.

#include "widgets/entrywindow.h"

class QLineEdit;

namespace parties {

class DriverWindow : public widgets::EntryWindow
{
    Q_OBJECT
public:
    explicit DriverWindow(data::Base *base, QWidget *parent = nullptr);
    QLineEdit *numberBox() const { return m_number; }

protected:
    bool entryOpen() const override;
    bool beforePost(QString *error) override;
    void afterAbandon() override;
    void startNew() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkNumber();
    void changeDriver();
    QString typedNumber() const;

    QLineEdit *m_number;
    bool m_typingNumber = false;
};

} // namespace parties
