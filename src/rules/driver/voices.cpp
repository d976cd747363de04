#include "rules/driver/voices.h"

namespace narrex {
namespace {

constexpr double kFast = 0.44932896411722156;  // e to the -0.8

// clang-format off
constexpr VoicePreset kVoices[] = {
    // name gain stretch frame rate  female head child base  window breath  DI
    {{1,    86,  1.0,    5,    11025, 0,    5.0, 0,    980,  400,   0},     0},   // a man
    {{2,    86,  1.0,    5,    11025, 1,    5.0, 0,    1950, 1000,  40},    0},   // a woman
    {{3,    60,  1.0,    5,    11025, 1,    2.0, 1,    1950, 1000,  0},     0},   // a child
    {{4,    100, 1.0,    5,    11025, 0,    8.0, 0,    624,  440,   0},     0},   // a big man
    {{5,    86,  kFast,  5,    11025, 0,    5.0, 0,    980,  400,   0},     0},   // the man, fast
    {{6,    86,  kFast,  5,    11025, 1,    5.0, 0,    1950, 1000,  40},    0},   // the woman, fast
    {{7,    100, 1.0,    5,    11025, 1,    5.0, 0,    980,  400,   40},    3},   // an old woman
    {{8,    80,  1.0,    5,    11025, 0,    3.0, 0,    624,  453,   0},     50},  // an old man
};
// clang-format on

}  // namespace

VoicePreset voice_preset(int number) { return kVoices[number - 1]; }

}  // namespace narrex
