// What lasts from one rule to the next all through the rule program: the settings that inline commands change, and how
// far the work on the text has come. A restart puts both back to these values.
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

struct Settings {
  bool word_by_word = true;     // each word is spoken as soon as its tracks are complete
  bool whole_sentence = false;  // the sentence is one chunk
  bool phonetic_only = false;   // the stages after pronunciation are left out
  bool spr_out = false;         // the transcription is written
  int output_select = 0;        // 0 the audio device, 1 to 999 a WAVE file, 1001 to 1999 the device and a trace
  int output_file_no = 0;       // the number that the command gave it
  int out_delay = 2;            // chunks that the output holds back before it plays
  int pause_unit_ms = 50;
  bool year_mode = true;  // four digits are read in pairs

  bool spell_letters = false;
  bool radio_spell = false;
  bool spell_all = false;
  bool spelling() const { return spell_letters || radio_spell || spell_all; }
  void end_spelling() { spell_letters = radio_spell = spell_all = false; }

  KlattToken cur_voice = klatt_token(1);
  KlattToken saved_voice = klatt_token(1);  // what `cur_voice` returns to at the end of a sentence
  int di_value = 0;

  // For debugging.
  bool echo_input = false;
  bool no_synth = false;
  bool zero_durations = false;
  bool keep_synthesized = false;
  int dur_override = 0;
  int chunk_dur_override = 0;
  bool klatt_script = false;  // no command sets these two
  int script_no = 0;
};
inline Settings settings;

struct Progress {
  Mark sent_start;
  Mark output_pos;  // where the material ends that has been made ready for synthesis: the end of a finished sentence
  Mark input_end;   // the end of the text read so far; a boundary of every stream
  Mark f0_pos;      // how far the pitch is known: the end of the phrase's rightmost target
  bool flush_terminated = false;  // the sentence's period is the engine's own
};
inline Progress progress;

// A run of function words with the content word that follows them, or in whole-sentence mode the sentence.
struct Chunk {
  Span span;
  Mark content_start;  // the end of the function words
  Mark lookahead_end;  // the end of the word after the chunk
  Span phrase;         // the intonation phrase in which the chunk ends
};

// Lets the host's messages run, and unwinds the rule program if one of them, or an error, has raised the abort flag.
void host_poll();

}  // namespace narrex
