#include "synth/formant/noise_source.h"

#include "synth/formant/coefficients.h"

namespace narrex {
namespace {

// A linear congruential generator.
constexpr std::uint32_t kFactor = 20077;
constexpr std::uint32_t kIncrement = 12345;

}  // namespace

void NoiseSource::generate(float amplitude, const SegmentList& segments, Samples frame) {
  if (amplitude != amplitude_) {
    amplitude_ = amplitude;
    scale_ = single(db_to_gain(amplitude + gain_db_) / double{kGainUnit} * multiplier_ * (1.0 / 32767));
  }
  for (const Segment& segment : segments) {
    if (segment.glottis == Glottis::open) {
      draw(frame.first(segment.length));
    } else {
      skip(segment.length);
    }
    frame = frame.subspan(segment.length);
  }
}

void NoiseSource::draw(Samples samples) {
  const double scale = scale_;
  std::uint32_t seed = seed_;
  for (Sample& sample : samples) {
    seed = seed * kFactor + kIncrement;
    sample += static_cast<Sample>(static_cast<std::int16_t>(seed) * scale);
  }
  seed_ = seed;
}

// The generator runs on while the glottis is closed. Two of its steps make one step of the same form, so it gets there
// in strides that double.
void NoiseSource::skip(std::size_t count) {
  for (std::uint32_t factor = kFactor, increment = kIncrement; count != 0; count /= 2) {
    if (count % 2 != 0) seed_ = seed_ * factor + increment;
    increment *= factor + 1;
    factor *= factor;
  }
}

}  // namespace narrex
