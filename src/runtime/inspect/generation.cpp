#include "runtime/inspect/generation.h"

#include <algorithm>

#include "platform/platform.h"
#include "runtime/error.h"
#include "runtime/machine/cursor.h"

namespace narrex {
namespace {

constexpr std::string_view kValueTag = "val()";
constexpr std::string_view kTableTag = "Generate";
constexpr StreamSet kNeverAveraged = {Stream::AV, Stream::AF};
constexpr int kMaxUntimedReports = 10;

// How a track goes on from a point in time: level, or along a ramp.
struct Course {
  int from = 0;
  int to = 0;
  int ramp_ms = 0;
  int elapsed_ms = 0;  // of the ramp, at the point
  int lasts_ms = 0;    // from the point up to the track's next mark

  int value_after(int ms) const {
    if (ramp_ms == 0) return from;
    return to_int16(static_cast<double>(elapsed_ms + ms) / ramp_ms * (to - from) + from);
  }
};

struct Target {
  int value;
  Mark edge;  // the mark of `Ms` at its end that faces the point
};

template <class... Pieces>
std::nullopt_t no_value(const Pieces&... pieces) {
  report_error(kValueTag, pieces...);
  return std::nullopt;
}

std::string shown(const TimeValue& point) { return concat(absolute_sync(point.mark), "+", point.offset); }

// Afterwards the point is based on the last mark of `Ms` that is not later.
bool evaluate(TimeValue& point, std::string_view tag) {
  point.kind = point.resolved() ? TimeValue::Kind::relative : point.kind;
  const Evaluation result = veval_tv(point);
  if (result == Evaluation::invalid_base) {
    return report_error(tag, "The base time expression (", shown(point), ") is invalid");
  }
  if (result == Evaluation::outside_braid) {
    return report_error(tag, "The time expression (", shown(point), ") falls outside the braid");
  }
  if (point.offset == 0) {
    point.mark = vtime_run_edge(point.mark, Direction::right);
    return true;
  }
  const Mark token = point.offset < 0 ? point.mark.prev(Stream::Ms) : point.mark;
  if (token.value(Stream::Ms) == kUndefinedInt) return report_error(kValueTag, "The time stream contains a GAP");
  if (point.offset < 0) point = {token, token.value(Stream::Ms) + point.offset};
  return true;
}

// The first mark of the track along `Ms`, from this one on, or `limit` if that comes sooner.
Mark sync_in(Stream track, Mark mark, Direction side, Mark limit = {}) {
  while (!mark.in(track) && mark != limit) mark = mark.neighbour(Stream::Ms, side);
  return mark;
}

// The outermost marks of the track at the point's very time, or else the two on either side of it.
Span bracket(const TimeValue& point, Stream track) {
  if (point.offset == 0) {
    const Mark first = sync_in(track, vtime_run_edge(point.mark, Direction::left), Direction::right, point.mark);
    if (first.in(track)) return {first, sync_in(track, point.mark, Direction::left)};
  }
  return {sync_in(track, point.mark, Direction::left), sync_in(track, point.mark.next(Stream::Ms), Direction::right)};
}

// Up to a later mark of `Ms`, or to a GAP before it.
int ms_until(const TimeValue& point, Mark goal) {
  int ms = -point.offset;
  for (Mark mark = point.mark; mark && mark != goal; mark = mark.next(Stream::Ms)) {
    if (!mark.token_follows(Stream::Ms)) continue;
    if (mark.value(Stream::Ms) == kUndefinedInt || ms > INT32_MAX / 2) break;
    ms += mark.value(Stream::Ms);
  }
  return ms;
}

std::optional<Target> target_beside(Mark mark, StreamField track, Direction side) {
  const Span span = vnext_token({mark, track.stream, side});
  const Token token = span.left.token(track.stream);
  if (!span || token.is_gap()) return std::nullopt;
  const Mark edge = side == Direction::left ? span.right : span.left;
  return Target{to_int16(token.field(track.field)), vneighbour(opposite(side), edge, Stream::Ms)};
}

int value_at_step(int earlier, int later, Stream track, AtStep at_step) {
  if (at_step == AtStep::earlier) return earlier;
  return at_step == AtStep::later || kNeverAveraged.contains(track) ? later : (earlier + later) / 2;
}

std::optional<Course> course_between_targets(const TimeValue& point, Span around, StreamField track, AtStep at_step) {
  const std::string_view name = vstream_name(track.stream);
  const std::optional<Target> left = target_beside(around.left, track, Direction::left);
  const std::optional<Target> right = target_beside(around.right, track, Direction::right);
  if (left && right) {
    const int ramp_ms = vdur({left->edge, right->edge}).value_or(0);
    if (ramp_ms == 0) return Course{.from = value_at_step(left->value, right->value, track.stream, at_step)};
    const int elapsed_ms = vdur({left->edge, point}).value_or(0);
    return Course{left->value, right->value, ramp_ms, elapsed_ms, point.offset ? ms_until(point, around.right) : 0};
  }
  if (!left && !right) return no_value("The value of ", name, " is undefined--there are no targets");
  const Target only = left ? *left : *right;
  if (vdur({only.edge, point}).value_or(0) == 0) return Course{.from = only.value};
  return no_value("The value of ", name, " at (", vstream_name(Stream::Ms), " ", shown(point), ") is undefined");
}

std::optional<Course> course_at(const TimeValue& point, StreamField track, AtStep at_step) {
  const Span around = bracket(point, track.stream);
  std::optional<int> level;
  for (Mark mark = around.left; mark && mark != around.right; mark = mark.next(track.stream)) {
    if (!mark.token_follows(track.stream)) continue;
    const Token token = mark.token(track.stream);
    if (token.is_gap()) return no_value("Stream ", vstream_name(track.stream), " contains a GAP");
    const int value = to_int16(token.field(track.field));
    if (level && *level != value) {
      return no_value("There are inconsistent targets (", *level, " ~= ", value, ") in stream ",
                      vstream_name(track.stream));
    }
    level = value;
  }
  if (!level) return course_between_targets(point, around, track, at_step);
  return Course{.from = *level, .lasts_ms = point.offset ? ms_until(point, around.right) : 0};
}

bool check_complete(const GenerationSettings& settings) {
  // A frame of no length, or less, is refused as none: a table of such frames would never end.
  if (settings.frame_ms.value_or(0) <= 0) return report_error(kTableTag, "The frame duration is not initialized");
  // Time is measured along `Ms` alone, the one stream of durations; another one is refused as none.
  if (settings.time_stream != Stream::Ms) return report_error(kTableTag, "The time stream is not initialized");
  return settings.parameters || report_error(kTableTag, "The parameter list is not initialized");
}

bool check_marks_timed(Span span, const Selection& parameters) {
  StreamSet tracks;
  for (const StreamField parameter : parameters) tracks |= parameter.stream;
  int untimed = 0;
  for (const Stream track : tracks) {
    const Mark end = vneighbour(Direction::right, span.right, track).run_end(track);
    Mark mark = vneighbour(Direction::left, span.left, track).run_start(track);
    for (; mark && mark != end; mark = mark.next(track)) {
      if (mark.in(Stream::Ms) || ++untimed > kMaxUntimedReports) continue;
      report_error(kTableTag, "Sync mark ", absolute_sync(mark), " in parameter stream ", vstream_name(track),
                   " is not defined in time stream ", vstream_name(Stream::Ms));
    }
  }
  return untimed == 0 ||
         report_error(kTableTag, untimed, " parameter sync marks are not defined in the time stream; can't generate");
}

// A column of the table. It consults the braid only when its track has reached another mark.
class Column {
 public:
  explicit Column(StreamField track) : track_(track) {}

