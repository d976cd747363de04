/*
 * Matches the rows of a letter-to-sound table against a letter and writes the phones of the first
 * fit to the phone stream. Two walks go through the root by marks: a rule returns the end of the
 * letters it used, and the next letter is read from there. The consonant walk has to run before
 * the vowel walk, which skips vowels already under a phone. Merging equal neighbours needs the
 * phones of both.
 */
#include "rules/pronunciation/letter_rule.h"

namespace narrex {
namespace {

Match read(const LetterContext& context, const Scan& outward) {
  return (context.crosses ? outward : outward.strictly()).match(context.pattern);
}

// Rejects a row by the first character of its take, before any context is read: for the letter k a
// row taking ch is skipped, while one that starts with V or [ goes on to letters_of.
bool is_for_another_letter(const LetterRule& rule, Letter letter) {
  const char first = *rule.take.text();
  return first != letter.name() && first >= 'a' && first <= 'z';
}

// A take of one character is the letter in hand: by its name, or as V.
Mark end_of_take(Pattern take, const Spelling& root, Letter letter) {
  return take.text()[1] == '\0' ? letter.right() : root.after(letter.left(), take).mark();
}

Span letters_of(const LetterRule& rule, const Spelling& root, Letter letter) {
  Span letters{letter.left(), end_of_take(rule.take, root, letter)};
  if (!letters) return {};
  if (!rule.right.pattern.empty() && !read(rule.right, root.rightward(letters.right))) return {};
  if (!rule.left.pattern.empty()) {
    const Match left = read(rule.left, root.leftward(letters.left));
    if (!left) return {};
    // An @ in the left context moves the start back: with @t before ch, Tchaikovsky yields the
    // span tch, so the new phone also replaces the one its t had.
    if (left[0]) letters.left = left[0];
  }
  if (rule.listed && !root.in(*rule.listed)) return {};
  if (rule.when && !rule.when(root, letter)) return {};
  return letters;
}

Letter letter_at(const Spelling& root, Mark position) {
  return same_place(Stream::inp, position, root.end()) ? Letter() : Letter::after(position);
}

}  // namespace

std::optional<LetterGroup> find_rule(LetterRules rules, const Spelling& root, Letter letter) {
  for (const LetterRule& rule : rules) {
    if (is_for_another_letter(rule, letter)) continue;
    if (const Span letters = letters_of(rule, root, letter)) return LetterGroup{&rule, letters};
  }
  return std::nullopt;
}

Mark apply_rules(LetterRules rules, const Spelling& root, Letter letter) {
  const std::optional<LetterGroup> group = find_rule(rules, root, letter);
  if (!group) return letter.right();

  const auto [rule, letters] = *group;
  if (rule->phones == kSilent) {
    erase(Stream::phone, letters);
  } else {
    put(Stream::phone, rule->phones, letters);
  }
  if (!rule->respell.empty()) put(Stream::inp, rule->respell, letters);
  return letters.right;
}

void lts_consonants(const Spelling& root, LetterPronouncer pronounce) {
  for (Mark position = root.start(); const Letter letter = letter_at(root, position);) {
    position = letter.is_vowel() ? letter.right() : pronounce(root, letter);
  }
}

void lts_vowels(const Spelling& root, LetterPronouncer pronounce) {
  for (Mark position = root.start(); const Letter letter = letter_at(root, position);) {
    const bool waiting = letter.is_vowel() && !at_or_before(Stream::phone, letter.left()).token_follows(Stream::phone);
    position = waiting ? pronounce(root, letter) : letter.right();
  }
}

void merge_doubled_phones(Span root) {
  for (const Phone phone : phones_in(root)) {
    // The search stays inside the morph, so equal phones on either side of a morph boundary remain
    // two.
    const Phone next = phone.next_in(Stream::morph);
    if (next && next.token() == phone.token()) put(phone.token(), Span{phone.left(), next.right()});
  }
}

}  // namespace narrex
