// The low-pass filters that tilt the spectrum of the voice. Entry i of a table passes 300 Hz unchanged and takes about
// i dB off 3000 Hz; entry 0 does nothing.
#pragma once

#include <array>
#include <string_view>

#include "synth/formant/coefficients.h"

namespace narrex {

inline constexpr int kMaxTilt = 41;

using TiltTable = std::array<RealCoefficients, kMaxTilt + 1>;

// Designs the table for any rate. Beyond some 35 dB a filter would boom at 0 Hz, so the last entries repeat.
TiltTable tilt_build_table(int rate);

// The response of a resonator at a frequency in Hz; `period` is the time between samples.
double resonator_power(RealCoefficients filter, float period, float frequency);
double resonator_magnitude(RealCoefficients filter, float period, float frequency);
double resonator_gain_db(RealCoefficients filter, float period, float reference, float frequency);

// A function given by a table, for each of the two rates that voices use: 11025 Hz, where it starts, and 8000 Hz.
// These tables are designed on first use and then kept.
class ArrayFunction {
 public:
  virtual ~ArrayFunction() = default;

  // False, and no change, when no table is kept for the rate.
  bool set_rate(int rate);
  const TiltTable& table() const;

  // The entry for an argument.
  virtual int index(int x) const { return x / 2; }
  static std::string_view name() { return "ArrayFunction"; }

 private:
  int rate_ = 11025;
};

// The same with an entry for every dB.
class TiltArrayFunction final : public ArrayFunction {
 public:
  int index(int x) const override { return x; }
};

// The number that goes with a kept rate, and 0 for any other.
int tilt_rate_code(int rate);

}  // namespace narrex
