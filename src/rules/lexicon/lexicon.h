// What is known of words: the dictionaries, and the morphology that cuts a word into prefixes, roots and suffixes so
// that they know its parts. A root that no dictionary knows is left without phones, for the letter rules.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/braid/sync_mark.h"
#include "runtime/dictionary/user_dictionary.h"

namespace narrex {

struct Chunk;

// Roots of a word by their number, counted from 0 at its start. Only the first 32 can be members.
class RootSet {
 public:
  void insert(int number) {
    if (0 <= number && number < kCapacity) members_.set(static_cast<std::size_t>(number));
  }
  bool contains(int number) const {
    return 0 <= number && number < kCapacity && members_.test(static_cast<std::size_t>(number));
  }

 private:
  static constexpr int kCapacity = 32;
  std::bitset<kCapacity> members_;
};

// Carries one word through its pronunciation. Each word gets a new one.
struct WordAnalysis {
  explicit WordAnalysis(Span whole_word) : word(whole_word), span(whole_word) {}

  Span word;
  Span span;  // the part being worked on: what the affixes found so far leave of the word, later each root in turn

  bool phones_given = false;  // the word was written in brackets, or one of its roots is the user's: see is_user_root
  bool dict_root = false;     // a dictionary knew the word or one of its roots
  RootSet spelt_roots;        // those that the letter rules pronounced
  int prefix_count = 0;
  int root_count = 0;           // a root counts each time that it is found; the stress rules ask only whether this is 1
  bool affix_stripped = false;  // the span has shrunk, and is worth looking up again
  bool compound_found = false;
  bool suffix_found = false;  // one that takes stress: -ability, -ee, -eer, -hood, -ship

  int syllable_count = 0;
  bool except_stress_hit = false;  // the dictionary of stress exceptions has placed the stress
  bool ending_stress = false;      // a suffix or the root's ending has
};

// ---- Text that is written one way and said another. Each replaces the span's characters; its two marks stay.

// Expands an abbreviation, which is given without its period. False, with nothing changed, if it is none in this place.
bool dict_abbr(Span letters);

// Replaces a character by a blank and its name. False where it stays: the words "a" and "I", and all but letters and
// digits while `spell_all` is on. An asterisk is "times" only as a `symbol_in_number`.
bool dict_char_name(Span character, bool symbol_in_number = false);

// Rewrites a special token (49ers, III), or puts a stress command before the second word of a set phrase.
bool dict_tok_dict(Span run);

// ---- What the dictionaries know of function words and of stress

// How long a function word is expected to last, in ms. Nothing for any other word.
std::optional<int> dict_funct_words(Span letters);

// Each stresses the root `analysis.span` if its dictionary holds it: the first by the part of speech that the
// neighbouring words suggest, after which it reduces the vowels; the second by a fixed pattern.
bool dict_multi_stress(const WordAnalysis& analysis);
bool dict_except_stress(WordAnalysis& analysis);

// Whether the ending of this root in -ite or -ile is unstressed.
bool dict_gram_category(Span letters);

// A short cut for a frequent word that has no word token yet: makes the token and pronounces it, all in one step.
bool dict_freqwords(Span word);

// ---- Morphology

// Pronounces the words of the chunk and the one after it.
void pronounce_chunk(const Chunk& chunk);

// Covers the word with morphs, repairs the spelling of its stem (hoping: hope + ing), and gives every affix and every
// root that a dictionary knows its phones.
void analyse_morphs(WordAnalysis& analysis);

// If the user's roots, the built-in roots or the proper names hold these letters, makes them a root with its phones.
bool lookup_root(WordAnalysis& analysis, Span letters);

// Whether the root came from rootdict.txt. Its letters are then its transcription, with "[" and the stress digits.
bool is_user_root(Span root);

// Whether the letters spell one plain syllable: cat, strive, gym, bead.
bool plausible_root(Span letters);

// Whether the consonant letters from here to the next vowel letter or y could begin a word.
bool letter_onset_ok(Mark position);

// Whether a syllable ends directly after the first vowel letter of the span.
bool first_vowel_ends_syllable(Span letters);

// What lasts from one word to the next.
struct LexiconState {
  int user_root_dict = kNoUserDict;
  bool next_spanish = false;  // "san", "del" and the like announce a name; this outlasts the end of a sentence
  Mark span_end;              // of the part that the rules pronounced last

  // Each sends every word to the rules of that language.
  bool spanish_names = false;
  bool chinese_names = false;
  bool slavic_names = false;
  bool alt_spanish_names = false;
};
inline LexiconState lexicon_state;

}  // namespace narrex
