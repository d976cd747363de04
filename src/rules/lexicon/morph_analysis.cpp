// The order in which a word is looked up and cut down until a dictionary knows what is left of it.

#include "rules/lexicon/entries.h"
#include "rules/lexicon/morphology.h"

namespace narrex {
namespace {

// A longer run of letters is no word, and stays in one piece. This bounds every search and recursion of the morphology.
constexpr int kLongestWord = 100;

void drop_final_apostrophe(Span word) {
  const Letter last = Letter::before(word.right);
  if (last.is("'")) erase(Stream::inp, last.span());
}

bool lookup_word(WordAnalysis& analysis) {
  if (!dict_words(analysis, analysis.span)) return false;
  mark_root(analysis, analysis.span);
  analysis.dict_root = true;
  return true;
}

// Whether the affixes have left a known root, or nothing at all: a lone 's is all suffix.
bool stem_is_settled(WordAnalysis& analysis) {
  if (!holds_token(Stream::inp, analysis.span)) return true;
  return analysis.affix_stripped && lookup_root(analysis, analysis.span);
}

// The plural of a listed root is looked up before any prefix is taken: outboards is outboard + s, not out + boards.
bool lookup_plural(WordAnalysis& analysis) {
  return is_plural_of_listed_root(stem_of(analysis).text()) && strip_es_suffix(analysis) &&
         lookup_root(analysis, analysis.span);
}

// prognoses as prognosis, emphases as emphasis
bool lookup_plural_of_sis(WordAnalysis& analysis) {
  if (!dict_plural_of_sis(analysis.span)) return false;
  mark_root(analysis, analysis.span);
  analysis.dict_root = true;
  return true;
}

// One syllable has no room for a prefix or a suffix, but for a plural: red is not re + d, nor sing s + ing.
bool take_as_one_syllable(WordAnalysis& analysis) {
  if (!plausible_root(analysis.span)) return false;
  const bool plural = strip_es_suffix(analysis);
  mark_root(analysis, analysis.span);
  if (plural) lookup_root(analysis, analysis.span);
  return true;
}

// Returns false when the stem that remains is no root yet.
bool strip_affixes(WordAnalysis& analysis) {
  find_prefixes(analysis);

  strip_contraction(analysis);
  strip_es_suffix(analysis);
  if (stem_is_settled(analysis) || split_compound(analysis)) return true;

  find_suffixes(analysis);
  if (stem_is_settled(analysis) || analysis.compound_found || find_compound_split(analysis)) return true;

  find_unstressed_prefixes(analysis);
  return stem_is_settled(analysis);
}

}  // namespace

bool is_listed_root(std::string_view letters) {
  return find_dict(Dictionary::roots1, letters) || find_dict(Dictionary::roots2, letters);
}

bool is_plural_of_listed_root(std::string_view letters) {
  return (letters.ends_with("s") && is_listed_root(letters.substr(0, letters.size() - 1))) ||
         (letters.ends_with("es") && is_listed_root(letters.substr(0, letters.size() - 2)));
}

void mark_root(WordAnalysis& analysis, Span letters) {
  put(MorphType::root, letters);
  ++analysis.root_count;
}

void analyse_morphs(WordAnalysis& analysis) {
  if (count_tokens(Stream::inp, analysis.word) > kLongestWord) return mark_root(analysis, analysis.word);

  strip_s_suffix(analysis);
  analysis.affix_stripped = false;  // the lookups below see the word without its possessive anyway
  drop_final_apostrophe(analysis.word);

  if (stem_is_settled(analysis) || lookup_word(analysis) || lookup_root(analysis, analysis.span)) return;
  if (lookup_plural(analysis) || lookup_plural_of_sis(analysis) || take_as_one_syllable(analysis) ||
      strip_affixes(analysis))
    return;
  mark_root(analysis, analysis.span);
}

}  // namespace narrex
