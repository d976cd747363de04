// The stress of a whole word: its prefixes, then each root, then the balance between the roots of a compound, and last
// what a prefix yields to a stressed root after it (yield_prefix_stress).

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/pronunciation/phonology.h"
#include "rules/pronunciation/stress.h"
#include "rules/pronunciation/syllables.h"

namespace narrex {
namespace {

// a-long, be-hind, de-fray, en-joy, em-bark, il-lusion, im-merse, ir-radiate, Mc-Coy
constexpr Pattern kReducedPrefix = "(x|bx|X[nlmr]|xm|mxk|di)<edge>";

// re-, pre- and dis- keep their vowel, but give up their stress to a stressed syllable right after them, as a root's
// Latin beginning does: rePLACEment, preDICT, disCOVer; with a weak syllable between they keep it: REconSIDer,
// DISapPEAR.
constexpr Pattern kYieldingPrefix = "(p?ri|dIs)<edge>";

// The list of long words holds for none under five letters.
bool listed_as_stressed(Morph prefix, Span word, Mark root_end) {
  const Span letters{prefix.left(), root_end};
  return in_table(WordTable::stressed_prefix, letters) ||
         (in_table(WordTable::stressed_prefix_long, letters) && count_tokens(Stream::inp, {word.left, root_end}) >= 5);
}

bool is_one_syllable(Span stretch) { return Syllable::after(stretch.left).right() == stretch.right; }

// A learned prefix of two syllables leads a word whose root is one syllable: MONorail, TELEgram, BIOmass. The prefixes
// that make verbs and adjectives of their roots keep the stress on the root: interplay, supersede, antiwar, overdue.
constexpr Pattern kLeadingPrefix = ".*?{vow}.*?{vow}.*?<edge>";
constexpr Pattern kRootStressedPrefix = "anti|extra|infra|inter|intra|over|super|ultra|under";

// A plural ending adds a syllable to the root but moves no stress: MACROphages as MACROphage.
bool is_one_syllable_but_plural(Span stretch) {
  if (is_one_syllable(stretch)) return true;
  const Morph last = Morph::before(stretch.right);
  if (!last.is(MorphType::suf) || !Spelling{last.span(), Stream::word}.is("e?s")) return false;
  if (!last.phones().match(".*?{vow}")) return false;
  const Mark second = Syllable::after(stretch.left).right();
  return Syllable::after(second).right() == stretch.right;
}

bool leads_one_syllable_root(Morph prefix, Span word) {
  const Span root = last_root(word);
  if (!root || prefix.next().span() != root || !is_one_syllable_but_plural(with_suffixes(root))) return false;
  const Spelling letters{prefix.span(), Stream::word};
  return prefix.phones().match(kLeadingPrefix) && !letters.is(kRootStressedPrefix);
}

// A noun in -ment of a root of one syllable stresses over-, under-, out- and up-: UNDERpayment, OUTplacement; not
// overallotment.
bool leads_noun_in_ment(Morph prefix, Span word) {
  const Span root = last_root(word);
  if (!root || prefix.next().span() != root || !is_one_syllable(root)) return false;
  return Spelling{prefix.span(), Stream::word}.is("over|under|out|up") &&
         text_after(root.right, "ments?<word>", Stream::word);
}

bool takes_main_stress(Morph prefix, Span word, Mark root_end) {
  return listed_as_stressed(prefix, word, root_end) || leads_one_syllable_root(prefix, word) ||
         leads_noun_in_ment(prefix, word);
}

// Some of them weaken their o when they lead: MONorail, ANglophone, HETerodox, HYdroplane; MIcrochip keeps it.
constexpr Pattern kWeakLeadingO = "anglo|hetero|hydro|mono";

void reduce_leading_o(Morph prefix) {
  const Phone o = Phone::before(prefix.right());
  if (o.is("o") && Spelling{prefix.span(), Stream::word}.is(kWeakLeadingO)) replace_phone(o, 'x');
}

void stress_prefixes(Span word) {
  const Mark root_end = last_root(word).right;
  for (const Morph prefix : morphs_in(word)) {
    if (!prefix.is(MorphType::pre)) continue;
    const Scan phones = prefix.phones();
    if (phones.match(kReducedPrefix)) {
      place_stress_plain(kUnstressed, Syllable::after(prefix.left()));
      continue;
    }
    const Syllable first_full = Syllable::at(phones.match(".*?@(?!x){vow}")[0]);
    if (takes_main_stress(prefix, word, root_end)) {
      reduce_leading_o(prefix);
      return place_stress_plain(kPrimary, first_full);
    }
    place_stress_plain(kSecondary, first_full);
  }
}

// A weak vowel that the stress of its root left stressed is none to give way to: REassigned, PREmature.
bool has_full_stressed_vowel(Syllable syllable) {
  if (!syllable.is_stressed()) return false;
  return !syllable.phones().match("{con}*[xX]");
}

// Left to the end, when the roots have placed their stresses.
void yield_prefix_stress(Span word) {
  for (const Morph prefix : morphs_in(word)) {
    if (!prefix.is(MorphType::pre)) continue;
    const Syllable own = Syllable::after(prefix.left());
    if (!own.has_stress(kSecondary) || !has_full_stressed_vowel(own.next_in(Stream::word))) continue;
    if (prefix.phones().match(kYieldingPrefix)) {
      place_stress_plain(kUnstressed, own);
    }
  }
}

void stress_monosyllable(const WordAnalysis& analysis) {
  const Span up_to_root_end{analysis.word.left, analysis.span.right};
  const Morph before = Morph::before(analysis.span.left);
  const bool yields_to_prefix = in_table(WordTable::stressed_prefix, up_to_root_end) ||
                                in_table(WordTable::stressed_prefix_long, up_to_root_end) ||
                                (before.is(MorphType::pre) && leads_one_syllable_root(before, analysis.word));
  place_stress_plain(yields_to_prefix ? kSecondary : kPrimary, Syllable::after(analysis.span.left));
}

// The stress of given phones is as written; the rules that follow placed stress see it as any other.
void stress_polysyllable(WordAnalysis& analysis) {
  if (analysis.phones_given) {
    stress_from_input(analysis.word, analysis.span);
  } else {
    stress_by_suffix(analysis);
  }
  default_stress(analysis);
  if (spelt_by_rules(analysis, analysis.span)) reduce_vowels(analysis.span);
}

// BLACKbird
void weaken_last_root(Span word, Span root) {
  if (!scan_left(Stream::morph, root.left, Stream::word).strictly().match("{root}.*?")) return;
  for (const Syllable syllable : syllables_in({at_or_after(Stream::syllable, root.left), word.right})) {
    if (syllable.has_stress(kPrimary)) return place_stress_plain(kSecondary, syllable);
  }
}

// happily, penniless, beautiful
void reduce_final_y(Span root) {
  const Spelling letters{root, Stream::word};
  if (letters.ends_with("Cy") && letters.after(root.right, "ly|less|ful") &&
      Syllable::before(root.right).is_unstressed()) {
    replace_phone(Phone::before(root.right), 'X');
  }
}

void stress_roots(WordAnalysis& analysis) {
  for (const Morph morph : morphs_in(analysis.word)) {
    if (!morph.is(MorphType::root)) continue;
    const Span root = analysis.span = morph.span();
    if (is_one_syllable(with_suffixes(root))) {
      stress_monosyllable(analysis);
      if (analysis.root_count == 1) return;
    } else {
      stress_polysyllable(analysis);
    }
    refine_phones_by_stress(analysis);
  }

  weaken_last_root(analysis.word, analysis.span);
  reduce_final_y(analysis.span);
}

}  // namespace

// Also where a dictionary gave another root of the word its phones: DRAGonhead as dragon.
bool spelt_by_rules(const WordAnalysis& analysis, Span root) {
  if (!analysis.dict_root) return true;
  int number = 0;
  for (const Morph morph : morphs_in({analysis.word.left, root.left})) number += morph.is(MorphType::root);
  return analysis.spelt_roots.contains(number);
}

void stress_word(WordAnalysis& analysis) {
  if (analysis.prefix_count != 0) stress_prefixes(analysis.word);
  stress_roots(analysis);
  if (analysis.prefix_count != 0) yield_prefix_stress(analysis.word);
}

}  // namespace narrex
