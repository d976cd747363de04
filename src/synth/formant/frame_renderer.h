// The signal flow of the synthesiser, with all the state that one utterance carries from frame to frame.
//
//   voicing -> tilt --+--> nasal pair -> tracheal pair -> F5 ... F1 --+--> frame
//   aspiration -------+                                               |
//   frication ------------> F1 ... F5 side by side, and a bypass -----+
#pragma once

#include <cstddef>
#include <vector>

#include "synth/formant/cascade.h"
#include "synth/formant/noise_source.h"
#include "synth/formant/parallel_bank.h"
#include "synth/formant/voicing_source.h"
#include "synth/param_vector.h"
#include "synth/synth_config.h"

namespace narrex {

class FrameRenderer {
 public:
  // The rate must be at least 1. The formant count is cut to what there is.
  explicit FrameRenderer(const SynthConfig& config);

  // Both make `length` samples, at least one, which last until the next call. They allocate only for a frame that is
  // longer than any before.
  Samples render_frame(const ParamVector& params, std::size_t length);
  Samples render_source_only(const ParamVector& params, std::size_t length);

 private:
  FrameRenderer(const SynthConfig& config, int formant_count, float k);

  VoicingSource voicing_;
  NoiseSource aspiration_;
  NoiseSource frication_;
  Cascade cascade_;
  ParallelBank parallel_;

  SegmentList segments_;
  std::vector<Sample> frame_;
  std::vector<Sample> noise_;
};

}  // namespace narrex
