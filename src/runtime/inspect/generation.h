// Parameter tracks as numbers: the value of one at a time, and a table of several with a line for each frame.
//
// A token of a track is a target, whose value holds over its whole span. Between two targets the value moves in a
// straight line. What has no value is reported.
#pragma once

#include <optional>

#include "runtime/braid/time.h"
#include "runtime/inspect/selection.h"
#include "runtime/io/logical_file.h"

namespace narrex {

// The value at the instant at which one target gives way to the next. `AV` and `AF` are never averaged, for a source
// is on or off: they take the later target.
enum class AtStep : std::uint8_t { earlier, mean, later };

std::optional<int> val(TimeValue point, StreamField track, AtStep at_step = AtStep::mean);

// The statement: it unwinds the rule program where there is no value.
int val_v(TimeValue point, StreamField track);

struct GenerationSettings {
  int frame_ms = 0;
  std::optional<Stream> time_stream;
  std::optional<Selection> parameters;
  std::size_t extra_column = 0;  // where the frame's length stands in a line; beyond the end, it is left out
};

// Makes the defaults the current settings, unless a part of them is missing.
bool gener_copy(const GenerationSettings& defaults, GenerationSettings& current);

// Writes the table for the whole tokens of `Ms` in the range. The stop flag ends it early, which is no failure.
bool gener_run(Range range, const GenerationSettings& settings, Lfile file = Lfile::pgmout);

// The statement: it unwinds the rule program after a failure.
void gener_run_to(Lfile file, Range range, const GenerationSettings& settings);

}  // namespace narrex
