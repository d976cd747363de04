// What words lose in running speech: the weak forms of function words, and the changes where two words meet.

#include "rules/language/language.h"
#include "rules/pronunciation/phonology.h"

namespace narrex {
namespace {

// At the end of a phrase such a word keeps its strong form: "what are you looking at?"
bool takes_weak_form(Word word) {
  return word.is_function_word() && !word.ends(Stream::inton_phr) && in_table(WordTable::weak_forms, word.span());
}

Phone first_phone(Word word) { return *phones_in(word.span()); }
Phone last_phone(Word word) { return first_phone(word) ? Phone::before(word.right()) : Phone(); }

// The next phone of the word, or the first of the next word if that has any yet.
Phone following(Phone phone) {
  return phone.ends(Stream::word) ? first_phone(Word::after(phone.right())) : phone.next();
}

Match has_phones(Word word, Pattern phones) {
  return scan_right(Stream::phone, word.left(), Stream::word).match(phones);
}

void destress(Word word) {
  if (has_phones(word, "And<word>")) drop_phone(last_phone(word));
  for (const Syllable syllable : syllables_in(word.span())) place_stress_plain(kUnstressed, syllable);
  set(Stress::stress0, word.span());
}

void centralise(Phone vowel) {
  const Phone next = following(vowel);
  if (vowel.is("I") && next.is("G")) return;  // having
  if (vowel.is("iIeE") && next && !next.is("rlmn")) return replace_phone(vowel, 'X');
  colour_schwa(vowel);
}

// is so
void devoice_final_z(Phone last) {
  if (last.is("z") && following(last).is(Manner::fric, Place::alv)) set(Voicing::not_voic, last.span());
}

bool is_alveolar_or_palatal(Phone phone) { return phone.is_any(Place::alv, Place::pal); }

void weaken_vowel(Phone vowel, Word word) {
  const Phone next = following(vowel);
  if (vowel.ends(Stream::word) && next.is_vowel()) return;  // to eat

  const bool initial_a = vowel.starts(Stream::word) && Letter::after(word.left()).is("a");  // as, at, an
  if (!initial_a && (is_alveolar_or_palatal(next) || is_alveolar_or_palatal(vowel.prev()))) {
    replace_phone(vowel, 'X');  // was
  } else if (!vowel.is("R")) {
    replace_phone(vowel, 'x');          // of
    colour_schwa(Phone(vowel.span()));  // for
  }
}

void weaken(Word word) {
  devoice_final_z(last_phone(word));
  for (const Phone phone : phones_in(word.span())) {
    if (phone.is_vowel()) weaken_vowel(phone, word);
  }
}

// The vowel and its nucleus take over the place of the [h].
void drop_initial_h(Phone h) {
  const Phone vowel = h.next();
  put(Stream::nucleus, kNuc, Span{h.left(), at_or_after(Stream::nucleus, vowel.right())});
  put(vowel.token(), Span{h.left(), vowel.right()});
}

// get it, get him
void flap_final_stop(Word word) {
  const Phone stop = last_phone(word);
  if (!stop.is("td") || !allows_flap(stop.prev())) return;

  const Word next = word.next();
  const Phone first = first_phone(next);
  const bool weak_h = first.is("h") && first.next().is_vowel() && in_table(WordTable::weak_h_words, next.span());
  if (first.is_vowel() || weak_h) flap(stop);
  if (weak_h && next.is_function_word()) drop_initial_h(first);
}

// go to
void flap_to(Word word) {
  if (!word.is_function_word() || !text_after(word.left(), "to<word>", Stream::word)) return;
  const Phone t = first_phone(word);
  const Phone before = t.prev();
  if (t.is("t") && before.is_any(PhoneClass::vow, PhoneClass::glide) && before.is(Stress::stress1)) flap(t);
}

// the apple
void tense_the(Word word) {
  if (!has_phones(word, "D[HxX]<word>")) return;
  const Phone vowel = last_phone(word);
  if (following(vowel).is_vowel()) replace_phone(vowel, 'i');
}

}  // namespace

void funct_word_rules(Span word_span) {
  const Word word(word_span);
  if (takes_weak_form(word)) destress(word);
  for (const Phone phone : phones_in(word_span)) {
    if (phone.is_vowel() && phone.is_unstressed()) centralise(phone);
  }
}

void cross_word_rules(Span chunk) {
  for (const Word word : words_in(chunk)) {
    if (takes_weak_form(word)) weaken(word);
    flap_final_stop(word);
    flap_to(word);
    tense_the(word);
  }
}

}  // namespace narrex
