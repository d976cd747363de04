// The rules that every word passes through last. None of them looks beyond the word.

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/pronunciation/phonology.h"
#include "rules/pronunciation/syllables.h"

namespace narrex {
namespace {

Phone following(Phone phone) { return phone.next_in(Stream::word); }

// The second half of a diphthong, which is no consonant.
PhoneToken offglide(char name) {
  PhoneToken glide = phone_token(name);
  glide.phone_class = PhoneClass::glide;
  glide.place_of_artic = Place::undefined;
  return glide;
}

// The whole word passes through this first, so later rules meet the halves and not the complex
// phone: the [t] from a [C] stands before [S], which is no vowel, and is_flapped turns it down.
void split_complex_phone(Phone p) {
  switch (p.name()) {
    case 'Y': return split_phone(p, phone_token('a'), offglide('y'));
    case 'W': return split_phone(p, phone_token('a'), offglide('w'));
    case 'O': return split_phone(p, phone_token('c'), offglide('y'));
    case 'C': return split_phone(p, phone_token('t'), phone_token('S'));
    case 'J': return split_phone(p, phone_token('d'), phone_token('Z'));
    default: return;
  }
}

// carry
void raise_a_before_r(Phone p) {
  if (p.is("A") && following(p).is("r")) replace_phone(p, 'e');
}

// khan
void drop_h_after_consonant(Phone p) {
  if (p.is("h") && p.prev_in(Stream::syllable).is_consonant()) drop_phone(p);
}

// think
void assimilate_n(Phone p) {
  if (p.is("n") && following(p).is(Place::vel)) replace_phone(p, 'G');
}

// cosmic
void voice_s(Phone p, Span word) {
  if (!p.is("s") || p.starts(Stream::morph)) return;
  const Phone next = p.next_in(Stream::morph);
  if (!next.is_voiced() || next.is_vowel() || next.is("w") || !Syllable::at(p.left()).has_stress(kPrimary)) return;
  // A voiced consonant after the [s] is not enough: it must also end before the last root does, so
  // an [s] followed by the root's final phone stays voiceless.
  const Mark root_end = last_root(word).right;
  if (root_end.in(Stream::phone) && lies_before(next.right(), root_end)) replace_phone(p, 'z');
}

// button, sudden; but not autonomy
void make_syllabic_n(Phone stop) {
  const bool after_stress = Syllable::before(stop.left()).is_stressed() && Syllable::after(stop.left()).is_unstressed();
  if (!after_stress || stop.starts(Stream::morph)) return;
  if (stop.is("t")) replace_phone(stop, '?');

  PhoneToken syllabic_n = phone_token('n');
  syllabic_n.phone_class = PhoneClass::vow;
  syllabic_n.sonority = Sonority::son;
  const Phone schwa = stop.next();
  // With the [n] in the schwa's own syllable, one token replaces both and gets a nucleus laid over
  // it. Otherwise only the schwa is replaced, and the [n] beyond the syllable's end stays as it
  // is.
  if (const Phone n = schwa.next_in(Stream::syllable)) {
    put(Stream::nucleus, kNuc, put(syllabic_n, Span{schwa.left(), n.right()}));
  } else {
    put(syllabic_n, schwa.span());
  }
}

// water, ladder
bool is_flapped(Phone stop, Word word) {
  const Phone next = following(stop);
  if (!next.is_vowel() || next.is("e")) return false;
  return Syllable::after(stop.left()).is_unstressed() || word.is_function_word();
}

void weaken_alveolar_stops(Morph morph, Word word) {
  for (const Phone p : phones_in(morph.span())) {
    if (!p.is("td") || !allows_flap(p.prev_in(Stream::word))) continue;
    // A stop before a schwa and [n] does not reach the flap test, even where make_syllabic_n
    // returns without a change. In a morph whose spelling begins with auto, such a stop skips this
    // branch and may still be flapped.
    if (phones_after(p.right(), "[xX]n", Stream::word) && !text_after(morph.left(), "auto", Stream::word)) {
      make_syllabic_n(p);
    } else if (is_flapped(p, word)) {
      flap(p);
    }
  }
}

// more
void lower_o_before_r(Phone p) {
  if (p.is("o") && p.next_in(Stream::morph).is("r")) replace_phone(p, 'c');
}

}  // namespace

void word_phone_rules(const WordAnalysis& analysis) {
  const Span word = analysis.word;
  for (const Phone p : phones_in(word)) {
    split_complex_phone(p);
    raise_a_before_r(p);
  }
  for (const Phone p : phones_in(word)) drop_h_after_consonant(p);
  // Given phones keep their [n] and [s] as written. A word with a dictionary root still has its
  // [n] assimilated, but its [s] is left alone. The passes before and after this one run in either
  // case.
  if (!analysis.phones_given) {
    for (const Phone p : phones_in(word)) {
      assimilate_n(p);
      if (!analysis.dict_root) voice_s(p, word);
    }
  }
  for (const Morph morph : morphs_in(word)) weaken_alveolar_stops(morph, Word(word));
  for (const Phone p : phones_in(word)) lower_o_before_r(p);
}

}  // namespace narrex
