#pragma once
// The vehicle file (TForm6): every vehicle in a list, and an entry panel for a new or changed
// vehicle with its counters, maintenance intervals, document periods, availability and photo.
//
// An entry starts with the registration alone: Enter confirms it (checked against the other
// vehicles) and only then unlocks the details. A save before that is refused. The two
// "Prochaine kilométrage" boxes show the row itself, so what a next-mileage window puts into
// the open entry is what the save stores, and "Annuler" drops it with the rest of the entry.

#include "nextmileagewindow.h"

#include "widgets/entrywindow.h"

class QLabel;
class QLineEdit;

namespace fleet {

class PhotoView;

class VehicleWindow : public widgets::EntryWindow
{
    Q_OBJECT
public:
    enum class Step { Browse, Registration, Details };

    explicit VehicleWindow(data::Base *base, QWidget *parent = nullptr);

    Step step() const { return m_step; }
    // "aj" or "mo" as last set by "Nouveau" or "Modifier".
    QString entryMode() const { return m_entryMode; }
    QLineEdit *registrationBox() const { return m_mate; }
    QLabel *modeLabel() const { return m_modeLabel; }
    PhotoView *photo() const { return m_photo; }

public slots:
    void newVehicle();
    void changeVehicle();
    void confirmRegistration();
    void saveVehicle();
    void abandonEntry();
    bool saveOpenEntry() override;
    void dropOpenEntry() override;
    void deleteVehicle();
    void loadPhoto();
    void openNextMileage(fleet::NextMileageWindow::Counter counter);

protected:
    bool entryOpen() const override;
    bool storeVehicle(bool ask);
    void leaving() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildList();
    void buildPanel();
    void updateControls();
    void setStep(Step step);
    void showRegistrationOfCurrent();
    void tellRegistration(const QString &text);
    bool periodOk(const char *from, const char *to);
    // Puts `extra` beside `editor`, in the editor's place in its layout.
    void addBeside(QWidget *editor, QWidget *extra);

    data::Base *m_base;
    QLineEdit *m_mate;
    QLabel *m_modeLabel;
    PhotoView *m_photo = nullptr;
    QPushButton *m_photoButton = nullptr;
    Step m_step = Step::Browse;
    QString m_entryMode;
    QString m_oldMate;
    bool m_left = false;
};

} // namespace fleet
