// A rule for each consonant outside a nucleus. It puts the consonant's voicing, noise and bandwidths on the tracks, and
// returns its formant targets. Amplitudes are in dB, frequencies in Hz.
#pragma once

#include "rules/acoustics/targets.h"

namespace narrex {

// voiceless_stops.cpp
Formants cons_target_p(Phone p);
Formants cons_target_t(Phone p);
Formants cons_target_k(Phone p);

// voiced_stops.cpp
Formants cons_target_b(Phone p);
Formants cons_target_d(Phone p);
Formants cons_target_g(Phone p);
Formants cons_target_F(Phone p);

// fricatives.cpp
Formants cons_target_f(Phone p);
Formants cons_target_v(Phone p);
Formants cons_target_T(Phone p);
Formants cons_target_D(Phone p);
Formants cons_target_s(Phone p);
Formants cons_target_z(Phone p);
Formants cons_target_S(Phone p);
Formants cons_target_Z(Phone p);

// nasals.cpp
Formants cons_target_n(Phone p);
Formants cons_target_m(Phone p);
Formants cons_target_G(Phone p);

// approximants.cpp
Formants cons_target_y(Phone p);
Formants cons_target_w(Phone p);
Formants cons_target_l(Phone p);
Formants cons_target_r(Phone p);

// Neighbours that draw F2 upward. The [y] that ends a diphthong has no place of articulation, so it goes by its name.
inline bool is_tense_front(Phone p) { return p.is(Tenseness::tense, Backness::front); }
inline bool is_front_or_palatal(Phone p) { return p.is_any(Backness::front, Place::pal) || p.is("y"); }

// The stretch in which a consonant dies away before a pause.
inline std::optional<Span> transition_to_pause(Phone p) { return p.next().is_pause() ? p.transition() : std::nullopt; }

// The first so many ms of a span; all of it, where fast speech has left it no more.
inline Extent first_ms(int ms, Span span) {
  return duration(span) > ms ? Extent(span.left, span.left + ms) : Extent(span);
}

// A value for one instant, so many ms into a consonant, or at its nearer end where that lies outside it.
inline Span put_inside(Stream track, int value, Phone p, int ms) {
  if (ms <= 0) return put(track, value, first_segment(p));
  if (ms >= duration(p.span())) return put(track, value, last_segment(p));
  return put_at(track, value, p.left() + ms);
}

}  // namespace narrex
