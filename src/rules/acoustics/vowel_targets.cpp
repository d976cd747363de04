// The first three formants of each vowel, in Hz, as its neighbours colour them. F4 and F5 are the voice's own.

#include "rules/acoustics/vowels.h"

namespace narrex {
namespace {

bool is_alveolar_or_palatal(Phone p) { return p.is_any(Place::alv, Place::pal); }

// Only neighbours inside the word count for what follows. The [r] before the vowel matters just
// when [l] comes after it, so that pair is tested ahead of the plain [l].
Formants vowel_target_i(Phone p) {
  const Phone next = p.next_in(Stream::word);
  if (next.is("r")) return {.F1 = 320, .F2 = 1880, .F3 = 2800};                      // ear
  if (next.is("l") && p.prev().is("r")) return {.F1 = 320, .F2 = 1920, .F3 = 2400};  // reel
  if (next.is("l")) return {.F1 = 320, .F2 = 2160, .F3 = 2800};                      // feel
  return {.F1 = 320, .F2 = 2160, .F3 = 2720};                                        // beat
}

// The adjustments build on each other, so their order counts: "will" first gets the 1560 of any
// [w] and then 1600.
Formants vowel_target_I(Phone p) {
  Formants f{.F1 = 440, .F2 = {1800, 1650}, .F3 = 2720};        // bit
  if (p.prev().is("lrw")) f.F2.start = 1560;                    // lip
  if (p.prev().is("w") && p.next().is("l")) f.F2.start = 1600;  // will
  if (p.next().is(Place::vel)) f.F2.end = 1800;                 // big
  // This comes last because it copies whatever start the lines above have settled on. In "lip" F2
  // moves from 1560 to 1650, but a vowel of 8 ms would hold 1560.
  if (duration(p.span()) < 10) f.F2.end = f.F2.start;           // too short to move
  return f;
}

Formants vowel_target_e(Phone p) {
  // The vowel glides: F1 falls from 470 to 350 while F2 rises from 1760 to 2000. Beside voiced
  // stops, hold_f1_beside_voiced_stops stretches these same F1 ends into the transitions.
  Formants f{.F1 = {470, 350}, .F2 = {1760, 2000}, .F3 = 2600};  // bay
  // An [r] of the same morph outranks the sound before the vowel. It turns the fall of F1 into a
  // rise to 520 and levels F2.
  if (p.next_in(Stream::morph).is("r")) {                        // air
    f.F1.end = 520;
    f.F2 = 1640;
  } else if (p.prev_in(Stream::syllable).is("l")) {  // lay
    f.F2.start = 1680;
  } else if (p.prev_in(Stream::syllable).is("D")) {  // they
    f.F2.end = 1960;
  }
  // This stands outside the chain and overrides the F2 end chosen there, so "late" runs from 1680
  // to 2120.
  if (p.next_in(Stream::word).is(Place::alv)) f.F2.end = 2120;  // bait
  return f;
}

Formants vowel_target_E(Phone p) {
  const Phone prev = p.prev();
  const Phone next = p.next();
  // The raised F1 is not used where [l] follows: those cases return 570 even if another [l] comes
  // before the vowel.
  const int f1 = p.prev_in(Stream::syllable).is("l") ? 650 : 570;                 // let
  if (prev.is("lwm") && next.is("s")) return {.F1 = f1, .F2 = 1560, .F3 = 2520};  // mess
  if (prev.is("r") && next.is("s")) return {.F1 = f1, .F2 = 1540, .F3 = 2520};    // rest
  if (prev.is("w") && next.is("l")) return {.F1 = 570, .F2 = 1560, .F3 = 2520};   // well
  if (next.is("l")) return {.F1 = 570, .F2 = 1640, .F3 = 2520};                   // bell
  if (next.is("g")) return {.F1 = f1, .F2 = 1760, .F3 = 2520};                    // beg
  return {.F1 = f1, .F2 = 1650, .F3 = 2520};                                      // bet
}

Formants vowel_target_A(Phone p) {
  // A nasal after the vowel lowers F1 by 80 and raises F2 by 220.
  if (p.next().is_nasal()) return {.F1 = 700, .F2 = 1800, .F3 = 2600};  // ban
  return {.F1 = 780, .F2 = 1580, .F3 = 2480};                           // bat
}

Formants vowel_target_H() { return {.F1 = 600, .F2 = 1300, .F3 = 2560}; }  // but

Formants vowel_target_X(Phone p) { return {.F1 = p.next().is("J") ? 440 : 400, .F2 = 1600, .F3 = 2560}; }  // roses

// F3 is the same in every case, and the first match gives F1 and F2. The order therefore carries
// meaning: suffixes and [l] come before the tests for the ends of the word.
Formants vowel_target_x(Phone p) {
  const auto schwa = [](int f1, int f2) { return Formants{.F1 = f1, .F2 = f2, .F3 = 2560}; };
  const bool initial = p.starts(Stream::word);
  const bool final = p.ends(Stream::word);
  if (!final && phones_after(p.right(), "bxl<morph>")) return schwa(440, 1000);  // capable
  if (p.next().is("l") && !initial) return schwa(440, 900);                      // bottle
  if (p.next().is("l")) return schwa(550, 1000);                                 // alone
  if (p.prev().is(Place::lab) && final) return schwa(550, 1300);                 // comma
  if (phones_after(p.right(), "kt<word>")) return schwa(525, 1300);              // perfect
  // A word that is nothing but this vowel is both initial and final. It is caught here, before the
  // initial case, unless a neighbouring [l] or labial has decided already.
  if (final) return schwa(550, 1400);                                            // soda
  if (initial) return schwa(600, 1300);                                          // about
  return schwa(400, 1300);                                                       // support
}

Formants vowel_target_a(Phone p) {
  // A [w] after the vowel is tested before one in front of it, so "wow" takes these values and not
  // those of "watt".
  if (p.next_in(Stream::syllable).is("w")) return {.F1 = 780, .F2 = 1500, .F3 = 2600};  // cow
  if (p.prev_in(Stream::word).is("w")) return {.F1 = 720, .F2 = 1200, .F3 = 2520};      // watt
  if (p.next_in(Stream::syllable).is("r")) return {.F1 = 700, .F2 = 1100, .F3 = 2400};  // car
  return {.F1 = 780, .F2 = 1200, .F3 = 2550};                                           // pot
}

// The tongue tip pulls [u] forward, and a short one has no time to get back.
Formant f2_of_u(Phone p) {
  const Phone next = p.next();
  // An [r] before the vowel settles the matter, whatever follows and however short the vowel is.
  if (p.prev().is("r")) return {1360, 1040};  // rude
  if (is_alveolar_or_palatal(p.prev())) {
    // Below 50 ms F2 drops by no more than 120, from 1360 to 1240, where a longer vowel may fall
    // by 600, from 1400 to 800.
    if (duration(p.span()) < 50) return {1360, is_alveolar_or_palatal(next) ? 1240 : 1320};
    return {1400, is_alveolar_or_palatal(next) ? 1040 : 800};  // suit; soup
  }
  // After a velar the tongue may already be heading for a front vowel, so this looks two phones
  // ahead.
  if (next.is(Place::vel)) return {1240, next.next().is_front() ? 1160 : 1080};  // spooky; spook
  return {1240, 1040};                                                           // boot
}

// Before [l] or [r] of its own syllable the vowel holds steady targets. Elsewhere F2 moves as
// f2_of_u decides, and F1 sinks slightly.
Formants vowel_target_u(Phone p) {
  if (p.next_in(Stream::syllable).is("l")) return {.F1 = 320, .F2 = 880, .F3 = 2600};  // pool
  if (p.next_in(Stream::syllable).is("r")) return {.F1 = 320, .F2 = 960, .F3 = 2200};  // poor
  return {.F1 = {320, 300}, .F2 = f2_of_u(p), .F3 = 2320};
}

Formants vowel_target_U(Phone p) {
  const Phone prev = p.prev();
  const Phone next = p.next();
  if (prev.is(Place::lab) && next.is("l")) return {.F1 = 450, .F2 = 960, .F3 = 2350};               // pull
  Formants f{.F1 = 450, .F2 = 1150, .F3 = 2350};                                                    // book
  // At an edge with no neighbour the negated tests would succeed, so the phone itself is checked
  // first. In "good" both this line and the next apply, and F2 stays level at 1240.
  if (prev && !prev.is(Place::lab) && is_alveolar_or_palatal(next)) f.F2.end = 1240;                // good
  if (prev.is_any(Place::alv, Place::pal, Place::vel) && next && !next.is("l")) f.F2.start = 1240;  // took
  return f;
}

// The vowel glides in F1 and F2 in each case. Before [l] F3 moves as well, from 2400 to 2850.
Formants vowel_target_o(Phone p) {
  if (p.next_in(Stream::syllable).is("r")) return {.F1 = {550, 400}, .F2 = {800, 850}, .F3 = 2400};  // more
  if (phones_after(p.right(), "[lr]", Stream::syllable)) {
    return {.F1 = {550, 450}, .F2 = {1000, 850}, .F3 = {2400, 2850}};  // pole
  }
  return {.F1 = {550, 400}, .F2 = {1250, 850}, .F3 = 2400};  // boat
}

Formants vowel_target_c(Phone p) {
  if (p.next_in(Stream::syllable).is("y")) return {.F1 = 480, .F2 = 880, .F3 = 2550};  // boy
  // For [r] and [l] the whole word is searched, while the glide above must share the syllable.
  if (p.next_in(Stream::word).is("r")) return {.F1 = 450, .F2 = 850, .F3 = 2550};      // for
  if (p.next_in(Stream::word).is("l")) return {.F1 = 680, .F2 = 960, .F3 = 2550};      // ball
  return {.F1 = 700, .F2 = 1000, .F3 = 2550};                                          // bought
}

// F3 lies lower here than in any other vowel. After [l] or [w], place_f3 delays the arrival at
// this value, by 64 ms from the start of the transition if there is room.
Formants vowel_target_R() { return {.F1 = 440, .F2 = 1200, .F3 = 1640}; }  // bird

}  // namespace

// Chooses the rule by the vowel's one-letter name. F4 and F5 are left unset, and emit_formants
// skips them for that reason.
Formants vowel_targets(Phone vowel) {
  switch (vowel.name()) {
    case 'i': return vowel_target_i(vowel);
    case 'I': return vowel_target_I(vowel);
    case 'e': return vowel_target_e(vowel);
    case 'E': return vowel_target_E(vowel);
    case 'A': return vowel_target_A(vowel);
    case 'H': return vowel_target_H();
    case 'X': return vowel_target_X(vowel);
    case 'x': return vowel_target_x(vowel);
    case 'a': return vowel_target_a(vowel);
    case 'u': return vowel_target_u(vowel);
    case 'U': return vowel_target_U(vowel);
    case 'o': return vowel_target_o(vowel);
    case 'c': return vowel_target_c(vowel);
    case 'R': return vowel_target_R();
    // An unknown name yields no targets at all, and emit_formants then writes nothing for the
    // phone.
    default: return {};
  }
}

}  // namespace narrex
