// The eight built-in voices.
#pragma once

#include "data/tokens.h"

namespace narrex {

struct VoicePreset {
  KlattToken voice;
  int di;  // diplophonia, in per cent
};

// From 1 to 8.
VoicePreset voice_preset(int number);

}  // namespace narrex
