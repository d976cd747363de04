// Plurals and possessives. The ending is always given a [z]; the letter rules devoice it where they must (cats).

#include "rules/lexicon/morphology.h"

namespace narrex {
namespace {

bool ending_is_a_syllable(const Spelling& stem, const Spelling& ending) {
  if (ending.is("es'?")) return true;                              // churches, churches'
  if (stem.ends_with("[cszg]e")) return true;                      // faces, Rose's
  if (stem.ends_with("V(s|ss|z|x)")) return true;                  // boss', Max's
  return stem.ends_with("sh|ch|s|z") && ending.starts_with("'s");  // church's
}

// The ending reaches from `cut` to the end of the span.
void mark_s_suffix(WordAnalysis& analysis, Mark cut) {
  const Spelling stem{{analysis.span.left, cut}, Stream::word};
  const Spelling ending{{cut, analysis.span.right}, Stream::word};
  put(MorphType::suf, ending.span);
  put(Stream::phone, ending_is_a_syllable(stem, ending) ? "Xz" : "z", ending.span);
  analysis.span = stem.span;
  analysis.affix_stripped = true;
}

// A noun in -us after a consonant has its plural in -es: campuses, prospectuses. A word in -use keeps its e where the
// roots list it or say its s is voiced, and after an f: accuses, abuses, diffuses.
Mark cut_before_es_of_us(const Spelling& stem) {
  const Match us = stem.ends_with("VC*[bcdgklmnprstvz]us@e");
  if (!us || is_listed_root(stem.text()) || stem.in(WordTable::voiced_s)) return {};
  return us[0];
}

// Gives a word that ends in a plural s the spelling of its singular, and returns where the ending begins.
Mark restore_singular(const Spelling& plural) {
  const Spelling stem = within_morph({plural.start(), plural.ends_with("s").mark()});

  // cries, but not ties or movies, nor the plural of a root that the roots list in -ie: potpies
  if (const Match ie = stem.ends_with("..@ie");
      ie && !stem.in(WordTable::singulars_in_ie) && !is_listed_root(stem.text())) {
    put(Stream::inp, 'y', Span{ie[0], stem.end()});
  }
  if (const Match oe = stem.ends_with("oe");
      oe && !plausible_root(stem.span) && !plural.in(WordTable::plurals_keeping_oe)) {
    put(Stream::inp, 'o', Span{oe.mark(), stem.end()});  // heroes, but not toes or canoes
  }
  if (const Match es = stem.ends_with("(ch|sh|ss|zz|j|x)@e")) return es[0];  // churches, boxes
  const Mark us = cut_before_es_of_us(stem);
  return us ? us : stem.end();
}

// Where the plural ending begins; unset where the final s is part of the stem.
Mark cut_before_plural(const Spelling& word) {
  const Match s = word.ends_with("s");
  if (!s || word.in(WordTable::not_plurals)) return {};       // gas
  if (word.in(WordTable::plurals_in_is_us)) return s.mark();  // menus
  // A word in -i or -u that the roots list has its plural in s: chilis, tutus.
  if (word.ends_with("[iu]s") && is_listed_root(within_morph({word.start(), s.mark()}).text())) return s.mark();
  if (word.ends_with("[ius]s")) return {};  // axis, bus, boss
  return restore_singular(word);
}

Mark cut_before_possessive(const Spelling& word) {
  if (const Match ending = word.ends_with("'s")) return ending.mark();  // cat's
  const Match apostrophe = word.ends_with("[sx]@'");
  if (!apostrophe) return {};
  const Mark plural = cut_before_plural(within_morph({word.start(), apostrophe[0]}));
  return plural ? plural : apostrophe[0];  // cats'; boss', Max'
}

}  // namespace

void strip_s_suffix(WordAnalysis& analysis) {
  if (const Mark cut = cut_before_possessive(stem_of(analysis))) mark_s_suffix(analysis, cut);
}

bool strip_es_suffix(WordAnalysis& analysis) {
  const Mark cut = cut_before_plural(stem_of(analysis));
  if (cut) mark_s_suffix(analysis, cut);
  return !!cut;
}

}  // namespace narrex
