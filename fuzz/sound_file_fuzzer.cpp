// The sound files: whatever their bytes, under the name of each format, they are refused or read to their end.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "audio/sound_stream.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace narrex;
  // The comma makes the scratch directory current before anything is written, and the static does
  // both only on the first input.
  static const bool registered = (fuzz::scratch_directory(), register_sound_formats());
  if (!registered) fuzz::fault("the formats do not register", {});

  for (const FormatDesc* format : sound_formats()) {
    if (format->extension.empty() || format->extension == "dev") continue;
    const std::string name = "fuzzed." + std::string(format->extension);
    fuzz::write_file(name, {data, size});
    SoundStream stream(name);
    if (!stream.open_read()) continue;
    std::array<std::int32_t, 512> samples;
    std::size_t total = 0;
    while (const std::size_t count = stream.read(kPcm16Range, samples)) {
      total += count;
      // A limit that grows with the input, to catch a read that never ends: 100 bytes may give at
      // most 10,496 samples.
      if (total > 64 * size + 4096) fuzz::fault("more samples than the file can hold", {data, size});
    }
    // The results do not matter here; the calls must only survive a file already read to its end.
    stream.length();
    stream.seek(0);
    stream.close();
  }
  return 0;
}
