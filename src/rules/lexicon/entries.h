// The dictionaries of pronunciations. Each puts its phones over the letters, or returns false with nothing changed:
// it does not hold them, or their entry refuses this context.
#pragma once

#include "rules/lexicon/lexicon.h"

namespace narrex {

// Also gives the word its syllables, nuclei and stress.
bool dict_functwords(Span word);

// Whole words. One entry, "you" before a detached "'ve", moves the end of `analysis.word`.
bool dict_words(WordAnalysis& analysis, Span letters);

bool dict_roots1(const WordAnalysis& analysis, Span letters);
bool dict_roots2(const WordAnalysis& analysis, Span letters);
bool dict_pnames(const WordAnalysis& analysis, Span letters);

// A plural in -ses of a root that the roots list in -sis, said as the root with -ses for its -sis: prognoses.
bool dict_plural_of_sis(Span letters);

}  // namespace narrex
