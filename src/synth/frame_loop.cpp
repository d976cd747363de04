/*
 * Drives the synthesiser frame by frame from the parameter tracks. Each pass runs the host's
 * messages, renews the clock's look-ahead when due, reads every mapped track at the same moment
 * into the parameter vector, and hands that to the synthesiser and then to the trace. One flag
 * gathers failures from the tracks and the synthesiser and ends the loop.
 */
#include "synth/frame_loop.h"

#include <algorithm>
#include <limits>
#include <span>

#include "platform/platform.h"
#include "synth/track_sampler.h"

namespace narrex {
namespace {

struct Feed {
  Param param;
  Stream track;
};

// clang-format off
constexpr Feed kParamMap[] = {
    {Param::f0, Stream::F0},
    {Param::av, Stream::AV},   {Param::oq, Stream::OQ},   {Param::tl, Stream::TL},   {Param::fl, Stream::FL},
    {Param::di, Stream::DI},   {Param::ah, Stream::AH},   {Param::af, Stream::AF},
    {Param::f1, Stream::F1},   {Param::b1, Stream::B1},   {Param::f2, Stream::F2},   {Param::b2, Stream::B2},
    {Param::f3, Stream::F3},   {Param::b3, Stream::B3},   {Param::f4, Stream::F4},   {Param::b4, Stream::B4},
    {Param::f5, Stream::F5},   {Param::b5, Stream::B5},
    {Param::fnp, Stream::FNP}, {Param::fnz, Stream::FNZ}, {Param::ftp, Stream::FTP}, {Param::ftz, Stream::FTZ},
    {Param::a1f, Stream::A1F}, {Param::a2f, Stream::A2F}, {Param::a3f, Stream::A3F}, {Param::a4f, Stream::A4F},
    {Param::a5f, Stream::A5F}, {Param::ab, Stream::AB},
};
// clang-format on

// Where the tracks go on reading: the marks of `Ms` before it matter no more.
int reads_on_from_ms(std::span<const TrackSampler> samplers) {
  // The track that is furthest behind decides, since it still needs the marks that the others have
  // passed.
  int ms = std::numeric_limits<int>::max();
  for (const TrackSampler& sampler : samplers) ms = std::min(ms, sampler.reads_on_from_ms());
  return ms;
}

}  // namespace

bool synth_frames(Mark from, int length_ms, int frame_ms, ParamVector params, Synthesiser& synthesiser, Trace& trace) {
  trace.write_format();
  MsClock clock(from);
  std::array<TrackSampler, std::size(kParamMap)> samplers;
  for (std::size_t i = 0; i < samplers.size(); ++i) samplers[i] = {kParamMap[i].track, clock, length_ms};

  // Renewed after half of its reach, which leaves the other half as a margin for the tracks.
  int next_look_ms = MsClock::kLookAheadMs / 2;
  bool sound = true;
  // Stopping through the messages leaves `sound` true, so an interrupted stretch does not count as
  // a failure.
  for (int ms = 0; sound && !pump_messages() && ms < length_ms; ms += frame_ms) {
    if (ms >= next_look_ms) {
      clock.look_ahead_from(reads_on_from_ms(samplers));
      next_look_ms = ms + MsClock::kLookAheadMs / 2;
    }
    for (std::size_t i = 0; i < samplers.size(); ++i) {
      const std::optional<int> value = samplers[i].param_value_at(ms);
      params[kParamMap[i].param] = static_cast<float>(value.value_or(0));
      sound = sound && value;
    }
    // With 23 ms in frames of 5, the frame at 20 ms lasts 3.
    params[Param::ui] = static_cast<float>(std::min(frame_ms, length_ms - ms));
    // The call stands first so that it is made even after a track has failed; that frame is
    // sounded and traced with 0 for the faulty value, and then the loop ends.
    sound = synthesiser.frame(params) && sound;
    trace.write_frame(params);
  }
  return sound;
}

}  // namespace narrex
