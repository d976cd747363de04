// A rule for each consonant. It returns the ms of the steady state, which for a stop is the closure, and may give the
// transition after the consonant a new duration: an aspiration, or a release into a pause.
#pragma once

#include "rules/language/language.h"

namespace narrex {

// stop_durations.cpp
double cons_dur_p(Phone p);
double cons_dur_t(Phone p);
double cons_dur_k(Phone p);
double cons_dur_b(Phone p);
double cons_dur_d(Phone p);
double cons_dur_g(Phone p);
double cons_dur_F(Phone p);
double cons_dur_glottal(Phone p);

// fricative_durations.cpp
double cons_dur_f(Phone p);
double cons_dur_v(Phone p);
double cons_dur_T(Phone p);
double cons_dur_D(Phone p);
double cons_dur_s(Phone p);
double cons_dur_z(Phone p);
double cons_dur_S(Phone p);
double cons_dur_Z(Phone p);

// sonorant_durations.cpp
double cons_dur_n(Phone p);
double cons_dur_m(Phone p);
double cons_dur_G(Phone p);
double cons_dur_l(Phone p);
double cons_dur_r(Phone p);
double cons_dur_y(Phone p);
double cons_dur_w(Phone p);

// Whether the consonant has a transition that leads into a pause.
inline bool is_released(Phone p) { return p.transition() && p.next().is_pause(); }

inline void release_before_pause(Phone p, int ms) {
  if (is_released(p)) put(Stream::Ms, ms, p.transition());
}

// The three `Ms` tokens of a phone. The outer two give the formant targets an instant at either end to stand on.
inline void put_steady_state(double ms, Span phone) { put(Stream::Ms, {0, to_int16(ms), 0}, phone); }

}  // namespace narrex
