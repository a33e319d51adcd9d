#pragma once

#include <string>

// An amount of Algerian dinars written out for the invoice: the whole dinars in words, the cents
// in two digits, for example "SEPT DA et 05 Centimes" or "سبعة دينار جزائري و 05 سنتيم".
// Both return UTF-8 and depend on nothing but the amount.
//
// The amount is first rounded to a whole number of cents, so binary noise never changes the
// words: 18445.00 reads as 18 445, and a fraction of .995 or more carries into the dinars
// (7.999 reads as HUIT DA et 00 Centimes).
// The cents part is left out only when the amount has no fraction at all; any other fraction
// prints its rounded cents, even 00 (7.001 gives SEPT DA et 00 Centimes).
//
// Cases beyond the usual invoice:
// - Below one dinar the whole part reads "ZERO" / "صفر" with the usual currency and cents
//   pieces: 0 gives "ZERO DA", 0.5 gives "ZERO DA et 50 Centimes".
// - From 1 000 000 000 up to 999 999 999 999.99 the milliards follow the millions' pattern:
//   "UN MILLIARD" / "DEUX MILLIARDS ..." and "مليار" / "ملياران" / "ثلاثة مليارات" /
//   "عشرون مليار", joined to the rest like the millions.
// - A negative amount reads as its absolute value after "MOINS " / "ناقص ", unless it rounds
//   to zero cents.
// - Amounts that round to 1 000 000 000 000 or more, infinities and NaN give an empty string,
//   so the caller can tell that nothing sensible can be written.
std::string montant_en_lettres_fr(double amount);
std::string montant_en_lettres_ar(double amount);
