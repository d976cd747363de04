// Syllable boundaries and phones that follow from the stress, wherever the root's phones came from.

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/pronunciation/phonology.h"
#include "rules/pronunciation/stress.h"
#include "rules/pronunciation/syllables.h"

namespace narrex {
namespace {

// An s between a stressed vowel and a nasal, the last such one; not at the joint of a compound (sea + snake).
void voice_s_before_nasal(Span word, Span root) {
  const Spelling letters{root, Stream::word};
  Span s;
  for (const Syllable syllable : syllables_in({root.left, word.right})) {
    if (!syllable.is_stressed() || syllable.ends(Stream::morph)) continue;
    const Match match = letters.after(syllable.right(), "@s@(n|m(?!#))");
    if (match && Letter::before(syllable.right()).is_vowel()) s = {match[0], match[1]};
  }
  if (s) respell(s, 'z');
}

// A liquid closes the stressed syllable before it, unless a tense vowel follows: mel-on, but ha-lo.
void close_with_liquid(Phone vowel) {
  const Phone liquid = vowel.next_in(Stream::morph);
  if (!vowel.is_vowel() || !liquid.is("rl") || !liquid.next_in(Stream::word).is(Tenseness::not_tense)) return;
  const Syllable open = Syllable::before(vowel.right());
  if (open.has_stress(kPrimary) && open.next().is_unstressed()) put(open.token(), Span{open.left(), liquid.right()});
}

// An [x] draws the [r] of the next syllable to itself: cam-er-a. Returns that next syllable.
Syllable capture_r(Syllable syllable) {
  const Phone schwa = Phone::before(syllable.right());
  const Phone r = schwa.next_in(Stream::word);
  if (!schwa.is("x") || !r.is("r")) return {};
  if (schwa.ends(Stream::morph) && !r.next_in(Stream::word).is("xX")) return {};
  put(Stream::syllable, kUnstressed, Span{syllable.left(), r.right()});
  put(Stream::phone, 'R', Span{schwa.left(), r.right()});
  return Syllable::after(r.right());
}

void colour_schwas_across_syllables(Span root) {
  for (Syllable syllable = nth_syllable(1, root); syllable; syllable = syllable.next_in(Stream::word)) {
    if (same_place(Stream::phone, Phone::before(syllable.right()).left(), root.left)) continue;  // arise
    if (const Syllable robbed = capture_r(syllable)) syllable = robbed;
  }
}

// basically
void shorten_ically(Span root) {
  const Spelling letters{root, Stream::word};
  if (!letters.ends_with("ical") || !letters.after(root.right, "ly")) return;
  if (root.right.in(Stream::phone)) drop_phone(Phone::before(root.right));
  if (const Syllable before = earlier_syllable(Syllable::before(root.right), 1, root)) {
    put(before.token(), Span{before.left(), root.right});
  }
}

}  // namespace

void refine_phones_by_stress(const WordAnalysis& analysis) {
  const Span word = analysis.word;
  const Span root = analysis.span;
  voice_s_before_nasal(word, root);
  for (const Phone phone : phones_in(root)) close_with_liquid(phone);
  for (const Phone phone : phones_in(word)) colour_schwa(phone);
  colour_schwas_across_syllables(root);
  shorten_ically(root);
  if (!analysis.dict_root) revise_letter_rules(word, root);
}

}  // namespace narrex
