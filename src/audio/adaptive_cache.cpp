#include "audio/adaptive_cache.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "audio/sample_cache.h"
#include "audio/sound_stream.h"
#include "platform/platform.h"

namespace narrex {
namespace {

constexpr std::int64_t kLeastThreshold = 2048;  // samples
constexpr std::size_t kQueueLimit = 55125;      // samples: 5 s at 11025 Hz
constexpr double kLeadMargin = 0.95;

// The speed is measured on rounds of silence, until the time is up or there have been enough of them.
constexpr int kRoundMs = 100;
constexpr int kMostRounds = 10;
constexpr int kMeasuringMs = 100;

// How far an utterance has come.
struct StatusInfo {
  bool caching = false;
  std::int64_t start_ms = 0;
  std::int64_t expected_ms = 0;  // its whole length; 0 when none is announced
  std::int64_t threshold = 0;    // the samples to cache in any case
  std::int64_t written = 0;      // the samples cached so far
  float lead_ms = 0;             // the time that synthesis may take for the rest once playback has begun
};

class AdaptiveCache final : public SoundPort {
 public:
  bool open(SoundSetup& setup) {
    if (!open_wrapped_device(setup)) return false;
    setup.rate = device_.rate();
    setup.bits = device_.bits();
    if (device_.format()->needs_file) return true;
    if (!saved_device_speed) saved_device_speed = measure_speed();
    speed_ = saved_device_speed;
    return speed_.has_value();
  }

  SampleRange range() const override { return device_.range(); }
  std::size_t read(SampleRange to, std::span<std::int32_t> samples) override { return device_.read(to, samples); }
  bool seek(std::uint32_t sample) override { return device_.seek(sample); }
  std::optional<std::uint32_t> length() const override { return device_.length(); }

  void expect(std::int64_t total, std::int64_t chunk) override {
    if (speed_) {
      const bool continues = total > 0 && chunk == 0 && status_.expected_ms != 0;
      if (!continues) begin_utterance(total, chunk);
      const auto samples = static_cast<double>(continues ? status_.written + total : total);
      status_.expected_ms = static_cast<std::int64_t>(samples / device_.rate() * 1000);
      status_.lead_ms = static_cast<float>(samples * kLeadMargin * (1000.0 / device_.rate() - speed_->ms_per_sample));
    }
    device_.expect(total, 0);
  }

  bool write(SampleRange from, std::span<const std::int32_t> samples) override {
    if (!status_.caching) {
      if (paused_) wait_for_short_queue();
      return device_.write(from, samples);
    }
    if (const std::size_t cached = cache_.append(from, samples); cached < samples.size()) {
      status_.caching = false;
      return cache_.write_to(device_) && device_.write(from, samples.subspan(cached));
    }

    status_.written += std::ssize(samples);
    const std::int64_t made_ms = status_.written * 1000 / device_.rate();
    const std::int64_t elapsed_ms = platform::clock_ms() - status_.start_ms;
    if (!safe_to_play(made_ms, elapsed_ms)) return true;
    if (made_ms > elapsed_ms) wait_for_short_queue();
    return release_cache();
  }

  bool finish() override {
    const bool written = cache_.write_to(device_);
    end_utterance();
    return device_.finish() && written;
  }

  bool stop() override {
    end_utterance();
    cache_.discard();
    return device_.stop();
  }

  bool pause(bool paused) override {
    paused_ = paused;
    return device_.pause(paused);
  }

  std::size_t queued() override { return device_.queued() + cache_.size(); }

  bool close() override {
    if (speed_) saved_device_speed = speed_;
    return device_.close();
  }

 private:
  bool open_wrapped_device(const SoundSetup& setup) {
    const std::string_view extension = kAdaptiveCacheFormat.extension;
    for (const FormatDesc* format = find_sound_format(extension); format;
         format = find_next_sound_format(extension, *format)) {
      if (format == &kAdaptiveCacheFormat) continue;
      device_.set_format(*format);
      device_.set_rate(setup.rate);
      device_.set_bits(setup.bits);
      if (setup.mode == SoundMode::writing ? device_.open_write() : device_.open_read()) return true;
    }
    return false;
  }

