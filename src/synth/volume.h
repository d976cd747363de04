// The output volume, a factor that the user may put into a file in the current directory.
#pragma once

#include "synth/formant/fixed_point.h"

namespace narrex {

class Volume {
 public:
  // In hundredths, a whole factor up to 16 either way; a negative factor inverts the wave. 0 and what is not finite
  // stand for 1.
  explicit Volume(float factor);

  // The first number in synthvol.txt; 1 without the file or the number.
  static Volume from_file();

  void apply(Samples samples) const;

 private:
  int percent_;
};

}  // namespace narrex
