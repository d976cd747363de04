// Parameter tracks as numbers: the value of one at a time, and a table of several with a line for each frame.
//
// A token of a track is a target, whose value holds over its whole span. Between two targets the value moves in a
// straight line. What has no value is reported.
#pragma once

#include <optional>

#include "runtime/braid/time.h"
#include "runtime/inspect/selection.h"
#include "runtime/io/logical_file.h"
#include "runtime/machine/value.h"

namespace narrex {

// The first mark of the stream `wanted`, from `mark` itself on, walking along `walk`. The leftward walk stops at
// `floor` when it comes to it first, and then gives `floor` whether it is present or not.
Mark vleft_sync_in(Mark mark, Stream wanted, Stream walk, Mark floor = {});
Mark vright_sync_in(Mark mark, Stream wanted, Stream walk);

// From `start` along `Ms` toward the side, over marks absent from the track and tokens of no duration, the first mark
// of the track; `start` itself when a timed token or the end of the braid comes first. Time is measured along `Ms`
// alone, so that no time stream is passed.
Mark vtime_sync_in(Mark start, Stream track, Direction side);

// Two marks and the ms from the one to the other. Successive durations whose ends move on a little are measured
// from the last pair, over the distance moved rather than from end to end.
struct DurationCache {
  Mark left = vbraid_left();
  Mark right = vbraid_left();
  int ms = 0;
};

// The ms of the range along `Ms`: measured from the cache and kept in it, or else directly (vdur).
std::optional<int> vdur_cached(Range range, DurationCache& cache, bool direct = false);

// What the value of a track needs besides the point: the marks of the track around it, as `bracket_around` finds
// them, and the durations last measured from its targets. A table keeps one for each track from frame to frame, so
// that a duration is measured over what its ends have moved since; a value by itself measures them directly.
struct TrackState {
  Span bracket;
  bool direct = false;
  DurationCache between_targets;  // from the end of the target on the left to the start of the one on the right
  DurationCache since_left;       // from the end of the target on the left to the point
  DurationCache until_right;      // from the point to the start of the target on the right
};

// The marks of the track around a point as it has been evaluated: the outermost ones at its very time, or else the
// nearest on either side of it, found along `Ms`. A table passes the marks around an earlier point and that point's
// mark, `floor`: the walk back for the nearest mark on the left stops there, short of a new one the earlier marks
// still hold, and past one the mark on the right is the track's next.
Span bracket_around(const TimeValue& point, Evaluation result, Stream track, Span known = {}, Mark floor = {});

// The value at the instant at which one target gives way to the next. `AV` and `AF` are never averaged, for a source
// is on or off: they take the later target. An enumeration has no other mode, so none gives an undefined value.
enum class AtStep : std::uint8_t { earlier, mean, later };

struct TrackValue {
  std::optional<int> value;   // none where there is none, which has been reported
  bool interpolated = false;  // on the straight line between two targets, and so not the value a moment later
};

// The value of a field of a track at a point: the target's where the point lies on one, and between two a value on
// the straight line from the one to the other. The state holds the track's marks around the point.
TrackValue val(const TimeValue& point, StreamField track, AtStep at_step, TrackState& state);

// The value at a point that is evaluated here, with its durations measured directly.
std::optional<int> val_span(TimeValue point, StreamField track, AtStep at_step = AtStep::mean);

// The statement: it unwinds the rule program where there is no value. The second form takes the left span pointer,
// and puts the value into the variable in its type.
int val_v(TimeValue point, StreamField track);
void val_v(ValueCell& cell, Stream stream, std::size_t field);

// A setting that has not been set is empty.
struct GenerationSettings {
  std::optional<int> frame_ms;
  std::optional<Stream> time_stream;
  std::optional<Selection> parameters;
  std::size_t extra_column = 0;  // set with the parameters: where the frame's length stands in a line, if anywhere
};

// Makes the defaults the current settings, unless a part of them is missing.
bool gener_copy(const GenerationSettings& defaults, GenerationSettings& current);

// Writes the table from the left position's mark to the right position: a line for each frame, with the value of
// each parameter at its start. The stop flag ends it early, which is no failure.
bool Generate(Range range, const GenerationSettings& settings, Lfile file);

// The table for the whole tokens of `Ms` in the range.
bool gener_run(Range range, const GenerationSettings& settings, Lfile file = Lfile::pgmout);

// The statement: it unwinds the rule program after a failure, and so is true when it returns.
bool gener_run_to(Lfile file, Range range, const GenerationSettings& settings);

// The settings that the generation statements fill: the defaults, and those that tables are written with.
struct GenerationStatements {
  GenerationSettings defaults;
  GenerationSettings current;
};
extern GenerationStatements generation_settings;

// A frame's length in ms, from the variable as an integer; one of no length is none.
void gener_default_slice(ValueCell& ms);
void gener_cur_slice(ValueCell& ms);
void gener_default_stream(Stream stream);
void gener_cur_stream(Stream stream);

// The tracks of the table, each by its name, and where the frame's length stands among them.
void gener_default_params(std::size_t extra_column, std::span<const Stream> streams);
void gener_cur_params(std::size_t extra_column, std::span<const Stream> streams);

// The same setters, for the defaults when the operation is 190 or 192 and for the current settings otherwise.
void gener_set_slice(std::uint8_t operation, ValueCell& ms);
void gener_set_params(std::uint8_t operation, std::size_t extra_column, std::span<const Stream> streams);

bool gener_copy();
inline bool gener() { return gener_copy(); }

// A table between the span pointers with the current settings, on `pgmout` or on the file.
bool gener_run();
bool gener_run_to(Lfile file);

}  // namespace narrex
