// Glides and liquids after the vowel of their syllable, and the [n] that is a syllable by itself. They are voiced
// together with their nucleus. Before a vowel the same phones are consonants, with targets of their own.

#include "rules/acoustics/vowels.h"

namespace narrex {
namespace {

std::optional<Span> transition_into_pause(const Nucleus& n) {
  return n.next.is_pause() ? n.last.transition() : std::nullopt;
}

// The second `Ms` token of the phone, if it has that many.
std::optional<Span> steady_state(Phone p) {
  const Mark start = first_segment(p).right;
  if (!holds_token(Stream::Ms, {start, p.right()})) return std::nullopt;
  return token_after(Stream::Ms, start);
}

}  // namespace

Formants vowel_target_y(Phone p, Word word) {
  const Phone next = p.next_in(Stream::syllable);
  if (next.is("l")) return {.F1 = 400, .F2 = 1640, .F3 = 2440};                                 // boil
  if (word.is_function_word()) return {.F1 = 400, .F2 = 1760, .F3 = 2360};                      // my
  if (next.is("xX") && next.next_in(Stream::syllable).is("l")) return {.F1 = 400, .F2 = 1600};  // dial
  return {.F1 = 400, .F2 = 1800, .F3 = 2500};                                                   // buy
}

Formants vowel_target_w(Phone p) {
  put(Stream::B3, 500, p.span());
  return {.F1 = 400, .F2 = 1020, .F3 = 2560};  // cow
}

Formants vowel_target_l(Phone p) {
  put(Stream::B3, 400, p.span());
  Formants f{.F1 = 450, .F2 = 900, .F3 = 3000};  // feel
  if (p.prev().is(Backness::back)) {             // fool
    f.F2 = 700;
  } else if (!p.prev().is_front() && p.next().is("y")) {  // dull yet
    f.F2 = 1050;
  }
  if (p.next().is_vowel()) {  // feel it: the [l] clears
    f.F1.end = 300;
    f.F2.end = 1100;
  }
  return f;
}

Formants vowel_target_r(const Nucleus& n, Phone p) {
  put(Stream::Ms, 45, transition_into_pause(n));
  if (p.prev().is("a")) return {.F1 = 520, .F2 = 1320, .F3 = 1800};  // car
  if (p.prev().is("c")) return {.F1 = 520, .F2 = 1240, .F3 = 1600};  // for
  return {.F1 = 440, .F2 = 1320, .F3 = 1600};                        // ear
}

Formants vowel_target_n(const Nucleus& n, Phone p) {
  put(Stream::FNZ, 450, p.span());
  put(Stream::FNP, 270, p.span());
  put(Stream::B2, 200, p.span());
  put(Stream::B3, 300, p.span());
  put(Stream::B4, 500, p.span());
  put(Stream::B5, 500, p.span());
  if (p.next_in(Stream::word).is("n")) {  // rottenness
    put(Stream::Ms, 40, steady_state(p));
    return {.F1 = 300, .F2 = 1600, .F3 = 2500};
  }
  const std::optional<Span> into_pause = transition_into_pause(n);
  put(Stream::AH, 60, into_pause);
  put(Stream::Ms, into_pause ? 160 : 80, steady_state(p));
  if (p.next().is(Place::pal)) return {.F1 = 300, .F2 = {1600, 2000}, .F3 = {2500, 3300}};  // cotton shirt
  return {.F1 = 300, .F2 = {1600, 1900}, .F3 = 2500};                                       // button
}

}  // namespace narrex
