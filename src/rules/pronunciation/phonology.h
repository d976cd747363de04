// The phonology within a word, and the changes to phones that several sets of rules make.
#pragma once

#include "rules/pronunciation/pronunciation.h"

namespace narrex {

// The last step of every word's pronunciation: splits diphthongs and affricates, assimilates, and flaps.
void word_phone_rules(const WordAnalysis& analysis);

// A new phone of that name takes the old one's place.
void replace_phone(Phone phone, char name);

// Replaces the phones of some letters. A phone that reaches on over silent letters is replaced as a whole.
void respell(Span letters, char name);

// The two share the phone's place, with a boundary between them that only `phone` has.
void split_phone(Phone phone, const PhoneToken& first, const PhoneToken& second);

// The phone before it grows over its place.
void drop_phone(Phone phone);

// Turns a [t] or [d] into a flap that remembers which it was.
void flap(Phone stop);

// Whether a [t] or [d] that follows this phone can be flapped.
bool allows_flap(Phone before);

// If the phone is [x] and an [r] follows in its syllable, the two become [R].
void colour_schwa(Phone phone);

}  // namespace narrex
