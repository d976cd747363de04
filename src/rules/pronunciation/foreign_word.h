// The steps that the pipelines for names from other languages share. Such a name is one root, without affixes.
#pragma once

#include "rules/lexicon/lexicon.h"
#include "rules/pronunciation/letter_rule.h"

namespace narrex {

// Gives the word its phones by a language's letter rules, then syllables and nuclei. Fails when it was written in
// brackets, or when a dictionary knows it as a root: its phones are then in place.
bool read_foreign_word(WordAnalysis& analysis, LetterPronouncer pronounce);

// Primary stress, with alternating stresses before it. A word of one syllable has it on that.
void stress_last_syllable(Span word);
void stress_penult(Span word);

}  // namespace narrex