  std::optional<int> value_at(const TimeValue& point, int now_ms) {
    if (now_ms - since_ms_ >= course_.lasts_ms) {
      const std::optional<Course> course = course_at(point, track_, now_ms == 0 ? AtStep::later : AtStep::mean);
      if (!course) return std::nullopt;
      course_ = *course;
      since_ms_ = now_ms;
    }
    return course_.value_after(now_ms - since_ms_);
  }

 private:
  StreamField track_;
  Course course_;
  int since_ms_ = 0;
};

std::string table_line(std::vector<int> values, std::size_t extra_column, int frame_ms) {
  if (extra_column <= values.size())
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(extra_column), frame_ms);
  std::string line;
  for (const int value : values) line += concat(value, ' ');
  return line + '\n';
}

}  // namespace

std::optional<int> val(TimeValue point, StreamField track, AtStep at_step) {
  const std::optional<Course> course = evaluate(point, kValueTag) ? course_at(point, track, at_step) : std::nullopt;
  return course ? std::optional(course->value_after(0)) : std::nullopt;
}

int val_v(TimeValue point, StreamField track) {
  if (const std::optional<int> value = val(point, track)) return *value;
  report_error("VAL", "Can't take the value of this range");
  rule_abort();
}

void val_v(ValueCell& cell, Stream stream, std::size_t field) {
  std::int16_t value = to_int16(val_v(machine.left, {stream, field}));
  value_assign(var_ref(cell), {ValueType::integer, false, &value});
  var_release(cell);
}

