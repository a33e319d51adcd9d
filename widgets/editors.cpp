/*
 * Provides the line editors used by the entry forms: a conversion of "body;keep;blank" masks into
 * Qt input masks, with a filter that starts typing at the first empty place, an upper-casing edit,
 * a number edit validated by core::parseNumber, a date edit that may stay empty with its clear and
 * today buttons, picture choosing and display, and a combo that holds a key and shows code and
 * label. LookupCombo keeps its key in m_key and shows it again after any change of its choices,
 * holding back its own signals while the model changes.
 */
#include "editors.h"

#include "core/dates.h"
#include "core/numbers.h"

#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "ui/prompts.h"

#include <QDir>
#include <QFile>
#include <QIdentityProxyModel>
#include <QImage>
#include <QResizeEvent>
#include <QToolButton>
#include <QValidator>

namespace widgets {

// The mask's digit characters are swapped because they mean the opposite in Qt: here '0' is a
// required digit and '9' an optional one. For example, "!99/99/0000;1;_" becomes "00\/00\/9999;_".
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
    // The blank character comes from the third section, and '_' is used when none is given.
    if (!blank.isEmpty())
        out += QLatin1Char(';') + blank.at(0);
    else
        out += QStringLiteral(";_");
    return out;
}

bool maskKeepsLiterals(const QString &mask)
{
    // Only "0" in the second section drops the literals; "1", any other text or no section keeps
    // them.
    return mask.section(QLatin1Char(';'), 1, 1) != QLatin1String("0");
}

namespace {

// On a click or on focus, moves the cursor back to the first blank when it sits past it, so typing
// never starts beyond an empty place. With "12/__/____" and a click at the end, the cursor goes to
// 3.
class MaskClickFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::FocusIn)
            return false;
        auto *edit = static_cast<QLineEdit *>(watched);
        // With no mask there is nothing to fill, and a selection the user made is left alone.
        if (edit->inputMask().isEmpty() || edit->hasSelectedText())
            return false;
        // After Qt has placed the cursor where the click fell.
        QMetaObject::invokeMethod(
            edit,
            [edit] {
                if (edit->hasSelectedText())
                    return;
                const QString shown = edit->displayText();
                const QString mask = edit->inputMask();
                // The blank is the character after the mask's last ';', or a space when the mask
                // has none.
                const QChar blank = mask.contains(QLatin1Char(';'))
                                        ? mask.at(mask.lastIndexOf(QLatin1Char(';')) + 1)
                                        : QLatin1Char(' ');
                const int first = shown.indexOf(blank);
                if (first >= 0 && edit->cursorPosition() > first)
                    edit->setCursorPosition(first);
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void placeCursorOnClick(QLineEdit *edit)
{
    static const char *const kName = "maskClickFilter";
    // The named child shows that the filter is already installed, so calling this twice adds no
    // second one; the edit owns the filter.
    if (edit->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new MaskClickFilter(edit);
    filter->setObjectName(QLatin1String(kName));
    edit->installEventFilter(filter);
}

UpperLineEdit::UpperLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // textChanged rather than textEdited: text set by assistive technology counts as typed.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        // setText here emits textChanged again, but the text is then already in capitals, so the
        // handler stops after one round.
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = cursorPosition();
            setText(upper);
            // The cursor is put back where it was, clamped, because toUpper may change the length
            // (for example "ß" becomes "SS").
            setCursorPosition(qMin(pos, int(upper.size())));
        }
    });
}

namespace {

class NumberValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // Text no further typing can mend is kept out; an unfinished number ("-", "1 2") is
        // let in and judged when the user is done.
        return State(int(core::parseNumber(input, data::DataSet::displayLocale()).state));
    }
};

QToolButton *boxButton(QWidget *parent, const QString &name, const QString &text,
                       const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setCursor(Qt::ArrowCursor);
    b->setAutoRaise(true);
    // NoFocus keeps a click on the button from taking the focus away from the edit, and the arrow
    // cursor replaces the edit's text cursor over it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(tip);
    return b;
}

} // namespace

