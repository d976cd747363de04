// [y], [w], [l] and [r] before the vowel of their syllable. After it they belong to the nucleus.

#include "rules/acoustics/consonants.h"

namespace narrex {
namespace {

bool raises_r(Phone neighbour) {
  return neighbour.is("T") || neighbour.is_any(Place::alv, Place::pal, Backness::front);
}

Formants r_after(Phone prev) {
  if (raises_r(prev)) return {.F1 = 400, .F2 = 1200, .F3 = 1800};       // three, try
  if (prev.is("p")) return {.F1 = 400, .F2 = 1400, .F3 = 1680};         // pry
  if (prev.is("b")) return {.F1 = 400, .F2 = 960, .F3 = 1560};          // brown
  if (prev.is(Place::lab)) return {.F1 = 400, .F2 = 1100, .F3 = 1680};  // fry
  if (prev.is_consonant()) return {.F1 = 400, .F2 = 1280, .F3 = 1800};  // cry
  return {.F1 = 400, .F2 = 1000, .F3 = 1600};
}

void voice_r(Phone p) {
  const Phone onset = p.prev_in(Stream::syllable);
  const std::optional<Span> lead_in = p.transition_before();
  if (onset.is("p")) {
    // No level of its own: the voice rises from the aspiration to the vowel.
    erase(Stream::AV, p.span());
    erase_boundary(Stream::AV, p.right());
  } else if (lead_in && onset.is(Manner::fric, Voicing::not_voic)) {
    put(Stream::AV, 50, {lead_in->left, p.right()});  // fry
  } else {
    put(Stream::AV, 50, p.span());
  }
}

}  // namespace

Formants cons_target_y(Phone p) {
  put(Stream::AV, 58, p.span());
  put(Stream::B2, 250, p.span());
  put(Stream::B3, 500, p.span());
  return {.F1 = 300, .F2 = 2100, .F3 = 2900};
}

Formants cons_target_w(Phone p) {
  put(Stream::AV, 50, p.span());
  put(Stream::B2, 80, p.span());
  put(Stream::B3, 60, p.span());

  Formants f{.F1 = 290, .F2 = 610, .F3 = 2300};
  if (p.prev_in(Stream::syllable).is_any(Place::alv, Place::pal, Place::vel) || p.next().is_front()) {
    f.F2 = 750;  // swan, we
  } else if (p.prev().is("r")) {
    f.F3.start = 1800;  // forward
  }
  return f;
}

Formants cons_target_l(Phone p) {
  const bool opens_word = p.left().in(Stream::word);
  const bool after_front_vowel = p.prev().is_front() && !p.ends(Stream::inton_phr);
  put(Stream::AV, opens_word ? 50 : 55, p.span());
  put(Stream::AH, 45, transition_to_pause(p));
  return {.F1 = 300, .F2 = after_front_vowel ? 1050 : 1100, .F3 = opens_word ? 2800 : 3000};
}

Formants cons_target_r(Phone p) {
  voice_r(p);
  put(Stream::B2, 100, p.span());
  put(Stream::B3, 120, p.span());

  Formants f = r_after(p.prev());
  if (raises_r(p.next())) {  // read
    f.F2.end = 1200;
    f.F3.end = 1800;
  }
  return f;
}

}  // namespace narrex
