// The low-pass filter that makes a breathy or lax voice duller than the bare glottal pulse.
#pragma once

#include "synth/formant/kernels.h"
#include "synth/formant/tilt_table.h"

namespace narrex {

class TiltFilter {
 public:
  explicit TiltFilter(int rate) {
    TiltArrayFunction kept;
    table_ = kept.set_rate(rate) ? kept.table() : tilt_build_table(rate);
  }

  // `db` is 0 (off) to kMaxTilt.
  void set_tilt(int db) {
    on_ = db != 0;
    coefficients_ = to_fixed_point(table_[static_cast<std::size_t>(db)], kResonatorUnit);
  }

  void filter(Samples samples) {
    if (on_) resonator_filter(coefficients_, delay_, samples);
  }

  // Over a frame of silence.
  void ring_out(Samples frame) {
    if (!delay_.is_quiet()) filter(frame);
  }

 private:
  TiltTable table_;
  Coefficients coefficients_;
  Delay delay_;
  bool on_ = false;
};

}  // namespace narrex
