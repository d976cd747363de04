/*
 * Opens a named stream through the format that its extension chooses, and plays streams by copying
 * them to the device. `open` prepares the file and `open_as` makes the port, adopting the format's
 * real settings only on success. `close` undoes both, with the port going before the file that it
 * refers to.
 */
#include "audio/sound_stream.h"

#include <array>

namespace narrex {
namespace {

// At most three characters count: "speech.wave" is a "wav" file.
std::string_view extension_of(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1, 3);
}

bool copy_to_device(SoundStream& input) {
  SoundStream device(kAudioDeviceName);
  device.set_rate(input.rate());
  device.set_bits(input.bits());
  if (!device.open_write()) return false;
  if (const auto length = input.length()) device.expect(*length, 0);

  const SampleRange range = device.range();
  std::array<std::int32_t, 256> block;
  // Reading in the device's own range lets its `write` take the samples unconverted. A count of 0
  // ends the copy.
  while (const std::size_t count = input.read(range, block)) {
    if (!device.write(range, std::span(block).first(count))) return false;
  }
  return device.close();
}

}  // namespace

void SoundStream::set_name(std::string_view name) {
  if (port_) return;
  name_ = name;
  const FormatDesc* format = find_sound_format(extension_of(name_));
  if (!format) format = first_sound_format();
  if (format) set_format(*format);
}

void SoundStream::set_format(const FormatDesc& format) {
  // Replaces the whole set-up, so a rate or width must be set after the name or format, or it is
  // lost.
  if (!port_) setup_ = {.format = &format, .rate = format.default_rate, .bits = format.default_bits};
}

void SoundStream::set_rate(int rate) {
  if (!port_ && rate > 0) setup_.rate = rate;
}

void SoundStream::set_bits(int bits) {
  if (!port_ && bits > 0) setup_.bits = bits;
}

bool SoundStream::open(SoundMode mode) {
  if (port_ || !format()) return false;
  if (!format()->needs_file) return open_as(*format(), mode);

  const bool reading = mode == SoundMode::reading;
  if (!(reading ? file_.open(name_.c_str()) : file_.create(name_.c_str()))) return false;
  if (open_as(*format(), mode)) return true;
  if (reading) {
    // The probe keeps no port, so the recognised format is opened a second time.
    const FormatDesc* recognised = probe_sound_format(file_);
    if (recognised && open_as(*recognised, mode)) return true;
  }
  file_.close();
  return false;
}

bool SoundStream::open_as(const FormatDesc& format, SoundMode mode) {
  SoundSetup setup{
      .format = &format, .rate = rate(), .bits = bits(), .mode = mode, .file = format.needs_file ? &file_ : nullptr};
  port_ = format.open(setup);
  if (port_) setup_ = setup;
  return port_ != nullptr;
}

bool SoundStream::close() {
  if (!port_) return true;
  const bool finished = mode() != SoundMode::writing || port_->finish();

  // A device runs the host's messages while it plays out; they must find this stream closed.
  setup_.mode = SoundMode::closed;
  // Moved out before `close` runs, so a nested call sees a null `port_` and cannot close it twice.
  std::unique_ptr<SoundPort> port = std::move(port_);
  const bool port_closed = port->close();
  port.reset();
  // `file_.close()` stands first so that it runs even when the port has failed.
  return file_.close() && port_closed && finished;
}

bool play_sound_stream(SoundStream& input) {
  // Without this test, an unregistered device would make `set_name` fall back to the first format,
  // which could create a file of the device's name.
  if (!find_sound_format(extension_of(kAudioDeviceName))) return false;
  if (input.mode() == SoundMode::reading) return copy_to_device(input);

  // Closing completes a stream that was being written, and reopening plays it from its start. A
  // stream already being read is left open instead.
  if (!input.close() || !input.open_read()) return false;
  const bool played = copy_to_device(input);
  input.close();
  return played;
}

bool play_sound_file(std::string_view name) {
  SoundStream input(name);
  return play_sound_stream(input);
}

}  // namespace narrex
