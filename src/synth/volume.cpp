/*
 * Holds the volume as a whole percentage, taken from a factor or from the user's file, and scales
 * samples by it in integers.
 */
#include "synth/volume.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace narrex {
namespace {

constexpr int kUnchanged = 100;
constexpr int kLoudest = 16 * kUnchanged;

// 1.5 gives 150. Only whole factors are clamped: 20 gives 1600, but 20.5 gives 2050. A fraction
// that comes to 0 percent becomes 1, so it does not silence the output.
int percent_of(float factor) {
  if (factor == 0 || !std::isfinite(factor)) return kUnchanged;
  const int percent = whole_part(double{factor} * kUnchanged);
  if (std::trunc(factor) == factor) return std::clamp(percent, -kLoudest, kLoudest);
  return percent == 0 ? 1 : percent;
}

}  // namespace

Volume::Volume(float factor) : percent_(percent_of(factor)) {}

Volume Volume::from_file() {
  float factor = 1;
  if (std::FILE* file = std::fopen("synthvol.txt", "r")) {
    char word[64];
    if (std::fscanf(file, "%63s", word) == 1) {
      // std::from_chars accepts no leading plus sign, and leaves the factor at 1 when it finds no
      // number.
      std::from_chars(word[0] == '+' ? word + 1 : word, word + std::strlen(word), factor);
    }
    std::fclose(file);
  }
  return Volume(factor);
}

void Volume::apply(Samples samples) const {
  if (percent_ == kUnchanged) return;
  const std::int64_t percent = percent_;
  for (Sample& sample : samples) sample = static_cast<Sample>(limit(sample * percent / kUnchanged));
}

}  // namespace narrex
