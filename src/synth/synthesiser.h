// The formant synthesiser as its driver sees it: set the configuration, open for an utterance, hand over one parameter
// vector for each frame, close. The same vectors give the same samples in every utterance.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "audio/sound_stream.h"
#include "synth/param_vector.h"
#include "synth/synth_config.h"
#include "synth/volume.h"

namespace narrex {

class FrameRenderer;

class Synthesiser {
 public:
  Synthesiser();
  ~Synthesiser();

  // Closes the synthesiser, if it is open.
  void set_config(const SynthConfig& config);
  const SynthConfig& config() const { return config_; }

  // These two report a failure to the configuration's callback and return what it returns.
  bool open();
  bool frame(const ParamVector& params);

  // A stream of the caller's stays open.
  void close();

  // The largest absolute sample since the last open.
  std::int32_t peak() const { return peak_; }

 private:
  bool fail(std::string_view message) const;
  bool abandon_open(std::string_view message);
  bool open_own_stream();
  SoundStream* output_stream();
  bool write_output_frame(Samples frame);

  SynthConfig config_;
  std::unique_ptr<FrameRenderer> renderer_;  // null while closed
  SoundStream own_stream_;
  std::optional<Volume> volume_;  // read at the first open, and kept
  std::int32_t peak_ = 0;
};

}  // namespace narrex
