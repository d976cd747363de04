// English letter-to-sound: the phones of the roots that no dictionary knows.
#pragma once

#include "rules/pronunciation/letter_rule.h"

namespace narrex {

// Pronounces each root of the word that has no phones yet, and fits the suffixes to what precedes them.
void lts_roots(Span word);

// Each of these pronounces a letter, and returns the end of the letters that it used.
Mark lts_consonant(const Spelling& root, Letter letter);
Mark lts_vowel(const Spelling& root, Letter letter);

// Gives the letter its long vowel if the shape of the root calls for one.
bool lts_vowel_prepass(const Spelling& root, Letter vowel);

// Makes the t, d, s or c before an i or u palatal where the letters after it call for that: nation, nature.
bool palatalise(const Spelling& root, Letter vowel);

}  // namespace narrex
