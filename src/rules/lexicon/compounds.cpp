// Words of two roots. Unless `compounds` lists the word, one half is known and each has three letters or more.

#include "rules/lexicon/morphology.h"

namespace narrex {
namespace {

// The man of "fireman" and "Hoffman" and the land of "England" are weak: they are suffixes.
bool ends_in_weak_half(const WordAnalysis& analysis) {
  const Spelling stem = stem_of(analysis);
  const Mark start = analysis.word.left;
  if (const Match man = stem.ends_with("m[ae]n"); man && man.mark() != start) {
    return in_table(WordTable::reduced_man_stems, {start, man.mark()}) || Letter::after(start).is(Letcase::upper);
  }
  return in_table(WordTable::reduced_land_stems, {start, stem.ends_with("land").mark()});
}

Mark dict_compounds(Span letters) {
  const std::optional<Entry> entry = find_dict(Dictionary::compounds, letters);
  return entry ? entry->first_place : Mark();
}

// The longest known half wins.
Mark joint_before_known_tail(const Spelling& stem) {
  const auto known = [&](const Match& joint) {
    return in_table(WordTable::compound_tails, {joint.mark(), stem.end()});
  };
  return stem.rightward(stem.start()).match("....*?(?=...)", known).mark();
}

// What follows the first half has a vowel, and begins as a word may: subsidence is no side + nce.
Mark joint_after_known_head(const Spelling& stem) {
  const auto known = [&](const Match& joint) {
    return in_table(WordTable::compound_heads, {stem.start(), joint.mark()}) && stem.after(joint.mark(), "C*[^C]") &&
           (stem.after(joint.mark(), "[^C]") || letter_onset_ok(joint.mark()));
  };
  return stem.leftward(stem.end()).match("(?=...).*?...", known).mark();
}

// A half that no root entry knows is still a word, with suffixes of its own, and a second half with a weak prefix too:
// paper + board is pape + er + board, sport + s + wear, work + around is work + a + round; but agri + culture. The span
// is the first half again afterwards.
void analyse_half(WordAnalysis& analysis, Span half, bool second) {
  if (lookup_root(analysis, half)) return;
  const Span first{analysis.span.left, analysis.span.right};
  const bool stripped = analysis.affix_stripped;
  analysis.span = half;
  analysis.affix_stripped = false;
  const auto settled = [&] {
    return !holds_token(Stream::inp, analysis.span) ||
           (analysis.affix_stripped && lookup_root(analysis, analysis.span));
  };
  // One syllable has no room for a suffix but a plural, as in a word: deer + skin, not de + er + skin.
  const bool one_syllable = plausible_root(half);
  if (!(strip_es_suffix(analysis) && settled())) {
    if (!one_syllable) find_suffixes(analysis);
    if (!settled() && !holds_token(Stream::morph, analysis.span)) {
      if (second && !one_syllable) find_unstressed_prefixes(analysis);
      if (!settled()) mark_root(analysis, analysis.span);
    }
  }
  analysis.span = first;
  analysis.affix_stripped = stripped;
}

bool mark_two_roots(WordAnalysis& analysis, Mark joint) {
  if (!joint) return false;
  const Span first{analysis.span.left, joint};
  const Span second{joint, analysis.span.right};
  analysis.span = first;
  analysis.compound_found = true;

  analyse_half(analysis, second, true);
  analyse_half(analysis, first, false);
  return true;
}

}  // namespace

bool split_compound(WordAnalysis& analysis) {
  if (ends_in_weak_half(analysis)) return false;
  const Spelling stem = stem_of(analysis);
  Mark joint = dict_compounds(stem.span);
  if (!joint && !stem.in(WordTable::false_compounds)) joint = joint_before_known_tail(stem);

  // A root stays whole, also where a suffix has hidden it so far: support + ed.
  return joint && !lookup_root(analysis, stem.span) && mark_two_roots(analysis, joint);
}

bool find_compound_split(WordAnalysis& analysis) {
  const Spelling stem = stem_of(analysis);
  return !stem.in(WordTable::false_compounds) && mark_two_roots(analysis, joint_after_known_head(stem));
}

}  // namespace narrex
