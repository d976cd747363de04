// The durations of the nasals, liquids and glides, in ms. A liquid or glide inside a nucleus is timed again with it.

#include "rules/driver/state.h"
#include "rules/prosody/consonant_durations.h"

namespace narrex {
namespace {

bool is_nonsonorant_consonant(Phone p) { return p.is(PhoneClass::con, Sonority::not_son); }

}  // namespace

// The first test that holds decides, so the order is part of the rule: the [n] of "open." gets 90
// although a pause follows, as its test stands above the pause's 100.
double cons_dur_n(Phone p) {
  release_before_pause(p, 80);

  const Phone prev = p.prev();
  const Phone next = p.next();
  if (prev.is("Xx") && p.ends(Stream::word)) return next.is("d") ? 100 : 90;       // open door, open
  // An [n] that ends its word after [X] or [x] has returned already, so this one stands further
  // in.
  if (p.prev_in(Stream::syllable).is("Xx")) return prev.prev().is("m") ? 50 : 90;  // moment, recent
  if (next.is_vowel() && next.is_unstressed()) return 30;                          // money
  if (next.is_pause()) return 100;                                                 // sun.
  if (prev.is("?")) return 100;                                                    // button
  if (next.is("f")) return 90;                                                     // infant
  if (next.is("?")) return 45;                                                     // mountain
  if (next.is("n")) return 30;                                                     // ten names
  if (prev.is(Height::low) && p.next_in(Stream::word).is("t")) return 40;          // plant
  if (next.is("s")) return 70;                                                     // dance
  // [f], [s], and [t] after a low vowel are voiceless obstruents too, but have their own 90, 70
  // and 40 from the lines above, which must stay there.
  if (next.is_voiceless() && next.is_any(Manner::stop, Manner::fric)) return 50;   // tent
  if (p.prev_in(Stream::syllable).is("yw") && prev.prev().is_vowel()) return 75;   // find
  if (p.next_in(Stream::syllable).is("d")) return 100;                             // send
  if (p.left().in(Stream::nucleus)) return 75;
  if (p.prev_in(Stream::syllable).is("s")) return 30;  // snow
  return 70;
}

double cons_dur_m(Phone p) {
  release_before_pause(p, 50);

  const Phone prev = p.prev();
  const Phone next = p.next();
  if (is_released(p)) return 100;                                                     // some.
  if (p.prev_in(Stream::syllable).is("s")) return 30;                                 // small
  if (next.is_unstressed()) return 50;                                                // summer
  if (p.is_unstressed() && !next.is_pause()) return 50;                               // bottom line
  // Stands above the word-initial test, so the [m] of "red man" gets 60 and not the 100 of "a
  // man".
  if (is_nonsonorant_consonant(prev)) return 60;                                      // admit
  if (p.starts(Stream::sentence)) return 80;                                          // Many
  if (p.left().in(Stream::word) && p.left() != progress.sent_start) return 100;       // a man
  if (next.is("m")) return 20;                                                        // same man
  // A lax vowel before the [m] gives 60; a tense one, or a liquid or glide, gives 40.
  if (next.is("p")) return prev.is(PhoneClass::vow, Tenseness::not_tense) ? 60 : 40;  // camp
  if (next.is("n")) return 55;                                                        // same night
  return 90;
}

double cons_dur_G(Phone p) {
  if (is_released(p)) return p.is_unstressed() ? 85 : 120;                  // going. sing.
  // Asked before the stress of the [G], so a velar stop in the same syllable gives 50 either way.
  if (p.next_in(Stream::syllable).is(Manner::stop, Place::vel)) return 50;  // sink
  if (p.is_unstressed()) return 80;                                         // going on
  if (is_nonsonorant_consonant(p.next())) return 80;                        // sings
  return 100;
}

double cons_dur_l(Phone p) {
  const Phone prev = p.prev();
  // Both outcomes return, so the tests below see only an [l] that does not begin a word.
  if (p.left().in(Stream::word)) {
    return is_nonsonorant_consonant(prev) || p.starts(Stream::inton_phr) ? 50 : 80;  // red light, a light
  }
  if (prev.is("n")) return 20;                                                    // only
  // The look back stops at the word and not at the syllable, so an [l] that opens a later syllable
  // is shortened too.
  if (p.prev_in(Stream::word).is(PhoneClass::con, Voicing::not_voic)) return 20;  // play
  // Of the voiced stops only [b] shortens the [l]; that of "glad" keeps 40.
  if (p.prev_in(Stream::word).is("b")) return 20;                                 // blue
  return 40;
}

double cons_dur_r(Phone p) {
  // [b] is a stop as well, so below the next test the [r] of "bring" would get 10.
  if (p.prev().is("mb")) return 30;                                                                      // bring
  if (p.prev_in(Stream::word).is_any(Manner::stop, Manner::fric)) return p.next().is_pause() ? 20 : 10;  // tree
  return p.is_unstressed() ? 40 : 50;
}

double cons_dur_y(Phone p) {
  const Phone prev = p.prev();
  if (p.prev_in(Stream::syllable).is_obstruent_or_nasal()) return 10;  // few
  if (prev.is(Transition::asp)) return 10;
  // There may be no phone before, hence the test of `prev` itself.
  if (prev && !prev.is_pause() && p.next().is("i")) return 20;  // a yield
  return 50;
}

double cons_dur_w(Phone p) {
  // Comes before stress, so an unstressed [w] gets 20 here against 10 elsewhere.
  if (p.prev_in(Stream::syllable).is_voiceless_stop()) return 20;  // queen
  return p.is_unstressed() ? 10 : 50;
}

}  // namespace narrex
