// The accent of a word other than the nuclear one: a leading tone before its stressed vowel, the accent tone on it, and
// a trailing tone after it.

#include "rules/prosody/intonation/tune.h"

namespace narrex {
namespace {

bool is_prenuclear_focus(const WordToken& word) { return word.focus == Focus::foc && tune.precedes_nucleus(word); }

// Focus delays the tones of a word; in a question it brings them forward.
double focus_adjustment(const WordToken& word, double time) {
  if (!is_prenuclear_focus(word)) return time;
  return tune.is_question() ? time - 0.2 : time + 0.2;
}

ToneTarget leading_tone(const Word& word, Mark position, Mark nucleus) {
  if (word.is(Accent::lhs)) return {0.6, 0};
  if (word.is(Accent::hls)) return {0.3, 1.0};

  const Word previous = Word::before(at_or_before(Stream::word, nucleus));
  const bool clash = Syllable::before(at_or_before(Stream::syllable, nucleus)).has_stress(1);
  if (clash && previous && previous->stress_level != 0) {  // "big dog" leaves no time for a dip
    const double time = Phone::after(position).is_vowel() ? 0.99 : 0.5;
    if (previous.is(Accent::h) && word.is(Accent::h)) return {time, 0.75};
    if (previous.is(Accent::l) && word.is(Accent::l)) return {time, 0.25};
    return {time, 0.5};
  }
  if (scan_right(Stream::syllable, position).to_boundary(Stream::sentence))
    return {0.05, word.is(Accent::h) ? 0.8 : 0.2};
  return {0.2, 0.5};
}

void place_leading_tone(const Word& word, Mark nucleus) {
  const Phone before = Phone::before(nucleus);
  const Mark position = before ? leading_tone_position(before) : nucleus;
  ToneTarget tone = leading_tone(word, position, nucleus);
  tone.time = focus_adjustment(word.token(), tone.time);
  if (tune.post_nuclear) tone.level = tune.phrase_tone_level;
  place_f0_target(position, tone);
}

ToneTarget accent_tone(const Word& word, Mark nucleus) {
  if (word.is_any(Accent::l, Accent::lsh, Accent::hls)) return {0.75, 0};
  if (is_prenuclear_focus(word.token())) return {focus_adjustment(word.token(), 0.75), tune.is_question() ? 0 : 1.2};
  return {nucleus == tune.phrase.left() ? 0.85 : 0.75, 1.0};
}

void place_accent_tone(const Word& word, Mark nucleus) {
  ToneTarget tone = accent_tone(word, nucleus);
  if (tune.post_nuclear) tone.level = 0.15 * tone.level + tune.phrase_tone_level;
  place_f0_target(nucleus, tone);
}

Span nucleus_of(Mark syllable_start) {
  return token_after(Stream::nucleus, at_or_after(Stream::nucleus, syllable_start));
}

// A nasal of the same word belongs with the vowel.
Mark end_with_nasal(Span nucleus) {
  const Match nasal = phones_after(nucleus.right, "(?!<word>){nas}");
  return nasal ? nasal.mark() : nucleus.right;
}

// When the word ends there, the tone waits for the next chunk.
void trail(const Word& word, Span nucleus, Mark position) {
  tune.trailing = {position, nucleus.left, word.token()};
  if (lies_before(position, word.right()) && holds_token(Stream::phone, {position, word.right()}))
    place_trailing_tone();
}

Syllable first_syllable_with(int stress, const Word& word) {
  for (const Syllable& syllable : syllables_in(word.span())) {
    if (syllable.has_stress(stress)) return syllable;
  }
  return {};
}

void accent_stressed_syllable(const Word& word) {
  const Syllable syllable = stressed_syllable(word);
  Span nucleus = nucleus_of(syllable ? syllable.left() : word.left());
  if (!nucleus) return;
  if (word->stress_level == 0) {
    tune.trailing = {};
    return place_interpolated_tones(word, nucleus.left);
  }
  place_leading_tone(word, nucleus.left);
  place_accent_tone(word, nucleus.left);

  // Exactly two primary stresses, as in "thirteen", get an accent tone each.
  const Match two = scan_right(Stream::syllable, syllable.left(), Stream::word).match("1[^1]*@1[^1]*<word>");
  if (const Span second = nucleus_of(two[0].run_end(Stream::syllable))) {
    nucleus = second;
    place_accent_tone(word, nucleus.left);
  }
  trail(word, nucleus, end_with_nasal(nucleus).run_end(Stream::phone));
}

}  // namespace

Syllable stressed_syllable(const Word& word) {
  const Syllable primary = first_syllable_with(1, word);
  return primary ? primary : first_syllable_with(2, word);
}

Syllable last_primary_syllable(const Word& word) {
  Syllable last;
  for (const Syllable& syllable : syllables_in(word.span())) {
    if (syllable.has_stress(1)) last = syllable;
  }
  return last;
}

// A glide after an obstruent hands the tone on to it: "sweet", "quick".
Mark leading_tone_position(const Phone& before_nucleus) {
  const bool glide = before_nucleus.is(PhoneClass::con, Sonority::son) && !before_nucleus.is(Manner::liq);
  const Phone earlier = before_nucleus.prev_in(Stream::word);
  return glide && earlier.is(Sonority::not_son) ? earlier.left() : before_nucleus.left();
}

void place_word_accent(const Word& word) {
  accent_stressed_syllable(word);
  if (word.is(Downstep::down)) tune.frame.downstep_pitch(3);
}

void accent_final_syllable(const Word& word) {
  const Span nucleus = nucleus_of(last_primary_syllable(word).left());
  Mark position = end_with_nasal(nucleus).adjacent(Stream::phone, Direction::right);
  if (!position) position = nucleus.right.adjacent(Stream::phone, Direction::right);
  if (!position) return;
  place_leading_tone(word, nucleus.left);
  place_accent_tone(word, nucleus.left);
  trail(word, nucleus, position);
}

// There is none where the next syllable is itself accented.
void place_trailing_tone() {
  const auto [position, nucleus, word] = tune.trailing;
  const Syllable next_syllable = Syllable::at(nucleus).next();
  const Word next_word = Word::at(nucleus).next();
  if (!(next_syllable && !next_syllable.has_stress(1)) && !(next_word && next_word->stress_level == 0)) return;

  const double level = word.acc_valu == Accent::lsh ? 0.85 : 0.5;
  place_f0_target(position, {focus_adjustment(word, 0.8), tune.post_nuclear ? tune.phrase_tone_level : level});
}

}  // namespace narrex
