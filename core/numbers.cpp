/*
 * Reads numbers as users type them and writes them with display pictures. parseNumber first
 * normalizes the text (Western digits, no direction marks, trimmed), then walks it one character
 * at a time, sorting each into a digit, a decimal sign, a group sign or a refusal; grouping,
 * decimals and magnitude are checked afterwards. formatNumber turns a picture into digit counts
 * and a grouping flag, rounds, then assembles the text with the locale's signs. formatValue
 * chooses between a date picture, a number picture and displayText, and uses toDateTime and
 * toNumber to bring a QVariant into the chosen form.
 */
#include "numbers.h"

#include "dates.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace core {

namespace {

bool isDirectionMark(char16_t c)
{
    // The three direction marks; normalized strips them, so a minus sign that carries one still
    // reads as a minus.
    return c == 0x200E || c == 0x200F || c == 0x061C;
}

bool isSpaceGroup(char16_t c)
{
    // Any of these blanks groups thousands, whatever group sign the locale itself uses.
    return c == u' ' || c == 0x00A0 || c == 0x202F || c == 0x2009;
}

bool isMinus(char16_t c)
{
    return c == u'-' || c == 0x2212;
}

// Digits Western, direction marks gone, blanks at both ends gone.
QString normalized(const QString &text)
{
    // Marks are removed before trimming, so blanks hidden behind a leading or trailing direction
    // mark are trimmed too.
    QString out = toWesternDigits(text);
    out.removeIf([](QChar c) { return isDirectionMark(c.unicode()); });
    return out.trimmed();
}

} // namespace

QString toWesternDigits(const QString &text)
{
    QString out = text;
    // Each ten-code-point range maps in order onto '0'..'9': U+0663 becomes '3'. The length never
    // changes.
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
    }
    return out;
}

ParsedNumber parseNumber(const QString &text, const QLocale &locale, const NumberRules &rules)
{
    ParsedNumber r;
    const QString t = normalized(text);
    // Blank text is not an error: it is Intermediate with empty set, so the caller decides between
    // null and text still being typed.
    if (t.isEmpty()) {
        r.state = InputState::Intermediate;
        r.empty = true;
        return r;
    }

    const QString groupSign = locale.groupSeparator();
    const QString decimalSign = locale.decimalPoint();
    // A separator longer than one character cannot be matched character by character; such a
    // locale then groups only with blanks and U+066C, and a missing decimal sign falls back to
    // '.'.
    const char16_t group = groupSign.size() == 1 ? groupSign.at(0).unicode() : 0;
    const char16_t decimal = decimalSign.size() == 1 ? decimalSign.at(0).unicode() : u'.';
    // Spaces never mean a decimal, so they group in every locale.
    const auto isGroup = [&](char16_t c) { return isSpaceGroup(c) || c == 0x066C || c == group; };
    // Group signs are tested first, so the locale's group sign is never taken as a decimal. With
    // ',' grouping, "1,500" is 1500 and only '.' is a decimal.
    const auto isDecimal = [&](char16_t c) {
        if (isGroup(c))
            return false;
        return c == decimal || c == 0x066B || c == u',' || c == u'.';
    };

    int i = 0;
    bool negative = false;
    // A sign is only read at position 0; a later '-' reaches the final else branch and makes the
    // text Invalid.
    if (isMinus(t.at(0).unicode()) || t.at(0) == u'+') {
        negative = t.at(0) != u'+';
        ++i;
    }
    // r still holds the default state, Invalid.
    if (negative && !rules.allowNegative)
        return r;

    QString whole; // digits only
    QString fraction;
    QList<int> groupSizes; // digits in each group of the whole part
    int current = 0;
    bool inFraction = false;
    bool brokenGrouping = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            if (inFraction) {
                fraction += QChar(c);
            } else {
                whole += QChar(c);
                ++current;
            }
        } else if (isDecimal(c)) {
            // A second decimal sign, or any decimal sign where whole numbers are required, can
            // never be mended: Invalid.
            if (inFraction || rules.maxDecimals == 0)
                return r;
            inFraction = true;
        } else if (isGroup(c)) {
            // A group sign needs digits right before it, and none may follow the decimal sign.
            if (inFraction || current == 0) // "1,5 0", "1  500", "- 500"
                return r;
            groupSizes.append(current);
            current = 0;
        } else {
            return r;
        }
    }
    // The last run is appended here. "12 345 678" gives [2, 3, 3], which is well grouped; in
    // Arabic "4.5001" gives [1, 4], which is broken.
    if (!groupSizes.isEmpty()) {
        // first group 1 to 3 digits, the others exactly 3
        groupSizes.append(current);
        brokenGrouping = groupSizes.first() > 3;
        for (int g = 1; g < groupSizes.size(); ++g)
            brokenGrouping = brokenGrouping || groupSizes.at(g) != 3;
    }
    if (rules.maxDecimals >= 0 && fraction.size() > rules.maxDecimals)
        return r;

    const QString plain = (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.') +
                          (fraction.isEmpty() ? QStringLiteral("0") : fraction);
    bool ok = false;
    double value = plain.toDouble(&ok);
    // The magnitude is checked before the sign is applied, so the limit binds negatives too.
    if (!ok || !std::isfinite(value) || value > rules.maxMagnitude)
        return r;
    r.value = negative ? -value : value;
    // The value is set even when the state is Intermediate, so a partly typed number still carries
    // what was read.
    if (whole.isEmpty() && fraction.isEmpty()) // "-", ",", "-,"
        r.state = InputState::Intermediate;
    else if (brokenGrouping)
        r.state = InputState::Intermediate;
    else
        r.state = InputState::Acceptable;
    return r;
}