bool gener_copy(const GenerationSettings& defaults, GenerationSettings& current) {
  constexpr std::string_view kTag = "GENER";
  if (!defaults.frame_ms) return report_error(kTag, "The default timeslice duration is uninitialized");
  if (!defaults.time_stream) return report_error(kTag, "The default time stream is uninitialized");
  if (!defaults.parameters) return report_error(kTag, "The default parameter list is not initialized");
  current = defaults;
  return true;
}

bool gener_run(Range range, const GenerationSettings& settings, Lfile file) {
  const Span span = vtimept_pair(range);
  if (!span || !check_complete(settings) || !check_marks_timed(span, *settings.parameters)) return false;
  const std::optional<int> total_ms = vdur(span);
  if (!total_ms) return !abort_test();

  std::vector<Column> columns(settings.parameters->begin(), settings.parameters->end());
  TimeValue point = span.left;
  for (int now_ms = 0; now_ms < *total_ms;) {
    if (!evaluate(point, kTableTag)) return false;
    std::vector<int> values;
    for (Column& column : columns) {
      const std::optional<int> value = column.value_at(point, now_ms);
      if (!value) return report_error(kTableTag, "Couldn't calculate a value");
      values.push_back(*value);
    }
    if (pump_messages()) return true;
    const int frame_ms = std::min(*settings.frame_ms, *total_ms - now_ms);
    if (!lfile_puts(file, table_line(std::move(values), settings.extra_column, frame_ms), true)) return false;
    point.offset += frame_ms;
    now_ms += frame_ms;
  }
  return true;
}

bool gener_run_to(Lfile file, Range range, const GenerationSettings& settings) {
  if (!gener_run(range, settings, file)) rule_abort();
  return true;
}

GenerationStatements generation_settings;

namespace {

bool is_default(std::uint8_t operation) { return operation == 190 || operation == 192; }

void set_slice(GenerationSettings& settings, ValueCell& ms) {
  settings.frame_ms = value_as_int(var_ref(var_release(ms)));
}

void set_params(GenerationSettings& settings, std::size_t extra_column, std::span<const Stream> streams) {
  settings.extra_column = extra_column;
  settings.parameters.emplace();
  for (const Stream stream : streams) settings.parameters->push_back({stream});
}

}  // namespace

void gener_default_slice(ValueCell& ms) { set_slice(generation_settings.defaults, ms); }
void gener_cur_slice(ValueCell& ms) { set_slice(generation_settings.current, ms); }
void gener_default_stream(Stream stream) { generation_settings.defaults.time_stream = stream; }
void gener_cur_stream(Stream stream) { generation_settings.current.time_stream = stream; }

void gener_default_params(std::size_t extra_column, std::span<const Stream> streams) {
  set_params(generation_settings.defaults, extra_column, streams);
}

void gener_cur_params(std::size_t extra_column, std::span<const Stream> streams) {
  set_params(generation_settings.current, extra_column, streams);
}

void gener_set_slice(std::uint8_t operation, ValueCell& ms) {
  set_slice(is_default(operation) ? generation_settings.defaults : generation_settings.current, ms);
}

void gener_set_params(std::uint8_t operation, std::size_t extra_column, std::span<const Stream> streams) {
  set_params(is_default(operation) ? generation_settings.defaults : generation_settings.current, extra_column, streams);
}

bool gener_copy() { return gener_copy(generation_settings.defaults, generation_settings.current); }

bool gener_run() { return gener_run({machine.left, machine.right}, generation_settings.current); }

bool gener_run_to(Lfile file) { return gener_run_to(file, {machine.left, machine.right}, generation_settings.current); }

}  // namespace narrex
