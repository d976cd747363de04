// Formant targets. The rule of a phone never writes F1 to F5 itself: it returns the frequencies that the phone starts
// and ends on, and emit_formants lays them on the tracks.
//
//   Formants f{.F1 = 300, .F2 = {1260, 1360}};
//   if (p.prev().is_front()) f.F2.start = 1460;
#pragma once

#include "rules/language/language.h"

namespace narrex {

inline constexpr int kNoTarget = -1;

// In Hz. A start without an end is held through the phone; an end without a start is approached from the phone before.
struct Formant {
  constexpr Formant() = default;
  constexpr Formant(int hz) : start(hz), end(hz) {}
  constexpr Formant(int start_hz, int end_hz) : start(start_hz), end(end_hz) {}

  int start = kNoTarget;
  int end = kNoTarget;
};

struct Formants {
  Formant F1{}, F2{}, F3{}, F4{}, F5{};
};

void emit_formants(Phone p, Formants f);

// The first and the last `Ms` token of a phone, on which its start and end targets stand.
inline Span first_segment(Phone p) { return {p.left(), token_after(Stream::Ms, p.left()).right}; }
inline Span last_segment(Phone p) { return {token_before(Stream::Ms, p.right()).left, p.right()}; }

// A track value times a factor, truncated to 16 bits without being rounded first: 1000 x 0.85 gives 849, because the
// double 0.85 lies just below 17/20.
int exact_product(int value, double factor);

// The size of a track value, which has 16 bits too.
constexpr int abs_value(int value) { return to_int16(value < 0 ? -value : value); }

}  // namespace narrex
