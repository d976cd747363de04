// The form of every letter-to-sound table. A table is tried from the top, and the first row that fits is taken:
//
//   {.left = "#", .take = "kn", .phones = "n"},                 // knee
//   {.take = "c", .right = across("[eiy]"), .phones = "s"},     // cell
//
// Contexts are patterns (language/pattern.h) in which # is the edge of the root. A left context is matched outward
// from the letter, so there `C(?!h)` is a consonant other than h, and `(?!n)g` a g that does not follow an n.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "rules/language/language.h"

namespace narrex {

// A context lies inside the root, unless it is written `across(...)`: then, beside a letter at the root's edge, it is
// read in the neighbouring morph. At the edge of a word that neighbour is the blank.
struct LetterContext {
  constexpr LetterContext() = default;
  consteval LetterContext(const char* text) : pattern(text) {}

  Pattern pattern;
  bool crosses = false;
};

consteval LetterContext across(LetterContext context) {
  context.crosses = true;
  return context;
}

struct LetterRule {
  LetterContext left;  // with an @, the phones reach back to there and replace those of the letters between
  Pattern take;        // the letter in hand, and those after it that the row uses up; never beyond the root
  LetterContext right;
  std::optional<WordTable> listed;                              // the root is in this table
  bool (*when)(const Spelling& root, Letter letter) = nullptr;  // whatever else must hold
  std::string_view phones;
  std::string_view respell;  // what the letters read from now on
};
using LetterRules = std::span<const LetterRule>;

inline constexpr std::string_view kSilent;

// A row that fits, with the letters that its phones would cover.
struct LetterGroup {
  const LetterRule* rule;
  Span letters;
};

std::optional<LetterGroup> find_rule(LetterRules rules, const Spelling& root, Letter letter);

// Puts the phones of the first row that fits over its letters. Silent letters keep their two boundaries on `phone`.
// Returns the end of the letters used, which is that of the letter itself when no row fits.
Mark apply_rules(LetterRules rules, const Spelling& root, Letter letter);

// Hands the root's letters to a rule, which returns the end of those that it used. The consonants and y come first, so
// that a vowel rule can read their phones; a vowel letter that they have covered (the u of qu) is left out.
using LetterPronouncer = Mark (*)(const Spelling& root, Letter letter);
void lts_consonants(const Spelling& root, LetterPronouncer pronounce);
void lts_vowels(const Spelling& root, LetterPronouncer pronounce);

// Makes one phone of two equal ones: letter, back.
void merge_doubled_phones(Span root);

}  // namespace narrex
