// The first formant of the cascade. An open glottis couples the trachea to the vocal tract, which raises and damps
// this formant, so it can have one tuning for each phase of the pitch period.
#pragma once

#include <optional>

#include "synth/formant/coefficients.h"
#include "synth/formant/kernels.h"
#include "synth/formant/segment_list.h"

namespace narrex {

class Formant1Equation {
 public:
  explicit Formant1Equation(float k);

  // Silences the section. The next sound starts on its own coefficients, with no ramp from those of the last.
  void reset() {
    delay_ = {};
    first_ = true;
  }
  bool is_quiet() const { return delay_.is_quiet(); }

  // `increment` is added to `closed` while the glottis is open.
  void update(Resonance closed, Resonance increment);

  bool is_pitch_synchronous() const { return increment_ != Resonance{}; }

  // When it is not pitch-synchronous, it is a formant like the others: this says how to filter the frame.
  Pass next_pass();

  // When it is, it filters the frame itself, phase by phase.
  void filter(Samples frame, const SegmentList& segments);

 private:
  struct Tuning {
    Coefficients in_force;
    std::optional<Coefficients> waiting;

    void take_waiting();
  };

  Tuning& tuning(Glottis glottis) { return glottis == Glottis::open ? open_ : closed_; }
  void retune(Tuning& tuning, Resonance resonance) const;
  void filter_stretch(Samples stretch, Glottis glottis);

  float k_;
  Resonance resonance_{100, 100};
  Resonance increment_;
  Tuning closed_;
  Tuning open_;
  Delay delay_;
  std::optional<Glottis> last_phase_;
  bool first_ = true;
};

}  // namespace narrex
