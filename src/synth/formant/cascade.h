// The cascade branch, the vocal tract as voicing and aspiration meet it: a nasal and a tracheal pole-zero pair, then
// the formants in series from the highest down.
#pragma once

#include <array>

#include "synth/formant/filter_equation.h"
#include "synth/formant/first_formant.h"
#include "synth/formant/segment_list.h"
#include "synth/param_vector.h"

namespace narrex {

// A side branch of the tract. It is shut, and costs nothing, while its zero lies on its pole.
class PoleZeroPair {
 public:
  PoleZeroPair(Resonance pole, Resonance zero, float k) : pole_(pole, k), zero_(zero, k) {}

  void reset();
  void update(Resonance pole, Resonance zero);
  void filter(Samples frame);

 private:
  FormantEquation pole_;
  ZeroEquation zero_;
  bool bypassed_ = true;
  Delay let_through_;  // the end of the last frame that bypassed the pair
};

class Cascade {
 public:
  // `formant_count` is 0 to kMaxFormants.
  Cascade(int formant_count, float k);

  // False when nothing excites the branch and it has rung out: the frame then needs no filtering.
  bool update(const ParamVector& params);
  void filter(Samples frame, const SegmentList& segments);

 private:
  void reset();

  std::size_t formant_count_;
  PoleZeroPair nasal_;
  PoleZeroPair tracheal_;
  Formant1Equation f1_;
  std::array<FormantEquation, kMaxFormants - 1> upper_;  // F2 and above
};

}  // namespace narrex
