// The pitch frame: the base and the range within which a phrase's tones are placed. It is set up from the voice at the
// start of each phrase, sinks as the phrase goes on, and is narrowed or widened by accents. All in tenths of Hz.
#pragma once

#include "rules/language/language.h"

namespace narrex {

class PitchFrame {
 public:
  // The frame at the start of a phrase.
  void setup_phrase_pitch(const KlattToken& voice, const Phrase& phrase);

  // Five steps leave the frame nearly as it is; fewer narrow the range, more widen it.
  void downstep_pitch(int steps);

  // `time` is in phones of a stressed word.
  void apply_declination(double time);

  // This frame as it was when the target was placed.
  PitchFrame as_at(const F0Token& target) const;

  // The pitch of a level: 0 is the base, 1 the top of the range.
  double pitch(double level) const;

  double base() const { return pitch_base_; }
  double range() const { return pitch_range_; }

 private:
  void init_pitch_range(const KlattToken& voice, const Phrase& phrase);
  void init_pitch_base(const KlattToken& voice);
  void downstep_base(int steps);
  void set_base(double base);

  double pitch_base_ = 0;
  double pitch_range_ = 0;
  double decl_floor_ = 0;   // once the middle of the range has sunk to this, declination slows
  double range_limit_ = 0;  // the widest range that a fall below the base is measured in
  int pitch_variation_ = 0;
  int range_step_ = 0;  // the last step counts, which a phrase without settings of its own takes over
  int base_step_ = 0;
};

// What each phone of the word adds to the declination time.
inline double declination_step(const Word& word) { return word->stress_level == 0 ? 0.25 : 1.0; }

}  // namespace narrex
