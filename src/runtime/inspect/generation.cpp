#include "runtime/inspect/generation.h"

#include <algorithm>
#include <array>

#include "platform/platform.h"
#include "runtime/error.h"
#include "runtime/machine/cursor.h"

namespace narrex {
namespace {

constexpr std::string_view kValueTag = "val()";
constexpr std::string_view kTableTag = "Generate";
constexpr StreamSet kNeverAveraged = {Stream::AV, Stream::AF};
constexpr int kMaxUntimedReports = 10;

template <class... Pieces>
std::nullopt_t no_value(const Pieces&... pieces) {
  report_error(kValueTag, pieces...);
  return std::nullopt;
}

std::string shown(const TimeValue& point) { return concat(absolute_sync(point.mark), "+", point.offset); }

Mark sync_in(Mark mark, Stream wanted, Stream walk, Direction side, Mark limit) {
  while (!mark.in(wanted) && mark != limit) mark = mark.neighbour(walk, side);
  return mark;
}

bool report_outside(Evaluation result, const TimeValue& point, std::string_view tag) {
  if (result == Evaluation::invalid_base) {
    return report_error(tag, "The base time expression (", shown(point), ") is invalid");
  }
  return result != Evaluation::outside_braid ||
         report_error(tag, "The time expression (", shown(point), ") falls outside the braid");
}

// Evaluates the point, and finds the outermost marks of the track at its very time, or else the two on either side
// of it.
std::optional<Span> bracket_at(TimeValue& point, Stream track) {
  point.kind = point.resolved() ? TimeValue::Kind::relative : point.kind;
  const Evaluation result = veval_tv(point);
  if (!report_outside(result, point, kValueTag)) return std::nullopt;
  const Mark mark = point.mark;
  if (result == Evaluation::inside_token) {
    const Span token = point.offset < 0 ? Span{mark.prev(Stream::Ms), mark} : Span{mark, mark.next(Stream::Ms)};
    if (token.left.value(Stream::Ms) == kUndefinedInt) return no_value("The time stream contains a GAP");
    return Span{vleft_sync_in(token.left, track, Stream::Ms), vright_sync_in(token.right, track, Stream::Ms)};
  }
  if (result == Evaluation::shared_time) {
    const Mark first = vtime_sync_in(vtime_run_edge(mark, Direction::left), track, Direction::right);
    const Mark last = vtime_sync_in(vtime_run_edge(mark, Direction::right), track, Direction::left);
    return Span{vleft_sync_in(first, track, Stream::Ms), vright_sync_in(last, track, Stream::Ms)};
  }
  return Span{vleft_sync_in(mark, track, Stream::Ms), vright_sync_in(mark, track, Stream::Ms)};
}

struct Target {
  int value;
  Mark edge;  // the mark of `Ms` at its end that faces the point
};

std::optional<Target> target_beside(Mark mark, StreamField track, Direction side) {
  const Span span = vnext_token({mark, track.stream, side});
  const Token token = span.left.token(track.stream);
  if (!span || token.is_gap()) return std::nullopt;
  const Mark edge = side == Direction::left ? span.right : span.left;
  return Target{to_int16(token.field(track.field)), vneighbour(opposite(side), edge, Stream::Ms)};
}

int value_at_step(int earlier, int later, AtStep at_step) {
  if (at_step == AtStep::earlier) return earlier;
  return at_step == AtStep::later ? later : (earlier + later) / 2;
}

std::optional<int> value_between_targets(const TimeValue& point, Span around, StreamField track, AtStep at_step,
                                         TrackState* table, bool* interpolated) {
  const std::string_view name = vstream_name(track.stream);
  // A duration that cannot be had counts as none.
  const auto ms = [table](Range range, DurationCache TrackState::*cache) {
    return vdur_cached(range, table ? &(table->*cache) : nullptr).value_or(0);
  };
  const std::optional<Target> left = target_beside(around.left, track, Direction::left);
  const std::optional<Target> right = target_beside(around.right, track, Direction::right);
  if (left && right) {
    const int ramp_ms = ms({left->edge, right->edge}, &TrackState::between_targets);
    if (ramp_ms == 0) return value_at_step(left->value, right->value, at_step);
    if (interpolated) *interpolated = true;
    const int elapsed_ms = ms({left->edge, point}, &TrackState::since_left);
    return to_int16(static_cast<double>(elapsed_ms) / ramp_ms * (right->value - left->value) + left->value);
  }
  if (!left && !right) return no_value("The value of ", name, " is undefined--there are no targets");
  const int beyond_ms =
      left ? ms({left->edge, point}, &TrackState::since_left) : ms({point, right->edge}, &TrackState::until_right);
  if (beyond_ms == 0) return left ? left->value : right->value;
  return no_value("The value of ", name, " at (", vstream_name(Stream::Ms), " ", shown(point), ") is undefined");
}

bool check_complete(const GenerationSettings& settings) {
  // A frame of no length, or less, is refused as none: a table of such frames would never end.
  if (settings.frame_ms.value_or(0) <= 0) return report_error(kTableTag, "The frame duration is not initialized");
  // Time is measured along `Ms` alone, the one stream of durations; another one is refused as none.
  if (settings.time_stream != Stream::Ms) return report_error(kTableTag, "The time stream is not initialized");
  return settings.parameters || report_error(kTableTag, "The parameter list is not initialized");
}

StreamSet tracks_of(const Selection& parameters) {
  StreamSet tracks;
  for (const StreamField parameter : parameters) tracks |= parameter.stream;
  return tracks;
}

bool check_marks_timed(Span span, StreamSet tracks) {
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

// Moves the track's bracket on to the point of this frame, and says whether it has moved. Where the point has left the
// token of the last frame, the track's last mark is looked for back to `floor`, the mark of the last frame; short of
// it, the bracket still holds.
bool follow(Span& bracket, Stream track, const TimeValue& point, Evaluation result, Mark floor, bool same_token) {
  const Span before = bracket;
  const Mark first = result == Evaluation::shared_time
                         ? vtime_sync_in(vtime_run_edge(point.mark, Direction::left), track, Direction::right)
                         : Mark();
  if (first.in(track)) {
    bracket = {first, vtime_sync_in(point.mark, track, Direction::left)};
  } else if (result == Evaluation::one_mark && point.mark.in(track)) {
    bracket = {point.mark, point.mark};
  } else if (!same_token) {
    const Mark last = vleft_sync_in(point.mark, track, Stream::Ms, floor);
    if (last.in(track)) bracket = {last, last.next(track)};
  }
  return bracket != before;
}

std::string table_line(std::vector<int> values, std::size_t extra_column, int frame_ms) {
  if (extra_column <= values.size())
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(extra_column), frame_ms);
  std::string line;
  for (const int value : values) line += concat(value, ' ');
  return line + '\n';
}

}  // namespace

Mark vleft_sync_in(Mark mark, Stream wanted, Stream walk, Mark floor) {
  return sync_in(mark, wanted, walk, Direction::left, floor);
}

Mark vright_sync_in(Mark mark, Stream wanted, Stream walk) { return sync_in(mark, wanted, walk, Direction::right, {}); }

Mark vtime_sync_in(Mark start, Stream track, Direction side) {
  const Mark edge = vtime_run_edge(start, side);
  for (Mark mark = start;; mark = mark.neighbour(Stream::Ms, side)) {
    if (mark.in(track)) return mark;
    if (mark == edge) return start;
  }
}

std::optional<int> vdur_cached(Range range, DurationCache* cache) {
  if (!cache) return vdur(range);
  // Each piece is measured either way, so that an end that has moved back comes out negative, and is not walked past
  // to the end of the braid.
  const std::optional<int> beyond = vdur({cache->right, range.right});
  const std::optional<int> before = vdur({cache->left, range.left});
  // Between two marks with no token between, vdur gives nothing rather than 0, and over a GAP nothing: the range is
  // then measured directly, and the cache starts afresh.
  const std::optional<int> ms = beyond && before ? *beyond + cache->ms - *before : vdur(range);
  *cache = ms ? DurationCache{range.left.mark, range.right.mark, *ms - range.right.offset + range.left.offset}
              : DurationCache{};
  return ms;
}

std::optional<int> val(TimeValue point, StreamField track, AtStep at_step, TrackState* table, bool* interpolated) {
  if (interpolated) *interpolated = false;
  if (at_step == AtStep::mean && kNeverAveraged.contains(track.stream)) at_step = AtStep::later;
  const std::optional<Span> around = table ? table->bracket : bracket_at(point, track.stream);
  if (!around) return std::nullopt;

  std::optional<int> level;
  for (Mark mark = around->left; mark && mark != around->right; mark = mark.next(track.stream)) {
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
  return level ? level : value_between_targets(point, *around, track, at_step, table, interpolated);
}

std::optional<int> val_span(TimeValue point, StreamField track, AtStep at_step) { return val(point, track, at_step); }

int val_v(TimeValue point, StreamField track) {
  if (const std::optional<int> value = val_span(point, track)) return *value;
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

bool Generate(Range range, const GenerationSettings& settings, Lfile file) {
  const Span span{range.left.mark, range.right.mark};
  if (!check_complete(settings)) return false;
  const Selection& parameters = *settings.parameters;
  const StreamSet tracks = tracks_of(parameters);
  if (!check_marks_timed(span, tracks)) return false;

  TimeValue point(span.left, 0);
  std::array<TrackState, kStreamCount> states;
  for (const Stream track : tracks) {
    states[index_of(track)].bracket = {vleft_sync_in(point.mark, track, Stream::Ms),
                                       vright_sync_in(point.mark, track, Stream::Ms)};
  }
  const std::optional<int> total_ms = vdur({point, range.right});
  if (!total_ms) return !abort_test();

  std::vector<std::optional<int>> reusable(parameters.size());  // a column's last value, unless it lay on a ramp
  Mark floor = point.mark;
  int frame_ms = 0;
  for (int remaining = *total_ms; remaining > 0; remaining -= frame_ms) {
    const bool first = remaining == *total_ms;
    const Evaluation result = veval_tv(point);
    if (!report_outside(result, point, kTableTag)) return false;
    // Further on than the last frame's length, the point is still in the token of `Ms` that it was in then.
    const bool same_token = result == Evaluation::inside_token && point.offset > frame_ms;
    StreamSet moved;
    for (const Stream track : tracks) {
      if (follow(states[index_of(track)].bracket, track, point, result, floor, same_token)) moved |= track;
    }

    frame_ms = std::min(*settings.frame_ms, remaining);
    std::vector<int> values;
    for (std::size_t column = 0; column < parameters.size(); ++column) {
      const StreamField parameter = parameters[column];
      const bool holds = result == Evaluation::inside_token && !first && !moved.contains(parameter.stream);
      if (!holds || !reusable[column]) {
        // Where the table begins, a step takes the later target, as it does for `AV` and `AF` throughout.
        bool interpolated = false;
        const std::optional<int> value = val(point, parameter, first ? AtStep::later : AtStep::mean,
                                             &states[index_of(parameter.stream)], &interpolated);
        if (!value) return report_error(kTableTag, "Couldn't calculate a value");
        reusable[column] = interpolated ? std::nullopt : value;
        values.push_back(*value);
      } else {
        values.push_back(*reusable[column]);
      }
      if (pump_messages()) return true;
    }
    if (pump_messages()) return true;
    if (!lfile_puts(file, table_line(std::move(values), settings.extra_column, frame_ms), true)) return false;
    point.offset += frame_ms;
    floor = result == Evaluation::shared_time ? vtime_run_edge(point.mark, Direction::left) : point.mark;
  }
  return true;
}

bool gener_run(Range range, const GenerationSettings& settings, Lfile file) {
  const Span span = vtimept_pair(range);
  return span && Generate(span, settings, file);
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
