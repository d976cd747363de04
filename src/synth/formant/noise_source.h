// White noise for aspiration and frication. It needs air to flow, so in voiced sounds it pulses with the glottis.
#pragma once

#include <cstddef>
#include <cstdint>

#include "synth/formant/fixed_point.h"
#include "synth/formant/segment_list.h"

namespace narrex {

class NoiseSource {
 public:
  // At 60 dB, aspiration spans about +-390 and frication about +-28.
  static NoiseSource aspiration(int seed, float gain_db) { return {100.0F / 256, seed, gain_db}; }
  static NoiseSource frication(int seed, float gain_db) { return {0.028183829F, seed, gain_db}; }

  // Adds noise of that amplitude in dB to the open segments of the frame; 0 dB is off.
  void add(float amplitude, const SegmentList& segments, Samples frame) {
    if (amplitude != 0) generate(amplitude, segments, frame);
  }

 private:
  NoiseSource(float multiplier, int seed, float gain_db)
      : multiplier_(multiplier), gain_db_(gain_db), seed_(static_cast<std::uint32_t>(seed)) {}

  void generate(float amplitude, const SegmentList& segments, Samples frame);
  void draw(Samples samples);
  void skip(std::size_t count);

  float multiplier_;
  float gain_db_;
  std::uint32_t seed_;  // only the low 16 bits matter
  float amplitude_ = 0;
  float scale_ = 0;
};

}  // namespace narrex
