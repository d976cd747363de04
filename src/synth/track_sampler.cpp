#include "synth/track_sampler.h"

#include <algorithm>

#include "runtime/braid/braid.h"
#include "runtime/error.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "RUNKLATT";

}  // namespace

int sum_durations(Span span, Stream stream) {
  const std::optional<std::int64_t> sum = vsum_names(stream, span);
  if (!sum) {
    report_error(kTag, "Pointers out of order");
    return 0;
  }
  return static_cast<int>(std::clamp<std::int64_t>(*sum, INT32_MIN / 2, INT32_MAX / 2));
}

MsClock::MsClock(Mark origin) : origin_(origin), frontier_(origin), times_(64), mask_(times_.size() - 1) {
  learn(origin);
}

int MsClock::between(Mark left, Mark right) {
  const Time* const from = find(left.node());
  if (!from) return sum_durations({left, right});  // which tells what is wrong
  const Time start = *from;                        // learning may move it
  const std::optional<Time> to = reach(right.node());
  if (!to || to->order < start.order) return sum_durations({left, right});
  return static_cast<int>(std::clamp<std::int64_t>(to->ms - start.ms, INT32_MIN / 2, INT32_MAX / 2));
}

// Marks lie at least a line of the cache apart.
std::size_t MsClock::slot_of(const SyncMark* mark) const {
  std::size_t at = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(mark) >> 6) & mask_;
  while (times_[at].mark && times_[at].mark != mark) at = (at + 1) & mask_;
  return at;
}

void MsClock::look_ahead_from(std::int64_t ms) {
  keep_from(ms, times_.size());
  horizon_ms_ = ms + kLookAheadMs;
}

const MsClock::Time* MsClock::find(const SyncMark* mark) const {
  const Time& time = times_[slot_of(mark)];
  return mark && time.mark == mark ? &time : nullptr;
}

// Learns the marks after the last one learnt, up to `mark`, as far as the horizon; it only passes those beyond. Nothing
// when the stream ends first.
std::optional<MsClock::Time> MsClock::reach(const SyncMark* mark) {
  if (const Time* const found = find(mark); found || !mark) return found ? std::optional(*found) : std::nullopt;
  for (Mark next = frontier_.next(Stream::Ms); next && last_.ms <= horizon_ms_; next = frontier_.next(Stream::Ms)) {
    if (frontier_.token_follows(Stream::Ms)) last_.ms += frontier_.value(Stream::Ms);
    ++last_.order;
    frontier_ = next;
    learn(next);
    if (last_.mark == mark) return last_;
  }
  Time passed = last_;
  for (Mark at = frontier_, next = at.next(Stream::Ms); next; at = next, next = next.next(Stream::Ms)) {
    if (at.token_follows(Stream::Ms)) passed.ms += at.value(Stream::Ms);
    ++passed.order;
    if (next.node() == mark) return passed;
  }
  return std::nullopt;
}

void MsClock::learn(Mark mark) {
  if (2 * (learnt_ + 1) > times_.size()) keep_from(std::numeric_limits<std::int64_t>::min(), 2 * times_.size());
  last_.mark = mark.node();
  times_[slot_of(last_.mark)] = last_;
  ++learnt_;
}

void MsClock::keep_from(std::int64_t ms, std::size_t size) {
  std::vector<Time> known(size);
  std::swap(times_, known);
  mask_ = size - 1;
  learnt_ = 0;
  for (const Time& time : known) {
    if (!time.mark || time.ms < ms) continue;
    times_[slot_of(time.mark)] = time;
    ++learnt_;
  }
}

TrackSampler::TrackSampler(Stream track, MsClock& clock, int horizon_ms)
    : track_(track), clock_(&clock), end_(vneighbour(Direction::left, clock.origin(), track)), horizon_ms_(horizon_ms) {
  const Mark origin = clock.origin();
  while (!end_.in(Stream::Ms)) end_ = end_.prev(track);
  end_ms_ = -sum_durations({end_, origin});
  const Mark before = end_.run_start(track).prev(track);
  end_value_ = before ? before.value(track) : 0;
  next_segment();
}

bool TrackSampler::next_segment() {
  const Mark start = end_;
  start_ms_ = end_ms_;
  start_value_ = end_value_;
  const bool found = start && find_ramp_end(start) && (end_ != start || find_plateau_end(start));
  if (!found) {
    end_ = {};
    end_ms_ = -1;
  }
  return found;
}

// A ramp runs to the last timed mark before the next token. Without such a mark `end_` stays at the start.
bool TrackSampler::find_ramp_end(Mark start) {
  Mark mark = start;
  while (const Mark next = mark.adjacent(track_, Direction::right)) {
    mark = next;
    if (mark.in(Stream::Ms)) end_ = mark;
  }
  if (mark != vbraid_right()) {  // else there is nothing to move to, and the last value holds
    end_value_ = mark.value(track_);
    if (end_value_ == kUndefinedInt) return report_gap(mark);
  }
  if (end_ != start) end_ms_ += clock_->between(start, end_);
  return true;
}

// A plateau runs over equal tokens, up to a different one or to a stretch without a token in which time passes. It ends
// early at the first mark of `Ms` past the horizon, so that a word spoken on its own does not read the rest of a long
// sentence, whose marks have no time yet.
bool TrackSampler::find_plateau_end(Mark start) {
  if (start == vbraid_right()) {
    return report_error(kTag, "Expected to find a token after sync mark ", absolute_sync(start), " in stream \"",
                        vstream_name(track_), "\"");
  }
  start_value_ = end_value_;
  Mark mark = start;
  Mark timed = start;  // the last mark of `Ms` on the way, at `ms`
  int ms = start_ms_;
  while (const Mark next = mark.next(track_)) {
    if (mark == timed && mark != start && ms >= horizon_ms_) break;
    const int step_ms = next.in(Stream::Ms) ? clock_->between(timed, next) : 0;
    if (mark.token_follows(track_)) {
      const int value = mark.value(track_);
      if (value == kUndefinedInt) return report_gap(mark);
      if (value != start_value_) break;
      end_ = next;
    } else if (next.in(Stream::Ms)) {
      if (end_.in(Stream::Ms) && step_ms != 0) break;
      end_ = next;
    }
    if (next.in(Stream::Ms)) {
      timed = next;
      ms += step_ms;
    }
    mark = next;
  }
  end_ms_ = ms;
  return end_.in(Stream::Ms) ||
         report_error(kTag, "Sync mark ", absolute_sync(mark), " is an inflection point in stream \"",
                      vstream_name(track_), "\", but is not defined in the time stream");
}

bool TrackSampler::report_gap(Mark before) const {
  return report_error(kTag, "GAP token in stream \"", vstream_name(track_), "\", to the right of sync mark ",
                      absolute_sync(before));
}

}  // namespace narrex
