// What the spelling alone says about syllables.

#include "rules/lexicon/morphology.h"

namespace narrex {

bool plausible_root(Span letters) {
  const Spelling root = within_morph(letters);
  if (root.is("C*ie[dr]")) return false;           // cried, drier
  if (root.starts_with("mc")) return false;        // McCoy
  // The pattern below would take t-a-bl-e for one syllable with a final e, so these endings are
  // turned away before it is tried.
  if (root.ends_with("[^C]C[lr]e")) return false;  // table, acre
  return !!root.is("C*(V|y|Vy|ai|ea|oa|oo|ou|ee|ie)C*e?");
}

bool letter_onset_ok(Mark position) {
  constexpr Pattern kOnset =
      "(C"
      "|s[chklmnqtw]"
      "|[kg][lnrhw]"
      "|f[lr]"
      "|[dt][rwh]"
      "|[bcp][rlh]"
      "|s[chkt]r"
      "|s?(p|ch)[rl]?"
      "|w[hr]"
      "|ps)[VG]";
  return !!text_after(position, kOnset, Stream::word);
}

// The lazy run cannot pass a vowel, so the first vowel letter alone decides: a consonant between
// it and the boundary fails the match. The right end of the span sets no limit.
bool first_vowel_ends_syllable(Span letters) { return !!text_after(letters.left, "[^V]*?V<syllable>", Stream::word); }

}  // namespace narrex
