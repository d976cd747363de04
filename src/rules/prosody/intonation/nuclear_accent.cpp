// The nuclear accent: the last and strongest accent of a phrase, from which its ending takes its course.

#include "rules/prosody/intonation/tune.h"

namespace narrex {
namespace {

void lengthen_focus_syllable(Mark nucleus) {
  const Mark start = at_or_before(Stream::syllable, nucleus);
  const Span syllable{start, Syllable::after(start).right()};
  if (!has_time(syllable.left) || !has_time(syllable.right)) return;
  // A syllable of 200 ms becomes 240; the cast drops any fraction.
  if (const int ms = duration(syllable); ms > 0) set_duration(syllable, static_cast<int>(1.2 * ms));
}

void place_leading_tone(const Word& word, Mark nucleus) {
  const bool high = word.is_any(Accent::h, Accent::hls);
  // With no phone before the nucleus in the phrase, the leading tone must share the nucleus with
  // the main tone, so it sits at its very start.
  if (!phones_before(nucleus, ".", Stream::inton_phr)) {
    return place_f0_target(nucleus, {0.02, high ? 0.98 : word.is(Accent::lhs) ? 0 : 0.25});
  }

  const Phone before = Phone::before(nucleus);
  const Mark position = leading_tone_position(before);
  const bool opens_word = same_place(Stream::phone, nucleus, word.left());
  if (opens_word && (before.is_sonorant() || before.is_nasal()) && !word.prev().is_function_word()) {  // "green apple"
    return place_f0_target(position, {0.9, high ? 0.85 : 0.35});
  }
  // Only the position depends on the phone it falls on: halfway through a vowel, but near the
  // start of a consonant.
  const double level = word.is(Accent::lhs) ? 0.15 : word.is(Accent::hls) ? 0.95 : 0.5;
  place_f0_target(position, {Phone::after(position).is_vowel() ? 0.5 : 0.1, level});
}

double main_tone_time(const Word& word) {
  const bool low = word.is_any(Accent::l, Accent::lsh);
  const bool opens_phrase = word.left().in(Stream::inton_phr);
  if (opens_phrase && !ends_phrase(word)) return 0.6;
  // Only a word that is the whole phrase gets this far, so its main tone comes earlier than the
  // 0.6 of a word with others after it.
  if (opens_phrase) return low ? 0.15 : 0.35;
  if (low) return 0.1;
  if (ends_phrase(word)) return 0.5;
  if (word->stress_level > 3) return 0.85;
  if (word.is(Focus::foc)) return 0.7;
  return 0.4;
}

double main_tone_level(const Word& word) {
  // For `hls` the high has already been placed as the leading tone, so the main tone is the fall
  // to the bottom of the range.
  if (word.is_any(Accent::l, Accent::lsh, Accent::hls)) return 0;
  return tune.phrase->bk_index > 2 ? 0.75 : 1.0;
}

// The order of calls shapes the tune, since each target reads the frame as it stands: the leading
// tone is placed before the downsteps, the main tone after them.
void place_accent_by_type(const Word& word, const Syllable& syllable) {
  place_leading_tone(word, tune.stress_nucleus);

  // Focus adds its own step to the one below, which each accent takes.
  if (word.is(Focus::foc)) tune.frame.downstep_pitch(word->stress_level == 3 ? 6 : word->stress_level == 4 ? 7 : 8);
  tune.frame.downstep_pitch(5);

  const ToneTarget main_tone{main_tone_time(word), main_tone_level(word)};
  place_f0_target(tune.stress_nucleus, main_tone);
  if (const Syllable last = last_primary_syllable(word); last && last.left() != syllable.left()) {  // "thirteen"
    // Moving the nucleus on makes the `lsh` rise below start from the later syllable too.
    tune.stress_nucleus = last.left();
    place_f0_target(tune.stress_nucleus, main_tone);
  }
  // The rise follows the low main tone in the same nucleus: at its end if the phrase has another
  // syllable, otherwise at 0.45, which leaves time after it.
  if (word.is(Accent::lsh))
    place_f0_target(tune.stress_nucleus, {syllable.next_in(Stream::inton_phr) ? 0.99 : 0.45, 1.0});

  // Comes after this accent's targets, so it lowers only what is placed later.
  if (word.is(Downstep::down)) tune.frame.downstep_pitch(3);
}

// A phrase tone of its own needs two more syllables or two more words; else the boundary tones do its work.
bool has_room_for_phrase_tone(const Word& word, const Syllable& syllable) {
  const Word next = word.next_in(Stream::inton_phr);
  if (next && !ends_phrase(next)) return true;
  // Here at most one more word follows, so the syllables after the stressed one are counted to the
  // end of that word, or of this one.
  return count_tokens(Stream::syllable, {syllable.right(), next ? next.right() : word.right()}) >= 2;
}

}  // namespace

void accent_and_phrase_tones(const Word& word) {
  const Syllable stressed = stressed_syllable(word);
  // A word without a stressed syllable is accented on its first.
  const Syllable syllable = stressed ? stressed : Syllable::at(word.left());
  tune.stress_nucleus = at_or_after(Stream::nucleus, stressed ? stressed.left() : word.left());
  tune.stress_syllable_end = syllable.right().run_end(Stream::syllable);

  // Has to come before the tones, whose instants are measured as shares of the durations it
  // changes.
  if (word.is(Focus::foc)) lengthen_focus_syllable(tune.stress_nucleus);
  place_accent_by_type(word, syllable);

  if (has_room_for_phrase_tone(word, syllable)) {
    // When the stressed syllable ends its word, the phrase tone is not placed here but left
    // pending in `tune`.
    tune.phrase_tone_pending = syllable.ends(Stream::word);
    if (!tune.phrase_tone_pending) place_phrase_tone();
  }
  if (ends_phrase(word)) place_boundary_tones();
}

}  // namespace narrex
