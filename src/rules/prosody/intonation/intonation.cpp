// The intonation stages: which rules give a chunk its share of the phrase's tune.

#include "rules/prosody/intonation/tune.h"
#include "rules/prosody/prosody.h"

namespace narrex {
namespace {

constexpr ToneTarget kFirstWordStart{0.1, 0.5};
constexpr ToneTarget kSecondWordStart{0.1, 0.4};

bool is_unstressed(const Word& word) { return word && word->stress_level == 0; }

// The last word of the phrase whose stress level is above 1.
Word find_level2_word(Span phrase) {
  Word found;
  for (const Word& word : words_in(phrase)) {
    if (word->stress_level > 1) found = word;
  }
  return found;
}

// Unstressed words that open a phrase start in the middle of the range.
void place_phrase_start_f0(const Chunk& chunk) {
  const Word first = Word::after(chunk.phrase.left);
  if (!is_unstressed(first)) return;
  place_f0_target(chunk.phrase.left, kFirstWordStart);
  if (!is_unstressed(first.next())) return;
  if (holds_token(Stream::phone, {first.right(), chunk.span.right})) {
    place_f0_target(first.right(), kSecondWordStart);
  } else {
    tune.start_f0_pos = first.right();
  }
}

void open_phrase(const Chunk& chunk) {
  if (const Voice voice = Voice::after(at_or_after(Stream::klatt, chunk.phrase.left)))
    settings.cur_voice = voice.token();
  tune = {.phrase = Phrase::after(chunk.phrase.left),
          .frame = tune.frame,
          .nuclear_word = find_level2_word(chunk.phrase),
          .phrase_tone_level = tune.phrase_tone_level};
  tune.frame.setup_phrase_pitch(settings.cur_voice, tune.phrase);
  progress.f0_pos = chunk.phrase.left;
  place_phrase_start_f0(chunk);
}

// The targets that fell on this chunk before it had been timed.
void place_waiting_tones(const Chunk& chunk) {
  place_f0_target(tune.start_f0_pos, kSecondWordStart);
  tune.start_f0_pos = {};
  if (same_place(Stream::phone, tune.trailing.position, chunk.span.left)) place_trailing_tone();
}

// The frame sinks at the primary stress of each content word, by the time gathered since the last.
void advance_declination(Span words) {
  for (const Word& word : words_in(words)) {
    for (const Phone& phone : phones_in(word.span())) {
      tune.decl_time += declination_step(word);
      if (word.is_function_word() || !Syllable::after(phone.left()).has_stress(1)) continue;
      tune.frame.apply_declination(tune.decl_time);
      tune.decl_time = 0;
    }
  }
}

}  // namespace

void reset_intonation() { tune = {}; }

void intonate_word(const Chunk& chunk) {
  const bool opens_phrase =
      lies_before(chunk.span.left, chunk.phrase.left) || same_place(Stream::word, chunk.span.left, chunk.phrase.left);
  opens_phrase ? open_phrase(chunk) : place_waiting_tones(chunk);

  const Span words{opens_phrase ? chunk.phrase.left : chunk.span.left, chunk.span.right};
  advance_declination(words);

  const Word word = holds_token(Stream::word, {chunk.content_start, words.right}) ? Word::before(words.right) : Word();
  if (word && tune.precedes_nucleus(word.token())) {
    place_word_accent(word);
  } else if (word && word->name == tune.nuclear_word->name) {
    accent_and_phrase_tones(word);
  } else {
    phrase_end_tones(word);
  }
  interpolate_f0_targets(words);
}

void intonate_phrases() {
  for (const Phrase& phrase : phrases_in({left_end(), right_end()})) {
    Mark start = phrase.left();
    for (const Word& word : words_in(phrase.span())) {
      if (word.is_function_word() && !ends_phrase(word)) continue;
      intonate_word({.span = {start, word.right()}, .content_start = word.left(), .phrase = phrase.span()});
      start = word.right();
    }
  }
}

}  // namespace narrex
