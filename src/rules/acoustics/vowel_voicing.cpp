// How loudly a nucleus is voiced, in dB. Open vowels carry further by themselves, and are given less.

#include "rules/acoustics/vowels.h"

namespace narrex {
namespace {

constexpr int kVoicingFall = 2;    // from the start of the nucleus to its end
constexpr int kHBelowVoicing = 8;  // the breath of an [h] against the vowel after it

int reduced_vowel_level(Phone vowel) {
  if (vowel.is("x") && vowel.next().is("l")) return 55;       // bottle
  if (vowel.ends(Stream::word)) return 54;                    // soda
  if (vowel.next_in(Stream::syllable).is_nasal()) return 54;  // bottom
  return 60;                                                  // about
}

int voicing_level(const Nucleus& n) {
  if (n.is("a", "r") || n.is("a", "r", "l")) return 55;          // car
  if (n.is("a", "w") || n.is("a", "w", "l")) return 53;          // cow
  if (n.is("oc", "r")) return 58;                                // for
  if (n.is("c", "y") || n.is("c", "y", "lr")) return 58;         // boy
  if (n.vowel.is("ca")) return 54;                               // bought, buy
  if (n.vowel.is("A")) return 51;                                // bat
  if (n.starts_with("e", "r")) return 55;                        // air
  if (n.vowel.is("E") && !n.vowel.next().is_nasal()) return 56;  // bet
  if (n.vowel.is("xX")) return reduced_vowel_level(n.vowel);
  if (n.vowel.is("RuI")) return 60;  // bird, boot, bit
  if (n.is("n")) return 54;          // button
  return 58;
}

// Two points, 1 ms inside either end. In very fast speech there may be no room for both.
void put_voicing(Span acoustic, int level) {
  if (duration(acoustic) < 3) {
    put(Stream::AV, level, acoustic);
    return;
  }
  erase(Stream::AV, acoustic);
  put_at(Stream::AV, level, acoustic.left + 1, AtRange::rightward);
  put_at(Stream::AV, level - kVoicingFall, acoustic.right - 1, AtRange::leftward);
}

// The [p] of "pay" and of "pray".
Phone aspirated_onset(Phone vowel) {
  Phone onset = vowel.prev_in(Stream::syllable);
  if (onset.is("r") && !onset.is(Transition::asp)) onset = onset.prev_in(Stream::syllable);
  return onset.is(Transition::asp) ? onset : Phone();
}

// The breath before a vowel is as strong as the vowel.
void match_aspiration(const Nucleus& n, int level) {
  if (n.vowel.is(Ghost::h)) {
    put(Stream::AH, level - kHBelowVoicing, if_room(token_before(Stream::AH, n.span.left)));
  } else if (const Phone onset = aspirated_onset(n.vowel)) {
    const Mark end = at_or_before(Stream::AH, n.span.left);
    const Span breath = token_before(Stream::AH, end);
    if (breath && !lies_before(breath.left, at_or_after(Stream::AH, onset.left()))) {
      put(Stream::AH, level, {breath.left, end});
    }
  }
}

}  // namespace

void vowel_voicing_rules(const Nucleus& n) {
  const int level = voicing_level(n);
  put_voicing(n.acoustic(), level);
  match_aspiration(n, level);
}

}  // namespace narrex
