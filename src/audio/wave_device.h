// The loudspeaker: mono PCM on the system's wave output, in the nearest format that a device accepts.
#pragma once

#include "audio/sound_format.h"

namespace narrex {

extern const FormatDesc kWaveDeviceFormat;

}  // namespace narrex
