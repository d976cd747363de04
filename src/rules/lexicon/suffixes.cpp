// Which endings are suffixes, and which suffixes may stand inside which. They come off one at a time from the right,
// until the stem is a known root, is listed as `unsuffixed`, or ends in nothing that may precede the last suffix.

#include <span>

#include "rules/lexicon/morphology.h"

namespace narrex {
namespace {

// Of a table, the first row that fits is taken.
struct SuffixRule {
  Pattern stem;    // what the stem must end in
  Pattern unless;  // and what it must not
  bool (*test)(const Spelling& stem, const Spelling& suffix) = nullptr;
  Pattern suffix;
  Repairs repairs;
};

bool one_syllable(const Spelling& stem, const Spelling&) { return plausible_root(stem.span); }

// A word that the roots know with its -ize keeps it: agonize, colonize.
bool takes_ize(const Spelling& stem, const Spelling&) {
  const std::string whole = stem.text() + "ize";
  return !find_dict(Dictionary::roots1, whole) && !find_dict(Dictionary::roots2, whole);
}

// A stem in b takes -ly only where the roots list it, as superb does. Else the word is one in -ble with its -y,
// whose b is said: nimbly, trembly, irascibly.
bool takes_ly(const Spelling& stem, const Spelling&) { return !stem.ends_with("b") || is_listed_root(stem.text()); }

// A word in -ble that the roots list keeps its phones before -y: memorably, irascibly.
bool listed_ble(const Spelling& stem) { return stem.ends_with("bl") && is_listed_root(stem.text() + "e"); }
bool takes_ably(const Spelling& stem, const Spelling&) { return !is_listed_root(stem.text() + "able"); }
bool takes_ble_y(const Spelling& stem, const Spelling&) { return listed_ble(stem); }

bool takes_man(const Spelling& stem, const Spelling&) {
  return stem.in(WordTable::reduced_man_stems) || stem.starts_with("U");
}

bool takes_land(const Spelling& stem, const Spelling&) { return stem.in(WordTable::reduced_land_stems); }

bool takes_al(const Spelling& stem, const Spelling& suffix) {
  return in_table(WordTable::al_suffix_words, {stem.start(), suffix.end()});
}

// A word of two syllables or more that ends weak, or in -id: national, popular, patron, computer, modern, hybrid. Not
// the stems that change before -ize: critic, visual, memory, democrat.
constexpr Pattern kIzeStem = "[^C]C*([^u]al|ar|an|er|ern|id|on)";

constexpr Repairs kE{.restore_e = true};
constexpr Repairs kDouble{.undouble = true};
constexpr Repairs kY{.restore_y = true};
constexpr Repairs kEDouble{.restore_e = true, .undouble = true};
constexpr Repairs kEDoubleY{.restore_e = true, .undouble = true, .restore_y = true};

// clang-format off
constexpr SuffixRule kNounSuffixes[] = {
    {.suffix = "ance|ability|age|edness", .repairs = kEDoubleY},           // guidance, baggage, reliability
    {.suffix = "ee|ism", .repairs = kEDouble},                             // escapee, snobbism
    {.suffix = "ness|hood", .repairs = kY},                                // happiness, likelihood
    {.stem = "[^u]", .suffix = "ment", .repairs = kY},                     // merriment; not argument
    {.stem = "at|VC+VC*s|VC+Vct", .suffix = "or", .repairs = kE},          // narrator, advisor, inspector
    {.suffix = "less", .repairs = kY},                                     // penniless
    {.suffix = "ess|dom|ship|eer"},                                        // hostess, kingdom, friendship, puppeteer
    {.suffix = "ford|ley|strom"},                                          // Oxford, Bradley, Lindstrom
    {.stem = "Cle|ng", .unless = "[lr]le", .suffix = "ston"},              // Eggleston, Kingston
    {.stem = "[^C]C+[^C]+", .suffix = "ham"},                              // Abraham; not Birmingham
    {.stem = "C", .unless = "s", .suffix = "son|sen"},                     // Johnson, Hansen
    {.unless = "[tywi]|gh|#C*V+[rn]?", .suffix = "ton"},                   // Washington; not Clinton
    {.stem = ".", .test = takes_man, .suffix = "man|men"},                 // fireman, Hoffman
    {.stem = ".", .test = takes_land, .suffix = "land"},                   // England
};

constexpr SuffixRule kAdverbSuffixes[] = {
    {.test = takes_ably, .suffix = "ably", .repairs = kEDoubleY},          // notably; not memorably
    {.unless = "i", .suffix = "edly", .repairs = kEDoubleY},               // admittedly; not hurriedly
    {.test = takes_ly, .suffix = "ly", .repairs = kY},                     // happily, superbly; not nimbly
    {.suffix = "ward"},                                                    // homeward
};

constexpr SuffixRule kAdjectiveSuffixes[] = {
    {.suffix = "able", .repairs = kEDoubleY},                              // lovable
    {.stem = "#[^V]*[^C]*[^V]*[^C]+C*", .suffix = "est", .repairs = kEDoubleY},  // two syllables at most: happiest
    {.stem = "er", .suffix = "y", .repairs = kDouble},                     // watery
    {.test = takes_ble_y, .suffix = "y", .repairs = kE},                   // memorably
    {.stem = "Canc", .unless = "manc", .suffix = "y", .repairs = kEDouble},  // infancy; not necromancy
    {.stem = "C", .unless = "[eao]rr|C[lr]", .test = one_syllable, .suffix = "y", .repairs = kEDouble},  // shiny; not berry, decry
    {.suffix = "ish", .repairs = kEDouble},                                // bluish, reddish
    {.suffix = "some|ful", .repairs = kY},                                 // wearisome, beautiful
    // -eth after the i, not -ieth: with its y back the stem is the number, and twentieth keeps the [i] of twenty.
    {.stem = "i", .suffix = "eth", .repairs = kY},                         // twentieth
    {.stem = "land|ist", .suffix = "ical|ic"},                             // Icelandic, egotistical
};

constexpr SuffixRule kErAlSuffixes[] = {
    {.stem = kIzeStem, .test = takes_ize, .suffix = "ization|izing|ized|izer|ize"},           // nationalize, hybridizing, patronizer
    {.unless = "Vmet", .suffix = "er", .repairs = kEDoubleY},              // baker; not thermometer
    {.test = takes_al, .suffix = "al", .repairs = kEDoubleY},              // arrival
    {.stem = "icid|Ctur|dot|Cvi", .suffix = "al", .repairs = kEDoubleY},   // suicidal, cultural, anecdotal
    {.stem = "C", .test = one_syllable, .suffix = "al", .repairs = kEDoubleY},  // tidal
    {.unless = "[^C][lgn][ao][gm]", .suffix = "ist", .repairs = kEDouble},  // typist; not biologist, economist
};

constexpr SuffixRule kEd[] = {{.suffix = "ed", .repairs = kEDoubleY}};     // hoped, hopped, cried
constexpr SuffixRule kWard[] = {{.suffix = "ward"}};                       // back + ward + ness
constexpr SuffixRule kIng[] = {{.suffix = "ing|in'", .repairs = kEDouble}};  // hoping, hopping
// clang-format on

struct Cut {
  Mark position;
  Repairs repairs;
};

std::optional<Cut> find_cut(const Spelling& word, std::span<const SuffixRule> rules) {
  for (const SuffixRule& rule : rules) {
    const Mark cut = word.ends_with(rule.suffix).mark();
    if (!cut) continue;
    const Spelling stem = within_morph({word.start(), cut});
    if (!stem.ends_with(rule.stem) || (!rule.unless.empty() && stem.ends_with(rule.unless))) continue;
    if (!rule.test || rule.test(stem, within_morph({cut, word.end()}))) return Cut{cut, rule.repairs};
  }
  return std::nullopt;
}

// Each strip_ function returns whether it has dealt with a suffix of its group, and goes on to those inside it.
class SuffixStripper {
 public:
  explicit SuffixStripper(WordAnalysis& analysis) : analysis_(analysis) {}

