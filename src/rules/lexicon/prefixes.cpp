// Prefixes. Those with a full vowel come off first, before any stem is looked up, in two passes: a prefix of the first
// pass may stand before one of the second, but never after it. A weak prefix comes off last of all.

#include "rules/lexicon/entries.h"
#include "rules/lexicon/morphology.h"

namespace narrex {
namespace {

// The first that matches is the only one tried.
constexpr Pattern kFirstPassPrefixes =
    "anti|co|de|extra|ex|fitz|hyper|mc|micro|mini|non|o'|para|pre|pro|pseudo|re|self|semi|sub|super|ultra|un";

constexpr Pattern kSecondPassPrefixes =
    "aero|ambi|anglo|astro|audio|auto|bio|bi|cardio|chemo|contra|counter|crypto|cyto|demi|dis|di|electro|endo|equi|"
    "ferro|fore|gastro|geo|hetero|homo|hydro|hypo|infra|inter|intra|il|in|im|ir|macro|meta|mid|mis|mono|multi|neo|"
    "nitro|omni|osteo|out|over|paleo|photo|physio|poly|post|psycho|pyro|quadri|radio|retro|socio|south|tele|thermo|"
    "thrombo|tri|under|up|with";

// What is too little to be the rest of a word.
constexpr Pattern kTooShortInFirstPass = "#|C+#|[^C]#";                // anti, cost, rea
constexpr Pattern kTooShortInSecondPass = "#|C+#|[^C].#|[^C]#<word>";  // over, dish, bias, trio

// Letters at the start of the stem that may be a prefix, and what they would leave of it.
struct Candidate {
  Candidate(const WordAnalysis& analysis, Pattern prefixes) {
    const Mark cut = stem_of(analysis).starts_with(prefixes).mark();
    prefix = {{analysis.span.left, cut}, Stream::word};
    rest = {{cut, analysis.span.right}, Stream::word};
  }

  explicit operator bool() const { return !!prefix.end(); }

  bool leaves_a_word(Pattern too_short) const {
    return !rest.starts_with(too_short) && (!rest.starts_with("C") || letter_onset_ok(rest.start()));
  }

  // Whether the table holds some beginning of the word from the prefix on. `lengths` says which are long enough.
  bool opening_in(WordTable table, Pattern lengths) const {
    const auto listed = [&](const Match& end) { return in_table(table, {prefix.start(), end.mark()}); };
    return !!prefix.rightward(prefix.start()).match(lengths, listed);
  }

