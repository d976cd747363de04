// [p], [t] and [k]: a silent closure, a burst, and aspiration in the transition that follows.

#include "rules/acoustics/stops.h"

namespace narrex {
namespace {

// Without a burst the closure takes up the whole phone, so AF is 0 right to its end. With one, it
// stops where the burst begins.
void close_and_release(Phone p, std::optional<Burst> burst) {
  const Mark opening = burst ? set_burst_spectrum(p, *burst).left : p.right();
  put(Stream::AF, 0, {p.left(), opening});
}

// Breath takes the place of voice: AV is 0 over the same transition in which AH is raised.
void aspirate(Phone p, int level) {
  put(Stream::AV, 0, p.transition());
  put(Stream::AH, level, p.transition());
}

// Made with the front of the tongue.
bool is_fronted(Phone p) { return is_front_or_palatal(p) || p.is(Place::alv); }

// ---- [p]

Burst burst_p(Phone p) {
  const Phone prev = p.prev();
  if (is_geminate(p)) return kMuteBurst;
  // A word-initial [p] before a vowel, and a word-final one after a front vowel or [l], get the
  // stronger noise of 60. Elsewhere AF falls to 50.
  if (p.starts(Stream::word) && p.next().is_vowel()) return {.ms = 5, .AF = 60, .AB = 70};              // pot
  if ((prev.is_front() || prev.is("l")) && p.ends(Stream::word)) return {.ms = 5, .AF = 60, .AB = 70};  // tip, help
  if (prev.is("l") && p.ends(Stream::inton_phr)) return {.ms = 5, .AF = 70, .AB = 70};
  return {.ms = 5, .AF = 50, .AB = 70};
}

Formants formants_p(Phone p) {
  const Phone prev = p.prev();
  const Phone next = p.next();
  Formants f{.F1 = 300, .F2 = 1000, .F3 = 2500};

  // Only one of these start rules applies. After a low vowel F1 alone is changed, and a nasal that
  // is itself alveolar is caught by is_fronted before the last branch is reached.
  if (closes_low_vowel(p)) {
    f.F1.start = 500;  // top
  } else if (prev.is(Backness::cent)) {
    f.F2.start = 800;  // cup
  } else if (prev.is(Backness::front, Tenseness::not_tense)) {
    // The lax front vowels have to be picked out before is_fronted, which would take them too and
    // start F2 at 1500.
    f.F2.start = 1200;  // tip
  } else if (is_fronted(prev)) {
    f.F2.start = 1500;  // deep, spin
  } else if (prev.is_nasal()) {
    drop_start_targets(f);
  }

  if (p.left().in(Stream::word)) f.F1.end = 400;
  if (next.is("ac")) f.F2.end = 800;                      // pot, paw
  // In "pin" F2 rises from 1000 to 1500. If the [p] opens the sentence, settle_ends holds it at
  // 1500 throughout.
  if (is_fronted(next) || next.is("X")) f.F2.end = 1500;  // pin, tops
  if (prev.is(Place::ret)) f.F3 = {1800, 2300};           // harp
  return f;
}

// ---- [t]

std::optional<Burst> burst_t(Phone p) {
  // No burst at all is returned here, so close_and_release keeps the noise off for the whole
  // phone.
  if (is_geminate(p) || p.next().is("n")) return std::nullopt;                          // hot tea, witness
  // The [S] must belong to the same syllable, or the stop gets the ordinary alveolar burst.
  if (p.next_in(Stream::syllable).is("S")) return Burst{.ms = 5, .AF = 70, .A4F = 60};  // chin
  return alveolar_burst(10, 70, 50);
}

Formants formants_t(Phone p) {
  const Phone prev = p.prev();
  const Phone next = p.next();
  Formants f{.F1 = 300, .F2 = 1600, .F3 = 2600};
  set_alveolar_f4_f5(f);

  // The nasal is tested first here, whereas in formants_p the low vowel is.
  if (prev.is_nasal()) {
    drop_start_targets(f);
  } else if (closes_low_vowel(p)) {
    f.F1.start = 500;  // cat
  } else if (is_tense_front(p.prev_in(Stream::word))) {
    // F3 keeps its start of 2600 after a tense front vowel of the same word; the branch below
    // raises it to 2800.
    f.F2.start = 1800;  // seat
  } else if (is_front_or_palatal(prev)) {
    f.F2.start = 1800;  // sit, wished
    f.F3.start = 2800;
  }

  if (is_front_or_palatal(next)) {  // tea, chin
    // Before [A] F2 still ends on 1600, though F3 is raised as for the other front sounds.
    if (!next.is("A")) f.F2.end = 1700;
    f.F3.end = 2700;
  }
  return f;
}

// ---- [k]

int aspiration_k(Phone p) {
  if (!p.next().is_pause()) return 60;
  if (p.prev().is("ie")) return 50;  // seek.
  if (p.prev().is("I")) return 60;   // sick.
  return 55;
}

// A velar burst takes its colour from the vowel of its own syllable.
Burst onset_burst_k(Phone next) {
  // These are taken out before the general tests for front sounds and vowels, which would
  // otherwise give them a burst in A2F.
  if (next.is("iey")) return {.ms = 10, .AF = 70, .A3F = 60};   // key, cute
  if (next.is_front()) return {.ms = 10, .AF = 60, .A2F = 70};  // kit
  if (next.is_vowel()) return {.ms = 10, .AF = 70, .A2F = 70};  // cot
  if (next.is("w")) return {.ms = 10, .AF = 70, .A2F = 60};     // quit
  if (next.is("rl")) return {.ms = 10, .AF = 70, .A2F = 65};    // crow
  return {.ms = 10, .AF = 65, .A2F = 60};
}

Burst coda_burst_k(Phone p) {
  const Phone prev = p.prev();
  // A following stop or nasal decides the burst whatever the vowel was.
  if (p.next().is_any(Manner::stop, Manner::nas)) return {.ms = 10, .AF = 60, .A2F = 70};  // acne
  if (prev.is_front() || prev.is("yX")) return {.ms = 10, .AF = 60, .A3F = 60};            // sick
  if (prev.is(Backness::cent)) return {.ms = 10, .AF = 70, .A2F = 70};                     // luck
  if (prev.is(Place::ret)) return {.ms = 10, .AF = 60, .A3F = 70};                         // park
  return {.ms = 10, .AF = 65, .A2F = 70};
}

std::optional<Burst> burst_k(Phone p) {
  // The coda test comes before the geminate test, so a doubled [k] that closes its syllable still
  // gets a burst here. It is drop_geminate_release that later silences the last segment, if there
  // is room.
  if (p.ends(Stream::syllable)) return coda_burst_k(p);
  if (is_geminate(p)) return std::nullopt;
  return onset_burst_k(p.next());
}

void set_start_k(Phone p, Formants& f) {
  const Phone prev = p.prev();
  if (prev.is_nasal()) drop_start_targets(f);

  // These tests are not exclusive, and a later one overwrites an earlier one. They also follow
  // drop_start_targets, so that a start it has dropped can be set again.
  if (prev.is_any(Backness::front, Backness::cent) && closes_low_vowel(p)) f.F1.start = 500;  // back, lock
  if (prev.is("Uoc") && p.next().is_pause()) f.F1.start = prev.is("c") ? 500 : 400;           // talk. book.
  if (p.prev_in(Stream::syllable).is("rl")) f.F1.start = 500;                                 // park, milk

  if (prev.is_front() || prev.is("y")) f.F2.start = prev.is("i") ? 2100 : 1900;  // seek; sick, like
  if (prev.is(Place::ret)) f.F2.start = 1680;                                    // park
  if (prev.is(Backness::cent)) f.F2.start = 1760;                                // luck
  if (prev.is("o")) f.F2.start = 960;                                            // oak
  if (prev.is("u")) f.F2.start = 1000;                                           // duke

  if (prev.is("ey")) f.F3.start = 2500;  // lake, like
}

void set_end_k(Phone p, Formants& f) {
  const Phone next = p.next();
  // The first match decides. In "seek." F2 runs from 2100 to 1900, while after other sounds a [k]
  // before a pause ends on 1500.
  if (is_fronted(next)) {
    f.F2.end = 1900;
    f.F3.end = p.next_in(Stream::syllable).is("iey") ? 2500 : 2600;  // key; kit, six
  } else if (next.is_any(Backness::cent, Backness::back)) {
    f.F2.end = next.is(Backness::cent) ? 1600 : 1150;  // cut; coat
    f.F3.end = 2000;
  } else if (next.is("w")) {
    f.F2.end = 1150;  // quit
  } else if (next.is_pause()) {
    if (p.prev().is("iey")) f.F2.end = 1900;  // seek.
  } else {
    f.F2.end = 1600;
  }
}

}  // namespace

Formants cons_target_p(Phone p) {
  put(Stream::AV, 0, p.transition());
  if (p.is(Transition::asp)) aspirate(p, p.next().is("r") ? 65 : 60);
  // Before a pause this level is written last and so stands: 40 after a vowel that is not front,
  // 55 otherwise.
  if (p.next().is_pause()) aspirate(p, p.prev().is_vowel() && !p.prev().is_front() ? 40 : 55);  // top. tip.
  close_and_release(p, burst_p(p));
  return formants_p(p);
}

Formants cons_target_t(Phone p) {
  if (p.is(Transition::asp)) aspirate(p, 63);
  if (p.next().is_pause()) aspirate(p, 55);
  close_and_release(p, burst_t(p));
  return formants_t(p);
}

Formants cons_target_k(Phone p) {
  // The level is 5 lower without primary stress: 60 becomes 55 before a vowel.
  if (p.is(Transition::asp)) aspirate(p, aspiration_k(p) - (p.is(Stress::stress1) ? 0 : 5));
  close_and_release(p, burst_k(p));

  Formants f{.F1 = 300, .F2 = 1500, .F3 = 2300};
  set_start_k(p, f);
  set_end_k(p, f);
  return f;
}

}  // namespace narrex
