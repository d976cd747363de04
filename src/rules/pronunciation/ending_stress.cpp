// The learned endings, and what each does with the syllable that is proposed for its stress.

#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/pronunciation/phonology.h"
#include "rules/pronunciation/stress.h"
#include "rules/pronunciation/syllables.h"

namespace narrex {
namespace {

struct Proposal {
  WordAnalysis& analysis;
  Span root;
  Mark ending;
  Syllable syllable;

  Spelling letters() const { return {root, Stream::word}; }
  Syllable before(Syllable later) const { return earlier_syllable(later, 1, root); }
  bool is_second(Syllable candidate) const { return opens_root(before(candidate), root); }

  // The syllable before the proposed one if the condition holds and the root has one, else the proposed one.
  Syllable retracted_if(bool condition) const { return condition && before(syllable) ? before(syllable) : syllable; }
};

void primary(const Proposal& p) { place_stress(kPrimary, p.syllable, p.root); }
void primary_tested(const Proposal& p) { place_stress_tested(kPrimary, p.syllable, p.root); }
void primary_adjacent(const Proposal& p) { place_stress_adjacent(kPrimary, p.syllable, p.root); }
void secondary(const Proposal& p) { place_stress(kSecondary, p.syllable, p.root); }
void secondary_tested(const Proposal& p) { place_stress_tested(kSecondary, p.syllable, p.root); }
void secondary_adjacent(const Proposal& p) { place_stress_adjacent(kSecondary, p.syllable, p.root); }
void on_first(const Proposal& p) { place_stress_plain(kPrimary, nth_syllable(1, p.root)); }

// The dictionary holds the roots whose ending is weak: definite.
void stress_ite(const Proposal& p) { dict_gram_category(p.root) ? on_first(p) : secondary_adjacent(p); }

void stress_itis(const Proposal& p) {
  const Match i = p.letters().ends_with("@i@tis");
  if (i[0].in(Stream::phone)) respell({i[0], i[1]}, 'Y');
  primary(p);
}

// With the second syllable stressed, the first stays as it is: ability.
void stress_ity(const Proposal& p) {
  const Syllable before_ending = p.before(Syllable::at(p.ending));
  if (!p.is_second(before_ending)) return primary(p);
  place_stress_plain(kPrimary, before_ending);
  p.analysis.ending_stress = true;
}

void stress_ify(const Proposal& p) {
  if (const Match vowels = p.letters().ends_with("@i@s?f@y")) {
    respell({vowels[0], vowels[1]}, 'I');
    respell({vowels[2], p.root.right}, 'Y');
  }
  secondary(p);
}

void stress_ate(const Proposal& p) {
  secondary(p);
  if (dict_gram_category({p.analysis.word.left, p.root.right}) || dict_gram_category(p.root)) {
    place_stress_plain(kUnstressed, p.syllable);
  }
}

void stress_ile(const Proposal& p) {
  Syllable stressed = p.syllable;
  if (in_table(WordTable::second_syllable_stress, {p.root.left, p.ending})) {  // percentile
    place_stress_plain(kSecondary, p.syllable);
    stress_second_syllable(p.root);
    stressed = nth_syllable(2, p.root);
  } else {
    secondary(p);
  }
  if (dict_gram_category(p.root)) place_stress_plain(kUnstressed, stressed);  // versatile
}

// Of four syllables, a light first does not draw the main stress from a light second: deMOCratize, aLUminize; but
// a heavy one does, as in ALphabetize, and after l or r the -ize keeps the stress of the word in -al, -el, -or or -ure
// that it makes a verb of, as in RAtionalize, CATegorize and MINiaturize.
void stress_ize(const Proposal& p) {
  const Syllable second = p.before(p.before(p.syllable));
  const bool light_first = second && p.is_second(second) && !syllable_nucleus_test(p.before(second), p.root);
  light_first && !Letter::before(p.ending).is("lr") ? secondary(p) : secondary_tested(p);
}

void stress_mony(const Proposal& p) { p.is_second(p.syllable) ? on_first(p) : secondary_adjacent(p); }
void stress_ory(const Proposal& p) { p.is_second(p.syllable) ? on_first(p) : secondary(p); }
void primary_by_weight(const Proposal& p) { place_stress(kPrimary, by_weight(p.syllable, p.root), p.root); }

// A short open syllable gives the stress back, a long one keeps it: ELephant, comPLAIsant.
void stress_ant(const Proposal& p) {
  const Letter last = Letter::before(p.syllable.right());
  place_stress(kPrimary, p.retracted_if(last.is_vowel() && !last.prev().is_vowel()), p.root);
}

void stress_ous(const Proposal& p) {
  const bool open = Phone::before(p.syllable.right()).is_vowel();
  const bool after_palatal = Phone::before(at_or_before(Stream::phone, p.ending)).is("SJ");
  place_stress_adjacent(kPrimary, p.retracted_if(open && !after_palatal), p.root);
}

struct LearnedEnding {
  Pattern left = {};
  Pattern letters;
  void (*stress)(const Proposal&);
};

// The first that fits decides.
// clang-format off
constexpr LearnedEnding kLearnedEndings[] = {
    {.letters = "ite#", .stress = stress_ite},                                               // appetite
    {.letters = "(ide|yde|ode|tron|yte|Con)#", .stress = secondary_adjacent},                // episode, cyclotron
    {.left = "menta|ienta|fica|iza|ena|enda", .letters = "tion", .stress = primary_tested},  // organization
    {.letters = "oC+[^C]C+(ist|y)", .stress = primary_tested},                               // biology
    {.letters = "[^C](path|gam)(ist|y)", .stress = primary_tested},                          // telepathy
    {.letters = "[^C]C*phon(ist|y)", .stress = primary_tested},                              // telephony
    {.letters = "([^C]C*)?iatr(ist|y)", .stress = primary_tested},                           // neuropsychiatry
    {.letters = "meter", .stress = primary_tested},                                          // diameter
    {.letters = "(ade|ette|esce|esse|ese|escent|esque)#", .stress = primary},                // parade, cassette
    {.letters = "[cgst]i[ao](l|n|us)#", .stress = primary},                                  // official, religion
    {.letters = "[ao]s/[ptk]/[oa]#", .stress = primary},                                     // fiasco
    {.letters = "[ao][^V][oa]#", .stress = primary},                                         // tornado
    {.letters = "i[gq]ue#", .stress = primary},                                              // fatigue
    {.letters = "itis", .stress = stress_itis},                                              // arthritis
    {.letters = "ity", .stress = stress_ity},                                                // university
    {.letters = "in[aio]|isi|osis|ell|ett|ency|sory|ular", .stress = primary},               // neurosis, molecular
    {.letters = "ify|sfy", .stress = stress_ify},                                            // magnify, satisfy
    {.letters = "ature|crat|onym", .stress = secondary},                                     // democrat, synonym
    {.letters = "ate", .stress = stress_ate},                                                // celebrate
    {.letters = "ile", .stress = stress_ile},                                                // crocodile
    {.left = "Vlog", .letters = "i[sz]e", .stress = secondary},                              // apologize
    {.letters = "[iy][sz]e", .stress = stress_ize},                                           // recognize
    {.letters = "atory|graph|ogue|og|sphere", .stress = secondary_tested},                   // catalog
    {.letters = "ical|ic|olysis", .stress = primary_adjacent},                               // fantastic
    {.letters = "mony", .stress = stress_mony},                                              // harmony, ceremony
    {.letters = "ent|ence|ine", .stress = primary_by_weight},                                // accident, medicine
    {.letters = "ant|ance", .stress = stress_ant},                                           // abundant, elephant
    {.letters = "ous", .stress = stress_ous},                                                // tremendous, generous
    {.letters = ".ory", .stress = stress_ory},                                               // memory, category
};
// clang-format on

}  // namespace

void stress_by_ending(WordAnalysis& analysis, Mark ending, Syllable proposed) {
  const Proposal proposal{analysis, analysis.span, ending, proposed};
  const Spelling letters = proposal.letters();
  for (const LearnedEnding& rule : kLearnedEndings) {
    if (letters.after(ending, rule.letters) && letters.before(ending, rule.left)) return rule.stress(proposal);
  }
}

}  // namespace narrex
