#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/pronunciation/letter_to_sound.h"
#include "rules/pronunciation/phonology.h"
#include "rules/pronunciation/stress.h"
#include "rules/pronunciation/syllables.h"

namespace narrex {
namespace {

// A word in brackets, or one with a root of the user's and no prefix. Its other roots keep the stress that their
// syllables were given.
bool is_stressed_as_written(const WordAnalysis& analysis) {
  return analysis.phones_given && analysis.prefix_count == 0;
}

// The roots that no dictionary has given phones, which the letter rules are about to pronounce.
RootSet roots_without_phones(Span word) {
  RootSet roots;
  int number = 0;
  for (const Morph morph : morphs_in(word)) {
    if (!morph.is(MorphType::root)) continue;
    if (!phones_after(morph.left(), ".", Stream::morph)) roots.insert(number);
    ++number;
  }
  return roots;
}

}  // namespace

void pronounce_word(WordAnalysis& analysis) {
  analysis.span = analysis.word;
  if (!analysis.dict_root && !analysis.phones_given) {
    analyse_morphs(analysis);
    analysis.spelt_roots = roots_without_phones(analysis.word);
    // Also after a root of the user's has given phones: the other roots of the word still need theirs (zorb + zep).
    lts_roots(analysis.word);
  }
  syllabify_morphs(analysis);

  if (is_stressed_as_written(analysis)) {
    stress_from_input(analysis.word, analysis.word);
  } else if (analysis.syllable_count > 1) {
    stress_word(analysis);
  }

  word_phone_rules(analysis);
  mark_nuclei(analysis.word);
  stress_phones(analysis.word);
}

}  // namespace narrex
