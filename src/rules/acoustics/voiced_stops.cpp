// [b], [d], [g] and the flap: a closure through which the voice is faintly heard, and a burst.

#include "rules/acoustics/stops.h"

namespace narrex {
namespace {

// A fricative on either side, or a voiceless stop before, takes the voice out of the closure. A
// voiceless stop that follows does not count.
bool is_devoiced(Phone p) { return p.prev().is_fricative() || p.prev().is_voiceless_stop() || p.next().is_fricative(); }

// Only the lowest harmonics pass the walls of a closed mouth.
void put_voice_bar(Span closure) {
  put(Stream::TL, 35, closure);
  put(Stream::AV, 35, closure);
}

// The burst has to be laid first: set_burst_spectrum returns the span it fills, and what is left
// of the phone before that span is the closure.
void close_and_release(Phone p, const Burst& burst, bool devoiced) {
  const Span release = set_burst_spectrum(p, burst);
  const Span closure{p.left(), release.left};
  // A devoiced stop gets no AV or TL value here at all. Otherwise the voice is held at 35 up to
  // the burst and is 0 during it.
  if (!devoiced) {
    put_voice_bar(closure);
    put(Stream::AV, 0, release);
  }
  put(Stream::AF, 0, closure);
  put(Stream::Ms, 1, first_segment(p));
}

// Before a pause the release is a short murmur that fades into breath.
void murmur_before_pause(Phone p, int av, int ah) {
  const std::optional<Span> out = transition_to_pause(p);
  if (!out) return;
  put(Stream::AV, av, first_ms(30, *out));
  // Nothing is put between 30 and 40 ms, so AV glides there. With av at 50 it holds 50 for 30 ms,
  // falls over the next 10, and is 0 to the end of the transition.
  put(Stream::AV, 0, {out->left + 40, out->right});
  put(Stream::AH, ah, out);
}

bool precedes_weak_syllable(Phone p) { return Syllable::after(p.right()).is_unstressed(); }

// ---- [b]

Burst burst_b(Phone p) {
  // The doubled stop is tested first, because the lines below would give it an audible burst.
  if (is_geminate(p)) return kMuteBurst;
  if (p.next().is_pause() || precedes_weak_syllable(p)) return {.ms = 5, .AF = 43, .AB = 70};  // rob. rob a bank
  return {.ms = 5, .AF = 60, .AB = 70};
}

Formants formants_b(Phone p) {
  const Phone prev = p.prev();
  const Phone next = p.next();
  // A single number sets both ends of a formant, and the tests below then move the end that a
  // neighbour touches. In "rib" before a pause, F2 runs from 1500 to 1000.
  Formants f{.F1 = 200, .F2 = 1000, .F3 = 2500};

  if (prev.is_nasal()) drop_start_targets(f);
  if (prev.is(Backness::cent)) f.F2.start = 800;     // rub
  if (is_front_or_palatal(prev)) f.F2.start = 1500;  // rib
  // This replaces both ends, so F3 climbs only to 2300. If another such sound follows, the last
  // test pulls the end down again and F3 stays at 1800.
  if (prev.is(Place::ret)) f.F3 = {1800, 2300};      // barb

  if (next.is("U")) f.F2.end = 800;                // book
  if (is_front_or_palatal(next)) f.F2.end = 1500;  // bit
  if (next.is("l")) f.F2.end = 1100;               // blue
  if (next.is(Place::ret)) f.F3.end = 1800;        // brown
  return f;
}

// ---- [d]

Burst burst_d(Phone p) {
  const Phone next = p.next();
  if (is_geminate(p)) return kMuteBurst;
  // This has to precede the next test, which mutes [d] before any stop.
  if (next.is(Place::alv, Manner::stop) && next.ends(Stream::inton_phr)) return {.ms = 10, .AF = 70, .A4F = 60};
  if (next.is_stop() || (next.is("n") && next.ends(Stream::nucleus))) return kMuteBurst;           // bedtime, sudden
  if (p.right().in(Stream::word) || precedes_weak_syllable(p)) return alveolar_burst(10, 58, 60);  // bad
  return alveolar_burst(10, 60, 60);
}

Formants formants_d(Phone p) {
  const Phone prev = p.prev();
  const Phone next = p.next();
  Formants f{.F1 = 200, .F2 = 1600, .F3 = 2600};
  set_alveolar_f4_f5(f);

  if (prev.is_nasal()) drop_start_targets(f);
  if (prev.is("l")) f.F2.start = 1100;            // cold
  // Only a vowel of the same word counts here. In "seed" before a pause, F2 falls from 1900 to
  // 1600 and F3 from 2700 to 2600.
  if (is_tense_front(p.prev_in(Stream::word))) {  // seed
    f.F2.start = 1900;
    f.F3.start = 2700;
  }

  if (next.is("l")) f.F2.end = 1100;                  // badly
  if (next.is(Place::pal) || is_tense_front(next)) {  // jam, deep
    f.F2.end = 1800;
    f.F3.end = 2700;
  }
  return f;
}

// ---- [g]

Burst onset_burst_g(Phone p) {
  if (is_geminate(p)) return kMuteBurst;
  if (p.next().is_vowel() || p.next().is("ywl")) return {.ms = 10, .AF = 65, .A2F = 70};  // go, glow
  return {.ms = 10, .AF = 65, .A2F = 65};
}

// In a coda the sound before [g] shapes the burst, where in an onset it is the sound after.
Burst coda_burst_g(Phone prev) {
  if (prev.is("iey")) return {.ms = 10, .AF = 65, .A2F = 70};                  // league
  if (prev.is(Place::ret)) return {.ms = 10, .AF = 55, .A3F = 60, .A4F = 50};  // morgue
  return {.ms = 10, .AF = 65, .A2F = 65};
}

void set_start_g(Phone p, Formants& f) {
  const Phone prev = p.prev();
  if (prev.is_nasal()) drop_start_targets(f);
  if (prev.is_any(Backness::front, Backness::cent) && closes_low_vowel(p)) f.F1.start = 400;  // bag, log

  // The first match wins, so these three come before the wider test for front vowels. If none
  // matches, F2 keeps the start it came with.
  if (prev.is("iey")) {  // league
    f.F2.start = 2200;
    f.F3.start = p.next().is_pause() ? 2900 : 2500;
  } else if (prev.is_front()) {
    f.F2.start = 2000;  // big
  } else if (prev.is("r")) {
    f.F2.start = 1680;  // morgue
  } else if (prev.is("l") || prev.is(Backness::back)) {
    f.F2.start = 1000;  // vulgar, rogue
  }
}

void set_end_g(Phone p, Formants& f) {
  const Phone next = p.next();
  if (next.is("wl")) {
    f.F2.end = 1150;  // glow
  } else if (p.prev().is_front()) {
    // A front vowel before [g] outranks whatever vowel follows. In "big" F2 starts and ends on
    // 2000, which place() lays down as one steady token.
    f.F2.end = 2000;                             // big
  } else if (next.is_front() || next.is("y")) {  // get
    f.F2.end = 1900;
    f.F3.end = 2400;
  } else if (next.is_vowel()) {  // go
    f.F2.end = 1600;
    f.F3.end = 2000;
  } else if (next.is_pause()) {
    if (p.prev().is("y")) f.F2.end = 1900;
  } else {
    f.F2.end = 1600;
  }
}

}  // namespace

Formants cons_target_b(Phone p) {
  if (p.next().is("rl")) put(Stream::AV, 50, p.transition());
  murmur_before_pause(p, 50, 50);
  close_and_release(p, burst_b(p), is_devoiced(p));
  return formants_b(p);
}

Formants cons_target_d(Phone p) {
  const bool after_l = p.prev().is("l");
  if (p.next().is("rl")) put(Stream::AV, 50, p.transition());
  if (after_l) {
    put(Stream::AH, 60, transition_to_pause(p));  // cold.
  } else {
    murmur_before_pause(p, 45, 55);
  }
  // After [l] the closure loses its voice bar as well, whatever the other neighbours are.
  close_and_release(p, burst_d(p), is_devoiced(p) || after_l);
  return formants_d(p);
}

Formants cons_target_g(Phone p) {
  if (p.is(Transition::asp)) {
    put(Stream::AH, 50, p.transition());
    put(Stream::AV, 0, p.transition());
  }
  murmur_before_pause(p, 45, 50);
  const Burst burst = p.ends(Stream::syllable) ? coda_burst_g(p.prev()) : onset_burst_g(p);
  // Unlike [b] and [d], [g] has no voice bar before a pause, even after a vowel.
  close_and_release(p, burst, is_devoiced(p) || p.next().is_pause());

  Formants f{.F1 = 300, .F2 = 1500, .F3 = 2300};
  set_start_g(p, f);
  set_end_g(p, f);
  return f;
}

Formants cons_target_F(Phone p) {
  // The flap does not go through close_and_release: its voice bar stops at the last segment, and
  // no AV value is put on the release.
  if (!is_devoiced(p)) put_voice_bar({p.left(), last_segment(p).left});
  const Span release = set_burst_spectrum(p, alveolar_burst(5, 45, 60));
  put(Stream::AF, 0, {p.left(), release.left});

  Formants f{.F1 = 300, .F2 = 1600, .F3 = 2500};
  if (is_tense_front(p.prev())) {  // meter
    // Both ends move here, and the tests below can still shift either one: between a tense front
    // vowel and [i], F2 runs from 1900 to 1800.
    f.F2 = 1900;
    f.F3 = 2700;
  }
  if (p.prev().is(Backness::back) || p.prev().is("w")) f.F2.start = 1400;   // motor
  if (is_front_or_palatal(p.next()) && !p.next().is("A")) f.F2.end = 1800;  // city
  return f;
}

}  // namespace narrex
