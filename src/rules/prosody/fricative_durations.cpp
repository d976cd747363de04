// The durations of the fricatives, in ms. A pause counts as stressed.

#include "rules/driver/state.h"
#include "rules/prosody/consonant_durations.h"

namespace narrex {
namespace {

// Finds a sentence start even where no pause stands before the phone; `cons_dur_D` tests for the
// pause separately.
bool opens_sentence(Phone p) { return static_cast<bool>(scan_left(Stream::phone, p.left()).to(progress.sent_start)); }

// Either [s] of a cluster [sts] inside a word, by what follows the cluster.
double s_in_sts(Phone after) { return after && !after.is_pause() ? 55 : 110; }

// In "lists" and "cats".
double s_after_t(Phone p) { return p.prev().prev_in(Stream::word).is("s") ? s_in_sts(p.next()) : 80; }

// Both neighbours must share the phone's syllable; an alveolar across a syllable boundary does not
// count.
bool is_between_alveolars(Phone p) {
  return p.prev_in(Stream::syllable).is(Place::alv) && p.next_in(Stream::syllable).is(Place::alv);
}

// Expects the next phone to be [t], which `cons_dur_s` has checked.
double s_before_t(Phone p) {
  const Phone t = p.next();
  if (p.starts(Stream::word)) return 100;  // stay
  // The [s] two phones on must be in the same word and have a phone after it, whose kind then
  // decides: a pause after "lists" gives 110, a vowel 55. `s_after_t` gives the second [s] its
  // value by the same rule.
  if (const Phone s = p.next_in(Stream::word).next_in(Stream::word); s.is("s") && s.next()) {
    return s_in_sts(s.next());  // lists
  }
  if (t.next().is_pause() && t.ends(Stream::word)) return 150;  // list.
  // Reached only by a [t] that stands before a pause without ending its word.
  if (t.next().is_pause() && t.is(Stress::stress1)) return 180;
  return 80;  // mister
}

// The first test that fits decides, so a [t] in the same syllable outranks the pause: "rich." gets
// 160 where "fish." gets 180.
double unscaled_S(Phone p) {
  const Phone next = p.next();
  if (p.prev_in(Stream::syllable).is("t")) return next.is_pause() ? 160 : 75;  // rich. chin
  if (next.is_pause()) return p.is_unstressed() ? 150 : 180;                   // finish. fish.
  if (next.is_fricative()) return 90;                                          // wishful
  if (p.prev().is_nasal()) return 100;                                         // mansion
  if (next.is_any(Manner::stop, Manner::nas)) return 110;                      // wished
  if (p.is_unstressed()) return 100;                                           // nation
  if (next.is_unstressed()) return 125;                                        // wish it
  return 150;
}

}  // namespace

double cons_dur_f(Phone p) {
  const Phone next = p.next();
  if (p.prev().is_any(Manner::fric, Manner::stop)) return 110;  // sphere
  if (next.is_any(Manner::stop, Manner::fric)) return 70;       // soft
  // An unstressed [f] before a pause falls through to 150, because the next test does not catch it
  // either: a pause counts as stressed.
  if (p.is_unstressed() && !next.is_pause()) return 100;        // forget
  if (next.is_unstressed()) return 100;                         // half a
  return 150;
}

double cons_dur_v(Phone p) {
  const Phone next = p.next();
  if (next.is_unstressed()) return 60;                                              // never
  // Tested before the phone's own stress, so an unstressed [v] also gets the full 150 before a
  // pause.
  if (next.is_pause()) return 150;                                                  // love.
  if (p.is_unstressed()) return 60;                                                 // of old
  if (p.prev().is_obstruent_or_nasal() || next.is_obstruent_or_nasal()) return 50;  // invite, loves
  return 80;
}

// Besides returning the steady state, this sets the transition into a pause to 40 ms, whichever of
// the returns below is taken.
double cons_dur_T(Phone p) {
  release_before_pause(p, 40);

  const Phone next = p.next();
  if (p.prev().is_obstruent_or_nasal()) return 70;       // month
  if (next.is_fricative()) return 70;                    // myths
  if (next.is_unstressed()) return 80;                   // method
  if (p.is_unstressed() && !next.is_pause()) return 80;  // mammoth ice
  return 115;
}

double cons_dur_D(Phone p) {
  if (p.prev().is_pause() || opens_sentence(p)) return 15;  // The
  // Unlike in `cons_dur_v`, lack of stress outranks a following pause, so the two longer values
  // below are for stressed phones only.
  if (p.is_unstressed()) return 50;                         // mother
  if (p.next().is_pause()) return 150;                      // breathe.
  if (p.ends(Stream::word)) return 120;                     // breathe in
  return 50;
}

double cons_dur_s(Phone p) {
  const Phone prev = p.prev();
  const Phone next = p.next();
  if (next.is("s")) return 30;             // nice song
  if (is_between_alveolars(p)) return 80;  // danced
  // Has to precede the obstruent test, which would give the [s] of "cats" 100 instead of 80.
  if (p.prev_in(Stream::word).is("t")) return s_after_t(p);
  if (prev.is_obstruent_or_nasal()) return 100;             // box
  if (next.is_fricative()) return 100;                      // sphere
  if (next.is_vowel() && next.is_unstressed()) return 100;  // lesson
  if (next.is("t")) return s_before_t(p);
  if (next.is_unstressed()) return 120;                                                // Christmas
  if (next.is("n") && next.next().is_pause()) return 140;                              // listen.
  // A stop with a pause or nothing after it does not shorten the [s] here; such a phone goes on to
  // the last two returns, 100 if unstressed and 140 if not.
  if (next.is_voiceless_stop() && next.next() && !next.next().is_pause()) return 100;  // spin
  if (next.is_pause()) return 200;                                                     // miss.
  if (p.is_unstressed()) return 100;                                                   // famous art
  return 140;
}

double cons_dur_z(Phone p) {
  const Phone next = p.next();
  if (p.starts(Stream::word)) return 130;                    // zoo
  if (next.is_pause()) return 150;                           // buzz.
  // Stress is tested before the fricative, so an unstressed [z] before one keeps 85 and does not
  // drop to 50.
  if (next.is_unstressed() || p.is_unstressed()) return 85;  // busy
  if (next.is_fricative()) return 50;                        // rose fell
  if (next.is_stop()) return 85;                             // buzzed
  if (p.prev_in(Stream::syllable).is("d")) return 80;        // roads end
  return 100;
}

// After a fricative about a third is taken off whatever the context gave: 150 becomes 99.
double cons_dur_S(Phone p) { return p.prev().is_fricative() ? unscaled_S(p) * 0.66 : unscaled_S(p); }

double cons_dur_Z(Phone p) {
  // The pause outranks a preceding [d], so the 50 applies only where speech goes on.
  if (p.next().is_pause()) return 100;  // beige.
  return p.prev().is("d") ? 50 : 80;    // jam, measure
}

}  // namespace narrex
