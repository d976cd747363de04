// The device behind "audio.dev". Were playback to start with the first frame, it would break up wherever synthesis fell
// behind. So this device holds the start of each utterance back until the pace so far promises that synthesis will stay
// ahead, and from then on passes the samples through to the next device of the registry.
#pragma once

#include <cstdint>
#include <optional>

#include "audio/sound_format.h"

namespace narrex {

extern const FormatDesc kAdaptiveCacheFormat;

// How long the wrapped device takes to accept a sample.
struct DeviceSpeed {
  float ms_per_sample = 0;
  std::uint32_t measured_samples = 0;  // the weight of that figure
};

// Measured by the first open of the process, and refined by every stream that closes.
extern std::optional<DeviceSpeed> saved_device_speed;

}  // namespace narrex
