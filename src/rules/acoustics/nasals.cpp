// [n], [m] and [G]. The murmur comes from a zero that moves away from the nasal pole, which it otherwise cancels.

#include "rules/acoustics/consonants.h"

namespace narrex {
namespace {

// The zero is furthest from the pole in the middle of the nasal, and glides there from both sides.
void nasalise(Phone p) {
  put(Stream::FNP, 270, p.span());
  const Span middle = put_inside(Stream::FNZ, 320, p, duration(p.span()) / 2);
  erase(Stream::FNZ, if_room({p.left(), middle.left}));
  erase(Stream::FNZ, if_room({middle.right, p.right()}));
}

// Between a sonorant and a voiceless sound the voice dies down all through the nasal: lamp, dance.
bool is_fading(Phone p) { return p.prev().is_sonorant() && p.next().is_voiceless() && !p.next().is_pause(); }

void fade(Phone p) { put_at(Stream::AV, 40, p.right() + 0, AtRange::leftward); }

// ---- [n]

void release_n(Span transition) {
  put(Stream::AH, 45, transition);
  put(Stream::FNZ, 250, transition);
  put(Stream::FNP, 250, transition);
  put(Stream::AV, 30, first_ms(30, transition));
  put(Stream::AV, 0, {transition.left + 30, transition.right});
}

// A voiceless stop is released through the nose, and holds its last segment for that: witness, acne.
void delay_after_stop(Phone n) {
  const Span transition = token_before(Stream::Ms, n.left());
  put(Stream::Ms, 30, if_room(token_before(Stream::Ms, transition.left)));
}

Formants formants_n(Phone p) {
  const Phone prev = p.prev();
  Formants f{.F1 = 300, .F2 = 1600, .F3 = 2500, .F4 = 3400, .F5 = 3800};
  if (is_tense_front(p.prev_in(Stream::word))) {  // seen
    f.F2.start = 1800;
    f.F3.start = 2600;
  } else if (is_front_or_palatal(prev)) {
    f.F2.start = 1700;  // sin
  } else if (prev.is("w") || prev.is(Backness::back)) {
    f.F2.start = 1200;  // down, soon
  }
  return f;
}

// ---- [m]

Formants formants_m(Phone p) {
  const Phone prev = p.prev();
  Formants f{.F1 = {300, 200}, .F2 = 1000, .F3 = {2500, 2300}};
  if ((prev.is_front() || prev.is("y")) && p.ends(Stream::word)) f.F2.start = 1100;  // seem
  if (prev.is("ou")) f.F2.start = 850;                                               // home
  if (phones_before(p.left(), "pal")) f.F2.start = 1400;                             // palm
  if (is_front_or_palatal(p.next())) f.F2.end = 1500;                                // me
  if (prev.is(Place::ret)) f.F3.start = 1800;                                        // arm
  return f;
}

// ---- [G]

void set_start_G(Phone p, Formants& f) {
  const bool before_pause = p.next().is_pause();
  if (p.prev().is("iey")) {
    f.F2.start = 2000;
    if (before_pause) f.F3.start = 2500;
  } else if (p.prev().is_front()) {  // sing
    f.F2.start = before_pause ? 1900 : 2200;
    f.F3.start = 2500;
  } else if (p.prev_in(Stream::syllable).is("rl")) {
    f.F1.start = 500;
    if (p.prev().is("r")) f.F2.start = 1680;
  }
}

void set_end_G(Phone p, Formants& f) {
  if (p.prev().is_front()) {
    f.F2.end = 2000;  // sing
  } else if (p.next().is_vowel() && !p.next().is_front()) {
    f.F3.end = 2000;  // long ago
  } else if (p.next().is("w")) {
    f.F2.end = 1150;  // long way
  } else if (p.next().is_pause() && p.prev().is("y")) {
    f.F2.end = 2200;  // boing.
  }
}

}  // namespace

Formants cons_target_n(Phone p) {
  if (const std::optional<Span> transition = transition_to_pause(p)) {
    put(Stream::AV, 45, p.span());
    release_n(*transition);
  } else if (is_fading(p) || (p.prev().is_sonorant() && p.next().is_stop())) {
    fade(p);
  } else {
    put(Stream::AV, 48, p.span());
  }
  put(Stream::B1, 40, p.span());
  put(Stream::B2, 300, p.span());
  put(Stream::B3, 260, p.span());
  nasalise(p);
  if (p.prev().is_voiceless_stop()) delay_after_stop(p);
  return formants_n(p);
}

Formants cons_target_m(Phone p) {
  if (p.left().in(Stream::word)) {
    put(Stream::AV, 57, p.span());
  } else if (is_fading(p)) {
    fade(p);
  } else {
    put(Stream::AV, 48, p.span());
  }
  put(Stream::AH, 60, transition_to_pause(p));
  put(Stream::B1, 80, p.span());
  put(Stream::B2, 175, p.span());
  put(Stream::B3, 120, p.span());
  nasalise(p);
  return formants_m(p);
}

Formants cons_target_G(Phone p) {
  if (is_fading(p)) {
    fade(p);
  } else {
    put(Stream::AV, 50, p.span());
  }
  put(Stream::AH, 50, transition_to_pause(p));
  put(Stream::B2, 150, p.span());
  put(Stream::B3, 150, p.span());
  nasalise(p);

  Formants f{.F1 = 300, .F2 = {1500, 1600}, .F3 = 2300, .F5 = 4400};
  set_start_G(p, f);
  set_end_G(p, f);
  return f;
}

}  // namespace narrex
