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

// The value at the instant at which one target gives way to the next. `AV` and `AF` are never averaged, for a source
// is on or off: they take the later target.
enum class AtStep : std::uint8_t { earlier, mean, later };

std::optional<int> val(TimeValue point, StreamField track, AtStep at_step = AtStep::mean);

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

// Writes the table for the whole tokens of `Ms` in the range. The stop flag ends it early, which is no failure.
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
