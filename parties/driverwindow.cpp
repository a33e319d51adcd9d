/*
 * Runs the driver file as an EntryWindow whose key is typed rather than generated. A number box
 * above the panel takes up to three digits and is opened by startNew. Enter there pads and checks
 * the number, and only then is a row appended; beforePost later writes the number into cod_che.
 * m_typingNumber covers the stretch before the row exists, so the base class already sees an open
 * entry, and afterAbandon and Escape reset the box.
 */
#include "driverwindow.h"

#include "core/numbers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace parties {

using widgets::Editor;
using widgets::EntryWindow;
using widgets::Field;

DriverWindow::DriverWindow(data::Base *base, QWidget *parent)
    : EntryWindow(base->Chauffeur1, parent)
    , m_number(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TForm18"));
    setWindowTitle(tr("Chauffeurs"));
    setTitle(QStringLiteral("TitleLabel"), tr("Chauffeurs"));

    setListColumns({
        {QStringLiteral("cod_che"), tr("N°")},
        {QStringLiteral("nom_che"), tr("Nom chauffeur")},
        {QStringLiteral("pre_che"), tr("Prenom chauffeur")},
    });
    grid()->setFilterRowVisible(false);

    auto *numberRow = new QWidget(this);
    auto *h = new QHBoxLayout(numberRow);
    h->setContentsMargins(0, 0, 0, 6);
    auto *label = new QLabel(tr("N° Chauffeur"), numberRow);
    label->setBuddy(m_number);
    m_number->setObjectName(QStringLiteral("ed_cod_che"));
    // Western or Arabic-Indic digits, at most three.
    m_number->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\\x{0660}-\\x{0669}\\x{06F0}-\\x{06F9}]{0,3}")),
        m_number));
    m_number->setMaximumWidth(90);
    // The filter routes Enter and Escape in the box to checkNumber and abandon.
    m_number->installEventFilter(this);
    h->addWidget(label);
    h->addWidget(m_number);
    h->addStretch(1);
    addAbovePanel(numberRow);

    // The two dates are kept as their text in the file.
    setFields({
        Field("nom_che").caption(tr("Nom chauffeur")),
        Field("pre_che").caption(tr("Prénom chauffeur")),
        Field("dat_che").caption(tr("Date de naissance")).editor(Editor::Date).todayButton(),
        Field("lei_che").caption(tr("Lieu de naissance")),
        Field("adr").caption(tr("Adresse")),
        Field("num_per_che").caption(tr("N° permis conduire")),
        Field("dat_per_che").caption(tr("Date de sortie")).editor(Editor::Date).todayButton(),
        Field("dai_per_che").caption(tr("Delivré par")),
        Field("tel_che").caption(tr("Tél")),
    });

    setQuestions(QString(), tr("Voulez vous enregsitre des donnneés "),
                 tr("Voulez vous supprimer chouffeur"));
    connect(addButton(QStringLiteral("cxButton1"), tr("Nouveau"), Place::Right, true),
            &QPushButton::clicked, this, &DriverWindow::newRecord);
    connect(addButton(QStringLiteral("cxButton2"), tr("Modifier"), Place::Right, true),
            &QPushButton::clicked, this, &DriverWindow::changeDriver);
    connect(addButton(QStringLiteral("cxButton3"), tr("Supprimer"), Place::Right, true),
            &QPushButton::clicked, this, &DriverWindow::deleteRecord);
    connect(addButton(QStringLiteral("cxButton4"), tr("Quitter"), Place::Right, true),
            &QPushButton::clicked, this, &DriverWindow::quit);
    m_saveButton =
        addButton(QStringLiteral("cxButton5"), tr("Enregistrer"), Place::UnderPanel, false);
    connect(m_saveButton, &QPushButton::clicked, this, &DriverWindow::save);
    m_cancelButton =
        addButton(QStringLiteral("cxButton6"), tr("Annuler"), Place::UnderPanel, false);
    connect(m_cancelButton, &QPushButton::clicked, this, &DriverWindow::abandon);
    applyState();
    // On opening the number box already takes a number: Enter there starts a new driver.
    m_number->setEnabled(true);
}

bool DriverWindow::entryOpen() const
{
    // While a number is being typed no row is open yet, so the flag alone keeps the window in
    // entry mode.
    return m_typingNumber || EntryWindow::entryOpen();
}

QString DriverWindow::typedNumber() const
{
    const QString digits = core::toWesternDigits(m_number->text()).trimmed();
    if (digits.isEmpty())
        return QString();
    // Pads to three digits after the digit conversion: "7" gives "007", Arabic-Indic one and two
    // give "012", and an empty box gives an empty string.
    return QStringLiteral("%1").arg(digits.toInt(), 3, 10, QLatin1Char('0'));
}

void DriverWindow::startNew()
{
    // Set before applyState, which then sees entryOpen() as true.
    m_typingNumber = true;
    applyState();
    m_number->clear();
    m_number->setEnabled(true);
    m_number->setFocus();
}

void DriverWindow::checkNumber()
{
    const QString number = typedNumber();
    if (number.isEmpty())
        return;
    m_number->setText(number);
    // A number already in the file is rejected before any row is appended, and the box is emptied
    // for another try.
    if (dataSet()->find(QStringLiteral("cod_che"), number) >= 0) {
        ui::Prompts::current().message(this, QString(), tr("Ce chiffre existe déjà"),
                                       ui::Prompts::Icon::Warning);
        m_number->clear();
        m_number->setFocus();
        return;
    }
    // Only now is the row appended; the box is locked so the number cannot change while the fields
    // are filled.
    m_typingNumber = false;
    dataSet()->append();
    m_number->setEnabled(false);
    focusFirstField();
}

void DriverWindow::changeDriver()
{
    if (entryOpen() || dataSet()->isEmpty())
        return;
    // Showing the current number lets beforePost write back the same value when the change is
    // saved.
    m_number->setText(dataSet()->value(QStringLiteral("cod_che")).toString());
    change();
}

bool DriverWindow::beforePost(QString *error)
{
    const QString number = typedNumber();
    // An empty box leaves cod_che as it is; otherwise a failure from setValue stops the post, with
    // its message in error.
    return number.isEmpty() || dataSet()->setValue(QStringLiteral("cod_che"), number, error);
}

void DriverWindow::afterAbandon()
{
    m_typingNumber = false;
    m_number->clear();
    m_number->setEnabled(false);
}

bool DriverWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_number && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // While a row is being edited Enter does nothing in the box, yet it is still consumed
            // so it reaches no other handler.
            if (!dataSet()->isEditing())
                checkNumber();
            return true;
        }
        if (key == Qt::Key_Escape) {
            abandon();
            return true;
        }
    }
    return EntryWindow::eventFilter(watched, event);
}

} // namespace parties
