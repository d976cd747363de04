/*
 * Turns a tone, given as a time and a level, into a target on the F0 stream. `place_in` finds the
 * stretch that bears the tone, picks an instant in it and reads the pitch from a `PitchFrame`.
 * That frame is either the tune's own or one taken as at the previous target and sunk by the
 * declination since. Durations must be known first: without time at both ends of the bearer,
 * nothing is placed.
 */
#include <algorithm>

#include "rules/prosody/intonation/tune.h"

namespace narrex {
namespace {

// A vowel carries a tone over its whole acoustic nucleus, and on through a nasal of the same syllable.
Span tone_bearer(Mark position) {
  const Phone phone = Phone::after(position);
  if (!phone.is_vowel()) return {position, phone.right()};

  const Mark start = at_or_before(Stream::acoust_nuc, position);
  const Mark end = token_after(Stream::acoust_nuc, start).right;
  const Match nasal = phones_after(at_or_after(Stream::phone, end), "(?!<syllable>){nas}");
  return {start, nasal ? nasal.mark() : end};
}

// The tracheal pole of a female voice follows the pitch, 100 Hz below it.
void place_tracheal_pair(Span target, double pitch) {
  // Pitch is in tenths of a hertz: 2200 gives a pole at 120 and a zero at 170. Below 1000 the pole
  // stays at 0.
  const int pole = std::max<int>(0, to_int16(pitch * 0.1 - 100));
  put(Stream::FTZ, pole + 50, target);
  put(Stream::FTP, pole, target);
}

void place_in(const PitchFrame& frame, Mark position, ToneTarget tone) {
  const Span bearer = tone_bearer(position);
  if (!has_time(bearer.left) || !has_time(bearer.right)) return;

  // The time is a share of the bearer: 0.75 of 120 ms lands 90 ms in. Above 1 the target falls
  // beyond the bearer, but no later than the right end.
  double ms = duration(bearer) * std::max(tone.time, 0.0);
  if (tone.time > 1) ms = std::min<double>(ms, duration({bearer.left, right_end()}));
  const Span target = instant(Stream::F0, bearer.left + ms);

  const double pitch = frame.pitch(tone.level);
  put(F0Token{to_int16(pitch), to_int16(frame.range()), to_int16(frame.base())}, target);
  if (settings.cur_voice.gender == 1) place_tracheal_pair(target, pitch);
  if (!progress.f0_pos.in(Stream::F0) || lies_before(progress.f0_pos, target.right)) progress.f0_pos = target.right;
}

// From `from` to the end of its word, and on to `to`.
double declination_time(Mark from, Mark to) {
  const Word first = Word::at(from);
  if (!first || lies_before(at_or_after(Stream::word, to), first.right())) return 0;

  double time =
      declination_step(first) * count_tokens(Stream::phone, {at_or_after(Stream::phone, from), first.right()});
  for (const Word& word : words_in({first.right(), at_or_after(Stream::word, to)})) {
    // The last word may reach past `to`, and then only its phones up to there count.
    time += declination_step(word) *
            count_tokens(Stream::phone, {word.left(), lies_before(to, word.right()) ? to : word.right()});
  }
  return time;
}

}  // namespace

void place_f0_target(Mark position, ToneTarget tone) { place_in(tune.frame, position, tone); }

void place_declined_f0(Mark position, ToneTarget tone) {
  const F0Target previous = F0Target::before(at_or_before(Stream::F0, position));
  if (!previous) return place_f0_target(position, tone);
  PitchFrame frame = tune.frame.as_at(previous.token());
  // Sinks this local frame only, so the tune's own does not take the same declination twice.
  frame.apply_declination(declination_time(previous.right(), position));
  place_in(frame, position, tone);
}

}  // namespace narrex
