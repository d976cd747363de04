// The closures of the stops, their aspiration and their release into a pause, in ms.

#include "rules/prosody/consonant_durations.h"

namespace narrex {
namespace {

// Times the breath on the transition, apart from the closure that the caller returns. The phone
// must already carry the `asp` mark, as set_phone_transition leaves it; without it nothing is
// written.
void aspirate(Phone p, int stressed_ms, int unstressed_ms) {
  if (p.is(Transition::asp)) put(Stream::Ms, p.is_unstressed() ? unstressed_ms : stressed_ms, p.transition());
}

}  // namespace

double cons_dur_p(Phone p) {
  // The place in the word matters only to an unstressed [p]; a stressed one has 50 everywhere.
  aspirate(p, 50, p.starts(Stream::word) ? 40 : 20);
  release_before_pause(p, 40);

  if (p.next().is("p")) return 30;                                 // top part
  if (p.next().is_pause()) return 115;                             // top.
  if (p.prev().is_vowel() && p.ends(Stream::syllable)) return 80;  // topmost
  return 60;
}

double cons_dur_t(Phone p) {
  aspirate(p, 70, 30);
  release_before_pause(p, 80);

  const Phone prev = p.prev();
  const Phone next = p.next();
  // Empty elsewhere, which is why the first [S] test below asks for the syllable boundary as well
  // before it takes "not unstressed" for an answer.
  const Syllable opened = Syllable::after(p.left());  // only where the [t] begins one
  // Comes before the pause test for [s], so the [t] of "lists." gets 35 and not the 95 of "cats."
  if (prev.is("s") && next.is("s")) return 35;        // lists
  if (next.is("t")) return 30;                        // hot tea
  if (prev.is("nG")) return 30;                       // tent
  if (next.is("S") && p.left().in(Stream::syllable) && !opened.is_unstressed()) return 45;  // chin
  if (next.is("S")) return next.next().is_pause() ? 65 : 35;                                // rich. richer
  if (next.is("s") && next.next().is_pause()) return 95;                                    // cats.
  if (next.is_nasal()) return 75;                                                           // oatmeal
  if (opened.is_stressed()) return 60;                                                      // attack
  return 50;
}

double cons_dur_k(Phone p) {
  // A word-final [k] keeps the transition time that it has, even when it is marked as aspirated;
  // [p] and [t] have no such limit.
  if (!p.ends(Stream::word)) aspirate(p, 70, 40);
  release_before_pause(p, 80);

  // Needs both neighbours: with a vowel after the nasal and [k], as in "donkey", the next line
  // gives 50.
  if (p.prev().is_nasal() && p.next().is_consonant()) return 30;                        // thanks
  if (p.prev().is_obstruent_or_nasal() || p.next().is_obstruent_or_nasal()) return 50;  // sky, act
  if (p.next().is_unstressed()) return 50;                                              // lucky
  return 80;
}

double cons_dur_b(Phone p) {
  release_before_pause(p, 75);

  const Phone prev = p.prev();
  const Phone next = p.next();
  if (next.is("f")) return 100;                                    // subfloor
  if (prev.is_nasal()) return 45;                                  // amber
  if (prev.is_fricative() && p.starts(Stream::word)) return 80;    // nice boat
  // Stands above the word-initial 90, so the [b] of "good boat" gets 50.
  if (prev.is_any(Manner::stop, Manner::fric)) return 50;          // football
  if (p.starts(Stream::word)) return 90;                           // boat
  if (p.is_unstressed()) return 50;                                // baby
  if (next.is_unstressed() && !next.next().is_pause()) return 50;  // rob a bank
  return 80;
}

double cons_dur_d(Phone p) {
  const Phone prev = p.prev();
  const Phone next = p.next();
  release_before_pause(p, prev.is("l") ? 40 : 130);

  if (prev.is("l")) return 40;                                  // cold
  if (prev.is_nasal()) return 15;                               // hand
  // Both [d]s of "hand down" get 15: the first by the line above, the second by looking past the
  // first to the nasal.
  if (prev.is("d") && prev.prev().is_nasal()) return 15;        // hand down
  if (p.next_in(Stream::syllable).is_nasal()) return 60;        // didn't
  if (p.is_unstressed()) return 45;                             // rapid
  if (next.is_vowel() && !next.is(Stress::stress1)) return 45;  // made a
  if (prev.is_stop()) return 45;                                // robbed
  if (p.is(Transition::asp)) return 35;
  if (p.ends(Stream::word) || p.ends(Stream::inton_phr)) return 60;  // bad
  if (next.is("Z")) return 50;                                       // jam
  return 80;
}

double cons_dur_g(Phone p) {
  release_before_pause(p, 130);

  if (p.prev().is_stop()) return 55;                         // outgo
  if (p.ends(Stream::word) && p.next().is("r")) return 40;   // big rat
  if (p.prev().is_nasal()) return 25;                        // finger
  // Before a pause even an unstressed [g] gets the full 70.
  if (p.is_unstressed() && !p.next().is_pause()) return 50;  // galore
  return 70;
}

// Goes by the phone before alone, and writes neither aspiration nor release.
double cons_dur_F(Phone p) { return p.prev().is_nasal() ? 15 : 20; }

double cons_dur_glottal(Phone) { return 90; }

}  // namespace narrex
