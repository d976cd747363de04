// The steps of analyse_morphs. Each works on `analysis.span`, the stem, and moves its ends inward as it takes affixes
// off. An affix gets its morph and its phones at once; the stem becomes a root when nothing more comes off.
#pragma once

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"

namespace narrex {

// Letters whose contexts end where their morph does.
inline Spelling within_morph(Span letters) { return {letters, {Stream::word, Stream::morph}}; }
inline Spelling stem_of(const WordAnalysis& analysis) { return within_morph(analysis.span); }

// Makes the letters a root, without phones.
void mark_root(WordAnalysis& analysis, Span letters);

// Whether the built-in roots list these letters, whatever their context would make of them.
bool is_listed_root(std::string_view letters);

// Whether the letters are the plural in -s or -es of a root that the roots list.
bool is_plural_of_listed_root(std::string_view letters);

// The endings 's, s' and the bare apostrophe of boss'.
void strip_s_suffix(WordAnalysis& analysis);

// The endings s and es. Returns whether one came off.
bool strip_es_suffix(WordAnalysis& analysis);

// The contractions 'd, 'll, 're and 've.
void strip_contraction(WordAnalysis& analysis);

// Any number of prefixes with a full vowel: un + re + peat.
void find_prefixes(WordAnalysis& analysis);

// At most one prefix with a weak vowel: a + long, be + gin.
void find_unstressed_prefixes(WordAnalysis& analysis);

// These split the stem into two roots, the one at a known second half and the other at a known first half. The span
// is then the first half.
bool split_compound(WordAnalysis& analysis);
bool find_compound_split(WordAnalysis& analysis);

// Any number of suffixes, the outermost first: care + less + ness.
void find_suffixes(WordAnalysis& analysis);

// What a suffix may have done to the spelling of its stem.
struct Repairs {
  bool restore_e = false;  // hoping
  bool undouble = false;   // hopping
  bool restore_y = false;  // happiness
};

enum class SuffixOutcome {
  marked,
  refused,   // what would be left is no stem
  unlisted,  // `suffixes` lacks it, so it stays on
};

// Takes off the suffix that reaches from `cut` to the end of the stem.
SuffixOutcome mark_suffix(WordAnalysis& analysis, Mark cut, Repairs repairs = {});

// Takes the suffix off a stem for which `ess_suffix` says where to cut.
bool dict_ess_suffix(WordAnalysis& analysis);

// Each leaves a stem alone that is a root as it stands. A final i stays when `key` is listed as keeping it.
void restore_stem_e(WordAnalysis& analysis);
void undouble_stem_consonant(WordAnalysis& analysis);
void restore_stem_y(WordAnalysis& analysis, Span key);

}  // namespace narrex