  bool strip_any() {
    return strip_noun_suffixes() || strip_ly_ed_suffixes() || strip_adjective_suffixes() || strip_er_al_suffixes() ||
           strip_ed_suffix() || strip_ward_suffix() || strip_ing_suffix();
  }

 private:
  using Inside = bool (SuffixStripper::*)();

  bool strip_noun_suffixes() {
    if (stem_is_final()) return false;
    if (dict_ess_suffix(analysis_)) return true;
    const std::optional<Cut> cut = find_cut(stem_of(analysis_), kNounSuffixes);
    return cut && (strip_man_after_plural(cut->position) || take_off(*cut, &SuffixStripper::inside_noun_suffix));
  }
  bool strip_ly_ed_suffixes() { return strip(kAdverbSuffixes, &SuffixStripper::inside_adverb_suffix); }
  bool strip_adjective_suffixes() { return strip(kAdjectiveSuffixes, &SuffixStripper::inside_adjective_suffix); }
  bool strip_er_al_suffixes() { return strip(kErAlSuffixes, &SuffixStripper::inside_er_al); }
  bool strip_ed_suffix() { return strip(kEd, &SuffixStripper::inside_ed); }
  bool strip_ward_suffix() { return strip(kWard, nullptr); }
  bool strip_ing_suffix() { return strip(kIng, &SuffixStripper::inside_ing); }

