#include "entrytext.h"

namespace widgets {

QString westernDigits(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Each range holds ten consecutive code points, so the offset from its first one is the
        // digit: 0x0663 gives '0' + 3, that is '3'.
        if (u >= 0x0660 && u <= 0x0669)
            out += QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            out += QChar(u'0' + (u - 0x06F0));
        else if (u == 0x200E || u == 0x200F || u == 0x061C)
            continue; // direction marks that Arabic locales put around signs
        else
            out += c;
    }
    return out;
}

bool parseTypedNumber(const QString &text, const QLocale &locale, double *value)
{
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    QString plain;
    bool seenDecimal = false;
    const QString t = westernDigits(text).trimmed();
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit()) {
            plain += c;
        } else if ((c == u'-' || c == u'+' || c == QChar(0x2212)) && plain.isEmpty() && i == 0) {
            if (c != u'+')
                plain += u'-';
        } else if ((QString(c) == decimal || c == QChar(0x066B)) && !seenDecimal) {
            // The Arabic decimal separator is read in every language.
            seenDecimal = true;
            plain += u'.';
        } else if (QString(c) == group || c.isSpace() || c == QChar(0x066C) || c == u'\'') {
            continue; // thousands: space, narrow no-break space, the locale's group mark
        } else {
            return false;
        }
    }
    // A lone sign or a trailing decimal mark such as "12," is refused rather than read as a
    // number.
    if (plain.isEmpty() || plain == QLatin1String("-") || plain.endsWith(u'.'))
        return false;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

QDate parseTypedDate(const QString &text)
{
    const QString t = westernDigits(text).trimmed();
    const QStringList parts = t.split(u'/');
    if (parts.size() != 3)
        return QDate();
    bool okD, okM, okY;
    const int d = parts.at(0).trimmed().toInt(&okD);
    const int m = parts.at(1).trimmed().toInt(&okM);
    const QString year = parts.at(2).trimmed();
    const int y = year.toInt(&okY);
    // Two-digit years are refused rather than guessed: "12/05/20" could be 1920 or 2020.
    if (!okD || !okM || !okY || year.size() != 4)
        return QDate();
    return QDate(y, m, d); // null when impossible (31/02)
}

bool isBlankEntry(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace widgets
