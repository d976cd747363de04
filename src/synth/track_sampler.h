// Reads a parameter track as a curve in time. A token's value holds over its whole span, and a stretch without a token
// is a straight ramp between the values on either side.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "runtime/braid/sync_mark.h"

namespace narrex {

// The sum of the stream's tokens between two of its marks; with `Ms`, their distance in milliseconds. Marks in the
// wrong order are reported, and give 0.
int sum_durations(Span span, Stream stream = Stream::Ms);

// The times of the marks of `Ms` from a mark on, learnt once for all the tracks that a stretch of speech reads: each
// reads its own marks, and would else walk all of `Ms` between them anew. The braid must not change while it is in use.
class MsClock {
 public:
  explicit MsClock(Mark origin);

  Mark origin() const { return origin_; }

  // What `sum_durations` gives for the span.
  int between(Mark left, Mark right);

  // How far ahead of the tracks it learns the marks that they pass.
  static constexpr int kLookAheadMs = 2000;

  // How many marks it knows. It forgets those earlier than `ms`, which no track asks for any more, and learns those
  // that come up to its look-ahead from there.
  std::size_t learnt() const { return learnt_; }
  void look_ahead_from(std::int64_t ms);

 private:
  struct Time {
    const SyncMark* mark = nullptr;
    std::int64_t ms = 0;
    std::uint32_t order = 0;  // along `Ms`
  };

  std::size_t slot_of(const SyncMark* mark) const;
  const Time* find(const SyncMark* mark) const;
  std::optional<Time> reach(const SyncMark* mark);
  void learn(Mark mark);
  void keep_from(std::int64_t ms, std::size_t size);

  Mark origin_;
  Mark frontier_;            // the last mark learnt
  Time last_;                // its time
  std::vector<Time> times_;  // open addressing, a power of two long and at most half full
  std::size_t mask_ = 0;     // its length less one
  std::size_t learnt_ = 0;
  std::int64_t horizon_ms_ = kLookAheadMs;  // of the marks that it learns
};

class TrackSampler {
 public:
  TrackSampler() = default;

  // Times count from the clock's origin. Values are asked for only below `horizon_ms`, and the sampler reads the track
  // no further than that.
  TrackSampler(Stream track, MsClock& clock, int horizon_ms = std::numeric_limits<int>::max());

  // Where the sampler will go on reading the track: no mark of `Ms` before it matters to it any more.
  int reads_on_from_ms() const { return end_ms_; }

  // The value at `ms`, which must not be less than at the call before. Nothing, after a report, on a faulty track.
  std::optional<int> param_value_at(int ms) {
    while (ms > end_ms_) {
      if (!next_segment()) return std::nullopt;
    }
    if (start_value_ == end_value_ || start_ms_ == end_ms_) return start_value_;
    const double rise = static_cast<double>(end_value_ - start_value_) * (ms - start_ms_);
    return static_cast<int>(rise / (end_ms_ - start_ms_) + start_value_);
  }

 private:
  bool next_segment();
  bool find_ramp_end(Mark start);
  bool find_plateau_end(Mark start);
  bool report_gap(Mark before) const;

  // The segment in hand, a ramp or a plateau. It includes its end.
  Stream track_{};
  MsClock* clock_ = nullptr;
  Mark end_;
  int start_ms_ = 0;
  int end_ms_ = 0;
  int start_value_ = 0;
  int end_value_ = 0;
  int horizon_ms_ = 0;
};

}  // namespace narrex
