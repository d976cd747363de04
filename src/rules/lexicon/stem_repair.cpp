// Undoing what a suffix did to the spelling of its stem, so that dictionaries and letter rules see the root's letters.

#include "rules/lexicon/morphology.h"

namespace narrex {
namespace {

struct DroppedE {
  Pattern stem;    // what it ends in
  Pattern unless;  // and what it must not
  Pattern suffix;  // what this begins with
};

// clang-format off
constexpr DroppedE kDroppedE[] = {
    {.stem = "C[^C](C|ls|ns|dg|lg|rg|ps)", .unless = "[xwh]"},  // hoping, pulsing, judging; not fixing
    {.stem = "V(s|rs|th|g)"},                                   // using, nursing, bathing, gauging
    {.stem = "C(e|a|u|ou|i)ng"},                                // changing, lounging
    {.stem = "c|v|Cu|ast"},                                     // dancing, solving, arguing, tasting
    {.stem = "u[ai]C"},                                         // persuading, guiding
    {.stem = "[Vy]C*[bcdfgkpstz]l"},                            // cycling, handling
    {.stem = "VCCl"},                                           // embezzling
    {.stem = "#[^C](C|dg|rg)", .unless = "x"},                  // aping, edging, urging
    {.stem = "iat"},                                            // radiating
    {.stem = "e", .suffix = "ed"},                              // agreed
};
// clang-format on

// A weak last syllable had no e to drop before -ism and -ist: fatalist, humanism, consumerist, mercantilism.
constexpr Pattern kWeakLastSyllable = "[Vy]C+(al|an|el|er|ic|il)";

// Whether the roots list the stem with a silent final e, which no pattern of the spelling may show: canoed, cached,
// permeated (where treat and heat have none); but not passed or latter, since the e of passe and latte is said.
bool listed_with_silent_e(const Spelling& stem) {
  const std::string with_e = stem.text() + "e";
  for (const Dictionary roots : {Dictionary::roots1, Dictionary::roots2}) {
    const std::optional<Entry> entry = find_dict(roots, with_e);
    if (entry)
      return !entry->text.empty() && std::string_view("eiE").find(entry->text.back()) == std::string_view::npos;
  }
  return false;
}

bool has_dropped_e(const Spelling& stem) {
  if (stem.ends_with(kWeakLastSyllable) && stem.after(stem.end(), "is[mt]")) return false;
  // A soft c or g would have kept its e here: applicable, against noticeable.
  if (stem.ends_with("[cg]") && stem.after(stem.end(), "ability|abl")) return false;
  if (listed_with_silent_e(stem)) return true;
  if (stem.ends_with("Vrit")) return false;  // heritable, dispirited, as merit and spirit: no -rite is a verb
  // quavered, deadening: a weak -er or -en had no e to drop before -ed or -ing
  if (stem.ends_with("[Vy]Ce[rn]") && !stem.ends_with("[wx]e[rn]") && stem.after(stem.end(), "ed|ing")) return false;

  for (const DroppedE& rule : kDroppedE) {
    if (!stem.ends_with(rule.stem) || !stem.after(stem.end(), rule.suffix)) continue;
    if (rule.unless.empty() || !stem.ends_with(rule.unless)) return true;
  }
  return false;
}

}  // namespace

void restore_stem_e(WordAnalysis& analysis) {
  const Spelling stem = stem_of(analysis);
  if (lookup_root(analysis, stem.span) || stem.in(WordTable::no_restored_e)) return;
  if (has_dropped_e(stem)) put(Stream::inp, 'e', open_before(Stream::inp, stem.end()));
}

void undouble_stem_consonant(WordAnalysis& analysis) {
  const Span stem = analysis.span;
  const Letter last = Letter::before(stem.right);
  const Letter twin = last.prev_in(Stream::morph);
  if (!twin.is_doubled(Stream::morph)) return;
  // stiffer, passing, calling; but the l of a last syllable in -el or -ol was doubled: propelled, controlling, and so
  // was that of a root that the roots list with one: corralled, surveilling.
  const bool doubled_l = within_morph(stem).ends_with("[Vy]C+[eo]ll") ||
                         is_listed_root(vspan_text(Stream::inp, {stem.left, twin.right()}));
  if (last.is("fs") || (last.is("l") && !doubled_l)) return;
  if (lookup_root(analysis, stem) || in_table(WordTable::kept_double, stem)) return;
  put(last.token(), Span{twin.left(), last.right()});
}

void restore_stem_y(WordAnalysis& analysis, Span key) {
  const Letter last = Letter::before(analysis.span.right);
  if (!last.is("i") || lookup_root(analysis, analysis.span) || in_table(WordTable::kept_final_i, key)) return;
  put(Stream::inp, 'y', last.span());
}

}  // namespace narrex
