#include "rules/driver/speech.h"

#include "rules/acoustics/acoustics.h"
#include "rules/driver/chunks.h"
#include "rules/driver/spoken_material.h"
#include "rules/driver/voice_setup.h"
#include "rules/prosody/prosody.h"
#include "runtime/error.h"
#include "runtime/io/io_statements.h"
#include "synth/output.h"

namespace narrex {
namespace {

struct Speech {
  double expected_total = 0;  // ms of the utterance, as last estimated
  double chunk_ms = 0;        // what the output holds back before it plays
  double synthesized_ms = 0;  // since that estimate
  Mark synth_from;            // where the next stretch starts; unset before the sentence's first
  int last_selector = 0;      // when the count of files has reached its end: the number that it stopped at
} speech;

// The output is told of the durations unless a debugging switch hides them.
bool synthesize(SynthesisRequest request, const KlattToken& voice) {
  if (settings.no_synth) return true;
  if (request.selector != 0 && request.selector == speech.last_selector) {
    report_error("RUNKLATT", "No output file number is left after ", request.selector);
    rule_abort();
  }
  if (settings.zero_durations) request.expected_ms = request.held_back_ms = 0;
  request.voice = setup_voice(voice);
  const bool done = klatt_synthesize(request);
  if (abort_test()) rule_abort();
  return done;
}

bool run_klatt(const SynthesisRequest& request) {
  return synthesize(request, Voice::after(at_or_after(Stream::klatt, request.stretch.left)).token());
}

Mark held_back_end() {
  Mark end = left_end();
  for (int chunks = 0; chunks < settings.out_delay && Word::after(end); ++chunks) end = cut_chunk(end).span.right;
  return end;
}

// The run stops at the last pitch target, for the pitch after it depends on the next chunk. A target that lies ahead
// of the word is not looked for: the scan would cross all the rest of the sentence.
Mark end_of_run(Span word) {
  if (scan_right(Stream::word, word.right).to(progress.output_pos)) return progress.output_pos;
  const Scan from_target = scan_right(Stream::F0, progress.f0_pos);
  const bool target_ahead = !word.right.in(Stream::F0) || lies_before(word.right, progress.f0_pos);
  const bool stops_at_target = !target_ahead && (from_target.to(word.right) || from_target.over_token().to(word.right));
  const Mark end = stops_at_target ? progress.f0_pos : word.right;
  return lies_before(end, speech.synth_from) ? speech.synth_from : end;
}

double expected_from(Span run) {
  const double expected = speech.expected_total - speech.synthesized_ms;
  speech.synthesized_ms += duration(run);
  if (expected >= 0) return expected;
  speech.expected_total = estimate_durations({run.right, progress.output_pos});
  speech.synthesized_ms = 0;
  return speech.expected_total;
}

// The first voice is made to begin at ^left, and the last to take in the pause after its word.
Span voiced_span() {
  const Span first = token_after(Stream::klatt, left_end());
  if (first.left != left_end()) {
    erase(Stream::klatt, {left_end(), first.left});
    erase_boundary(Stream::klatt, first.left);
  }
  erase_boundary(Stream::klatt, right_end().run_start(Stream::klatt));
  return {left_end(), right_end().run_start(Stream::klatt)};
}

// Files are numbered by the sentence. So are traces, but for those that every word writes anew.
void count_file() {
  const int selector = settings.output_select;
  if (!selects_file(selector) && (!selects_trace(selector) || settings.word_by_word)) return;
  if (selects_file(selector + 1) || selects_trace(selector + 1)) {
    ++settings.output_select;
  } else {
    speech.last_selector = selector;
  }
}

}  // namespace

void synthesize_ready() {
  const Voice voice = Voice::after(left_end());
  if (!voice) return;

  const Span held_back{left_end(), held_back_end()};
  speech.chunk_ms = settings.whole_sentence ? duration(held_back) : estimate_durations(held_back);
  if (settings.chunk_dur_override != 0) speech.chunk_ms = settings.chunk_dur_override;
  // The pause that ends the sentence belongs to the rest only where words follow what is held back.
  const double rest = Word::after(held_back.right) ? estimate_durations({held_back.right, right_end()}) : 0;
  speech.expected_total = speech.chunk_ms + rest;
  if (settings.dur_override != 0) speech.expected_total = settings.dur_override;
  speech.synthesized_ms = 0;

  synthesize({.selector = settings.output_select,
              .stretch = {left_end(), left_end()},
              .expected_ms = speech.expected_total,
              .held_back_ms = speech.chunk_ms,
              .more_follows = true},
             voice.token());
}

void speak_word(Span word) {
  if (!speech.synth_from) {
    reset_tracks();
    speech.synth_from = left_end();
  }
  const Span run{speech.synth_from, end_of_run(word)};
  const bool last = run.right == progress.output_pos;
  const bool spoken = run_klatt({.selector = settings.output_select,
                                 .stretch = run,
                                 .expected_ms = last ? duration({run.left, right_end()}) : expected_from(run),
                                 .more_follows = !last});
  if (spoken && !settings.keep_synthesized) delete_synthesized(word, run.right);
  speech.synth_from = run.right;
}

bool synthesize_sentence(int selector, double held_back_ms) {
  if (!Voice::after(left_end())) return true;
  reset_tracks();
  const Span sentence = voiced_span();
  return run_klatt({.selector = selector,
                    .stretch = sentence,
                    .expected_ms = static_cast<double>(duration(sentence)),
                    .held_back_ms = held_back_ms});
}

bool synthesize_or_report() {
  settings.output_select = settings.output_file_no;
  if (!synthesize_sentence(settings.output_select, speech.chunk_ms)) {
    lfile_write(Lfile::cmdout, "Couldn't synthesize.\n");
    return false;
  }
  if (settings.output_file_no > 0) ++settings.output_file_no;
  return true;
}

void finish_speech() {
  speech.synth_from = {};
  if (settings.phonetic_only) return;
  if (!settings.word_by_word) synthesize_sentence(settings.output_select, 0);
  if (!finish_output()) rule_abort();
  count_file();
}

void reset_speech() { speech = {}; }

}  // namespace narrex
