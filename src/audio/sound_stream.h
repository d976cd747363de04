// One way to write and read samples, whatever holds them: the extension of a stream's name chooses a sound file format
// or the audio device. Failures are results; nothing here writes a message.
//
//   register_sound_formats();
//   SoundStream out("hello.wav");
//   out.set_bits(16);
//   const bool ok = out.open_write() && out.write(kPcm16Range, samples) && out.close();
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "audio/binary_file.h"
#include "audio/sample_range.h"
#include "audio/sound_format.h"

namespace narrex {

inline constexpr std::string_view kAudioDeviceName = "audio.dev";

class SoundStream {
 public:
  SoundStream() = default;
  explicit SoundStream(std::string_view name) { set_name(name); }
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;
  ~SoundStream() { close(); }

  // The setters act only on a closed stream. A name chooses the format (the first registered one when its extension is
  // unknown), and a format brings its default rate and width. A rate or width of 0 changes nothing.
  void set_name(std::string_view name);
  void set_format(const FormatDesc& format);
  void set_rate(int rate);
  void set_bits(int bits);

  // Once the stream is open these are what the file or device really has.
  const std::string& name() const { return name_; }
  const FormatDesc* format() const { return setup_.format; }
  int rate() const { return setup_.rate; }
  int bits() const { return setup_.bits; }
  SoundMode mode() const { return setup_.mode; }

  // A failed open leaves the stream as it was. A file that is not of the stream's format is read by its contents.
  bool open_write() { return open(SoundMode::writing); }
  bool open_read() { return open(SoundMode::reading); }
  // Finishes what was written. True for a stream that is closed already.
  bool close();

  // The operations of SoundPort. They fail or do nothing unless the stream is open in a mode that allows them.
  SampleRange range() const { return port_ ? port_->range() : kPcm16Range; }
  bool write(SampleRange from, std::span<const std::int32_t> samples) {
    return mode() == SoundMode::writing && port_->write(from, samples);
  }
  std::size_t read(SampleRange to, std::span<std::int32_t> samples) {
    return mode() == SoundMode::reading ? port_->read(to, samples) : 0;
  }
  bool finish() { return mode() == SoundMode::writing && port_->finish(); }
  bool seek(std::uint32_t sample) { return port_ && port_->seek(sample); }
  std::optional<std::uint32_t> length() const { return port_ ? port_->length() : std::nullopt; }
  void expect(std::int64_t total, std::int64_t chunk) {
    if (port_) port_->expect(total, chunk);
  }
  bool pause(bool paused) { return port_ && port_->pause(paused); }
  bool stop() { return port_ && port_->stop(); }
  std::size_t queued() const { return port_ ? port_->queued() : 0; }

 private:
  bool open(SoundMode mode);
  bool open_as(const FormatDesc& format, SoundMode mode);

  std::string name_;
  SoundSetup setup_;
  BinaryFile file_;
  std::unique_ptr<SoundPort> port_;  // null while closed
};

// Plays a stream from where it stands, or a whole file, on the audio device, and returns when all has been heard.
bool play_sound_stream(SoundStream& input);
bool play_sound_file(std::string_view name);

}  // namespace narrex
