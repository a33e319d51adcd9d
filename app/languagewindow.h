#pragma once
#include <QDialog>

class QComboBox;

namespace app {

// FChoix_langue: the languages by their own names; writes the chosen code (FR or AR) into
// LAN.DLL and starts the program again in it.
class LanguageWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LanguageWindow(const QString &programFolder, QWidget *parent = nullptr);
    QComboBox *combo() const { return m_combo; }

public slots:
    void validate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_folder;
    QComboBox *m_combo;
};

} // namespace app
