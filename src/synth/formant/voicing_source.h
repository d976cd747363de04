// The glottis. Each pitch period is one pulse, the derivative of the air flow a t^2 - (a / Te) t^3 over the open phase
// Te, and then silence. A period keeps the shape it started with, whatever frames it runs through.
#pragma once

#include <cstddef>

#include "synth/formant/fixed_point.h"
#include "synth/formant/segment_list.h"
#include "synth/formant/tilt_filter.h"
#include "synth/param_vector.h"

namespace narrex {

class VoicingSource {
 public:
  VoicingSource(float rate, float gain_db);

  // Writes the voicing into a frame of zeros, and lists the frame's segments. Without voicing the glottis is open.
  void generate(const ParamVector& params, Samples frame, SegmentList& segments);

 private:
  enum class State { between_periods, delay, open, closed };

  bool update(const ParamVector& params);
  void start_period();
  float fluttered_cycles() const;

  // Each takes as much of `rest` as its phase still needs, and moves on to the next phase if that was all of it.
  Segment next_segment(Samples rest);
  std::size_t run_delay(std::size_t room);
  std::size_t run_open_phase(Samples rest);
  std::size_t run_closed_phase(std::size_t room);
  void advance_clock(std::size_t samples);

  float sample_period_;
  float gain_db_;
  TiltFilter tilt_filter_;

  // What the next period is to be like.
  float av_ = 0;
  float fl_ = 40;
  float amplitude_ = 0;
  float base_cycles_;    // per sample
  float flutter_depth_;  // likewise
  float open_fraction_ = 0;
  float diplophonia_ = 0;
  int tilt_ = 0;

  // The period in progress. Lengths are in samples and keep their fractions, so that the pitch is true on average.
  State state_ = State::between_periods;
  bool second_of_pair_ = false;
  float delay_left_ = 0;
  float open_length_ = 0;
  float period_length_ = 0;
  float position_ = 0;
  float linear_term_ = 0;  // of the pulse
  float square_term_ = 0;

  float flutter_clock_ = 0;  // in seconds
};

}  // namespace narrex
