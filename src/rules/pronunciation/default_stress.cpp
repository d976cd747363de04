// Adjustments to the stress of a root once its main stress is placed.

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/pronunciation/stress.h"
#include "rules/pronunciation/syllables.h"

namespace narrex {
namespace {

// Endings that keep a full vowel.
// clang-format off
constexpr Pattern kStrongEnding =
    "[aeo\\A\\E\\I\\O\\U][bwx]|"                // kebab, curfew, climax; any capital vowel
    "een|"                                      // canteen
    "[ao][ckq]|"                                // almanac, kayak, iraq
    "Ceme|"                                     // phoneme
    "ess|"                                      // abscess
    "ight|"                                     // twilight
    "mont|"                                     // piedmont
    "Cour|"                                     // contour
    "Cact|"                                     // cataract
    "u[^rVG{letter_type=undefined}{hyphen}]e|"  // molecule: a consonant letter, not r
    "[yi]ll|"                                   // chlorophyll
    "eeC+|"                                     // parakeet
    "oid|"                                      // asteroid
    "yte";                                      // acolyte
// clang-format on

constexpr Pattern kLatinPrefix = "a(b|d|sc)|co[mnlr]|e[mnx]|de|per|re|pre|pro|ob|i[lnm]|di[sv]|su(b|s[pt]|r)";

// These double the consonant that follows them: apply, offer, suggest.
constexpr Pattern kAssimilatedPrefix = "(a|o|su)@C";

Syllable first_with(int stress, Span stretch) {
  for (const Syllable syllable : syllables_in(stretch)) {
    if (syllable.has_stress(stress)) return syllable;
  }
  return {};
}

Syllable last_with(int stress, Span stretch) {
  Syllable last;
  for (const Syllable syllable : syllables_in(stretch)) {
    if (syllable.has_stress(stress)) last = syllable;
  }
  return last;
}

// A long vowel, a consonant and e at the end of a word take a secondary stress too, without which the reduction would
// weaken the vowel: aerodrome, methane, benzene, enzyme. Not the endings that are weak (palace, village, olive,
// favorite, engine) or that other rules take.
constexpr Pattern kLongFinal =
    "(o[^crsVG{letter_type=undefined}{hyphen}]|a[^cgrstvVG{letter_type=undefined}{hyphen}]|"
    "[^e]e[^cgrvVG{letter_type=undefined}{hyphen}]|[iy][^cglnrtvVG{letter_type=undefined}{hyphen}])e";

// A plural s that the last syllable has taken in changes nothing where the letter rules spelt the root and it ends in a
// consonant, whose vowel the reduction would otherwise weaken: tarmacs, solutes. A vowel that ends the root, and a
// dictionary's vowel, stay full without a stress, and the syllable keeps none: windows, nephews, costumes.
void stress_strong_ending(Span root, bool spelt) {
  const bool plural =
      spelt && text_after(root.right, "s<word>", Stream::word) && Phone::before(root.right).is_consonant();
  const bool strong =
      (plural || last_whole_syllable(root).is_unstressed()) && text_before(root.right, kStrongEnding, Stream::word);
  const bool long_final = text_before(root.right, kLongFinal, Stream::word) &&
                          text_after(root.right, "s?<word>", Stream::word) &&
                          phones_before(root.right, "[ieuoYWO]{con}+", Stream::word);
  // The -ose of sugars and of learned adjectives, in a root of three syllables or more: galACtose, COMatose.
  const bool learned_ose =
      last_whole_syllable(root).is_unstressed() && earlier_syllable(last_whole_syllable(root), 2, root) &&
      text_before(root.right, "[^aeou]ose", Stream::word) && text_after(root.right, "s?<word>", Stream::word);
  if (!strong && !long_final && !learned_ose) return;
  const Syllable last = vowel_syllable_bounds(root.right);
  if (last.is_unstressed()) place_stress_plain(kSecondary, last);
}

// recogNIZable, adverTISEment, necesSARily; but a root in -fy or -ate keeps its own: CLASSifiable, RENovatable.
bool suffix_exchanges_stresses(Span root) {
  const Spelling letters{root, Stream::morph};
  if (letters.after(root.right, "able")) return !letters.ends_with("fy|ate");
  if (letters.ends_with("i[zs]e") && letters.after(root.right, "ment")) return true;
  return letters.ends_with("[ao]ry") && Morph(root).next_in(Stream::word).is(MorphType::suf) &&
         !letters.after(root.right, "'?s<word>");
}

void shift_stress_before_suffix(Span root) {
  const Syllable primary = first_with(kPrimary, root);
  if (text_after(root.right, "ability|ee", Stream::morph) || suffix_after(root, "ization")) {
    return place_stress_plain(kSecondary, primary);
  }
  if (!primary || !suffix_exchanges_stresses(root)) return;
  if (const Syllable secondary = first_with(kSecondary, root)) {
    place_stress_plain(kPrimary, secondary);
    place_stress_plain(kSecondary, primary);
  }
}

// SUpermarket. A root that has no main stress to give up does not leave one to its prefix.
void yield_to_prefix(Span word, Span root) {
  const Morph prefix = Morph(root).prev_in(Stream::word);
  const Syllable in_prefix = prefix.is(MorphType::pre) ? first_with(kPrimary, prefix.span()) : Syllable();
  if (!in_prefix) return;
  const Syllable in_root = last_with(kPrimary, {root.left, word.right});
  place_stress_plain(kSecondary, in_root ? in_root : in_prefix);
}

// Of two stresses in a row the first gives way, unless its syllable is heavy and no prefix: conDENsation, banDANna.
void resolve_initial_clash(Span root) {
  const Syllable first = nth_syllable(1, root);
  if (!first.has_stress(kSecondary) || !first.next_in(Stream::word).is_stressed()) return;
  if (first.right() == last_whole_syllable(root).right()) return;

  const bool hiatus = Letter::before(first.right()).is("i") && Letter::after(first.right()).is_vowel();  // biology
  if (has_initial_prefix(root) || !(syllable_nucleus_test(first, root) || hiatus))
    place_stress_plain(kUnstressed, first);
}

// migration
void stress_before_ation(Span root) {
  if (Spelling{root, Stream::word}.ends_with("#[^V]*VC+ation")) place_stress_plain(kSecondary, nth_syllable(1, root));
}

}  // namespace

bool has_initial_prefix(Span root) {
  if (text_after(root.left, kLatinPrefix, Stream::word)) return true;
  return Letter::after(text_after(root.left, kAssimilatedPrefix, Stream::word)[0]).is_doubled(Stream::word);
}

void default_stress(const WordAnalysis& analysis) {
  const Span root = analysis.span;
  if (!analysis.except_stress_hit) stress_strong_ending(root, spelt_by_rules(analysis, root));
  shift_stress_before_suffix(root);
  yield_to_prefix(analysis.word, root);
  if (!analysis.ending_stress) resolve_initial_clash(root);
  if (!analysis.dict_root) stress_before_ation(root);
}

}  // namespace narrex
