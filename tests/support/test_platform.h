// A platform with a virtual clock and a scripted sound card. A test program that links narrex_test_platform gets it in
// place of the system's: its functions are found before the linker looks into the platform's library.
//
// Time passes only when the test says so, and by a millisecond for each turn of a wait. Devices play as it passes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace narrex {

struct TestPlatform {
  // The one platform, with script and record as new and the stop flag down. The clock, timers and open devices go on.
  static TestPlatform& fresh();

  // The engine's thread is busy for so long.
  void spend(std::int64_t ms);
  // The host sits in its message loop for so long.
  void idle(std::int64_t ms);
  // A message that arrives so long from now.
  void post_after(std::int64_t ms, std::function<void()> message);

  int open_devices() const;
  int running_timers() const;

  // The script.
  int device_count = 1;
  bool synchronous = false;
  bool can_pause = true;
  bool can_resume = true;
  bool can_set_timer = true;
  std::function<platform::WaveStatus(int device, platform::WaveFormat)> on_open;  // unset: every open succeeds
  std::function<platform::WaveStatus()> on_write;                                 // unset: every block is taken
  std::deque<platform::Answer> answers;                                           // then OK or Cancel

  // The record.
  std::vector<std::string> boxes;                  // "caption: text"
  std::vector<std::span<const std::byte>> blocks;  // that devices have taken; the memory may be gone
  std::vector<std::int32_t> heard;                 // the samples played
};

}  // namespace narrex
