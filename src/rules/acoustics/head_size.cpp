// A smaller head has a shorter vocal tract and shorter vocal folds: pitch and formants all rise by 5 % for each size.

#include "rules/acoustics/targets.h"
#include "rules/acoustics/tracks.h"

namespace narrex {
namespace {

constexpr int kNeutralSize = 5;
constexpr int kLargestSize = 10;

void scale(StreamSet tracks, Span span, double factor) {
  for (const Stream track : tracks) {
    change_values(track, span, [factor](int value) { return exact_product(value, factor); });
  }
}

// The rules go by whole sizes; only the factor takes a fraction into account.
double clamp_size(double size) {
  if (to_int16(size) > kLargestSize) return kLargestSize;
  return to_int16(size) < 0 ? 0 : size;
}

}  // namespace

void scale_head_size(Span word, KlattToken& voice) {
  if (to_int16(voice.hed_size) == kNeutralSize) return;
  voice.hed_size = clamp_size(voice.hed_size);

  const double size = voice.hed_size;
  const int whole_size = to_int16(size);

  const double factor = 1 + (size - kNeutralSize) * -0.05;
  const Span tune{word.left, after_word(word)};
  scale(Stream::F0, tune, factor);
  scale(StreamSet::range(Stream::F1, Stream::F5), word, factor);
  if (is_female(voice)) return;

  // A boy speaks higher still, and his top formants, now near the edge of the band, are damped.
  if (whole_size <= 3) scale(Stream::F0, tune, 1.2);
  if (whole_size <= 4) scale({Stream::B4, Stream::B5}, word, 8.0);
}

}  // namespace narrex
