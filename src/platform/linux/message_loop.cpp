// The clock, the timers and the dispatch, for a system that gives a thread no message queue.

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "platform/inbox.h"
#include "platform/platform.h"

namespace narrex::platform {
namespace {

std::int64_t read_ms(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  return std::int64_t{time.tv_sec} * 1000 + time.tv_nsec / 1'000'000;
}

// The time of the kernel's last tick: a few milliseconds behind clock_ms, and cheap enough to read for every frame.
std::int64_t tick_ms() { return read_ms(CLOCK_MONOTONIC_COARSE); }

struct Timer {
  TimerId id = kNoTimer;
  TimerCallback callback = nullptr;
  int interval_ms = 0;
  std::int64_t due_ms = 0;
};

struct Timers {
  std::array<Timer, 8> slots;
  std::size_t count = 0;
  TimerId last_id = kNoTimer;

  std::span<Timer> running() { return {slots.data(), count}; }
};

constinit Timers timers;

// Fires the timer that has been due longest; false when none is due at `now`.
bool fire_timer(std::int64_t now) {
  if (timers.count == 0) return false;
  Timer& timer = *std::ranges::min_element(timers.running(), {}, &Timer::due_ms);
  if (timer.due_ms > now) return false;
  timer.due_ms = clock_ms() + timer.interval_ms;
  timer.callback(timer.id);
  return true;
}

}  // namespace

std::int64_t clock_ms() { return read_ms(CLOCK_MONOTONIC); }

bool dispatch_messages() {
  bool dispatched = run_posted_messages();
  if (timers.count > 0) {
    const std::int64_t now = tick_ms();
    while (fire_timer(now)) dispatched = true;
  }
  return dispatched;
}

void dispatch_or_sleep() {
  if (!run_posted_message() && !fire_timer(tick_ms())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TimerId set_timer(int interval_ms, TimerCallback callback) {
  if (timers.count == timers.slots.size()) return kNoTimer;
  interval_ms = std::max(interval_ms, 1);
  timers.slots[timers.count++] = {++timers.last_id, callback, interval_ms, clock_ms() + interval_ms};
  return timers.last_id;
}

void kill_timer(TimerId timer) {
  const std::span<Timer> running = timers.running();
  const auto found = std::ranges::find(running, timer, &Timer::id);
  if (found != running.end()) *found = timers.slots[--timers.count];
}

}  // namespace narrex::platform
