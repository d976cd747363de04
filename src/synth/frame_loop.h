// Turns a stretch of the braid into frames of sound.
#pragma once

#include "runtime/braid/sync_mark.h"
#include "synth/synthesiser.h"
#include "synth/trace.h"

namespace narrex {

// Samples the parameter tracks every `frame_ms` from the mark `from` on, for `length_ms`; the last frame may be
// shorter. Parameters without a track keep their value in `params`. The host's messages run before every frame, and
// the stop flag ends the loop. False, after a report, when a track is faulty or a frame could not be made.
bool synth_frames(Mark from, int length_ms, int frame_ms, ParamVector params, Synthesiser& synthesiser, Trace& trace);

}  // namespace narrex
