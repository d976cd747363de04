// Where in a frame the glottis is open. The voicing source writes this down; the noise and the first formant follow it.
#pragma once

#include <cstddef>
#include <vector>

namespace narrex {

enum class Glottis : unsigned char { closed, open };

struct Segment {
  Glottis glottis;
  std::size_t length;  // in samples, at least 1
};

// The segments cover their frame, in order.
using SegmentList = std::vector<Segment>;

}  // namespace narrex