QString formatNumber(double value, const QString &picture, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString();
    if (picture.isEmpty())
        return locale.toString(value, 'g', 15);
    // Only the counts matter. "#,##0.00" gives minInt 1, minFrac 2, maxFrac 2 and grouping; ".0#"
    // gives minInt 0, minFrac 1, maxFrac 2.
    const int dot = int(picture.indexOf(QLatin1Char('.')));
    const QString intPart = dot >= 0 ? picture.left(dot) : picture;
    const QString fracPart = dot >= 0 ? picture.mid(dot + 1) : QString();
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(fracPart.count(QLatin1Char('#')));
    const bool grouping = intPart.contains(QLatin1Char(','));

    // halves away from zero, as money is rounded
    const double factor = std::pow(10.0, maxFrac);
    // Rounding the absolute value sends halves away from zero for negatives too: -2.5 with "0"
    // becomes 3, and the sign is added at the end.
    const double rounded = std::round(std::fabs(value) * factor) / factor;
    // With format 'f' there are exactly maxFrac decimals, so splitting at '.' yields the whole and
    // fraction parts.
    const QString digits = QString::number(rounded, 'f', maxFrac);
    QString whole = maxFrac > 0 ? digits.section(QLatin1Char('.'), 0, 0) : digits;
    QString frac = maxFrac > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    // Optional '#' places drop their trailing zeros: 1.50 with "0.0#" gives "1.5".
    while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // Zero is judged after rounding, so -0.004 with "0.00" prints "0.00" with no minus.
    const bool zero = rounded == 0.0;
    // With no '0' in the whole part a zero whole is omitted: 0.5 with ".00" gives ".50", and 0
    // with "#" gives "".
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    if (grouping) {
        const QString sep = locale.groupSeparator();
        // Inserts from the right every three digits: "1234567" takes a separator at 4, then at 1.
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, sep);
    }
    QString out = whole;
    if (!frac.isEmpty())
        out += locale.decimalPoint() + frac;
    // The sign is prefixed after grouping, so it never counts as a digit.
    return value < 0 && !zero ? locale.negativeSign() + out : out;
}

bool isDatePicture(const QString &picture)
{
    // Runs of the letters d m y h n s joined by blanks or . / : -, in any case; a digit anywhere,
    // as in "0.00", fails.
    static const QRegularExpression date(QStringLiteral("^[dmyhns]+([ ./:-]+[dmyhns]+)*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return date.match(picture).hasMatch();
}

bool isValidPicture(const QString &picture)
{
    // Optional '#' and ',' characters, then zeros, then optionally '.' followed by zeros and then
    // '#': "#,##0.00" and ".0#" match, "0.#0" does not.
    static const QRegularExpression number(QStringLiteral("^[#,]*0*(\\.0*#*)?$"));
    return picture.isEmpty() || number.match(picture).hasMatch() || isDatePicture(picture);
}

namespace {

// "dd/mm/yyyy hh:nn" (m month, n minutes) as a Qt date-time format.
QString qtDateFormat(const QString &picture)
{
    QString out;
    // The character is lowercased before mapping, so "DD/MM/YYYY" maps like "dd/mm/yyyy". Anything
    // else is quoted as a literal: "dd/mm" becomes "dd'/'MM".
    for (const QChar ch : picture) {
        const QChar c = ch.toLower();
        if (c == QLatin1Char('m'))
            out += QLatin1Char('M');
        else if (c == QLatin1Char('n'))
            out += QLatin1Char('m');
        else if (c == QLatin1Char('h'))
            out += QLatin1Char('H');
        else if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s'))
            out += c;
        else
            out += QLatin1Char('\'') + ch + QLatin1Char('\'');
    }
    return out;
}

QDateTime toDateTime(const QVariant &v)
{
    // A QDate becomes its start of day. Text is read only as ISO, and any other type is invalid,
    // which sends formatValue back to displayText.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QString:
        return QDateTime::fromString(v.toString().trimmed(), Qt::ISODate);
    default:
        return QDateTime();
    }
}

} // namespace

bool toNumber(const QVariant &v, double *out)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        *out = v.toDouble();
        return true;
    case QMetaType::QString: {
        bool ok = false;
        *out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

QString formatValue(const QVariant &value, const QString &picture, const QLocale &locale)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (picture.isEmpty())
        return displayText(value, locale);
    if (isDatePicture(picture)) {
        const QDateTime dt = toDateTime(value);
        // A date picture never formats a number: values that are not date-like fall back to
        // displayText.
        return dt.isValid() ? dt.toString(qtDateFormat(picture)) : displayText(value, locale);
    }
    double d = 0;
    if (!toNumber(value, &d))
        return displayText(value, locale);
    return formatNumber(d, picture, locale);
}

QString displayText(const QVariant &value, const QLocale &locale)
{
    if (value.isNull() || !value.isValid())
        return QString();
    // Doubles use formatNumber with an empty picture; unsigned types go through toULongLong so
    // large values do not wrap.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble(), QString(), locale);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return locale.toString(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return locale.toString(value.toULongLong());
    case QMetaType::QDate:
        return formatShortDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at exactly midnight is shown as the date alone.
        if (dt.time() == QTime(0, 0))
            return formatShortDate(dt.date());
        return formatShortDate(dt.date()) + dt.time().toString(QStringLiteral(" HH:mm"));
    }
    case QMetaType::QByteArray:
        return QString();
    default:
        return value.toString();
    }
}

} // namespace core
