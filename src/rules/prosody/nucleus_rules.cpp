// How long a nucleus is by nature, and what its place in the syllable and the word makes of that. All in ms.

#include <algorithm>

#include "rules/prosody/nucleus.h"

namespace narrex {
namespace {

int ceiling_before_voicing(const Nucleus& n) {
  const bool low = n.vowel.is(Height::low);
  if (n.size == 3) return 250;                                            // miles
  if (n.last.is("lr")) return 210;                                        // cold
  if (n.vowel.next().next_in(Stream::syllable).is_nasal()) return 160;    // time
  if (n.size == 2 && n.last.is("yw")) return 200;                         // side
  if (low && !phones_after(n.vowel.right(), "{con}+<word>")) return 150;  // admiral
  if (low && n.vowel.next_in(Stream::syllable).is_nasal()) return 170;    // man
  return kNoCeiling;
}

int ceiling_at_word_end(const Nucleus& n) {
  if (n.is("i", "r")) return 200;            // near
  if (n.is("i", "l")) return 220;            // feel
  if (n.is("R", "l")) return 250;            // girl
  if (n.starts_with("IE", "l")) return 200;  // fill, fell
  if (n.starts_with("ca", "l")) return 215;  // fall, doll
  if (n.starts_with("ca", "r")) return 200;  // war, far
  return kNoCeiling;
}

int floor_in_function_word(const Nucleus& n) {
  if (n.is("eo")) return 90;    // they, so
  if (n.size == 3) return 130;  // while
  if (n.size == 2) return 110;  // my
  return 0;
}

}  // namespace

int classify_nucleus(const Nucleus& n) {
  const bool low = n.vowel.is(Height::low);
  const bool closed = !n.ends(Stream::syllable);

  if (n.is("IUXx")) return 70;  // bit, book
  if (n.is("EH")) return 85;    // bet, but
  if (n.is("iu")) return 100;   // beat, boot
  if (n.is("eoR")) return 120;  // bait, boat, bird

  if (n.is("IU", "l")) return 125;   // fill, full
  if (n.is("E", "l")) return 130;    // fell
  if (n.is("o", "l")) return 165;    // foal
  if (n.is("u", "l")) return 185;    // fool
  if (n.is("c", "l")) return 190;    // fall
  if (n.is("a", "l")) return 140;    // doll
  if (n.is("A", "l")) return 180;    // pal
  if (n.is("eiR", "l")) return 195;  // fail, feel, furl

  if (n.size == 2 && low && n.last.is("r")) return closed && n.next.is("n") ? 180 : 140;  // barn, bar
  if (n.size == 1 && low && closed && n.next.is_nasal()) return 160;                      // ban
  if (n.size == 1 && low && n.vowel.is_vowel()) return 130;                               // bat
  if (n.size == 2 && n.last.is("r")) return 160;                                          // beer

  if (n.is("a", "wy") && n.next.is("n")) return 150;                                       // town, fine
  if (n.is("a", "w")) return 140;                                                          // out
  if (n.size == 2 && n.last.is(Manner::glid) && !closed && n.next.is_vowel()) return 210;  // lion
  if (n.size == 2) return 130;                                                             // bite
  if (n.size == 3) return 210;                                                             // mile
  return duration(n.span);
}

void sonorant_duration_rules(const Nucleus& n, NucleusTiming& plan) {
  plan.scale_nuc_dur(1.5, ceiling_before_voicing(n));
  plan.set_glides(20, 30);
  if (n.is("a", "w", "l")) plan.l_dur = 70;  // owls
}

void liquid_duration_rules(const Nucleus& n, NucleusTiming& plan) {
  plan.factor_mid = 1.2;
  plan.scale_nuc_dur(1.3, ceiling_at_word_end(n));
  plan.set_glides(20, 35);
}

void nucleus_shape_factor(const Nucleus& n, NucleusTiming& plan) {
  if (n.is("xX")) return;
  plan.nuc_dur = std::max<int>(to_int16(0.6 * plan.nuc_dur), floor_in_function_word(n));
  plan.set_glides(15, 20);
}

}  // namespace narrex
