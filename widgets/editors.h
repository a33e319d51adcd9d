#pragma once
// Entry controls shared by the windows: masked edits that understand the program's mask
// notation, a date edit that can be empty, and a picture box.

#include <QDate>
#include <QLabel>
#include <QLineEdit>

class QToolButton;

namespace widgets {

// Converts a mask such as "!99/99/0000;1;_" or "999-99-99-99" into a QLineEdit input mask.
// In our notation 0 is a required digit and 9 an optional one; Qt has them the other way round.
QString toQtInputMask(const QString &mask);
// True when the text kept with the mask's literals should be stored (the ";1" part).
bool maskKeepsLiterals(const QString &mask);

// Line edit that turns every typed letter into a capital.
class UpperLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget *parent = nullptr);
};

// Date entry with a dd/mm/yyyy mask and a clear button; an empty entry is a null date.
class NullableDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NullableDateEdit(QWidget *parent = nullptr);
    QDate date() const; // null when empty or incomplete
    void setDate(const QDate &date);
    bool isEmptyDate() const;
    void clearDate();

signals:
    void dateEdited(const QDate &date);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_clear;
    QString m_format;
};

// Shows a picture held as file bytes, scaled in proportion to the box.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    void setBytes(const QByteArray &bytes);
    QByteArray bytes() const { return m_bytes; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rescale();
    QByteArray m_bytes;
    QPixmap m_pixmap;
};

} // namespace widgets
