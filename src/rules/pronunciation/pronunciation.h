// From morphs to speakable words: letter rules, syllables, stress, and the phonology within and between words.
//
// `word` is always the span of a word token, and `root` that of one of its root morphs.
#pragma once

#include "rules/language/views.h"

namespace narrex {

struct WordAnalysis;

// Gives a word all that later stages need of it: morphs, phones, syllables, stress and nuclei.
void pronounce_word(WordAnalysis& analysis);

// The same for names from other languages. They decline a word that was written in brackets or that a dictionary knows
// as a root, and `pronounce_word` then goes on from the same analysis.
bool pronounce_spanish(WordAnalysis& analysis);
bool pronounce_alt_spanish(WordAnalysis& analysis);
bool pronounce_slavic(WordAnalysis& analysis);
bool pronounce_chinese(WordAnalysis& analysis);

// Weakens a function word that has just taken its phones and syllables from the dictionary.
void funct_word_rules(Span word);

// Weak forms, flaps and the like, once the chunk's words and the word after it are pronounced.
void cross_word_rules(Span chunk);

// Puts a nucleus over each vowel together with the liquids and glides that follow it in its syllable.
void mark_nuclei(Span word);

// Copies each syllable's stress to its phones. In a function word only the nuclei keep it.
void stress_phones(Span word);

// The names of `syllable` tokens.
inline constexpr int kUnstressed = 0;
inline constexpr int kPrimary = 1;
inline constexpr int kSecondary = 2;

// The syllable of the word's last vowel before a phone boundary; a missing one where there is none.
Syllable vowel_syllable_bounds(Mark position);

// Counted from 1 at the root's start. It may lie in a suffix, but not beyond the word.
Syllable nth_syllable(int number, Span root);

// These leave a missing syllable alone. The first stresses just the one syllable. The others go on leftward to the
// start of the root with alternating stresses, beginning with a secondary after a primary and else with a primary:
// on every second syllable, or on the second if it is heavy and else on the third.
void place_stress_plain(int stress, Syllable syllable);
void place_stress(int stress, Syllable syllable, Span root);
void place_stress_tested(int stress, Syllable syllable, Span root);

// Reduces the vowels of the root's unstressed syllables.
void reduce_vowels(Span root);

}  // namespace narrex
