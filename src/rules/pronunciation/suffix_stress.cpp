// The main stress of a root, from the suffix after it or from the way it ends.

#include <limits>

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/pronunciation/stress.h"
#include "rules/pronunciation/syllables.h"

namespace narrex {
namespace {

// A root whose stress is counted from its end.
struct Stem {
  WordAnalysis& analysis;
  Span root;
  Syllable last;  // the syllable of its last vowel
  Mark ending;    // the @ of the ending that has been recognised

  Syllable before(Syllable syllable, int places = 1) const { return earlier_syllable(syllable, places, root); }
  bool opens(Syllable syllable) const { return opens_root(syllable, root); }

  // So many syllables before the last, or in too short a root the last itself.
  Syllable back(int places) const {
    const Syllable syllable = before(last, places);
    return syllable ? syllable : last;
  }

  // Counted from a syllable that the root shares with its suffix, if there is one.
  Syllable penultimate() const { return before(Syllable::before(at_or_after(Stream::syllable, root.right))); }
};

// ad-, ob- and the a- that doubles the consonant after it: adjoin, obtrude, appall, assail.
bool opens_with_verb_prefix(const Spelling& root) {
  if (root.starts_with("a(d|sc)|ob")) return true;
  return Letter::after(root.starts_with("a@C")[0]).is_doubled(Stream::morph);
}

// The second syllable from the end if it is heavy, else the third: aGENda, CAMera. After a prefix of verbs, a root of
// two syllables is stressed on a long last one: adJOIN, obTRUDE.
void by_syllable_weight(const Stem& stem) {
  const Syllable before_last = stem.before(stem.last);
  if (before_last && stem.opens(before_last) && opens_with_verb_prefix({stem.root, Stream::morph}) &&
      phones_before(stem.root.right, "[ieuoYWOc]{con}+", Stream::morph)) {
    return place_stress(kPrimary, stem.last, stem.root);
  }
  place_stress(kPrimary, by_weight(before_last, stem.root), stem.root);
}

// Leaves the choice to the table of learned endings, and proposes a syllable so many places before the last.
template <int kPlaces>
void propose(const Stem& stem) {
  stress_by_ending(stem.analysis, stem.ending, stem.back(kPlaces));
}

void on_first(const Stem& stem) { place_stress_plain(kPrimary, nth_syllable(1, stem.root)); }
void on_last(const Stem& stem) { place_stress_tested(kPrimary, stem.last, stem.root); }
void on_antepenultimate(const Stem& stem) { place_stress(kPrimary, stem.back(2), stem.root); }
void secondary_on_last(const Stem& stem) { place_stress(kSecondary, stem.last, stem.root); }

// Three syllables in -tine or -dine after n, l or r stress the first and keep a long -ine: CELandine, EGlantine.
void stress_ntine(const Stem& stem) {
  place_stress_plain(kSecondary, stem.last);
  on_first(stem);
}

// -ographer stresses its o as -ography does: deMOGrapher, lexiCOGrapher.
void on_linking_o(const Stem& stem) { place_stress_tested(kPrimary, stem.back(1), stem.root); }

void on_penultimate(const Stem& stem) {
  if (!stem.penultimate()) return by_syllable_weight(stem);
  place_stress(kPrimary, stem.penultimate(), stem.root);
}

void stress_ary(const Stem& stem) {
  if (stem.opens(stem.before(Syllable::at(stem.ending)))) return on_first(stem);  // salary + less
  if (stem.opens(stem.back(1))) return on_first(stem);                            // vary + able
  place_stress(kSecondary, stem.back(1), stem.root);
}

// The m is a syllable of its own.
void stress_ism(const Stem& stem) {
  place_stress_plain(kSecondary, stem.penultimate());
  Stem rest = stem;
  rest.last = stem.back(2);
  place_stress_plain(kPrimary, rest.last);
  by_syllable_weight(rest);
}

// Four syllables are stressed on the first, unless a Latin prefix leads a closed syllable: conSULtative, INnovative.
void stress_ative(const Stem& stem) {
  const bool after_glide =
      text_before(stem.last.left(), "[sct]ia", Stream::morph) && stem.opens(stem.before(stem.last, 3));
  const bool three_syllables = stem.opens(stem.before(stem.last, 2));
  const bool after_prefix = stem.opens(stem.before(stem.last, 3)) && has_initial_prefix(stem.root) &&
                            Letter::before(stem.before(stem.last, 2).right()).is_consonant();
  place_stress_plain(kPrimary, stem.back(three_syllables || after_glide || after_prefix ? 2 : 3));
}

// -ive after a consonant stresses the syllable before it: disPERsive, efFECtive, exPLOsive. A long i makes it a
// root of its own: arrive.
void stress_before_ive(const Stem& stem) {
  if (phones_before(stem.root.right, "Yv", Stream::morph)) return by_syllable_weight(stem);
  place_stress(kPrimary, stem.back(1), stem.root);
}

void stress_ator(const Stem& stem) {
  const Syllable a = Syllable::before(stem.ending);
  if (stem.before(a, 2)) return place_stress(kSecondary, a, stem.root);
  if (!stem.before(a)) return by_syllable_weight(stem);
  place_stress_plain(kPrimary, stem.before(a));
  place_stress_plain(kSecondary, a);
}

// The -ate of an adjective or a noun of office is weak: passionate, inspectorate.
void stress_ate(const Stem& stem) {
  secondary_on_last(stem);
  if (stem.opens(stem.before(stem.last))) on_first(stem);
  if (Spelling{stem.root, Stream::morph}.ends_with("[^C]C*(ion|tor)ate")) place_stress_plain(kUnstressed, stem.last);
}

struct RootEnding {
  Pattern letters;
  Pattern suffix = {};
  int fewest_syllables = 0;  // of the whole word
  int most_syllables = std::numeric_limits<int>::max();
  void (*stress)(const Stem&);
};

// The first that fits decides. [^C]C* before an ending asks for a vowel letter or y somewhere before it.
// clang-format off
constexpr RootEnding kRootEndings[] = {
    {.letters = "[^C]C*[^C]C*@ile", .stress = propose<0>},                                       // crocodile
    {.letters = "[^C]C*@[^Vmr]oral", .stress = on_antepenultimate},                              // pectoral; not amoral
    {.letters = "[^C]C*o@graph", .suffix = "er", .stress = on_linking_o},                        // demographer
    {.letters = "[^C]C*@(ade|crat|esce|esse|esque|ette|ese|graph|ide|ise|ite|ize|yde|yse|yte|yze|"
                "igue|ique|ify|sfy|ogue|og|ode|onym|sphere|tron)", .stress = propose<0>},        // parade, democrat
    {.letters = "[^C]+C+[^C]*[aiouy]C*@[cg]on", .stress = propose<0>},                               // lexicon, polygon
    {.letters = "ierre|iere|ieme", .stress = on_last},                                           // brassiere
    {.letters = "#[^V]*V+C*([^Vmp]|[^Vs]p)oon", .stress = on_last},                              // lampoon; not teaspoon
    {.letters = "#[^V]*V+C+eaux?", .stress = on_last},                                           // gateau, rondeau
    {.letters = "#[^V]*V+C+V+[nlr][td]ine", .stress = stress_ntine},                             // celandine
    {.letters = "oni|ozzi|ettV|ellV|iccio|icci|ini|ino|ina|isi|ucci|usa|ito|ita|eda|illo|illa|ura|achi|"
                "V(bb|cc|dd|ff|gg|ll|mm|nn|pp|rr|ss|tt|zz)[aio]|V(ll|ss)(ar|um|us)",
     .stress = on_penultimate},                                                                  // macaroni, umbrella, felucca, lamellar
    {.letters = "[^C]C*@(atory|escent|[cgst]i[ao](l|n|us)|ic|itis|ine|mony|[ae]n(t|ce)|osis|ous|"
                "[^s]ory|[ao](s/[ptk]/|[^V])[oa])", .stress = propose<1>},                       // official, fiasco
    {.letters = "mentary", .fewest_syllables = 5, .most_syllables = 5,
     .stress = on_antepenultimate},                                                              // elementary
    {.letters = "@ary", .fewest_syllables = 4, .stress = stress_ary},                            // secretary
    {.letters = "[^C]C*lty", .stress = on_first},                                                // difficulty
    {.letters = "[^C]C*@(oC+[^C]C+(ist|y)|[^C](path|gam)(ist|y)|[^C]C*(phon|iatr)(ist|y)|"
                "meter|ically|ency|ity|sory|ular)", .stress = propose<2>},                       // biology, diameter
    {.letters = "[^C]C*[ia]sm", .stress = stress_ism},                                           // organism
    {.letters = "[^C]C*ature", .stress = on_first},                                              // temperature
    {.letters = "[^C]C*[ai]tive", .stress = stress_ative},                                       // relative, initiative
    {.letters = "[^C]C*(Ct|[bcdfghjklmnpqrsvwxz])ive", .stress = stress_before_ive},                         // dispersive
    {.letters = "#[^V]*.Cador", .stress = secondary_on_last},                                    // matador
    {.letters = "a@te", .suffix = "or", .stress = stress_ator},                                  // elevator
    {.letters = "ate|[^V][tnp]ase", .stress = stress_ate},                                         // celebrate, lactase
};
// clang-format on

void stress_by_root_ending(Stem stem) {
  const Spelling letters{stem.root, Stream::morph};
  const int syllables = stem.analysis.syllable_count;
  for (const RootEnding& rule : kRootEndings) {
    if (syllables < rule.fewest_syllables || syllables > rule.most_syllables) continue;
    const Match match = letters.ends_with(rule.letters);
    if (!match || !letters.after(letters.end(), rule.suffix)) continue;
    stem.ending = match[0];
    return rule.stress(stem);
  }
  by_syllable_weight(stem);
}

// conTROL, deVELop
bool stress_listed_second_syllable(const Stem& stem) {
  if (!in_table(WordTable::second_syllable_stress, stem.root)) return false;
  place_stress_plain(kPrimary, nth_syllable(stem.opens(stem.last) ? 1 : 2, stem.root));
  stem.analysis.ending_stress = true;
  return true;
}

void stress_before_ic(const Stem& stem) {
  if (!dict_except_stress(stem.analysis)) place_stress_adjacent(kPrimary, stem.last, stem.root);
}

void stress_before_al(const Stem& stem) {
  if (!stress_listed_second_syllable(stem)) place_stress(kPrimary, by_weight(stem.last, stem.root), stem.root);
}

// The suffixes that bear a stress of their own.
void stress_suffix(Spelling suffix) {
  const Mark start = suffix.start();
  if (suffix.starts_with("ability")) return place_stress_plain(kPrimary, Syllable::at(start).next_in(Stream::word));
  if (suffix.starts_with("hood|ship")) return place_stress_plain(kSecondary, Syllable::after(start));
  if (suffix.is("eer|ee")) return place_stress_plain(kPrimary, Syllable::at(start));
}

Syllable last_vowel_syllable(Span root) {
  const Syllable syllable = vowel_syllable_bounds(root.right);
  return syllable && lies_before(root.left, syllable.right()) ? syllable : nth_syllable(1, root);
}

}  // namespace

void stress_by_suffix(WordAnalysis& analysis) {
  const Stem stem{
      .analysis = analysis, .root = analysis.span, .last = last_vowel_syllable(analysis.span), .ending = {}};

  // -ic stresses the syllable before it, also when that is -ist's: styLIStic, heuRIStic.
  if (const Morph ist = suffix_after(stem.root, "ist"); ist.next_in(Stream::word).is(MorphType::suf)) {
    if (Spelling{ist.next_in(Stream::word).span(), Stream::morph}.starts_with("ic")) {
      return place_stress(kPrimary, Syllable::at(ist.left()), stem.root);
    }
  }
  // -morphism stresses its morph: isoMORphism, anthropoMORphism.
  if (suffix_after(stem.root, "ism") && Spelling{stem.root, Stream::morph}.ends_with("[^C]C*morph")) {
    return on_last(stem);
  }
  if (const Morph ization = suffix_after(stem.root, "ization")) {
    place_stress_plain(kPrimary, Syllable::at(ization.left()).next_in(Stream::word));  // nationaliZAtion
  }
  // A word that ends weak keeps its vowels and its own stress before -ize, which has the secondary stress that it
  // has at the end of a root: ORganize, comPUterize.
  if (const Morph ize = suffix_after(stem.root, "iz(e|ing)")) place_stress_plain(kSecondary, Syllable::at(ize.left()));
  if (const Morph next = Morph(stem.root).next_in(Stream::word); next.is(MorphType::suf)) {
    const Spelling suffix{next.span(), Stream::morph};
    if (suffix.starts_with("ic")) return stress_before_ic(stem);  // heroic
    if (suffix.starts_with("al")) return stress_before_al(stem);  // parental, personal
    if (analysis.suffix_found) stress_suffix(suffix);
  }

  if (stem.opens(stem.last)) return on_first(stem);
  if (stress_listed_second_syllable(stem)) return;
  if (dict_multi_stress(analysis) || dict_except_stress(analysis)) {
    analysis.ending_stress = true;
    return;
  }
  stress_by_root_ending(stem);
}

}  // namespace narrex
