// What the stops have in common. The timing rules have given a stop its closure; its release is added here.
#pragma once

#include "rules/acoustics/consonants.h"

namespace narrex {

// A burst of frication, and the level at which it excites each parallel formant and the bypass. A level of 0 leaves
// that track alone.
struct Burst {
  int ms = 0;
  int AF = 0;
  int A1F = 0, A2F = 0, A3F = 0, A4F = 0, A5F = 0, AB = 0;
};

// The closure opens without a sound.
inline constexpr Burst kMuteBurst{.ms = 1, .AF = 0};

// The burst of [t], [d] and the flap. The shorter the vocal tract, the lower the formant that lies at its frequency.
Burst alveolar_burst(int ms, int af, int level);

// Lengthens the phone by a release segment that carries the burst, and returns that segment.
Span set_burst_spectrum(Phone p, const Burst& burst);

// The high resonances that shape an alveolar burst.
void set_alveolar_f4_f5(Formants& f);

// After a nasal the formants move on from where it left them: lamp, hand, think.
inline void drop_start_targets(Formants& f) { f.F1.start = f.F2.start = f.F3.start = kNoTarget; }

// The same stop follows, so the two share a closure: top part.
inline bool is_geminate(Phone p) { return p.next().token() == p.token(); }

// The jaw is still open as the stop closes: cap, cot.
inline bool closes_low_vowel(Phone p) { return p.prev().is(Height::low) && !p.left().in(Stream::syllable); }

}  // namespace narrex
