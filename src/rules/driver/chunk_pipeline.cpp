/*
 * Takes a closed sentence from words to sound by running two fixed tables of stages, either once
 * over the whole sentence or once for each chunk cut from it. The phonetic stages go first, and
 * under `phonetic_only` the acoustic ones are left out. A stage returns nothing to the next: what
 * one leaves in the braid and the shared state is what the next works on, so the order in the
 * tables matters.
 */
#include "rules/driver/chunk_pipeline.h"

#include "rules/acoustics/acoustics.h"
#include "rules/driver/chunks.h"
#include "rules/driver/klatt_script.h"
#include "rules/driver/speech.h"
#include "rules/driver/transcription.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "rules/pronunciation/pronunciation.h"
#include "rules/prosody/prosody.h"
#include "runtime/io/io_statements.h"
#include "runtime/machine/rule_frame.h"

namespace narrex {
namespace {

// The normalised text, with the word that has been read ahead.
void echo_text() {
  lfile_write(Lfile::sprout, vspan_text(Stream::inp, {text_after(left_end(), " *").mark(), right_end()}) + '\n');
}

void announce_sentence() {
  if (settings.phonetic_only || !settings.word_by_word) return;
  if (settings.echo_input) echo_text();
  synthesize_ready();
}

void transcribe_sentence(const Chunk& chunk) {
  // Only a chunk with no word after it gets through, so a sentence cut into several chunks is
  // printed once, at its last.
  if (!settings.spr_out || Word::after(chunk.span.right)) return;
  print_transcription({.flush_terminated = progress.flush_terminated, .span_end = lexicon_state.span_end});
}

// Each word is spoken at the speed of its own voice.
void stretch_time(const Chunk& chunk) {
  for (const Voice voice : voices_in(chunk.span)) {
    if (voice->stretch_fac != 1.0) stretch_duration(voice.span(), voice->stretch_fac);
  }
}

void speak_words(const Chunk& chunk) {
  for (const Word word : words_in(chunk.span)) {
    host_poll();
    word_acoustics(word.span());
    if (settings.word_by_word) speak_word(word.span());
  }
}

using Stage = void (*)(const Chunk&);

// clang-format off
constexpr Stage kPhoneticStages[] = {
    pronounce_chunk,
    [](const Chunk& chunk) { cross_word_rules(chunk.span); },
    transcribe_sentence,
};

// With `whole_sentence` the announcement waits for stretch_time, because synthesize_ready() then
// measures the held-back part instead of estimating it. It still has to come before speak_words.
constexpr Stage kAcousticStages[] = {
    [](const Chunk& chunk) { apply_phone_rules(chunk.span); },
    [](const Chunk& chunk) { time_consonants(chunk.span); },
    [](const Chunk& chunk) { make_acoust_nuc(chunk.span, timing.anuc_continues); },
    [](const Chunk& chunk) { time_nuclei(chunk.span); },
    [](const Chunk& chunk) { settings.whole_sentence ? intonate_phrases() : intonate_word(chunk); },
    stretch_time,
    [](const Chunk&)       { if (settings.whole_sentence) announce_sentence(); },
    speak_words,
    [](const Chunk&)       { if (settings.klatt_script) write_klatt_script(settings.script_no); },
};
// clang-format on

// Each stage is a rule procedure, so a stage that has met a report ends the rule program as it ends.
void run_stage(Stage stage, const Chunk& chunk) {
  RuleFrame procedure;
  stage(chunk);
  procedure.succeed();
}

void run_stages(const Chunk& chunk) {
  for (const Stage stage : kPhoneticStages) run_stage(stage, chunk);
  if (settings.phonetic_only) return;
  for (const Stage stage : kAcousticStages) {
    host_poll();
    run_stage(stage, chunk);
  }
}

}  // namespace

void chunk_pipeline() {
  if (settings.whole_sentence) {
    run_stages({.span = {progress.sent_start, progress.input_end}, .lookahead_end = progress.input_end});
  } else {
    announce_sentence();
    // An empty chunk seeds the loop: the first cut starts at its right end, and each later one
    // where the chunk before it ended.
    Chunk chunk{.span = {left_end(), left_end()}};
    while (Word::after(chunk.span.right)) {
      chunk = cut_chunk(chunk.span.right, chunk.phrase);
      run_stages(chunk);
    }
  }
  finish_speech();
  // Restored only now, as write_klatt_script() reads the voice that the words have left here.
  settings.cur_voice = settings.saved_voice;
}

}  // namespace narrex
