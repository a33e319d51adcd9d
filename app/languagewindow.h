#pragma once
#include <QDialog>

class QComboBox;

namespace app {

// FChoix_langue: writes the language code into LAN.DLL and ends the program; the new language
// applies at the next start.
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