  Spelling prefix;
  Spelling rest;
};

constexpr Pattern kFourLettersOrMore = "....+?";
constexpr Pattern kFiveLettersOrMore = ".....+?";
constexpr Pattern kSevenLettersOrMore = ".......+?";

void take_off(WordAnalysis& analysis, const Candidate& candidate, std::string_view phones) {
  put(MorphType::pre, candidate.prefix.span);
  if (!phones.empty()) put(Stream::phone, phones, candidate.prefix.span);
  ++analysis.prefix_count;
  analysis.affix_stripped = true;
  analysis.span = candidate.rest.span;
}

std::string_view dict_prod_prefixes(Span letters) {
  const std::optional<Entry> entry = find_dict(Dictionary::prod_prefixes, letters);
  return entry ? entry->text : std::string_view();
}

// What follows is an ending, and no root: prey, selfie.
bool leaves_only_an_ending(const Candidate& candidate) { return !!candidate.rest.is("yy?|ies?"); }

bool mark_prefix(WordAnalysis& analysis, const Candidate& candidate) {
  if (leaves_only_an_ending(candidate)) return false;
  take_off(analysis, candidate, dict_prod_prefixes(candidate.prefix.span));
  return true;
}

// Suffixes after which a word of the list keeps its false re, with a final e of the word dropped before a vowel.
constexpr std::string_view kSuffixesOfFalseRe[] = {"ist",   "ism", "er",   "ary",  "aries", "ize", "ized",
                                                   "izing", "ly",  "ness", "ment", "al",    "ally"};

bool is_listed_false_re(std::string_view letters) {
  return find_table(WordTable::false_re_words, letters) ||
         find_table(WordTable::false_re_words, std::string(letters) + "e");
}

// The list holds the words, and so their plurals too: reciprocates, recitals; and what its words make with a suffix:
// revolutionist, revenuer.
bool is_false_re_word(Span word) {
  const Spelling letters{word, Stream::word};
  for (const Match& stem : {letters.ends_with(""), letters.ends_with("@s"), letters.ends_with("@es")}) {
    if (stem && in_table(WordTable::false_re_words, {word.left, stem.mark()})) return true;
  }
  std::string text = letters.text();
  if (text.ends_with('s')) text.pop_back();
  for (const std::string_view suffix : kSuffixesOfFalseRe) {
    if (text.ends_with(suffix) && is_listed_false_re(std::string_view(text).substr(0, text.size() - suffix.size())))
      return true;
  }
  return false;
}

bool is_listed_root_or_plural(std::string_view letters) {
  return is_listed_root(letters) || is_plural_of_listed_root(letters);
}

// What a prefix has left is a root that the roots list, with a plural perhaps, and takes no further prefix:
// un + representative, not un + re + presentative.
bool leaves_listed_root(const WordAnalysis& analysis) {
  return analysis.prefix_count != 0 && is_listed_root_or_plural(stem_of(analysis).text());
}

// Returns whether the second pass is to follow.
bool first_pass(WordAnalysis& analysis) {
  bool re_seen = false;
  while (const Candidate candidate{analysis, kFirstPassPrefixes}) {
    if (leaves_listed_root(analysis)) return false;
    const auto& [prefix, rest] = candidate;
    re_seen = re_seen || prefix.is("re");

    if (!candidate.leaves_a_word(kTooShortInFirstPass)) return false;
    if (re_seen && is_false_re_word({prefix.start(), analysis.word.right})) return false;   // ready
    if (prefix.is("p?re") && rest.is("eC(ed|ing|ings|er|ers|s|y)")) return false;           // preened, reeked
    if (candidate.opening_in(WordTable::false_prefix_openings, kFourLettersOrMore)) break;  // union, under
    if (prefix.is("ex|pro")) break;
    if (prefix.is("de")) {
      if (candidate.opening_in(WordTable::de_prefix_openings, kFiveLettersOrMore)) mark_prefix(analysis, candidate);
      break;
    }
    if (prefix.is("co") && !rest.starts_with("eC|[ht]V..|pro")) break;  // coexist, cohabit, coproduce
    if (!mark_prefix(analysis, candidate)) return false;
  }
  return true;
}

enum class Verdict { no_prefix, last_prefix, prefix };

// il, im and ir before their own consonant are the negative prefix, unless `false_second_prefixes` says otherwise:
// illiquid, immotile, but not illustrate or immigrant.
bool doubles_its_consonant(const Candidate& candidate) {
  const Spelling& rest = candidate.rest;
  return (candidate.prefix.is("il") && rest.starts_with("l")) || (candidate.prefix.is("im") && rest.starts_with("m")) ||
         (candidate.prefix.is("ir") && rest.starts_with("r"));
}

Verdict judge_in_second_pass(const Candidate& candidate) {
  if (candidate.rest.in(WordTable::prefixable_words)) return Verdict::last_prefix;  // disagree, dioxide
  // The o of a learned -ometer or -ography is the ending's, which takes the stress: hydrOMeter, photOGraphy.
  if (candidate.prefix.is(".*o") && candidate.rest.is("(met(er|ry)|graph(y|er|ie))s?")) return Verdict::no_prefix;
  if (candidate.prefix.is("dis|il|in|im|ir|bi|tri")) {
    const bool real = candidate.opening_in(WordTable::real_prefix_openings, kFiveLettersOrMore) ||  // dishonest
                      doubles_its_consonant(candidate);
    return real ? Verdict::last_prefix : Verdict::no_prefix;
  }
  return candidate.prefix.is("di") ? Verdict::no_prefix : Verdict::prefix;
}

// Returns whether it ended for want of anything like a prefix.
bool second_pass(WordAnalysis& analysis) {
  bool sure = false;  // a bi that is beyond doubt vouches for the prefixes after it too
  while (const Candidate candidate{analysis, kSecondPassPrefixes}) {
    if (leaves_listed_root(analysis)) return false;
    if (!candidate.leaves_a_word(kTooShortInSecondPass)) return false;
    if (candidate.opening_in(WordTable::false_second_prefixes, kFourLettersOrMore)) return false;  // mister

    if (candidate.prefix.is("bi")) sure = !!candidate.rest.starts_with("cV|pVC");  // bicentennial, bipolar
    const Verdict verdict = sure ? Verdict::prefix : judge_in_second_pass(candidate);
    if (verdict == Verdict::no_prefix || !mark_prefix(analysis, candidate)) return false;
    if (verdict == Verdict::last_prefix) return false;
  }
  return true;
}

void find_negative_a(WordAnalysis& analysis) {
  const Candidate a{analysis, "a&C"};
  if (a && a.opening_in(WordTable::negative_a_openings, kSevenLettersOrMore)) mark_prefix(analysis, a);  // atypical
}

struct WeakPrefix {
  Pattern letters;
  std::string_view phones;
  bool before_listed_root = false;  // as de, also before a root that the roots list: be + known in unbeknown
};

// Each comes off the words of `unstressed_prefix_words`.
constexpr WeakPrefix kWeakPrefixes[] = {
    {"be(?=C.)", "bx", true},  // begin
    {"en", "Xn", true},        // enjoy
    {"em", "xm", true},        // embark
    {"il", "Xl"},              // illume
    {"im", "Xm"},              // impress
    {"in", "Xn"},              // inside
    {"ir", "Xr"},              // irrupt
};

void strip_weak_de(WordAnalysis& analysis, const Candidate& de) {
  const Span rest = de.rest.span;
  if (leaves_only_an_ending(de)) return;
  if (!de.rest.in(WordTable::second_syllable_stress)) {  // decompose
    if (dict_words(analysis, rest) || lookup_root(analysis, rest)) {
      analysis.dict_root = true;
    } else if (!plausible_root(rest) || !letter_onset_ok(rest.left)) {  // defray
      return;
    }
  }
  mark_prefix(analysis, de);
}

}  // namespace

void find_prefixes(WordAnalysis& analysis) {
  if (first_pass(analysis) && second_pass(analysis)) find_negative_a(analysis);
}

void find_unstressed_prefixes(WordAnalysis& analysis) {
  const Spelling stem = stem_of(analysis);
  if (stem.in(WordTable::false_second_prefixes) || stem.in(WordTable::second_syllable_stress)) return;

  if (const Candidate de{analysis, "de(?=.)"}) return strip_weak_de(analysis, de);

  const bool listed = stem.in(WordTable::unstressed_prefix_words);
  if (const Candidate a{analysis, "a(?=C..)"}) {
    if (letter_onset_ok(a.rest.start()) && (listed || plausible_root(a.rest.span)))
      take_off(analysis, a, "x");  // along
    return;
  }
  for (const auto& [letters, phones, before_listed_root] : kWeakPrefixes) {
    const Candidate candidate{analysis, letters};
    if (!candidate) continue;
    if (listed || (before_listed_root && is_listed_root_or_plural(candidate.rest.text())))
      take_off(analysis, candidate, phones);
    return;
  }
}

}  // namespace narrex