NumberEdit::NumberEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new NumberValidator(this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLayoutDirection(Qt::LeftToRight);
}

NullableDateEdit::NullableDateEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_clear(boxButton(this, QStringLiteral("clearButton"), QStringLiteral("×"), tr("Effacer")))
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    placeCursorOnClick(this);
    // Digits and separators read left to right in both languages.
    setLayoutDirection(Qt::LeftToRight);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        // Without focus a button stays clickable, so read-only and disabled edits are checked
        // here.
        if (isReadOnly() || !isEnabled())
            return;
        clearDate();
        // buttonUsed is sent only for the buttons, not for typing.
        emit buttonUsed();
    });
    placeButtons();
}

void NullableDateEdit::setTodayButton(bool shown)
{
    // The today button is created the first time it is asked for and deleted when it is hidden, so
    // m_today is null exactly when it is absent.
    if (shown && !m_today) {
        m_today =
            boxButton(this, QStringLiteral("todayButton"), QStringLiteral("•"), tr("Aujourd'hui"));
        connect(m_today, &QToolButton::clicked, this, [this] {
            if (isReadOnly() || !isEnabled())
                return;
            setDate(QDate::currentDate());
            emit buttonUsed();
        });
        m_today->show();
    } else if (!shown && m_today) {
        delete m_today;
        m_today = nullptr;
    }
    placeButtons();
}

QDate NullableDateEdit::date() const
{
    return core::parseShortDate(text()).date;
}

void NullableDateEdit::setDate(const QDate &d)
{
    // An invalid date, such as a default QDate, empties the box instead of showing text.
    if (!d.isValid())
        clearDate();
    else
        setText(core::formatShortDate(d));
}

bool NullableDateEdit::isEmptyDate() const
{
    return core::parseShortDate(text()).empty;
}

void NullableDateEdit::clearDate()
{
    clear();
}

void NullableDateEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButtons();
}

void NullableDateEdit::placeButtons()
{
    // The buttons are square, height minus 4 but at least 16 pixels, placed from the right edge,
    // with today to the left of clear. For a 120×24 box, h = 20, clear sits at x 98 and today at
    // 78, and the right text margin is 42.
    const int h = qMax(16, height() - 4);
    int x = width() - h - 2;
    m_clear->setGeometry(x, 2, h, h);
    if (m_today) {
        x -= h;
        m_today->setGeometry(x, 2, h, h);
    }
    setTextMargins(0, 0, width() - x, 0);
}

QByteArray choosePicture(QWidget *parent, const QString &caption, const QString &filter)
{
    // Returns an empty array both when the user cancels and when the file is unreadable, but only
    // the second case tells the user.
    const QString file = ui::Prompts::current().openFile(parent, caption, QDir::homePath(), filter);
    if (file.isEmpty())
        return QByteArray();
    QFile f(file);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
        // Translated in PictureBox's context, since this free function has none of its own.
        const QString text = PictureBox::tr("Le fichier choisi n'est pas une image lisible : %1");
        ui::Prompts::error(parent, text.arg(file));
        return QByteArray();
    }
    return bytes;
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
    // The raw bytes are kept for saving; the pixmap is only for display. Empty or undecodable
    // bytes leave a null pixmap and an empty box.
    m_bytes = bytes;
    m_pixmap = QPixmap();
    if (!bytes.isEmpty())
        m_pixmap.loadFromData(bytes);
    rescale();
}

