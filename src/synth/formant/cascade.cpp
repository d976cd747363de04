/*
 * Filters voicing and aspiration in place through the two pole-zero pairs, then through the
 * formants down to F1. A frame needs one update before its filter, as filter uses up the step from
 * the old coefficients to the new. When update returns false it has cleared all the sections, and
 * filter is to be skipped.
 */
#include "synth/formant/cascade.h"

namespace narrex {
namespace {

struct FormantParams {
  Param frequency;
  Param bandwidth;
};

constexpr FormantParams kUpperFormants[] = {
    {Param::f2, Param::b2},
    {Param::f3, Param::b3},
    {Param::f4, Param::b4},
    {Param::f5, Param::b5},
};

}  // namespace

void PoleZeroPair::reset() {
  pole_.reset();
  zero_.reset();
}

// An equal pole and zero cancel, so the sections keep their old coefficients until the two part
// again.
void PoleZeroPair::update(Resonance pole, Resonance zero) {
  const bool was_bypassed = std::exchange(bypassed_, pole == zero);
  if (bypassed_) return;
  pole_.update(pole);
  zero_.update(zero);
  // Had the pair been running, cancelling itself, its last inputs and outputs would both be the samples let through.
  if (was_bypassed) pole_.delay = zero_.delay = let_through_;
}

void PoleZeroPair::filter(Samples frame) {
  if (bypassed_) {
    // A one-sample frame pushes once, which keeps the sample before it as the second last.
    if (frame.size() > 1) let_through_.push(frame[frame.size() - 2]);
    let_through_.push(frame.back());
    return;
  }
  antiresonator_filter_ramp(zero_.next_pass(), frame);
  resonator_filter_ramp(pole_.next_pass(), frame);
}

Cascade::Cascade(int formant_count, float k)
    : formant_count_(static_cast<std::size_t>(formant_count)),
      nasal_({270, 90}, {270, 120}, k),
      tracheal_({250, 90}, {250, 90}, k),
      f1_(k),
      upper_{{{{1000, 100}, k}, {{2500, 150}, k}, {{3300, 330}, k}, {{3650, 260}, k}}} {}

void Cascade::reset() {
  nasal_.reset();
  tracheal_.reset();
  f1_.reset();
  for (FormantEquation& formant : upper_) formant.reset();
}

bool Cascade::update(const ParamVector& params) {
  using enum Param;
  // F1 is last in the series, so its delay holds what the branch last put out; with no formants it
  // never runs and stays quiet.
  if (params[av] == 0 && params[ah] == 0 && f1_.is_quiet()) {
    reset();
    return false;
  }
  nasal_.update({params[fnp], params[bnp]}, {params[fnz], params[bnz]});
  tracheal_.update({params[ftp], params[btp]}, {params[ftz], params[btz]});
  if (formant_count_ > 0) f1_.update({params[f1], params[b1]}, {params[df1], params[db1]});
  // Comparing i + 1 keeps a count of 0 from wrapping round, as formant_count_ - 1 would.
  for (std::size_t i = 0; i + 1 < formant_count_; ++i) {
    upper_[i].update({params[kUpperFormants[i].frequency], params[kUpperFormants[i].bandwidth]});
  }
  return true;
}

void Cascade::filter(Samples frame, const SegmentList& segments) {
  nasal_.filter(frame);
  tracheal_.filter(frame);
  if (formant_count_ == 0) return;

  std::array<Pass, kMaxFormants> passes;
  std::size_t count = 0;
  for (std::size_t i = formant_count_ - 1; i > 0; --i) passes[count++] = upper_[i - 1].next_pass();
  // A pitch-synchronous F1 changes its tuning inside the frame, which one pass cannot express, so
  // it runs by itself after the rest.
  if (!f1_.is_pitch_synchronous()) passes[count++] = f1_.next_pass();
  resonator_series(std::span(passes).first(count), frame);
  if (f1_.is_pitch_synchronous()) f1_.filter(frame, segments);
}

}  // namespace narrex
