/*
 * Designs low-pass filters by search and computes the response of a resonator. TiltDesigner finds
 * the widest and the narrowest bandwidth to use, bisects between them for one filter per dB, and
 * last scales the filters to pass 300 Hz unchanged. Its searches judge each candidate through the
 * response functions further down. The tables of the kept rates come from the same public
 * function, built once each when ArrayFunction::table() first asks.
 */
#include "synth/formant/tilt_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace narrex {
namespace {

constexpr float kReferenceHz = 300;
constexpr float kMeasuredHz = 3000;
constexpr float kMostBoostDb = 6;  // at 0 Hz
constexpr double kToleranceDb = 0.01;

// An interval of bandwidths. The narrower a tilt filter is, the more it attenuates.
struct Bandwidths {
  float narrow;
  float wide;

  // Rounded to a float, so between two neighbouring floats the middle falls on an end.
  // can_be_halved() then turns false, which ends the searches.
  float middle() const { return single((double{narrow} + wide) * 0.5); }
  bool can_be_halved() const { return narrow < middle() && middle() < wide; }
  Bandwidths narrow_half() const { return {narrow, middle()}; }
  Bandwidths wide_half() const { return {middle(), wide}; }
};

// Each filter is a resonator so heavily damped that it has no peak, which leaves only its bandwidth to be found.
class TiltDesigner {
 public:
  explicit TiltDesigner(int rate) : period_(single(1.0 / rate)), k_(rate_constant(rate)) {}

  TiltTable build() {
    float widest = 2 / period_;
    while (gain_db(widest, kMeasuredHz) >= 1) widest *= 2;
    const float wide = bandwidth_search({0, widest}, kMeasuredHz, -1);
    const float narrow = bandwidth_search({0, wide}, 0, kMostBoostDb);
    // The boost at 0 Hz limits how far the table goes: if the narrowest filter takes off 35.6 dB,
    // entry 35 is the last one designed and entries 36 to 41 become copies of it.
    const int last = std::clamp(attenuation(narrow), 1, kMaxTilt);

    entry(0) = {1, 0, 0};
    entry(1) = filter(wide);
    fill_entries(2, last, {narrow, wide});
    for (int i = 1; i <= last; ++i) {
      // Only a is scaled, which keeps the shape; the searches did not depend on a, as it cancels
      // in their ratio of powers. This must come before the tail is filled, or the copies would
      // miss it.
      entry(i).a = single(entry(i).a / resonator_magnitude(entry(i), period_, kReferenceHz));
    }
    std::fill(table_.begin() + last + 1, table_.end(), entry(last));
    return table_;
  }

 private:
  RealCoefficients& entry(int db) { return table_[static_cast<std::size_t>(db)]; }

  RealCoefficients filter(float bandwidth) const { return resonator_coeffs({0.375F * bandwidth, bandwidth}, k_); }

  float gain_db(float bandwidth, float frequency) const {
    return single(resonator_gain_db(filter(bandwidth), period_, kReferenceHz, frequency));
  }

  int attenuation(float bandwidth) const { return whole_part(-gain_db(bandwidth, kMeasuredHz)); }

  // The bandwidth with that gain at that frequency, or an end of the interval when none has it.
  float bandwidth_search(Bandwidths range, float frequency, float target_db) const {
    while (range.can_be_halved()) {
      const double excess = double{gain_db(range.middle(), frequency)} - target_db;
      if (std::abs(excess) < kToleranceDb) break;
      // Widening lowers the boost at 0 Hz but raises the gain at 3000 Hz, so the sign of the error
      // means the opposite below the reference.
      const bool too_wide = frequency < kReferenceHz ? excess < 0 : excess > 0;
      range = too_wide ? range.narrow_half() : range.wide_half();
    }
    return range.middle();
  }

  // Bisects for all the entries at once, until each has an interval to itself.
  void fill_entries(int first, int last, Bandwidths range) {
    if (first >= last || !range.can_be_halved()) {
      for (int db = first; db <= last; ++db) entry(db) = filter(bandwidth_search(range, kMeasuredHz, single(-db)));
      return;
    }
    // For entries 2 to 35 and a middle that takes off 12.6 dB, 2 to 12 go to the wide half and 13
    // to 35 to the narrow one. A split of first - 1 or last leaves one side empty.
    const int split = std::clamp(attenuation(range.middle()), first - 1, last);
    fill_entries(first, split, range.wide_half());
    fill_entries(split + 1, last, range.narrow_half());
  }

  float period_;
  float k_;
  TiltTable table_;
};

template <int rate>
const TiltTable& kept_table() {
  static const TiltTable table = tilt_build_table(rate);
  return table;
}

struct KeptRate {
  int rate;
  int code;
  const TiltTable& (*table)();
};

constexpr KeptRate kKeptRates[] = {{11025, 95, kept_table<11025>}, {8000, 131, kept_table<8000>}};

const KeptRate* find_kept(int rate) {
  const KeptRate* kept = std::ranges::find(kKeptRates, rate, &KeptRate::rate);
  return kept == std::end(kKeptRates) ? nullptr : kept;
}

}  // namespace

TiltTable tilt_build_table(int rate) { return TiltDesigner(rate).build(); }

double resonator_power(RealCoefficients filter, float period, float frequency) {
  const auto [a, b, c] = filter;
  const double angle = single(-2 * std::numbers::pi * period * frequency);
  const double sine = single(std::sin(angle));
  const double cosine = single(std::cos(angle));
  // Real part of 1 - b/z - c/z^2 on the unit circle, with the double-angle formula for the term in
  // c. At 0 Hz the whole is 1 - b - c.
  const double real = single(1 - b * cosine - (cosine * cosine - sine * sine) * c);
  const double imaginary = single(-b * sine - 2 * cosine * sine * c);
  return double{a} * a / (real * real + imaginary * imaginary);
}

double resonator_magnitude(RealCoefficients filter, float period, float frequency) {
  return std::sqrt(resonator_power(filter, period, frequency));
}

double resonator_gain_db(RealCoefficients filter, float period, float reference, float frequency) {
  return 10 * std::log10(resonator_power(filter, period, frequency) / resonator_power(filter, period, reference));
}

bool ArrayFunction::set_rate(int rate) {
  if (!find_kept(rate)) return false;
  rate_ = rate;
  return true;
}

// The result needs no null check: rate_ starts at a kept rate, and set_rate() accepts no other.
const TiltTable& ArrayFunction::table() const { return find_kept(rate_)->table(); }

int tilt_rate_code(int rate) {
  const KeptRate* kept = find_kept(rate);
  return kept ? kept->code : 0;
}

}  // namespace narrex
