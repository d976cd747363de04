/*
 * Builds a frame in a fixed order: voicing fills it and writes the segments, aspiration is added
 * by those segments, and the cascade filters the sum in place. Frication is shaped in a buffer of
 * its own and added last, since it would otherwise pass through the cascade as well.
 */
#include "synth/formant/frame_renderer.h"

#include <algorithm>

namespace narrex {
namespace {

Samples zeros(Samples buffer, std::size_t length) {
  std::fill_n(buffer.begin(), length, 0);
  return buffer.first(length);
}

}  // namespace

FrameRenderer::FrameRenderer(const SynthConfig& config)
    : FrameRenderer(config, std::clamp(config.nf, 0, kMaxFormants), rate_constant(whole_part(config.sr))) {}

FrameRenderer::FrameRenderer(const SynthConfig& config, int formant_count, float k)
    : voicing_(config.sr, config.go + config.gv),
      aspiration_(NoiseSource::aspiration(config.rs, config.go + config.gh)),
      frication_(NoiseSource::frication(config.rs, config.go + config.gf)),
      cascade_(formant_count, k),
      parallel_(formant_count, k) {}

Samples FrameRenderer::render_frame(const ParamVector& params, std::size_t length) {
  const Samples frame = render_source_only(params, length);
  aspiration_.add(params[Param::ah], segments_, frame);
  if (cascade_.update(params)) cascade_.filter(frame, segments_);
  if (parallel_.update(params)) {
    // The noise source adds to what it finds, so the buffer must start from zero.
    const Samples noise = zeros(noise_, length);
    frication_.add(params[Param::af], segments_, noise);
    parallel_.filter(noise, frame);
  }
  return frame;
}

Samples FrameRenderer::render_source_only(const ParamVector& params, std::size_t length) {
  // The size of frame_ is the longest length so far. A segment has at least one sample, so room
  // for `length` segments is enough.
  if (length > frame_.size()) {
    segments_.reserve(length);
    noise_.resize(length);
    frame_.resize(length);
  }
  const Samples frame = zeros(frame_, length);
  voicing_.generate(params, frame, segments_);
  return frame;
}

}  // namespace narrex
