// Formants for a female voice, and for the narrow band of 8000 samples a second.

#include <algorithm>

#include "rules/acoustics/acoustics.h"
#include "rules/acoustics/targets.h"
#include "rules/acoustics/tracks.h"

namespace narrex {
namespace {

bool is_back_vowel(Phone p) { return p.is(PhoneClass::vow, Backness::back); }

// A back vowel, or a consonant beside one.
bool in_back_context(Phone p) {
  return is_back_vowel(p) || (p.is_consonant() && (is_back_vowel(p.prev()) || is_back_vowel(p.next())));
}

// A woman's pharynx is shorter than a man's by more than her mouth is, so her formants do not all rise alike.
double f1_factor(int hz, bool back) {
  if (back) return hz <= 500 ? 1.05 : 1.1;
  if (hz <= 350) return 1.07;
  if (hz <= 500) return 1.1;
  return hz <= 650 ? 1.18 : 1.25;
}

double f2_factor(int hz, bool back) {
  if (back) return hz < 1100 ? 1.03 : 1.09;
  if (hz <= 1300) return 1.14;
  return hz < 1700 ? 1.17 : 1.21;
}

double f3_factor(int hz, bool back) {
  if (back) return hz <= 2350 ? 1.22 : 1.15;
  return hz <= 2700 ? 1.17 : 1.12;
}

void raise(Stream track, Span word, double (*factor)(int hz, bool back)) {
  change_values(track, word, [factor](int hz, Span place) {
    return exact_product(hz, factor(hz, in_back_context(Phone::at(place.left))));
  });
}

struct PhoneFactors {
  std::string_view phones;
  double f1, f2, f3;
};

// clang-format off
constexpr PhoneFactors kVowelFactors[] = {
    {"i",   1.07, 1.2,  1.12},
    {"Ie",  1.1,  1.21, 1.17},
    {"E",   1.18, 1.17, 1.19},
    {"A",   1.25, 1.16, 1.17},
    {"HxX", 1.17, 1.17, 1.15},
    {"a",   1.24, 1.14, 1.14},
    {"u",   1.06, 1.01, 1.22},
    {"U",   1.03, 1.12, 1.17},
    {"o",   1.07, 1.05, 1.16},
    {"c",   1.1,  1.06, 1.13},
};
// clang-format on
constexpr PhoneFactors kOtherFactors = {"", 1.13, 1.13, 1.16};

const PhoneFactors& factors_of(Phone p) {
  for (const PhoneFactors& row : kVowelFactors) {
    if (p.is(row.phones)) return row;
  }
  return kOtherFactors;
}

void raise_by_phone(Stream track, Span word, double PhoneFactors::*factor) {
  change_values(track, word,
                [factor](int hz, Span place) { return exact_product(hz, factors_of(Phone::at(place.left)).*factor); });
}

void cap(Stream formant, Span word, int ceiling) {
  change_values(formant, word, [ceiling](int hz) { return std::min(hz, ceiling); });
}

void damp(Stream bandwidth, Span word) {
  change_values(bandwidth, word, [](int hz) { return std::min(8 * hz, 3000); });
}

}  // namespace

void raise_formants(Span word) {
  raise(Stream::F1, word, f1_factor);
  raise(Stream::F2, word, f2_factor);
  raise(Stream::F3, word, f3_factor);
}

void raise_formants_by_phone(Span word) {
  raise_by_phone(Stream::F1, word, &PhoneFactors::f1);
  raise_by_phone(Stream::F2, word, &PhoneFactors::f2);
  raise_by_phone(Stream::F3, word, &PhoneFactors::f3);
}

// No formant may reach half the sample rate, and the highest one, which would ring there, is damped.
void limit_formants_8k(Span word, const KlattToken& voice) {
  cap(Stream::F3, word, 3800);
  if (is_female(voice) && voice.hed_size < 3) {  // a small girl has only three formants
    damp(Stream::B3, word);
  } else {
    cap(Stream::F4, word, 3900);
    damp(Stream::B4, word);
  }
}

}  // namespace narrex
