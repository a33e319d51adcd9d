#pragma once
// Entry controls shared by the windows: masked edits that understand the program's mask
// notation, upper-case text, number boxes, a date edit that can be empty, a picture box and a
// look-up combo over another data set.

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

class QToolButton;

namespace data {
class DataSet;
}

namespace widgets {

// Converts a mask such as "!99/99/0000;1;_" or "999-99-99-99" into a QLineEdit input mask.
// In our notation 0 is a required digit and 9 an optional one; Qt has them the other way round.
QString toQtInputMask(const QString &mask);
// True when the text kept with the mask's literals should be stored (the ";1" part).
bool maskKeepsLiterals(const QString &mask);

// A click into a masked box puts the cursor at the first empty position when the click falls
// after it, so that what is typed next fills the box from there instead of landing past blanks.
void placeCursorOnClick(QLineEdit *edit);

// Line edit whose text is always in capitals, whether typed, pasted or set through the
// accessibility interface (dictation, on-screen keyboards).
class UpperLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget *parent = nullptr);
};

// Number entry: refuses letters as they are typed, but keeps any intermediate text ("-", "1 2")
// until the user is done; the bound field reads it then.
class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberEdit(QWidget *parent = nullptr);
};

// Date entry with a dd/mm/yyyy mask, a clear button and optionally a "today" button; an empty
// entry is a null date. The bound field checks the date when the user is done with it.
class NullableDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NullableDateEdit(QWidget *parent = nullptr);
    QDate date() const; // null when empty, incomplete or impossible
    void setDate(const QDate &date);
    bool isEmptyDate() const;
    void clearDate();
    void setTodayButton(bool shown);

signals:
    // The clear or today button changed the date.
    void buttonUsed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();
    QToolButton *m_clear;
    QToolButton *m_today = nullptr;
};

// Shows a picture held as file bytes, scaled in proportion to the box.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    void setBytes(const QByteArray &bytes);
    QByteArray bytes() const { return m_bytes; }
    // A picture the user chose: shown, and announced so that the bound field takes it.
    void pick(const QByteArray &bytes);

signals:
    void picked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rescale();
    QByteArray m_bytes;
    QPixmap m_pixmap;
};

// Asks for a picture file (through the dialog seam, starting in the home folder, so the
// program's working folder never moves) and reads it. Empty when the user cancels, or after
// telling the user when the file is not a readable image.
QByteArray choosePicture(QWidget *parent, const QString &caption, const QString &filter);

// Picks a row of another data set by its code; each entry shows the code and a label.
// The key is what was set or picked, never what a change of the choices leaves highlighted: rows
// added to or removed from the other data set keep the key (a key no longer in the list is still
// shown, as it is), and no change signal reaches the record.
class LookupCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);
    void setSource(data::DataSet *set, const QString &keyField, const QString &labelField);
    QVariant key() const { return m_key; } // null when nothing is chosen
    void setKey(const QVariant &key);
    // A model put over the data set's (sorted, say) is watched the same way.
    void setModel(QAbstractItemModel *model) override;

private:
    int rowOf(const QVariant &key) const;
    void choicesChanging();
    void choicesChanged();

    QVariant m_key;
    bool m_settingKey = false;
    int m_changing = 0;
    bool m_signalsWereBlocked = false;
};

} // namespace widgets