  bool inside_noun_suffix() {
    if (suffix_begins("ability|ee|ship") && split_stem()) return true;
    if (suffix_begins("ism|ness|less|edness|ess|hood|dom|ship") &&
        (strip_noun_suffixes() || strip_ly_ed_suffixes() || strip_er_al_suffixes() || strip_ing_suffix())) {
      return true;
    }
    return suffix_begins("ism|ness|ment") && strip_adjective_suffixes();
  }

  bool inside_adverb_suffix() {
    const bool stripped = suffix_begins("ly") && (strip_noun_suffixes() || strip_adjective_suffixes() ||
                                                  strip_er_al_suffixes() || strip_ing_suffix() || strip_ward_suffix());
    return split_stem() || stripped;
  }

  bool inside_adjective_suffix() {
    if (suffix_begins("able|ish|y") && split_stem()) return true;
    if (suffix_begins("ish|y") && strip_noun_suffixes()) return true;
    if (suffix_begins("est|ish") && strip_ly_ed_suffixes()) return true;
    if (suffix_begins("est|some")) return strip_adjective_suffixes();
    return suffix_begins("ic|y|ish") && strip_er_al_suffixes();
  }

  bool inside_er_al() {
    if (suffix_begins("iz")) return stem_of(analysis_).ends_with("er") && strip_er_al_suffixes();  // computer + ize
    if (suffix_begins("er") && (split_stem() || has_verb_ending())) return true;
    // A comparative keeps the -y of its adjective apart, as the superlative does: tin + y + er as tin + y + est.
    if (suffix_begins("er") && stem_of(analysis_).ends_with("Cy") && strip_adjective_suffixes()) return true;
    if (suffix_begins("er|ist") && strip_er_al_suffixes()) return true;
    return suffix_begins("al|ist") && strip_noun_suffixes();
  }

  bool inside_ed() { return split_stem() || strip_er_of_verb(); }
  bool inside_ing() { return split_stem() || strip_noun_suffixes() || strip_er_of_verb(); }

  // A verb in -er is read as its noun would be: quaver + ed and miter + ing as quaver and miter.
  bool strip_er_of_verb() {
    return stem_of(analysis_).ends_with("[Vy]Cer") && !stem_of(analysis_).ends_with("[wx]er") && strip_er_al_suffixes();
  }

  bool split_stem() { return split_compound(analysis_); }
  bool has_verb_ending() const { return !!stem_of(analysis_).ends_with("ate|ize|ify|esce"); }

  // Of the suffix that came off last.
  bool suffix_begins(Pattern letters) const { return !!stem_of(analysis_).after(analysis_.span.right, letters); }

  // sale + s + man
  bool strip_man_after_plural(Mark cut) {
    if (!stem_of(analysis_).ends_with("sm[ae]n")) return false;
    const Span man{cut, analysis_.span.right};
    analysis_.span.right = cut;
    if (!strip_es_suffix(analysis_)) {
      analysis_.span.right = man.right;
      return false;
    }
    put(MorphType::suf, man);
    put(Stream::phone, "mxn", man);
    return true;
  }

  bool strip(std::span<const SuffixRule> rules, Inside inside) {
    if (stem_is_final()) return false;
    const std::optional<Cut> cut = find_cut(stem_of(analysis_), rules);
    return cut && take_off(*cut, inside);
  }

  bool take_off(const Cut& cut, Inside inside) {
    const SuffixOutcome outcome = mark_suffix(analysis_, cut.position, cut.repairs);
    if (outcome == SuffixOutcome::marked && inside) (this->*inside)();
    return outcome != SuffixOutcome::refused;
  }

  // Every group asks, but each stem is looked up only once.
  bool stem_is_final() {
    if (analysis_.span != judged_stem_) {
      judged_stem_ = analysis_.span;
      final_ = (analysis_.affix_stripped && lookup_root(analysis_, judged_stem_)) ||
               in_table(WordTable::unsuffixed, judged_stem_);
    }
    return final_;
  }

  WordAnalysis& analysis_;
  Span judged_stem_;
  bool final_ = false;
};

// The u of qu is a consonant from here on, for the letter rules too: "quit" has the shape of "spit".
void mark_consonantal_u(Span word) {
  for (const Letter letter : letters_in(word)) {
    if (!letter.is("q")) continue;
    if (const Letter u = letter.next_in(Stream::morph); u.is("u")) set(LetterType::con, u.span());
  }
}

}  // namespace

void find_suffixes(WordAnalysis& analysis) {
  mark_consonantal_u(analysis.word);
  SuffixStripper(analysis).strip_any();
}

void strip_contraction(WordAnalysis& analysis) {
  const Match ending = stem_of(analysis).before(analysis.word.right, "'d|'ll|'re|'ve");
  if (ending) mark_suffix(analysis, ending.mark());
}

}  // namespace narrex
