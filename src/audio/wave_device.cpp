#include "audio/wave_device.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

#include "audio/block_ring.h"
#include "platform/platform.h"

namespace narrex {
namespace {

using platform::OpenedWaveOut;
using platform::WaveFormat;
using platform::WaveOut;
using platform::WaveStatus;

// About a fifth of a second. A synchronous device falls silent between blocks, so it gets the largest that it can take.
std::size_t block_samples(const WaveOut& device, WaveFormat format) {
  if (device.synchronous()) return format.bits == 8 ? 65535 : 32767;
  return static_cast<std::size_t>(std::max(1, format.rate / 11025)) * 2048;
}

// How far a wait for memory has seen playback come.
struct PlaybackSeen {
  std::size_t queued = SIZE_MAX;  // samples, when a block was last seen done
  std::int64_t since_ms = 0;
};

class WinAudioDevice final : public SoundPort {
 public:
  WinAudioDevice(std::unique_ptr<WaveOut> device, WaveFormat format)
      : device_(std::move(device)),
        bits_(format.bits),
        ring_(*device_, block_samples(*device_, format), static_cast<std::size_t>(format.bits / 8)),
        stall_ms_(static_cast<std::int64_t>(block_samples(*device_, format)) * 1000 / format.rate + 1000) {}

  SampleRange range() const override { return bits_ == 8 ? kPcm8Range : kPcm16Range; }

  bool write(SampleRange from, std::span<const std::int32_t> samples) override {
    return bits_ == 8 ? write_as<std::uint8_t>(from, samples) : write_as<std::int16_t>(from, samples);
  }

  bool finish() override {
    PlaybackSeen seen;
    WaveStatus status;
    while ((status = ring_.flush()) == WaveStatus::no_memory && wait_for_playback(seen)) continue;
    return status == WaveStatus::ok;
  }

  bool pause(bool paused) override {
    if (paused != paused_ && (paused ? device_->pause() : device_->resume())) paused_ = paused;
    return paused == paused_;
  }

  bool stop() override {
    ring_.drop_unsent();
    return device_->reset();
  }

  std::size_t queued() override { return ring_.queued(); }

  // The ring's destruction waits for the last sample, which a device that stays paused would never reach.
  bool close() override {
    if (!pause(false)) stop();
    return true;
  }

 private:
  template <typename Sample>
  bool write_as(SampleRange from, std::span<const std::int32_t> samples) {
    std::array<Sample, 256> staging;
    const SampleRange to = range();
    while (!samples.empty()) {
      const std::size_t count = std::min(samples.size(), staging.size());
      std::ranges::transform(samples.first(count), staging.begin(),
                             [&](std::int32_t sample) { return saturate<Sample>(convert_sample(from, to, sample)); });
      if (!put_samples(std::as_bytes(std::span(staging).first(count)))) return false;
      samples = samples.subspan(count);
    }
    return true;
  }

  // A last block that the device refuses stays in the ring, and the next write or finish meets the error again.
  bool put_samples(std::span<const std::byte> bytes) {
    PlaybackSeen seen;
    while (ring_.put_samples(bytes) == WaveStatus::no_memory && !bytes.empty()) {
      pause(false);
      if (!wait_for_playback(seen)) return false;
    }
    return bytes.empty();
  }

  // Only playback gives memory back here: a block that the device is done with is filled again, and the device's queue
  // shrinks. So a lack of memory is waited out, one message or a moment at a time, for as long as the device holds
  // samples and finishes a block now and then; false, at once, when there is nothing to wait for.
  bool wait_for_playback(PlaybackSeen& seen) {
    const std::size_t queued = ring_.queued();
    const std::int64_t now_ms = platform::clock_ms();
    if (queued < seen.queued) {
      seen = {queued, now_ms};
    } else if (now_ms - seen.since_ms > stall_ms_) {
      return false;
    }
    if (queued == 0) return false;
    platform::dispatch_or_sleep();
    return true;
  }

  std::unique_ptr<WaveOut> device_;
  int bits_;
  bool paused_ = false;
  WinSampleBufferRing ring_;
  std::int64_t stall_ms_;  // a block's time and a second: longer than that without one done, playback has stopped
};

// What to ask for when `format` is refused: first the width gives way, then the rate.
std::optional<WaveFormat> lesser_format(WaveFormat format) {
  if (format.bits > 8) return WaveFormat{format.rate, 8};
  for (const int rate : {44100, 22050, 11025}) {
    if (format.rate > rate) return WaveFormat{rate, 8};
  }
  return std::nullopt;
}

struct Attempt {
  OpenedWaveOut opened;
  WaveFormat format;
};

Attempt open_nearest_format(int device, WaveFormat format) {
  for (;;) {
    OpenedWaveOut opened = platform::open_wave_out(device, format);
    const std::optional<WaveFormat> lesser = lesser_format(format);
    if (opened.status != WaveStatus::bad_format || !lesser) return {std::move(opened), format};
    format = *lesser;
  }
}

// The user's default device, else the first that is usable. A lack of formats or of memory ends the search.
Attempt open_any_device(WaveFormat format) {
  for (;;) {
    for (int device = platform::kWaveMapper; device < 0 || device < platform::wave_device_count(); ++device) {
      Attempt attempt = open_nearest_format(device, format);
      if (attempt.opened.status != WaveStatus::failed) return attempt;
    }
    const auto answer = platform::message_box("Audio", "Can't open any audio device.", platform::Buttons::retry_cancel);
    if (answer != platform::Answer::retry) return {};
  }
}

std::unique_ptr<SoundPort> open_wave_device(SoundSetup& setup) try {
  if (setup.mode != SoundMode::writing || platform::wave_device_count() == 0) return nullptr;
  auto [opened, format] = open_any_device({.rate = setup.rate, .bits = setup.bits <= 8 ? 8 : 16});
  if (opened.status != WaveStatus::ok) return nullptr;

  auto port = std::make_unique<WinAudioDevice>(std::move(opened.device), format);
  setup.rate = format.rate;
  setup.bits = format.bits;
  return port;
} catch (const std::bad_alloc&) {
  return nullptr;
}

}  // namespace

constinit const FormatDesc kWaveDeviceFormat = {.long_name = "Windows audio",
                                                .extension = "dev",
                                                .short_name = "winaudio",
                                                .default_rate = 11025,
                                                .default_bits = 16,
                                                .open = open_wave_device};

}  // namespace narrex
