// What a voice means to the synthesiser.
#pragma once

#include "data/tokens.h"
#include "synth/driver.h"

namespace narrex {

SynthesisVoice setup_voice(const KlattToken& voice);

}  // namespace narrex
