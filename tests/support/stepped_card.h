// A sound card for ALSA that plays only as far as a test lets it, runs dry as a real one does, and can be unplugged.
// It is a shared library, which the test links and ALSA loads as its plug-in of the type "stepped".
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace narrex {

// There is one at a time. It takes 16-bit mono at 11025 Hz only.
class SteppedCard {
 public:
  SteppedCard();
  ~SteppedCard();

  // Lets the card play until it has played `count` samples in all, and returns when it has.
  void play_until(std::size_t count);
  // From now on it plays as fast as it is asked how far it is.
  void play_on() { limit_ = SIZE_MAX; }
  void unplug() { unplugged_ = true; }

  std::vector<std::int16_t> heard();

 private:
  friend struct SteppedCardDriver;

  std::atomic<std::size_t> limit_ = 0;
  std::atomic<bool> unplugged_ = false;
  std::mutex mutex_;
  std::vector<std::int16_t> heard_;
};

}  // namespace narrex
