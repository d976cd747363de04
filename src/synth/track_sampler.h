// Reads a parameter track as a curve in time. A token's value holds over its whole span, and a stretch without a token
// is a straight ramp between the values on either side.
#pragma once

#include <limits>
#include <optional>

#include "runtime/braid/sync_mark.h"

namespace narrex {

// The sum of the stream's tokens between two of its marks; with `Ms`, their distance in milliseconds. Marks in the
// wrong order are reported, and give 0.
int sum_durations(Span span, Stream stream = Stream::Ms);

class TrackSampler {
 public:
  TrackSampler() = default;

  // Times count from `origin`, a mark of `Ms`. Values are asked for only below `horizon_ms`, and the sampler reads the
  // track no further than that.
  TrackSampler(Stream track, Mark origin, int horizon_ms = std::numeric_limits<int>::max());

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
  Mark end_;
  int start_ms_ = 0;
  int end_ms_ = 0;
  int start_value_ = 0;
  int end_value_ = 0;
  int horizon_ms_ = 0;
};

}  // namespace narrex
