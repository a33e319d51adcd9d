#include "billing/amount_in_words.h"

#include <cmath>
#include <cstdint>

namespace {

using Count = std::uint64_t;

constexpr Count Thousand = 1000;
constexpr Count Million = 1000 * Thousand;
constexpr Count Milliard = 1000 * Million;
// Largest amount written, in cents: 999 999 999 999.99.
constexpr Count MaxCents = 100 * 1000 * Milliard - 1;

// Index 0 is never read: a zero digit has no word of its own.
struct Words
{
    const char *units[10];
    const char *tens[10];
    const char *teens[10]; // 11 to 19
    const char *hundreds[10];
    const char *thousands[10];
};

const Words French = {
    {"", "UN", "DEUX", "TROIS", "QUATRE", "CINQ", "SIX", "SEPT", "HUIT", "NEUF"},
    {"", "DIX", "VINGT", "TRENTE", "QUARANTE", "CINQUANTE", "SOIXANTE", "SOIXANTE-DIX",
     "QUATRE-VINGT", "QUATRE-VINGT-DIX"},
    {"", "ONZE", "DOUZE", "TREIZE", "QUATORZE", "QUINZE", "SEIZE", "DIX-SEPT", "DIX-HUIT",
     "DIX-NEUF"},
    {"", "CENT", "DEUX CENTS", "TROIS CENTS", "QUATRE CENTS", "CINQ CENTS", "SIX CENTS",
     "SEPT CENTS", "HUIT CENTS", "NEUF CENTS"},
    {"", "MILLE", "DEUX MILLES", "TROIS MILLES", "QUATRE MILLES", "CINQ MILLES", "SIX MILLES",
     "SEPT MILLES", "HUIT MILLES", "NEUF MILLES"},
};

const Words Arabic = {
    {"", "واحد", "إثنان", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة", "ثمانية", "تسعة"},
    {"", "عشرة", "عشرون", "ثلاثون", "أربعون", "خمسون", "ستون", "سبعون", "ثمانون", "تسعون"},
    {"", "إحدى عشر", "إثنا عشر", "ثلاثة عشر", "أربعة عشر", "خمسة عشر", "ستة عشر", "سبعة عشر",
     "ثمانية عشر", "تسعة عشر"},
    {"", "مئة", "مئتان", "ثلاثمائة", "أربعمائة", "خمسمائة", "ستمائة", "سبعمائة", "ثمانمائة",
     "تسعمائة"},
    {"", "ألف", "ألفان", "ثلاثة آلاف", "أربعة آلاف", "خمسة آلاف", "ستة آلاف", "سبعة آلاف",
     "ثمانية آلاف", "تسعة آلاف"},
};

// 21 to 99 except the round tens: the two languages order and join these differently.
std::string frenchCompound(Count q, Count r)
{
    const char *join = r == 1 ? " ET " : "-";
    // SOIXANTE-DIX and QUATRE-VINGT-DIX are built on the tens below with 11..19.
    if (q == 7 || q == 9)
        return std::string(French.tens[q - 1]) + join + French.teens[r];
    return std::string(French.tens[q]) + join + French.units[r];
}

std::string arabicCompound(Count q, Count r)
{
    // Units first, the conjunction written straight onto the tens.
    return std::string(Arabic.units[r]) + " و" + Arabic.tens[q];
}

// A group of one to three digits, already in words, followed by its scale word.
std::string frenchGroup(const std::string &q, Count scale)
{
    if (scale == Thousand)
        return q + " MILLE";
    const std::string plural = q == "UN" ? "" : "S";
    return q + (scale == Million ? " MILLION" : " MILLIARD") + plural;
}

std::string arabicGroup(const std::string &q, Count scale)
{
    if (scale == Thousand)
        return q + (q == Arabic.tens[1] ? " آلاف" : " ألف");
    const bool millions = scale == Million;
    if (q == Arabic.units[1])
        return millions ? "مليون" : "مليار";
    if (q == Arabic.units[2])
        return millions ? "مليونان" : "ملياران";
    bool plural = q == Arabic.tens[1];
    for (int d = 3; d <= 9; ++d)
        plural = plural || q == Arabic.units[d];
    if (plural)
        return q + (millions ? " ملايين" : " مليارات");
    return q + (millions ? " مليون" : " مليار");
}

struct Language
{
    const Words &words;
    std::string (*compound)(Count q, Count r);
    std::string (*group)(const std::string &q, Count scale);
    const char *smallJoin; // after the hundreds, and after the thousands below 10 000
    const char *groupJoin; // after a group with its scale word
    const char *zero;
    const char *minus;
    const char *currency;
    const char *beforeCents;
    const char *centsUnit;
};

const Language FrenchLanguage = {
    French, frenchCompound, frenchGroup, " ", " ", "ZERO", "MOINS ", " DA", " et ", " Centimes",
};
const Language ArabicLanguage = {
    Arabic, arabicCompound, arabicGroup,     " و ", " و",
    "صفر",  "ناقص ",        " دينار جزائري", " و ", " سنتيم",
};

std::string inWords(Count n, const Language &l);

// The leading words, then the words of the remainder r after the joining piece when r is not 0.
std::string joined(const std::string &lead, const char *join, Count r, const Language &l)
{
    return r == 0 ? lead : lead + join + inWords(r, l);
}

// Words of 1 <= n <= 999 999 999 999.
std::string inWords(Count n, const Language &l)
{
    const Words &w = l.words;
    if (n < 10)
        return w.units[n];
    if (n < 100) {
        const Count q = n / 10, r = n % 10;
        if (r == 0)
            return w.tens[q];
        return q == 1 ? w.teens[r] : l.compound(q, r);
    }
    if (n < 1000)
        return joined(w.hundreds[n / 100], l.smallJoin, n % 100, l);
    if (n < 10 * Thousand)
        return joined(w.thousands[n / Thousand], l.smallJoin, n % Thousand, l);
    const Count scale = n < Million ? Thousand : n < Milliard ? Million : Milliard;
    return joined(l.group(inWords(n / scale, l), scale), l.groupJoin, n % scale, l);
}

std::string amountInWords(double amount, const Language &l)
{
    // Checked before rounding: llround of a huge or non-finite value is unspecified.
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e13)
        return {};
    // Split on a whole count of cents so that float noise cannot move a dinar or a cent.
    const Count totalCents = static_cast<Count>(std::llround(std::fabs(amount) * 100.0));
    if (totalCents > MaxCents)
        return {};
    const Count whole = totalCents / 100;
    const auto cents = static_cast<unsigned>(totalCents % 100);

    std::string text;
    if (amount < 0 && totalCents > 0)
        text = l.minus;
    text += whole == 0 ? std::string(l.zero) : inWords(whole, l);
    text += l.currency;
    // Any fraction at all is printed, even when it rounds to 00.
    if (amount != std::trunc(amount)) {
        const char digits[] = {char('0' + cents / 10), char('0' + cents % 10), '\0'};
        text += l.beforeCents;
        text += digits;
        text += l.centsUnit;
    }
    return text;
}

} // namespace

std::string montant_en_lettres_fr(double amount)
{
    return amountInWords(amount, FrenchLanguage);
}

std::string montant_en_lettres_ar(double amount)
{
    return amountInWords(amount, ArabicLanguage);
}
