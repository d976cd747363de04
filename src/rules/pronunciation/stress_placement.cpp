// Stressing a syllable, and letting the rhythm run on leftward from it.

#include "rules/language/language.h"
#include "rules/pronunciation/stress.h"
#include "rules/pronunciation/syllables.h"

namespace narrex {
namespace {

// Given the left neighbour of a stressed syllable, the next syllable to be stressed.
using NextBeat = Syllable (*)(Syllable neighbour, Span root);

// A root that begins the word leaves its first syllable alone right beside the stressed one:
// nothing lies beyond, the result is unset and the rhythm ends. With a prefix in front, that first
// syllable is stressed instead.
Syllable skip_one(Syllable neighbour, Span root) {
  const Syllable beyond = neighbour.prev_in(Stream::word);
  return beyond && opens_root(neighbour, root) ? neighbour : beyond;
}

// The root's first syllable is taken even right beside a stressed one. Further in, the syllable
// beyond is taken, or the one before that if it is light.
Syllable skip_one_then_by_weight(Syllable neighbour, Span root) {
  return opens_root(neighbour, root) ? neighbour : by_weight(neighbour.prev_in(Stream::word), root);
}

// An i or e before another vowel takes no secondary stress: the syllable before it does, as in CARdiovascular.
Syllable before_hiatus(Syllable syllable, Span root) {
  const Syllable before = earlier_syllable(syllable, 1, root);
  const bool hiatus = Letter::before(syllable.right()).is("ie") && Letter::after(syllable.right()).is_vowel();
  return hiatus && before ? before : syllable;
}

// Given kPrimary, the further beats are all secondary. Given kSecondary, the next beat to the left
// is the primary one and those after it are secondary: in a word of one root with four syllables,
// kSecondary on the fourth with skip_one puts kPrimary on the second and passes over the first and
// third.
void alternate(int stress, Syllable syllable, Span root, NextBeat next_beat) {
  place_stress_plain(stress, syllable);
  stress = stress == kPrimary ? kSecondary : kPrimary;
  while (const Syllable neighbour = earlier_syllable(syllable, 1, root)) {
    syllable = next_beat(neighbour, root);
    if (stress == kSecondary) syllable = before_hiatus(syllable, root);
    place_stress_plain(stress, syllable);
    stress = kSecondary;
  }
}

// pa-ter-nal
bool is_er_before_al(Phone last) {
  const Phone next = last.next_in(Stream::word);
  return phones_before(last.right(), "xr", Stream::word) && next.is_consonant() &&
         text_after(at_or_after(Stream::inp, next.right()), "al", Stream::word);
}

bool splits_double_consonant(Mark boundary) { return Letter::before(boundary).is_doubled(Stream::word); }

}  // namespace

bool syllable_nucleus_test(Syllable syllable, Span root) {
  const Phone last = Phone::before(syllable.right());
  // These two tests come first because they hold even for a root listed as light; the list in turn
  // overrides the phones.
  if (is_er_before_al(last) || splits_double_consonant(syllable.right())) return true;
  if (in_table(WordTable::light_syllables, root)) return false;
  if (phones_before(syllable.right(), "[IUEXx]r?|[AHRiua]", Stream::word)) return false;
  // What is left is heavy if it ends in a consonant, or in a vowel that no other vowel touches.
  return !last.is_vowel() || !(last.next_in(Stream::word).is_vowel() || last.prev_in(Stream::word).is_vowel());
}

Syllable by_weight(Syllable syllable, Span root) {
  const Syllable before = earlier_syllable(syllable, 1, root);
  return before && !syllable_nucleus_test(syllable, root) ? before : syllable;
}

void place_stress_plain(int stress, Syllable syllable) {
  if (syllable) put(Stream::syllable, stress, syllable.span());
}

void place_stress(int stress, Syllable syllable, Span root) { alternate(stress, syllable, root, skip_one); }

void place_stress_tested(int stress, Syllable syllable, Span root) {
  alternate(stress, syllable, root, skip_one_then_by_weight);
}

void place_stress_adjacent(int stress, Syllable syllable, Span root) { alternate(stress, syllable, root, by_weight); }

void stress_second_syllable(Span root) { place_stress_plain(kPrimary, nth_syllable(2, root)); }

}  // namespace narrex
