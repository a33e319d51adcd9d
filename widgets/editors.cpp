#include "editors.h"

#include "data/dataset.h"
#include "data/formats.h"

#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

namespace widgets {

QString toQtInputMask(const QString &mask)
{
    const QString body = mask.section(QLatin1Char(';'), 0, 0);
    const QString blank = mask.section(QLatin1Char(';'), 2, 2);
    QString out;
    for (QChar c : body) {
        if (c == QLatin1Char('!'))
            continue; // leading-blank trimming has no counterpart
        if (c == QLatin1Char('0'))
            out += QLatin1Char('9');
        else if (c == QLatin1Char('9'))
            out += QLatin1Char('0');
        else if (QStringLiteral("AaNnXxHhBb>< #").contains(c))
            out += c;
        else
            out += QLatin1Char('\\') + c;
    }
    if (!blank.isEmpty())
        out += QLatin1Char(';') + blank.at(0);
    else
        out += QStringLiteral(";_");
    return out;
}

bool maskKeepsLiterals(const QString &mask)
{
    return mask.section(QLatin1Char(';'), 1, 1) != QLatin1String("0");
}

UpperLineEdit::UpperLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = cursorPosition();
            setText(upper);
            setCursorPosition(pos);
            emit textEdited(upper);
        }
    });
}

NullableDateEdit::NullableDateEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_clear(new QToolButton(this))
    , m_format(QStringLiteral("dd/MM/yyyy"))
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    // Digits and separators read left to right in both languages.
    setLayoutDirection(Qt::LeftToRight);
    m_clear->setObjectName(QStringLiteral("clearButton"));
    m_clear->setText(QStringLiteral("×"));
    m_clear->setCursor(Qt::ArrowCursor);
    m_clear->setAutoRaise(true);
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->setToolTip(tr("Effacer"));
    setTextMargins(0, 0, 22, 0);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        if (isReadOnly() || !isEnabled())
            return;
        clearDate();
        emit dateEdited(QDate());
    });
    connect(this, &QLineEdit::textEdited, this, [this] {
        // Only a complete, valid date or an empty box reaches the row.
        if (isEmptyDate())
            emit dateEdited(QDate());
        else if (date().isValid())
            emit dateEdited(date());
    });
}

QDate NullableDateEdit::date() const
{
    return QDate::fromString(text(), m_format);
}

void NullableDateEdit::setDate(const QDate &d)
{
    if (!d.isValid())
        clearDate();
    else
        setText(d.toString(m_format));
}

bool NullableDateEdit::isEmptyDate() const
{
    QString t = text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

void NullableDateEdit::clearDate()
{
    clear();
}

void NullableDateEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int h = height() - 4;
    const int x = layoutDirection() == Qt::RightToLeft ? 2 : width() - h - 2;
    m_clear->setGeometry(x, 2, h, h);
    if (layoutDirection() == Qt::RightToLeft)
        setTextMargins(h + 2, 0, 0, 0);
    else
        setTextMargins(0, 0, h + 2, 0);
}

PictureBox::PictureBox(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(80, 60);
}

void PictureBox::setBytes(const QByteArray &bytes)
{
    m_bytes = bytes;
    m_pixmap = QPixmap();
    if (!bytes.isEmpty())
        m_pixmap.loadFromData(bytes);
    rescale();
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    rescale();
}

void PictureBox::rescale()
{
    if (m_pixmap.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    setPixmap(
        m_pixmap.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace widgets
