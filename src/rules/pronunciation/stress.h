// Lexical stress: which syllables of a word are stressed, and what follows from that for its phones.
//
// The rules take one root at a time, which is `analysis.span` while they run.
#pragma once

#include "rules/pronunciation/pronunciation.h"

namespace narrex {

// Stresses a word of several syllables, morph by morph, and fits its phones to the result.
void stress_word(WordAnalysis& analysis);

// Whether the letter rules, not a dictionary, gave the root its phones: only then are its vowels reduced and revised.
bool spelt_by_rules(const WordAnalysis& analysis, Span root);

// Gives the syllables of a stretch written in phonetic symbols the stress of their digits. Warns if several syllables
// come without any.
void stress_from_input(Span word, Span stretch);

// Places the root's stress by its suffix, by the dictionaries, by its ending, or else by the weight of its syllables.
void stress_by_suffix(WordAnalysis& analysis);

// For a root with a learned ending that begins at `ending`. Most of these fix the stress on the proposed syllable.
void stress_by_ending(WordAnalysis& analysis, Mark ending, Syllable proposed);

// Adjusts the stresses that the rules above have placed.
void default_stress(const WordAnalysis& analysis);

// Revises the syllable boundaries and phones that had to be chosen before the stress was known.
void refine_phones_by_stress(const WordAnalysis& analysis);

// The part of that which second-guesses the letter rules, and so leaves a dictionary's phones alone.
void revise_letter_rules(Span word, Span root);

// Whether the root begins like a Latin prefix: absorb, admit, connect, offer, suspect.
bool has_initial_prefix(Span root);

// Whether the syllable is heavy, and so draws stress.
bool syllable_nucleus_test(Syllable syllable, Span root);

// The syllable itself if it is heavy or the root's first, else the one before it.
Syllable by_weight(Syllable syllable, Span root);

// Like place_stress_tested, but a heavy neighbour is stressed too.
void place_stress_adjacent(int stress, Syllable syllable, Span root);

void stress_second_syllable(Span root);

}  // namespace narrex
