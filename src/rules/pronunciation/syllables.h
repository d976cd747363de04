// Cutting phones into syllables, and finding one's way among the syllables of a root.
//
// A root starts at a syllable boundary, but often ends inside a syllable: walk + ing is [w c] [k I G].
#pragma once

#include "rules/language/pattern.h"
#include "rules/pronunciation/pronunciation.h"

namespace narrex {

// Syllabifies each prefix by itself and each root together with its suffixes, and counts the word's syllables.
void syllabify_morphs(WordAnalysis& analysis);

// Makes a syllable for each vowel of the stretch, and adds them to the word's count. They are unstressed unless that
// count is then 1. Consonants that cannot begin a syllable make one of their own, except at `root_start`.
void syllabify(WordAnalysis& analysis, Span stretch, Mark root_start = {});

// The root with the suffixes that follow it.
Span with_suffixes(Span root);

// Of the suffixes that follow the root, the first that begins with these letters; unset if none does.
Morph suffix_after(Span root, Pattern letters);

// Unset if the word has none.
Span last_root(Span word);

// Whether the syllable is the root's first.
bool opens_root(Syllable syllable, Span root);

// The syllable so many places further left, if the root reaches that far.
Syllable earlier_syllable(Syllable syllable, int places, Span root);

// The last syllable that ends within the root, or failing that before it.
Syllable last_whole_syllable(Span root);

}  // namespace narrex
