// The synthesis driver: the bridge from the braid to the synthesiser and its output.
#pragma once

#include <span>

#include "runtime/braid/sync_mark.h"

namespace narrex {

// An output selector is 0 for the audio device, 1 to 999 for the file braid<n>.wav, and 1001 to 1999 for the device
// with the parameter trace braid<n - 1000>.par.
constexpr bool selects_file(int selector) { return selector >= 1 && selector <= 999; }
constexpr bool selects_trace(int selector) { return selects_file(selector - 1000); }

// A parameter, by its number from 1, that has this value in every frame unless a track feeds it.
struct ParamOverride {
  int number;
  double value;
};

// Where a number is 0, the default holds.
struct SynthesisVoice {
  int sample_rate = 0;
  int frame_ms = 0;
  int formant_count = 0;
  double go = 0;  // gains in dB: overall, aspiration, frication, voicing
  double gh = 0;
  double gf = 0;
  double gv = 0;
  std::span<const ParamOverride> overrides;
};

struct SynthesisRequest {
  int selector = 0;
  Span stretch;               // two marks of `Ms`; equal ones only open the output and announce the durations
  double expected_ms = 0;     // of the utterance from the start of the stretch on; 0 announces nothing
  double held_back_ms = 0;    // what the output is to gather before it starts to play
  bool more_follows = false;  // the utterance goes on after this stretch, even if the announced time is used up
  SynthesisVoice voice;
};

// False after a reported failure, and without a report for a selector that selects nothing, for a stretch of no time
// that announces no total, or for a parameter number below 0.
bool klatt_synthesize(const SynthesisRequest& request);

// Plays braid<number>.wav on the audio device. False, after a report, when that fails.
bool play_synth_file(int number);

// The sum of the stream's tokens over the span; 0 unless both ends are marks of the stream.
int stretch_duration(Stream stream, Span span);

}  // namespace narrex
