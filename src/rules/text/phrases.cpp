#include "rules/text/phrases.h"

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

// Break indices.
constexpr int kCommaBreak = 1;
constexpr int kSentenceBreak = 2;
constexpr int kLongBreak = 3;

// Pauses, in units of `pause_unit_ms`.
constexpr int kCommaPause = 3;
constexpr int kSentencePause = 8;
constexpr int kLongPause = 15;

// The last word that can take an accent.
Word pending_word() { return Word::after(front_end.accent_start); }

// Missing when no word has come since the last phrase, as after an ellipsis.
Word first_word_of_phrase() { return Word::after(right_end().run_start(Stream::inton_phr)); }

// ---- The tune

void accent_last_word(Accent accent) {
  if (const Word word = pending_word(); word.is(Accent::undefined)) set(accent, word.span());
}

// Why?  But why?  And for what?
bool opens_with_question_word() {
  const auto comes_before = [](Word word) { return in_table(WordTable::before_question_word, word.span()); };
  Word word = first_word_of_phrase();
  if (comes_before(word)) {
    word = word.next();
    if (comes_before(word) && word.next().is_function_word()) word = word.next();
  }
  return in_table(WordTable::question_words, word.span());
}

// A question with a question word falls like a statement; any other rises from a low accent.
void choose_question_tune(PhraseToken& phrase) {
  const bool falls = opens_with_question_word();
  phrase.type = falls ? PhraseType::period : PhraseType::question;
  phrase.phr_tone = phrase.bound_tone = falls ? Tone::l : Tone::h;
  const Word word = pending_word();
  if (word.is(Accent::undefined) || word->stress_level == 4) set(falls ? Accent::h : Accent::l, word.span());
}

// `wind_size` widens the pitch range.
void choose_tune(PunctKind kind, PhraseToken& phrase) {
  phrase.type = PhraseType::period;
  switch (kind) {
    case PunctKind::period: return accent_last_word(Accent::h);
    case PunctKind::question: return choose_question_tune(phrase);
    case PunctKind::strong_question: phrase.wind_size = 7; return choose_question_tune(phrase);
    case PunctKind::exclamation: phrase.wind_size = 8; return accent_last_word(Accent::lhs);
    case PunctKind::strong_exclamation: phrase.wind_size = 10; return accent_last_word(Accent::lhs);
    case PunctKind::comma: phrase.type = PhraseType::comma; phrase.bk_index = kCommaBreak;
  }
}

// ---- The main accent

void make_nuclear(Word word) {
  set(&WordToken::stress_level, 2, word.span());
  set(Function::not_funct, word.span());
}

// The first word of the sentence keeps its stress.
bool can_lose_stress(Word word) { return word.prev() && word->stress_level < 2; }

// A focus or a low accent stands out from the stressed word before it; an emphatic one from all back to the last
// main accent.
void deaccent_before(Word nucleus) {
  if (!nucleus.is_any(Focus::foc, Accent::l)) return;
  int reach = nucleus.prev()->stress_level == 0 ? 2 : 1;
  for (Word word = nucleus.prev(); can_lose_stress(word); word = word.prev()) {
    set(&WordToken::stress_level, 0, word.span());
    if (--reach == 0 && nucleus->stress_level <= 3) return;
  }
}

// ---- The boundary

// Returns the pause, in units.
int insert_sentence_token(Span punctuation, Mark words_end) {
  put(Stream::sentence, kSent, {Word::after(progress.output_pos).left(), words_end});
  progress.output_pos = punctuation.right;
  front_end.sentence_ready = true;

  PhraseToken& phrase = front_end.phr_var;
  if (phrase.bk_index == 0) phrase.bk_index = kSentenceBreak;
  return phrase.bk_index == kLongBreak ? kLongPause : kSentencePause;
}

void insert_phrase_token(Mark words_end) {
  const Word first = first_word_of_phrase();
  if (!first) return;
  put(front_end.phr_var, {first.left(), words_end});
  if (!front_end.accent_fixed) make_nuclear(pending_word());
  deaccent_before(pending_word());
}

void open_next_phrase(Mark after_punctuation) {
  front_end.phr_var = {.name = to_int16(front_end.phr_var.name + 1), .type = PhraseType::comma};
  front_end.phr_start = text_after(after_punctuation, "[\"']? *").mark();
  front_end.accent_fixed = front_end.content_word_seen = false;
}

}  // namespace

void end_phrase(PunctKind kind, Span punctuation) {
  const Mark words_end = progress.input_end.prev(Stream::word);
  const bool ends_sentence = kind != PunctKind::comma || !Letter::after(punctuation.right);
  const int pause = ends_sentence ? insert_sentence_token(punctuation, words_end) : kCommaPause;
  choose_tune(kind, front_end.phr_var);
  insert_phrase_token(words_end);

  put(Stream::phone, '#', punctuation);
  put(Stream::Ms, pause * settings.pause_unit_ms, punctuation);
  open_next_phrase(punctuation.right);
}

void end_quoted_speech() {
  make_nuclear(pending_word());
  front_end.accent_fixed = true;
}

void terminate_sentence(Span period) {
  settings.end_spelling();
  end_phrase(PunctKind::period, period);
}

}  // namespace narrex