void PictureBox::pick(const QByteArray &bytes)
{
    // Only pick() signals picked, so loading a record through setBytes does not count as a user
    // change.
    setBytes(bytes);
    emit picked();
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
    // The scale is always taken from the full pixmap, so shrinking and then enlarging the box
    // loses no detail.
    setPixmap(
        m_pixmap.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

namespace {

// Column 0 shows "code  label"; its value stays the code.
class CodeAndLabel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the displayed text of column 0 is joined; its ValueRole and EditRole stay the bare
        // code, which is what rowOf and the key read.
        if (role == Qt::DisplayRole && index.column() == 0) {
            const QString code = QIdentityProxyModel::data(index, role).toString();
            const QString label =
                QIdentityProxyModel::data(index.siblingAtColumn(1), role).toString();
            return label.isEmpty() ? code : code + QStringLiteral("  ") + label;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    // Connected before any binding watches the box: the key is up to date when it reads it.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) {
        // Changes made by setKey or during a change of choices must not overwrite the stored key.
        if (m_settingKey || m_changing)
            return;
        // Row -1 gives a null key; the placeholder is cleared because the user's choice replaces
        // any key shown from outside the list.
        m_key = row >= 0 ? model()->index(row, 0).data(data::DataSetModel::ValueRole) : QVariant();
        setPlaceholderText(QString());
    });
}

void LookupCombo::setSource(data::DataSet *set, const QString &keyField, const QString &labelField)
{
    // Column 0 is the key and column 1 the label, which is the layout CodeAndLabel expects.
    auto *model =
        new data::DataSetModel(set, {{keyField, QString()}, {labelField, QString()}}, this);
    auto *proxy = new CodeAndLabel(this);
    proxy->setSourceModel(model);
    setModel(proxy);
    setModelColumn(0);
    setCurrentIndex(-1);
}

void LookupCombo::setModel(QAbstractItemModel *model)
{
    // The old model's signals must no longer reach the counters, or a change on it would block
    // this box's signals.
    if (QAbstractItemModel *old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QComboBox::setModel(model);
    // QComboBox handles each change of the choices before these (it connected first), moving
    // its highlight; the signals it sends meanwhile are held back, and the key shown again.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &LookupCombo::choicesChanging);
    connect(model, &QAbstractItemModel::modelReset, this, &LookupCombo::choicesChanged);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &LookupCombo::choicesChanging);
    connect(model, &QAbstractItemModel::rowsInserted, this, &LookupCombo::choicesChanged);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &LookupCombo::choicesChanging);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &LookupCombo::choicesChanged);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &LookupCombo::choicesChanging);
    connect(model, &QAbstractItemModel::layoutChanged, this, &LookupCombo::choicesChanged);
    // A count left over from the old model would keep the new one's changes from ever ending.
    m_changing = 0;
    setKey(m_key);
}

int LookupCombo::rowOf(const QVariant &key) const
{
    if (key.isNull())
        return -1;
    // Linear search on the raw value of column 0; a null key matches no row.
    for (int r = 0, n = model()->rowCount(); r < n; ++r)
        if (model()->index(r, 0).data(data::DataSetModel::ValueRole) == key)
            return r;
    return -1;
}

void LookupCombo::setKey(const QVariant &key)
{
    m_key = key;
    const int row = rowOf(key);
    // A key outside the choices (a kind since deleted) is shown as it is.
    setPlaceholderText(row < 0 && !key.isNull() ? key.toString() : QString());
    // m_settingKey stops the currentIndexChanged handler from replacing the key with that of the
    // row just chosen.
    m_settingKey = true;
    setCurrentIndex(row);
    m_settingKey = false;
}

void LookupCombo::choicesChanging()
{
    // Changes may nest; only the outermost one blocks signals, and it remembers whether they were
    // already blocked.
    if (m_changing++ == 0)
        m_signalsWereBlocked = blockSignals(true);
}

void LookupCombo::choicesChanged()
{
    // A "changed" without a matching "changing" is ignored, and only the outermost one goes on.
    if (m_changing == 0 || --m_changing > 0)
        return;
    const int row = rowOf(m_key);
    setPlaceholderText(row < 0 && !m_key.isNull() ? m_key.toString() : QString());
    // Signals are still blocked here, so putting the key's row back reports no change and leaves
    // m_key as it was.
    setCurrentIndex(row);
    blockSignals(m_signalsWereBlocked);
}

} // namespace widgets
