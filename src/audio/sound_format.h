// The kinds of sound file and audio device, and the registry in which a stream finds them by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "audio/sample_range.h"

namespace narrex {

class BinaryFile;
struct FormatDesc;

// One open file or device. The defaults suit whatever cannot be read, cannot seek and queues nothing.
class SoundPort {
 public:
  virtual ~SoundPort() = default;

  // The range in which samples pass unconverted.
  virtual SampleRange range() const = 0;
  virtual bool write(SampleRange from, std::span<const std::int32_t> samples) = 0;
  // Returns the number of samples read.
  virtual std::size_t read(SampleRange /*to*/, std::span<std::int32_t> /*samples*/) { return 0; }
  // Completes a file, or sends to the loudspeaker what a device still holds back.
  virtual bool finish() = 0;
  virtual bool seek(std::uint32_t /*sample*/) { return false; }
  virtual std::optional<std::uint32_t> length() const { return std::nullopt; }

  // Announces `total` samples to come, of which the next `chunk` are made in one go.
  virtual void expect(std::int64_t /*total*/, std::int64_t /*chunk*/) {}
  virtual bool pause(bool /*paused*/) { return true; }
  // Drops what is queued.
  virtual bool stop() { return true; }
  // The number of samples that wait to be played.
  virtual std::size_t queued() { return 0; }

  // The last call before destruction; a port open for writing has been finished just before.
  virtual bool close() { return true; }
};

enum class SoundMode { closed, reading, writing };

// What a stream asks of a format. The format's `open` replaces the format, rate and width with the real ones.
struct SoundSetup {
  const FormatDesc* format = nullptr;
  int rate = 0;  // samples per second
  int bits = 0;
  SoundMode mode = SoundMode::closed;
  BinaryFile* file = nullptr;  // null for a device; outlives the port
};

struct FormatDesc {
  std::string_view long_name;
  std::string_view extension;
  std::string_view short_name;
  bool needs_file = false;
  bool has_signature = false;  // its files can be recognised by their contents
  int default_rate = 0;
  int default_bits = 0;
  std::unique_ptr<SoundPort> (*open)(SoundSetup& setup) = nullptr;  // null on failure
};

// Adds a format, which must live as long as the process; false when the registry is full.
bool register_sound_format(const FormatDesc& format);
// Registers the built-in formats, once.
bool register_sound_formats();
// In the order of their registration.
std::span<const FormatDesc* const> sound_formats();
const FormatDesc* first_sound_format();

// The first format whose long name, short name or extension is `name`, ignoring case; null when there is none.
const FormatDesc* find_sound_format(std::string_view name);
const FormatDesc* find_next_sound_format(std::string_view name, const FormatDesc& after);
// The first format that recognises the contents of a file open for reading, or null.
const FormatDesc* probe_sound_format(BinaryFile& file);

}  // namespace narrex
