// The parameters that describe one frame of sound. Frequencies and bandwidths are in Hz. Amplitudes are in dB, and
// exactly 0 dB means off.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace narrex {

// The synthesiser has five formants and no voiced parallel branch: formants 6 to 8 and the last line are carried and
// traced, but make no sound.
// clang-format off
enum class Param : unsigned char {
  ui,                                              // duration of the frame in ms
  f0,                                              // pitch in tenths of Hz
  av,                                              // amplitude of voicing
  oq,                                              // open quotient: percent of the period that the glottis is open
  tl,                                              // spectral tilt: dB lost at 3 kHz
  fl,                                              // flutter
  di,                                              // diplophonia in percent
  ah, af,                                          // amplitudes of aspiration and frication
  f1, b1, df1, db1,                                // first formant, and what an open glottis adds to it
  f2, b2, f3, b3, f4, b4, f5, b5, f6, b6, f7, b7, f8, b8,
  fnp, bnp, fnz, bnz,                              // nasal pole and zero
  ftp, btp, ftz, btz,                              // tracheal pole and zero
  a1f, a2f, a3f, a4f, a5f, a6f, a7f, a8f, ab,      // frication through each parallel formant, and past them all
  b1f, b2f, b3f, b4f, b5f, b6f, b7f, b8f,          // bandwidths of the parallel formants
  anv, a1v, a2v, a3v, a4v, a5v, a6v, a7v, a8v, atv,
};
// clang-format on

inline constexpr std::size_t kParamCount = static_cast<std::size_t>(Param::atv) + 1;

struct ParamInfo {
  std::string_view name;
  float default_value;
};

// In the order of Param. The defaults make a neutral vowel at 100 Hz.
// clang-format off
inline constexpr std::array<ParamInfo, kParamCount> kParams = {{
    {"ui", 5},
    {"f0", 1000}, {"av", 60}, {"oq", 50}, {"tl", 0}, {"fl", 0}, {"di", 0},
    {"ah", 0}, {"af", 0},
    {"f1", 500}, {"b1", 60}, {"df1", 0}, {"db1", 0},
    {"f2", 1500}, {"b2", 90}, {"f3", 2500}, {"b3", 150},
    {"f4", 3250}, {"b4", 200}, {"f5", 3700}, {"b5", 200},
    {"f6", 5000}, {"b6", 500}, {"f7", 6300}, {"b7", 500}, {"f8", 7500}, {"b8", 600},
    {"fnp", 280}, {"bnp", 90}, {"fnz", 280}, {"bnz", 90},
    {"ftp", 250}, {"btp", 90}, {"ftz", 250}, {"btz", 90},
    {"a1f", 0}, {"a2f", 0}, {"a3f", 0}, {"a4f", 0}, {"a5f", 0}, {"a6f", 0}, {"a7f", 0}, {"a8f", 0},
    {"ab", 0},
    {"b1f", 80}, {"b2f", 200}, {"b3f", 350}, {"b4f", 500},
    {"b5f", 800}, {"b6f", 1000}, {"b7f", 1500}, {"b8f", 1500},
    {"anv", 0},
    {"a1v", 0}, {"a2v", 0}, {"a3v", 0}, {"a4v", 0}, {"a5v", 0}, {"a6v", 0}, {"a7v", 0}, {"a8v", 0},
    {"atv", 0},
}};
// clang-format on

// Rules number the parameters from 1.
constexpr std::optional<Param> param_numbered(int number) {
  if (number < 1 || number > static_cast<int>(kParamCount)) return std::nullopt;
  return static_cast<Param>(number - 1);
}

struct ParamVector {
  // Every parameter starts at its default.
  constexpr ParamVector() {
    for (std::size_t i = 0; i < kParamCount; ++i) values[i] = kParams[i].default_value;
  }

  constexpr float& operator[](Param param) { return values[static_cast<std::size_t>(param)]; }
  constexpr float operator[](Param param) const { return values[static_cast<std::size_t>(param)]; }

  std::array<float, kParamCount> values{};
};

}  // namespace narrex
