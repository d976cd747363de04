// The settings of the synthesiser that hold for a whole utterance.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace narrex {

class SoundStream;

// Where the frames go: to a stream that the synthesiser opens on the audio device, to the caller's open stream, or to
// the caller's function, which returns whether it could take them.
struct OwnAudioDevice {};
using FrameFunction = bool (*)(std::span<const std::int32_t> samples);
using SynthOutput = std::variant<OwnAudioDevice, SoundStream*, FrameFunction>;

// Told of every failure. What it returns, the failing call returns.
using SynthErrorCallback = bool (*)(std::string_view who, std::string_view message);

struct SynthConfig {
  float st = 1;  // multiplies the duration of every frame

  // Asked of the audio device, 0 leaving the choice to it. Opening replaces both by what the stream really has.
  float sr = 0;  // samples per second
  int sample_bits = 0;

  int nf = 5;  // formants in each branch
  int rs = 8;  // seed of the noise
  int sb = 1;  // only shown in traces

  bool parallel = false;     // a synthesiser without the cascade, which is refused
  bool source_only = false;  // the bare voicing source, with its tilt

  // Gains in dB: voicing, aspiration, frication, and overall.
  float gv = 0;
  float gh = 0;
  float gf = 0;
  float go = 0;

  SynthErrorCallback on_error = nullptr;  // null fails silently
  SynthOutput output;
};

}  // namespace narrex
