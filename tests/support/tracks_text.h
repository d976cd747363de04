// Reading the parameter tracks of the braid as it stands, as after `run_until(Stage::tracks, text)`.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/language/language.h"
#include "runtime/error.h"
#include "synth/track_sampler.h"

namespace narrex::test {

// The first phone with that name, or the first after skipping some.
inline Phone find_phone(char name, int skip = 0) {
  for (const Phone phone : phones_in({left_end(), right_end()})) {
    if (phone.name() == name && skip-- == 0) return phone;
  }
  ADD_FAILURE() << "the braid has no [" << name << "]";
  return {};
}

// The values of the tokens that overlap the span: "1800 1650".
inline std::string values_over(Stream track, Span span) {
  std::string text;
  for (const Span token : tokens_in(track, span)) text += concat(text.empty() ? "" : " ", token.left.value(track));
  return text;
}

// The track as the synthesiser would read it, a value for each ms from the start of the span up to its end.
inline std::vector<int> sample_track(Stream track, Span span) {
  std::vector<int> values;
  MsClock clock(span.left);
  TrackSampler sampler(track, clock);
  for (int ms = 0, end = sum_durations(span); ms < end; ++ms) {
    const std::optional<int> value = sampler.param_value_at(ms);
    if (!value) {
      ADD_FAILURE() << vstream_name(track) << " cannot be read at " << ms << " ms";
      break;
    }
    values.push_back(*value);
  }
  return values;
}

}  // namespace narrex::test
