// Making words: each gets its token, its voice and its stress level, and hands the word before it a pitch accent.

#include <utility>

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

// Later rules and all their dictionaries see small letters, which remember that they were capitals.
void fold_case(Span word) {
  for (const Letter letter : letters_in(word)) {
    if (!letter.is(Letcase::upper)) continue;
    InpToken small = inp_token(letter->text_form);
    small.letcase = Letcase::upper;
    put(small, letter.span());
  }
}

// "it's" goes as "it". Phonetic input is never a function word.
bool is_function_word(Span word) {
  if (word.left.token_follows(Stream::phone)) return false;
  const Mark stem_end = Spelling{word}.ends_with("(?!#)'(?!#)s|").mark();
  return dict_funct_words({word.left, stem_end}).has_value();
}

void classify_word(Span word) {
  WordToken& token = front_end.word_var;
  if (token.stress_level != -1) return;  // a command has done it

  if (!front_end.word_after_slash && is_function_word(word)) {
    token.function = Function::funct;
    token.stress_level = 0;
    return;
  }
  token.function = Function::not_funct;
  token.stress_level = front_end.accent_fixed ? 0 : 1;
  if (!front_end.accent_fixed) front_end.content_word_seen = true;
  front_end.word_after_slash = std::exchange(front_end.slash_seen, false);
}

void insert_word_tokens(Span word) {
  project(kWordFrame, word.left);
  project(kWordFrame, word.right);
  put(settings.cur_voice, word);
  put(front_end.word_var, word);
  put(Stream::DI, settings.di_value, word);
}

// Accents are given one word late, so that the end of the phrase can choose another for the last.
void accent_pending_words(Span word) {
  const Word pending = Word::after(front_end.accent_start);
  if (front_end.accent_start != front_end.phr_start && pending.is(Accent::undefined)) set(Accent::h, pending.span());
  front_end.accent_start = word.left;
}

void make_word(Span word) {
  classify_word(word);
  insert_word_tokens(word);
  default_accents(word);
  prepare_word_var();
}

}  // namespace

void make_words(Span text) {
  if (text.right.token_precedes(Stream::phone)) {
    return make_word({text_after(text.left, "[^L?]*").mark(), text.right});
  }
  Mark start;
  for (const Letter character : letters_in(text)) {
    if (!character.is(CharacterType::letter)) continue;
    if (!start) start = character.left();
    if (character.right() != text.right && character.next().is(CharacterType::letter)) continue;
    const Span word{std::exchange(start, {}), character.right()};
    fold_case(word);
    make_word(word);
  }
}

// A function word can take the accent until the phrase has a content word.
void default_accents(Span word) {
  const WordToken& token = front_end.word_var;
  const bool stands_in = token.stress_level == 0 && token.function == Function::funct && !front_end.content_word_seen;
  if (token.stress_level > 1) {
    accent_pending_words(word);
    front_end.accent_fixed = true;
  } else if (!front_end.accent_fixed && (token.stress_level == 1 || stands_in)) {
    accent_pending_words(word);
  }
}

void prepare_word_var() {
  front_end.word_var = word_token(front_end.word_var.name + 1);
  front_end.word_var.d_step = Downstep::not_down;
}

}  // namespace narrex
