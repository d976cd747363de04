// Other ways of fitting the voice source to a voice. None of the built-in voices uses them.

#include <algorithm>

#include "rules/acoustics/acoustics.h"
#include "rules/acoustics/targets.h"
#include "rules/acoustics/tracks.h"

namespace narrex {
namespace {

// A level of 56 that neither opens an acoustic nucleus nor is fallen to from above.
bool is_middling_peak(int level, Span place) {
  const Span before = token_before(Stream::AV, place.left);
  return level == 56 && before && before.left.value(Stream::AV) <= 56 &&
         !scan_left(Stream::AV, place.left).to_boundary(Stream::acoust_nuc);
}

int in_hz(int tenths) { return exact_product(tenths, 0.1); }

}  // namespace

void lower_amplitudes(Span phone) {
  const auto lower = [](Stream track, Span span) {
    // A level of 0 is silence and stays 0; taking 3 dB from it would give a negative level.
    change_values(track, span, [](int level) { return level == 0 ? 0 : level - 3; });
  };
  if (!phone.left.adjacent(Stream::AV, Direction::right)) lower(Stream::AV, phone);
  lower(Stream::AF, phone);
  lower(Stream::AH, phone);

  // So is whatever sounds on into a pause.
  if (!Phone::after(phone.right).is_pause()) return;
  // Where the voice is already silent in the pause, AF and AH keep their levels there too.
  if (token_after(Stream::AV, phone.right).left.value(Stream::AV) == 0) return;
  for (const Stream track : {Stream::AV, Stream::AF, Stream::AH}) lower(track, token_after(track, phone.right));
}

void lower_voicing_amplitude(Span word) {
  // A level of 58 becomes 54 and 57 stays, but 56 becomes 52 only at a peak.
  change_values(Stream::AV, word, [](int level, Span place) {
    return level >= 58 || is_middling_peak(level, place) ? level - 4 : level;
  });
}

// Pole and zero get the same frequency and so cancel: targets of 1100 and 1300 tenths put both at
// 120 Hz. The value goes on the whole of the time line, not just on the word.
void tracheal_from_mean_f0(Span word) {
  double sum = 0;
  int count = 0;
  const Mark end = at_or_after(Stream::F0, word.right);
  for (Mark mark = at_or_before(Stream::F0, word.left); mark && mark != end; mark = mark.next(Stream::F0)) {
    if (const F0Target target = F0Target::after(mark)) {
      sum += target->name;
      ++count;
    }
  }
  // A word without F0 targets has no mean to divide out, and leaves both tracks as they were.
  if (count == 0) return;
  for (const Stream track : {Stream::FTP, Stream::FTZ}) {
    put(track, in_hz(to_int16(sum / count)), {left_end(), right_end()});
  }
}

void tracheal_from_f0(Span word) {
  const Mark breath = word.left.adjacent(Stream::phone, Direction::left);
  const Mark start = breath && Phone::after(word.left).is(Ghost::h) ? breath : word.left;
  for (const Span target : tokens_in(Stream::F0, {start, after_word(word)})) {
    // The pole lies 100 Hz below the pitch, but not below 0: 2000 tenths give a pole at 100 and a
    // zero at 150, and 900 give 0 and 50.
    const int pole = std::max(in_hz(target.left.value(Stream::F0)) - 100, 0);
    put(Stream::FTZ, pole + 50, target);
    put(Stream::FTP, pole, target);
  }
}

}  // namespace narrex
