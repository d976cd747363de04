// Wave output on ALSA's default device, which is PulseAudio or PipeWire where one of them runs.
//
// The engine queues seconds of sound and returns to its host, while ALSA buffers a fraction of one. So each open
// device has a feeder thread, which moves the queued blocks into ALSA's buffer and counts those that have been played.

// Some releases of this header leave snd_lib_error_set_local outside their own extern "C".
extern "C" {
#include <alsa/asoundlib.h>
}
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace narrex::platform {
namespace {

constexpr unsigned kBufferMicroseconds = 160'000;
constexpr std::chrono::milliseconds kFeedInterval{10};

// Keeps ALSA's diagnostics off standard error, on this thread only, so that a host's own use of ALSA is not affected.
class QuietAlsa {
 public:
  QuietAlsa() : previous_(snd_lib_error_set_local([](const char*, int, const char*, int, const char*, va_list) {})) {}
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
  ~QuietAlsa() { snd_lib_error_set_local(previous_); }

 private:
  snd_local_error_handler_t previous_;
};

// A thread started meanwhile inherits the mask, so the host's signal handlers never run on it.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous_);
  }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

struct ClosePcm {
  void operator()(snd_pcm_t* pcm) const {
    const QuietAlsa quiet;
    snd_pcm_close(pcm);
  }
};
using Pcm = std::unique_ptr<snd_pcm_t, ClosePcm>;

// Like ALSA's own functions, the next three return a negated error number when they fail.

int open_default(Pcm& pcm) {
  snd_pcm_t* opened = nullptr;
  const int error = snd_pcm_open(&opened, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (error >= 0) pcm.reset(opened);
  return error;
}

int set_format(snd_pcm_t* pcm, WaveFormat format) {
  return snd_pcm_set_params(pcm, format.bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16,
                            SND_PCM_ACCESS_RW_INTERLEAVED, /*channels=*/1, static_cast<unsigned>(format.rate),
                            /*soft_resample=*/1, kBufferMicroseconds);
}

// By default ALSA waits for a full buffer, which a short utterance never gives it.
int start_with_first_sample(snd_pcm_t* pcm) {
  snd_pcm_sw_params_t* params = nullptr;
  snd_pcm_sw_params_alloca(&params);
  if (const int error = snd_pcm_sw_params_current(pcm, params); error < 0) return error;
  snd_pcm_sw_params_set_start_threshold(pcm, params, 1);
  return snd_pcm_sw_params(pcm, params);
}

// The PCM never blocks, so either thread may use it under the mutex, and pause and reset act at once.
// Positions count bytes from the first that was sent to ALSA.
class AlsaWaveOut final : public WaveOut {
 public:
  AlsaWaveOut(Pcm pcm, WaveFormat format) : pcm_(std::move(pcm)), sample_bytes_(format.bits / 8) {
    snd_pcm_get_params(pcm_.get(), &buffer_samples_, &period_samples_);
    silence_.resize(period_samples_ * static_cast<std::size_t>(sample_bytes_),
                    format.bits == 8 ? std::byte{128} : std::byte{0});
    const SignalsBlocked blocked;
    feeder_ = std::thread(&AlsaWaveOut::run_feeder, this);
  }

  ~AlsaWaveOut() override {
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_one();
    feeder_.join();
  }

  WaveStatus write(std::span<const std::byte> block) override {
    const std::lock_guard lock(mutex_);
    if (broken_) return WaveStatus::failed;
    try {
      queue_.push_back({block});
    } catch (const std::bad_alloc&) {
      return WaveStatus::no_memory;
    }
    wake_.notify_one();
    return WaveStatus::ok;
  }

  std::uint64_t blocks_done() override {
    const std::lock_guard lock(mutex_);
    return blocks_done_;
  }

  // Few devices can pause. Instead ALSA's buffer is dropped, and what it had not played is sent again later.
  bool pause() override {
    const QuietAlsa quiet;
    const std::lock_guard lock(mutex_);
    paused_ = true;
    if (queue_.empty()) return true;
    position_ = played_position();
    retire_blocks(position_);
    for (Block& block : queue_) block.sent = std::clamp<std::int64_t>(position_ - block.start, 0, block.sent);
    drop_buffer();
    return true;
  }

  bool resume() override {
    const std::lock_guard lock(mutex_);
    paused_ = false;
    wake_.notify_one();
    return true;
  }

  bool reset() override {
    const QuietAlsa quiet;
    const std::lock_guard lock(mutex_);
    drop_queue();
    drop_buffer();
    return !broken_;
  }

 private:
  struct Block {
    std::span<const std::byte> bytes;
    std::int64_t sent = 0;   // how many of them ALSA has had
    std::int64_t start = 0;  // the position of the first, once any has been sent

    bool all_sent() const { return sent == std::ssize(bytes); }
  };

  void run_feeder() {
    const QuietAlsa quiet;
    std::unique_lock lock(mutex_);
    while (!closing_) {
      if (!paused_ && !queue_.empty()) feed();
      if (paused_ || queue_.empty()) {
        wake_.wait(lock);
      } else {
        wake_.wait_for(lock, kFeedInterval);
      }
    }
  }

  void feed() {
    const bool all_sent = send_blocks();
    retire_blocks(played_position());
    // A resampler holds back a period that is not full, and a card that runs dry repeats stale samples before it
    // stops. So silence follows the last block until that has been heard.
    if (all_sent && !queue_.empty() && running_dry()) send(silence_);
    if (broken_) drop_queue();
  }

  // False when ALSA has no room for all that is queued.
  bool send_blocks() {
    for (Block& block : queue_) {
      if (block.all_sent()) continue;
      block.start = position_ - block.sent;
      block.sent += send(block.bytes.subspan(static_cast<std::size_t>(block.sent)));
      if (!block.all_sent()) return false;
    }
    return true;
  }

  // Returns how many bytes ALSA took.
  std::int64_t send(std::span<const std::byte> bytes) {
    const auto samples = static_cast<snd_pcm_uframes_t>(std::ssize(bytes) / sample_bytes_);
    snd_pcm_sframes_t taken = snd_pcm_writei(pcm_.get(), bytes.data(), samples);
    // The buffer ran empty, as it does between sentences, or the machine has slept.
    if ((taken == -EPIPE || taken == -ESTRPIPE) && snd_pcm_prepare(pcm_.get()) >= 0) {
      taken = snd_pcm_writei(pcm_.get(), bytes.data(), samples);
    }
    if (taken < 0) {
      if (taken != -EAGAIN && taken != -EINTR) broken_ = true;
      return 0;
    }
    position_ += taken * sample_bytes_;
    return taken * sample_bytes_;
  }

  // A device that cannot tell its delay has stopped, and will play no more of what it was sent.
  std::int64_t played_position() {
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(pcm_.get(), &delay) < 0 || delay < 0) return position_;
    return position_ - delay * sample_bytes_;
  }

  bool running_dry() {
    const snd_pcm_sframes_t room = snd_pcm_avail(pcm_.get());
    return room < 0 || static_cast<snd_pcm_uframes_t>(room) + 2 * period_samples_ > buffer_samples_;
  }

  void retire_blocks(std::int64_t played) {
    while (!queue_.empty() && queue_.front().all_sent() && queue_.front().start + queue_.front().sent <= played) {
      queue_.pop_front();
      ++blocks_done_;
    }
  }

  void drop_queue() {
    blocks_done_ += queue_.size();
    queue_.clear();
  }

  void drop_buffer() {
    snd_pcm_drop(pcm_.get());
    if (snd_pcm_prepare(pcm_.get()) >= 0) return;
    broken_ = true;
    drop_queue();
  }

  const Pcm pcm_;
  const std::int64_t sample_bytes_;
  snd_pcm_uframes_t buffer_samples_ = 0;
  snd_pcm_uframes_t period_samples_ = 0;
  std::vector<std::byte> silence_;  // one period

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Block> queue_;    // the blocks not yet heard to their end
  std::int64_t position_ = 0;  // of the next byte to be sent
  std::uint64_t blocks_done_ = 0;
  bool paused_ = false;
  bool broken_ = false;  // by an error that there is no recovering from: the card was unplugged, the server has gone
  bool closing_ = false;
  std::thread feeder_;
};

WaveStatus failure(int error) { return error == -ENOMEM ? WaveStatus::no_memory : WaveStatus::failed; }

}  // namespace

// The default device is the only one, and there is no telling whether it exists but to open it.
int wave_device_count() {
  const QuietAlsa quiet;
  Pcm pcm;
  const int error = open_default(pcm);
  return error >= 0 || error == -EBUSY ? 1 : 0;
}

OpenedWaveOut open_wave_out(int /*device*/, WaveFormat format) {
  const QuietAlsa quiet;
  Pcm pcm;
  if (const int error = open_default(pcm); error < 0) return {failure(error)};
  if (const int error = set_format(pcm.get(), format); error < 0) {
    return {error == -EINVAL ? WaveStatus::bad_format : failure(error)};
  }
  if (const int error = start_with_first_sample(pcm.get()); error < 0) return {failure(error)};
  try {
    return {WaveStatus::ok, std::make_unique<AlsaWaveOut>(std::move(pcm), format)};
  } catch (const std::bad_alloc&) {
    return {WaveStatus::no_memory};
  } catch (const std::system_error&) {
    return {WaveStatus::failed};
  }
}

}  // namespace narrex::platform
