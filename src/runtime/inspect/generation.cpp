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

// The edges of what the evaluated point lies on: the token of `Ms` around it, or the marks of its time.
Span edges_of(const TimeValue& point, Evaluation result) {
  const Mark mark = point.mark;
  if (result == Evaluation::inside_token) {
    return point.offset < 0 ? Span{mark.prev(Stream::Ms), mark} : Span{mark, mark.next(Stream::Ms)};
  }
  if (result == Evaluation::shared_time) {
    return {vtime_run_edge(mark, Direction::left), vtime_run_edge(mark, Direction::right)};
  }
  return {mark, mark};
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

TrackValue value_between_targets(const TimeValue& point, StreamField track, AtStep at_step, TrackState& state) {
  const std::string_view name = vstream_name(track.stream);
  // A duration that cannot be had counts as none.
  const auto ms = [&state](Range range, DurationCache TrackState::*cache) {
    return vdur_cached(range, state.*cache, state.direct).value_or(0);
  };
  const std::optional<Target> left = target_beside(state.bracket.left, track, Direction::left);
  const std::optional<Target> right = target_beside(state.bracket.right, track, Direction::right);
  if (left && right) {
    const int ramp_ms = ms({left->edge, right->edge}, &TrackState::between_targets);
    if (ramp_ms == 0) return {value_at_step(left->value, right->value, at_step)};
    const int elapsed_ms = ms({left->edge, point}, &TrackState::since_left);
    return {to_int16(static_cast<double>(elapsed_ms) / ramp_ms * (right->value - left->value) + left->value), true};
  }
  if (!left && !right) return {no_value("The value of ", name, " is undefined--there are no targets")};
  const int beyond_ms =
      left ? ms({left->edge, point}, &TrackState::since_left) : ms({point, right->edge}, &TrackState::until_right);
  if (beyond_ms == 0) return {left ? left->value : right->value};
  return {no_value("The value of ", name, " at (", vstream_name(Stream::Ms), " ", shown(point), ") is undefined")};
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

// A track of a table, and what the table keeps of it from frame to frame.
class TableTrack {
 public:
  // Until the first frame finds them, its marks are those around the table's first mark.
  TableTrack(Stream stream, Mark start)
      : stream_(stream),
        state_{.bracket = bracket_around(start, Evaluation::one_mark, stream)},
        previous_(stream_desc(stream).fields.size()) {}

  Stream stream() const { return stream_; }

  // Moves the track's marks on to the frame's point. Where the point is still in the token of `Ms` of the last
  // frame, they hold; otherwise they are looked for back to the mark of the last frame.
  void follow(const TimeValue& point, Evaluation result, Mark floor, bool same_token) {
    const Span before = state_.bracket;
    if (!same_token) {
      state_.bracket = bracket_around(point, result, stream_, state_.bracket, floor);
    }
    moved_ = state_.bracket != before;
  }

  // The value of the field at the frame's point. Inside the token of `Ms` of the last frame and between the same marks
  // of the track, the last frame's value holds, unless it lay on a ramp.
  std::optional<int> value(std::size_t field, const TimeValue& point, Evaluation result, bool first) {
    std::optional<int>& previous = previous_[field];
    if (result == Evaluation::inside_token && !first && !moved_ && previous) return previous;
    // Where the table begins, a step takes the later target, as it does for `AV` and `AF` throughout.
    const TrackValue found = val(point, {stream_, field}, first ? AtStep::later : AtStep::mean, state_);
    previous = found.interpolated ? std::nullopt : found.value;
    return found.value;
  }

 private:
  Stream stream_;
  TrackState state_;
  bool moved_ = false;
  std::vector<std::optional<int>> previous_;  // the last value of each field, unless it lay on a ramp
};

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

std::optional<int> vdur_cached(Range range, DurationCache& cache, bool direct) {
  if (direct) return vdur(range);
  // Each piece is measured either way, so that an end that has moved back comes out negative, and is not walked past
  // to the end of the braid.
  const std::optional<int> beyond = vdur({cache.right, range.right});
  const std::optional<int> before = vdur({cache.left, range.left});
  // Between two marks with no token between, vdur gives nothing rather than 0, and over a GAP nothing: the range is
  // then measured directly, and the cache starts afresh.
  const std::optional<int> ms = beyond && before ? *beyond + cache.ms - *before : vdur(range);
  cache = ms ? DurationCache{range.left.mark, range.right.mark, *ms - range.right.offset + range.left.offset}
             : DurationCache{};
  return ms;
}

Span bracket_around(const TimeValue& point, Evaluation result, Stream track, Span known, Mark floor) {
  const Span edges = edges_of(point, result);
  if (result == Evaluation::shared_time) {
    const Mark first = vtime_sync_in(edges.left, track, Direction::right);
    if (first.in(track)) return {first, vtime_sync_in(edges.right, track, Direction::left)};
  }
  if (result == Evaluation::one_mark && point.mark.in(track)) return {point.mark, point.mark};
  // Among the marks of a shared time the walk starts at the point's own, for a table's first mark may lie among them.
  const Mark from = result == Evaluation::shared_time ? point.mark : edges.left;
  const Mark left = vleft_sync_in(from, track, Stream::Ms, floor);
  if (!floor) return {left, vright_sync_in(edges.right, track, Stream::Ms)};
  // A table has checked that the marks of the track in its range are timed, and takes the next one without a walk.
  return left.in(track) ? Span{left, left.next(track)} : known;
}

TrackValue val(const TimeValue& point, StreamField track, AtStep at_step, TrackState& state) {
  if (at_step == AtStep::mean && kNeverAveraged.contains(track.stream)) at_step = AtStep::later;
  std::optional<int> level;
  for (Mark mark = state.bracket.left; mark && mark != state.bracket.right; mark = mark.next(track.stream)) {
    if (!mark.token_follows(track.stream)) continue;
    const Token token = mark.token(track.stream);
    if (token.is_gap()) return {no_value("Stream ", vstream_name(track.stream), " contains a GAP")};
    const int value = to_int16(token.field(track.field));
    if (level && *level != value) {
      return {no_value("There are inconsistent targets (", *level, " ~= ", value, ") in stream ",
                       vstream_name(track.stream))};
    }
    level = value;
  }
  return level ? TrackValue{level} : value_between_targets(point, track, at_step, state);
}

std::optional<int> val_span(TimeValue point, StreamField track, AtStep at_step) {
  point.kind = point.resolved() ? TimeValue::Kind::relative : point.kind;
  const Evaluation result = veval_tv(point);
  if (!report_outside(result, point, kValueTag)) return std::nullopt;
  if (result == Evaluation::inside_token && edges_of(point, result).left.value(Stream::Ms) == kUndefinedInt) {
    return no_value("The time stream contains a GAP");
  }
  TrackState alone{.bracket = bracket_around(point, result, track.stream), .direct = true};
  return val(point, track, at_step, alone).value;
}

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
  if (!check_marks_timed(span, tracks_of(parameters))) return false;

  TimeValue point(span.left, 0);
  const std::optional<int> total_ms = vdur({point, range.right});
  if (!total_ms) return !abort_test();
  std::vector<TableTrack> tracks;
  for (const Stream stream : tracks_of(parameters)) tracks.emplace_back(stream, point.mark);
  const auto track = [&tracks](Stream stream) -> TableTrack& {
    return *std::ranges::find(tracks, stream, &TableTrack::stream);
  };

  Mark floor = point.mark;  // the mark of the last frame's point, or the first of its time
  int frame_ms = 0;
  for (int remaining = *total_ms; remaining > 0; remaining -= frame_ms) {
    const bool first = remaining == *total_ms;
    const Evaluation result = veval_tv(point);
    if (!report_outside(result, point, kTableTag)) return false;
    // Further on than the last frame's length, the point is still in the token of `Ms` that it was in then.
    const bool same_token = result == Evaluation::inside_token && point.offset > frame_ms;
    for (TableTrack& each : tracks) each.follow(point, result, floor, same_token);

    frame_ms = std::min(*settings.frame_ms, remaining);
    std::vector<int> values;
    for (const StreamField parameter : parameters) {
      const std::optional<int> value = track(parameter.stream).value(parameter.field, point, result, first);
      if (!value) return report_error(kTableTag, "Couldn't calculate a value");
      values.push_back(*value);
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
