#include "rules/pronunciation/foreign_word.h"

#include "rules/pronunciation/syllables.h"

namespace narrex {

bool read_foreign_word(WordAnalysis& analysis, LetterPronouncer pronounce) {
  // Phones written in brackets are said as written, with the stress that their digits give. The stress rule and the
  // vowel reduction of the foreign reading would override both: after "san", [1kasal] would become [0kx1sal].
  if (analysis.phones_given || lookup_root(analysis, analysis.word)) return false;

  const Spelling root{put(MorphType::root, analysis.word), Stream::morph};
  lts_consonants(root, pronounce);
  lts_vowels(root, pronounce);
  merge_doubled_phones(root.span);
  syllabify_morphs(analysis);
  mark_nuclei(root.span);
  return true;
}

void stress_last_syllable(Span word) { place_stress(kPrimary, Syllable::before(word.right), word); }

void stress_penult(Span word) {
  const Syllable last = Syllable::before(word.right);
  const Syllable penult = last.prev_in(Stream::word);
  place_stress(kPrimary, penult ? penult : last, word);
}

}  // namespace narrex
