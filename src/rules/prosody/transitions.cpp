/*
 * Decides how one phone passes into the next and how many ms that takes. set_phone_transition
 * first settles the kind, which it marks on the phone, and then the time, which it only returns.
 * The class of the first phone picks the list of rules for the time, and within a list the first
 * test that holds decides, so a special case has to stand above the general one. The time does not
 * depend on the kind; `aspirate` in stop_durations.cpp has its own times for aspirated stops.
 */
#include "rules/prosody/transitions.h"

namespace narrex {
namespace {

constexpr int kUsualMs = 30;

// Whether a boundary of the unit lies at the far end of the phone's transition, or beyond it before the next phone.
// A transition that has just been opened has no boundary there yet, so this is narrower than `ends`.
bool boundary_beyond(Phone p, Stream unit) {
  // The scan sets out from the transition's far end, so the phone must have a transition, and a
  // boundary at the phone's own right edge does not count.
  return static_cast<bool>(scan_right(Stream::phone, p.transition()->right).to_boundary(unit));
}

bool is_aspirated(Phone p, Phone next) {
  if (p.is("g")) return next.is("r") && !p.ends(Stream::syllable);  // green
  if (!p.is_voiceless_stop()) return false;
  if (p.starts(Stream::word)) return true;                // today
  if (p.prev_in(Stream::syllable).is("s")) return false;  // spin, stay, sky
  // The [k] of "lucky" is aspirated before a pause. In "lucky man" its vowel ends the word with no
  // pause after it, so the tests below decide, and they refuse a [k] before an unstressed phone.
  if (p.is("k") && (!next.ends(Stream::word) || next.next().is_pause())) return true;
  if (!next.is_unstressed()) return !p.ends(Stream::word);  // appear
  return p.is("t") && !p.right().in(Stream::syllable);      // winter
}

std::optional<Transition> transition_kind(Phone p, Phone next) {
  // Has to come first: the pause test below would leave this stop without a kind.
  if (p.is_voiceless_stop() && next.is_pause()) return Transition::asp;
  if (p.is_voiceless() && next.is_voiceless()) return std::nullopt;
  if (p.is_pause() || next.is_pause()) return std::nullopt;
  if (p.is_obstruent_or_nasal() && next.is_obstruent_or_nasal()) return std::nullopt;
  return is_aspirated(p, next) ? Transition::asp : Transition::tvoic;
}

int after_vowel(Phone p, Phone next) {
  // Three views of the syllable's end: `ends_syllable` is the widest, `touches_syllable_end` looks
  // only at the vowel's right edge, and `syllable_beyond` only from the far end of the transition
  // on.
  const bool ends_syllable = p.ends(Stream::syllable);
  const bool touches_syllable_end = p.right().in(Stream::syllable);
  const bool syllable_beyond = boundary_beyond(p, Stream::syllable);
  const bool front = p.is_front();
  const bool front_tense = p.is(Backness::front, Tenseness::tense);

  // Reduced vowels.
  if (p.is("x") && next.is("l") && next.ends(Stream::syllable)) return 75;
  if (p.is("xX") && ends_syllable && next.is_any(Manner::stop, Manner::nas)) return 15;
  if (p.is("xX") && !ends_syllable && next.is_obstruent_or_nasal()) return 20;

  // Into a stop, a fricative or a nasal.
  if (p.is(Backness::back) && next.is(Place::vel) && !touches_syllable_end) return 40;
  if (p.is(Backness::back) && !p.is(Height::low) && next.is("f")) return 10;
  if (front && next.is("f")) return 15;
  if (p.is("A") && next.is("k") && !touches_syllable_end) return 40;
  if (front && next.is_nasal()) return 20;
  if (front && next.is_any(Manner::stop, Manner::fric)) return 25;
  // Front vowels have taken 25 by now, and back ones 40 unless a syllable boundary touches them.
  if (!p.is(Tenseness::tense) && next.is("g")) return 45;
  if (next.is("z")) return 50;
  if (next.is("?") || (next.is(Place::alv) && !next.is("F"))) return p.is("ca") ? 50 : 40;

  // Into a liquid or a glide.
  if (p.is("u") && next.is("r") && !ends_syllable) return 50;
  if (p.is("a") && next.is("w") && !ends_syllable) return 50;
  if (p.is("a") && next.is("r")) return 60;
  if (!front && next.is("w")) return 30;
  if (front_tense && next.is("r") && p.ends(Stream::word)) return 45;
  if (front_tense && next.is("w")) return 30;
  // Must precede the general test for vowels that are not front, which would give [u] before [l]
  // 30.
  if (p.is("HuU") && next.is("l")) return 80;
  if (!front && next.is("lwr")) return 30;
  if (next.is_sonorant() && !next.is_vowel() && boundary_beyond(p, Stream::word)) return 65;
  // Only front lax vowels still get here; the others have had their time before [w] from the lines
  // above.
  if (next.is("w")) return 85;
  if (next.is("y") && !syllable_beyond) return 75;
  if (front && next.is("r")) return 60;
  if (next.is("l") && !syllable_beyond) return p.is("EI") ? 80 : 60;
  if (next.is("l")) return 50;

  if (next.is_vowel()) return front && next.is_unstressed() ? 30 : 65;
  if (next.is("p") && !front_tense) return 30;
  if (next.is_stop()) return 20;
  return kUsualMs;
}

int after_nasal(Phone p, Phone next) {
  // The [z] of "sings" gets 30 here; the next line would make it 1.
  if (p.is(Place::vel) && next.is(Place::alv)) return 30;
  if (next.is_obstruent_or_nasal()) return 1;
  if (p.is("m")) return 15;
  if (p.is("n") && next.is("ca") && !boundary_beyond(p, Stream::syllable)) return 50;
  if (p.is("n") && next.is("R") && !boundary_beyond(p, Stream::syllable)) return 40;
  if (p.is("n")) return 10;
  return kUsualMs;
}

int after_r(Phone p, Phone next) {
  // [z] and [t] are alveolar too, so both exceptions must stay above the 25.
  if (next.is("z")) return 40;
  if (next.is("t") && !boundary_beyond(p, Stream::syllable)) return 50;
  if (next.is_any(Place::alv, Place::pal) || next.is_obstruent_or_nasal()) return 25;
  if (next.is("ie")) return 65;
  if (next.is_sonorant() && !next.is("oc")) return 45;
  return kUsualMs;
}

int after_l(Phone p, Phone next) {
  if (next.is_obstruent_or_nasal()) return 25;
  if (p.starts(Stream::word)) {
    if (next.is_sonorant() && !next.is_front()) return 20;
    return next.is("i") ? 40 : 30;
  }
  if (next.is("y")) return 55;
  if (next.is("oUcw")) return 20;
  if (next.is("ua")) return 35;
  if (next.is_sonorant() && !next.is("lr")) return 65;
  if (next.is(Place::vel)) return 60;
  return kUsualMs;
}

int after_stop(Phone p, Phone next) {
  if (next.is_obstruent_or_nasal()) return 1;
  if (next.is("w")) return p.is("k") ? 30 : 25;
  // Holds [d] and [g] to 30 before a front vowel; a stressed one would otherwise get 50 further
  // down.
  if (p.is_voiced() && p.is_any(Place::alv, Place::vel) && next.is_front()) return 30;
  if (p.is("t") && p.ends(Stream::word) && next.is_vowel()) return 20;
  if (p.is("b") && !p.ends(Stream::syllable) && next.is("lr")) return 10;
  if (p.is("b") && next.is("aoc")) return 15;
  if (p.is("b")) return next.is("e") ? 20 : 30;
  if (p.is("p") && next.is("R") && next.is_unstressed()) return 40;
  if (p.is("F")) return 25;
  if (!p.is(Place::lab) && next.is_vowel() && !next.is_unstressed()) return 50;
  return kUsualMs;
}

int after_fricative(Phone p, Phone next) {
  if (next.is_nasal()) return 25;
  if (next.is_stop()) return 1;
  if (p.is("f")) return next.is("r") ? 1 : 30;
  if (next.is(p->place_of_artic)) return 1;
  if (p.is("s")) return next.is("i") ? 60 : 30;
  if (p.is("D") && next.is("R")) return 55;
  if (p.is("D")) return next.is("e") ? 20 : 30;
  if (next.is_vowel()) return 40;
  // Two fricatives with no syllable boundary at the first one's right edge run together; across
  // one they get 20, or 35 for [v] into [D].
  if (next.is_fricative() && !p.right().in(Stream::syllable)) return 1;
  if (p.is("v") && next.is("D")) return 35;
  if (next.is_fricative()) return 20;
  return kUsualMs;
}

int after_w(Phone p, Phone next) {
  if (next.is("n") && !boundary_beyond(p, Stream::syllable)) return 20;
  if (next.is("e")) return 60;
  if (next.is("r") && !boundary_beyond(p, Stream::syllable)) return 30;
  if (next.is_consonant() && !next.is_any(Place::alv, Place::pal)) return 15;
  return 40;
}

int after_y(Phone p, Phone next) {
  if (next.is_front() || next.is("X")) return 50;
  // Past a syllable boundary [l] and [r] get 20 and 35 from the lines below.
  if (next.is("lr") && !boundary_beyond(p, Stream::syllable)) return 50;
  if (next.is("l")) return 20;
  if (next.is("r")) return 35;
  if (next.is_sonorant()) return 50;
  if (next.is_consonant()) return 15;
  return kUsualMs;
}

// Speech sets in at once after a pause, unless a breath leads into it.
int after_pause(Phone p) {
  // Goes from mark to mark to the right of the pause; one `AH` value other than 0 is enough, and
  // zeros are passed over.
  for (Mark mark = p.right(); mark; mark = mark.adjacent(Stream::phone, Direction::right)) {
    if (mark.token_follows(Stream::AH) && mark.value(Stream::AH) != 0) return 50;
  }
  return 1;
}

int transition_ms(Phone p, Phone next) {
  if (p.is_vowel()) return after_vowel(p, next);
  if (p.is_nasal()) return after_nasal(p, next);
  if (p.is("r")) return after_r(p, next);
  if (p.is("l")) return after_l(p, next);
  if (p.is_stop()) return after_stop(p, next);
  if (p.is_fricative()) return after_fricative(p, next);
  if (p.is("w")) return after_w(p, next);
  if (p.is("y")) return after_y(p, next);
  if (p.is_pause()) return after_pause(p);
  return kUsualMs;
}

}  // namespace

int set_phone_transition(Phone phone) {
  const Phone next = phone.next();
  // Without a kind the phone's mark stays as it was, but the time is still worked out.
  if (const auto kind = transition_kind(phone, next)) set(*kind, phone.span());
  return transition_ms(phone, next);
}

}  // namespace narrex
