// The end of a phrase's tune: the phrase tone after the nuclear accent, and the boundary tones on the last vowel.

#include "rules/prosody/intonation/tune.h"

namespace narrex {
namespace {

// The stronger the break, the deeper the fall.
double low_phrase_tone() {
  if (tune.phrase->bk_index > 2) return -0.25;
  return tune.phrase->bk_index == 2 ? 0 : 0.25;
}

double boundary_tone() {
  if (tune.is_question()) return tune.nuclear_word.is_any(Accent::h, Accent::lhs) ? 1.2 : 0.85;
  if (tune.phrase->bound_tone == Tone::h) return 0.5;
  if (tune.phrase->phr_tone == Tone::h) return 0.7;
  if (tune.phrase->bk_index > 2) return -0.5;
  return tune.phrase->bk_index == 2 ? -0.35 : 0;
}

// Whether the word goes on after its first stressed syllable, and so has time for an accent before the boundary tones.
bool has_tail(const Word& word) { return !!scan_right(Stream::syllable, word.left(), Stream::word).match("0*[^0]."); }

}  // namespace

void place_phrase_tone() {
  const ToneTarget tone = tune.phrase->phr_tone == Tone::h ? ToneTarget{0.07, 0.7} : ToneTarget{0.9, low_phrase_tone()};
  tune.phrase_tone_level = tone.level;
  place_f0_target(at_or_after(Stream::nucleus, tune.stress_syllable_end).run_end(Stream::nucleus), tone);
}

void place_boundary_tones() {
  const Mark last_nucleus = token_before(Stream::nucleus, at_or_before(Stream::nucleus, tune.phrase.right())).left;
  const bool bears_accent = same_place(Stream::nucleus, tune.stress_nucleus, last_nucleus);
  place_f0_target(last_nucleus,
                  {bears_accent ? 0.7 : 0.55, tune.phrase->phr_tone == Tone::h ? 0.8 : low_phrase_tone()});
  place_f0_target(last_nucleus, {0.99, boundary_tone()});
}

void phrase_end_tones(const Word& word) {
  if (tune.phrase_tone_pending) place_phrase_tone();
  tune.phrase_tone_pending = false;
  tune.post_nuclear = true;

  if (word && (!ends_phrase(word) || has_tail(word))) accent_final_syllable(word);
  if (!word || ends_phrase(word)) place_boundary_tones();
}

}  // namespace narrex
