// The acoustic nucleus is what is heard as the vowel: the nucleus, and as much of the transitions on either side as is
// voiced and belongs to it. Durations, voicing and pitch targets are all measured on it.

#include "rules/acoustics/acoustics.h"
#include "rules/language/language.h"

namespace narrex {
namespace {

// The last stretch before a voiceless stop is already part of its closure.
constexpr int kClosingMs = 15;

struct NucleusEnd {
  Mark mark;
  bool continues = false;  // the next acoustic nucleus begins right there
};

Mark acoustic_start(Span nucleus) {
  const Mark transition_start = nucleus.left.adjacent(Stream::phone, Direction::left);
  return Phone::before(transition_start).is(Transition::tvoic) ? transition_start : nucleus.left;
}

// The voice dies away in the transition.
Mark end_before_voiceless_stop(Span transition) {
  if (duration(transition) <= kClosingMs) return transition.left;
  const Mark end = project(Stream::Ms, transition.right - kClosingMs);
  project_before(Stream::AV, transition.right, end);
  put(Stream::AV, 0, {transition.left, end});
  return end;
}

// Two sonorants that are both stressed, or both not, share the transition between them.
Mark end_before_sonorant(Phone vowel, Span transition, Phone next) {
  const int half = duration(transition) / 2;
  const bool shared = vowel.is_unstressed() == next.is_unstressed() && half > 0;
  return shared ? project(Stream::Ms, transition.left + half) : transition.left;
}

NucleusEnd acoustic_end(Span nucleus) {
  const Mark end = nucleus.right;
  const Phone last = Phone::before(end);
  const Phone next = Phone::after(end);
  const Span transition{end, end.token_follows(Stream::phone) ? end : end.next(Stream::phone)};

  if (next.is("hwy")) return {end};
  if (next.is_voiceless_stop() && transition.right != end) return {end_before_voiceless_stop(transition)};
  if (!last.is(Transition::tvoic) || !last.transition()) return {end};
  if (next.is_voiceless_stop()) return {at_or_after(Stream::AV, end)};

  const bool liquid_of_word = next.is("rl") && !scan_right(Stream::phone, end).to_boundary(Stream::word);
  if (!next.is_vowel() && !liquid_of_word) return {transition.right};
  return {end_before_sonorant(Phone::after(nucleus.left), transition, next), next.is_vowel()};
}

}  // namespace

// Only the chunk's own nuclei. Those of the word read ahead are there, not yet timed, and wait for their own chunk; an
// end made here lies at the latest where the next nucleus begins, so it takes none of them in.
void make_acoust_nuc(Span chunk, bool& continues) {
  for (const Span nucleus : nuclei_in(chunk)) {
    const Mark previous_end = at_or_before(Stream::acoust_nuc, nucleus.left);
    if (previous_end.token_follows(Stream::acoust_nuc)) continue;  // the one before has taken it in
    const Mark start = continues ? previous_end : acoustic_start(nucleus);
    const NucleusEnd end = acoustic_end(nucleus);
    put(Stream::acoust_nuc, kAnuc, {start, end.mark});
    continues = end.continues;
  }
}

void scale_acoust_nuc(double factor) {
  for (const Span nucleus : tokens_in(Stream::acoust_nuc, {left_end(), right_end()})) stretch_duration(nucleus, factor);
}

}  // namespace narrex
