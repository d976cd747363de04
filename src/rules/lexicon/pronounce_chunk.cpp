// The stage that sends each word of a chunk to the dictionary of function words or to the rules of its language.

#include <utility>

#include "rules/driver/state.h"
#include "rules/lexicon/entries.h"
#include "rules/lexicon/morphology.h"
#include "rules/pronunciation/pronunciation.h"

namespace narrex {
namespace {

bool pronounce_function_word(const Word& word) {
  if (!dict_functwords(word.span())) return false;
  if (word.is_function_word()) funct_word_rules(word.span());
  return true;
}

// The articles "el" and "la" are unaccented; "San" and "Santa" keep their accent.
void watch_for_spanish_name(Span word) {
  if (!in_table(WordTable::before_spanish_name, word)) return;
  lexicon_state.next_spanish = true;
  if (!Letter::after(word.left).is("s")) set(Function::funct, word);
}

// The rules of another language decline a word that a dictionary knows. What they have found out about it stays.
using ForeignRules = bool (*)(WordAnalysis&);

ForeignRules take_foreign_rules() {
  if (std::exchange(lexicon_state.next_spanish, false) || lexicon_state.spanish_names) return pronounce_spanish;
  if (lexicon_state.chinese_names) return pronounce_chinese;
  if (lexicon_state.slavic_names) return pronounce_slavic;
  if (lexicon_state.alt_spanish_names) return pronounce_alt_spanish;
  return nullptr;
}

void pronounce(const Word& word) {
  WordAnalysis analysis(word.span());
  analysis.phones_given = holds_token(Stream::phone, word.span());
  if (!analysis.phones_given && pronounce_function_word(word)) return;

  if (const ForeignRules foreign_rules = take_foreign_rules()) {
    if (foreign_rules(analysis)) return;
  } else if (!analysis.phones_given) {
    watch_for_spanish_name(word.span());
  }
  pronounce_word(analysis);
  lexicon_state.span_end = analysis.span.right;
}

}  // namespace

void pronounce_chunk(const Chunk& chunk) {
  // Unless it opens the sentence, the first word was pronounced as the last chunk's look-ahead.
  const Word first = Word::after(chunk.span.left);
  if (!first) return;
  const Mark start = first->name == 1 ? first.left() : first.right();
  if (lies_before(chunk.lookahead_end, start)) return;

  for (const Word word : words_in({start, chunk.lookahead_end})) pronounce(word);
}

}  // namespace narrex
