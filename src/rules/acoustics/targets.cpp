#include "rules/acoustics/targets.h"

#include <cmath>

#include "rules/driver/state.h"

namespace narrex {
namespace {

constexpr int kF1TransitionMs = 25;  // between a vowel and a voiced stop
constexpr int kF3TransitionMs = 64;  // out of a liquid

bool is_voiced_stop(Phone p) { return p.is(Manner::stop, Voicing::voic); }

// A sound that comes out of silence has nothing to move from, and a fricative that runs into it has nowhere to go.
void settle_ends(Phone p, Formants& f) {
  const bool opens_sentence = p.left() == progress.sent_start;
  const bool holds_end = opens_sentence && !p.is_vowel() && !p.is_fricative();
  const bool holds_start = !opens_sentence && p.is_fricative() && p.next().is_pause();
  for (Formant* formant : {&f.F1, &f.F2, &f.F3, &f.F4, &f.F5}) {
    if (holds_start || formant->end == kNoTarget) formant->end = formant->start;
    if (holds_end) formant->start = formant->end;
  }
}

// Between two different targets the track is left without a token, and so glides from the one to the other.
void place(Stream track, Formant target, Phone p) {
  if (target.end == kNoTarget) return;
  if (target.start == target.end) {
    put(track, target.start, p.span());
    return;
  }
  if (target.start != kNoTarget) put(track, target.start, first_segment(p));
  put(track, target.end, last_segment(p));
}

// F1 keeps the vowel's value through the transition, all but the part nearest to the stop: bad, dog.
void hold_f1_beside_voiced_stops(Phone vowel, Formant f1) {
  if (const auto out = vowel.transition(); out && is_voiced_stop(vowel.next()) && duration(*out) > kF1TransitionMs) {
    put(Stream::F1, f1.end, {out->left, out->right - kF1TransitionMs});
  }
  if (!is_voiced_stop(vowel.prev()) || (vowel.prev().is("g") && vowel.is("a"))) return;
  if (const auto in = vowel.transition_before(); in && duration(*in) > kF1TransitionMs) {
    put(Stream::F1, f1.start, {in->left + kF1TransitionMs, in->right});
  }
}

// F3 takes its time after [r], and from [l] or [w] down to [R]: red, learn, work.
void place_f3(Formant f3, Phone p) {
  const auto in = p.transition_before();
  const bool slow = in && ((p.is_vowel() && p.prev().is("r")) || (p.is("R") && p.prev().is("lw")));
  if (!slow) {
    place(Stream::F3, f3, p);
  } else if (duration(Span{in->left, p.right()}) > kF3TransitionMs) {
    put(Stream::F3, f3.end, {in->left + kF3TransitionMs, p.right()});
  } else {
    put(Stream::F3, f3.end, last_segment(p));
  }
}

}  // namespace

void emit_formants(Phone p, Formants f) {
  settle_ends(p, f);
  place(Stream::F1, f.F1, p);
  if (p.is_vowel()) hold_f1_beside_voiced_stops(p, f.F1);
  place(Stream::F2, f.F2, p);
  place_f3(f.F3, p);
  if (f.F4.start != kNoTarget) place(Stream::F4, f.F4, p);
  if (f.F5.start != kNoTarget) place(Stream::F5, f.F5, p);
}

int exact_product(int value, double factor) {
  const double product = value * factor;
  const double rounding_error = std::fma(value, factor, -product);
  const bool rounded_outward = product * rounding_error < 0;
  return to_int16(rounded_outward ? std::nextafter(product, 0.0) : product);
}

}  // namespace narrex
