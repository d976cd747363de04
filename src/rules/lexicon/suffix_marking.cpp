// Making a suffix a morph of its own, with the phones that the dictionary `suffixes` gives it.

#include "data/entry_action.h"
#include "rules/lexicon/morphology.h"

namespace narrex {
namespace {

// Picks between an entry's two phone strings by the letters that touch the suffix: the t before
// -ed in wanted calls for the second, the p in hoped for the first.
bool takes_second_form(SuffixAction action, Span suffix) {
  switch (action) {
    case SuffixAction::contracted_d: return !!text_before(suffix.left, "[Vy]");  // she'd, against it'd
    case SuffixAction::ed: return !!text_before(suffix.left, "[td]e?");          // wanted, against hoped
    case SuffixAction::y: return !!text_after(suffix.right, "ly");               // luckily, against lucky
    default: return false;
  }
}

bool dict_suffixes(WordAnalysis& analysis, Span suffix) {
  const std::optional<Entry> entry = find_dict(Dictionary::suffixes, suffix);
  if (!entry) return false;
  const auto action = entry->action<SuffixAction>();
  put(Stream::phone, takes_second_form(action, suffix) ? entry->second_text : entry->text, suffix);
  if (action == SuffixAction::bears_stress) analysis.suffix_found = true;
  return true;
}

}  // namespace

SuffixOutcome mark_suffix(WordAnalysis& analysis, Mark cut, Repairs repairs) {
  const Span stem{analysis.span.left, cut};
  const Span suffix{cut, analysis.span.right};
  // Refusal comes before anything is written, so the word is unchanged when the stripper tries its
  // next group. An empty stem fits too.
  if (within_morph(stem).is("y|C*")) return SuffixOutcome::refused;  // yed, string

  analysis.affix_stripped = true;
  if (!dict_suffixes(analysis, suffix)) return SuffixOutcome::unlisted;

  // The span has to shrink first, because the first two repairs are given nothing but the
  // analysis. The suffix already has its own marks.
  analysis.span = stem;
  if (repairs.restore_e) restore_stem_e(analysis);
  if (repairs.undouble) undouble_stem_consonant(analysis);
  if (repairs.restore_y) restore_stem_y(analysis, stem);
  put(MorphType::suf, suffix);
  return SuffixOutcome::marked;
}

bool dict_ess_suffix(WordAnalysis& analysis) {
  const Span whole = analysis.span;
  const std::optional<Entry> entry = find_dict(Dictionary::ess_suffix, whole);
  if (!entry) return false;
  // The span stops at the cut just while the y is restored. It must be whole again for
  // mark_suffix(), which takes the suffix to run from the cut to the span's right end.
  analysis.span.right = entry->first_place;
  restore_stem_y(analysis, whole);
  analysis.span = whole;
  mark_suffix(analysis, entry->first_place);
  return true;
}

}  // namespace narrex
