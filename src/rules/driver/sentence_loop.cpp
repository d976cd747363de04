/*
 * Keeps the reader a word ahead of the tokeniser, takes the text unit by unit, and calls
 * chunk_pipeline() once `front_end.sentence_ready` is set. The braid is then cleared but for the
 * text not yet spoken. `reader` and `progress` hold the place between calls, so an unfinished
 * sentence can go on in the next.
 */
#include "rules/driver/sentence_loop.h"

#include "rules/driver/chunk_pipeline.h"
#include "rules/driver/input_reader.h"
#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/text/text.h"

namespace narrex {
namespace {

bool has_words() { return !!Word::after(left_end()); }

void begin_sentence() {
  keep_unspoken_text();
  reset_sentence_flags();
}

void discard_sentence() { has_words() || Letter::after(progress.output_pos) ? begin_sentence() : reset_braid(); }

void take_unit() {
  const Mark unread_start = reader.read_pos;
  advance_read_pos(tokenize_text(unread_start));
  if (front_end.words_ready) make_words({unread_start, reader.read_pos});
}

void add_final_period() {
  progress.flush_terminated = true;
  terminate_sentence(append_character('.'));
}

// Commands and stray quotes make no sentence. A pause among them waits for the next text.
void drop_wordless_text() {
  if (Phone::after(left_end())) return;
  // With the output position at the end of the input, keep_unspoken_text() finds nothing to carry
  // over, and the text is gone.
  progress.output_pos = progress.input_end;
  begin_sentence();
}

}  // namespace

void sentence_loop(LoopMode mode) {
  reader.end_of_input = false;
  while (true) {
    // What a word or a mark means depends on the word after it.
    while (at_last_word() && !reader.end_of_input) next_word();
    // The input has run out here, so the last word stays untaken until a later call brings the
    // word after it.
    if (at_last_word() && mode == LoopMode::sentences) return;

    if (Letter::after(reader.read_pos)) {
      take_unit();
    } else if (has_words()) {
      add_final_period();
    } else {
      return drop_wordless_text();
    }

    if (front_end.sentence_ready) {
      chunk_pipeline();
      discard_sentence();
    }
  }
}

void reset_braid() {
  constexpr Settings kDefaults;
  settings.year_mode = kDefaults.year_mode;
  settings.out_delay = kDefaults.out_delay;
  settings.di_value = kDefaults.di_value;
  settings.whole_sentence = kDefaults.whole_sentence;
  begin_sentence();
}

void discard_all() {
  discard_sentence();
  drain_input();
}

}  // namespace narrex
