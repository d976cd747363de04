/*
 * Implements an ALSA output plug-in whose playback advances only when ALSA asks for its position.
 * Written samples queue up in the driver's buffer, and each question moves some of them to the
 * card's record of what was heard, up to the limit that the test sets. The driver reaches the
 * test's SteppedCard through a global pointer, so that object must exist before a device is
 * prepared or played.
 */
#include "support/stepped_card.h"

#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>

#include <deque>
#include <thread>

namespace narrex {
namespace {

SteppedCard* card = nullptr;

}  // namespace

struct SteppedCardDriver {
  snd_pcm_ioplug_t plug{};
  std::deque<std::int16_t> buffer;
  snd_pcm_uframes_t position = 0;

  static SteppedCardDriver& of(snd_pcm_ioplug_t* plug) { return *static_cast<SteppedCardDriver*>(plug->private_data); }

  static int prepare(snd_pcm_ioplug_t* plug) {
    // Only the driver's own state starts over. What the card has heard stays, so the limit counts
    // samples across every prepare.
    of(plug).buffer.clear();
    of(plug).position = 0;
    return card->unplugged_ ? -ENODEV : 0;
  }

  static snd_pcm_sframes_t transfer(snd_pcm_ioplug_t* plug, const snd_pcm_channel_area_t* areas,
                                    snd_pcm_uframes_t offset, snd_pcm_uframes_t count) {
    // With one channel of 16-bit samples a frame is a single sample, so the offset in frames can
    // be added to the pointer as it is.
    const auto* samples = static_cast<const std::int16_t*>(areas->addr) + offset;
    of(plug).buffer.insert(of(plug).buffer.end(), samples, samples + count);
    return static_cast<snd_pcm_sframes_t>(count);
  }

  // Each question moves playback on by a little.
  static snd_pcm_sframes_t pointer(snd_pcm_ioplug_t* plug) {
    if (card->unplugged_) return -ENODEV;
    SteppedCardDriver& driver = of(plug);
    const std::lock_guard lock(card->mutex_);
    // At most 100 samples a question. With a limit of 250 and 200 heard, the next question plays
    // 50, and later ones play none until the limit is raised.
    for (int i = 0; i < 100 && plug->state == SND_PCM_STATE_RUNNING && card->heard_.size() < card->limit_; ++i) {
      // -EPIPE is ALSA's code for an underrun. It is returned only while the limit still allows
      // playing; a card held at its limit does not run dry.
      if (driver.buffer.empty()) return -EPIPE;
      card->heard_.push_back(driver.buffer.front());
      driver.buffer.pop_front();
      ++driver.position;
    }
    // ALSA expects a place within the ring buffer, not a total: with a buffer of 1024 frames,
    // position 1100 gives 76.
    return static_cast<snd_pcm_sframes_t>(driver.position % plug->buffer_size);
  }

  static int close(snd_pcm_ioplug_t* plug) {
    delete &of(plug);
    return 0;
  }

  static int open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
    // Starting and stopping need no work, because `pointer` checks the state of the plug itself.
    constexpr auto nothing = [](snd_pcm_ioplug_t*) { return 0; };
    static constexpr snd_pcm_ioplug_callback_t kCallbacks = {.start = nothing,
                                                             .stop = nothing,
                                                             .pointer = pointer,
                                                             .transfer = transfer,
                                                             .close = close,
                                                             .prepare = prepare};

    auto* driver = new SteppedCardDriver;
    snd_pcm_ioplug_t* plug = &driver->plug;
    *plug = {.version = SND_PCM_IOPLUG_VERSION, .name = "stepped", .callback = &kCallbacks, .private_data = driver};
    snd_pcm_ioplug_create(plug, name, stream, mode);
    const auto offer = [plug](int parameter, std::initializer_list<unsigned> values) {
      snd_pcm_ioplug_set_param_list(plug, parameter, static_cast<unsigned>(values.size()), values.begin());
    };
    offer(SND_PCM_IOPLUG_HW_ACCESS, {SND_PCM_ACCESS_RW_INTERLEAVED, SND_PCM_ACCESS_MMAP_INTERLEAVED});
    offer(SND_PCM_IOPLUG_HW_FORMAT, {SND_PCM_FORMAT_S16});
    offer(SND_PCM_IOPLUG_HW_CHANNELS, {1});
    offer(SND_PCM_IOPLUG_HW_RATE, {11025});
    *pcm = plug->pcm;
    return 0;
  }
};

SteppedCard::SteppedCard() { card = this; }

SteppedCard::~SteppedCard() { card = nullptr; }

void SteppedCard::play_until(std::size_t count) {
  // The limit is a total, not an addition: after play_until(200), play_until(300) lets 100 more
  // through. The wait ends only if another thread keeps the device supplied and asks for its
  // position.
  limit_ = count;
  while (heard().size() < count) std::this_thread::yield();
}

std::vector<std::int16_t> SteppedCard::heard() {
  const std::lock_guard lock(mutex_);
  return heard_;
}

}  // namespace narrex

// The two names that ALSA looks up in a plug-in.
extern "C" {
int _snd_pcm_stepped_open(snd_pcm_t** pcm, const char* name, snd_config_t*, snd_config_t*, snd_pcm_stream_t stream,
                          int mode) {
  return narrex::SteppedCardDriver::open(pcm, name, stream, mode);
}
char __snd_pcm_stepped_open_dlsym_pcm_001;  // NOLINT(bugprone-reserved-identifier)
}