  std::optional<DeviceSpeed> measure_speed() {
    const auto round_samples = static_cast<std::uint32_t>(kRoundMs * 0.001 * device_.rate());
    const std::int64_t start_ms = platform::clock_ms();
    std::int64_t elapsed_ms = 0;
    std::uint32_t rounds = 0;
    for (; elapsed_ms < kMeasuringMs && rounds < kMostRounds; ++rounds) {
      if (!write_silence(round_samples)) return std::nullopt;
      elapsed_ms = platform::clock_ms() - start_ms;
    }
    stop();
    const double samples = rounds * kRoundMs * 0.001 * device_.rate();
    return DeviceSpeed{static_cast<float>(static_cast<double>(elapsed_ms) / samples), rounds * round_samples};
  }

  // In pieces the size of a frame, and in a range that needs converting, to cost what real samples may.
  bool write_silence(std::size_t count) {
    static constexpr std::array<std::int32_t, 100> kSilence{};
    while (count > 0) {
      const std::size_t piece = std::min(count, kSilence.size());
      if (!device_.write({0, 8388607}, std::span(kSilence).first(piece))) return false;
      count -= piece;
    }
    return true;
  }

  void begin_utterance(std::int64_t total, std::int64_t chunk) {
    cache_.write_to(device_);
    if (total <= 0 || chunk < 0) return;
    status_ = {.caching = true,
               .start_ms = platform::clock_ms(),
               .threshold = std::min(total, std::max(chunk, kLeastThreshold))};
  }

  void end_utterance() {
    status_.caching = false;
    status_.expected_ms = 0;
  }

  // Whether the rest, synthesised at the pace so far, fits into the lead.
  bool safe_to_play(std::int64_t made_ms, std::int64_t elapsed_ms) const {
    if (status_.written <= status_.threshold || elapsed_ms == 0) return false;
    const auto rest_ms = static_cast<double>(status_.expected_ms - made_ms);
    return rest_ms <= 0 || rest_ms * static_cast<double>(elapsed_ms) <= static_cast<double>(made_ms) * status_.lead_ms;
  }

  // The one long write of an utterance is the occasion to refine the speed.
  bool release_cache() {
    status_.caching = false;
    const std::int64_t start_ms = platform::clock_ms();
    const std::size_t count = cache_.size();
    if (!cache_.write_to(device_)) return false;

    auto& [ms_per_sample, measured_samples] = *speed_;
    if (count > 0 && count < std::numeric_limits<std::uint32_t>::max() - measured_samples) {
      const double total_ms =
          static_cast<double>(platform::clock_ms() - start_ms) + measured_samples * double{ms_per_sample};
      measured_samples += static_cast<std::uint32_t>(count);
      ms_per_sample = static_cast<float>(total_ms / measured_samples);
    }
    return true;
  }

  // The queue of a paused device does not shrink: only a message of the host, to resume or to stop, ends the wait.
  void wait_for_short_queue() {
    while (device_.queued() > kQueueLimit && !stop_flag_raised()) platform::dispatch_or_sleep();
  }

  SoundStream device_{kAudioDeviceName};
  ACSampleBufferQueue cache_;
  StatusInfo status_;
  std::optional<DeviceSpeed> speed_;  // none for a file, for which nothing is held back
  bool paused_ = false;
};

std::unique_ptr<SoundPort> open_adaptive_cache(SoundSetup& setup) try {
  auto cache = std::make_unique<AdaptiveCache>();
  if (!cache->open(setup)) return nullptr;
  return cache;
} catch (const std::bad_alloc&) {
  return nullptr;
}

}  // namespace

constinit std::optional<DeviceSpeed> saved_device_speed;

constinit const FormatDesc kAdaptiveCacheFormat = {.long_name = "Adaptive-cached audio",
                                                   .extension = "dev",
                                                   .short_name = "adcache",
                                                   .default_rate = 11025,
                                                   .default_bits = 16,
                                                   .open = open_adaptive_cache};

}  // namespace narrex
