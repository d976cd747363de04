// Timing the nuclei. The rules agree on a duration for the whole acoustic nucleus, transitions included. The
// transitions, liquids and glides take their shares of it, and the vowel's steady state gets the rest.

#include <algorithm>

#include "rules/prosody/consonant_durations.h"
#include "rules/prosody/nucleus.h"
#include "rules/prosody/prosody.h"

namespace narrex {
namespace {

// Both the least a vowel is left with and the test for whether the transitions must shrink.
constexpr int kShortestVowelMs = 10;
// Also what a vowel keeps when aspiration would use up all its time.
constexpr int kSqueezedVowelMs = 3;

// The voiceless stop decides in "tent" and "tents", not the nasal before it.
bool is_nasal_before_voiceless_coda(Phone p) {
  const Phone stop = p.next();
  if (!p.is_nasal() || !stop.is_voiceless_stop()) return false;
  // The stop ends the syllable in "tent", the [s] after it in "tents".
  return stop.ends(Stream::syllable) || (stop.next().is_consonant() && stop.next().ends(Stream::syllable));
}

void lengthen_by_next_consonant(const Nucleus& n, NucleusTiming& plan) {
  const auto lengthen = [&plan](double factor, int ceiling) {
    // The ceiling holds even against the starting value: 180 ms times 1.2 is 216, which is cut to
    // 170 before a voiceless fricative.
    plan.scale_nuc_dur(factor, ceiling);
    plan.set_glides(20, 30);
  };
  if (n.next.is(Manner::fric, Voicing::not_voic) && n.next.ends(Stream::syllable)) return lengthen(1.2, 170);  // bus

  const bool voiced_closure = n.next.is_voiced() && (!n.next.is_sonorant() || n.next.is_nasal());
  if (!voiced_closure || is_nasal_before_voiceless_coda(n.next)) return;
  if (n.ends(Stream::syllable)) return lengthen(1.1, kNoCeiling);  // baby
  sonorant_duration_rules(n, plan);                                // bud
  // This comes on top of the 1.5 just applied, and without that rule's ceiling: 85 ms becomes
  // 127.5, then 153.
  if (n.next.is_fricative()) lengthen(1.2, kNoCeiling);            // buzz
}

bool in_last_syllable_of_phrase(const Nucleus& n) {
  // Consonants may still follow the nucleus, so the search starts from the end of its syllable.
  const Mark syllable_end = at_or_after(Stream::syllable, n.span.right);
  return static_cast<bool>(scan_right(Stream::syllable, syllable_end).to_boundary(Stream::inton_phr));
}

// At most one of these applies. The phrase end is tested first, so a function word there gets the
// phrase-final lengthening and not the 1.1.
void lengthen_by_position(const Nucleus& n, Word word, NucleusTiming& plan) {
  if (in_last_syllable_of_phrase(n)) {
    vowel_duration_rules(n, plan);
  } else if (n.ends(Stream::word) && word.is_function_word()) {
    plan.scale_nuc_dur(1.1);
    plan.set_glides(20, 35);
  } else if (n.ends(Stream::word) && n.is_stressed()) {
    liquid_duration_rules(n, plan);
  }
}

bool keeps_full_vowels(Word word) { return in_table(WordTable::full_vowel_function_words, word.span()); }

// The order matters: each ceiling limits the product so far, and the last rule to set the glides
// wins. A stressed 130 ms vowel before a voiced stop grows to 195 where no ceiling applies; with
// secondary stress in a content word it then drops to 136.5.
NucleusTiming plan_timing(const Nucleus& n, Word word) {
  NucleusTiming plan;
  plan.nuc_dur = classify_nucleus(n);
  if (n.is_stressed()) lengthen_by_next_consonant(n, plan);
  lengthen_by_position(n, word, plan);
  if (word.is_function_word()) {
    // A listed word skips the shortening, and as a function word it never reaches the 0.7 below
    // either.
    if (!keeps_full_vowels(word)) nucleus_shape_factor(n, plan);
  } else if (n.vowel.is(Stress::stress2)) {
    plan.scale_nuc_dur(0.7);
  }
  return plan;
}

void stretch_transitions(const Nucleus& n, Span acoustic, const NucleusTiming& plan) {
  // A factor that no rule has set leaves its transitions at the duration they already have.
  if (plan.factor_pre) stretch_duration({acoustic.left, n.span.left}, *plan.factor_pre);
  if (plan.factor_mid) {
    for (Mark mark = n.span.left; mark && mark != n.span.right; mark = mark.next(Stream::phone)) {
      if (const Mark end = mark.adjacent(Stream::phone, Direction::right))
        stretch_duration({mark, end}, *plan.factor_mid);
    }
  }
  if (plan.factor_post) stretch_duration({n.span.right, acoustic.right}, *plan.factor_post);
}

// A duration chosen by a rule wins over these defaults. An [r] gets 30 ms at the end of the
// nucleus but 10 when something follows it there, and an [l] gets only 10 after a [y].
std::optional<int> liquid_or_glide_ms(Phone p, const Nucleus& n, const NucleusTiming& plan) {
  if (p.is("l")) return plan.l_dur.value_or(p.prev().is("y") ? 10 : 40);
  if (p.is("r")) return plan.r_dur.value_or(p.right() == n.span.right ? 30 : 10);
  if (p.is("w")) return plan.w_dur.value_or(20);
  if (p.is("y")) return plan.y_dur.value_or(10);
  return std::nullopt;
}

void split_nucleus_duration(const Nucleus& n, const NucleusTiming& plan) {
  for (const Phone phone : phones_in(n.span)) {
    // The vowel is passed over because `fit_vowel` gives it what remains.
    if (const auto ms = liquid_or_glide_ms(phone, n, plan); ms && !phone.is_vowel()) {
      timing.cons_dur = *ms;
      put_steady_state(*ms, phone.span());
    }
  }
}

Span vowel_span(const Nucleus& n) { return {n.span.left, n.vowel.right()}; }

// Makes the acoustic nucleus last `total` ms. Where that leaves the vowel too little, first the rest of the nucleus
// gives way, and in the end the transitions around it too.
void fit_vowel(const Nucleus& n, Span acoustic, double total) {
  const int around = duration({acoustic.left, n.span.left}) + duration({n.span.right, acoustic.right});
  // With 60 ms of transitions and a total of 50, even the shortest vowel does not fit, so
  // everything is scaled by 50/70.
  if (around + kShortestVowelMs > total) {
    put_steady_state(kSqueezedVowelMs, vowel_span(n));
    scale_durations(acoustic, total / (around + kShortestVowelMs));
    return;
  }
  const Span tail{n.vowel.right(), n.span.right};
  const int tail_ms = duration(tail);
  const int rest = to_int16(total - (tail_ms + around));
  // With a total of 100, transitions of 60 and a tail of 45, `rest` is -5: the tail shrinks to 30
  // and the vowel gets 10, which makes 100 again. The check above left room for the shortest
  // vowel, so the tail cannot go below zero.
  if (rest < kShortestVowelMs) set_duration(tail, tail_ms + rest - kShortestVowelMs);
  put_steady_state(std::max(rest, kShortestVowelMs), vowel_span(n));
}

// `fit_vowel` must come last, since it measures the transitions, liquids and glides that the two
// calls before it have set.
void apply_duration_factors(const Nucleus& n, Span acoustic, const NucleusTiming& plan) {
  const double total = adjust_duration(plan.nuc_dur);
  stretch_transitions(n, acoustic, plan);
  split_nucleus_duration(n, plan);
  fit_vowel(n, acoustic, total);
}

// Aspiration is heard as part of the vowel, and is taken out of its time.
void shorten_after_aspiration(const Nucleus& n) {
  const bool before_pause = static_cast<bool>(phones_after(n.span.right, "{con}*#"));
  // Before a pause the cut is made only after a stop in the same syllable, and is then 40 ms: a
  // vowel of 100 keeps 60. Elsewhere it is 20.
  if (before_pause && !n.vowel.prev_in(Stream::syllable).is_stop()) return;
  const int cut = before_pause ? 40 : 20;
  const int ms = duration(vowel_span(n));
  set_duration(vowel_span(n), ms > cut ? ms - cut : kSqueezedVowelMs);
}

// Word-final nuclei, lone tense vowels, nuclei with only consonants between them and the phrase
// end, and the listed function words all keep their length.
bool is_reduced(const Nucleus& n, Word word) {
  if (n.is_stressed() || n.ends(Stream::word)) return false;
  if (n.size == 1 && n.vowel.is(Tenseness::tense)) return false;
  return !phones_after(n.span.right, "{con}*<inton_phr>") && !keeps_full_vowels(word);
}

void time_nucleus(const Nucleus& n) {
  const Word word = Word::at(n.span.left);
  const Span acoustic = n.acoustic();
  // This sets the durations outright, so the two adjustments below have to follow it. At most one
  // of them applies, as the first needs a stressed nucleus and the second an unstressed one.
  apply_duration_factors(n, acoustic, plan_timing(n, word));
  if (n.vowel.prev().is(Transition::asp) && n.is_stressed() && !word.is_function_word()) shorten_after_aspiration(n);
  if (is_reduced(n, word)) stretch_duration(acoustic, 0.7);
}

}  // namespace

// The transitions need their durations before this runs, because the fitting measures them. A
// nucleus without a vowel is left as it is.
void time_nuclei(Span chunk) {
  for (const Span span : nuclei_in(chunk)) {
    const Nucleus nucleus(span);
    if (nucleus.vowel && !nucleus.vowel.is("n")) time_nucleus(nucleus);  // a syllabic [n] was timed as a consonant
  }
}

}  // namespace narrex
