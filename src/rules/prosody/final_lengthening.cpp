// The nucleus of a phrase's last syllable grows two and a half times, up to a ceiling in ms that depends on its vowel
// and on what closes the syllable: least before a voiceless stop, most before a voiced fricative.

#include "rules/prosody/nucleus.h"

namespace narrex {
namespace {

constexpr int kUsualCeiling = 250;

bool is_voiceless_consonant(Phone p) { return p.is(PhoneClass::con, Voicing::not_voic); }
bool is_voiced_stop(Phone p) { return p.is(Manner::stop, Voicing::voic); }
bool is_voiced_fricative(Phone p) { return p.is(Manner::fric, Voicing::voic); }
bool is_lax_and_not_low(Phone p) { return p.is(PhoneClass::vow, Tenseness::not_tense) && !p.is(Height::low); }

// A nasal before the stop does not shield the vowel: hit, hint.
bool is_cut_short(const Nucleus& n) { return (n.next.is_nasal() ? n.next.next() : n.next).is_voiceless_stop(); }

int unstressed_ceiling(const Nucleus& n) {
  if (n.last.is("x")) return 110;                                                  // sofa
  if (n.last.is("i")) return 150;                                                  // happy
  if (n.last.is("R")) return 120;                                                  // water
  if (n.last.is(Tenseness::tense)) return 150;                                     // yellow
  if (n.next.is_voiced() && n.next.is_any(Manner::stop, Manner::nas)) return 100;  // rapid
  if (is_voiced_fricative(n.next)) return 115;                                     // roses
  if (is_voiceless_consonant(n.next)) return 87;                                   // rabbit
  return 150;
}

int lax_ceiling(const Nucleus& n) {
  const bool nasal_or_voiced_stop = n.next.is_nasal() || is_voiced_stop(n.next);
  if (n.last.is(Height::high)) {
    if (is_cut_short(n)) return 130;                 // bit
    if (is_voiceless_consonant(n.next)) return 145;  // miss
    if (n.next.is("g")) return 210;                  // big
    if (nasal_or_voiced_stop) return 190;            // bin, bid
  }
  if (n.last.is(Height::mid)) {
    if (is_cut_short(n)) return 160;                 // bet
    if (is_voiceless_consonant(n.next)) return 150;  // mess
  }
  if (n.last.is("H") && n.next.is("g")) return 215;  // bug
  if (nasal_or_voiced_stop) return 205;              // bed
  return kUsualCeiling;
}

int tense_ceiling(const Nucleus& n) {
  if (n.last.is("i")) {
    if (n.next.is_voiceless_stop()) return 130;                                // beat
    if (is_voiceless_consonant(n.next)) return 150;                            // peace
    if (!n.ends(Stream::syllable) && is_voiced_fricative(n.next)) return 250;  // peas
  }
  if (n.vowel.is("i") && n.vowel.next().is_nasal()) return 220;            // bean
  if (is_voiced_fricative(n.vowel.next_in(Stream::syllable))) return 300;  // days
  if (is_voiceless_consonant(n.next)) return 170;                          // late
  return kUsualCeiling;
}

int low_ceiling(const Nucleus& n) {
  if (is_cut_short(n)) return 210;                             // bat
  if (n.next.is(Manner::fric, Voicing::not_voic)) return 220;  // pass
  if (n.next.is_nasal()) return 240;                           // ban
  if (n.next.is(PhoneClass::con, Voicing::voic)) return 300;   // bad
  return kUsualCeiling;
}

// With so much room, the liquid after a back or open vowel is drawn out too.
int with_long_liquid(int ceiling, const Nucleus& n, NucleusTiming& plan) {
  if (n.starts_with("ca", "r")) plan.r_dur = 70;
  if (n.starts_with("ca", "l") || n.starts_with("a", "w")) plan.l_dur = 70;
  return ceiling;
}

int two_phone_ceiling(const Nucleus& n, NucleusTiming& plan) {
  if (n.is("a", "w") && n.next.is_voiceless_stop()) return 200;       // out
  if (is_voiced_fricative(n.next)) return 200;                        // five
  if (is_voiceless_consonant(n.next)) return 170;                     // nice
  if (is_voiced_stop(n.next)) return with_long_liquid(280, n, plan);  // hard
  if (n.is("i", "r")) return 260;                                     // near
  if (is_lax_and_not_low(n.vowel) && n.last.is("l")) return 230;      // fill
  if (n.ends(Stream::word)) return with_long_liquid(295, n, plan);    // far, fly
  if (n.is("u", "l")) return 350;
  return kUsualCeiling;
}

int three_phone_ceiling(const Nucleus& n, NucleusTiming& plan) {
  if (n.is("a", "y", "l")) return n.ends(Stream::word) ? 325 : 310;  // mile, mild
  if (n.is("a", "w", "lr")) return with_long_liquid(300, n, plan);   // owl, hour
  return 350;
}

int ceiling(const Nucleus& n, NucleusTiming& plan) {
  if (n.last.is_vowel() && n.last.is_unstressed()) return unstressed_ceiling(n);
  if (is_lax_and_not_low(n.last)) return lax_ceiling(n);
  if (n.last.is(Tenseness::tense)) return tense_ceiling(n);
  if (n.last.is(Height::low)) return low_ceiling(n);

  if (n.size != 2 && n.size != 3) return kUsualCeiling;
  if (n.last.is("l") && n.last.prev().is("x")) return 140;  // table
  if (n.last.is("l") && n.last.prev().is("i")) return 300;  // feel
  return n.size == 2 ? two_phone_ceiling(n, plan) : three_phone_ceiling(n, plan);
}

}  // namespace

void vowel_duration_rules(const Nucleus& n, NucleusTiming& plan) {
  plan.factor_pre = 1.3;
  plan.factor_mid = 1.4;
  plan.factor_post = 1.3;
  plan.scale_nuc_dur(2.5, ceiling(n, plan));
  plan.set_glides(25, 35);
}

}  // namespace narrex
